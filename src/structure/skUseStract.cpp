/*
 * Builds a window from a structure file and then runs it. Build reads every section and makes the
 * form first, then the pop-up menus, then every other object under its master. Each control and
 * menu it makes is registered both in the list for its kind and in one list of all objects, and
 * the Get lookups search those lists by name. Action and resize callbacks reach the engine through
 * hooks on the window. Each is wrapped so that an exception becomes an error message. The
 * destructor saves position, ticks and favourites and deletes every object still alive.
 */
#include "skUseStract.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QToolTip>

#include "skButton.h"
#include "skCheckBox.h"
#include "skComboBox.h"
#include "skDiagram.h"
#include "skEditBox.h"
#include "skFlash.h"
#include "skForm.h"
#include "skGif.h"
#include "skGrid.h"
#include "skHTML.h"
#include "skHtmlGrid.h"
#include "skImage.h"
#include "skLabel.h"
#include "skListBox.h"
#include "skListImg.h"
#include "uViewPic.h"
#include "skMedia.h"
#include "skPanel.h"
#include "skPic.h"
#include "skPopMenu.h"
#include "skProgressBar.h"
#include "skRadioButton.h"
#include "skSpeedButton.h"
#include "skSpinEdit.h"
#include "skSplitter.h"
#include "skTrackBar.h"
#include "skTreeView.h"
#include "skTreeViewEx.h"
#include "uAlignLayout.h"
#include "uErrors.h"
#include "uPicture.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uRegistry.h"

namespace vedar {
namespace {

// Only the letters A to Z are compared without case. Every other byte must match exactly, so
// non-ASCII letters are compared with case.
bool SameAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

std::string NameOf(const QObject* o) { return FromQString(o->objectName()); }

// The application-wide hint hook, installed once.
class TListHintFilter : public QObject {
 public:
  // Only tool-tip events are examined, and only those that ShowListHint handles are consumed.
  // Every other event goes on to its target.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTip)
      if (auto* w = qobject_cast<QWidget*>(watched))
        return ShowListHint(static_cast<QHelpEvent*>(event), w);
    return false;
  }
};

void InstallListHint() {
  // The static pointer makes the filter only once per process, and parenting it to the application
  // deletes it along with the application. If no application object exists yet, nothing is
  // installed and a later call tries again.
  static TListHintFilter* filter = nullptr;
  if (!filter && qApp) {
    filter = new TListHintFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
  }
}

// Reads the splash picture from the disk, as the splash always has.
QImage SplashPicture(const std::string& file) {
  const std::string path = ProgramPath(file);
  return DecodePicture(ReadOsFile(path), path);
}

}  // namespace

TSkStract::TSkStract(TSkForm* window, const std::string& structFile) : window_(window) {
  // Painting stays off until Build finishes.
  window_->SetPaintingEnabled(false);
  connect(window_, &TThemeForm::BeforeMaximize, this, &TSkStract::OnMaximize);
  skins_ = std::make_unique<TSkSkin>(window_);
  HookActions();
  // Build reads the structure file named in this field.
  window_->StructFile = structFile;
  // The window's resize reaches the engine before its children are placed anew.
  window_->installEventFilter(this);
}

TSkStract::~TSkStract() {
  // The window's place, ticks and favourites go into the registry as one write.
  const TRegistrySave save;
  // The structure file is released first. Position and ticks are saved only when Build ran to its
  // end.
  ini_.reset();
  if (SavePos && built_) SavePosition();
  if (built_) SaveTicks();
  window_->SetPaintingEnabled(false);
  window_->hide();
  window_->removeEventFilter(this);
  // The window's hooks are cleared so that it stops calling into this object.
  if (window_->ResizeHook) window_->ResizeHook = nullptr;
  window_->ActionHandler = nullptr;
  CloseSplash();
  // Deleting a parent also deletes its children, and their QPointers turn null, so each object is
  // deleted only once.
  for (QPointer<QObject>& o : all_)
    if (o) delete o.data();
  all_.clear();
  for (auto& list : kinds_) list.clear();
  skins_.reset();
  SaveFavorites();
  window_->SetPaintingEnabled(true);
}

