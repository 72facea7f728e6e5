/*
 * Defines the global record; its separator comes from LocaleDecimalSeparator at initialization.
 */
#include "numbers/format_settings.h"

namespace goniogrid {

TFormatSettings FormatSettings{LocaleDecimalSeparator()};

}  // namespace goniogrid
