#include "compute/faults.h"

namespace goniogrid {

EZeroDivide::EZeroDivide() : EMathError(u"Floating point division by zero") {}
EInvalidOp::EInvalidOp() : EMathError(u"Invalid floating point operation") {}
EOverflow::EOverflow() : EMathError(u"Floating point overflow") {}

}  // namespace goniogrid
