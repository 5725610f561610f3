#include "uMain.h"

#include <QDateTime>

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QScreen>
#include <algorithm>

#include "gPack.h"
#include "gPackUtils.h"
#include "skHTML.h"
#include "skLabel.h"
#include "skPopMenu.h"
#include "skSpeedButton.h"
#include "skUseStract.h"
#include "skUtils.h"
#include "uAnswers.h"
#include "uCheck.h"
#include "uExamen.h"
#include "uFORM.h"
#include "uInstall.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uPrintEntry.h"
#include "uProgress.h"
#include "uSound.h"
#include "uUtils.h"

namespace vedar {

namespace {

std::string LeaveQuestion() { return T1251("Экзамен ещё не закончен. Прервать его? Ваши ответы не сохранятся."); }

// Opens the course's archive and makes sure its settings are there, archive or disk. Without them
// nothing of the course can work, so one message names the file and the start ends.
void OpenCourse(const std::string& archive) {
  std::string archiveTrouble;
  {
    // The archive's own complaint becomes part of the one message below.
    ScopedMessageHandler quiet([&](const Message& m) { archiveTrouble = m.text; });
    if (!OpenPack(archive) && OsFileExists(archive) && archiveTrouble.empty())
      archiveTrouble = T1251("архив не читается");
  }
  const std::string shown = FromQString(OsPath(archive));  // as the file manager names it
  if (PackFileExists("options.txt")) {
    if (!archiveTrouble.empty()) ShowMessage(Message{MessageKind::Error, {}, archiveTrouble + "\r\n" + shown});
    return;
  }
  if (!archiveTrouble.empty())
    throw ECourseMissing(T1251("Файл курса повреждён (") + archiveTrouble + "):\r\n" + shown);
  if (!OsFileExists(archive))
    throw ECourseMissing(T1251("Курс не найден: рядом с программой нет файла курса interface.dat (или options.txt):\r\n") +
                         shown);
  throw ECourseMissing(T1251("Курс повреждён: в файле курса нет options.txt:\r\n") + shown);
}

}  // namespace

TfrmMain::TfrmMain(const std::string& returnProgram, const std::string& archive)
    : ReturnProgram(returnProgram) {
  setObjectName(QStringLiteral("frmMain"));
  SetCaption(QStringLiteral("Ведарь"));
  OpenCourse(archive.empty() ? ProgramDir() + "interface.dat" : archive);
  // Questions and window messages in the course's own message window, when it has one.
  InstallMessageWindows();
  RegisterFlashControl(ProgramDir() + "driver\\Flash.ocx");
  const TKeepData settings(*LoadStringList("options.txt"));
  Options = LoadOptions(settings, TestList);

  stract_ = std::make_unique<TSkStract>(this, "struct_main.txt");
  stract_->Build();
  stract_->OnAction = [](void* self, const RHelpAction& a) { static_cast<TfrmMain*>(self)->MainAction(a); };
  stract_->UserData = this;
  // The caption bar keeps the window's caption; the task bar shows the course's title alone when
  // it already holds the caption, instead of the caption followed by the title.
  if (const QString app = QGuiApplication::applicationDisplayName(); !app.isEmpty() && app.contains(windowTitle()))
    setWindowTitle(app);
  if (TSkHtml* html = Html()) {
    html->Viewer()->SetNoSelect(true);
    connect(html->Viewer(), &THtmlViewer::LayoutProgress, this, &TfrmMain::ShowProgress);
    // The page's own links are asked about first: one that would put another page in place of a
    // running exam needs the pupil's word. The control's handling follows unless that was "no".
    disconnect(html->Viewer(), &THtmlViewer::LinkClicked, html, nullptr);
    connect(html->Viewer(), &THtmlViewer::LinkClicked, this, [this, html](const std::string& url, bool* handled) {
      if (LinkLeavesPage(url) && ExamRunning) {
        if (!LeaveExam()) {
          *handled = true;
          return;
        }
        DropExam();
      }
      if (html->HandleLink(url)) *handled = true;
    });
  }
  menuHtml_ = stract_->GetPopMenu("menu_html");
  labelTimer_ = stract_->GetLabel("label_timer");
  Timer.setInterval(1000);
  connect(&Timer, &QTimer::timeout, this, &TfrmMain::TimerTimer);
  UpdateDiaryButton();
  SetPrintable(false);
  stract_->CloseSplash();
  sound_ = new TfrmSound(this);
  ShowInstruction();
  progress_ = new TfrmProgress(this);
}

TfrmMain::~TfrmMain() {
  Timer.stop();
  stract_.reset();
  delete progress_;
  delete sound_;
  ClosePack();
}

TSkHtml* TfrmMain::Html() const {
  if (!stract_) return nullptr;
  const bool saved = stract_->ShowErrors;
  stract_->ShowErrors = false;
  TSkHtml* html = stract_->GetHtml("html");
  stract_->ShowErrors = saved;
  return html;
}

void TfrmMain::showEvent(QShowEvent* event) {
  TSkForm::showEvent(event);
  // Lifted a little above the centre, but a place restored or given on purpose stays as it is:
  // otherwise every start would save the window 11 pixels higher than the last.
  if (!activated_ && !PositionSet) move(x(), y() - 11);
  activated_ = true;
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
  TSkForm::resizeEvent(event);
  if (activated_)
    if (TSkHtml* html = Html()) html->update();
}

// ---------------------------------------------------------------- controls of the structure

void TfrmMain::ShowButton(const char* name, bool visible) {
  if (auto* b = stract_->GetSpeedButton(name)) b->setVisible(visible);
}

void TfrmMain::EnableButton(const char* name, bool enabled) {
  if (auto* b = stract_->GetSpeedButton(name)) b->setEnabled(enabled);
}

void TfrmMain::PressButton(const char* name, bool down) {
  if (auto* b = stract_->GetSpeedButton(name)) b->SetDown(down);
}

void TfrmMain::HideTitle() {
  if (auto* l = stract_->GetLabel("label_title")) {
    l->hide();
    l->SetCaption("");
  }
}

void TfrmMain::SetPrintable(bool on) {
  Printable = on;
  EnableButton("but_print", on);
}

void TfrmMain::UpdateDiaryButton() { EnableButton("but_diary", OsFileExists(DiaryFile(Options))); }

void TfrmMain::ShowProgressWindow() {
  if (!progress_) return;
  progress_->SetPosition(0);
  progress_->show();
  QCoreApplication::processEvents();
  progress_->RefreshLabel();
}

void TfrmMain::HideProgressWindow() {
  if (!progress_) return;
  progress_->hide();
  progress_->RefreshLabel();
}

void TfrmMain::ShowProgress(int percent) {
  if (!progress_ || !progress_->isVisible()) return;
  progress_->SetPosition(percent);
  progress_->RefreshLabel();
  QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- commands

void TfrmMain::MainAction(const RHelpAction& action) {
  const TSkCommand commands(action.Action);
  if (commands.Count() == 0) return;
  const RCommand& c = commands.Command(0);
  const std::string arg1 = CommandArg(c.Args, 0);
  const std::string& n = c.Name;
  // Every command that puts another page in place of a running exam asks first.
  // (A new exam asks once it has found its questions: StartExamen.)
  static const char* const leaving[] = {"act_instruction", "test_go", "show_test", "clear_diary", "go_diary",
                                        "show_main"};
  if (std::find(std::begin(leaving), std::end(leaving), n) != std::end(leaving) || (n == "goto" && arg1 == "2"))
    if (!LeaveExam()) return;
  if (n == "resize_form") {
    if (TSkHtml* html = Html()) html->update();
  } else if (n == "go_examen" || n == "test_rep") {
    StartExamen();
  } else if (n == "act_instruction" || n == "test_go") {
    ShowInstruction();
  } else if ((n == "goto" && arg1 == "2") || n == "show_test") {
    stract_->Activate();
    ShowInstruction();
  } else if (n == "play") {
    PlaySound(arg1);
  } else if (n == "read") {
    ReadText(arg1);
  } else if (n == "clear_diary") {
    if (AskYesNo(T1251("Очистить журнал? Все результаты будут удалены без возврата."))) ClearDiary();
  } else if (n == "go_diary") {
    ShowDiary();
  } else if (n == "print") {
    PrintPage();
  } else if (n == "test_examen") {
    if (ExamRunning && !ConfirmUnanswered()) return;
    CheckExamen();
  } else if (n == "show_main") {
    ShellOpen(ReturnProgram, FormPlacementText(*this), "open");
    close();
  } else {
    ShowMessage(n);
  }
}

void TfrmMain::PrintPage() {
  if (!Printable) return;
  // Without a printer the preview says so and writes a PDF file.
  if (TSkHtml* html = Html()) PrintPreviewHtml(this, html->Viewer(), false);
}

bool TfrmMain::LeaveExam() {
  if (!ExamRunning || busy_) return !busy_;
  return AskYesNo(LeaveQuestion());
}

bool TfrmMain::LinkLeavesPage(const std::string& url) const {
  if (url.empty() || url[0] == '$' || url[0] == '#') return false;
  const std::string kind = LowerCase(ExtractFileExt(TextBefore(url, "#")));
  if (kind == ".htm" || kind == ".html") return true;
  // A picture shows in its own window once there is one, and as a page of its own until then.
  const TSkHtml* html = Html();
  return (kind == ".jpg" || kind == ".gif" || kind == ".bmp" || kind == ".png") && html &&
         !(html->PicturesInWindow && html->ShowPictureWindow);
}

void TfrmMain::DropExam() {
  state_ = TMainState::Instruction;
  ExamRunning = false;
  Timer.stop();
  if (labelTimer_) labelTimer_->hide();
  ShowButton("but_test_examen", false);
  ShowButton("but_no_test", false);
  PressButton("but_examen", false);
  EnableButton("but_instruction", true);
  SetPrintable(true);
}

bool TfrmMain::OwnKey(int key, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers mods =
      modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (mods != Qt::ControlModifier) return false;
  if (key >= Qt::Key_1 && key <= Qt::Key_9) {
    ActionVariantExecute(key - Qt::Key_0);
    return true;
  }
  if (key == Qt::Key_O) {
    if (!Options.answerKey) return false;  // the course keeps the answers from its pupils
    if (ExamRunning && !busy_) FillAnsvers();
    return true;
  }
  return false;
}

void TfrmMain::ActionVariantExecute(int number) {
  // A variant chosen while an exam is built or checked would stay behind for the next exam.
  if (busy_) return;
  VariantChosen = true;
  VariantNumber = number;
  StartExamen();
}

// ---------------------------------------------------------------- states

void TfrmMain::ShowInstruction() {
  state_ = TMainState::Instruction;
  ExamRunning = false;
  if (TSkHtml* html = Html()) html->Menu = nullptr;
  Timer.stop();
  if (labelTimer_) labelTimer_->hide();
  HideTitle();
  ShowButton("but_test_go", true);
  ShowButton("but_no_test", false);
  PressButton("but_examen", false);
  PressButton("but_diary", false);
  EnableButton("but_instruction", false);
  ShowButton("but_test_examen", false);
  ShowButton("but_rep_test", false);
  UpdateDiaryButton();
  SetPrintable(true);
  if (TSkHtml* html = Html()) html->LoadFile(Options.beforeTest);
}

void TfrmMain::StartExamen() {
  const int variant = VariantChosen ? VariantNumber : 0;
  VariantChosen = false;  // whatever happens below, the choice serves this exam only
  if (busy_) return;
  busy_ = true;
  ShowProgressWindow();
  if (progress_) progress_->RefreshLabel();
  // Assembled aside: an exam that finds no question leaves the page and a running exam as they
  // were.
  TRenderState render;
  TArrayStr examPieces, reportPieces;
  const TExamResult result = AssembleExam(TestList, Options, variant, render, examPieces, reportPieces, [this] {
    if (progress_) progress_->RefreshLabel();
    QCoreApplication::processEvents();
  });
  if (result.Questions == 0) {
    HideProgressWindow();
    busy_ = false;
    ShowMessage(variant != 0 ? T1251("Ни в одном файле теста нет варианта ") + std::to_string(variant) +
                                   T1251(". Экзамен не начат.")
                             : T1251("В файлах теста не нашлось ни одного вопроса. Экзамен не начат."));
    return;
  }
  if (ExamRunning) {
    HideProgressWindow();
    if (!AskYesNo(LeaveQuestion())) {
      busy_ = false;
      return;
    }
  }

  state_ = TMainState::Exam;
  ExamRunning = true;
  PressButton("but_examen", true);
  Render = std::move(render);
  ExamVariant = variant;
  ExamPieces = std::move(examPieces);
  ReportPieces = std::move(reportPieces);
  Timer.stop();
  RemainSeconds = Options.timerMinutes * 60 + 1;
  TimerTimer();
  HideTitle();
  EnableButton("but_examen", true);
  EnableButton("but_instruction", true);
  ShowButton("but_rep_test", false);
  ShowButton("but_test_go", false);
  if (labelTimer_) labelTimer_->show();
  TSkHtml* html = Html();
  if (html) html->Viewer()->SetNoSelect(true);
  if (html) {
    html->Viewer()->LoadFromString(ExamPieces.Text(), ProgramDir() + Options.dirTest);
    html->SyncBars();
  }
  Timer.start();
  HideProgressWindow();
  CountA = result.CountA;
  CountB = result.CountB;
  // Every answer starts empty, also in the part of a long exam page read later.
  if (html) html->Viewer()->UncheckRadios();
  ShowButton("but_test_examen", true);
  ShowButton("but_no_test", true);
  if (html) html->GoToPosition(0);
  busy_ = false;
}

void TfrmMain::TimerTimer() {
  if (!ExamRunning) {  // a tick that comes after the exam ended checks nothing twice
    Timer.stop();
    return;
  }
  --RemainSeconds;
  if (RemainSeconds <= 0) {
    RemainSeconds = 0;
    CheckExamen();
    return;
  }
  if (labelTimer_) labelTimer_->SetCaption(SecondsToTime(RemainSeconds));
}

bool TfrmMain::ConfirmUnanswered() {
  TSkHtml* html = Html();
  if (!html) return true;
  const TAnswerCount count = CountAnswers(html->Viewer()->FormControls());
  if (count.answered >= count.questions) return true;
  return AskYesNo(T1251("Вы ответили не на все вопросы: ") + std::to_string(count.answered) + T1251(" из ") +
                  std::to_string(count.questions) + T1251(". Проверить?"));
}

void TfrmMain::CheckExamen() {
  if (busy_) return;
  busy_ = true;
  state_ = TMainState::Report;
  ExamRunning = false;
  Timer.stop();
  ShowProgressWindow();
  RightCount = 0;
  int rightA = 0, rightB = 0;
  if (labelTimer_) labelTimer_->hide();
  ShowButton("but_test_examen", false);
  ShowButton("but_no_test", false);
  PressButton("but_examen", false);

  std::string pieces;
  for (int i = 0; i < ReportPieces.Count(); ++i) pieces += ReportPieces.Get(i) + "\r\n";
  // One pass over the report and one over the answers, whatever their number.
  TReportMarker report(std::move(pieces));
  TSkHtml* html = Html();
  const std::vector<THtmlFormControl*> controls = html ? html->Viewer()->FormControls() : std::vector<THtmlFormControl*>{};
  const TAnswerCount answers = CountAnswers(controls);
  TAnswerCheck check(Render, Options, answers.open);
  QElapsedTimer shown;
  shown.start();
  size_t done = 0;
  for (THtmlFormControl* c : controls) {
    // The progress window moves while a long exam is checked; the pupil's input waits, so no
    // answer and no page changes under the check.
    if (progress_ && shown.elapsed() >= 50) {
      shown.restart();
      progress_->SetPosition(static_cast<int>(done * 100 / controls.size()));
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ++done;
    if (check.Check(*c, report)) {
      ++RightCount;
      (c->Attr("testtype") == "B" ? rightB : rightA) += 1;
    }
  }
  Render = check.Remaining();
  ReportText = report.Text();
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  // The journal speaks Russian whatever language the system speaks: the Russian short date.
  const std::string date = FromQString(russian.toString(now.date(), QStringLiteral("dd.MM.yyyy")));
  const std::string spent = SecondsToTime(Options.timerMinutes * 60 - RemainSeconds);
  const std::string mark = JournalMark(rightA, CountA, rightB, CountB);
  TExamSummary summary;
  summary.right = RightCount;
  summary.total = static_cast<int>(TestList.Sum());
  summary.rightA = rightA;
  summary.countA = CountA;
  summary.rightB = rightB;
  summary.countB = CountB;
  summary.mark = mark;
  summary.variant = ExamVariant;
  summary.date = date;
  summary.time = FromQString(russian.toString(now.time(), QStringLiteral("HH:mm")));
  summary.spent = spent;
  PutSummary(ReportText, summary);
  if (html) {
    html->Viewer()->LoadFromString(ReportText, ProgramDir() + Options.dirTest);
    html->GoToPosition(0);
    html->SyncBars();
  }
  std::string error;
  // The variant goes with the date: the journal's columns stay those of its template.
  const bool journaled = AddDiaryRow(
      Options, DiaryRow(RightCount, summary.total, mark, date + ", " + VariantText(ExamVariant), spent), &error);
  // Pupils print their report as well as the journal.
  SetPrintable(true);
  HideProgressWindow();
  EnableButton("but_examen", true);
  ShowButton("but_rep_test", true);
  UpdateDiaryButton();
  busy_ = false;
  if (!journaled) ShowMessage(Message{MessageKind::Error, {}, T1251("Не удалось записать журнал: ") + error});
}

void TfrmMain::ShowDiary() {
  state_ = TMainState::Journal;
  ExamRunning = false;
  Timer.stop();
  EnableButton("but_instruction", true);
  TSkHtml* html = Html();
  if (html) html->Menu = menuHtml_;
  HideTitle();
  ShowButton("but_no_test", false);
  ShowButton("but_test_examen", false);
  ShowButton("but_rep_test", false);
  ShowButton("but_test_go", false);
  if (html) html->Viewer()->SetNoSelect(true);
  if (labelTimer_) labelTimer_->hide();
  SetPrintable(true);
  // The journal, or the template beside the program; the archive is not asked here.
  std::string file = DiaryFile(Options);
  if (!OsFileExists(file)) file = ProgramDir() + "content\\Journal.htm";
  if (!OsFileExists(file)) {
    ShowMessage(T1251("Не найден файл ") + "\r\n" + ShownPath(file));
    return;
  }
  std::string text;
  for (const std::string& line : SplitLines(ReadOsFile(file))) text += line + "\r\n";
  const std::string arrow = "img src=\"img/arrow-read.gif\"";
  if (const size_t at = text.find(arrow); at != std::string::npos)
    text.replace(at, arrow.size(), "img src=\"" + ProgramDir() + "Content\\img\\arrow-read.gif\"");
  if (html) html->LoadLines(SplitLines(text));
}

void TfrmMain::ClearDiary() {
  std::string error;
  if (!ClearDiaryFile(Options, &error))
    ShowMessage(Message{MessageKind::Error, {}, T1251("Не удалось записать журнал: ") + error});
  ShowDiary();
}

void TfrmMain::FillAnsvers() {
  if (TSkHtml* html = Html()) FillRightAnswers(html->Viewer()->FormControls(), Render);
}

// ---------------------------------------------------------------- sound and reading windows

namespace {

// Sounds are counted by their name, trimmed and in small letters.
std::string ListenKey(const std::string& name) { return LowerCase(Trim(name)); }

}  // namespace

int TfrmMain::ListenCount(const std::string& name) {
  const std::string key = ListenKey(name);
  for (const std::string& line : ListenCounts)
    if (TextBefore(line, "=") == key) return StrToInt(line.substr(line.find('=') + 1));
  ListenCounts.push_back(key + "=2");
  return 2;
}

void TfrmMain::PlaySound(const std::string& name) {
  const int n = ListenCount(name);
  if (n == 0) {
    ShowMessage(Message{MessageKind::Warning, {}, T1251("Количество прослушиваний закончилось")});
    return;
  }
  sound_->FileName = ProgramDir() + name;
  sound_->Remaining = n;
  sound_->Update();
  sound_->ShowModal();
  const std::string key = ListenKey(name);
  for (std::string& line : ListenCounts)
    if (TextBefore(line, "=") == key) line = key + "=" + std::to_string(sound_->Remaining);
}

void TfrmMain::ReadText(const std::string& name) {
  TfrmFORM form(this);
  form.setWindowFlag(Qt::Window);
  {
    TSkStract engine(&form, "struct_read.txt");
    engine.ActionResize = true;
    engine.Build();
    if (TSkHtml* html = engine.GetHtml("html")) {
      html->LoadFile(name);
      form.show();  // the viewer lays out anew only while shown
      QCoreApplication::processEvents();
      // Widen until the text fits, but never past the screen: some pages grow with the window.
      const int limit = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry().width()
                                                         : 1600;
      while (html->Viewer()->HScrollMax() > 20 && form.width() + 5 <= limit) {
        form.resize(form.width() + 5, form.height());
        QCoreApplication::processEvents();
        html->SyncBars();
      }
    }
    form.ShowModal();
  }
}

}  // namespace vedar
