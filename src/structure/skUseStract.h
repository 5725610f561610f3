#pragma once
// The structure engine of one window: reads a structure file, creates one object per section
// inside its container, applies the section's keys, wires the controls' events to the action
// dispatch, and from then on owns the objects, finds them by name and runs their actions.
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skCommand.h"
#include "skSkin.h"
#include "uErrors.h"
#include "uIniFiles.h"
#include "uText.h"
#include "uUtils.h"

class QHelpEvent;
class QLabel;
class QProgressBar;
class QScrollArea;
class QWidget;

namespace vedar {

class TSkForm;
class TSkButton;
class TSkSpeedButton;
class TSkPanel;
class TParentPanel;
class TSkHtml;
class TSkSplitter;
class TSkLabel;
class TSkTrackBar;
class TSkTree;
class TSkTreeEx;
class TTreeBase;
class TSkFlash;
class TSkMedia;
class TSkImage;
class TSkPopMenu;
class TSkEditBox;
class TSkProgressBar;
class TSkComboBox;
class TSkGrid;
class TSkItem;

// An action that ran into itself; the first dispatch of the chain reports it.
class EActionLoop : public EVedarError {
 public:
  using EVedarError::EVedarError;
};

// The kind lists, in the order the engine keeps them.
enum class TKind {
  ListBox, ComboBox, Media, Flash, Tree, TreeEx, TrackBar, PopMenu, Button, SpButton, Panel, Html,
  Split, Label, EditBox, ScrollBox, Image, Gif, Pic, RButton, ProgressBar, ParentPanel, ListImg,
  CheckBox, Grid, HtmlGrid, SpinEdit, Diagram, Count
};

// The application's callback for commands the engine does not know.
using TActionEvent = std::function<void(void* userData, const RHelpAction& action)>;

class TSkStract : public QObject {
  Q_OBJECT
 public:
  TSkStract(TSkForm* window, const std::string& structFile);
  ~TSkStract() override;

  void Build();
  void Activate();
  void RunAction(const std::string& action);
  void DispatchAction(const RHelpAction& action);
  void ActivateControl(QObject* control);
  void ControlKeyUp(QObject* control, int key);

  QObject* GetControl(std::string_view name);
  QObject* GetComponent(std::string_view name, TKind kind);
  TSkButton* GetButton(std::string_view name);
  TSkSpeedButton* GetSpeedButton(std::string_view name);
  TSkPanel* GetPanel(std::string_view name);
  TParentPanel* GetParentPanel(std::string_view name);
  TSkHtml* GetHtml(std::string_view name);
  TSkSplitter* GetSplitter(std::string_view name);
  TSkLabel* GetLabel(std::string_view name);
  TSkTrackBar* GetTrackBar(std::string_view name);
  TSkTree* GetTree(std::string_view name);
  TSkTreeEx* GetTreeEx(std::string_view name);
  TSkFlash* GetFlash(std::string_view name);
  TSkMedia* GetMedia(std::string_view name);
  QScrollArea* GetScrollBox(std::string_view name);
  TSkImage* GetImage(std::string_view name);
  TSkPopMenu* GetPopMenu(std::string_view name);
  TSkEditBox* GetEditBox(std::string_view name);
  TSkProgressBar* GetProgressBar(std::string_view name);
  TSkComboBox* GetComboBox(std::string_view name);
  TSkGrid* GetGrid(std::string_view name);
  TSkComboBox* FindComboByCommand(std::string_view name) const;
  TSkSpeedButton* FindSpeedButtonByAction(std::string_view command, std::string_view args) const;

  void ShowSplash(const std::string& spec);
  void StepSplash();
  void CloseSplash();
  void ReportError(const std::string& message);

  void OnFormResize(int width, int height);
  void OnThemeResize();
  void OnMaximize();

  // Menus, favourites and the registry.
  void BuildMenu(TSkPopMenu* menu, const std::string& section);
  bool RefreshHistoryMenu(TSkPopMenu* menu);
  void AddFavorite(const std::string& entry, bool checkCaption);
  void DeleteFavorite(const std::string& text);
  void ReadFavorite();
  void SaveFavorites();
  // The ticks of contents with check boxes ("изучено"), kept in the window's registry key by the
  // items' values, so they come back when the window opens again.
  void SaveTicks();
  void RestoreTicks();
  void SavePosition();
  void RestorePosition();
  void WriteReg(const std::string& name, const std::string& value);
  std::string ReadReg(const std::string& name);

