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
// "svg": "overlay" as for "picture"; the true-scale sheet of the run that
// completed last (with the run before it when it is laid over) as the file
// goniogrid-cli writes with --svg FILE (with --xc and --yc for two
// families), as a text whose UTF-8 is the file: {"text":"<?xml …"}, or
// {"error":"…"} with the window's text when there is none to scale, or
// {"empty":true} before a run has completed. With the keys of a "fix" (the
// board's and "xc", "yc", "alpha", "beta", "sigma"; "overlay" then counts
// for nothing) the sheet goniogrid-cli fix writes with --svg FILE: the grid
// of the board, the family B–C from its B to C and the fix over them; a fix
// that cannot be made (bad input, refused) or a family B–C that cannot be
// built is {"error":"…"} with goniogrid-cli's message.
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
//
// The files of a board and the fix (web/files.h, web/fix.h), commands of
// the same table; a key that is none of a command's is a fault too.
//
// "csv", "dxf", "json": the same keys as "build"; the board is built again
// and the answer is its file, the bytes goniogrid-cli writes with --csv FILE,
// --dxf FILE and --json (its line, "\n" included), as a text whose UTF-8 is
// the file:  {"text":"U;x_cm;y_cm;X_m;Y_m\n23;20.0238891601563;…"}
// or, when the build fails, {"error":"…"} with the error box's text.
//
// "base": the board's keys as for "build"; the texts of the base points A
// and B as the fix shows them (the build's single-precision values):
//   {"a":["6255000","4540000"],"b":["6254000","4545000"]}
//
// "fix": the board's keys (A and B are its base points, the board gives the
// map centimetres), and "xc", "yc", "alpha", "beta", "sigma" (absent: "1'")
// as typed. The answer, with the numbers of goniogrid-cli fix --json:
//   {"report":["Положение: X … м, Y … м",…],  the lines the window shows
//    "x":…,"y":…,                 the position P, ground metres (X north)
//    "x_cm":…,"y_cm":…,"on_board":true,  P on the map (north, east)
//    "crossing":…,                the angle of the position circles, degrees
//    "major":…,"minor":…,"bearing":…,  the error ellipse: semi-axes in
//                                 metres, the major axis's grid bearing
//                                 (degrees clockwise from north)
//    "near_danger":false,         the report ends with the warning
//    "major_cm":…,"minor_cm":…,   the semi-axes on the map
//    "marks":[{"x":…,"y":…,"x_cm":…,"y_cm":…},…],  A, B, C in metres and
//                                 on the map
//    "alpha":…,"beta":…,"sigma":…,  the angles as read, degrees
//    "danger":{"x":…,"y":…,"r":…,…CIRCLE},  the circle through A, B, C,
//                                 its centre and radius in metres too
//                                 (absent when they lie on one line)
//    "circles":[CIRCLE,CIRCLE]}   the position circles of A–B (α) and B–C
//                                 (β) through P, each null when there is none
// where CIRCLE is {"x_cm":…,"y_cm":…,"r_cm":…,"spans":[[start,sweep],…]}:
// the centre and radius on the map and its pieces on the board, from the
// angle start counter-clockwise over sweep (radians, from east, on the map),
// as the window's picture strokes them. The map keys are left out when the
// board has no scale (a denominator of 0). Input that cannot be used, or a
// fix refused:
//   {"error":"Поле «α»: не угол (пример: 32.5, 32°15.5', 32 15 30)",
//    "refused":false}
// the message as the window shows it; a refused fix ("refused":true: on or
// near the danger circle, or no such point) keeps "marks", the angles and
// "danger" for the picture.
#pragma once

#include <string>
#include <string_view>

namespace goniogrid::web {

// Sets the numbers' decimal separator to "." as the window does when it is
// created; called once before the first request.
void StartEngine();

std::string Answer(std::string_view request);

}  // namespace goniogrid::web
