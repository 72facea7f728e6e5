// The main window in the page: its controls, texts and defaults, the lists
// that grow, the error box with the window's texts, the state the page
// shows, and the keyboard (tab order, Enter on the button).
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import {
  build, builds, cli, closeErrorBox, kDefaults, kFields, kSourceDir, launch, openPage, shown, typeBoard,
  typeInto,
} from "./support.mjs";

// The window's own texts, read from its sources: ui/texts.h and the fields'
// table of road/fields.cpp.
const uiTexts = readFileSync(path.join(kSourceDir, "ui", "texts.h"), "utf8");
const text = (name) => {
  const found = uiTexts.match(new RegExp(`\\b${name} =\\s*u"([^"]*)"`));
  assert.ok(found, `ui/texts.h has no ${name}`);
  return found[1];
};
const meanings = [...uiTexts.match(/kFieldMeanings\[\] = \{([^}]*)\}/)[1].matchAll(/u"([^"]*)"/g)]
  .map((m) => m[1]);
const fieldDefaults = [...readFileSync(path.join(kSourceDir, "road", "fields.cpp"), "utf8")
  .matchAll(/\{TField::\w+, "(\w+)", "[^"]*", "[^"]*", u"([^"]*)"\}/g)].map((m) => [m[1], m[2]]);

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

describe("the window's controls", () => {
  test("the controls of the contract, their texts and defaults, as in the window", async () => {
    const page = await openPage(browser);
    const seen = await page.evaluate(() => {
      const tag = (id) => document.getElementById(id)?.tagName.toLowerCase();
      const ids = ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9"];
      return {
        title: document.title,
        edits: ids.map((id) => [tag(id), document.getElementById(id).type, document.getElementById(id).value,
          document.getElementById(id).title]),
        button: [tag("Button1"), document.getElementById("Button1").type, document.getElementById("Button1").textContent],
        lists: ["ListBox1", "ListBox2"].map((id) => [tag(id), document.getElementById(id).getAttribute("role"),
          document.getElementById(id).tabIndex, document.getElementById(id).children.length]),
        labels: [document.getElementById("Label1").textContent, document.getElementById("Label2").textContent],
        board: document.querySelector("#Panel1 .panel-caption").textContent,
        box: [tag("ErrorBox"), document.getElementById("ErrorBox").open,
          document.querySelector("#ErrorBox #ErrorText") !== null,
          [...document.querySelectorAll("#ErrorBox button")].map((b) => b.textContent)],
      };
    });
    assert.equal(seen.title, text("kMainTitle"));
    assert.equal(seen.board, text("kBoard"));
    assert.deepEqual(seen.button, ["button", "button", text("kBuild")]);
    assert.deepEqual(seen.labels, [text("kLeftPoint"), text("kRightPoint")]);
    assert.deepEqual(seen.lists, [["div", "listbox", 0, 0], ["div", "listbox", 0, 0]]);
    assert.deepEqual(seen.box, ["dialog", false, true, ["OK"]]);
    assert.equal(fieldDefaults.length, 9);
    seen.edits.forEach(([tag, type, value, tip], i) => {
      const [option, fallback] = fieldDefaults[i];
      assert.equal(option, kFields[i][1]);
      assert.deepEqual([tag, type, value], ["input", "text", fallback], kFields[i][0]);
      const symbol = option[0].toUpperCase() + option.slice(1);
      assert.equal(tip, i < 8 ? `${symbol} — ${meanings[i]}, м` : `${meanings[i]}, например 10000 для 1:10 000`);
    });
    assert.equal(await page.evaluate(() => document.body.dataset.state), "ready");
    await page.close();
  });

  test("the board with its edges around it, the scale and the button inside, the base points along the bottom", async () => {
    const page = await openPage(browser);
    const box = async (id) => page.locator(`#${id}`).boundingBox();
    const board = await box("Panel1");
    const strip = await box("Panel2");
    const client = await page.locator(".client").boundingBox();
    const at = {};
    for (const id of ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9",
      "Button1", "ListBox1", "ListBox2", "Label1", "Label2"]) at[id] = await box(id);
    const inside = (b, outer) => b.x >= outer.x && b.y >= outer.y &&
      b.x + b.width <= outer.x + outer.width && b.y + b.height <= outer.y + outer.height;
    assert.ok(at.Edit2.y + at.Edit2.height <= board.y, "Edit2 (north edge) above the board");
    assert.ok(at.Edit1.y >= board.y + board.height, "Edit1 (south edge) below the board");
    assert.ok(at.Edit3.x + at.Edit3.width <= board.x, "Edit3 (west edge) left of the board");
    assert.ok(at.Edit4.x >= board.x + board.width, "Edit4 (east edge) right of the board");
    assert.ok(inside(at.Edit9, board) && inside(at.Button1, board), "the scale and the button on the board");
    assert.ok(at.Edit9.y < at.Button1.y, "the scale above the button");
    for (const id of ["Edit5", "Edit6", "Edit7", "Edit8", "Label1", "Label2"])
      assert.ok(inside(at[id], strip), `${id} in the strip along the bottom`);
    assert.equal(Math.round(strip.y + strip.height), Math.round(client.y + client.height), "the strip at the bottom");
    assert.ok(at.Edit5.x < at.Edit6.x && at.Edit6.x < at.Edit7.x && at.Edit7.x < at.Edit8.x);
    assert.ok(at.ListBox1.x + at.ListBox1.width <= board.x && at.ListBox2.x >= board.x + board.width);
    // The design's sizes (96 pixels per inch): the client area and the board.
    assert.deepEqual([client.width, client.height, board.width, board.height], [433, 320, 200, 200]);
    await page.close();
  });
});

