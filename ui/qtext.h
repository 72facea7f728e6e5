// A text constant of the program as a QString.
#pragma once

#include <QString>
#include <string_view>

namespace goniogrid::ui {

inline QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace goniogrid::ui
