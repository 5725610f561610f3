/*
 * Keeps pages as child widgets placed by the align layout, each aligned TAlign::Client, with only
 * the current one visible; a left press also emits LeftMouseDown.
 */
#include "uNotebook.h"

#include <QMouseEvent>

#include "uAlignLayout.h"

namespace vedar {

TNotebook::TNotebook(QWidget* parent) : QWidget(parent) {}

QWidget* TNotebook::AddPage(const QString& name) {
  auto* page = new QWidget(this);
  page->setObjectName(name);
  page->setProperty("vedar_page", true);
  RegisterControl(page);
  SetAlign(page, TAlign::Client);
  pages_.push_back(page);
  // The new page becomes current, which hides all earlier pages.
  SetCurrentIndex(PageCount() - 1);
  return page;
}

QWidget* TNotebook::Page(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

void TNotebook::SetCurrentIndex(int index) {
  // An out-of-range index, or any index on an empty notebook, changes nothing.
  if (index < 0 || index >= PageCount()) return;
  current_ = index;
  for (int i = 0; i < PageCount(); ++i) pages_[static_cast<size_t>(i)]->setVisible(i == index);
}

void TNotebook::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit LeftMouseDown();
  QWidget::mousePressEvent(event);
}

}  // namespace vedar
