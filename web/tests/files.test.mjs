// The page's downloads against goniogrid-cli's files: on a sample of the
// golden boards and on random boards (.ci/compare-cli's), typed into the
// fields key by key, the CSV, the DXF, the board JSON and the SVG sheet the
// page saves are byte for byte those goniogrid-cli writes with --csv FILE,
// --dxf FILE, --json and --svg FILE; the SVG sheet of two families (B–C
// built, then A–B, laid over) that of --xc and --yc, and after a fix that
// of goniogrid-cli fix --svg FILE; the lists copied as the window copies
// them; and nothing asked of any network meanwhile.
import assert from "node:assert/strict";
import { execFile, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { after, before, test } from "node:test";
import {
  build, cli, closeErrorBox, kCli, kDefaults, kFields, kPageUrl, kSourceDir, launch, openPage, shown, typeBoard,
  typeInto,
} from "./support.mjs";

const kRandom = Number(process.env.GONIOGRID_WEB_FILE_BOARDS ?? 50);
// Every this many golden boards, one.
const kGoldenEvery = Number(process.env.GONIOGRID_WEB_GOLDEN_EVERY ?? 4);
const kPages = 4;
// The downloads the page offers: the button, the file's name, the option of
// goniogrid-cli.
const kDownloads = [["SaveCsv", "сетка.csv", "csv"], ["SaveDxf", "сетка.dxf", "dxf"], ["SaveJson", "сетка.json", "json"],
  ["SaveSvg", "сетка.svg", "svg"]];
const kTwoFamilyBoards = Number(process.env.GONIOGRID_WEB_SVG_BOARDS ?? 20);

const run = promisify(execFile);
const scratch = mkdtempSync(path.join(os.tmpdir(), "goniogrid-web-files-"));
let browser;
const browsers = [];
before(async () => { browser = await launch(); });
after(async () => {
  await Promise.all([browser, ...browsers].map((b) => b?.close()));
  rmSync(scratch, { recursive: true, force: true });
});

// goniogrid-cli's four files of the board, as bytes; none when the build
// fails. The SVG is none where the board has no sheet (goniogrid-cli then
// fails with the window's text, which the page shows as its error).
async function cliFiles(texts, name) {
  const args = kFields.map(([, option], i) => `--${option}=${texts[i]}`);
  const csv = path.join(scratch, `${name}.csv`);
  const dxf = path.join(scratch, `${name}.dxf`);
  try {
    await run(kCli, [...args, "--csv", csv, "--dxf", dxf], { maxBuffer: 1 << 28 });
  } catch {
    return null;
  }
  const { stdout } = await run(kCli, [...args, "--json"], { maxBuffer: 1 << 29, encoding: "buffer" });
  const files = { csv: readFileSync(csv), dxf: readFileSync(dxf), json: stdout, svg: await cliSvg(args) };
  rmSync(csv);
  rmSync(dxf);
  return files;
}

// goniogrid-cli's SVG sheet of the options, as bytes; none when it has none.
async function cliSvg(args) {
  try {
    const { stdout } = await run(kCli, [...args, "--svg", "-"], { maxBuffer: 1 << 29, encoding: "buffer" });
    return stdout;
  } catch {
    return null;
  }
}

// What the page saves when the button is pressed: the name and the bytes.
async function save(page, id) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.click(`#${id}`)]);
  const bytes = readFileSync(await download.path());
  await download.delete();
  return { name: download.suggestedFilename(), bytes };
}

// The first difference of two byte strings, told.
function difference(have, want) {
  let i = 0;
  while (i < have.length && i < want.length && have[i] === want[i]) ++i;
  return `${have.length} bytes, goniogrid-cli ${want.length}; first difference at ${i}: ` +
    `${JSON.stringify(have.subarray(i, i + 40).toString())} for ${JSON.stringify(want.subarray(i, i + 40).toString())}`;
}

