#pragma once
// The sound window: plays a question's sound, a limited number of times per run.
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "skForm.h"

namespace vedar {

class TSkStract;
class TMediaPlayer;

class TfrmSound : public TSkForm {
  Q_OBJECT
 public:
  explicit TfrmSound(QWidget* owner);
  ~TfrmSound() override;

  std::string FileName;  // program name of the sound
  int Remaining = 0;     // listens left

  // The play button and the label follow the listens left.
  void Update();
  // Null until the first sound is played: the media system comes with it.
  TMediaPlayer* Player() const { return player_.get(); }

 private:
  void Action(const RHelpAction& action);

  std::string captionFormat_;
  std::unique_ptr<TSkStract> stract_;
  std::unique_ptr<TMediaPlayer> player_;
  std::unique_ptr<QTemporaryDir> extracted_;
};

}  // namespace vedar
