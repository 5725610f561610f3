#pragma once
#include <string>
#include <vector>

namespace vedar {

// The exam and report pages, collected piece by piece.
class TArrayStr {
 public:
  int Add(std::string s);
  const std::string& Get(int i) const { return items_.at(static_cast<size_t>(i)); }
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  // Every piece followed by CR LF.
  std::string Text() const;

 private:
  std::vector<std::string> items_;
};

}  // namespace vedar