void TSkStract::HookActions() {
  // Each action runs inside Guarded, so an exception becomes an error message instead of escaping
  // from the Qt event handler.
  window_->ActionHandler = [this](const RHelpAction& a) { Guarded([&] { DispatchAction(a); }); };
}

void TSkStract::HookResize() {
  window_->ResizeHook = [this](int w, int h) { Guarded([&] { OnFormResize(w, h); }); };
}

void TSkStract::Guarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    ShowMessage(Message{MessageKind::Error, {}, e.what()});
  }
}

void TSkStract::ReportError(const std::string& message) {
  // Turning ShowErrors off silences these reports; ShowMaxButtons uses that.
  if (!ShowErrors) return;
  ShowMessage(Message{MessageKind::Error, {}, window_->StructFile + "\r\n" + message});
}

// ---------------------------------------------------------------- construction

void TSkStract::Build() {
  ini_ = std::make_unique<TPakIniFile>(window_->StructFile);
  TStringList sections;
  ini_->ReadSections(sections);
  // With no sections Build returns early, so built_ stays false and the destructor saves nothing.
  if (sections.empty()) {
    ShowMessage(T1251("В файле ") + window_->StructFile + T1251(" нет ни одной секции: окно не из чего построить"));
    return;
  }
  work_.clear();
  // Lists each section with its master, in file order. The passes below remove entries or mark
  // them done.
  for (const std::string& s : sections) work_.push_back({s, ini_->ReadString(s, "master", "")});
  // Objects are placed against the client area; it must have the window's size (a designer
  // size, say) before anything is placed in it, also while the window is hidden.
  window_->SyncClientArea();

  // Pass 1: the window.
  for (size_t i = 0; i < work_.size();) {
    const std::string name = work_[i].name;
    // Every section of type form is taken. The first creates the notebook, and each later one adds
    // a page named "p" plus the page count, so a second form section adds "p1".
    if (LowerCase(ini_->ReadString(name, "type", "")) != "form") {
      ++i;
      continue;
    }
    const std::string color = ini_->ReadString(name, "color", "");
    formName_ = LowerCase(name);
    formSection_ = name;
    // The entry is erased and i is not advanced, because the next entry has moved into position i.
    work_.erase(work_.begin() + static_cast<long>(i));
    MakeObject(window_, name, "form");
    window_->SyncClientArea();  // the size its keys gave
    if (!color.empty()) {
      try {
        window_->PageColor = HexToColor(color);
      } catch (const std::exception& e) {
        ReportKeyError(name, "color", color, e);
      }
    }
    if (!window_->Notebook) {
      window_->Notebook = new TNotebook(window_->ClientArea());
      RegisterControl(window_->Notebook);
      SetAlign(window_->Notebook, TAlign::Client);
      window_->Notebook->AddPage(QStringLiteral("Default"));
      window_->Notebook->show();
      if (window_->Moving)
        connect(window_->Notebook, &TNotebook::LeftMouseDown, window_, &TSkForm::DragMove);
    } else {
      window_->Notebook->AddPage(QStringLiteral("p%1").arg(window_->Notebook->PageCount()));
    }
    // Pass 3 places objects on the page that is current after the last form section.
    PageIndex = window_->Notebook->CurrentIndex();
  }
  // Without a form section nothing else is built, and every remaining section is dropped.
  if (!window_->Notebook) {
    ReportError(T1251("Нет секции с type=form: окну некуда поместить объекты"));
    work_.clear();
  }

  // Pass 2: menus.
  for (size_t i = 0; i < work_.size();) {
    const std::string name = work_[i].name;
    // Menus are made before the controls so that the menu keys of later sections find them by
    // name.
    if (LowerCase(ini_->ReadString(name, "type", "")) == "pop_menu") {
      work_.erase(work_.begin() + static_cast<long>(i));
      MakeObject(window_, name, "pop_menu");
    } else {
      ++i;
    }
  }

  // Pass 3: everything else, in sweeps, until a whole sweep places nothing. Entries are marked
  // done rather than removed, so that a nested build never shifts the scan's place.
  QWidget* page = window_->Notebook ? window_->Notebook->Page(PageIndex) : nullptr;
  // pending_ counts the entries not yet done; BuildChildren lowers it as well.
  pending_ = work_.size();
  bool placed = false;
  // The loop ends when pending_ reaches zero or a whole sweep places nothing. With three top-level
  // entries and two children, the first sweep places all five and pending_ reaches zero.
  for (size_t i = 0; pending_ > 0;) {
    if (i >= work_.size()) {
      if (!placed) break;
      placed = false;
      i = 0;
      continue;
    }
    const std::string master = LowerCase(work_[i].master);
    // Only entries with no master, or with the form as master, are placed here. The rest are
    // placed by BuildChildren under their container.
    if (work_[i].done || (!master.empty() && master != formName_)) {
      ++i;
      continue;
    }
    const std::string name = work_[i].name;
    work_[i].done = true;
    --pending_;
    placed = true;
    QWidget* container = MakeObject(page, name, ini_->ReadString(name, "type", ""));
    // When the form gave a colour, the page's background is set again after each object.
    if (window_->PageColor != 0 && page) {
      QPalette pal = page->palette();
      pal.setColor(QPalette::Window, ColorToQColor(window_->PageColor));
      page->setPalette(pal);
      page->setAutoFillBackground(true);
    }
    if (container) BuildChildren(container, name);
    ++i;
  }
  // An entry that is still not done has a master that names no container made in this build.
  for (const WorkEntry& e : work_)
    if (!e.done)
      ReportError("[" + e.name + "] master=" + e.master + T1251(": объект не размещён, в файле нет контейнера ") +
                  e.master + T1251("; назовите в master окно или panel, parent_panel, scroll_box, flash"));
  work_.clear();

  // An error of the first action is one of the form's keys: reported with it, and the build
  // goes on. A loop belongs to the dispatch that started this build (form_show), if any.
  try {
    RunAction(window_->InitAction);
  } catch (const EActionLoop&) {
    throw;
  } catch (const std::exception& e) {
    ReportKeyError(formSection_, "action", window_->InitAction, e);
  }
  ReadFavorite();
  RestoreTicks();
  // Either the splash closes now, or its bar is filled and the splash stays open.
  if (SplashCloseAuto)
    CloseSplash();
  else if (splashBar_)
    splashBar_->setValue(splashBar_->maximum());
  if (SavePos) Guarded([this] { RestorePosition(); });
  window_->SetPaintingEnabled(true);
  InstallListHint();
  // The resize hook is set only now, so resizes during the build reach no layout code. Setting
  // built_ also enables eventFilter and the saves in the destructor.
  HookResize();
  built_ = true;
}

