// The page's "Засечка" against goniogrid-cli fix --json: on random fixes
// (.ci/compare-cli's, typed into the form as a user types them, A and B the
// base points of the grid built), the report and the numbers equal the
// command line's, and the messages for bad texts are its messages with the
// fields named as the window names them; the picture and the print carry
// the fix.
import assert from "node:assert/strict";
import { execFile, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { after, before, test } from "node:test";
import {
  build, closeErrorBox, kCli, kDefaults, kFields, kPageUrl, kSourceDir, launch, openPage, typeBoard, typeInto,
} from "./support.mjs";

const kFixes = Number(process.env.GONIOGRID_WEB_FIXES ?? 50);
const kPages = 4;
const run = promisify(execFile);

// The window's names of the fix's fields (ui/texts.h), in the order A: X,
// A: Y, B: X, B: Y, C: X, C: Y, α, β, σ, and goniogrid-cli's options for them.
const windowNames = [...readFileSync(path.join(kSourceDir, "ui", "texts.h"), "utf8")
  .match(/kFixFieldNames\[\] = \{([^}]*)\}/)[1].matchAll(/u"([^"]*)"/g)].map((m) => m[1]);
const kOptions = ["xa", "ya", "xb", "yb", "xc", "yc", "alpha", "beta", "sigma"];
// The command line's message with the window's names of the fields.
const named = (message) => message.replace(/«--(\w+)»/, (all, option) =>
  `«${windowNames[kOptions.indexOf(option)]}»`);

// The numbers of goniogrid-cli fix --json that the page's answer carries.
const kNumbers = ["x", "y", "x_cm", "y_cm", "on_board", "crossing", "major", "minor", "bearing", "near_danger"];

let browser;
const browsers = [];
before(async () => { browser = await launch(); });
after(async () => { await Promise.all([browser, ...browsers].map((b) => b?.close())); });

async function cliFix(args) {
  try {
    const { stdout } = await run(kCli, ["fix", "--json", ...args], { encoding: "utf8" });
    return JSON.parse(stdout);
  } catch (failure) {
    if (failure.code !== 1) throw failure;
    return JSON.parse(failure.stdout);
  }
}

// Types C, α, β and σ and presses "Вычислить" (or Enter in a field); what
// the form then shows and the engine's numbers.
async function computeFix(page, fix, how = "click") {
  for (const [id, text] of [["FixXc", fix.xc], ["FixYc", fix.yc], ["FixAlpha", fix.alpha],
    ["FixBeta", fix.beta], ["FixSigma", fix.sigma]]) await typeInto(page, id, text);
  await page.evaluate(() => { window.goniogrid.fix = null; });
  if (how === "click") await page.click("#FixCompute");
  else await page.keyboard.press("Enter");
  await page.waitForFunction(() => window.goniogrid.fix !== null);
  return page.evaluate(() => ({
    text: document.getElementById("FixResult").textContent,
    kind: document.getElementById("FixResult").className,
    answer: window.goniogrid.fix,
    base: ["FixXa", "FixYa", "FixXb", "FixYb"].map((id) => document.getElementById(id).value),
  }));
}

// The fix of the page against the command line's for the same board and
// texts (A and B as the form shows them): a text per difference.
async function compare(page, fix, how) {
  const seen = await computeFix(page, fix, how);
  const board = kFields.filter(([, option]) => !option.match(/^[xy][ab]$/))
    .map(([, option]) => `--${option}=${fix.texts[kFields.findIndex(([, o]) => o === option)]}`);
  const want = await cliFix([...board, ...["xa", "ya", "xb", "yb"].map((o, i) => `--${o}=${seen.base[i]}`),
    `--xc=${fix.xc}`, `--yc=${fix.yc}`, `--alpha=${fix.alpha}`, `--beta=${fix.beta}`, `--sigma=${fix.sigma}`]);
  const where = `${fix.name} [${[...fix.texts, fix.xc, fix.yc, fix.alpha, fix.beta, fix.sigma]
    .map((t) => JSON.stringify(t)).join(" ")}]`;
  const differences = [];
  if (want.error !== undefined) {
    if (seen.text !== named(want.error) || seen.kind !== "fix-error")
      differences.push(`${where}: ${JSON.stringify(seen.text)} (${seen.kind}), goniogrid-cli ${JSON.stringify(want.error)}`);
    return { differences, refused: true };
  }
  if (seen.text !== want.report.join("\n"))
    differences.push(`${where}: report ${JSON.stringify(seen.text)}, goniogrid-cli ${JSON.stringify(want.report)}`);
  if (seen.kind !== (want.near_danger ? "fix-danger" : ""))
    differences.push(`${where}: shown as ${JSON.stringify(seen.kind)}`);
  for (const key of kNumbers) {
    if (!Object.is(seen.answer[key], want[key]))
      differences.push(`${where}: ${key} ${seen.answer[key]}, goniogrid-cli ${want[key]}`);
  }
  return { differences, refused: false };
}

