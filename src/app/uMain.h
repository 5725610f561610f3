#pragma once
// The main window of the exam program: its settings, the four states of the main view and the
// commands its structure file's controls send.
#include <QTimer>
#include <memory>
#include <string>

#include "skForm.h"
#include "uErrors.h"
#include "uArrayInt.h"
#include "uArrayStr.h"
#include "uExamData.h"
#include "uOptions.h"

namespace vedar {

class TSkStract;
class TSkHtml;
class TSkLabel;
class TSkPopMenu;
class TSkSpeedButton;
class TfrmSound;
class TfrmProgress;

enum class TMainState { Instruction, Exam, Report, Journal };

// The course cannot be found beside the program, or its archive is damaged; the text names the
// file. The program cannot start without it.
class ECourseMissing : public EVedarError {
 public:
  using EVedarError::EVedarError;
};

class TfrmMain : public TSkForm {
  Q_OBJECT
 public:
  // `returnProgram` is the second command-line argument (empty when absent); the archive is
  // interface.dat beside the program unless another is named. Throws ECourseMissing when neither
  // the archive nor the disk has options.txt, and EConvertError when the settings cannot be used
  // (the message names the option).
  explicit TfrmMain(const std::string& returnProgram, const std::string& archive = {});
  ~TfrmMain() override;

  void MainAction(const RHelpAction& action);
  // While an exam runs, asks the pupil whether to throw its answers away; true when the exam may
  // be left (none runs, or the pupil said yes).
  bool LeaveExam();
  void ShowInstruction();
  void StartExamen();
  void CheckExamen();
  // Before a check the pupil asked for: with questions left unanswered, asks whether to check
  // (no by default); true to go on.
  bool ConfirmUnanswered();
  void ShowDiary();
  void ClearDiary();
  void UpdateDiaryButton();
  void SetPrintable(bool on);
  void PrintPage();
  void FillAnsvers();
  void TimerTimer();
  void PlaySound(const std::string& name);
  void ReadText(const std::string& name);
  int ListenCount(const std::string& name);
  void ActionVariantExecute(int number);

  TMainState State() const { return state_; }
  bool ExamRunning = false;
  bool VariantChosen = false;
  int VariantNumber = 0;
  int ExamVariant = 0;  // the running or last exam's variant; 0 drawn at random
  int CountA = 0, CountB = 0;
  int RemainSeconds = 0;
  int RightCount = 0;
  bool Printable = false;
  TStringList ListenCounts;  // name=count
  TRenderState Render;       // ids and right answers of text fields
  TArrayStr ExamPieces, ReportPieces;
  TArrayInt TestList;
  TOptions Options;
  std::string ReportText;  // the last checked report as shown
  std::string ReturnProgram;
  QTimer Timer;

  TSkStract* Stract() const { return stract_.get(); }
  TSkHtml* Html() const;
  TfrmSound* Sound() const { return sound_; }
  TfrmProgress* Progress() const { return progress_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Ctrl+1 … Ctrl+9 (a variant) and Ctrl+O (the answers, while an exam runs).
  bool OwnKey(int key, Qt::KeyboardModifiers modifiers) override;

 private:
  void ShowButton(const char* name, bool visible);
  void EnableButton(const char* name, bool enabled);
  void PressButton(const char* name, bool down);
  void HideTitle();
  // A link of the page that would put another document in place of the exam page.
  bool LinkLeavesPage(const std::string& url) const;
  // Ends a running exam without a check when the pupil follows a link away from it.
  void DropExam();
  void ShowProgressWindow();
  void HideProgressWindow();
  void ShowProgress(int percent);

  std::unique_ptr<TSkStract> stract_;
  TfrmSound* sound_ = nullptr;
  TfrmProgress* progress_ = nullptr;
  TSkPopMenu* menuHtml_ = nullptr;
  TSkLabel* labelTimer_ = nullptr;
  TMainState state_ = TMainState::Instruction;
  bool activated_ = false;
  bool busy_ = false;  // an exam is being built or checked: no second one may start inside it
};

}  // namespace vedar