  // Every object in creation order (the dump and lint modes walk it).
  std::vector<QObject*> Objects() const;
  TSkForm* Window() const { return window_; }
  bool Built() const { return built_; }
  const TPakIniFile* StructFile() const { return ini_.get(); }

  int PageIndex = 0;
  bool SavePos = false;
  bool SplashCloseAuto = true;
  TActionEvent OnAction;
  void* UserData = nullptr;
  std::string SkinFile;
  bool ActionResize = false;
  std::string HelpId;
  bool ShowErrors = true;
  // For the fuzzers and the author modes' lint, never set by the program: the commands that reach
  // outside the window do nothing (starting a program, opening a file or address in another
  // application, help, printing and its preview, saving a picture, the wallpaper), and form_show
  // builds its window with a sandboxed engine of its own without showing it (a modal window would
  // wait for a person).
  bool Sandboxed = false;
  std::unique_ptr<TStringList> Favorites;
  std::string FavoriteMenus;
  std::string RegKey;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct WorkEntry {
    std::string name;
    std::string master;
    bool done = false;
  };

  QWidget* MakeObject(QWidget* parent, const std::string& name, const std::string& type);
  void BuildChildren(QWidget* container, const std::string& containerName);
  void Register(QObject* object, TKind kind);
  void WireEvents(QObject* object, const std::string& type, bool afterKeys);

  // Keys of a section (skProperty.cpp).
  void SetProperty(QObject* object, const std::string& section, const std::string& type);
  void ApplyCommonKey(QWidget* w, const std::string& type, const std::string& key, const std::string& value);
  void ApplyFormKey(const std::string& key, const std::string& value);
  void ApplyControlKey(QObject* object, const std::string& type, const std::string& key,
                       const std::string& value);
  void ReportKeyError(const std::string& section, const std::string& key, const std::string& value,
                      const std::exception& error);
  void InstallDragHook(QObject* control);

  // Commands (skDispatch.cpp).
  void RunCommands(const RHelpAction& action);
  bool RunEngineCommand(const RCommand& cmd, const std::string& arg1, const std::string& arg2,
                        const RHelpAction& action);
  void FormShow(const std::string& file);
  void PrintImage(TSkImage* image);
  void MenuShow(const std::string& menu, const std::string& button, const RHelpAction& action);
  // The tree commands; false for a name that is not one of them.
  bool RunTreeCommand(const std::string& name, const std::string& arg1, const std::string& arg2);
  bool RunTreeExCommand(const std::string& name, const std::string& arg1, const std::string& arg2);
  void OpenTreeNode(TSkTree* tree, const std::string& target);
  bool ShowInLinkedHtml(TTreeBase* tree, const std::string& value);
  // The page of a tree's node in the HTML control linked with the tree (false without one).
  bool ShowPageOfTree(TTreeBase* tree, const std::string& value);
  // Runs an entry point from a Qt event so that an error is shown and never escapes into Qt.
  void Guarded(const std::function<void()>& fn);
  // The window's action handler and resize hook lead to this engine.
  void HookActions();
  void HookResize();
  // Shows the first but_max list and hides the second for a maximised window, the reverse otherwise.
  void ShowMaxButtons(bool maximised);

  std::vector<WorkEntry> work_;
  size_t pending_ = 0;  // entries of the work list not built yet
  std::string formName_;
  std::string formSection_;
  TSkForm* window_;
  std::unique_ptr<TSkSkin> skins_;
  std::unique_ptr<TPakIniFile> ini_;
  std::vector<QPointer<QObject>> all_;
  std::array<std::vector<QPointer<QObject>>, static_cast<size_t>(TKind::Count)> kinds_;
  std::unique_ptr<QWidget> splash_;
  QProgressBar* splashBar_ = nullptr;
  int splashStep_ = 0;
  bool built_ = false;
};

// The application-wide hint hook: the full text of a cut-off list-box item over the item.
bool ShowListHint(QHelpEvent* event, QWidget* widget);

}  // namespace vedar