describe("building", () => {
  test("the defaults: 83 lines in each list, appended again by a second build, then the labels", async () => {
    const page = await openPage(browser);
    await page.evaluate(() => {
      window.seenStates = [];
      new MutationObserver(() => window.seenStates.push(document.body.dataset.state))
        .observe(document.body, { attributeFilter: ["data-state"] });
    });
    const first = await build(page);
    assert.equal(first.left.length, 83);
    assert.deepEqual(first.left.slice(0, 7),
      ["24", "20.0238891601563", "15.5742053222656", "11.0677404785156", "6.5262109375", "1.97193328857422", "23"]);
    assert.deepEqual(first.right.slice(0, 7),
      ["24", "0.00446917146444321", "0.975417938232422", "1.63374008178711", "1.97595321655273", "2.00063781738281", "23"]);
    assert.deepEqual([first.left.at(-1), first.right.at(-1)], ["15", "15"]);
    assert.deepEqual(first.labels, ["Начальный угол 24", "Конечный угол 14"]);
    assert.deepEqual(await page.evaluate(() => window.seenStates), ["busy", "ready"]);
    const both = await build(page);
    assert.equal(both.left.length, 83);
    const all = await shown(page);
    assert.equal(all.left.length, 166);
    assert.deepEqual(all.left.slice(83), first.left);
    assert.deepEqual(all.right.slice(83), first.right);
    assert.deepEqual(page.failures, []);
    await page.close();
  });

  test("a click during a build builds after it, with the fields as they were at that click", async () => {
    const page = await openPage(browser);
    await page.evaluate(() => {
      const button = document.getElementById("Button1");
      button.click();
      // The first build has not run yet: the page is busy and waits for a frame.
      window.stateAtSecondClick = document.body.dataset.state;
      document.getElementById("Edit9").value = "5000";
      button.click();
      document.getElementById("Edit9").value = "abc";
    });
    await page.waitForFunction(() => document.body.dataset.builds === "2" && document.body.dataset.state === "ready");
    const got = await shown(page);
    const first = await cli(kDefaults);
    const second = await cli(kDefaults.map((t, i) => (i === 8 ? "5000" : t)));
    assert.equal(await page.evaluate(() => window.stateAtSecondClick), "busy");
    assert.deepEqual(got.left, [...first.pairs, ...second.pairs].map((p) => p[0]));
    assert.deepEqual(got.right, [...first.pairs, ...second.pairs].map((p) => p[1]));
    assert.deepEqual([got.labels, got.error], [second.captions, null]);
    await page.close();
  });

  // Field texts (Edit1 .. Edit9, the defaults where absent), the error box's
  // text, and the lines the build appends before it fails.
  const kFailures = [
    ["a comma for the decimal point", { Edit1: "6260000,5" }, "'6260000,5' is not a valid floating point value.", []],
    ["a coordinate beyond single precision", { Edit1: "1e39" }, "Floating point overflow.", []],
    ["Xb = Xa: read before the scale that is no number",
      { Edit7: "6255000", Edit9: "abc" }, "Floating point division by zero.", []],
    ["scale 0: the first curve's end, then the first point", { Edit9: "0" }, "Floating point division by zero.", ["24"]],
    ["both base points equal", { Edit7: "6255000", Edit8: "4540000" }, "Invalid floating point operation.", []],
    ["an empty field", { Edit4: "" }, "'' is not a valid floating point value.", []],
    ["a negative scale", { Edit9: "-100" }, "Знаменатель масштаба не может быть отрицательным.", []],
    ["Cyrillic and a character beyond the basic plane, quoted as typed",
      { Edit8: "пять😀" }, "'пять😀' is not a valid floating point value.", []],
    ["blanks inside a number, quoted with those around it", { Edit3: " 45 50 " },
      "' 45 50 ' is not a valid floating point value.", []],
    ["a number the window reads, blanks and an exponent, then a bad scale",
      { Edit2: " 6.265E6 ", Edit9: "1e4x" }, "'1e4x' is not a valid floating point value.", []],
  ];

  test("failures: the error box with the window's text, the lines made before it, the labels kept", async () => {
    const page = await openPage(browser);
    await build(page);
    for (const [name, fields, message, lines] of kFailures) {
      await typeBoard(page, kFields.map(([id], i) => fields[id] ?? kDefaults[i]));
      await page.focus("#Button1");
      const got = await build(page);
      assert.equal(got.error, message, name);
      assert.equal(got.fullError, null, name);
      assert.deepEqual([got.left, got.right], [lines, lines], name);
      assert.deepEqual(got.labels, ["Начальный угол 24", "Конечный угол 14"], name);
      assert.equal(await page.evaluate(() => document.querySelector("#ErrorBox:modal") !== null), true, name);
      assert.equal(got.state, "ready", name);
      await closeErrorBox(page);
      assert.equal(await page.evaluate(() => document.activeElement.id), "Button1", `${name}: focus back`);
    }
    // The page goes on: the defaults build again.
    await typeBoard(page, kDefaults);
    assert.equal((await build(page)).left.length, 83);
    assert.deepEqual(page.failures, []);
    await page.close();
  });

  test("a lone surrogate in a field reaches the engine and the error box unchanged", async () => {
    const page = await openPage(browser);
    await page.evaluate(() => { document.getElementById("Edit5").value = "62\ud80055000"; });
    const got = await build(page);
    assert.equal(got.error, "'62\ud80055000' is not a valid floating point value.");
    await page.close();
  });

  test("a huge text is shown by its beginning and end, the whole message under the details", async () => {
    const page = await openPage(browser);
    const long = "1234567890".repeat(30) + "x";
    await page.locator("#Edit2").fill(long);
    const got = await build(page);
    const full = `'${long}' is not a valid floating point value.`;
    assert.equal(got.fullError, full);
    assert.equal(got.error, `'${long.slice(0, 100)}…${long.slice(-100)}' is not a valid floating point value.`);
    // Esc closes the box as its OK button does.
    await page.keyboard.press("Escape");
    assert.equal(await page.evaluate(() => document.getElementById("ErrorBox").open), false);
    await page.close();
  });
});

