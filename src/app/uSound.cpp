#include "uSound.h"

#include "gPack.h"
#include "gPackUtils.h"
#include "skLabel.h"
#include "skSpeedButton.h"
#include "skUseStract.h"
#include "uMediaPlayer.h"
#include "uOptions.h"
#include "uOsPath.h"
#include "uUtils.h"

namespace vedar {

TfrmSound::TfrmSound(QWidget* owner) : TSkForm(owner) {
  setObjectName(QStringLiteral("frmSound"));
  setWindowFlag(Qt::Window);
  stract_ = std::make_unique<TSkStract>(this, "struct_sound.txt");
  stract_->Build();
  stract_->OnAction = [this](void*, const RHelpAction& a) { Action(a); };
}

TfrmSound::~TfrmSound() {
  if (player_) player_->Stop();
  stract_.reset();
}

void TfrmSound::Update() {
  if (auto* play = stract_->GetSpeedButton("but_play")) play->setEnabled(Remaining != 0);
  const std::string word = Remaining == 1 ? T1251("раз") : Remaining > 1 ? T1251("раза") : std::string();
  TSkLabel* label = stract_->GetLabel("label_sound");
  if (!label) return;
  if (captionFormat_.empty()) captionFormat_ = label->Caption();
  // "%d" first, then "%s".
  std::string text = captionFormat_;
  if (const size_t d = text.find("%d"); d != std::string::npos) text.replace(d, 2, std::to_string(Remaining));
  label->SetCaption(FormatOne(text, word));
}

void TfrmSound::Action(const RHelpAction& action) {
  const TSkCommand commands(action.Action);
  if (commands.Count() == 0 || commands.Command(0).Name != "play") return;
  --Remaining;
  Update();
  // A course that runs from its archive alone: the sound is taken out to a file of our own.
  QString file = DiskFileOf(FileName, extracted_);
  if (file.isEmpty()) file = OsPath(FileName);  // the player says what is missing
  // The player belongs to the window, which lives for the whole run: the sound goes on after the
  // window closes. It is made with the first sound, which brings in the media system.
  if (!player_) player_ = CreateMediaPlayer();
  player_->SetSource(file);
  player_->Play();
  close();
}

}  // namespace vedar
