#include "uTreeDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

namespace vedar {

TTreeDelegate::TTreeDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void TTreeDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  QPalette& pal = option->palette;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    if (Text.isValid()) pal.setColor(group, QPalette::Text, Text);
    if (SelectedBackground.isValid()) pal.setColor(group, QPalette::Highlight, SelectedBackground);
    if (SelectedText.isValid()) pal.setColor(group, QPalette::HighlightedText, SelectedText);
  }
  const bool selected = option->state & QStyle::State_Selected;
  if (selected && HasSelectedFont) option->font = SelectedFont;
  if (!selected && (option->state & QStyle::State_MouseOver) && HotTrack.isValid()) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      pal.setColor(group, QPalette::Text, HotTrack);
    option->font.setUnderline(true);
  }
}

void TTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  // The selection is shown whether or not the tree has the focus, in the skin's colours.
  opt.state |= QStyle::State_Active;
  QStyledItemDelegate::paint(painter, opt, index);
}

QSize TTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  // A little air between the rows of a contents list; rows keep one height, so a larger
  // selected font never makes the row jump when selected.
  size.setHeight(size.height() + 4);
  if (HasSelectedFont) size.setHeight(std::max(size.height(), QFontMetrics(SelectedFont).height() + 6));
  return size;
}

QRect TTreeDelegate::CheckBoxRect(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  if (!(opt.features & QStyleOptionViewItem::HasCheckIndicator)) return {};
  const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
  return style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
}

}  // namespace vedar
