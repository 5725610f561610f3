/*
 * Fills the check box's lower-cased name list from a semicolon-separated string and passes caption
 * and hint text through to Qt.
 */
#include "skCheckBox.h"

namespace vedar {

TSkCheckBox::TSkCheckBox(QWidget* parent) : QCheckBox(parent) {}

void TSkCheckBox::AddControlledNames(const std::string& value) {
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find(';', start);
    if (end == std::string::npos) end = value.size();
    // Empty pieces, as in "a;;b" or a trailing ";", are skipped.
    if (end > start) ControlNames.push_back(LowerCase(value.substr(start, end - start)));
    start = end + 1;
  }
}

void TSkCheckBox::SetCaption(const std::string& caption) { setText(ToQString(caption)); }

void TSkCheckBox::SetHint(const std::string& hint) { setToolTip(ToQString(hint)); }

}  // namespace vedar
