// Actions: the dispatch loop, the engine's own commands, the controls' action templates, and
// the window's keys.
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "skButton.h"
#include "skComboBox.h"
#include "skLabel.h"
#include "uOsPath.h"
#include "skListBox.h"
#include "skPanel.h"
#include "skSpeedButton.h"
#include "skTreeView.h"
#include "skTreeViewEx.h"
#include "skUtils.h"
#include "stractSupport.h"
#include "uUtils.h"

using namespace vedar;
using namespace vedar::test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Every Dispatch test builds from this structure unless it packs its own: b0 has no action, b1
// sets l1's caption, and sb has the two hints that sbutton_down switches between.
class Dispatch : public StractTest {
 protected:
  void SetUp() override {
    Pack({{"struct_x.txt",
           "[frm]\ntype=form\n"
           "[b0]\ntype=button\n"
           "[b1]\ntype=button\naction=label*l1*clicked\n"
           "[l1]\ntype=label\n"
           "[pnl]\ntype=panel\n"
           "[sp]\ntype=sp_button\n"
           "[sb]\ntype=sp_button\nhint_down=Press to raise\nhint_up=Press to lower\n"}});
  }
  // Returns the current text of label l1, where most actions here leave their mark.
  static std::string Caption(Window& w) { return w.engine.GetLabel("l1")->Caption(); }
};

TEST_F(Dispatch, TheFirstUnknownCommandGoesToTheApplicationWithTheRest) {
  Window w("struct_x.txt");
  // html_go_top run by the engine would report the missing "html" control.
  w.engine.RunAction("click_but*b1//mycmd*X**y//html_go_top*html");
  // click_but*b1 runs b1's own action, which writes "clicked" into l1.
  EXPECT_EQ(Caption(w), "clicked");
  // From the first command the engine does not know, the whole remaining chain goes to the
  // application as one string. The empty field in X**y is dropped on the way, giving X*y.
  EXPECT_THAT(w.actions, ElementsAre("mycmd*X*y//html_go_top*html"));

  w.actions.clear();
  // An empty action and a button with no action both send nothing to the application.
  w.engine.RunAction("");
  w.engine.GetButton("b0")->click();
  EXPECT_THAT(w.actions, IsEmpty());
}

TEST_F(Dispatch, WithoutTheApplicationUnknownCommandsArePassedOver) {
  // The false argument builds the window with no application handler, so an unknown command is
  // passed over and the commands after it still run.
  Window w("struct_x.txt", false);
  struct Case {
    const char* action;
    const char* caption;
  };
  // The cases are an unknown command first, an empty command before the separator, and a command
  // name in capitals, which still matches label.
  for (const Case c : {Case{"mycmd*1//label*l1*after", "after"}, Case{"//label*l1*lead", "lead"},
                       Case{"LABEL*l1*upper", "upper"}}) {
    w.engine.RunAction(c.action);
    EXPECT_EQ(Caption(w), c.caption) << c.action;
  }
}

TEST_F(Dispatch, EngineCommandsChangeTheirControls) {
  Window w("struct_x.txt");
  auto run = [&](const char* action) { w.engine.RunAction(action); };
  QWidget* l1 = w.engine.GetLabel("l1");

  run("label*l1*text");
  EXPECT_EQ(Caption(w), "text");
  // Control names in engine commands ignore case, as L1 shows.
  run("visible*L1*0");
  EXPECT_TRUE(l1->isHidden());
  run("visible*l1*1");
  EXPECT_FALSE(l1->isHidden());
  run("enabled*l1*0");
  EXPECT_FALSE(l1->isEnabled());

  QWidget* pnl = w.engine.GetPanel("pnl");
  // panel_show_or_hide takes no value: each run flips the panel between hidden and shown.
  run("panel_show_or_hide*pnl");
  EXPECT_TRUE(pnl->isHidden());
  run("panel_show_or_hide*pnl");
  EXPECT_FALSE(pnl->isHidden());

  TSkSpeedButton* sp = w.engine.GetSpeedButton("sp");
  // spbutton_down sets the state from its value, 1 for down and 0 for up.
  run("spbutton_down*sp*1");
  EXPECT_TRUE(sp->Down());
  run("spbutton_down*sp*0");
  EXPECT_FALSE(sp->Down());

  TSkSpeedButton* sb = w.engine.GetSpeedButton("sb");
  // sbutton_down flips the button and takes its tooltip from hint_down while it is down and from
  // hint_up once it is up again.
  run("sbutton_down*sb");
  EXPECT_TRUE(sb->Down());
  EXPECT_EQ(sb->toolTip(), "Press to raise");
  run("sbutton_down*sb");
  EXPECT_FALSE(sb->Down());
  EXPECT_EQ(sb->toolTip(), "Press to lower");

  // test shows the rest of its line, a*b, as a message.
  run("test*a*b");
  EXPECT_THAT(Messages(), ElementsAre("a*b"));

  // form_close sets ModalResult from its number, and none of these engine commands reaches the
  // application.
  run("form_close*2");
  EXPECT_EQ(w.form.ModalResult, 2);
  EXPECT_THAT(w.actions, IsEmpty());
}

