/*
 * Keeps strings in order; Add returns the new count, and Text ends each with CR LF.
 */
#include "uArrayStr.h"

namespace vedar {

int TArrayStr::Add(std::string s) {
  items_.push_back(std::move(s));
  return Count();
}

std::string TArrayStr::Text() const {
  std::string out;
  for (const std::string& s : items_) {
    out += s;
    out += "\r\n";
  }
  return out;
}

}  // namespace vedar
