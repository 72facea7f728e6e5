// The "Засечка" of the page: the position from two angles between three
// marks, A and B the base points of the grid last built (shown, not typed),
// C, α, β and σ typed; the report or the message as the window's fix window
// shows them. The last answer (web/engine.h, "fix") is kept in
// window.goniogrid.fix and announced by the event "goniogrid:fix", for the
// picture to draw P, the ellipse and the danger circle; the texts of a fix
// computed (C, α, β, σ) in window.goniogrid.fixTexts, for the SVG sheet.
"use strict";
(() => {
  const byId = (id) => document.getElementById(id);
  const section = byId("Fix");
  const open = byId("FixOpen");
  const result = byId("FixResult");
  // The typed fields and the keys of the engine's request.
  const kTyped = [["FixXc", "xc"], ["FixYc", "yc"], ["FixAlpha", "alpha"], ["FixBeta", "beta"],
    ["FixSigma", "sigma"]];
  const kBase = ["FixXa", "FixYa", "FixXb", "FixYb"];
  // The fields of the grid last built.
  let board = null;

  function show(answer, texts) {
    window.goniogrid.fix = answer;
    window.goniogrid.fixTexts = answer.report ? texts : null;
    // A line each, a line end between them (the text copied is the
    // window's).
    const lines = answer.report ?? [answer.error ?? answer.fault];
    result.replaceChildren();
    lines.forEach((line, i) => {
      if (i > 0) result.append("\n");
      const row = document.createElement("div");
      row.textContent = line;
      result.append(row);
    });
    result.className = answer.report ? (answer.near_danger ? "fix-danger" : "") : "fix-error";
    section.dataset.fix = answer.report ? "fix" : answer.refused ? "refused" : "error";
    document.dispatchEvent(new CustomEvent("goniogrid:fix", { detail: answer }));
    window.goniogridPicture?.setFix(pictureKeys(answer));
  }

  // What the picture draws of an answer, as its request takes it (texts,
  // metres and degrees; web/engine.h "picture"): the marks and the danger
  // circle, and, when there is a position, P with the angles of its two
  // circles and its error ellipse; nothing for bad input.
  function pictureKeys(answer) {
    const marks = answer.marks;
    if (!Array.isArray(marks) || marks.length < 3) return null;
    const text = (value) => String(value);
    const keys = {
      fixAX: text(marks[0].x), fixAY: text(marks[0].y), fixBX: text(marks[1].x),
      fixBY: text(marks[1].y), fixCX: text(marks[2].x), fixCY: text(marks[2].y),
    };
    if (answer.danger) {
      Object.assign(keys, {
        dangerX: text(answer.danger.x), dangerY: text(answer.danger.y),
        dangerRadius: text(answer.danger.r),
      });
    }
    if (answer.report && typeof answer.x === "number") {
      Object.assign(keys, {
        fixAlpha: text(answer.alpha), fixBeta: text(answer.beta), fixX: text(answer.x),
        fixY: text(answer.y), fixMajor: text(answer.major), fixMinor: text(answer.minor),
        fixBearing: text(answer.bearing),
      });
    }
    return keys;
  }

  async function compute() {
    if (!board) return;
    const texts = {};
    for (const [id, key] of kTyped) texts[key] = byId(id).value;
    const call = await window.goniogrid.engine;
    show(call({ ...board, ...texts, command: "fix" }), texts);
  }

  // A new grid: its base points as A and B; a fix shown is computed again
  // for them.
  document.addEventListener("goniogrid:built", async (event) => {
    board = event.detail.request;
    open.disabled = false;
    const call = await window.goniogrid.engine;
    const base = call({ ...board, command: "base" });
    if (!base.a) return;
    [byId(kBase[0]).value, byId(kBase[1]).value] = base.a;
    [byId(kBase[2]).value, byId(kBase[3]).value] = base.b;
    if (result.textContent !== "") await compute();
  });

  open.addEventListener("click", () => {
    section.hidden = false;
    open.setAttribute("aria-expanded", "true");
    section.scrollIntoView({ block: "nearest" });
    byId("FixXc").focus();
  });

  byId("FixCompute").addEventListener("click", compute);
  for (const [id] of kTyped) {
    byId(id).addEventListener("keydown", (event) => {
      if (event.key === "Enter") {
        event.preventDefault();
        compute();
      }
    });
  }
  for (const id of kBase) {
    byId(id).addEventListener("keydown", (event) => {
      if (event.key === "Enter") compute();
    });
  }
})();