void TSkStract::BuildChildren(QWidget* container, const std::string& containerName) {
  // Works depth-first. Each child is marked done before it is made, so the recursion never visits
  // it again. Only a child that is itself a container is searched for children of its own.
  for (size_t i = 0; i < work_.size(); ++i) {
    if (work_[i].done || !SameAscii(work_[i].master, containerName)) continue;
    work_[i].done = true;
    --pending_;
    const std::string name = work_[i].name;
    if (QWidget* inner = MakeObject(container, name, ini_->ReadString(name, "type", "")))
      BuildChildren(inner, name);
  }
}

void TSkStract::Register(QObject* object, TKind kind) {
  // Both lists hold QPointers, so an object deleted elsewhere reads as null and is skipped by the
  // lookups.
  kinds_[static_cast<size_t>(kind)].push_back(object);
  all_.push_back(object);
}

QWidget* TSkStract::MakeObject(QWidget* parent, const std::string& name, const std::string& rawType) {
  const std::string type = LowerCase(rawType);
  const QString qname = ToQString(name);
  std::string master = ini_->ReadString(name, "master", "");
  // An empty master, or one naming the form, is stored as the form's section name.
  if (master.empty() || LowerCase(master) == formName_) master = formSection_;
  auto describe = [&](QObject* o) {
    o->setObjectName(qname);
    o->setProperty("vedar_type", QString::fromStdString(type));
    o->setProperty("vedar_master", ToQString(master));
  };
  auto place = [&](QWidget* w, bool theme) {
    describe(w);
    RegisterControl(w);
    // Only types placed with theme set start with the "default" theme object.
    if (theme) w->setProperty("themeObject", QStringLiteral("default"));
    w->show();
    return w;
  };
  // An exception that escapes SetProperty itself is reported for the whole section, with no key
  // named.
  auto keys = [&](QObject* o) {
    try {
      SetProperty(o, name, type);
    } catch (const std::exception& e) {
      ReportKeyError(name, "", "", e);
    }
  };

  if (type == "form") {
    // The form's keys are applied without that wrapper, so their errors propagate.
    SetProperty(window_, name, type);
    return nullptr;
  }
  if (type == "hot_key") {
    // Every line counts, also two with the same key name.
    TStringList lines;
    ini_->ReadSectionValues(name, lines);
    for (const std::string& line : lines) {
      const size_t eq = line.find('=');
      // Lines without '=', with an empty key, or with the type key are skipped.
      if (eq == std::string::npos || eq == 0 || LowerCase(line.substr(0, eq)) == "type") continue;
      window_->AddHotKey(line.substr(eq + 1));
    }
    return nullptr;
  }
  if (type == "none") return nullptr;
  if (type == "pop_menu") {
    // A menu belongs to the window, not to the page, and takes no children.
    auto* menu = new TSkPopMenu(window_);
    describe(menu);
    connect(menu, &TSkPopMenu::ItemClicked, this, [this](TSkItem* item) {
      Guarded([&] { ActivateControl(item); });
    });
    BuildMenu(menu, name);
    Register(menu, TKind::PopMenu);
    return nullptr;
  }

  // Makes the slot for one control: a call that activates that control inside Guarded.
  auto activate = [this](QObject* o) { return [this, o] { Guarded([&] { ActivateControl(o); }); }; };
  QWidget* container = nullptr;
  QWidget* made = nullptr;
  TKind kind;
  // A control whose events come with a later control kind, or that raises none.
  auto plain = [&](QWidget* c, TKind k, bool theme) {
    place(c, theme);
    keys(c);
    kind = k;
    return c;
  };
  if (type == "button") {
    auto* c = new TSkButton(parent);
    place(c, true);
    connect(c, &QPushButton::clicked, this, activate(c));
    keys(c);
    // A caption is cleared only when it is exactly the name: [ok] caption=OK still shows OK.
    if (c->Caption() == name) c->SetCaption("");
    made = c, kind = TKind::Button;
  } else if (type == "sp_button") {
    auto* c = new TSkSpeedButton(parent);
    place(c, true);
    connect(c, &QToolButton::clicked, this, activate(c));
    keys(c);
    // As with the button, a caption equal to the section name is cleared.
    if (FromQString(c->text()) == name) c->SetCaption("");
    made = c, kind = TKind::SpButton;
  } else if (type == "panel") {
    auto* c = new TSkPanel(parent);
    place(c, true);
    connect(c, &TSkPanel::DoubleClicked, this, activate(c));
    keys(c);
    // A panel is both a control and a container for its children.
    made = container = c, kind = TKind::Panel;
  } else if (type == "parent_panel") {
    auto* c = new TParentPanel(parent);
    place(c, false);
    keys(c);
    connect(c, &TParentPanel::DoubleClicked, this, activate(c));
    made = container = c, kind = TKind::ParentPanel;
  } else if (type == "html") {
    auto* c = new TSkHtml(parent);
    place(c, false);
    c->OnAction = [this](const std::string& action) { Guarded([&] { RunAction(action); }); };
    c->ShowPictureWindow = [](const std::string& base, const std::string& picture) {
      ShowPictureWindow(base, picture);
    };
    keys(c);
    made = c, kind = TKind::Html;
  } else if (type == "split") {
    auto* c = new TSkSplitter(parent);
    place(c, true);
    SetAlign(c, TAlign::Left);  // a splitter sits at the left unless its keys say otherwise
    keys(c);
    made = c, kind = TKind::Split;
  } else if (type == "label") {
    auto* c = new TSkLabel(parent);
    place(c, true);
    connect(c, &TSkLabel::Clicked, this, activate(c));
    keys(c);
    made = c, kind = TKind::Label;
  } else if (type == "track_bar") {
    auto* c = new TSkTrackBar(parent);
    // The value is 0 before any key is applied.
    c->setValue(0);
    place(c, true);
    keys(c);
    made = c, kind = TKind::TrackBar;
  } else if (type == "tree") {
    auto* c = new TSkTree(parent);
    place(c, true);
    connect(c, &TSkTree::Clicked, this, activate(c));
    keys(c);
    made = c, kind = TKind::Tree;
  } else if (type == "tree_ex") {
    auto* c = new TSkTreeEx(parent);
    place(c, false);
    connect(c, &TSkTreeEx::Activated, this, activate(c));
    connect(c, &TSkTreeEx::KeyDown, this, [this, c](int key) { Guarded([&] { ControlKeyUp(c, key); }); });
    keys(c);
    made = c, kind = TKind::TreeEx;
  } else if (type == "flash") {
    auto* c = new TSkFlash(parent);
    place(c, false);
    c->OnAction = [this](const std::string& action) { Guarded([&] { RunAction(action); }); };
    keys(c);
    made = container = c, kind = TKind::Flash;
  } else if (type == "media") {
    // Never seen and never placed: its parent is only its display area.
    auto* c = new TSkMedia(parent);
    describe(c);
    c->OnAction = [this](const std::string& action) { Guarded([&] { RunAction(action); }); };
    keys(c);
    made = c, kind = TKind::Media;
  } else if (type == "list_box") {
    auto* c = new TSkListBox(parent);
    place(c, true);
    keys(c);
    connect(c, &TSkListBox::ItemDoubleClicked, this, activate(c));
    made = c, kind = TKind::ListBox;
  } else if (type == "scroll_box") {
    auto* c = new QScrollArea(parent);
    // A scroll box's children go into this inner widget, which is named after the section plus
    // "_client" and is resized by the area.
    auto* inner = new QWidget;
    inner->setObjectName(qname + QStringLiteral("_client"));
    c->setWidget(inner);
    c->setWidgetResizable(true);
    place(c, true);
    keys(c);
    made = c, container = inner, kind = TKind::ScrollBox;
  } else if (type == "image") {
    auto* c = new TSkImage(parent);
    connect(c, &TSkImage::Clicked, this, activate(c));
    made = plain(c, TKind::Image, false);
  } else if (type == "gif") {
    made = plain(new TSkGif(parent), TKind::Gif, false);
  } else if (type == "edit_box") {
    auto* c = new TSkEditBox(parent);
    c->clear();
    place(c, false);
    connect(c, &TSkEditBox::KeyReleased, this, [this, c](int key) {
      Guarded([&] { ControlKeyUp(c, key); });
    });
    keys(c);
    made = c, kind = TKind::EditBox;
  } else if (type == "check_box") {
    auto* c = new TSkCheckBox(parent);
    // The caption starts as the section name, and a caption key replaces it.
    c->setText(qname);
    place(c, false);
    connect(c, &QCheckBox::clicked, this, activate(c));
    keys(c);
    made = c, kind = TKind::CheckBox;
  } else if (type == "r_button") {
    auto* c = new TSkRadioButton(parent);
    c->setText(QString());
    place(c, false);
    keys(c);
    made = c, kind = TKind::RButton;
  } else if (type == "progress_bar") {
    made = plain(new TSkProgressBar(parent), TKind::ProgressBar, false);
  } else if (type == "combo_box") {
    auto* c = new TSkComboBox(parent);
    c->setCurrentText(QString());
    place(c, false);
    connect(c, &QComboBox::currentIndexChanged, this, activate(c));
    keys(c);
    made = c, kind = TKind::ComboBox;
  } else if (type == "list_img") {
    // A selection reaches the dispatcher as the HTML control's links do: an author's action runs.
    auto* c = new TListImg(parent);
    c->OnNotice = [this](const std::string& notice) { Guarded([&] { RunAction(notice); }); };
    made = plain(c, TKind::ListImg, false);
  } else if (type == "pic") {
    made = plain(new TSkPic(parent), TKind::Pic, false);
  } else if (type == "grid") {
    made = plain(new TSkGrid(parent), TKind::Grid, false);
  } else if (type == "html_grid") {
    // The table is generated once, after all the section's keys.
    auto* c = new TskHtmlGrid(parent);
    c->SetRefresh(false);
    made = plain(c, TKind::HtmlGrid, false);
    c->SetRefresh(true);
  } else if (type == "spin_edit") {
    auto* c = new TSkSpinEdit(parent);
    place(c, false);
    keys(c);
    // OnChange is set after the keys, so changes made by min, max or other keys call no action.
    c->OnChange = [this, c] { Guarded([&] { ActivateControl(c); }); };
    made = c, kind = TKind::SpinEdit;
  } else if (type == "diagram") {
    made = plain(new TskDiagram(parent), TKind::Diagram, false);
  } else {
    // An unknown type is reported, and nothing is registered or returned.
    ReportError("[" + name + "] type=" + type + T1251(": неизвестный тип объекта; исправьте type"));
    return nullptr;
  }
  Register(made, kind);
  // Only the container types return a widget, and BuildChildren recurses only into those.
  return container;
}

