#pragma once
// Paints the items of both tree controls in their skin: the colours of plain, selected and
// hot-tracked items and the font of the selected one.
#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>

namespace vedar {

class TTreeDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit TTreeDelegate(QObject* parent = nullptr);

  // An invalid colour leaves the view's palette in charge.
  QColor Text;
  QColor SelectedBackground;
  QColor SelectedText;
  QColor HotTrack;
  bool HasSelectedFont = false;
  QFont SelectedFont;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Where the item's check box is drawn; empty for an item without one.
  QRect CheckBoxRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace vedar
