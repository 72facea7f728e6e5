// The main window in the page: the nine fields, "Построить", the two lists
// that grow build after build, the two labels and the error box. The build
// itself is the program's own build road, in WebAssembly (web/engine.h).
"use strict";
(() => {
  const byId = (id) => document.getElementById(id);
  // Edit1 .. Edit9 and the keys of the engine's build request.
  const kFields = [
    ["Edit1", "xs"], ["Edit2", "xn"], ["Edit3", "yw"], ["Edit4", "ye"], ["Edit5", "xa"],
    ["Edit6", "ya"], ["Edit7", "xb"], ["Edit8", "yb"], ["Edit9", "scale"],
  ];
  // The window's tab cycle; the page's order of elements follows it, and
  // the two ends are joined here.
  const kTabCycle = ["Button1", "Edit9", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6",
    "Edit7", "Edit8", "ListBox1", "ListBox2"];

  const body = document.body;
  const button = byId("Button1");
  const lists = [byId("ListBox1"), byId("ListBox2")];
  const labels = [byId("Label1"), byId("Label2")];
  const box = byId("ErrorBox");

  // Builds asked for and not yet over: the page is "busy" from the click
  // that asks for a build until that build is over.
  let queue = Promise.resolve();
  let pending = 0;
  let builds = 0;
  // For the measurements: the time of each build in the engine and in all.
  const timings = [];
  window.goniogridTimings = timings;

  function setState() {
    body.dataset.state = pending > 0 ? "busy" : "ready";
  }

  // A JSON text in ASCII: every other code unit as a \u escape, so that the
  // engine gets each text exactly, a lone surrogate included.
  function asciiJson(value) {
    return JSON.stringify(value).replace(/[\u007f-\uffff]/g,
      (c) => "\\u" + c.charCodeAt(0).toString(16).padStart(4, "0"));
  }

  const engine = GonioGridEngine().then((module) => {
    const encoder = new TextEncoder();
    return (request) => {
      const bytes = encoder.encode(asciiJson(request));
      const at = module._malloc(bytes.length + 1);
      const heap = module.HEAPU8;
      heap.set(bytes, at);
      heap[at + bytes.length] = 0;
      try {
        return JSON.parse(module.UTF8ToString(module._gg_call(at)));
      } finally {
        module._free(at);
      }
    };
  });

  // The engine for the page's other parts: a promise of the call above.
  window.goniogrid = { engine };

  // The rows as markup, parsed at once: no script object per row, so that
  // the tens of thousands of rows of a big board leave no garbage behind.
  const escapeText = (text) => text.replace(/[&<>]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;" })[c]);
  function appendLines(lines) {
    for (let column = 0; column < 2; ++column) {
      const rows = [];
      for (const pair of lines) rows.push(`<div role="option">${escapeText(pair[column])}</div>`);
      lists[column].insertAdjacentHTML("beforeend", rows.join(""));
      views[column].update();
    }
  }

  // The error box; resolves when it is closed.
  function showError(shown, full) {
    byId("ErrorText").textContent = shown;
    byId("ErrorFull").textContent = full;
    byId("ErrorDetails").hidden = shown === full;
    byId("ErrorDetails").open = false;
    const back = document.activeElement;
    box.showModal();
    byId("ErrorOk").focus();
    return new Promise((resolve) => {
      box.addEventListener("close", () => {
        if (back && back !== document.body) back.focus();
        resolve();
      }, { once: true });
    });
  }

  // The picture (picture.js) asks the same engine, follows the builds and
  // tells its failures in the same box.
  window.goniogridEngine = engine;
  window.goniogridError = (text) => showError(text, text);

  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

  async function runBuild(request) {
    let failure = null;
    try {
      // Let the page show that it is busy before the engine takes the thread.
      await nextFrame();
      const call = await engine;
      const start = performance.now();
      const answer = call(request);
      const computed = performance.now();
      if (answer.fault) throw new Error(answer.fault);
      appendLines(answer.lines);
      if (answer.captions) {
        labels[0].textContent = answer.captions[0];
        labels[1].textContent = answer.captions[1];
        // For the page's other parts (files.js, fix.js): the fields of the
        // grid last built.
        document.dispatchEvent(new CustomEvent("goniogrid:built", { detail: { request } }));
      } else {
        failure = answer;
      }
      timings.push({ engine: computed - start, total: performance.now() - start, lines: answer.lines.length });
    } catch (error) {
      failure = { error: String(error && error.message || error) };
      failure.shown = failure.error;
    } finally {
      --pending;
      ++builds;
      body.dataset.builds = String(builds);
      setState();
      document.dispatchEvent(new CustomEvent("goniogrid-built", { detail: { completed: !failure } }));
    }
    if (failure) await showError(failure.shown, failure.error);
  }

  // All nine fields are read at the click; a click during a build builds
  // after it, with the fields as they were at that click.
  button.addEventListener("click", () => {
    const request = { command: "build" };
    for (const [id, key] of kFields) request[key] = byId(id).value;
    ++pending;
    setState();
    queue = queue.then(() => runBuild(request));
  });

  // The lists: only the rows in view and a few beside are shown, the
  // space above and below them stands for the others; one row selected at
  // most, with the mouse or with Up, Down, Page Up, Page Down, Home and End,
  // and kept in view.
  const kRowHeight = 13;
  const kBeside = 8;
  const views = lists.map((list) => {
    let current = -1;
    let shownFrom = 0, shownTo = 0;
    const update = () => {
      const rows = list.children;
      const from = Math.max(0, Math.floor(list.scrollTop / kRowHeight) - kBeside);
      const to = Math.min(rows.length,
        Math.ceil((list.scrollTop + list.clientHeight) / kRowHeight) + kBeside);
      for (let i = shownFrom; i < shownTo; ++i) if (i < from || i >= to) rows[i].classList.remove("shown");
      for (let i = from; i < to; ++i) rows[i].classList.add("shown");
      [shownFrom, shownTo] = [from, to];
      list.style.setProperty("--above", `${from * kRowHeight}px`);
      list.style.setProperty("--below", `${(rows.length - to) * kRowHeight}px`);
    };
    const select = (index) => {
      const rows = list.children;
      if (rows.length === 0) return;
      index = Math.max(0, Math.min(rows.length - 1, index));
      const old = rows[current];
      if (old) {
        old.removeAttribute("aria-selected");
        old.removeAttribute("aria-posinset");
        old.removeAttribute("aria-setsize");
        old.removeAttribute("id");
      }
      current = index;
      const row = rows[current];
      row.setAttribute("aria-selected", "true");
      row.setAttribute("aria-posinset", String(current + 1));
      row.setAttribute("aria-setsize", String(rows.length));
      row.id = `${list.id}-row`;
      list.setAttribute("aria-activedescendant", row.id);
      const top = current * kRowHeight;
      if (top < list.scrollTop) list.scrollTop = top;
      else if (top + kRowHeight > list.scrollTop + list.clientHeight) {
        list.scrollTop = top + kRowHeight - list.clientHeight;
      }
      update();
    };
    list.addEventListener("scroll", update, { passive: true });
    list.addEventListener("mousedown", (event) => {
      const row = event.target.closest("[role=option]");
      if (row && row.parentElement === list) select(Array.prototype.indexOf.call(list.children, row));
    });
    list.addEventListener("keydown", (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      const page = Math.max(1, Math.floor(list.clientHeight / kRowHeight) - 1);
      const last = list.children.length - 1;
      const moves = {
        ArrowDown: current + 1, ArrowUp: current < 0 ? 0 : current - 1, PageDown: current + page,
        PageUp: current < 0 ? 0 : current - page, Home: 0, End: last,
      };
      if (!(event.key in moves)) return;
      event.preventDefault();
      select(moves[event.key]);
    });
    return { update };
  });

  // Tab from the last list goes round to the button, Shift+Tab from the
  // button to the last list.
  const first = byId(kTabCycle[0]);
  const last = byId(kTabCycle[kTabCycle.length - 1]);
  last.addEventListener("keydown", (event) => {
    if (event.key === "Tab" && !event.shiftKey && !event.altKey && !event.ctrlKey) {
      event.preventDefault();
      first.focus();
    }
  });
  first.addEventListener("keydown", (event) => {
    if (event.key === "Tab" && event.shiftKey && !event.altKey && !event.ctrlKey) {
      event.preventDefault();
      last.focus();
    }
  });

  first.focus();
  engine.then(() => {
    setState();
    performance.mark("goniogrid-ready");
  }, (error) => {
    body.dataset.state = "failed";
    showError(String(error), String(error));
  });
})();
