#pragma once
// The stay-on-top progress window shown while an exam is built or checked.
#include <QTimer>
#include <memory>

#include "skForm.h"

namespace vedar {

class TSkStract;
class TSkProgressBar;
class TSkLabel;

class TfrmProgress : public TSkForm {
  Q_OBJECT
 public:
  explicit TfrmProgress(QWidget* owner);
  ~TfrmProgress() override;

  // Bar position 0..100; nothing when the structure has no bar.
  void SetPosition(int percent);
  // Repaints the message label (it may be animated text in the structure file).
  void RefreshLabel();
  TSkStract* Stract() const { return stract_.get(); }

 protected:
  // The program shows and hides it; a person cannot close it while it works.
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<TSkStract> stract_;
  TSkProgressBar* bar_ = nullptr;
  TSkLabel* label_ = nullptr;
  QTimer refresh_;
};

}  // namespace vedar
