// The keys of a structure-file section applied to the object made from it.
#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <QScrollArea>
#include <QStyle>
#include <QToolTip>

#include "gPackUtils.h"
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
#include "skUseStract.h"
#include "skUtils.h"
#include "skVocabulary.h"
#include "uAlignLayout.h"
#include "uCursors.h"
#include "uMessages.h"
#include "uOsPath.h"

namespace vedar {
namespace {

// Stores the name in the "themeObject" dynamic property, then unpolishes and polishes the widget
// again. Style sheet rules that select on a property are re-evaluated only when the widget is
// polished, so without this the new name would not change its look.
void SetThemeObject(QWidget* w, const std::string& name) {
  w->setProperty("themeObject", ToQString(name));
  w->style()->unpolish(w);
  w->style()->polish(w);
}

// A font value onto a widget: face, size, colour and styles as given.
void ApplyFont(QWidget* w, const std::string& spec, QPalette::ColorRole role) {
  // Starts from the widget's current font and palette colour, so a spec that names only some parts
  // keeps the rest.
  QFont font = w->font();
  const QColor before = w->palette().color(role);
  // Packs the colour with red in the low byte, green in the next and blue in the third: red 0x10,
  // green 0x20 and blue 0x30 give 0x302010.
  TColor color = static_cast<TColor>(before.red() | before.green() << 8 | before.blue() << 16);
  const TColor original = color;
  ParseFontSpec(font, color, spec);
  w->setFont(font);
  // The palette is written only when ParseFontSpec changed the colour, so a spec without a colour
  // leaves the widget's palette untouched.
  if (color != original) {
    QPalette pal = w->palette();
    pal.setColor(role, ColorToQColor(color));
    w->setPalette(pal);
  }
}

// Hands one key to a control of class T. The key "action" is stored in its Action field, and every
// other key goes to its SetKey. If the object is not a T, nothing happens and no error is raised.
template <class T>
void PassKey(QObject* object, const std::string& key, const std::string& value) {
  if (auto* c = qobject_cast<T*>(object)) {
    if (key == "action")
      c->Action = value;
    else
      c->SetKey(key, value);
  }
}

}  // namespace

void TSkStract::ReportKeyError(const std::string& section, const std::string& key,
                               const std::string& value, const std::exception& error) {
  // The message is the structure file name, a line break, then "[section] key=value: <error>". An
  // empty key, meaning the whole section failed, names only the section and leaves out the closing
  // advice.
  std::string where = "[" + section + "]";
  if (!key.empty()) where += " " + key + "=" + value;
  ShowMessage(Message{MessageKind::Error, {},
                      window_->StructFile + "\r\n" + where + ": " + error.what() +
                          (key.empty() ? std::string() : T1251("; исправьте значение"))});
}

void TSkStract::InstallDragHook(QObject* control) {
  // Nothing is connected unless the window's Moving flag is already set. The flag comes from the
  // form's keys, which are applied in the build's first pass.
  if (!window_->Moving) return;
  // Each cast below is tried in turn, and a control that matches none gets no hook. On a control
  // that matches, a left-button press drags the whole window.
  auto hook = [this] { window_->DragMove(); };
  if (auto* c = qobject_cast<TSkPanel*>(control)) connect(c, &TSkPanel::LeftMouseDown, window_, hook);
  if (auto* c = qobject_cast<TParentPanel*>(control)) connect(c, &TParentPanel::LeftMouseDown, window_, hook);
  if (auto* c = qobject_cast<TSkLabel*>(control)) connect(c, &TSkLabel::LeftMouseDown, window_, hook);
  if (auto* c = qobject_cast<TSkGif*>(control)) connect(c, &TSkGif::LeftMouseDown, window_, hook);
  if (auto* c = qobject_cast<TSkPic*>(control)) connect(c, &TSkPic::LeftMouseDown, window_, hook);
  if (auto* c = qobject_cast<TSkImage*>(control)) connect(c, &TSkImage::LeftMouseDown, window_, hook);
}

void TSkStract::SetProperty(QObject* object, const std::string& section, const std::string& rawType) {
  // Every section advances the splash bar by one step, even one with no keys.
  StepSplash();
  const std::string type = LowerCase(rawType);
  TStringList keyNames;
  ini_->ReadSection(section, keyNames);
  // A section with no keys leaves the object as it was, including its anchors.
  if (keyNames.empty()) return;
  auto* w = qobject_cast<QWidget*>(object);
  // A control's anchors are switched off while its keys set place and size. They are given back at
  // the end only if no key set new ones. The window keeps its own anchors.
  const TAnchors remembered = w && type != "form" ? GetAnchors(w) : 0;
  if (w && type != "form") SetAnchors(w, 0);

  TStringList failed;  // a key that takes effect twice is reported once
  // Runs one key. The value is read under the key's original spelling, and the key name is
  // lower-cased. An exception is reported with section, key and value, and the remaining keys
  // still run.
  auto apply = [&](const std::string& rawKey, auto&& fn) {
    const std::string key = LowerCase(rawKey);
    const std::string value = ini_->ReadString(section, rawKey, "");
    try {
      fn(key, value);
    } catch (const std::exception& e) {
      // A key that is handled in both passes and fails in both is reported only once.
      if (std::find(failed.begin(), failed.end(), key) != failed.end()) return;
      failed.push_back(key);
      ReportKeyError(section, key, value, e);
    }
  };
  // Pass one walks the keys from last to first and applies only the shared placement and state
  // keys. For a section that lists left before width, width is applied first.
  for (size_t i = keyNames.size(); i-- > 0;)
    apply(keyNames[i], [&](const std::string& key, const std::string& value) {
      if (w) ApplyCommonKey(w, type, key, value);
    });
  // Pass two walks the keys in file order and applies the keys of the object's own type.
  for (const std::string& rawKey : keyNames)
    apply(rawKey, [&](const std::string& key, const std::string& value) {
      // The type and master keys were already used to create and place the object.
      if (key.empty() || key == "type" || key == "master") return;
      // A key the type does not take is passed over; the lint names it.
      if (!IsTypeKey(type, key)) return;
      // For a form, keys such as top, width or visible run in both passes: once here and once in
      // ApplyCommonKey.
      if (type == "form")
        ApplyFormKey(key, value);
      else
        ApplyControlKey(object, type, key, value);
    });

  // Restores the remembered anchors unless an anchor key set new ones. A control that had no
  // anchors stays without.
  if (w && type != "form" && remembered != 0 && GetAnchors(w) == 0) SetAnchors(w, remembered);
  // Only these types get the drag hook here. An image gets it through its own move key.
  if (type == "panel" || type == "parent_panel" || type == "label" || type == "gif" || type == "pic")
    InstallDragHook(object);
}

void TSkStract::ApplyCommonKey(QWidget* w, const std::string& type, const std::string& key,
                               const std::string& value) {
  const bool form = type == "form";
  if (key == "top") {
    // Only the vertical position changes, and the value passes through BoundedPlace first.
    if (form) window_->move(window_->x(), BoundedPlace(StrToInt(value)));
    else SetTop(w, StrToInt(value));
  } else if (key == "left") {
    if (form) window_->move(BoundedPlace(StrToInt(value)), window_->y());
    else SetLeft(w, StrToInt(value));
  } else if (key == "width" || key == "height") {
    const bool width = key == "width";
    // A placement panel receives the raw text instead of a number, so its own parsing decides
    // which width or height values it accepts.
    if (auto* p = dynamic_cast<TPanelPlacement*>(w)) {
      width ? p->SetWidthText(value) : p->SetHeightText(value);
    } else if (form) {
      const int v = StrToInt(value);
      // Only the named dimension changes: width=640 on a 300x200 window gives 640x200.
      window_->resize(width ? v : window_->width(), width ? window_->height() : v);
    } else {
      width ? SetWidth(w, StrToInt(value)) : SetHeight(w, StrToInt(value));
    }
  } else if (key == "enabled") {
    w->setEnabled(TextToBool(value, true));
  } else if (key == "cursor") {
    // The cursor is looked up by name first. If that fails, the value is read as a number. A value
    // that is neither makes StrToInt throw, and apply reports it.
    bool ok = false;
    int n = CursorNumberFromText(value, ok);
    if (!ok) n = StrToInt(value);
    w->setCursor(CursorForNumber(n));
  } else if (key == "visible") {
    const bool visible = TextToBool(value, true);
    // The window itself is shown by whoever created it.
    if (!form || !visible) w->setVisible(visible);
  } else if (key == "align") {
    // The align and anchor keys are ignored for the form itself.
    if (!form) SetAlign(w, TextToAlign(value));
  } else if (key == "anchor") {
    if (!form) ApplyAnchorSpec(w, value);
  }
}

void TSkStract::ApplyFormKey(const std::string& key, const std::string& value) {
  TSkForm* f = window_;
  if (key == "caption") {
    f->SetCaption(ToQString(value));
  } else if (key == "title") {
    // The title is set for the whole application, not just this window.
    QApplication::setApplicationDisplayName(ToQString(value));
  } else if (key == "but_help") {
    f->SetHelpButton(true);
    f->HelpAction = value;
  } else if (key == "const") {
    // The value names a text file whose lines become the window's constants.
    f->Constants = SplitLines(LoadTextFile(value));
  } else if (key == "save_pos") {
    SavePos = TextToBool(value, false);
  } else if (key == "min_width") {
    // Each minimum key changes one dimension and keeps the other as it currently is.
    f->SetMinSize(StrToInt(value), f->minimumHeight());
  } else if (key == "min_height") {
    f->SetMinSize(f->minimumWidth(), StrToInt(value));
  } else if (key == "action_resize") {
    ActionResize = TextToBool(value, false);
  } else if (key == "dialog") {
    f->SetDialog(TextToBool(value, false));
  } else if (key == "splash") {
    ShowSplash(value);
  } else if (key == "top") {
    f->move(f->x(), BoundedPlace(StrToInt(value)));
    // Setting the position here is what marks PositionSet; the same key in ApplyCommonKey only
    // moves the window.
    f->PositionSet = true;
  } else if (key == "action") {
    f->InitAction = value;
  } else if (key == "reg_dat") {
    RegKey = value;
  } else if (key == "left") {
    f->move(BoundedPlace(StrToInt(value)), f->y());
    f->PositionSet = true;
  } else if (key == "width") {
    f->resize(StrToInt(value), f->height());
  } else if (key == "height") {
    f->resize(f->width(), StrToInt(value));
  } else if (key == "visible") {
    if (!TextToBool(value, true)) f->hide();
  } else if (key == "size") {
    f->SetSizeable(TextToBool(value, true));
  } else if (key == "moving") {
    f->Moving = TextToBool(value, false);
  } else if (key == "esc_close") {
    f->EscClose = TextToBool(value, false);
  } else if (key == "splash_close_auto") {
    SplashCloseAuto = TextToBool(value, true);
  } else if (key == "hint_color" || key == "hint_font_color") {
    // The hint colours change the tool-tip palette of the whole application.
    QPalette pal = QToolTip::palette();
    pal.setColor(key == "hint_color" ? QPalette::ToolTipBase : QPalette::ToolTipText,
                 ColorToQColor(HexToColor(value)));
    QToolTip::setPalette(pal);
  } else if (key == "message_font") {
    ParseFontSpec(f->MessageFont, f->MessageFontColor, value);
  } else if (key == "help_id") {
    HelpId = value;
  } else if (key == "effect") {
    f->EffectName = value;
  } else if (key == "but_max") {
    // Field 1 of the value is appended to ButMax1 and field 2 to ButMax2, each ending in ';', the
    // separator ShowMaxButtons splits on. For example, but_max=max*restore appends "max;" and
    // "restore;".
    f->ButMax1 += StarField(value, 1) + ";";
    f->ButMax2 += StarField(value, 2) + ";";
  } else if (key == "hide_caption") {
    // Only a true value removes the border; false leaves the border as it is.
    if (TextToBool(value, true)) f->SetBorderNone(true);
  } else if (key == "ico") {
    // The icon becomes the application's window icon, shared by every window of the program.
    QApplication::setWindowIcon(QIcon(OsPath(ProgramPath(value))));
  } else if (key == "skin") {
    SkinFile = StarField(value, 1);
    const std::string path = ProgramPath(SkinFile);
    if (skins_->Load(path))
      if (const TSkinLink* link = skins_->Link(path)) f->setStyleSheet(link->styleSheet);
    // Field 2 of a skin value, when present, is the window's theme object name.
    const std::string object = StarField(value, 2);
    if (!object.empty()) f->SetThemeObject(ToQString(object));
  }
}

void TSkStract::ApplyControlKey(QObject* object, const std::string& type, const std::string& key,
                                const std::string& value) {
  // An object that is not a widget takes no type-specific keys.
  auto* w = qobject_cast<QWidget*>(object);
  if (!w) return;
  // Field 1 of a skin value names the widget's theme object. Field 2 names a skin file whose sheet
  // goes on this widget, but only for the types that pass true.
  auto skin = [&](bool linkSecond) {
    const std::string first = StarField(value, 1);
    if (!first.empty()) SetThemeObject(w, first);
    const std::string second = StarField(value, 2);
    if (linkSecond && skins_->Load(second))
      if (const TSkinLink* link = skins_->Link(second)) w->setStyleSheet(link->styleSheet);
  };
  // Sets a plain Qt tool tip, for types that have no SetHint of their own.
  auto hint = [&] { w->setToolTip(ToQString(value)); };

  if (key == "anchor" && type != "split") {
    // The types that have the key apply it a second time.
    ApplyAnchorSpec(w, value);
    return;
  }
  if (type == "button") {
    // The static_casts in this function rely on MakeObject having created the class that belongs
    // to each type name.
    auto* c = static_cast<TSkButton*>(w);
    if (key == "text_align") c->SetTextAlignment(TextToAlignment(value));
    else if (key == "transparent") c->SetTransparent(TextToBool(value, true));
    else if (key == "word_wrap") c->SetWordWrap(TextToBool(value, false));
    else if (key == "action") c->Action = value;
    else if (key == "caption") c->SetCaption(value);
    else if (key == "hint") c->SetHint(value);
    else if (key == "font") ApplyFont(c, value, QPalette::ButtonText);
    else if (key == "skin") skin(true);
  } else if (type == "sp_button") {
    auto* c = static_cast<TSkSpeedButton*>(w);
    if (key == "bmp") c->SetGlyphFile(value);
    else if (key == "transparent") c->SetTransparent(TextToBool(value, true));
    else if (key == "hint_down") c->HintDown = value;
    else if (key == "hint_up") c->HintUp = value;
    else if (key == "action") c->Action = value;
    else if (key == "caption") c->SetCaption(value);
    else if (key == "hint") c->SetHint(value);
    else if (key == "group") c->SetGroup(StrToInt(value));
    else if (key == "but_next_tree" || key == "but_prev_tree") {
      // Binds this button as the named tree's next or previous button, and the tree then updates
      // its buttons. An unknown tree name binds nothing.
      if (auto* tree = GetTree(value)) {
        (key == "but_next_tree" ? tree->NextButton : tree->PrevButton) = c;
        tree->UpdateButtons();
      }
    }
    else if (key == "down") c->SetDown(TextToBool(value, false));
    else if (key == "font") ApplyFont(c, value, QPalette::ButtonText);
    else if (key == "menu") {
      // An unknown menu name leaves the button's menu unchanged.
      if (auto* menu = GetPopMenu(value)) c->SetMenu(menu);
    } else if (key == "skin") skin(false);
  } else if (type == "parent_panel") {
    auto* c = static_cast<TParentPanel*>(w);
    if (key == "action") c->Action = value;
    else if (key == "min_width") c->setMinimumWidth(StrToInt(value));
    else if (key == "min_height") c->setMinimumHeight(StrToInt(value));
    else if (key == "max_width") c->setMaximumWidth(StrToInt(value));
    else if (key == "color") c->SetColor(ColorToQColor(HexToColor(value)));
  } else if (type == "panel") {
    auto* c = static_cast<TSkPanel*>(w);
    if (key == "visible_ex") {
      // Only a true value toggles the panel; false does nothing.
      if (TextToBool(value, true)) c->ToggleVisibleKeepPosition();
    } else if (key == "action") c->Action = value;
    else if (key == "min_width") c->SetMinWidth(StrToInt(value));
    else if (key == "max_width") c->SetMaxWidth(StrToInt(value));
    else if (key == "min_height") c->SetMinHeight(StrToInt(value));
    else if (key == "caption") c->SetCaption(value);
    else if (key == "skin") skin(false);
  } else if (type == "split") {
    auto* c = static_cast<TSkSplitter*>(w);
    if (key == "action") c->Action = value;
    else if (key == "skin") skin(false);
  } else if (type == "track_bar") {
    auto* c = static_cast<TSkTrackBar*>(w);
    if (key == "action") c->Action = value;
    else if (key == "hint") hint();
    else if (key == "skin") skin(false);
  } else if (type == "combo_box") {
    auto* c = static_cast<TSkComboBox*>(w);
    if (key == "action") c->Action = value;
    else if (key == "count_line") c->SetCountLine(StrToInt(value));
    else if (key == "load") {
      const QSignalBlocker quiet(c);  // keys raise no actions
      c->Load(value);
      // After loading, the first item is selected while signals are still blocked.
      c->setCurrentIndex(0);
    } else if (key == "read_only") c->SetReadOnly(TextToBool(value, false));
    else if (key == "skin") skin(true);
  } else if (type == "list_box") {
    auto* c = static_cast<TSkListBox*>(w);
    if (key == "action") c->Action = value;
    else if (key == "load") c->Load(value);
    else if (key == "multiselect") c->SetMultiSelect(TextToBool(value, false));
    else if (key == "skin") skin(false);
  } else if (type == "scroll_box") {
    if (key == "color") {
      // The colour is set on the scroll area's inner widget, with auto-fill turned on. Without
      // auto-fill the Window colour of the palette is not painted.
      auto* area = static_cast<QScrollArea*>(w);
      QPalette pal = area->widget()->palette();
      pal.setColor(QPalette::Window, ColorToQColor(HexToColor(value)));
      area->widget()->setPalette(pal);
      area->widget()->setAutoFillBackground(true);
    } else if (key == "skin") skin(false);
  } else if (type == "gif") {
    if (key == "load") static_cast<TSkGif*>(w)->Load(value);
  } else if (type == "label") {
    auto* c = static_cast<TSkLabel*>(w);
    if (key == "url") c->SetUrlLook(TextToBool(value, false));
    else if (key == "action") c->Action = value;
    else if (key == "cut_length") c->SetShorten(TextToBool(value, false));
    else if (key == "caption") c->SetCaption(value);
    else if (key == "hint") hint();
    else if (key == "font") ApplyFont(c, value, QPalette::WindowText);
    else if (key == "text_align") c->SetTextAlignment(TextToAlignment(value));
    else if (key == "html_title") {
      // Makes this label the title label of the named HTML control. The label keeps no link back.
      if (auto* html = GetHtml(value)) html->TitleLabel = c;
    }
    else if (key == "word_wrap") c->SetWordWrap(TextToBool(value, false));
    else if (key == "auto_size") c->SetAutoSize(TextToBool(value, false));
    else if (key == "skin") skin(false);
  } else if (type == "edit_box") {
    auto* c = static_cast<TSkEditBox*>(w);
    if (key == "action") c->Action = value;
    else if (key == "hint") c->SetHint(value);
    else if (key == "only_number") c->OnlyNumber = TextToBool(value, false);
    else if (key == "min_link") c->SetMinLink(GetEditBox(value));
  } else if (type == "check_box") {
    auto* c = static_cast<TSkCheckBox*>(w);
    if (key == "action") c->Action = value;
    else if (key == "hint") c->SetHint(value);
    else if (key == "caption") c->SetCaption(value);
    else if (key == "check") c->setChecked(TextToBool(value, false));
    else if (key == "enable_control") c->AddControlledNames(value);
  } else if (type == "r_button") {
    auto* c = static_cast<TSkRadioButton*>(w);
    if (key == "action") c->Action = value;
    else if (key == "hint") c->SetHint(value);
    else if (key == "caption") c->SetCaption(value);
    else if (key == "check") c->setChecked(TextToBool(value, false));
  } else if (type == "progress_bar") {
    if (key == "hint") hint();
  } else if (type == "spin_edit") {
    auto* c = static_cast<TSkSpinEdit*>(w);
    if (key == "hint") hint();
    else if (key == "max") c->SetMaximum(StrToInt(value));
    else if (key == "min") c->SetMinimum(StrToInt(value));
    else if (key == "action") c->Action = value;
  } else if (type == "html") {
    auto* c = static_cast<TSkHtml*>(w);
    if (key == "action") c->Action = value;
    else if (key == "move_cursor") c->SetMoveCursor(TextToBool(value, false));
    else if (key == "load") c->LoadFile(value);
    else if (key == "menu") c->Menu = GetPopMenu(value);
    else if (key == "color") c->Viewer()->SetDefaultBackground(ColorToQColor(HexToColor(value)));
    else if (key == "link_tree_ex") {
      // The link is stored even when the lookup fails, as null. Only a tree that was found gets a
      // link back to this control.
      if ((c->LinkedTreeEx = GetTreeEx(value))) c->LinkedTreeEx->LinkedHtml = c;
    } else if (key == "link_tree") {
      if ((c->LinkedTree = GetTree(value))) c->LinkedTree->LinkedHtml = c;
    }
    else if (key == "label_title") c->TitleLabel = GetLabel(value);
    else if (key == "font_name") c->Viewer()->SetDefaultFontName(value);
    else if (key == "font_size") c->Viewer()->SetDefaultFontSize(StrToInt(value));
    else if (key == "min_width") c->MinWidthValue = StrToInt(value);
    else if (key == "min_height") c->MinHeightValue = StrToInt(value);
    else if (key == "move") {
      // With move on, a left-button press on the viewer's document drags the window. A false value
      // connects nothing.
      if (TextToBool(value, false))
        connect(c->Viewer(), &THtmlViewer::DocumentMouseDown, window_, [this](QMouseEvent* e) {
          if (e->button() == Qt::LeftButton) window_->DragMove();
        });
    }
  } else if (type == "tree") {
    auto* c = static_cast<TSkTree*>(w);
    if (key == "action") c->Action = value;
    else if (key == "load") c->Load(value);
    else if (key == "link_html") {
      // The comma operator sets the link in both directions, and only when the HTML control is
      // found.
      if (auto* html = GetHtml(value)) html->LinkedTree = c, c->LinkedHtml = html;
    } else if (key == "font") ApplyFont(c, value, QPalette::Text);
    else if (key == "but_next" || key == "but_prev") {
      if (auto* b = GetSpeedButton(value)) {
        (key == "but_next" ? c->NextButton : c->PrevButton) = b;
        c->UpdateButtons();
      }
    } else if (key == "skin") skin(false);
    else c->SetKey(key, value);
  } else if (type == "tree_ex") {
    auto* c = static_cast<TSkTreeEx*>(w);
    if (key == "action") c->Action = value;
    else if (key == "load") c->Load(value);
    else if (key == "link_html") {
      if (auto* html = GetHtml(value)) html->LinkedTreeEx = c, c->LinkedHtml = html;
    } else c->SetKey(key, value);
  } else if (type == "pic") {
    if (key == "skin") skin(false);
  } else if (type == "flash") {
    auto* c = static_cast<TSkFlash*>(w);
    if (key == "track_bar") c->LinkTrackBar(GetTrackBar(value));
    else if (key == "loop") c->SetLoop(TextToBool(value, false));
    else if (key == "load") {
      // The movie is loaded from the program path, rewound to frame 0 and started at once.
      c->LoadMovie(ProgramPath(value));
      c->GotoFrame(0);
      c->Play();
    } else if (key == "action") c->Action = value;
  } else if (type == "media") {
    auto* c = static_cast<TSkMedia*>(w);
    // The media path is the program folder and the value joined as they are.
    if (key == "load") c->LoadFile(ProgramDir() + value);
    else if (key == "track_bar") c->LinkTrackBar(GetTrackBar(value));
    else if (key == "action") c->Action = value;
  } else if (type == "image") {
    auto* c = static_cast<TSkImage*>(w);
    if (key == "action") c->Action = value;
    else if (key == "menu") c->Menu = GetPopMenu(value);
    else if (key == "move") {
      // Goes through InstallDragHook, so it only takes effect when the window's Moving flag is
      // set.
      if (TextToBool(value, false)) InstallDragHook(c);
    } else c->SetKey(key, value);
  } else if (type == "list_img") {
    auto* c = static_cast<TListImg*>(w);
    if (key == "action") c->Action = value;
    else if (key == "next_button" || key == "prev_button") c->BindButton(GetButton(value), key == "next_button");
    else c->SetKey(key, value);
  } else if (type == "grid") {
    // Only a grid's skin key is handled here. Its other keys, including action, go through
    // PassKey.
    if (key == "skin") skin(false);
    else PassKey<TSkGrid>(object, key, value);
  } else if (type == "html_grid") {
    PassKey<TskHtmlGrid>(object, key, value);
  } else if (type == "diagram") {
    PassKey<TskDiagram>(object, key, value);
  }
}

}  // namespace vedar