// ---------------------------------------------------------------- lookups

QObject* TSkStract::GetControl(std::string_view name) {
  // The first match in creation order wins, and deleted objects are skipped. If nothing matches,
  // the miss is reported and null is returned.
  for (const QPointer<QObject>& o : all_)
    if (o && SameAscii(NameOf(o), name)) return o;
  ReportError(T1251("В окне нет объекта ") + std::string(name) + T1251("; исправьте имя или добавьте его секцию"));
  return nullptr;
}

QObject* TSkStract::GetComponent(std::string_view name, TKind kind) {
  // Only the list for that kind is searched, so an object with the right name but another type is
  // not found.
  for (const QPointer<QObject>& o : kinds_[static_cast<size_t>(kind)])
    if (o && SameAscii(NameOf(o), name)) return o;
  ReportError(T1251("В окне нет объекта ") + std::string(name) +
              T1251(" нужного типа; исправьте имя или type его секции"));
  return nullptr;
}

// Each lookup also returns null when the registered object is not of the expected class.
#define VEDAR_LOOKUP(Fn, Class, Kind) \
  Class* TSkStract::Fn(std::string_view name) { return qobject_cast<Class*>(GetComponent(name, TKind::Kind)); }
VEDAR_LOOKUP(GetButton, TSkButton, Button)
VEDAR_LOOKUP(GetSpeedButton, TSkSpeedButton, SpButton)
VEDAR_LOOKUP(GetPanel, TSkPanel, Panel)
VEDAR_LOOKUP(GetParentPanel, TParentPanel, ParentPanel)
VEDAR_LOOKUP(GetHtml, TSkHtml, Html)
VEDAR_LOOKUP(GetSplitter, TSkSplitter, Split)
VEDAR_LOOKUP(GetLabel, TSkLabel, Label)
VEDAR_LOOKUP(GetTrackBar, TSkTrackBar, TrackBar)
VEDAR_LOOKUP(GetTree, TSkTree, Tree)
VEDAR_LOOKUP(GetTreeEx, TSkTreeEx, TreeEx)
VEDAR_LOOKUP(GetFlash, TSkFlash, Flash)
VEDAR_LOOKUP(GetMedia, TSkMedia, Media)
VEDAR_LOOKUP(GetScrollBox, QScrollArea, ScrollBox)
VEDAR_LOOKUP(GetImage, TSkImage, Image)
VEDAR_LOOKUP(GetPopMenu, TSkPopMenu, PopMenu)
VEDAR_LOOKUP(GetEditBox, TSkEditBox, EditBox)
VEDAR_LOOKUP(GetProgressBar, TSkProgressBar, ProgressBar)
VEDAR_LOOKUP(GetComboBox, TSkComboBox, ComboBox)
VEDAR_LOOKUP(GetGrid, TSkGrid, Grid)
#undef VEDAR_LOOKUP