test(`the downloads equal goniogrid-cli's files on one in ${kGoldenEvery} golden boards and on ${kRandom} random boards`,
  { timeout: 900_000 }, async (t) => {
    const all = JSON.parse(execFileSync("python3",
      [path.join(kSourceDir, "web", "tests", "boards.py"), String(kRandom), "3"], { encoding: "utf8" }));
    const boards = all.filter((b, i) => !b.name.startsWith("golden") || i % kGoldenEvery === 0);
    const expected = await Promise.all(boards.map((b, i) => cliFiles(b.texts, `board${i}`)));
    const differences = [];
    let compared = 0, next = 0, sheets = 0;
    const worker = async () => {
      const own = await launch();
      browsers.push(own);
      const page = await openPage(own);
      while (next < boards.length) {
        const i = next++;
        const board = boards[i];
        await typeBoard(page, board.texts);
        const got = await build(page);
        const where = `${board.name} [${board.texts.map((text) => JSON.stringify(text)).join(" ")}]`;
        if (expected[i] === null) {
          if (got.error === null) differences.push(`${where}: built, goniogrid-cli failed`);
          else await closeErrorBox(page);
          continue;
        }
        if (got.error !== null) {
          differences.push(`${where}: error box ${JSON.stringify(got.error)}`);
          await closeErrorBox(page);
          continue;
        }
        for (const [id, name, kind] of kDownloads) {
          if (expected[i][kind] === null) continue;
          if (kind === "svg") ++sheets;
          const file = await save(page, id);
          if (file.name !== name) differences.push(`${where}: ${id} saves ${file.name}`);
          if (!file.bytes.equals(expected[i][kind]))
            differences.push(`${where}: ${name} ${difference(file.bytes, expected[i][kind])}`);
        }
        ++compared;
      }
      assert.deepEqual(page.failures, [], "the page raised a JavaScript error");
      assert.deepEqual(page.requests, [kPageUrl], "the page asked for more than its own file");
      await page.close();
      browsers.splice(browsers.indexOf(own), 1);
      await own.close();
    };
    await Promise.all(Array.from({ length: kPages }, worker));
    t.diagnostic(`${boards.length} boards (${boards.length - kRandom} golden, ${kRandom} random), ` +
      `${compared} built and their files compared (${sheets} with an SVG sheet), ${differences.length} differences`);
    assert.ok(compared > boards.length / 2, `only ${compared} boards built`);
    assert.ok(sheets > compared / 2, `only ${sheets} SVG sheets`);
    assert.deepEqual(differences.slice(0, 20), []);
  });

test("the files are offered from the first build on, and stay those of the last grid built after a failed build", async () => {
  const page = await openPage(browser);
  const buttons = () => page.evaluate(() => ["SaveCsv", "SaveDxf", "SaveJson", "SaveSvg", "CopyAll", "FixOpen"]
    .map((id) => document.getElementById(id).disabled));
  assert.deepEqual(await buttons(), [true, true, true, true, true, true]);
  await typeInto(page, "Edit9", "25000");
  await build(page);
  assert.deepEqual(await buttons(), [false, false, false, false, false, false]);
  const texts = await page.evaluate(() => ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7",
    "Edit8", "Edit9"].map((id) => document.getElementById(id).value));
  const want = await cliFiles(texts, "kept");
  // A failed build, then fields changed without a build: the files are
  // still those of the grid last built.
  await typeInto(page, "Edit9", "0");
  assert.equal((await build(page)).error, "Floating point division by zero.");
  await closeErrorBox(page);
  await typeInto(page, "Edit1", "6261000");
  for (const [id, , kind] of kDownloads) assert.ok((await save(page, id)).bytes.equals(want[kind]), id);
  // Where the files are offered, the page says what it leaves to the window.
  const note = await page.textContent("#Files");
  assert.match(note, /GeoJSON и KML делают окно программы и goniogrid-cli/);
  assert.deepEqual(page.failures, []);
  await page.close();
});