TEST_F(Dispatch, ControlsFillTheirActionTemplates) {
  // The list boxes and combos differ only in whether their action carries insert; the check box
  // names one real control and one missing control to enable.
  Pack({{"struct_t.txt",
         "[frm]\ntype=form\n"
         "[lb1]\ntype=list_box\naction=show*insert\n"
         "[lb2]\ntype=list_box\naction=show\n"
         "[cmb1]\ntype=combo_box\naction=show\n"
         "[cmb2]\ntype=combo_box\naction=show*insert\n"
         "[chk]\ntype=check_box\naction=state\nenable_control=B1;ghost\n"
         "[b1]\ntype=button\n"}});
  Window w("struct_t.txt");
  for (const char* name : {"lb1", "lb2"}) {
    auto* list = w.Get<TSkListBox>(name);
    list->AddItem("five", "5");
    list->setCurrentRow(0);
    // Double-clicking the first row raises the list's action. Both lists produce show*5, so a list
    // box adds the chosen value with or without insert.
    emit list->itemDoubleClicked(list->item(0));
  }
  for (const char* name : {"cmb1", "cmb2"}) {
    auto* combo = w.engine.GetComboBox(name);
    {
      // The blocker keeps the two AddItem calls from raising the action, so only
      // setCurrentIndex(1) does, once for each combo.
      const QSignalBlocker quiet(combo);
      combo->AddItem("one", "1");
      combo->AddItem("two", "2");
    }
    combo->setCurrentIndex(1);
  }
  // A combo adds the chosen value, 2, only where its action has insert: cmb1 sends show alone.
  EXPECT_THAT(w.actions, ElementsAre("show*5", "show*5", "show", "show*2"));

  w.actions.clear();
  QWidget* b1 = w.engine.GetButton("b1");
  b1->setEnabled(false);
  auto* check = w.Get<QCheckBox>("chk");
  const std::string bad =
      Report("struct_t.txt", "[chk] enable_control: в окне нет объекта ghost; исправьте список");
  // Each click sets b1's enabled state to the box's checked state. ghost is reported on every
  // click, and b1 is still handled.
  check->click();
  EXPECT_TRUE(b1->isEnabled());
  EXPECT_THAT(Messages(), Contains(bad));
  check->click();
  EXPECT_FALSE(b1->isEnabled());
  EXPECT_THAT(Messages(), Contains(bad));
  // The check box's action gets 1 when checked and 0 when cleared.
  EXPECT_THAT(w.actions, ElementsAre("state*1", "state*0"));
}

TEST_F(Dispatch, WindowActionRunsAtTheEndOfTheBuild) {
  // The form section's action runs once the window is built: label*l1*init is an engine command,
  // and started goes on to the application.
  Pack({{"struct_w.txt", "[frm]\ntype=form\naction=label*l1*init//started\n[l1]\ntype=label\n"}});
  Window w("struct_w.txt");
  EXPECT_EQ(Caption(w), "init");
  EXPECT_THAT(w.actions, ElementsAre("started"));
}

TEST_F(Dispatch, ErrorInTheWindowActionIsReportedWithItsKeyAndTheBuildGoesOn) {
  // form_close needs an integer, and e is not one.
  Pack({{"struct_e.txt", "[f]\ntype=form\naction=form_close*e\n[l1]\ntype=label\n"}});
  Window w("struct_e.txt");
  EXPECT_THAT(Messages(), ElementsAre(Report("struct_e.txt",
                                             "[f] action=form_close*e: 'e' не является целым числом; исправьте значение")));
  // The failure is reported with the form section and its action key, and the build still finishes
  // with l1 made.
  EXPECT_TRUE(w.engine.Built());
  EXPECT_NE(w.engine.GetLabel("l1"), nullptr);
}

