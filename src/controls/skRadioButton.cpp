/*
 * A radio button whose caption and tooltip hint are set from strings.
 */
#include "skRadioButton.h"

#include "uText.h"

namespace vedar {

TSkRadioButton::TSkRadioButton(QWidget* parent) : QRadioButton(parent) {}

void TSkRadioButton::SetCaption(const std::string& caption) { setText(ToQString(caption)); }

void TSkRadioButton::SetHint(const std::string& hint) { setToolTip(ToQString(hint)); }

}  // namespace vedar