describe("the lists", () => {
  // The row under a point of the list, as the user sees it, and the
  // selected row's index.
  const look = (page, id, y) => page.evaluate(([id, y]) => {
    const list = document.getElementById(id);
    const box = list.getBoundingClientRect();
    const row = document.elementFromPoint(box.left + 10, box.top + y);
    const rows = [...list.children];
    return {
      under: row && row.parentElement === list ? [rows.indexOf(row), row.textContent] : null,
      selected: rows.findIndex((r) => r.getAttribute("aria-selected") === "true"),
      scrollTop: list.scrollTop,
      rowHeight: Math.round(rows[0]?.getBoundingClientRect().height ?? 0),
    };
  }, [id, y]);

  test("rows one line high, one selected with the keys and kept in view; appending neither scrolls nor selects", async () => {
    const page = await openPage(browser);
    const first = await build(page);
    assert.deepEqual((await look(page, "ListBox1", 5)).under, [0, "24"]);
    assert.equal((await look(page, "ListBox1", 5)).rowHeight, 13);
    await page.focus("#ListBox1");
    for (const key of ["ArrowDown", "ArrowDown", "ArrowDown"]) await page.keyboard.press(key);
    assert.equal((await look(page, "ListBox1", 5)).selected, 2);
    await page.keyboard.press("End");
    const end = await look(page, "ListBox1", 195);
    assert.equal(end.selected, 82);
    assert.deepEqual(end.under, [82, first.left[82]]);
    assert.ok(end.scrollTop > 0);
    await page.keyboard.press("PageUp");
    const up = await look(page, "ListBox1", 5);
    assert.ok(up.selected < 82 && up.selected > 60, String(up.selected));
    // The other list keeps its own selection: none.
    assert.equal((await look(page, "ListBox2", 5)).selected, -1);
    await page.focus("#Button1");
    await build(page);
    const after = await look(page, "ListBox1", 5);
    assert.deepEqual([after.selected, after.scrollTop], [up.selected, up.scrollTop]);
    assert.deepEqual(after.under, up.under);
    // A click selects the row under it; the wheel scrolls the rows into view.
    await page.mouse.click((await page.locator("#ListBox2").boundingBox()).x + 10,
      (await page.locator("#ListBox2").boundingBox()).y + 5 + 13 * 3);
    assert.equal((await look(page, "ListBox2", 5)).selected, 3);
    await page.locator("#ListBox2").evaluate((list) => { list.scrollTop = 13 * 120; });
    await page.waitForTimeout(50);
    assert.deepEqual((await look(page, "ListBox2", 6)).under, [120, first.right[120 - 83]]);
    await page.close();
  });
});

