#pragma once
// The status window shown while the HTML viewer formats or prints pages: it names the page being
// made and lets the person cancel.
#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QPrinter;
class QPushButton;

namespace vedar {

class THtmlViewer;
class TPageRecorder;

class TPrnStatusForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPrnStatusForm(QWidget* parent = nullptr);

  // Records the viewer's pages for the printer; abort is true when the person cancelled.
  void RenderPreview(THtmlViewer* viewer, TPageRecorder& recorder, QPrinter& printer, bool& abort);
  // Prints pages fromPage..toPage (1-based).
  void PrintPages(THtmlViewer* viewer, QPrinter& printer, int fromPage, int toPage, bool& abort);
  // Prints the listed pages (1-based) as one run.
  void PrintPageList(THtmlViewer* viewer, QPrinter& printer, const std::vector<int>& pages, bool& abort);

  QLabel* StatusLabel() const { return status_; }
  bool Cancelled = false;

 public slots:
  void CancelButtonClick();
  // Escape and closing the window cancel the work; the work's end closes the window.
  void reject() override;

 private:
  void PageEvent(int pageNumber, bool* stop);
  // Shows the window modally and runs the work as soon as it is shown.
  bool Run(THtmlViewer* viewer, const std::function<void()>& work);

  QLabel* status_;
  QPushButton* cancel_;
};

}  // namespace vedar