TEST_F(Dispatch, ActionsThatCallThemselvesAreStoppedAndNamed) {
  // Each case calls itself without end: b1 clicks itself, b2 clicks itself twice per run, F5
  // clicks b1, struct_init's window action clicks b1, and struct_self shows its own window again.
  Pack({{"struct_l.txt",
         "[frm]\ntype=form\n[keys]\ntype=hot_key\nk1=F5*click_but*b1\n"
         "[b1]\ntype=button\naction=click_but*b1\n"
         "[b2]\ntype=button\naction=click_but*b2//click_but*b2\n"},
        {"struct_init.txt", "[f]\ntype=form\naction=click_but*b1\n[b1]\ntype=button\naction=click_but*b1\n"},
        {"struct_self.txt", "[f]\ntype=form\naction=form_show*struct_self.txt\n"}});
  // Once nesting passes 64 levels, the report gives this text followed by the looping action.
  const std::string loop = "Действие зациклилось (вложено больше 64 раз): ";
  for (const char* file : {"struct_init.txt", "struct_self.txt"}) {
    Window w(file);
    // A loop started from a window action is stopped without stopping the build.
    EXPECT_TRUE(w.engine.Built()) << file;
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr(loop))) << file;
  }
  Window w("struct_l.txt");
  w.form.show();
  QCoreApplication::processEvents();
  w.engine.GetButton("b1")->click();
  EXPECT_THAT(Messages(), ElementsAre(Report("struct_l.txt", loop + "click_but*b1")));
  // Two calls of itself each time would double the work at every level: one report, at once.
  w.engine.GetButton("b2")->click();
  EXPECT_THAT(Messages(), ElementsAre(Report("struct_l.txt", loop + "click_but*b2//click_but*b2")));
  // The hot key's loop is reported with b1's action, which is where it repeats.
  QTest::keyClick(&w.form, Qt::Key_F5);
  EXPECT_THAT(Messages(), ElementsAre(Report("struct_l.txt", loop + "click_but*b1")));
  // The window goes on working.
  w.engine.RunAction("mycmd");
  // After the reports, an ordinary unknown command still reaches the application.
  EXPECT_THAT(w.actions, ElementsAre("mycmd"));
}

TEST_F(Dispatch, ComboLoadRaisesTheActionForTheFinalChoiceOnly) {
  Pack({{"struct_c.txt",
         "[frm]\ntype=form\n"
         "[ed]\ntype=combo_box\naction=pick*insert\n"
         "[ro]\ntype=combo_box\naction=pick*insert\nread_only=1\n"
         "[full]\ntype=combo_box\naction=pick*insert\nload=old.txt\n"},
        {"items.txt", "one;1\ntwo;2\n"},
        {"old.txt", "zero;0\n"}});
  Window w("struct_c.txt");
  // Each combo, whatever its read_only flag or earlier load, gets the two items from items.txt. It
  // must raise pick*1 once, for the choice it ends on, and not once per item added or for full's
  // old item.
  for (const char* name : {"ed", "ro", "full"}) {
    w.actions.clear();
    w.engine.RunAction(std::string("combo_load*") + name + "*items.txt");
    EXPECT_THAT(w.actions, ElementsAre("pick*1")) << name;
  }
}

TEST_F(Dispatch, TogglesUseTheControlsOwnFlagAlsoBeforeTheWindowIsShown) {
  // The window action hides t and tx before the form is ever shown, when every widget reports not
  // visible, so a toggle must go by the control's own hidden flag.
  Pack({{"struct_v.txt",
         "[frm]\ntype=form\naction=tree_show_or_hide*t//treeex_show_or_hide*tx\n"
         "[t]\ntype=tree\n[tx]\ntype=tree_ex\n"
         "[box]\ntype=panel\nvisible=0\n[inner]\ntype=tree\nmaster=box\n"}});
  Window w("struct_v.txt");
  EXPECT_TRUE(w.Get<QWidget>("t")->isHidden());
  EXPECT_TRUE(w.Get<QWidget>("tx")->isHidden());
  // inner sits in a hidden box, yet the first toggle still hides inner itself and the second shows
  // it again while box stays hidden.
  w.engine.RunAction("tree_show_or_hide*inner");
  EXPECT_TRUE(w.Get<QWidget>("inner")->isHidden());
  w.engine.RunAction("tree_show_or_hide*inner");
  EXPECT_FALSE(w.Get<QWidget>("inner")->isHidden());
}