describe("the keyboard", () => {
  const kCycle = ["Button1", "Edit9", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8",
    "ListBox1", "ListBox2"];

  test("the focus starts on the button; Tab and Shift+Tab go round the window's cycle", async () => {
    const page = await openPage(browser);
    const focused = () => page.evaluate(() => document.activeElement.id);
    assert.equal(await focused(), "Button1");
    const forward = [];
    for (let i = 0; i < kCycle.length + 1; ++i) {
      await page.keyboard.press("Tab");
      forward.push(await focused());
    }
    assert.deepEqual(forward, [...kCycle.slice(1), "Button1", "Edit9"]);
    const backward = [];
    for (let i = 0; i < kCycle.length + 1; ++i) {
      await page.keyboard.press("Shift+Tab");
      backward.push(await focused());
    }
    assert.deepEqual(backward, ["Button1", ...[...kCycle].reverse()]);
    await page.close();
  });

  test("a field reached by Tab has its whole text selected", async () => {
    const page = await openPage(browser);
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    assert.deepEqual(await page.evaluate(() => {
      const e = document.activeElement;
      return [e.id, e.selectionStart, e.selectionEnd, e.value.length];
    }), ["Edit1", 0, 7, 7]);
    await page.close();
  });

  test("Enter builds on the button only, not in a field", async () => {
    const page = await openPage(browser);
    await typeInto(page, "Edit9", "5000");
    await page.keyboard.press("Enter");
    await page.waitForTimeout(300);
    assert.deepEqual([await builds(page), (await shown(page)).left.length], [0, 0]);
    await page.focus("#Button1");
    const got = await build(page, "Enter");
    const expected = await cli(kFields.map(([id], i) => (id === "Edit9" ? "5000" : kDefaults[i])));
    assert.deepEqual(got.left, expected.pairs.map((p) => p[0]));
    assert.deepEqual(got.labels, expected.captions);
    await page.close();
  });
});
