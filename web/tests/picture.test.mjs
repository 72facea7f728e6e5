// The "Сетка" picture in the page: what it draws beside goniogrid-cli's SVG
// sheet of the same board (the same arcs, points, edge coordinates, base
// marks, angles and legend), its zoom and its dragging, and no request to
// any network meanwhile.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { promisify } from "node:util";
import {
  build, closeErrorBox, kCli, kDefaults, kFields, kPageUrl, launch, openPage, typeBoard, typeInto,
} from "./support.mjs";

const run = promisify(execFile);
// A window tall enough for the main window and the whole picture under it.
const kViewport = { width: 1280, height: 1400 };
const open = async () => {
  const page = await openPage(browser);
  await page.setViewportSize(kViewport);
  return page;
};
let browser;
let scratch;
before(async () => {
  browser = await launch();
  scratch = mkdtempSync(path.join(tmpdir(), "goniogrid-picture-"));
});
after(async () => {
  await browser?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// goniogrid-cli's SVG sheet of the board (and of the family B–C with C):
// its texts, its arcs and its points (a ring and a dot each).
async function cliSheet(texts, c = null) {
  const file = path.join(scratch, "sheet.svg");
  const args = kFields.map(([, option], i) => `--${option}=${texts[i]}`);
  if (c) args.push(`--xc=${c[0]}`, `--yc=${c[1]}`);
  await run(kCli, [...args, "--svg", file]);
  const svg = readFileSync(file, "utf8");
  const texts_ = [...svg.matchAll(/<text[^>]*>([^<]*)<\/text>/g)].map((m) => m[1]);
  const count = (tag) => (svg.match(new RegExp(`<${tag}[ >]`, "g")) ?? []).length;
  const circles = count("circle");
  assert.equal(circles % 2, 0);
  // A legend line of the sheet is written in two pieces.
  const legend = [];
  texts_.forEach((t, i) => { if (/^[A-D]–[A-D]: /.test(t)) legend.push(t + texts_[i + 1]); });
  return {
    angles: texts_.filter((t) => /^\d+(\.\d+)?°$/.test(t)).sort(),
    bases: texts_.filter((t) => /^[A-D]$/.test(t)).sort(),
    numbers: texts_.filter((t) => /^-?\d+(\.\d+)?$/.test(t)),
    arcs: count("path"),
    points: circles / 2,
    legend,
  };
}

// What the page's picture shows.
async function pictureOf(page) {
  return page.evaluate(() => {
    const view = document.getElementById("PictureView");
    const texts = (kind) => [...view.querySelectorAll(`text.${kind}`)].map((t) => t.textContent);
    const svg = view.querySelector("svg");
    const pieces = (selector) => [...view.querySelectorAll(selector)]
      .reduce((n, p) => n + p.getAttribute("d").split("M").length - 1, 0);
    return {
      angles: texts("curve").sort(),
      bases: texts("base").sort(),
      edges: texts("edge"),
      ticks: texts("tick"),
      legend: texts("legend"),
      // A curve is one path of its pieces on the board, the sheet's a path
      // a piece.
      arcs: pieces("g.arcs:not(.earlier) > path"),
      earlierArcs: pieces("g.arcs.earlier > path"),
      arcAngles: [...view.querySelectorAll("g.arcs:not(.earlier) > path")].map((p) => `${p.dataset.u}°`),
      points: [...view.querySelectorAll("g.points")].reduce((n, g) => n + Number(g.dataset.count), 0),
      width: Number(svg.getAttribute("width")),
      transform: svg.style.transform,
      zoom: Number(view.dataset.zoom),
      renders: Number(view.dataset.renders),
    };
  });
}

// Waits for the picture to be drawn again after `renders` drawings.
async function redrawn(page, renders) {
  await page.waitForFunction((n) => Number(document.getElementById("PictureView").dataset.renders) > n,
    renders);
  return pictureOf(page);
}

// A build that completes, and the picture drawn after it (in a task of
// its own, after the lists).
async function drawnBuild(page) {
  const before = await page.evaluate(() => Number(document.getElementById("PictureView").dataset.renders ?? 0));
  const built = await build(page);
  await redrawn(page, before);
  return built;
}

// The B–C family of the README's worked example: from the defaults' B to C.
const kC = ["6257000", "4570000"];
const kBC = [...kDefaults.slice(0, 4), kDefaults[6], kDefaults[7], ...kC, kDefaults[8]];

describe("the picture beside goniogrid-cli's sheet", () => {
  // Where the curves lie close together, the window's picture and the sheet
  // each find room for some of the angles, not the same: there each angle
  // shown is that of an arc drawn.
  const boards = [
    ["the defaults", kDefaults, "all angles"],
    ["the base points on the board", ["6260000", "6265000", "4550000", "4555000", "6261000", "4551000",
      "6263500", "4554000", "10000"], "some angles"],
    ["a small scale", [...kDefaults.slice(0, 8), "25000"], "all angles"],
    ["the family B–C", kBC, "some angles"],
  ];
  for (const [name, texts, angles] of boards) {
    test(name, async () => {
      const page = await open();
      await typeBoard(page, texts);
      await drawnBuild(page);
      const [shown, sheet] = [await pictureOf(page), await cliSheet(texts)];
      assert.equal(shown.arcs, sheet.arcs, "arcs");
      assert.equal(shown.points, sheet.points, "points");
      assert.deepEqual(shown.bases, sheet.bases, "base names");
      if (angles === "all angles") assert.deepEqual(shown.angles, sheet.angles, "angles");
      for (const angle of shown.angles) assert.ok(shown.arcAngles.includes(angle), angle);
      // The four edge coordinates: the sheet's numbers that are not tick
      // centimetres.
      const width = Math.max(...sheet.numbers.map(Number).filter((n) => n < 1e5));
      assert.deepEqual([...shown.edges].sort(), sheet.numbers.filter((n) => Number(n) > width).sort());
      assert.deepEqual(page.requests, [kPageUrl]);
      await page.close();
    });
  }

  test("two families: the earlier one laid over, with the legend of both", async () => {
    const page = await open();
    await typeBoard(page, kBC);
    await drawnBuild(page);
    assert.equal(await page.isDisabled("#PictureOverlay"), true, "one run: nothing to lay over");
    await typeBoard(page, kDefaults);
    await drawnBuild(page);
    assert.equal(await page.isDisabled("#PictureOverlay"), false);
    const renders = (await pictureOf(page)).renders;
    await page.check("#PictureOverlay");
    const shown = await redrawn(page, renders);
    const sheet = await cliSheet(kDefaults, kC);
    assert.deepEqual(shown.legend, sheet.legend);
    assert.equal(shown.legend.length, 2);
    assert.equal(shown.arcs + shown.earlierArcs, sheet.arcs);
    assert.equal(shown.earlierArcs, (await cliSheet(kBC)).arcs);
    assert.equal(shown.points, sheet.points);
    assert.deepEqual(shown.bases, ["A", "B", "C"]);
    for (const angle of shown.angles) assert.ok(sheet.angles.includes(angle), angle);
    // Another board is not laid over.
    await typeBoard(page, [...kDefaults.slice(0, 8), "25000"]);
    await drawnBuild(page);
    assert.equal(await page.isDisabled("#PictureOverlay"), true);
    assert.deepEqual((await pictureOf(page)).legend, []);
    await page.close();
  });
});

describe("the texts as the browser draws them", () => {
  // The boxes of the texts drawn, on the screen: each as wide as the engine
  // measured it from the characters' advances, and no two overlapping, so
  // that the layout made with the measured font holds for the font drawn.
  const drawnTexts = (page) => page.evaluate(() => {
    const view = document.getElementById("PictureView");
    return [...view.querySelectorAll("g.labels text")].map((t) => {
      const r = t.getBoundingClientRect();
      return { text: t.textContent, left: r.left, top: r.top, right: r.right, bottom: r.bottom,
        drawn: t.getComputedTextLength(), measured: Number(t.dataset.width) };
    });
  });
  const boards = [
    ["the defaults", kDefaults, false],
    ["two families", kDefaults, true],
    ["the dense board", ["0", "10000", "0", "10000", "-659", "6606", "2171", "5102", "1000"], false],
  ];
  for (const [name, texts, overlay] of boards) {
    test(name, async () => {
      const page = await open();
      if (overlay) {
        await typeBoard(page, kBC);
        await drawnBuild(page);
      }
      await typeBoard(page, texts);
      await drawnBuild(page);
      if (overlay) {
        const renders = (await pictureOf(page)).renders;
        await page.check("#PictureOverlay");
        await redrawn(page, renders);
      }
      const drawn = await drawnTexts(page);
      assert.ok(drawn.length > 10, `${drawn.length} texts`);
      for (const t of drawn) assert.ok(Math.abs(t.drawn - t.measured) < 0.05, `${t.text}: ${t.drawn} drawn, ${t.measured} measured`);
      for (let i = 0; i < drawn.length; ++i) {
        for (let j = i + 1; j < drawn.length; ++j) {
          const [a, b] = [drawn[i], drawn[j]];
          const overlap = Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
            Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
          assert.ok(!overlap, `"${a.text}" and "${b.text}" overlap`);
        }
      }
      await page.close();
    });
  }
});

describe("zoom and drag", () => {
  // The map point (cm east and north of the south-west corner) under a
  // point of the view, as the SVG drawn there says.
  const mapUnder = (page, x, y) => page.evaluate(([x, y]) => {
    const view = document.getElementById("PictureView");
    const board = view.querySelector("rect.board").getBoundingClientRect();
    const box = view.getBoundingClientRect();
    const px = box.x + x, py = box.y + y;
    // The board rectangle is 50 cm a side on the defaults.
    return { east: (px - board.x) / board.width * 50, north: (board.bottom - py) / board.height * 50 };
  }, [x, y]);

  test("the wheel zooms about the cursor and the labels are laid out again for the new size", async () => {
    const page = await open();
    await drawnBuild(page);
    const fitted = await pictureOf(page);
    assert.equal(fitted.zoom, 1);
    assert.equal(fitted.width, await page.evaluate(() => document.getElementById("PictureView").clientWidth));
    const view = await page.locator("#PictureView").boundingBox();
    const cursor = [180, 260];
    const before = await mapUnder(page, ...cursor);
    await page.mouse.move(view.x + cursor[0], view.y + cursor[1]);
    for (let i = 0; i < 4; ++i) await page.mouse.wheel(0, -100);
    await page.waitForFunction(() => Number(document.getElementById("PictureView").dataset.zoom) > 2.4);
    const zoomed = await redrawn(page, fitted.renders);
    await page.waitForFunction(() => document.getElementById("PictureView").querySelector("svg").style.transform.endsWith("scale(1)"));
    assert.ok(Math.abs((await pictureOf(page)).zoom - 1.25 ** 4) < 1e-9);
    const after_ = await mapUnder(page, ...cursor);
    assert.ok(Math.abs(after_.east - before.east) < 0.1 && Math.abs(after_.north - before.north) < 0.1,
      `${JSON.stringify(before)} then ${JSON.stringify(after_)}`);
    // Ticks finer than the fitted picture's and labelled as finely: more tick
    // texts, among them a half centimetre.
    const final = await pictureOf(page);
    assert.ok(final.width > 2 * fitted.width);
    assert.ok(final.ticks.length > fitted.ticks.length, `${final.ticks.length} ticks`);
    assert.ok(zoomed.renders > fitted.renders);
    await page.close();
  });

  test("the angles of a family too dense for them when fitted stand beside their arcs zoomed", async () => {
    const page = await open();
    await typeBoard(page, kBC);
    await drawnBuild(page);
    const fitted = await pictureOf(page);
    assert.deepEqual(fitted.angles, []);
    await page.focus("#PictureView");
    for (let i = 0; i < 4; ++i) await page.keyboard.press("+");
    await page.waitForFunction(() => Number(document.getElementById("PictureView").dataset.zoom) > 2.4);
    const zoomed = await redrawn(page, fitted.renders);
    assert.ok(zoomed.angles.length >= 10, `${zoomed.angles.length} angles`);
    for (const angle of zoomed.angles) assert.ok(zoomed.arcAngles.includes(angle), angle);
    await page.close();
  });

  test("+ and − on the picture, the buttons, and По размеру окна; F6 to the picture and back", async () => {
    const page = await open();
    await drawnBuild(page);
    let renders = (await pictureOf(page)).renders;
    const focused = () => page.evaluate(() => document.activeElement.id);
    await page.focus("#Button1");
    await page.keyboard.press("F6");
    assert.equal(await focused(), "PictureView");
    await page.keyboard.press("+");
    let shown = await redrawn(page, renders);
    assert.equal(shown.zoom, 1.25);
    await page.keyboard.press("-");
    shown = await redrawn(page, shown.renders);
    assert.equal(shown.zoom, 1);
    await page.keyboard.press("F6");
    assert.equal(await focused(), "Button1");
    await page.click("#PictureZoomIn");
    await page.click("#PictureZoomIn");
    shown = await redrawn(page, shown.renders);
    assert.equal(shown.zoom, 1.5625);
    await page.click("#PictureZoomOut");
    shown = await redrawn(page, shown.renders);
    assert.equal(shown.zoom, 1.25);
    renders = shown.renders;
    await page.click("#PictureFit");
    shown = await redrawn(page, renders);
    assert.equal(shown.zoom, 1);
    assert.equal(shown.transform, "translate(0px, 0px) scale(1)");
    await page.close();
  });

  test("a failed build keeps the picture and its zoom; a completed one is shown fitted; a narrower view lays it out again", async () => {
    const page = await open();
    await drawnBuild(page);
    const renders = (await pictureOf(page)).renders;
    await page.focus("#PictureView");
    await page.keyboard.press("+");
    const zoomed = await redrawn(page, renders);
    await typeInto(page, "Edit9", "0");
    const failed = await build(page);
    assert.equal(failed.error, "Floating point division by zero.");
    await closeErrorBox(page);
    const kept = await pictureOf(page);
    assert.equal(kept.renders, zoomed.renders);
    assert.equal(kept.zoom, 1.25);
    await typeInto(page, "Edit9", "25000");
    await drawnBuild(page);
    const fitted = await pictureOf(page);
    assert.equal(fitted.zoom, 1);
    assert.ok(fitted.renders > kept.renders);
    await page.setViewportSize({ width: 420, height: 900 });
    const narrow = await redrawn(page, fitted.renders);
    assert.equal(narrow.width, await page.evaluate(() => document.getElementById("PictureView").clientWidth));
    assert.ok(narrow.width < fitted.width);
    await page.close();
  });

  test("two fingers spread on a touch screen zoom about their middle", async () => {
    const context = await browser.newContext({ hasTouch: true, viewport: kViewport });
    const page = await context.newPage();
    await page.goto(kPageUrl);
    await page.waitForFunction(() => document.body.dataset.state === "ready");
    await drawnBuild(page);
    const fitted = await pictureOf(page);
    const view = await page.locator("#PictureView").boundingBox();
    const middle = [200, 260];
    const before = await mapUnder(page, ...middle);
    const cdp = await context.newCDPSession(page);
    const touch = (type, spread) => cdp.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: type === "touchEnd" ? [] : [
        { x: view.x + middle[0] - spread, y: view.y + middle[1], id: 1 },
        { x: view.x + middle[0] + spread, y: view.y + middle[1], id: 2 },
      ],
    });
    await touch("touchStart", 40);
    for (const spread of [50, 60, 70, 80]) await touch("touchMove", spread);
    await touch("touchEnd", 0);
    const zoomed = await redrawn(page, fitted.renders);
    assert.ok(Math.abs(zoomed.zoom - 2) < 1e-9, `zoom ${zoomed.zoom}`);
    const after_ = await mapUnder(page, ...middle);
    assert.ok(Math.abs(after_.east - before.east) < 0.1 && Math.abs(after_.north - before.north) < 0.1,
      `${JSON.stringify(before)} then ${JSON.stringify(after_)}`);
    await context.close();
  });

  test("dragging moves the picture with the pointer, no further than its edges", async () => {
    const page = await open();
    await drawnBuild(page);
    const renders = (await pictureOf(page)).renders;
    await page.focus("#PictureView");
    for (let i = 0; i < 3; ++i) await page.keyboard.press("+");
    await redrawn(page, renders);
    await page.waitForTimeout(200);
    const start = await pictureOf(page);
    const offset = (t) => t.match(/translate\(([-\d.]+)px, ([-\d.]+)px\)/).slice(1).map(Number);
    const [x0, y0] = offset(start.transform);
    const view = await page.locator("#PictureView").boundingBox();
    await page.mouse.move(view.x + 200, view.y + 200);
    await page.mouse.down();
    await page.mouse.move(view.x + 170, view.y + 150, { steps: 4 });
    await page.mouse.up();
    const [x1, y1] = offset((await pictureOf(page)).transform);
    assert.ok(Math.abs(x1 - (x0 - 30)) < 1e-6 && Math.abs(y1 - (y0 - 50)) < 1e-6, `${x0},${y0} → ${x1},${y1}`);
    // Far to the right and down: the picture's top left stops at the view's.
    await page.mouse.move(view.x + 100, view.y + 100);
    await page.mouse.down();
    await page.mouse.move(view.x + 2000, view.y + 2000, { steps: 2 });
    await page.mouse.up();
    assert.deepEqual(offset((await pictureOf(page)).transform), [0, 0]);
    assert.equal((await pictureOf(page)).renders, start.renders, "a drag draws nothing anew");
    assert.deepEqual(page.requests, [kPageUrl]);
    assert.deepEqual(page.failures, []);
    await page.close();
  });
});