test(`the SVG sheet of two families equals goniogrid-cli's with --xc and --yc: the worked example and ${kTwoFamilyBoards} random boards`,
  { timeout: 900_000 }, async (t) => {
    // Each board's B–C family: from its B to its fix's third mark C.
    const fixes = JSON.parse(execFileSync("python3",
      [path.join(kSourceDir, "web", "tests", "fixes.py"), String(kTwoFamilyBoards), "7"], { encoding: "utf8" }));
    const boards = [{ name: "the worked example", texts: kDefaults, xc: "6257000", yc: "4570000" }, ...fixes];
    const page = await openPage(browser);
    const differences = [];
    let compared = 0;
    for (const board of boards) {
      const args = kFields.map(([, option], i) => `--${option}=${board.texts[i]}`);
      const want = await cliSvg([...args, `--xc=${board.xc}`, `--yc=${board.yc}`]);
      if (want === null) continue;
      const second = [...board.texts.slice(0, 4), board.texts[6], board.texts[7], board.xc, board.yc, board.texts[8]];
      await typeBoard(page, second);
      assert.equal((await build(page)).error, null, `${board.name}: B–C`);
      await typeBoard(page, board.texts);
      assert.equal((await build(page)).error, null, `${board.name}: A–B`);
      // The picture lays the run before over when asked, as the window's
      // menu does.
      await page.waitForFunction(() => !document.getElementById("PictureOverlay").disabled);
      await page.check("#PictureOverlay");
      const file = await save(page, "SaveSvg");
      if (!file.bytes.equals(want)) differences.push(`${board.name}: ${difference(file.bytes, want)}`);
      else ++compared;
      // The description names both families, a line each.
      assert.match(file.bytes.toString(), /<desc>[A-D]–[A-D]: .*\n[A-D]–[A-D]: /);
    }
    // Unchecked, the sheet is the last run's alone.
    await page.uncheck("#PictureOverlay");
    const last = boards.at(-1);
    const alone = await cliSvg(kFields.map(([, option], i) => `--${option}=${last.texts[i]}`));
    assert.ok((await save(page, "SaveSvg")).bytes.equals(alone), "not laid over: one family");
    t.diagnostic(`${boards.length} boards, ${compared} sheets of two families equal, ${differences.length} differences`);
    assert.ok(compared > boards.length / 2, `only ${compared} boards compared`);
    assert.deepEqual(differences, []);
    assert.deepEqual(page.failures, []);
    await page.close();
  });

// goniogrid-cli fix's SVG sheet of the options (the grids A–B and B–C with
// the fix over them), as bytes; none when it writes none.
async function cliFixSvg(args) {
  const file = path.join(scratch, "fix.svg");
  try {
    await run(kCli, ["fix", ...args, "--svg", file]);
    return readFileSync(file);
  } catch {
    return null;
  } finally {
    rmSync(file, { force: true });
  }
}

