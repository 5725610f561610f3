#pragma once
// An HTML viewer in a window of its own, with skinnable scroll bars kept in step with it and the
// editor start for authors (Alt+E).
#include <QScrollBar>
#include <QWidget>

#include "uHtmlViewer.h"

namespace vedar {

class THtmlEx : public QWidget {
  Q_OBJECT
 public:
  explicit THtmlEx(QWidget* parent = nullptr);

  bool HorzBarWanted = true;
  bool VertBarWanted = true;

  THtmlViewer* Viewer() const { return viewer_; }
  QScrollBar* VertBar() const { return vbar_; }
  QScrollBar* HorzBar() const { return hbar_; }

  void LoadFile(const std::string& name);
  void LoadText(const std::string& text);
  void LoadLines(const TStringList& lines);
  int HorzPosition() const;
  void SetHorzPosition(int x);
  void GoToPosition(int y);
  void SyncBars();
  // Opens the shown document in the author's editor.
  void EditDocument();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void HandleKey(QKeyEvent* event);

 private:
  void PlaceParts();

  bool syncing_ = false;
  QScrollBar* vbar_;
  QScrollBar* hbar_;
  THtmlViewer* viewer_;
};

}  // namespace vedar
