// Measurements of the page, printed, not checked: its size, the time from
// opening it from disk until it can build, and the build time of the
// default board and of the dense one (the benchmarks' 10 x 10 km board at
// 1:1000, 14,078 points) in the page (performance.now() around the engine,
// and with the lists filled) beside goniogrid-cli's (a --batch of the same
// board, less its start-up).
//   GONIOGRID_PAGE=… GONIOGRID_CLI=… node measure.mjs
import { execFileSync } from "node:child_process";
import { build, kCli, kDefaults, kFields, kPageUrl, launch, openPage, pageSize, typeBoard } from "./support.mjs";

const kBoards = [
  ["the default board", kDefaults],
  ["the dense board", ["0", "10000", "0", "10000", "-659", "6606", "2171", "5102", "1000"]],
];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (v) => `${v.toFixed(2)} ms`;

function nativeBuild(texts, boards) {
  const line = `${JSON.stringify(Object.fromEntries(kFields.map(([, key], i) => [key, texts[i]])))}\n`;
  const time = (n) => {
    const runs = [];
    for (let i = 0; i < 5; ++i) {
      const t = performance.now();
      execFileSync(kCli, ["--batch"], { input: line.repeat(n), maxBuffer: 1 << 28 });
      runs.push(performance.now() - t);
    }
    return median(runs);
  };
  return (time(boards) - time(1)) / (boards - 1);
}

const browser = await launch();
try {
  console.log(`page: ${pageSize()} bytes`);
  const ready = [];
  for (let i = 0; i < 7; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(kPageUrl);
    await page.waitForFunction(() => document.body.dataset.state === "ready");
    ready.push(await page.evaluate(() => performance.getEntriesByName("goniogrid-ready")[0].startTime));
    await context.close();
  }
  console.log(`interactive after opening from disk: ${ms(median(ready))} (median of ${ready.length}, ` +
    `from the start of the navigation until the page can build)`);
  for (const [name, texts] of kBoards) {
    const page = await openPage(browser);
    await typeBoard(page, texts);
    // The longest time between two frames while the first build runs: how
    // long the page does not repaint or take input.
    await page.evaluate(() => {
      window.longestPause = 0;
      let last = performance.now();
      const tick = (now) => {
        window.longestPause = Math.max(window.longestPause, now - last);
        last = now;
        if (!window.stopTicks) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    await page.click("#Button1");
    await page.waitForFunction(() => document.body.dataset.builds === "1" && document.body.dataset.state === "ready");
    await page.waitForTimeout(200);
    const pause = await page.evaluate(() => { window.stopTicks = true; return window.longestPause; });
    const lines = await page.evaluate(() => document.getElementById("ListBox1").children.length);
    // Later builds add to lists that hold the earlier ones.
    for (let i = 0; i < 6; ++i) await build(page);
    const timings = await page.evaluate(() => window.goniogridTimings);
    await page.close();
    const engine = median(timings.map((t) => t.engine));
    const total = median(timings.map((t) => t.total));
    const native = nativeBuild(texts, lines > 1000 ? 20 : 400);
    console.log(`${name} (${lines} lines): page ${ms(engine)} in the engine (first ${ms(timings[0].engine)}), ` +
      `${ms(total)} with the lists (the page paused at most ${ms(pause)}); ` +
      `goniogrid-cli ${ms(native)}; page/native ${(engine / native).toFixed(1)}x`);
  }
} finally {
  await browser.close();
}
