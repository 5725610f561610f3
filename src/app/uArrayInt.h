#pragma once
// The test list read from the settings, and plain lists of integers (a random order of options).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vedar {

struct TestEntry {
  int32_t type = 0;      // type_test
  std::string fileName;  // file_test, at most 255 characters
  int32_t value = 0;     // count_test, or the element of a plain list
  bool needTitle = true;
  int32_t from = 1;
  int32_t to = 0;
};

class TArrayInt {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  int Add(int32_t value);
  void Clear() { items_.clear(); }

  // Index 0 .. Count-1; another index is the caller's error (checked: std::out_of_range).
  int32_t Value(int i) const { return items_.at(static_cast<size_t>(i)).value; }
  int32_t Type(int i) const { return items_.at(static_cast<size_t>(i)).type; }
  const std::string& FileName(int i) const { return items_.at(static_cast<size_t>(i)).fileName; }
  bool NeedTitle(int i) const { return items_.at(static_cast<size_t>(i)).needTitle; }
  int32_t From(int i) const { return items_.at(static_cast<size_t>(i)).from; }
  int32_t To(int i) const { return items_.at(static_cast<size_t>(i)).to; }

  void SetType(int i, int32_t type);
  void SetFileName(int i, std::string_view name);
  // These three do nothing for an index outside the list.
  void SetFrom(int i, int32_t from);
  void SetNeedTitle(int i, bool on);
  void SetTo(int i, int32_t to);

  int64_t Sum() const;
  int IndexOfValue(int32_t v) const;
  // One record per item; an item that is not a decimal integer raises EConvertError.
  int AddList(std::string_view text, std::string_view separator);
  // Items stored into the records from `first` on; the index of the last record set, or 0.
  int FillType(std::string_view text, std::string_view separator, int first);
  int FillFileName(std::string_view text, std::string_view separator, int first);
  int FillNeedTitle(std::string_view text, std::string_view separator, int first);
  int FillFrom(std::string_view text, std::string_view separator, int first);
  int FillTo(std::string_view text, std::string_view separator, int first);
  // A random order of 0 .. n-1; nothing for n <= 0.
  void RandomOrder(int n);

 private:
  template <class Store>
  int Fill(std::string_view text, std::string_view separator, int first, Store store);
  std::vector<TestEntry> items_;
};

}  // namespace vedar
