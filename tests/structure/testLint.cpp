// The structure lint reads a file as written: a sound file with harmless variations passes, each
// mistake of a table is one line with its place, and the engine keeps to the lint's vocabulary.
#include "skLint.h"
#include "skVocabulary.h"
#include "stractSupport.h"

using namespace vedar;
using namespace vedar::test;
using ::testing::ElementsAre;

namespace {

class Lint : public StractTest {
 protected:
  // Problems come in the program's 1251 and are turned into UTF-8 so they compare with the test's
  // UTF-8 literals.
  std::vector<std::string> LintOf(const std::string& file, const TProgramWindow* program = nullptr) {
    std::vector<std::string> out;
    for (const std::string& p : LintStructureFile(file, program).problems) out.push_back(Cp1251ToUtf8(p));
    return out;
  }
};

// Capitals, blanks, comments, master naming the window in other letters, a child before its panel,
// a key naming an object made before, a template's value place, a file the pupil chooses, a hot key
// and menu items: all sound.
const char* kSound =
    "; a window\n"
    "[Win]\n"
    "type=form\n"
    "Caption = Окно\n"
    "action=html_load*html*page.htm\n"
    "[menu]\n"
    "type=pop_menu\n"
    "caption=Копировать;Всё\n"
    "action=html_copy*html;html_sel_all*html\n"
    "[keys]\n"
    "type=hot_key\n"
    "k1=F5*html_go_top*html\n"
    "[b1]\n"
    "type=button\n"
    "master=pan\n"
    "action=img_load*pic*open_file(*.jpg)//label*lab*insert\n"
    "[pan]\n"
    "TYPE=Panel\n"
    "master=WIN\n"
    "[lab]\n"
    "type=label\n"
    "master=pan\n"
    "[pic]\n"
    "type=image\n"
    "[html]\n"
    "type=html\n"
    "menu=menu\n"
    "label_title=lab\n";

TEST_F(Lint, ASoundFileWithHarmlessVariationsPasses) {
  Pack({{"struct_s.txt", kSound}, {"page.htm", "<p>x</p>"}});
  EXPECT_THAT(LintOf("struct_s.txt"), ::testing::IsEmpty());
}

// Media files are judged by their bytes: a name that promises one kind of file must hold that
// kind, and a file too short to tell is a problem too.
TEST_F(Lint, ASoundOrClipFileMustHoldWhatItsNameSays) {
  // Binary files beside the archive: the archive of a test takes text.
  const std::string d = dir.Name();
  // These files are written straight into the temporary folder beside the archive, and the
  // structure names them by full path, because Pack stores only text converted to 1251.
  dir.Write(QStringLiteral("clip.ogg"), std::string("\x89PNG\r\n\x1a\n", 8) + "picture");
  dir.Write(QStringLiteral("ring.wav"), std::string("RIFF\x10\0\0\0AVI LIST", 16));
  dir.Write(QStringLiteral("fall.ogv"), std::string("OggS\0\x02 a real clip", 18));
  dir.Write(QStringLiteral("tune.mid"), std::string("MThd\0\0\0\x06", 8));
  dir.Write(QStringLiteral("short.wav"), "RI");
  Pack({{"struct_m.txt", "[w]\ntype=form\naction=media_load*snd*" + d + "ring.wav\n[snd]\ntype=media\nload=" + d +
                             "clip.ogg\n[vid]\ntype=media\nload=" + d + "fall.ogv\n[mus]\ntype=media\nload=" + d +
                             "tune.mid\n[cut]\ntype=media\nload=" + d + "short.wav\n"}});
  const std::vector<std::string> problems = LintOf("struct_m.txt");
  // Only three of the five files are reported: fall.ogv and tune.mid pass. The problems come in
  // the order the files are named in the structure file, so the form's action comes first.
  ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
  EXPECT_NE(problems[0].find("ring.wav: по содержимому это не файл WAV; замените файл"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("clip.ogg: это рисунок PNG, а не звук или видео; замените файл"), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find("short.wav: по содержимому это не файл WAV"), std::string::npos) << problems[2];
}

// A single edit to kSound: the first occurrence of from is replaced by to, and the lint must then
// report exactly one problem that starts with expected.
struct TMistake {
  const char* name;
  const char* from;
  const char* to;
  const char* expected;  // the start of the one line
};

const TMistake kMistakes[] = {
    {"a key naming an object made after it", "[lab]\ntype=label\nmaster=pan\n",
     "[lab]\ntype=label\nmaster=pan\nhtml_title=html\n",
     "struct_s.txt, строка 23: [lab] html_title=html: объект html создаётся позже, чем [lab], и ключ его не найдёт; "
     "поставьте секцию [html] выше в файле"},
    {"two sections of one name", "[pic]\ntype=image\n", "[pic]\ntype=image\n[LAB]\ntype=label\n",
     "struct_s.txt, строка 25: [LAB]: секция с таким именем уже есть (строка 20)"},
    {"enable_control naming nothing", "[pic]\ntype=image\n",
     "[pic]\ntype=image\n[chk]\ntype=check_box\nenable_control=b1;ghost\n",
     "struct_s.txt, строка 27: [chk] enable_control=b1;ghost: в файле нет объекта ghost"},
    {"an object inside itself", "master=WIN", "master=pan",
     "struct_s.txt, строка 19: [pan] master=pan: объект не может лежать сам в себе"},
    {"a section without type", "[pic]\ntype=image\n", "[pic]\n",
     "struct_s.txt, строка 23: [pic]: нет ключа type"},
    {"a key of the window misspelt", "Caption = Окно", "captoin=Окно",
     "struct_s.txt, строка 4: [Win] captoin=Окно: объект type=form не знает параметра captoin (может быть, caption)"},
    {"the second argument naming a missing button", "html_copy*html;", "html_copy*html;menu_show*menu*nobut//",
     "struct_s.txt, строка 9: [menu] action=html_copy*html;menu_show*menu*nobut//html_sel_all*html: в файле нет "
     "объекта nobut"},
};

// Every case rebuilds the archive at the same path, so the previous one is closed at the end of
// each pass.
TEST_F(Lint, EachMistakeIsOneLineWithItsPlace) {
  for (const TMistake& m : kMistakes) {
    std::string text = kSound;
    const size_t at = text.find(m.from);
    ASSERT_NE(at, std::string::npos) << m.name;
    text.replace(at, std::string(m.from).size(), m.to);
    Pack({{"struct_s.txt", text}, {"page.htm", "<p>x</p>"}});
    const std::vector<std::string> problems = LintOf("struct_s.txt");
    ASSERT_EQ(problems.size(), 1u) << m.name << "\n" << ::testing::PrintToString(problems);
    EXPECT_TRUE(problems[0].starts_with(m.expected)) << m.name << "\n" << problems[0];
    // Closes the archive so the next case's Pack can write and open interface.dat again.
    ClosePack();
  }
}

// Three ways a file is no structure file: it is missing, it has no section, or no section has
// type=form. Each is one problem and marks the file as not buildable.
TEST_F(Lint, AFileThatIsNoStructureFileSaysSoInOneLine) {
  Pack({{"page.htm", "<html><body>[not] a window</body></html>"}, {"list.txt", "[a]\nb=c\n"}});
  for (const auto& [file, expected] :
       {std::pair<std::string, std::string>{"none.txt", "none.txt: нет такого файла"},
        {"page.htm", "page.htm: это не файл структуры: в нём нет ни одной секции"},
        {"list.txt", "list.txt: это не файл структуры: в нём нет секции с type=form"}}) {
    // none.txt is never packed.
    const TLintResult lint = LintStructureFile(file, nullptr);
    EXPECT_FALSE(lint.buildable) << file;
    ASSERT_EQ(lint.problems.size(), 1u) << file;
    EXPECT_TRUE(Cp1251ToUtf8(lint.problems[0]).starts_with(expected)) << Cp1251ToUtf8(lint.problems[0]);
  }
}

// The program's own list of the objects it looks up in the window is checked against the file.
// html exists with the matching type and passes. label_timer is missing. pan exists but is a
// panel, reported in lowercase although the file writes "Panel".
TEST_F(Lint, TheProgramsObjectsAndCommandsAreAsked) {
  Pack({{"struct_s.txt", kSound}, {"page.htm", "<p>x</p>"}});
  const TProgramWindow program{{"go_examen"}, {{"html", "html"}, {"label_timer", "label"}, {"pan", "label"}}};
  EXPECT_THAT(LintOf("struct_s.txt", &program),
              ElementsAre("struct_s.txt: программа ищет в этом окне объект label_timer: в файле нет объекта "
                          "label_timer; в файле должна быть секция [label_timer] с type=label",
                          "struct_s.txt: программа ищет в этом окне объект pan: объект pan имеет type=panel, а здесь "
                          "нужен label; в файле должна быть секция [pan] с type=label"));
}

// The engine runs every command of the table itself: none of them reaches the application.
TEST_F(Lint, TheEngineRunsEveryCommandOfItsTable) {
  Pack({{"struct_c.txt", "[frm]\ntype=form\n"}});
  Window w("struct_c.txt");
  w.engine.Sandboxed = true;
  w.engine.ShowErrors = false;
  // Each command of the engine's table is run by its bare name, without arguments. An empty
  // actions list then means none of them was passed on to OnAction.
  for (const TEngineCommand& c : EngineCommands()) {
    if (c.name == "form_close") continue;  // it ends the program
    w.engine.RunAction(std::string(c.name));
  }
  EXPECT_THAT(w.actions, ::testing::IsEmpty());
  // The commands' own messages are taken here and discarded; otherwise TearDown would fail on
  // them.
  Messages();
}

}  // namespace
