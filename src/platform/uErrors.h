#pragma once
// Errors that reach the caller (and, uncaught, the application's default handler).
// what() holds 1251 text, like every other text of the program.
#include <stdexcept>
#include <string>

namespace vedar {

class EVedarError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that is not a number (or not a hexadecimal colour).
class EConvertError : public EVedarError {
 public:
  using EVedarError::EVedarError;
};

// A picture that cannot be decoded.
class EInvalidGraphic : public EVedarError {
 public:
  using EVedarError::EVedarError;
};

// A file that exists but cannot be opened or read.
class EFOpenError : public EVedarError {
 public:
  using EVedarError::EVedarError;
};

}  // namespace vedar
