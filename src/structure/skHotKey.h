#pragma once
// A window's hot keys: a shortcut, the notebook page it works on (-1: every page) and its action.
#include <QKeySequence>
#include <string>
#include <string_view>
#include <vector>

namespace vedar {

// "Ctrl+Alt+S", "F5", "Esc" ... to the combined key value; 0 when the text is not a shortcut.
int TextToShortCut(std::string_view text);
// The combined key value of a key press.
int ShortCutOf(int key, Qt::KeyboardModifiers modifiers);

class TSkHotKey {
 public:
  // "shortcut*action"; the action is the whole rest and may hold "*" and "//".
  void Add(std::string_view text, int page);
  int Count() const { return static_cast<int>(entries_.size()); }
  int Page(int index) const;
  int ShortCut(int index) const;
  std::string Action(int index) const;
  // The first entry for the shortcut that works on the page, or -1.
  int Find(int shortCut, int currentPage) const;

 private:
  struct Entry {
    int page;
    std::string action;
    int shortCut;
  };
  std::vector<Entry> entries_;
};

}  // namespace vedar