test(`the fix's report and numbers equal goniogrid-cli fix --json on ${kFixes} random fixes`,
  { timeout: 600_000 }, async (t) => {
    const fixes = JSON.parse(execFileSync("python3",
      [path.join(kSourceDir, "web", "tests", "fixes.py"), String(kFixes), "5"], { encoding: "utf8" }));
    assert.equal(fixes.length, kFixes);
    const differences = [];
    let computed = 0, refused = 0, next = 0;
    const worker = async () => {
      const own = await launch();
      browsers.push(own);
      const page = await openPage(own);
      let opened = false;
      while (next < fixes.length) {
        const i = next++;
        await typeBoard(page, fixes[i].texts);
        const built = await build(page);
        if (built.error !== null) {
          await closeErrorBox(page);
          continue;
        }
        if (!opened) {
          await page.click("#FixOpen");
          opened = true;
        }
        const found = await compare(page, fixes[i], i % 2 ? "click" : "Enter");
        differences.push(...found.differences);
        ++computed;
        if (found.refused) ++refused;
      }
      assert.deepEqual(page.failures, [], "the page raised a JavaScript error");
      assert.deepEqual(page.requests, [kPageUrl], "the page asked for more than its own file");
      await page.close();
      browsers.splice(browsers.indexOf(own), 1);
      await own.close();
    };
    await Promise.all(Array.from({ length: kPages }, worker));
    t.diagnostic(`${fixes.length} fixes, ${computed} on boards built (${refused} refused or bad), ` +
      `${differences.length} differences`);
    assert.ok(computed - refused > fixes.length / 2, `only ${computed - refused} fixes made`);
    assert.deepEqual(differences.slice(0, 20), []);
  });

test("bad texts give goniogrid-cli's messages with the window's names of the fields", async () => {
  const page = await openPage(browser);
  await build(page);
  await page.click("#FixOpen");
  const good = { name: "defaults", texts: kDefaults, xc: "6250000", yc: "4552000", alpha: "17.895103",
    beta: "39.752392", sigma: "1'" };
  const cases = [
    { alpha: "abc" }, { alpha: "" }, { alpha: "32,5" }, { alpha: "32°70'" }, { alpha: "32 15 60" },
    { alpha: "15'32°" }, { alpha: "180" }, { alpha: "0" }, { alpha: "-5" }, { alpha: "1e3" },
    { beta: "32°15.5'30\"" }, { beta: "32 15.5 30" }, { beta: "200°" }, { sigma: "10" }, { sigma: "0" },
    { sigma: "x" }, { xc: "" }, { xc: "6250000,5" }, { yc: "1e39" }, { xc: "6255000", yc: "4540000" },
    { xc: "6253000", yc: "4550000" }, { alpha: " 17.895103 ", beta: "39°45.14'" },
    // C on the danger circle through A, B and the point; beside it, a weak
    // fix with the warning; angles that meet in no point.
    { xc: "6258093.835", yc: "4551234.027", beta: "26.707415" },
    { xc: "6258093.835", yc: "4551234.027", beta: "30" },
    { xc: "6258093.835", yc: "4551234.027", beta: "24" },
  ];
  const differences = [];
  const kinds = [];
  for (const change of cases) {
    differences.push(...(await compare(page, { ...good, ...change })).differences);
    kinds.push(await page.getAttribute("#FixResult", "class"));
  }
  assert.deepEqual(differences, []);
  // The weak fix is shown as the window shows it, in its warning colour.
  assert.deepEqual(kinds.slice(-4), ["", "fix-error", "fix-danger", "fix-error"]);
  assert.deepEqual(page.failures, []);
  await page.close();
});