TSkComboBox* TSkStract::FindComboByCommand(std::string_view name) const {
  for (const QPointer<QObject>& o : kinds_[static_cast<size_t>(TKind::ComboBox)])
    if (auto* c = qobject_cast<TSkComboBox*>(o.data()); c && SameText(TextBefore(c->Action, "*"), name))
      return c;
  return nullptr;
}

TSkSpeedButton* TSkStract::FindSpeedButtonByAction(std::string_view command, std::string_view args) const {
  for (const QPointer<QObject>& o : kinds_[static_cast<size_t>(TKind::SpButton)]) {
    auto* b = qobject_cast<TSkSpeedButton*>(o.data());
    if (!b) continue;
    std::string rest = b->Action;
    const std::string cmd = CutAtFirst(rest, "*");
    // An empty args matches any remainder; otherwise the text after the first '*' must match.
    // Action "open*file" matches command "open" with args "file" or with no args.
    if (SameText(cmd, command) && (args.empty() || SameText(rest, args))) return b;
  }
  return nullptr;
}

std::vector<QObject*> TSkStract::Objects() const {
  std::vector<QObject*> out;
  for (const QPointer<QObject>& o : all_)
    if (o) out.push_back(o.data());
  return out;
}

// ---------------------------------------------------------------- splash

