// The "Сетка" picture in the page: the run that completed last, drawn by the
// engine as SVG (web/picture.h) with the labels laid out in C++ and measured
// in the page's font; fitted to the view after each build, zoomed with the
// wheel (about the cursor), the buttons and + / −, moved by dragging.
// At a new zoom the engine lays the labels out again for that size, as the
// window does at a new size; until it has, the picture drawn is scaled.
"use strict";
(() => {
  const byId = (id) => document.getElementById(id);
  const section = byId("Picture");
  const view = byId("PictureView");
  const overlayBox = byId("PictureOverlay");

  // The font of the picture's texts, and of its tick texts (5/6 of it, as
  // the window's).
  const kFamily = "Tahoma, 'DejaVu Sans', Verdana, Geneva, sans-serif";
  const kLabelSize = 12;
  const kSmallSize = Math.max(7, Math.floor(kLabelSize * 5 / 6));
  const kStep = 1.25;  // the zoom of one wheel step or key press

  // Every character the picture's texts may hold: printable ASCII, the
  // Cyrillic letters, and the signs of the angles, the legend and the fix.
  function pictureChars() {
    let chars = "";
    for (let c = 0x20; c < 0x7f; ++c) chars += String.fromCharCode(c);
    for (let c = 0x410; c < 0x450; ++c) chars += String.fromCharCode(c);
    return chars + "Ёё°–—…×«»↑↓";
  }

  // The advances and heights of the font at one size, as canvas measures
  // them: what the SVG's texts then take, kerning and ligatures off in both.
  function measureFont(chars, size, weight = "") {
    const context = document.createElement("canvas").getContext("2d");
    context.font = `${weight} ${size}px ${kFamily}`.trim();
    context.fontKerning = "none";
    const advances = [];
    for (const c of chars) advances.push(context.measureText(c).width.toFixed(4));
    const probe = context.measureText("ÉgЙ0");
    const ascent = probe.fontBoundingBoxAscent ?? probe.actualBoundingBoxAscent;
    const descent = probe.fontBoundingBoxDescent ?? probe.actualBoundingBoxDescent;
    const xHeight = context.measureText("x").actualBoundingBoxAscent;
    const metrics = [size, ascent, descent, ascent + descent, ascent + descent, xHeight];
    return { advances: advances.join(" "), metrics: metrics.map((v) => v.toFixed(4)).join(" ") };
  }

  let call = null;
  // The picture drawn: its zoom, units per map centimetre, board and size.
  let drawn = null;
  let zoom = 1;
  // Where the drawn picture's top left is in the view, and the scale it is
  // shown at until the engine draws it at the new zoom.
  let at = { x: 0, y: 0 };
  let shownScale = 1;
  // A fix laid over (the keys of the engine's picture request), or none.
  let fix = null;
  let timer = 0;
  let renders = 0;
  // The view's size the picture was laid out for.
  let viewSize = "";

  function place() {
    const svg = view.firstElementChild;
    if (!svg) return;
    svg.style.transform = `translate(${at.x}px, ${at.y}px) scale(${shownScale})`;
    view.dataset.zoom = String(zoom);
  }

  // Keeps the picture over the view: a picture larger than the view is
  // moved no further than to its edges.
  function clamp() {
    if (!drawn) return;
    const w = drawn.width * shownScale, h = drawn.height * shownScale;
    const vw = view.clientWidth, vh = view.clientHeight;
    at.x = w > vw ? Math.min(0, Math.max(vw - w, at.x)) : (vw - w) / 2;
    at.y = h > vh ? Math.min(0, Math.max(vh - h, at.y)) : (vh - h) / 2;
  }

  // The map point (centimetres east and north of the south-west corner)
  // under a point of the view, and back.
  function mapAt(vx, vy) {
    const [bx, by, , bh] = drawn.board;
    const k = drawn.unitsPerCm * shownScale;
    return { east: (vx - at.x - bx * shownScale) / k, north: (at.y + (by + bh) * shownScale - vy) / k };
  }

  // Draws the last run at the current zoom; `anchor` (a view point and the
  // map point under it) stays where it is.
  function render(anchor) {
    if (!call) return;
    // Shown to be measured; hidden again while no run has completed.
    const wasHidden = section.hidden;
    section.hidden = false;
    const request = {
      command: "picture", width: String(view.clientWidth), height: String(view.clientHeight),
      zoom: String(zoom), overlay: overlayBox.checked ? "1" : "0", ...(fix ?? {}),
    };
    const answer = call(request);
    if (answer.fault) throw new Error(answer.fault);
    overlayBox.disabled = !answer.canOverlay;
    if (answer.empty) {
      section.hidden = wasHidden;
      return;
    }
    view.innerHTML = answer.svg;
    drawn = answer;
    zoom = answer.zoom;
    shownScale = 1;
    if (anchor) {
      const [bx, by, , bh] = answer.board;
      at.x = anchor.vx - (bx + anchor.east * answer.unitsPerCm);
      at.y = anchor.vy - (by + bh - anchor.north * answer.unitsPerCm);
    } else {
      at = { x: 0, y: 0 };
    }
    clamp();
    place();
    viewSize = `${view.clientWidth}x${view.clientHeight}`;
    view.dataset.renders = String(++renders);
  }

  // Zooms by `factor` about the view point (vx, vy): the picture drawn is
  // scaled at once, and drawn anew at that zoom a moment later.
  function zoomBy(factor, vx, vy) {
    if (!drawn) return;
    const anchor = { vx, vy, ...mapAt(vx, vy) };
    const most = Math.max(1, Math.min(500 / (drawn.unitsPerCm / drawn.zoom),
      2e5 / Math.max(drawn.board[2], drawn.board[3]) * drawn.zoom));
    const next = Math.min(most, Math.max(0.1, zoom * factor));
    if (next === zoom) {
      place();
      return;
    }
    const change = next / zoom;
    zoom = next;
    at.x = vx - (vx - at.x) * change;
    at.y = vy - (vy - at.y) * change;
    shownScale *= change;
    place();
    view.dataset.zoom = String(zoom);
    clearTimeout(timer);
    timer = setTimeout(() => render(anchor), 150);
  }

  function fit() {
    clearTimeout(timer);
    zoom = 1;
    render(null);
  }

  view.addEventListener("wheel", (event) => {
    if (!drawn) return;
    event.preventDefault();
    const box = view.getBoundingClientRect();
    // A notch of a mouse wheel (100 pixels, 3 lines) is one step; a touch
    // pad's many small moves add up to as much.
    const pixels = event.deltaY * (event.deltaMode === 1 ? 100 / 3 : event.deltaMode === 2 ? 800 : 1);
    const factor = Math.min(4, Math.max(1 / 4, kStep ** (-pixels / 100)));
    zoomBy(factor, event.clientX - box.left, event.clientY - box.top);
  }, { passive: false });

  // One pointer drags the picture; two (fingers on a tablet) zoom it about
  // their middle as they spread or close, and move it with their middle.
  let drag = null;
  const pointers = new Map();
  const pinch = () => {
    const [a, b] = [...pointers.values()];
    const box = view.getBoundingClientRect();
    return { distance: Math.hypot(a.x - b.x, a.y - b.y), x: (a.x + b.x) / 2 - box.left,
      y: (a.y + b.y) / 2 - box.top };
  };
  let pinched = null;
  view.addEventListener("pointerdown", (event) => {
    if (!drawn || event.button !== 0) return;
    view.setPointerCapture(event.pointerId);
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (pointers.size === 2) {
      drag = null;
      pinched = pinch();
      return;
    }
    drag = { x: event.clientX, y: event.clientY, from: { ...at } };
    view.classList.add("dragging");
  });
  view.addEventListener("pointermove", (event) => {
    if (!pointers.has(event.pointerId)) return;
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (pinched && pointers.size === 2) {
      const now = pinch();
      at.x += now.x - pinched.x;
      at.y += now.y - pinched.y;
      if (pinched.distance > 0 && now.distance > 0) zoomBy(now.distance / pinched.distance, now.x, now.y);
      else place();
      pinched = now;
      return;
    }
    if (!drag) return;
    at.x = drag.from.x + event.clientX - drag.x;
    at.y = drag.from.y + event.clientY - drag.y;
    clamp();
    place();
  });
  const endDrag = (event) => {
    pointers.delete(event.pointerId);
    if (pointers.size < 2) pinched = null;
    drag = null;
    view.classList.remove("dragging");
  };
  view.addEventListener("pointerup", endDrag);
  view.addEventListener("pointercancel", endDrag);

  view.addEventListener("keydown", (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const middle = [view.clientWidth / 2, view.clientHeight / 2];
    const moves = { ArrowLeft: [40, 0], ArrowRight: [-40, 0], ArrowUp: [0, 40], ArrowDown: [0, -40] };
    if (event.key === "+" || event.key === "=") zoomBy(kStep, ...middle);
    else if (event.key === "-" || event.key === "−") zoomBy(1 / kStep, ...middle);
    else if (event.key === "0") fit();
    else if (event.key in moves) {
      at.x += moves[event.key][0];
      at.y += moves[event.key][1];
      clamp();
      place();
    } else return;
    event.preventDefault();
  });
  // Printing: the sheet at true scale (one map centimetre a centimetre of
  // paper at 100 %) with a 10 cm scale bar, on one page of its own size.
  const sheet = byId("PrintSheet");
  let pageSize = null;
  // The paper: "" for the one sheet of its own size, else pages of A4 or
  // A3 with the assembly page first.
  function prepareSheet(paper = byId("PicturePaper").value) {
    if (!call) return null;
    const request = { command: paper ? "pages" : "sheet", overlay: overlayBox.checked ? "1" : "0",
      ...(fix ?? {}) };
    if (paper) request.paper = paper;
    const answer = call(request);
    if (answer.fault) throw new Error(answer.fault);
    if (answer.empty) return null;
    if (answer.error) return answer;
    if (paper) {
      // The sheet's drawing once, each page showing its part of it.
      sheet.innerHTML = `<svg class="print-drawing" width="0" height="0" aria-hidden="true"><defs>${answer.drawing}</defs></svg>` +
        answer.pages.map((page) => `<div class="print-page">${page}</div>`).join("");
    } else {
      sheet.innerHTML = `<div class="print-page">${answer.svg}</div>`;
    }
    if (!pageSize) {
      pageSize = document.createElement("style");
      document.head.append(pageSize);
    }
    pageSize.textContent = `@page { size: ${answer.widthMm}mm ${answer.heightMm}mm; margin: 0; }`;
    document.body.classList.add("printing-sheet");
    return answer;
  }
  window.addEventListener("afterprint", () => document.body.classList.remove("printing-sheet"));
  byId("PicturePrint").addEventListener("click", () => {
    const answer = prepareSheet();
    if (answer?.error) {
      window.goniogridError(answer.error);
      return;
    }
    if (answer) window.print();
  });
  // F6 goes from the main window to the picture and back, as between two
  // windows: the window's Tab keeps to its own controls.
  document.addEventListener("keydown", (event) => {
    if (event.key !== "F6" || event.altKey || event.ctrlKey || event.metaKey || section.hidden) return;
    if (document.querySelector("dialog[open]")) return;
    event.preventDefault();
    if (section.contains(document.activeElement)) byId("Button1").focus();
    else view.focus();
  });
  byId("PictureFit").addEventListener("click", fit);
  byId("PictureZoomIn").addEventListener("click", () => zoomBy(kStep, view.clientWidth / 2, view.clientHeight / 2));
  byId("PictureZoomOut").addEventListener("click", () => zoomBy(1 / kStep, view.clientWidth / 2, view.clientHeight / 2));
  overlayBox.addEventListener("change", () => render(null));
  // A new run is shown whole, as the window shows each new run; a build
  // that failed leaves the picture as it is.
  // Drawn in a task of its own, after the lists have been shown.
  document.addEventListener("goniogrid-built", (event) => {
    if (!event.detail?.completed) return;
    clearTimeout(timer);
    timer = setTimeout(() => {
      zoom = 1;
      render(null);
    }, 0);
  });
  // A view of a new size (a narrower screen, a turned tablet) has the
  // picture laid out again for it, as the window's at a new size.
  new ResizeObserver(() => {
    const size = `${view.clientWidth}x${view.clientHeight}`;
    if (size === viewSize || !drawn || view.clientWidth === 0) return;
    viewSize = size;
    clearTimeout(timer);
    timer = setTimeout(() => render(null), 100);
  }).observe(view);

  // For the fix: its marks, circle and position as the engine's picture
  // request takes them (web/picture.h), or null to draw none.
  window.goniogridPicture = {
    setFix(keys) {
      fix = keys;
      render(null);
    },
    // The sheet put in place for printing (what "Печать…" does before the
    // browser's print), for tests.
    prepareSheet,
  };

  window.goniogridEngine.then((engineCall) => {
    const chars = pictureChars();
    const label = measureFont(chars, kLabelSize);
    const small = measureFont(chars, kSmallSize);
    const request = {
      command: "font", family: kFamily, chars, label: label.advances, labelMetrics: label.metrics,
      small: small.advances, smallMetrics: small.metrics,
    };
    // The sheet's fonts, as the window's sheets have them: 9, 6.5 and 10
    // points, and 7 for the scale bar's caption.
    for (const [name, points] of [["sheetLabel", 9], ["sheetSmall", 6.5], ["sheetMargin", 10], ["sheetNote", 7]]) {
      const font = measureFont(chars, points * 96 / 72);
      request[name] = font.advances;
      request[`${name}Metrics`] = font.metrics;
    }
    // The pages' texts, regular and bold, at one size the engine scales.
    for (const [name, weight] of [["printRegular", ""], ["printBold", "bold"]]) {
      const font = measureFont(chars, 100, weight);
      request[name] = font.advances;
      request[`${name}Metrics`] = font.metrics;
    }
    const answer = engineCall(request);
    if (answer.fault) throw new Error(answer.fault);
    call = engineCall;
    render(null);
  });
})();
