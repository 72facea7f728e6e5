// What the page's tests share: Debian's Chromium through playwright-core,
// the page opened from disk, typing into the fields as a user does, and
// goniogrid-cli as the reference.
import { execFile } from "node:child_process";
import { statSync } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { promisify } from "node:util";
import { chromium } from "playwright-core";

export const kPage = path.resolve(process.env.GONIOGRID_PAGE ?? "build-web/goniogrid.html");
export const kPageUrl = pathToFileURL(kPage).href;
export const kCli = process.env.GONIOGRID_CLI ?? "build/cli/goniogrid-cli";
export const kSourceDir = path.resolve(process.env.GONIOGRID_SOURCE_DIR ??
  path.join(path.dirname(new URL(import.meta.url).pathname), "..", ".."));
export const kChromium = process.env.GONIOGRID_CHROMIUM ?? "/usr/bin/chromium";

// The fields Edit1 .. Edit9 and goniogrid-cli's options for them.
export const kFields = [
  ["Edit1", "xs"], ["Edit2", "xn"], ["Edit3", "yw"], ["Edit4", "ye"], ["Edit5", "xa"],
  ["Edit6", "ya"], ["Edit7", "xb"], ["Edit8", "yb"], ["Edit9", "scale"],
];
export const kDefaults = ["6260000", "6265000", "4550000", "4555000", "6255000", "4540000",
  "6254000", "4545000", "10000"];

export async function launch() {
  const args = ["--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--no-first-run"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: kChromium, args });
}

// A new page on the page file, ready to build, in a context of its own (so
// in a process of its own: pages side by side run side by side); every
// request it makes is kept in page.requests.
export async function openPage(browser, url = kPageUrl) {
  const context = await browser.newContext();
  const page = await context.newPage();
  // The context goes with its page (once the browser is gone, with it).
  page.on("close", () => { context.close().catch(() => {}); });
  page.requests = [];
  page.failures = [];
  page.on("request", (request) => page.requests.push(request.url()));
  page.on("pageerror", (error) => page.failures.push(String(error)));
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === "ready");
  return page;
}

// Clears the field and types the text, key by key, as a user does.
export async function typeInto(page, id, text) {
  const field = page.locator(`#${id}`);
  await field.focus();
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Backspace");
  if (text.length > 0) await page.keyboard.type(text);
}

export async function typeBoard(page, texts) {
  for (let i = 0; i < 9; ++i) await typeInto(page, kFields[i][0], texts[i]);
}

export async function builds(page) {
  return page.evaluate(() => Number(document.body.dataset.builds ?? 0));
}

// What the page shows: the lines of both lists from `from` on, the labels,
// and the error box's texts when it is open.
export async function shown(page, from = 0) {
  return page.evaluate((from) => {
    const lines = (id) => {
      const rows = document.getElementById(id).children;
      const texts = [];
      for (let i = from; i < rows.length; ++i) texts.push(rows[i].textContent);
      return texts;
    };
    const box = document.getElementById("ErrorBox");
    return {
      left: lines("ListBox1"),
      right: lines("ListBox2"),
      labels: [document.getElementById("Label1").textContent, document.getElementById("Label2").textContent],
      error: box.open ? document.getElementById("ErrorText").textContent : null,
      fullError: box.open && !document.getElementById("ErrorDetails").hidden
        ? document.getElementById("ErrorFull").textContent : null,
      state: document.body.dataset.state,
    };
  }, from);
}

// Presses the button (a click, or Enter on the focused button) and waits
// until that build is over; returns what it added.
export async function build(page, how = "click") {
  const before = await builds(page);
  const count = await page.evaluate(() => document.getElementById("ListBox1").children.length);
  if (how === "click") await page.click("#Button1");
  else await page.keyboard.press(how);
  await page.waitForFunction((n) => Number(document.body.dataset.builds ?? 0) > n &&
    document.body.dataset.state === "ready", before);
  return shown(page, count);
}

export async function closeErrorBox(page) {
  await page.click("#ErrorOk");
  await page.waitForFunction(() => !document.getElementById("ErrorBox").open);
}

const run = promisify(execFile);

// goniogrid-cli on the nine texts: the line pairs, the two captions (when the
// build completed) and the error box text (when it failed).
export async function cli(texts) {
  const args = kFields.map(([, option], i) => `--${option}=${texts[i]}`);
  let stdout, stderr, status = 0;
  try {
    ({ stdout, stderr } = await run(kCli, args, { maxBuffer: 1 << 28, encoding: "utf8" }));
  } catch (failure) {
    ({ stdout, stderr } = failure);
    status = failure.code;
  }
  const rows = stdout.split("\n");
  rows.pop();
  if (status === 0) {
    const captions = rows.splice(rows.length - 2, 2);
    return { pairs: rows.map((r) => r.split("\t")), captions, error: null };
  }
  if (status !== 1 || !stderr.startsWith("goniogrid-cli: ")) {
    throw new Error(`goniogrid-cli ${args.join(" ")}: status ${status}: ${stderr}`);
  }
  return { pairs: rows.map((r) => r.split("\t")), captions: null,
    error: stderr.slice("goniogrid-cli: ".length).replace(/\n$/, "") };
}

export function pageSize() {
  return statSync(kPage).size;
}