void TSkStract::ShowSplash(const std::string& spec) {
  std::string rest = spec;
  // The spec is the picture, then up to five numbers separated by '*' that describe the bar.
  const std::string picture = CutAtFirst(rest, "*");
  const QImage image = SplashPicture(picture);
  if (!splash_) {
    // The label is made once and reused by later calls.
    splash_ = std::make_unique<QLabel>();
    splash_->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  }
  auto* label = static_cast<QLabel*>(splash_.get());
  label->setPixmap(QPixmap::fromImage(image));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->resize(image.size());
  // A bar appears only when something follows the picture.
  if (!rest.empty()) {
    splashBar_ = new QProgressBar(splash_.get());
    splashBar_->setTextVisible(false);
    splashBar_->setRange(0, 100);
    splashBar_->setValue(0);  // a fresh bar reads -1, which would put every step one short
    // Step, left, top, width, height; what is missing or not a number ends the reading.
    QRect r = splashBar_->geometry();
    // Each number takes effect as it is read. "s.bmp*10*5*200" sets step 10, left 5 and top 200,
    // and the bar keeps its own width and height.
    for (int field = 0; field < 5; ++field) {
      const std::string text = CutAtFirst(rest, "*");
      int v = 0;
      try {
        v = StrToInt(text);
      } catch (const EConvertError&) {
        break;
      }
      switch (field) {
        case 0: splashStep_ = v; break;
        case 1: r.moveLeft(v); break;
        case 2: r.moveTop(v); break;
        case 3: r.setWidth(v); break;
        case 4: r.setHeight(v); break;
      }
      splashBar_->setGeometry(r);
    }
    splashBar_->show();
  }
  // The splash is centred on the primary screen when there is one.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    splash_->move(screen->geometry().center() - splash_->rect().center());
  splash_->show();
  splash_->repaint();
  // Lets the splash paint before the build continues.
  QCoreApplication::processEvents();
}

