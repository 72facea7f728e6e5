// The process-wide number format record.
#pragma once

namespace goniogrid {

struct TFormatSettings {
  // One UTF-16 code unit; the only field the number conversions read.
  char16_t DecimalSeparator = u'.';
};

// Initialised from the user's locale (LC_NUMERIC / LC_ALL / LANG) when the
// program starts; the main window sets the separator to "." when created.
extern TFormatSettings FormatSettings;

// The decimal separator of the user's locale, as the environment names it,
// without changing the process's C locale. "." when it cannot be told.
char16_t LocaleDecimalSeparator();

}  // namespace goniogrid