test("the form as the window's: A and B the base points of the last grid, shown and not typed, and a fix shown computed again for a new grid", async () => {
  const page = await openPage(browser);
  assert.equal(await page.isVisible("#Fix"), false);
  await build(page);
  await page.click("#FixOpen");
  assert.equal(await page.isVisible("#Fix"), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), "FixXc");
  const form = () => page.evaluate(() => ["FixXa", "FixYa", "FixXb", "FixYb", "FixSigma"]
    .map((id) => [document.getElementById(id).value, document.getElementById(id).readOnly]));
  assert.deepEqual(await form(), [["6255000", true], ["4540000", true], ["6254000", true], ["4545000", true],
    ["1'", false]]);
  const fix = { name: "moved", texts: kDefaults, xc: "6250000", yc: "4552000", alpha: "17.895103136889",
    beta: "39.752391977758", sigma: "1'" };
  const first = await computeFix(page, fix);
  assert.match(first.text, /^Положение: X 6262345\.000 м, Y 4552345\.000 м\n/);
  // The right point moved by a fraction that single precision drops in part.
  await typeInto(page, "Edit7", "6254000.37");
  await page.evaluate(() => { window.goniogrid.fix = null; });
  await build(page);
  await page.waitForFunction(() => window.goniogrid.fix !== null);
  const texts = [...kDefaults];
  texts[6] = "6254000.37";
  const again = await compare(page, { ...fix, texts }, "click");
  assert.deepEqual(again.differences, []);
  assert.equal((await form())[2][0], "6254000.5");
  assert.deepEqual(page.failures, []);
  await page.close();
});

// The fix is drawn on the picture: P, its error ellipse and the position
// circles appear with a fix, and go with bad input.
test("the picture draws the fix the form computed", async () => {
  const page = await openPage(browser);
  await build(page);
  await page.waitForFunction(() => document.querySelector("#PictureView svg") !== null);
  const shapes = () => page.evaluate(() => {
    const count = (selector) => document.querySelectorAll(`#PictureView svg ${selector}`).length;
    return { ellipse: count(".fix .ellipse"), position: count(".fix .position"),
      circles: count(".fix .position-circle") };
  });
  assert.deepEqual(await shapes(), { ellipse: 0, position: 0, circles: 0 });
  await page.click("#FixOpen");
  const fixed = await computeFix(page, { xc: "6250000", yc: "4552000", alpha: "17.895103136889",
    beta: "39.752391977758", sigma: "1'" });
  assert.match(fixed.text, /^Положение: X 6262345\.000 м, Y 4552345\.000 м\n/);
  await page.waitForFunction(() => document.querySelectorAll("#PictureView svg .fix .ellipse").length === 1);
  const drawn = await shapes();
  assert.equal(drawn.position, 1);
  assert.ok(drawn.circles >= 1, `${drawn.circles} position circles`);

  await computeFix(page, { xc: "6250000", yc: "4552000", alpha: "abc", beta: "40", sigma: "1'" });
  await page.waitForFunction(() => document.querySelectorAll("#PictureView svg .fix .ellipse").length === 0);
  assert.deepEqual(await shapes(), { ellipse: 0, position: 0, circles: 0 });
  assert.deepEqual(page.failures, []);
  await page.close();
});