void TSkStract::StepSplash() {
  if (!splashBar_) return;
  // Past 100 the bar starts again at one step: with step 30 it reads 30, 60, 90, then 30.
  const int next = splashBar_->value() + splashStep_;
  splashBar_->setValue(next > 100 ? splashStep_ : next);
}

void TSkStract::CloseSplash() {
  // The bar is a child of the splash label and is deleted along with it.
  splashBar_ = nullptr;
  splash_.reset();
}

// ---------------------------------------------------------------- window events

void TSkStract::Activate() {
  if (window_->Notebook) window_->Notebook->SetCurrentIndex(PageIndex);
  // Every BeforeMaximize connection is dropped first, so the one made here is the only one,
  // including the constructor's.
  disconnect(window_, &TThemeForm::BeforeMaximize, nullptr, nullptr);
  connect(window_, &TThemeForm::BeforeMaximize, this, &TSkStract::OnMaximize);
  HookResize();
  HookActions();
  // Lays the window out for its current size, as if it had just been resized.
  OnFormResize(window_->width(), window_->height());
  ShowMaxButtons(window_->IsMaximized());
}

void TSkStract::ShowMaxButtons(bool maximised) {
  // Both lists must be set; if only one is, no button is shown or hidden.
  if (window_->ButMax1.empty() || window_->ButMax2.empty()) return;
  const bool saved = ShowErrors;
  ShowErrors = false;  // a name that finds no button is passed over
  auto show = [this](const std::string& list, bool visible) {
    std::string rest = list;
    while (!rest.empty()) {
      const std::string name = CutAtFirst(rest, ";");
      // Empty names between separators are skipped, so "max;;" yields only "max".
      if (name.empty()) continue;
      if (auto* b = GetSpeedButton(name)) b->setVisible(visible);
    }
  };
  // With ButMax1 "max;" and ButMax2 "restore;", a maximised window shows max and hides restore.
  show(window_->ButMax1, maximised);
  show(window_->ButMax2, !maximised);
  ShowErrors = saved;
}

