#include "web/svg_file.h"

#include <exception>
#include <optional>

#include "numbers/exception.h"
#include "numbers/utf.h"
#include "plot/families.h"
#include "road/build_command.h"
#include "road/record_target.h"
#include "survey/fix_given.h"
#include "web/fix.h"
#include "web/picture.h"
#include "web/sheet_svg.h"

namespace goniogrid::web {
namespace {

std::string Error(const std::u16string& text) {
  return "{\"error\":" + Quoted(text) + "}";
}

std::string File(const TSheetSvg& svg) {
  if (svg.Error) return Error(*svg.Error);
  return "{\"text\":" + Quoted(Utf8ToUtf16(svg.Bytes)) + "}";
}

// The sheet of goniogrid-cli fix --svg: the fix first (a fix refused makes
// no file), then the grid A–B of the fields and the family B–C from their B
// to C, each failure with goniogrid-cli's message.
std::string FixSheet(const TFixRequest& given) {
  TFixRequest read = given;
  survey::TFixShown shown;
  road::TRecordTarget ab, bc;
  try {
    plot::TMapFrame frame;
    BaseOfBoard(read, frame);
    shown.Marks = ReadFixInput(read);
    shown.Fix = survey::Resect(shown.Marks);
    road::RunBuild(read.Fields, ab);
  } catch (const Exception& failure) {
    return Error(failure.Message());
  }
  road::TFieldTexts second = read.Fields;
  using road::TField;
  using survey::TFixField;
  second[TField::Xa] = read.Fields[TField::Xb];
  second[TField::Ya] = read.Fields[TField::Yb];
  second[TField::Xb] = read.Texts[survey::Index(TFixField::Xc)];
  second[TField::Yb] = read.Texts[survey::Index(TFixField::Yc)];
  try {
    road::RunBuild(second, bc);
  } catch (const Exception& failure) {
    return Error(u"the family B-C (from B to C) cannot be built: " + failure.Message());
  }
  return File(SheetSvg(ab.Record, &bc.Record, &shown));
}

}  // namespace

std::string SvgCommand(const TRequest& request) {
  // The request's keys but its own: those of a fix.
  TRequest fix;
  bool overlay = false;
  for (const auto& [key, text] : request) {
    if (key == "overlay") {
      overlay = text == u"1";
    } else if (key != "command") {
      fix.push_back({key, text});
    }
  }
  const road::TRunRecord* last = LastRun();
  if (!last) return "{\"empty\":true}";
  if (!fix.empty()) {
    TFixRequest read;
    if (const auto fault = ReadFix(fix, read, "svg")) return *fault;
    return FixSheet(read);
  }
  const road::TRunRecord* previous = PreviousRun();
  const bool earlier = overlay && previous && plot::SameBoard(*last, *previous);
  return File(SheetSvg(*last, earlier ? previous : nullptr));
}

}  // namespace goniogrid::web