describe("printing at true scale", () => {
  // The longest run of dark pixels along a row of a grey PGM image, in the
  // rows from `fromRow` down: its length and its row.
  function longestDarkRun(pgm, fromRow) {
    const header = pgm.toString("latin1", 0, 64).match(/^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/);
    const [width, height] = [Number(header[1]), Number(header[2])];
    const data = pgm.subarray(header[0].length);
    let best = { length: 0, row: -1 };
    for (let row = fromRow; row < height; ++row) {
      let run = 0;
      for (let x = 0; x < width; ++x) {
        run = data[row * width + x] < 200 ? run + 1 : 0;
        if (run > best.length) best = { length: run, row };
      }
    }
    return { ...best, width, height };
  }

  for (const [paper, width, height] of [["A4", 595, 842], ["A3", 842, 1191]]) {
    test(`pages of ${paper}: goniogrid-cli's pages, their names, the scale bar 100 mm long`, async () => {
      const page = await open();
      await drawnBuild(page);
      await page.evaluate(() => { window.print = () => {}; });
      await page.selectOption("#PicturePaper", paper);
      await page.click("#PicturePrint");
      const file = path.join(scratch, `pages-${paper}.pdf`);
      await page.pdf({ path: file, preferCSSPageSize: true, printBackground: true });
      await page.close();
      const reference = path.join(scratch, `cli-${paper}.pdf`);
      await run(kCli, ["--pdf", reference, "--paper", paper]);
      const pages = async (pdf) => Number((await run("pdfinfo", [pdf])).stdout.match(/^Pages:\s+(\d+)$/m)[1]);
      assert.equal(await pages(file), await pages(reference));
      const [, w, h] = (await run("pdfinfo", [file])).stdout.match(/^Page size:\s+([\d.]+) x ([\d.]+) pts/m).map(Number);
      assert.ok(Math.abs(w - width) < 1 && Math.abs(h - height) < 1, `${w} x ${h} pt`);
      // The assembly page, then each page named as goniogrid-cli names it,
      // with its neighbours (page by page, in any order on the page).
      const names = async (pdf) => (await run("pdftotext", [pdf, "-"])).stdout.split("\f")
        .map((text) => (text.match(/Сборочный лист|([↑↓] )?ряд \d+, колонка \d+( — лист \d+( из \d+)?)?/g) ?? []).sort());
      assert.deepEqual(await names(file), await names(reference));
      // The scale bar at the foot of the first page of the sheet.
      const dpi = 300;
      await run("pdftoppm", ["-r", String(dpi), "-gray", "-singlefile", "-f", "2", "-l", "2", file,
        path.join(scratch, "tile")]);
      const foot = Math.round((height / 72 * 25.4 - 10 - 9) / 25.4 * dpi);
      const bar = longestDarkRun(readFileSync(path.join(scratch, "tile.pgm")), foot);
      const mm = bar.length / dpi * 25.4;
      assert.ok(Math.abs(mm - 100) <= 0.2, `the scale bar is ${mm.toFixed(3)} mm`);
    });
  }

  test("Chromium's print to PDF: one page of the sheet's size, the scale bar 100 mm long", async () => {
    const page = await open();
    await drawnBuild(page);
    await page.evaluate(() => { window.print = () => { document.body.dataset.printed = "yes"; }; });
    await page.click("#PicturePrint");
    assert.equal(await page.evaluate(() => document.body.dataset.printed), "yes");
    const file = path.join(scratch, "print.pdf");
    await page.pdf({ path: file, preferCSSPageSize: true, printBackground: true });
    await page.close();
    const info = (await run("pdfinfo", [file])).stdout;
    assert.match(info, /^Pages:\s+1$/m);
    // goniogrid-cli's sheet of the defaults is 1560 points a side; the
    // page's has 12 mm more below for the scale bar.
    const [, w, h] = info.match(/^Page size:\s+([\d.]+) x ([\d.]+) pts/m).map(Number);
    assert.ok(Math.abs(w - 1560) < 0.5 && Math.abs(h - (1560 + 12 / 25.4 * 72)) < 0.5, `${w} x ${h} pt`);
    const dpi = 300;
    await run("pdftoppm", ["-r", String(dpi), "-gray", "-singlefile", file, path.join(scratch, "print")]);
    const pgm = readFileSync(path.join(scratch, "print.pgm"));
    // Below the sheet proper, in the band of the scale bar.
    const bar = longestDarkRun(pgm, Math.round(1560 / 72 * dpi));
    const mm = bar.length / dpi * 25.4;
    assert.ok(Math.abs(mm - 100) <= 0.2, `the scale bar is ${mm.toFixed(3)} mm`);
    const text = (await run("pdftotext", [file, "-"])).stdout;
    assert.match(text, /10 см: проверка масштаба печати/);
    assert.match(text, /Гониометрическая сетка, масштаб 1:10000/);
  });
});
