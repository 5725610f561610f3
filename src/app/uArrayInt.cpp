/*
 * Keeps the test list as a vector of TestEntry records, which serve both as test settings and as a
 * plain list of integers. Records are appended by Add or AddList. The Fill methods then spread
 * separator-split settings over records already present, starting from a given index. RandomOrder
 * replaces the whole list with a shuffle of 0 .. n-1.
 */
#include "uArrayInt.h"

#include "uRandom.h"
#include "uText.h"
#include "uUtils.h"

namespace vedar {
namespace {

constexpr size_t kMaxFileName = 255;

}  // namespace

int TArrayInt::Add(int32_t value) {
  TestEntry e;
  e.value = value;
  items_.push_back(e);
  // Returns the new count, which is one more than the index of the record just added.
  return Count();
}

void TArrayInt::SetType(int i, int32_t type) { items_.at(static_cast<size_t>(i)).type = type; }

void TArrayInt::SetFileName(int i, std::string_view name) {
  // Names longer than 255 characters are cut short, not refused.
  items_.at(static_cast<size_t>(i)).fileName = std::string(name.substr(0, kMaxFileName));
}

void TArrayInt::SetFrom(int i, int32_t from) {
  // An index out of range is ignored here, whereas SetType and SetFileName throw through at().
  if (i >= 0 && i < Count()) items_[static_cast<size_t>(i)].from = from;
}

void TArrayInt::SetNeedTitle(int i, bool on) {
  if (i >= 0 && i < Count()) items_[static_cast<size_t>(i)].needTitle = on;
}

void TArrayInt::SetTo(int i, int32_t to) {
  if (i >= 0 && i < Count()) items_[static_cast<size_t>(i)].to = to;
}

// A 64-bit total holds the sum of many large int32 values that an int32 total could not.
int64_t TArrayInt::Sum() const {
  int64_t sum = 0;
  for (const TestEntry& e : items_) sum += e.value;
  return sum;
}

// The first record with this value wins; -1 when there is none.
int TArrayInt::IndexOfValue(int32_t v) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)].value == v) return i;
  return -1;
}

int TArrayInt::AddList(std::string_view text, std::string_view separator) {
  std::string rest = Trim(text);
  int added = 0;
  while (!rest.empty()) {
    // Blanks around an item are a matter of layout ("2; 3 ;1"), never part of a number or a name.
    Add(StrToInt(Trim(CutAtFirst(rest, separator))));
    ++added;
  }
  return added;
}

template <class Store>
int TArrayInt::Fill(std::string_view text, std::string_view separator, int first, Store store) {
  std::string rest = Trim(text);
  // Nothing is set for empty text or for a first index outside the list.
  if (rest.empty() || first < 0 || first >= Count()) return 0;
  int last = 0;
  // Items past the last record are dropped: with 3 records, first 1 and "5;6;7", records 1 and 2
  // get 5 and 6, and the result is 2. A result of 0 also comes from setting record 0 alone.
  for (int i = first; !rest.empty() && i < Count(); ++i) {
    store(i, Trim(CutAtFirst(rest, separator)));
    last = i;
  }
  return last;
}

int TArrayInt::FillType(std::string_view text, std::string_view separator, int first) {
  return Fill(text, separator, first, [this](int i, const std::string& item) { SetType(i, StrToInt(item)); });
}

int TArrayInt::FillFileName(std::string_view text, std::string_view separator, int first) {
  return Fill(text, separator, first, [this](int i, const std::string& item) { SetFileName(i, item); });
}

int TArrayInt::FillNeedTitle(std::string_view text, std::string_view separator, int first) {
  return Fill(text, separator, first,
              [this](int i, const std::string& item) { SetNeedTitle(i, StrToInt(item) == 1); });
}

int TArrayInt::FillFrom(std::string_view text, std::string_view separator, int first) {
  return Fill(text, separator, first, [this](int i, const std::string& item) { SetFrom(i, StrToInt(item)); });
}

int TArrayInt::FillTo(std::string_view text, std::string_view separator, int first) {
  return Fill(text, separator, first, [this](int i, const std::string& item) { SetTo(i, StrToInt(item)); });
}

void TArrayInt::RandomOrder(int n) {
  if (n <= 0) return;
  Randomize();
  // The previous list is discarded, so RandomOrder(3) leaves exactly three records holding some
  // order of 0, 1 and 2.
  Clear();
  // Every value is drawn once: a shuffle gives the same uniform order without redrawing.
  std::vector<int32_t> values(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) values[static_cast<size_t>(i)] = i;
  for (int i = n - 1; i > 0; --i) std::swap(values[static_cast<size_t>(i)], values[static_cast<size_t>(RandomInt(i + 1))]);
  for (int32_t v : values) Add(v);
}

}  // namespace vedar
