// The three floating-point faults of the grid computation.
#pragma once

#include "numbers/exception.h"

namespace goniogrid {

class EMathError : public Exception {
 public:
  using Exception::Exception;
};

// "Floating point division by zero"
class EZeroDivide : public EMathError {
 public:
  EZeroDivide();
};

// "Invalid floating point operation"
class EInvalidOp : public EMathError {
 public:
  EInvalidOp();
};

// "Floating point overflow"
class EOverflow : public EMathError {
 public:
  EOverflow();
};

}  // namespace goniogrid