// The print of a fix (the README's worked example): what "Печать…" puts in
// place for the browser's print, on one page and on A4 pages, against
// goniogrid-cli fix --json. The sheet is at 96 CSS pixels to the inch: a
// metre of the ground at 1:10000 is 96 / 2.54 / 100 pixels; the ellipse is
// enlarged by the least of 1, 2, 5, 10, 20, … that makes its major
// semi-axis reach 8 mm on the sheet, 4 mm on the assembly page's reduced
// picture, and each note says by how much.
test("the print carries P and the ellipse with goniogrid-cli's axes, the sheet's note and the assembly page's", async () => {
  const page = await openPage(browser);
  await build(page);
  await page.click("#FixOpen");
  const worked = { xc: "6257000", yc: "4570000", alpha: "17°49.8'", beta: "115 56.0", sigma: "1'" };
  await computeFix(page, worked);
  const want = await cliFix([`--xc=${worked.xc}`, `--yc=${worked.yc}`, `--alpha=${worked.alpha}`,
    `--beta=${worked.beta}`]);
  await page.waitForFunction(() => document.querySelector("#PictureView svg .ellipse") !== null);
  await page.evaluate(() => { window.print = () => {}; });
  const kPerMm = 96 / 25.4;
  const perMetre = 96 / 2.54 / 100;
  const magnification = (major, least) => {
    for (let decade = 1; ; decade *= 10) {
      for (const step of [1, 2, 5]) if (major * decade * step >= least) return decade * step;
    }
  };
  // The ellipse, the cross's name and the notes of a printed SVG.
  const printed = (selector) => page.evaluate((selector) => {
    const svg = document.querySelector(selector);
    const ellipse = svg.querySelector(".ellipse");
    const board = svg.querySelector(".board");
    const texts = [...svg.querySelectorAll("text")];
    return {
      rx: Number(ellipse.getAttribute("rx")), ry: Number(ellipse.getAttribute("ry")),
      transform: ellipse.getAttribute("transform"),
      board: ["x", "y", "width", "height"].map((name) => Number(board.getAttribute(name))),
      names: texts.filter((t) => t.textContent === "P").length,
      notes: texts.map((t) => t.textContent.match(/^P — место по засечке, эллипс ошибок ×(\d+)$/))
        .filter(Boolean).map((m) => Number(m[1])),
    };
  }, selector);

  await page.click("#PicturePrint");
  const sheet = await printed("#PrintSheet .print-page svg");
  const factor = magnification(want.major * perMetre, 8 * kPerMm);
  assert.equal(factor, 10);
  assert.deepEqual(sheet.notes, [factor], "the sheet's note");
  assert.equal(sheet.names, 1);
  const near = (have, wanted, what) => assert.ok(Math.abs(have - wanted) <= 0.006, `${what}: ${have}, wanted ${wanted}`);
  near(sheet.rx, want.major * perMetre * factor, "rx");
  near(sheet.ry, want.minor * perMetre * factor, "ry");
  // About P, the major axis along its bearing (clockwise from north, up).
  const [, px, py, turn] = sheet.transform.match(/^translate\(([-\d.]+) ([-\d.]+)\) rotate\(([-\d.]+)\)$/).map(Number);
  const [x, y, , h] = sheet.board;
  near(px, x + want.y_cm * 96 / 2.54, "P east");
  near(py, y + h - want.x_cm * 96 / 2.54, "P north");
  near(turn, want.bearing - 90, "the bearing");

  // On A4: the sheet's drawing once, as on the one page; the assembly page
  // with its own note and the reduced ellipse.
  await page.selectOption("#PicturePaper", "A4");
  await page.click("#PicturePrint");
  const drawing = await printed("#PrintSheet .print-drawing");
  assert.equal(drawing.rx, sheet.rx);
  assert.deepEqual(drawing.notes, [factor]);
  const assembly = await printed("#PrintSheet .print-page svg");
  assert.equal(assembly.notes.length, 1, "the assembly page's note");
  // The reduced picture: the ratio of its board to the sheet's.
  const reduced = assembly.board[2] / sheet.board[2];
  assert.ok(reduced > 0.2 && reduced < 0.5, `reduced ${reduced}`);
  assert.equal(assembly.notes[0], magnification(want.major * perMetre * reduced, 4 * kPerMm));
  near(assembly.rx, want.major * perMetre * reduced * assembly.notes[0], "the reduced rx");
  // Chromium's print to PDF: the assembly page's note on the first page,
  // the sheet's on a page of the sheet.
  const folder = mkdtempSync(path.join(os.tmpdir(), "goniogrid-fix-print-"));
  try {
    const file = path.join(folder, "pages.pdf");
    await page.pdf({ path: file, preferCSSPageSize: true, printBackground: true });
    const pages = (await run("pdftotext", [file, "-"])).stdout.split("\f");
    const noted = (text, n) => text.includes(`P — место по засечке, эллипс ошибок ×${n}`);
    assert.ok(noted(pages[0], assembly.notes[0]), "the assembly page's note in the PDF");
    assert.ok(pages.slice(1).some((text) => noted(text, factor)), "the sheet's note in the PDF");
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
  assert.deepEqual(page.failures, []);
  assert.deepEqual(page.requests, [kPageUrl]);
  await page.close();
});