test("after a fix the SVG sheet is goniogrid-cli fix --svg's: the worked example, P off the board, near the danger circle, at 1:25000",
  async () => {
    const page = await openPage(browser);
    // The fix's texts, and the fields of its board but the defaults.
    const fixes = [
      { name: "the README's worked example", xc: "6257000", yc: "4570000", alpha: "17°49.8'", beta: "115 56.0" },
      // 1 cm south of the board, in the sheet's margin.
      { name: "P off the board", xc: "6257000", yc: "4570000", alpha: "15.756191", beta: "133.910427" },
      // The circles cross under 10° and the danger circle runs over the board.
      { name: "near the danger circle", xc: "6257500", yc: "4552500", alpha: "14.639912", beta: "30.018367" },
      { name: "at 1:25000 with σ of 30″", board: { Edit9: "25000" }, xc: "6257000", yc: "4570000",
        alpha: "20.282559", beta: "106.164499", sigma: "30\"" },
    ];
    for (const fix of fixes) {
      const texts = kDefaults.map((text, i) => fix.board?.[kFields[i][0]] ?? text);
      await typeBoard(page, texts);
      await build(page);
      if (fix === fixes[0]) await page.click("#FixOpen");
      const args = kFields.map(([, option], i) => `--${option}=${texts[i]}`);
      // Before the fix (or while the one before is computed again for the
      // new grid, once it is cleared): the sheet of the grid alone.
      await page.evaluate(() => { window.goniogrid.fixTexts = null; });
      assert.ok((await save(page, "SaveSvg")).bytes.equals(await cliSvg(args)), `${fix.name}: before the fix`);
      const sigma = fix.sigma ?? "1'";
      for (const [id, text] of [["FixXc", fix.xc], ["FixYc", fix.yc], ["FixAlpha", fix.alpha],
        ["FixBeta", fix.beta], ["FixSigma", sigma]]) await typeInto(page, id, text);
      await page.evaluate(() => { window.goniogrid.fix = null; });
      await page.click("#FixCompute");
      await page.waitForFunction(() => window.goniogrid.fix?.report !== undefined);
      const want = await cliFixSvg([...args, `--xc=${fix.xc}`, `--yc=${fix.yc}`, `--alpha=${fix.alpha}`,
        `--beta=${fix.beta}`, `--sigma=${sigma}`]);
      assert.ok(want !== null, `${fix.name}: goniogrid-cli fix drew no sheet`);
      const file = await save(page, "SaveSvg");
      assert.ok(file.bytes.equals(want), `${fix.name}: ${difference(file.bytes, want)}`);
      // goniogrid-cli's sheet has what the case is about: two families and
      // the fix's danger circle or ellipse.
      const text = want.toString();
      assert.match(text, /<desc>A–B: .*\nB–C: /, fix.name);
      assert.match(text, fix.name.startsWith("near") ? /stroke="#e08a00"/ : /<ellipse /, fix.name);
    }
    // A text that is not an angle: no fix, the sheet of the grid alone.
    await typeInto(page, "FixAlpha", "abc");
    await page.click("#FixCompute");
    await page.waitForFunction(() => window.goniogrid.fix?.error !== undefined);
    const last = kDefaults.map((text, i) => fixes.at(-1).board?.[kFields[i][0]] ?? text);
    assert.ok((await save(page, "SaveSvg")).bytes.equals(await cliSvg(kFields.map(([, option], i) =>
      `--${option}=${last[i]}`))), "after a failed fix");
    assert.deepEqual(page.failures, []);
    assert.deepEqual(page.requests, [kPageUrl]);
    await page.close();
  });

test("a board too large for a sheet: the SVG is refused in the error box with the window's text, nothing saved", async () => {
  const page = await openPage(browser);
  // 10^15 m from south to north: 10^13 map centimetres.
  await typeInto(page, "Edit2", "1e15");
  assert.equal((await build(page)).error, null);
  let saved = false;
  page.on("download", () => { saved = true; });
  await page.click("#SaveSvg");
  await page.waitForSelector("#ErrorBox[open]");
  assert.equal(await page.textContent("#ErrorText"), "Чертёж в масштабе невозможен: лист слишком велик");
  await closeErrorBox(page);
  assert.equal(saved, false);
  assert.deepEqual(page.failures, []);
  await page.close();
});

test("the lists copied as the window copies them: all pairs, and Ctrl+C the selected row's", async () => {
  const page = await openPage(browser);
  await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
  const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
  await build(page);
  await typeInto(page, "Edit9", "25000");
  await build(page);
  const texts = await page.evaluate(() => ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7",
    "Edit8", "Edit9"].map((id) => document.getElementById(id).value));
  const first = await cli(["6260000", "6265000", "4550000", "4555000", "6255000", "4540000", "6254000",
    "4545000", "10000"]);
  const second = await cli(texts);
  const pairs = [...first.pairs, ...second.pairs];
  await page.click("#CopyAll");
  await page.waitForFunction(async (n) => (await navigator.clipboard.readText()).split("\n").length === n + 1,
    pairs.length);
  assert.equal(await clipboard(), pairs.map(([x, y]) => `${x}\t${y}\n`).join(""));
  // Ctrl+C copies the pair of the row selected in either list, without a
  // line end.
  for (const [list, row, key] of [["ListBox1", 5, "Control+c"], ["ListBox2", 90, "Control+KeyC"]]) {
    await page.evaluate(() => navigator.clipboard.writeText(""));
    await page.focus(`#${list}`);
    await page.keyboard.press("Home");
    for (let i = 0; i < row; ++i) await page.keyboard.press("ArrowDown");
    await page.keyboard.press(key);
    await page.waitForFunction(async () => (await navigator.clipboard.readText()) !== "");
    assert.equal(await clipboard(), `${pairs[row][0]}\t${pairs[row][1]}`, `${list} row ${row}`);
  }
  assert.deepEqual(page.failures, []);
  await page.close();
});
