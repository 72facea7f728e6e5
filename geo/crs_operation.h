// An operation from the board's coordinate system to WGS 84 as the user
// sees it and chooses it: PROJ names the datum shift ("Pulkovo 1942 to
// WGS 84 (20)") and says how accurate it is.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace goniogrid::geo {

struct TCrsOperation {
  // The codes of its datum shifts ("EPSG:5044"), joined by " + " when there
  // are several; "" when none has one. EPSG keeps a code for good: it is the
  // stable way to name the choice.
  std::string Code;
  // The names of its datum shifts, or the operation's own name when it
  // shifts no datum ("Inverse of UTM zone 34N").
  std::u16string Name;
  // Metres; below 0 when PROJ does not know it.
  double Accuracy = -1;
  // The area it is meant for, as PROJ names it.
  std::u16string Area;

  // What names it in a choice: the code, else the name (UTF-8).
  std::string Key() const;
  // Whether `given` names it: its code (letters in any case) or its name.
  bool Named(std::string_view given) const;
};

// The accuracy in the dialog: "3 м", "4.5 м", "неизвестна".
std::u16string AccuracyText(double accuracy);

// The board's coordinate system and the operation chosen for it; an empty
// Operation leaves the choice to PROJ.
struct TCrsChoice {
  std::string Crs;
  std::string Operation;

  TCrsChoice() = default;
  // A system alone is a choice, PROJ's operation for it.
  // cppcheck-suppress noExplicitConstructor
  TCrsChoice(std::string crs, std::string operation = {})  // NOLINT(google-explicit-constructor)
      : Crs(std::move(crs)), Operation(std::move(operation)) {}
  bool operator==(const TCrsChoice&) const = default;
};

}  // namespace goniogrid::geo
