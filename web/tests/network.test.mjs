// The page asks nothing of any network: opened from disk and served as a
// static file, built on and failed on, it requests its own file and
// nothing else (no font, no script, no icon, no WebAssembly of its own).
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import http from "node:http";
import { after, before, test } from "node:test";
import { build, closeErrorBox, kPage, kPageUrl, launch, openPage, typeInto } from "./support.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Uses the page as a user would: builds the defaults, fails on a bad
// number, builds again.
async function usePage(page) {
  await build(page);
  await typeInto(page, "Edit3", "4550000,0");
  const failed = await build(page);
  assert.equal(failed.error, "'4550000,0' is not a valid floating point value.");
  await closeErrorBox(page);
  await typeInto(page, "Edit3", "4550000");
  await page.keyboard.press("Tab");
  await page.focus("#Button1");
  assert.equal((await build(page, "Enter")).left.length, 83);
}

// Opens the page at the address, with every other request refused and
// kept, and uses it.
async function requestsOf(url) {
  const context = await browser.newContext();
  const others = [];
  await context.route("**/*", (route) => {
    if (route.request().url() === url) return route.continue();
    others.push(route.request().url());
    return route.abort();
  });
  context.on("websocket", (socket) => others.push(socket.url()));
  const page = await context.newPage();
  page.requests = [];
  page.failures = [];
  page.on("request", (request) => page.requests.push(request.url()));
  page.on("pageerror", (error) => page.failures.push(String(error)));
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === "ready");
  await usePage(page);
  await page.waitForTimeout(200);
  const result = { requests: page.requests, others, failures: page.failures };
  await context.close();
  return result;
}

test("opened from disk (file://), the page requests its own file only", async () => {
  const seen = await requestsOf(kPageUrl);
  assert.deepEqual(seen, { requests: [kPageUrl], others: [], failures: [] });
});

test("served as a static file over HTTP, the page requests its own file only", async () => {
  const body = readFileSync(kPage);
  const asked = [];
  const server = http.createServer((request, response) => {
    asked.push(request.url);
    if (request.url !== "/goniogrid.html") {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" }).end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const url = `http://127.0.0.1:${server.address().port}/goniogrid.html`;
  try {
    const seen = await requestsOf(url);
    assert.deepEqual(seen, { requests: [url], others: [], failures: [] });
    assert.deepEqual(asked, ["/goniogrid.html"]);
  } finally {
    server.close();
  }
});

// A listening server that records what reaches it.
async function listening() {
  const asked = [];
  const server = http.createServer((request, response) => {
    asked.push(request.url);
    response.writeHead(404).end();
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, asked, base: `http://127.0.0.1:${server.address().port}` };
}

test("whatever the page's script might ask of an address is refused by its content security policy", async () => {
  const { server, asked, base } = await listening();
  const page = await openPage(browser);
  try {
    const blocked = await page.evaluate(async (base) => {
      const violations = [];
      document.addEventListener("securitypolicyviolation", (e) => violations.push(e.effectiveDirective));
      let fetched = "not refused";
      try { await fetch(`${base}/fetch`); } catch { fetched = "refused"; }
      const image = new Image();
      image.src = `${base}/image.png`;
      await new Promise((resolve) => { image.onerror = resolve; image.onload = resolve; });
      const style = document.createElement("link");
      style.rel = "stylesheet";
      style.href = `${base}/font.css`;
      document.head.append(style);
      await new Promise((resolve) => setTimeout(resolve, 200));
      return { fetched, violations: [...new Set(violations)].sort() };
    }, base);
    assert.deepEqual(blocked, { fetched: "refused", violations: ["connect-src", "img-src", "style-src-elem"] });
    assert.deepEqual(asked, []);
  } finally {
    server.close();
    await page.close();
  }
});
