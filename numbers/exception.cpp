/*
 * Stores the UTF-16 message and, once, its UTF-8 copy for what().
 */
#include "numbers/exception.h"

#include <utility>

#include "numbers/utf.h"

namespace goniogrid {

Exception::Exception(std::u16string message)
    : message_(std::move(message)), utf8_(Utf16ToUtf8(message_)) {}

}  // namespace goniogrid