void TSkStract::OnFormResize(int width, int height) {
  // The pages must have their new size before panels centre in them: while the window is
  // hidden, or on its way to the screen, the client area's children are not placed yet.
  ApplyLayout(window_->ClientArea());
  // A panel centres with the size it is about to have: sizes first, then the place.
  for (const QPointer<QObject>& o : kinds_[static_cast<size_t>(TKind::Panel)])
    if (auto* p = qobject_cast<TSkPanel*>(o.data())) {
      p->ApplyPercentSizes();
      p->Centre();
    }
  for (const QPointer<QObject>& o : kinds_[static_cast<size_t>(TKind::ParentPanel)])
    if (auto* p = qobject_cast<TParentPanel*>(o.data())) {
      p->ApplyPercentSizes();
      p->Centre();
    }
  window_->SetPaintingEnabled(true);
  if (ActionResize)
    RunAction("resize_form*" + std::to_string(width) + "*" + std::to_string(height));
}

bool TSkStract::eventFilter(QObject* watched, QEvent* event) {
  // Acts only after the build. Returning false lets the window receive the resize too.
  if (watched == window_ && event->type() == QEvent::Resize && built_) {
    OnThemeResize();
    // A resize that leaves the client size as it was brings no OnFormResize to switch painting
    // on again.
    QMetaObject::invokeMethod(
        this, [this] { window_->SetPaintingEnabled(true); }, Qt::QueuedConnection);
  }
  return false;
}

void TSkStract::OnThemeResize() {
  // Painting stays off until OnFormResize or the queued call in eventFilter turns it on again.
  window_->SetPaintingEnabled(false);
  for (const QPointer<QObject>& o : kinds_[static_cast<size_t>(TKind::Panel)])
    if (auto* p = qobject_cast<TSkPanel*>(o.data())) p->RecomputePercents();
  for (const QPointer<QObject>& o : kinds_[static_cast<size_t>(TKind::ParentPanel)])
    if (auto* p = qobject_cast<TParentPanel*>(o.data())) p->RecomputePercents();
}

void TSkStract::OnMaximize() {
  // Raised before the change: a maximised window is about to be restored.
  ShowMaxButtons(!window_->IsMaximized());
}

bool ShowListHint(QHelpEvent* event, QWidget* widget) {
  QWidget* w = widget;
  auto* list = qobject_cast<TSkListBox*>(w);
  // A tool tip over a list arrives at its viewport, whose parent is the list.
  if (!list) list = qobject_cast<TSkListBox*>(w->parentWidget());  // the viewport
  if (!list) return false;
  const QPoint pos = list->viewport()->mapFromGlobal(event->globalPos());
  QListWidgetItem* item = list->itemAt(pos);
  if (!item) return false;
  const QFontMetrics metrics(QApplication::font());
  // The hint is shown only when the text is wider than the list minus 25 pixels. For a 200-pixel
  // list, text wider than 175 pixels gets the hint.
  if (metrics.horizontalAdvance(item->text()) <= list->width() - 25) return false;
  const QRect row = list->visualItemRect(item);
  // Passing the row's rectangle makes Qt hide the tip once the mouse leaves that row. Returning
  // true consumes the event.
  QToolTip::showText(list->viewport()->mapToGlobal(row.topLeft() - QPoint(2, 1)), item->text(), list,
                     row);
  return true;
}

}  // namespace vedar
