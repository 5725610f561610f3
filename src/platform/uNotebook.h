#pragma once
// Pages on top of each other, one shown. The pages are placed by the align layout, so that their
// children are placed at once even while the window is not shown yet.
#include <QWidget>
#include <vector>

namespace vedar {

class TNotebook : public QWidget {
  Q_OBJECT
 public:
  explicit TNotebook(QWidget* parent);
  // Adds a page with that name; it becomes current.
  QWidget* AddPage(const QString& name);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  QWidget* Page(int index) const;
  int CurrentIndex() const { return current_; }
  void SetCurrentIndex(int index);

 signals:
  void LeftMouseDown();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::vector<QWidget*> pages_;
  int current_ = -1;
};

}  // namespace vedar
