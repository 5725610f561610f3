#include "skEditBox.h"

#include <QKeyEvent>

#include "uErrors.h"
#include "uUtils.h"

namespace vedar {
namespace {

// Text a key would insert that is not all digits. Control characters insert nothing, so
// editing keys such as Backspace pass.
bool InsertsNonDigit(const QString& text) {
  for (QChar c : text)
    if (c.isPrint() && (c < u'0' || c > u'9')) return true;
  return false;
}

}  // namespace

TSkEditBox::TSkEditBox(QWidget* parent) : QLineEdit(parent) {}

int TSkEditBox::Value() const {
  if (!OnlyNumber || text().isEmpty()) return 0;
  try {
    return StrToInt(FromQString(text()));
  } catch (const EConvertError&) {
    return 0;
  }
}

void TSkEditBox::SetMinLink(TSkEditBox* box) { MinLink = box && box->OnlyNumber ? box : nullptr; }

void TSkEditBox::SetHint(const std::string& hint) { setToolTip(ToQString(hint)); }

void TSkEditBox::keyPressEvent(QKeyEvent* event) {
  if (OnlyNumber && InsertsNonDigit(event->text())) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TSkEditBox::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  emit KeyReleased(event->key());
}

}  // namespace vedar
