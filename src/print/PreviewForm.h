#pragma once
// The print preview: the pages the HTML viewer would print, recorded once and then only painted,
// one or two side by side at a chosen zoom; printing all pages, a range, the even or the odd
// ones. Its toolbar, zoom list and labels come from struct_print.txt.
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "skComboBox.h"
#include "skForm.h"
#include "skLabel.h"
#include "skPopMenu.h"
#include "skSpeedButton.h"

class QLabel;
class QPrinter;
class QScrollArea;

namespace vedar {

class THtmlViewer;
class TPageRecorder;
class TSkStract;
struct RHelpAction;

// One page of the preview: paints a recorded page scaled to its size.
class TPageBox : public QWidget {
  Q_OBJECT
 public:
  TPageBox(QWidget* parent, std::function<void(TPageBox*, QPainter&)> paint);
  std::function<void(QMouseEvent*)> OnPress, OnMove, OnRelease;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void(TPageBox*, QPainter&)> paint_;
};

class TfrmPreviewForm : public TSkForm {
  Q_OBJECT
 public:
  // Builds the window from struct_print.txt and records the viewer's pages for `printer` with the
  // status window; abort is true when the person cancelled that.
  TfrmPreviewForm(QWidget* owner, bool& abort, THtmlViewer* viewer, QPrinter& printer);
  ~TfrmPreviewForm() override;

  // The zoom list's items, in order.
  static const char* const kZoomItems[12];

  std::string NumberFormat;
  std::string ZoomFormat;
  std::string PrintZoomFormat;
  bool PrintZoomMode = false;
  bool PageNumbering = false;
  THtmlViewer* Viewer;
  std::unique_ptr<TPageRecorder> Recorder;
  int DragX = 0, DragY = 0;
  bool Dragging = false;
  int CurrentPage = 0;
  QScrollArea* ScrollArea = nullptr;
  QWidget* Sheet = nullptr;
  QWidget* PagePanel = nullptr;
  TPageBox* PageBox = nullptr;
  QWidget* PagePanel2 = nullptr;
  TPageBox* PageBox2 = nullptr;
  double Zoom = 1.0;
  bool MenuPrint = false;
  bool NoPrinter = false;

  TSkStract* Engine() const { return engine_.get(); }
  // The speed button whose action's command is `command`; null when the file has none.
  TSkSpeedButton* Button(const std::string& command) const;
  TSkComboBox* ZoomBox() const { return zoom_; }
  int PageCount() const;

  void HandleAction(const RHelpAction& action);
  void ShowPage(int n);
  void UpdateNavigation();
  // The layout of the pages for the zoom chosen (one run; zoom changes run it twice).
  void FormResize();
  double ZoomForIndex(int index) const;
  // The clean-up before the window goes: the printer back to portrait, the header handler off,
  // the pages and the engine gone. Runs once.
  void FormCloseQuery();
  // No print queue: the caption says so, and printing writes a PDF file and says where.
  void SayNoPrinter();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SayWhereThePdfWent(bool aborted);
  void PaintPage(TPageBox* box, QPainter& p);
  void PageMouseDown(QMouseEvent* event);
  void PageMouseMove(QMouseEvent* event);
  void PageMouseUp(QMouseEvent* event);
  void LayoutTwice();
  void SetZoomIndex(int index);
  void SetLabel(TSkLabel* label, const std::string& text);
  void UpdatePrintZoomLabel();
  void SetPageCursor(int cursor);
  // Records the pages again with the status window; on a cancel the old pages stay.
  bool Rerender();
  void ToggleOrientation();
  void TogglePageNumbering();
  void ChangePrintScale(bool larger);
  void PrintDialog();
  void PrintParity(bool even);
  void GoToPageDialog();
  void InstallHeader();

  QPrinter& printer_;
  std::unique_ptr<TSkStract> engine_;
  std::map<std::string, QPointer<TSkSpeedButton>> buttons_;
  QPointer<TSkComboBox> zoom_;
  QPointer<TSkPopMenu> menuDouble_;
  QPointer<TSkLabel> labelNumber_, labelZoom_, labelZoomPrint_;
  bool cleanedUp_ = false;
};

// A format pattern of a label applied to numbers: %d, %f, %g, %e, %n and %s placeholders with
// optional "-", width and precision, and "%%"; a %f without a precision shows two decimals.
// Placeholders beyond the values, and any malformed one, are written as they are.
std::string FormatPattern(const std::string& pattern, const std::vector<double>& values);

// 1-based numbers of the even (or odd) pages of a document of `count` pages.
std::vector<int> PagesOfParity(int count, bool even);

}  // namespace vedar
