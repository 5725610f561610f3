/*
 * Builds the stay-on-top progress window from struct_progress.txt and holds its bar and its
 * optional message label. A 30 ms timer repaints the label while the window is visible, and the
 * destructor stops that timer before it releases the structure.
 */
#include "uProgress.h"

#include <QCloseEvent>
#include <algorithm>

#include "skLabel.h"
#include "skProgressBar.h"
#include "skUseStract.h"

namespace vedar {

TfrmProgress::TfrmProgress(QWidget* owner) : TSkForm(owner) {
  setObjectName(QStringLiteral("frmProgress"));
  setWindowFlag(Qt::Window);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  SetCloseButton(false);
  stract_ = std::make_unique<TSkStract>(this, "struct_progress.txt");
  stract_->Build();
  // The window sends no commands, so its actions go to a handler that does nothing.
  stract_->OnAction = [](void*, const RHelpAction&) {};
  bar_ = stract_->GetProgressBar("progress");
  // Error display is switched off only for the label lookup and then restored, so a missing bar is
  // still reported.
  const bool saved = stract_->ShowErrors;
  stract_->ShowErrors = false;  // the message label is optional
  label_ = stract_->GetLabel("label_massage");
  stract_->ShowErrors = saved;
  refresh_.setInterval(30);
  connect(&refresh_, &QTimer::timeout, this, &TfrmProgress::RefreshLabel);
  refresh_.start();
}

void TfrmProgress::closeEvent(QCloseEvent* event) { event->ignore(); }

TfrmProgress::~TfrmProgress() {
  refresh_.stop();
  stract_.reset();
}

void TfrmProgress::SetPosition(int percent) {
  // Out-of-range values are clamped: 150 shows as 100 and -5 as 0.
  if (bar_) bar_->setValue(std::clamp(percent, 0, 100));
}

void TfrmProgress::RefreshLabel() {
  if (label_ && isVisible()) label_->repaint();
}

}  // namespace vedar
