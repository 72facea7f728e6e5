// What the page asks of the program, and the answers, as JSON texts (see
// web/json.h): a table of commands, each a request of named texts.
//
// "build" (also when "command" is absent): the keys of the nine fields as
// goniogrid-cli names its options ("xs" .. "yb", "scale"), each the field's
// text as typed; an absent key keeps the field's default. The answer:
//   {"lines":[["24","24"],["20.0238891601563","0.00446917146444321"],…],
//    "captions":["Начальный угол 24","Конечный угол 14"]}
// or, when the build failed, the lines it made before the failure and the
// error box's text, in full and as the box shows it (a huge quoted text
// shortened):
//   {"lines":[["24","24"]],"error":"Floating point division by zero.",
//    "shown":"Floating point division by zero."}
//
// The picture (web/picture.h) of the run that completed last:
// "font": the page's font as the browser measures it: "family" (the CSS
// font family the SVG names), "chars" (the characters measured), and for
// each of "label" and "small" (the picture's texts and its tick texts) and
// optionally "sheetLabel", "sheetSmall", "sheetMargin" and "sheetNote" (the
// printed sheet's) the advances of the characters, blank-separated, with
// "<name>Metrics": "size ascent descent height lineSpacing xHeight", CSS
// pixels. Answered {"font":true}.
// "picture": "width" and "height" of the view, "zoom" (1: the board fitted
// as in the window; the picture then as large as the board needs),
// "overlay" "1" to lay the run before over when it has the same board, and
// a fix given by the keys "fixAX" … "fixCY" (the marks), "dangerX",
// "dangerY", "dangerRadius" (the circle through them), "fixAlpha",
// "fixBeta", "fixX", "fixY", "fixMajor", "fixMinor", "fixBearing" (metres
// and degrees). The answer:
//   {"svg":"<svg …>…</svg>","width":560,"height":600,"zoom":1,
//    "unitsPerCm":9.3,"board":[x,y,w,h],"canOverlay":false,"overlay":false}
// or {"empty":true,"canOverlay":false} before a run has completed.
// "sheet": the same keys but the view's: the true-scale sheet for printing,
//   {"svg":"<svg width=\"…mm\" …>","widthMm":550.3,"heightMm":562.3},
// {"error":"…"} (the window's text) when there is none to scale.
// "pages": the same sheet on pages of office paper, as the window's tiled
// PDF: "paper" ("A4", "A3", "A2", "Letter"; A4 when absent), "orientation"
// ("portrait", "landscape"; else the one of fewer pages), "margin" and
// "overlap" (millimetres, 10 each when absent), and the sheet's keys;
// needs the fonts "printRegular" and "printBold" (at any one size). The
// answer: the sheet's drawing once (an SVG group of id "PrintDrawing") and
// the pages (the assembly page first), each an SVG of the paper's size in
// millimetres showing its part of the drawing through <use>:
//   {"drawing":"<g id=\"PrintDrawing\">…</g>","pages":["<svg …>",…],
//    "widthMm":210,"heightMm":297}
// or {"error":"…"} with the window's text.
// A request that is not one of these is answered {"fault":"…"}.
#pragma once

#include <string>
#include <string_view>

namespace goniogrid::web {

// Sets the numbers' decimal separator to "." as the window does when it is
// created; called once before the first request.
void StartEngine();

std::string Answer(std::string_view request);

}  // namespace goniogrid::web