TEST_F(Dispatch, HelpOpensTheFileAtItsTopicAndNeverStartsIt) {
  dir.Write(QStringLiteral("help/help.htm"), "<html></html>");
  dir.Write(QStringLiteral("help/book.chm"), "x");
  Pack({{"struct_x.txt", "[frm]\ntype=form\nhelp_id=start\n"}});
  Window w("struct_x.txt");
  std::vector<std::string> opened;
  // The hook receives every open, recording the file and any parameters, and returns the earlier
  // hook, which is put back at the end.
  const ShellOpenHook saved = SetShellOpenHook([&](const std::string& file, const std::string& params) {
    opened.push_back(file + (params.empty() ? "" : " " + params));
  });
  // folder is the help folder in the engine's path form with a trailing backslash; url is the same
  // folder as an encoded file URL.
  const std::string folder = dir.Name() + "help\\";
  const std::string url =
      QUrl::fromLocalFile(dir.Os() + QStringLiteral("/help/")).toString(QUrl::FullyEncoded).toStdString();
  // A topic becomes the anchor of the htm file. With no topic, the window's help_id is used. A
  // topic that is itself a file with an anchor replaces help.htm, and a chm file is opened bare.
  // No parameters are passed in any case.
  struct Case {
    std::string action;
    std::string opens;
  } cases[] = {
      {"help*" + folder + "help.htm*intro", url + "help.htm#intro"},
      {"help*" + folder + "help.htm", url + "help.htm#start"},  // the window's help_id
      {"help*" + folder + "help.htm*part2.html#b", url + "part2.html#b"},
      {"help*" + folder + "book.chm*intro", url + "book.chm"},  // no way to pass a topic on
  };
  for (const Case& c : cases) {
    opened.clear();
    w.engine.RunAction(c.action);
    EXPECT_THAT(opened, ElementsAre(c.opens)) << c.action;
  }
  opened.clear();
  // A missing help file opens nothing and reports not found with the path as shown to the user,
  // converted from code page 1251 for the comparison.
  w.engine.RunAction("help*" + folder + "gone.htm*intro");
  EXPECT_THAT(opened, IsEmpty());
  EXPECT_THAT(Messages(), ElementsAre("Не найден файл \r\n" + Cp1251ToUtf8(ShownPath(folder + "gone.htm"))));
  SetShellOpenHook(saved);
}

// A program that `run` starts works in its own folder, with or without parameters, whatever
// folder the program that starts it works in.
TEST_F(Dispatch, RunStartsTheProgramInItsOwnFolder) {
  // The folder name holds a space, so the path must reach the program as one piece.
  const QString folder = dir.Os() + QStringLiteral("/tools x");
  const QString where = dir.Os() + QStringLiteral("/where.txt");
  // The script writes its working folder and its arguments, joined by a bar, into where.txt.
  const QString script = dir.Write(QStringLiteral("tools x/prog.sh"),
                                   "#!/bin/sh\necho \"$(pwd)|$*\" > '" + where.toStdString() + "'\n");
  QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeUser);
  Window w("struct_x.txt");
  const std::string prog = ProgramName(script);
  for (const std::string& params : {std::string(), std::string("a b")}) {
    QFile::remove(where);
    w.engine.RunAction("run*" + prog + (params.empty() ? "" : "*" + params));
    // Polls in 20 ms steps for up to 10 seconds until the file has content, because the started
    // program runs on its own.
    for (int waited = 0; QFileInfo(where).size() == 0 && waited < 10000; waited += 20) QTest::qWait(20);
    QTest::qWait(50);  // the line is written whole
    QFile f(where);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The working folder must be the script's folder, followed by the parameters, which are empty
    // in the first case.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(), folder + "|" + QString::fromStdString(params)) << params;
  }
}

