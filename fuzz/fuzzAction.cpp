// Arbitrary bytes as action strings, one per line, run one after another by the engine of a small
// window holding a control of every kind that commands name, over the demo course's files (as
// --action runs them). The
// engine is sandboxed: programs, other applications, printing, picture saving and modal windows
// are passed over. Each input gets a window of its own, so a finding reproduces from its file.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzzSupport.h"
#include "gPackUtils.h"
#include "skUseStract.h"
#include "uFORM.h"

namespace {

const char* const kWindow = R"([w]
type=form
width=640
height=420
[menu]
type=pop_menu
caption=Один;Два;-
action=label*lbl*один;label*lbl*два;nil
favorite=1
length=20
[back]
type=pop_menu
history_back=html
glob_action=nil
[top]
type=panel
align=top
height=40
[but]
type=button
master=top
left=4
top=4
width=70
height=30
caption=Кнопка
action=label*lbl*нажата
[spb]
type=sp_button
master=top
left=80
top=4
width=70
height=30
caption=Вниз
action=sbutton_down*spb
[lbl]
type=label
master=top
left=160
top=8
width=120
height=20
caption=Метка
[cmb]
type=combo_box
master=top
left=290
top=6
width=120
height=24
load=lists\subjects.txt
action=label*lbl*insert
[left]
type=panel
align=left
width=180
[toc]
type=tree_ex
master=left
align=client
load=book\contents.txt
check=1
[split]
type=split
align=left
[right]
type=panel
align=right
width=160
[nav]
type=tree
master=right
align=client
load=book\formulas.txt
action=tree_open*nav
link_html=html
[img]
type=image
master=right
align=bottom
height=100
scale=1
load=gallery\root.jpg
[flash]
type=flash
master=right
align=bottom
height=60
track_bar=trk
[trk]
type=track_bar
master=right
align=bottom
height=20
[html]
type=html
align=client
load=book\index.htm
link_tree_ex=toc
menu=back
)";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vedar::fuzz::StartApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file =
      vedar::fuzz::WriteScratchFile(QStringLiteral("struct_action.txt"), vedar::T1251(kWindow));
  {
    vedar::TfrmFORM form;
    vedar::TSkStract engine(&form, file);
    engine.Sandboxed = true;
    engine.OnAction = [](void*, const vedar::RHelpAction&) {};
    engine.Build();
    // Shown first, so that what the actions open (a menu) belongs to a window on screen.
    form.show();
    for (const std::string& action : vedar::SplitLines(std::string_view(reinterpret_cast<const char*>(data), size))) {
      // A command that raises (a number that is not one) is shown, as a click's would be.
      try {
        engine.RunAction(action);
      } catch (const std::exception&) {
      }
    }
    QCoreApplication::processEvents();
  }
  vedar::fuzz::Settle();
  return 0;
}
