// The page against goniogrid-cli: on every golden board and on random
// boards (.ci/compare-cli's, same seed), typed into the fields key by key,
// the lines the lists gain, the labels and the error box's text are those
// the command line prints.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import path from "node:path";
import { after, test } from "node:test";
import {
  build, cli, closeErrorBox, kSourceDir, launch, openPage, shown, typeBoard,
} from "./support.mjs";

const kRandom = Number(process.env.GONIOGRID_WEB_BOARDS ?? 200);
// Side by side, each in a browser of its own: the browser's own thread
// that passes the keys on is what typing waits for.
const kPages = 8;
// Past this many lines in a list a page is opened anew.
const kMostLines = 20000;

const browsers = [];
after(async () => { await Promise.all(browsers.map((b) => b.close())); });

// What the page shows for one board, compared with goniogrid-cli: a text
// per difference.
async function compareBoard(page, board, expected) {
  const labels = (await shown(page)).labels;
  await typeBoard(page, board.texts);
  const got = await build(page);
  const differences = [];
  const where = `${board.name} [${board.texts.map((t) => JSON.stringify(t)).join(" ")}]`;
  const left = expected.pairs.map((p) => p[0]);
  const right = expected.pairs.map((p) => p[1]);
  for (const [name, want, have] of [["ListBox1", left, got.left], ["ListBox2", right, got.right]]) {
    if (want.length !== have.length || want.some((line, i) => line !== have[i])) {
      const i = want.findIndex((line, k) => line !== have[k]);
      differences.push(`${where}: ${name} gained ${have.length} lines, goniogrid-cli ${want.length};` +
        ` first difference at ${i}: ${JSON.stringify(have[i])} for ${JSON.stringify(want[i])}`);
    }
  }
  if (expected.error === null) {
    if (got.error !== null) differences.push(`${where}: error box ${JSON.stringify(got.error)}`);
    else if (got.labels.join("|") !== expected.captions.join("|"))
      differences.push(`${where}: labels ${JSON.stringify(got.labels)}, goniogrid-cli ${JSON.stringify(expected.captions)}`);
  } else {
    const text = got.fullError ?? got.error;
    if (text !== expected.error)
      differences.push(`${where}: error box ${JSON.stringify(text)}, goniogrid-cli ${JSON.stringify(expected.error)}`);
    if (got.labels.join("|") !== labels.join("|"))
      differences.push(`${where}: a failed build changed the labels to ${JSON.stringify(got.labels)}`);
    if (got.error !== null) await closeErrorBox(page);
  }
  return differences;
}

test(`the lists, labels and error texts equal goniogrid-cli's on the golden and ${kRandom} random boards`,
  { timeout: 900_000 }, async (t) => {
    const boards = JSON.parse(execFileSync("python3",
      [path.join(kSourceDir, "web", "tests", "boards.py"), String(kRandom), "1"], { encoding: "utf8" }));
    const golden = boards.filter((b) => b.name.startsWith("golden")).length;
    assert.ok(golden > 100, `only ${golden} golden boards found`);
    const expected = await Promise.all(boards.map((b) => cli(b.texts)));
    const differences = [];
    let next = 0;
    const worker = async () => {
      const browser = await launch();
      browsers.push(browser);
      let page = await openPage(browser);
      while (next < boards.length) {
        const i = next++;
        const found = await compareBoard(page, boards[i], expected[i]);
        differences.push(...found);
        const now = await shown(page);
        if (now.left.length > kMostLines) {
          assert.deepEqual(page.failures, []);
          await page.close();
          page = await openPage(browser);
        }
      }
      assert.deepEqual(page.failures, [], "the page raised a JavaScript error");
      await page.close();
      browsers.splice(browsers.indexOf(browser), 1);
      await browser.close();
    };
    await Promise.all(Array.from({ length: kPages }, worker));
    const errors = expected.filter((e) => e.error !== null).length;
    const lines = expected.reduce((sum, e) => sum + e.pairs.length, 0);
    t.diagnostic(`${boards.length} boards compared (${golden} golden, ${kRandom} random; ` +
      `${errors} failing builds, ${lines} line pairs), ${differences.length} differences`);
    assert.deepEqual(differences.slice(0, 20), []);
  });