TEST_F(Dispatch, ASandboxedEngineReachesNothingOutsideItsWindow) {
  // A small red BMP is made in memory and written as pic.bmp, so the image object has a real
  // picture to print, save or set as wallpaper.
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QBuffer bmp;
  bmp.open(QIODevice::WriteOnly);
  picture.save(&bmp, "BMP");
  Pack({{"struct_x.txt", "[frm]\ntype=form\n[page]\ntype=html\nload=page.htm\n[img]\ntype=image\nload=pic.bmp\n"},
        {"struct_inner.txt", "[frm]\ntype=form\naction=run*prog.sh//test*inner*built\n"},
        {"page.htm", "<p>Страница</p>"}});
  dir.Write(QStringLiteral("pic.bmp"), bmp.data().toStdString());
  Window w("struct_x.txt");
  // Sandboxing is switched on after the build and before any of the actions below.
  w.engine.Sandboxed = true;
  std::vector<std::string> outside;
  const ShellOpenHook savedShell = SetShellOpenHook(
      [&](const std::string& file, const std::string&) { outside.push_back("opened " + file); });
  const SaveDialogHook savedSave = SetSaveDialogHook([&](const std::string&, const std::string&, const std::string&) {
    outside.push_back("save dialog");
    return std::string();
  });
  // A modal window that opens anyway is noted and closed, so that the test ends.
  QTimer guard;
  // Started with a zero interval, the timer checks for a modal window each time the event loop
  // runs.
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      outside.push_back(std::string("modal ") + modal->metaObject()->className());
      modal->close();
    }
  });
  guard.start(0);
  for (const char* action : {"run*prog.sh*-x", "help*page.htm", "html_print*page", "html_preview*page",
                             "img_print*img", "img_save_as*img", "img_wallpaper*img", "grid_print*grid",
                             "flash_view*movie"}) {
    // Each action runs in turn, and none may call the shell hook or the save dialog hook or leave
    // a modal window open.
    w.engine.RunAction(action);
    EXPECT_THAT(outside, IsEmpty()) << action;
    outside.clear();
  }
  // A window of its own is built, its engine sandboxed too, and never waited for.
  w.engine.RunAction("form_show*struct_inner.txt");
  EXPECT_THAT(outside, IsEmpty());
  // The inner window's test command still runs, so its message shows that the build happened while
  // its run step reached nothing.
  EXPECT_THAT(Messages(), ElementsAre("inner*built"));
  // img_wallpaper left no wallp.bmp in the Windows folder.
  EXPECT_FALSE(QFileInfo::exists(OsPath(WindowsDir() + "wallp.bmp")));
  // Both hooks are put back in the reverse order of setting.
  SetSaveDialogHook(savedSave);
  SetShellOpenHook(savedShell);
}

TEST_F(Dispatch, ClickOnALabelRaisesItsAction) {
  Pack({{"struct_x.txt", "[frm]\ntype=form\n[l1]\ntype=label\ncaption=Далее\naction=next_page\n"}});
  Window w("struct_x.txt");
  w.form.show();
  QCoreApplication::processEvents();
  // A left click on the label triggers its action.
  QTest::mouseClick(w.engine.GetLabel("l1"), Qt::LeftButton);
  EXPECT_THAT(w.actions, ElementsAre("next_page"));
}

// ---------------------------------------------------------------- keys of the window

class WindowKeys : public StractTest {};

TEST_F(WindowKeys, HotKeyRunsItsActionAndEscapeCloses) {
  Pack({{"struct_k.txt",
         "[frm]\ntype=form\nesc_close=1\n[keys]\ntype=hot_key\nk1=F5*label*l1*hot\n[l1]\ntype="
         "label\n"}});
  Window w("struct_k.txt");
  w.form.show();
  QCoreApplication::processEvents();
  QWidget* l1 = w.engine.GetLabel("l1");
  // F5 pressed on l1 runs the hot key's label command; Escape then hides the form because of
  // esc_close=1.
  Press(l1, Qt::Key_F5);
  EXPECT_EQ(w.engine.GetLabel("l1")->Caption(), "hot");
  Press(l1, Qt::Key_Escape);
  EXPECT_FALSE(w.form.isVisible());
}

TEST_F(WindowKeys, EachPressCounts) {
  Pack({{"struct_k.txt", "[frm]\ntype=form\n[keys]\ntype=hot_key\nk1=F5*hot\n[l1]\ntype=label\n"}});
  Window w("struct_k.txt");
  w.form.show();
  QCoreApplication::processEvents();
  // Two presses made one after the other, as the platform makes them.
  for (int i = 0; i < 2; ++i) {
    // Each press is followed by its release, both sent straight to l1, and each of the two presses
    // must raise hot once.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(w.engine.GetLabel("l1"), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(w.engine.GetLabel("l1"), &release);
  }
  EXPECT_THAT(w.actions, ElementsAre("hot", "hot"));
}

