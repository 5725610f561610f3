#include "skHotKey.h"

#include <QKeyCombination>

#include "uText.h"
#include "uUtils.h"

namespace vedar {
namespace {

// The keyboard has two Enter keys and the classic shortcut "Enter" means both; Qt tells the
// keypad one (Key_Enter) from the main one (Key_Return). Both become Return on either side.
int OneEnter(QKeyCombination combination) {
  if (combination.key() == Qt::Key_Enter)
    combination = QKeyCombination(combination.keyboardModifiers(), Qt::Key_Return);
  return combination.toCombined();
}

}  // namespace

int TextToShortCut(std::string_view text) {
  QString t = ToQString(Trim(text));
  if (t.isEmpty()) return 0;
  // The classic names that Qt spells otherwise.
  t.replace(QStringLiteral("PgDn"), QStringLiteral("PgDown"), Qt::CaseInsensitive);
  t.replace(QStringLiteral("BkSp"), QStringLiteral("Backspace"), Qt::CaseInsensitive);
  const QKeySequence seq = QKeySequence::fromString(t, QKeySequence::PortableText);
  if (seq.count() != 1 || seq[0].key() == Qt::Key_unknown) return 0;
  return OneEnter(seq[0]);
}

int ShortCutOf(int key, Qt::KeyboardModifiers modifiers) {
  modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  return OneEnter(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

void TSkHotKey::Add(std::string_view text, int page) {
  std::string rest(text);
  const std::string shortcut = CutAtFirst(rest, "*");
  entries_.push_back({page, rest, TextToShortCut(shortcut)});
}

int TSkHotKey::Page(int index) const {
  return index >= 0 && index < Count() ? entries_[static_cast<size_t>(index)].page : 0;
}

int TSkHotKey::ShortCut(int index) const {
  return index >= 0 && index < Count() ? entries_[static_cast<size_t>(index)].shortCut : 0;
}

std::string TSkHotKey::Action(int index) const {
  return index >= 0 && index < Count() ? entries_[static_cast<size_t>(index)].action : std::string();
}

int TSkHotKey::Find(int shortCut, int currentPage) const {
  if (shortCut == 0) return -1;
  for (int i = 0; i < Count(); ++i) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    if (e.shortCut == shortCut && (e.page == -1 || e.page == currentPage)) return i;
  }
  return -1;
}

}  // namespace vedar
