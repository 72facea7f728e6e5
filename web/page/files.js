// The files of the grid last built, downloaded from the page: the table
// (CSV), the drawing for CAD (DXF) and the board as JSON, the bytes
// goniogrid-cli writes for the same fields, and the true-scale SVG sheet
// of the grid last built, with the one before it when the picture lays it
// over, as goniogrid-cli --svg (with --xc and --yc) writes it, or, after a
// fix computed in "Засечка", as goniogrid-cli fix --svg writes it
// (web/engine.h); and the lists copied as the window copies them.
"use strict";
(() => {
  const byId = (id) => document.getElementById(id);
  // The button, the engine's command, the file's name and type.
  const kFiles = [
    ["SaveCsv", "csv", "сетка.csv", "text/csv"],
    ["SaveDxf", "dxf", "сетка.dxf", "application/dxf"],
    ["SaveJson", "json", "сетка.json", "application/json"],
    ["SaveSvg", "svg", "сетка.svg", "image/svg+xml"],
  ];
  const overlayBox = byId("PictureOverlay");
  const lists = [byId("ListBox1"), byId("ListBox2")];
  const copyAll = byId("CopyAll");
  // The fields of the grid last built; none before the first.
  let board = null;

  document.addEventListener("goniogrid:built", (event) => {
    board = event.detail.request;
    for (const [id] of kFiles) byId(id).disabled = false;
    byId("FilesOf").textContent = "Файлы последней построенной сетки " +
      `(${byId("Label1").textContent}; ${byId("Label2").textContent}):`;
    copyAll.disabled = false;
  });

  // Saves the bytes under the name, as the browser saves a download (a
  // Blob's address: nothing goes over a network, and it works from disk).
  function download(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
  }

  for (const [id, command, name, type] of kFiles) {
    byId(id).addEventListener("click", async () => {
      if (!board) return;
      const call = await window.goniogrid.engine;
      // The sheet is of the runs the picture shows, not of the fields; with
      // a fix, of the grid and the fix's family B–C with the fix over them.
      const fixTexts = window.goniogrid.fixTexts;
      const answer = command !== "svg" ? call({ ...board, command })
        : fixTexts ? call({ ...board, ...fixTexts, command })
          : call({ command, overlay: overlayBox.checked ? "1" : "0" });
      // A board without a sheet to scale: the window's text in the error box.
      if (answer.error !== undefined) return window.goniogridError(answer.error);
      if (answer.text === undefined) throw new Error(answer.fault);
      download(new TextEncoder().encode(answer.text), name, type);
    });
  }

  // The clipboard: the page's own permission where the browser gives one,
  // else the copy command of the selection's kind.
  async function copyText(text) {
    try {
      await navigator.clipboard.writeText(text);
      return;
    } catch {
      // On: the older way.
    }
    const area = document.createElement("textarea");
    area.value = text;
    area.style.position = "fixed";
    area.style.opacity = "0";
    const back = document.activeElement;
    document.body.append(area);
    area.select();
    document.execCommand("copy");
    area.remove();
    if (back) back.focus();
  }

  const lineOf = (list, row) => row < list.children.length ? list.children[row].textContent : "";

  // Every line pair, "x<TAB>y" and "\n" each; a line without its partner
  // leaves the other column empty.
  function allPairs() {
    const rows = Math.max(lists[0].children.length, lists[1].children.length);
    const parts = [];
    for (let row = 0; row < rows; ++row) parts.push(`${lineOf(lists[0], row)}\t${lineOf(lists[1], row)}\n`);
    return parts.join("");
  }

  copyAll.addEventListener("click", () => copyText(allPairs()));

  // Ctrl+C in a list: the pair of its selected row, without a line end.
  for (const list of lists) {
    list.addEventListener("keydown", (event) => {
      // The key C in any layout (a Russian one types "с").
      if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey ||
        (event.code !== "KeyC" && event.key.toLowerCase() !== "c")) return;
      const selected = list.querySelector(":scope > [aria-selected=true]");
      if (!selected) return;
      event.preventDefault();
      const row = Array.prototype.indexOf.call(list.children, selected);
      copyText(`${lineOf(lists[0], row)}\t${lineOf(lists[1], row)}`);
    });
  }
})();