TEST_F(WindowKeys, EveryPressIsSeenOnceWhereverThePreviousOneStopped) {
  // QTest, like the platform, makes each press in the same place in memory as the one before.
  Pack({{"struct_k.txt",
         "[frm]\ntype=form\nesc_close=1\n[keys]\ntype=hot_key\nk1=F5*hot\n[ed]\ntype=edit_box\n"}});
  Window w("struct_k.txt");
  w.form.show();
  QCoreApplication::processEvents();
  // No focused control: the presses go to the window and stop there.
  QTest::keyClick(&w.form, Qt::Key_A);
  QTest::keyClick(&w.form, Qt::Key_F5);
  // A is ignored, and F5 raises hot exactly once.
  EXPECT_THAT(w.actions, ElementsAre("hot"));
  // The edit box takes what is typed; F5 it leaves to its parents, and it counts once.
  auto* ed = w.Get<QWidget>("ed");
  ed->setFocus();
  // X is typed into the edit box and raises nothing.
  QTest::keyClick(ed, Qt::Key_X);
  QTest::keyClick(ed, Qt::Key_F5);
  EXPECT_THAT(w.actions, ElementsAre("hot", "hot"));
  QTest::keyClick(ed, Qt::Key_X);
  QTest::keyClick(ed, Qt::Key_Escape);
  // Escape pressed inside the edit box still closes the form.
  EXPECT_FALSE(w.form.isVisible());
}

TEST_F(WindowKeys, EnterMeansBothEnterKeys) {
  // The hot key names Enter and the menu item Ctrl+Enter. Each must answer to Return and to the
  // keypad Enter, which carries KeypadModifier.
  Pack({{"struct_k.txt",
         "[frm]\ntype=form\n[keys]\ntype=hot_key\nk1=Enter*enter\n"
         "[m]\ntype=pop_menu\ncaption=Go\naction=go\nkey=Ctrl+Enter\n"}});
  Window w("struct_k.txt");
  w.form.show();
  QCoreApplication::processEvents();
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* action;
  };
  for (const Case c : {Case{Qt::Key_Return, Qt::NoModifier, "enter"},
                       Case{Qt::Key_Enter, Qt::KeypadModifier, "enter"},
                       Case{Qt::Key_Return, Qt::ControlModifier, "go"},
                       Case{Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, "go"}}) {
    w.actions.clear();
    QTest::keyClick(&w.form, c.key, c.mods);
    EXPECT_THAT(w.actions, ElementsAre(c.action)) << c.key << " " << c.mods;
  }
}

TEST_F(WindowKeys, PageKeysWorkOnTheirPageAndEveryPageKeysComeFirst) {
  Pack({{"struct_a.txt", "[frm]\ntype=form\n[keys]\ntype=hot_key\nk1=F5*page0\n"},
        {"struct_b.txt", "[frm]\ntype=form\n[keys]\ntype=hot_key\nk1=F5*page1\nk2=F6*own\n"}});
  // Two builds share one form, each with its own page; second, built last, holds the current page.
  TfrmFORM form;
  form.AddHotKey("F6*every");  // no page yet: every page
  std::vector<std::string> got;
  // record keeps only the action text of every RHelpAction from both builds.
  auto record = [&](void*, const RHelpAction& a) { got.push_back(a.Action); };
  TSkStract first(&form, "struct_a.txt");
  first.OnAction = record;
  first.Build();
  TSkStract second(&form, "struct_b.txt");
  second.OnAction = record;
  second.Build();
  form.show();
  QCoreApplication::processEvents();
  // On page 1, F5 gives page1, and F6 gives every rather than own, since the keys for every page
  // are looked at first.
  Press(form.ClientArea(), Qt::Key_F5);
  Press(form.ClientArea(), Qt::Key_F6);
  // Activate switches back to the first build's page, where F5 gives page0 and F6 still gives
  // every.
  first.Activate();
  Press(form.ClientArea(), Qt::Key_F5);
  Press(form.ClientArea(), Qt::Key_F6);
  EXPECT_THAT(got, ElementsAre("page1", "every", "page0", "every"));
}

}  // namespace
