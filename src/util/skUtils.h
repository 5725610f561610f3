#pragma once
// Helpers between the structure engine, the controls and the HTML viewer: anchor specifications,
// alignment names, action templates, command arguments, page skeletons, the busy cursor.
#include <functional>
#include <string>
#include <string_view>

#include "uAlignLayout.h"
#include "uText.h"

class QWidget;

namespace vedar {

// Controls that can keep themselves centred in their parent (the panels).
class ICentring {
 public:
  virtual ~ICentring() = default;
  virtual void SetCentreH(bool on) = 0;
  virtual void SetCentreV(bool on) = 0;
};

enum class TTextAlignment { Left, Right, Center };

// "left top right bottom", each a number of pixels or "*"; EConvertError for anything else.
void ApplyAnchorSpec(QWidget* control, std::string_view spec);
TAlign TextToAlign(std::string_view s);
TTextAlignment TextToAlignment(std::string_view s);
std::string FormatAction(std::string_view tmpl, std::string_view value, bool append);
std::string CommandArg(const TStringList& args, int index);
std::string StarField(std::string_view s, int n);
std::string StripProgramDir(std::string_view s);
std::string AskFileName(std::string_view filter);
void OpenHtml(TStringList& lines, std::string_view bodyAttributes);
void CloseHtml(TStringList& lines);
// Plain text made safe to stand in HTML text or a quoted attribute value (& < > " ' as entities).
std::string HtmlText(std::string_view text);
// The same for a course's own text: its character references ("&sup2;", "&#178;") stay as they are.
std::string HtmlTextKeepingReferences(std::string_view text);
void BusyCursor(bool on);
bool ByteToBool(int b);

// Replaces the file-open dialog (tests, headless runs); an empty function restores the dialog.
using FileDialogHook = std::function<std::string(const std::string& filter)>;
FileDialogHook SetFileDialogHook(FileDialogHook hook);

// The save-picture dialog: filter in the "text|pattern|text|pattern" form, the extension given
// to a name typed without one, and the proposed name; empty when the person cancels.
std::string AskSaveFileName(std::string_view filter, std::string_view defaultExt,
                            std::string_view proposed);
// Replaces the save dialog (tests, headless runs); an empty function restores the dialog.
using SaveDialogHook = std::function<std::string(const std::string& filter, const std::string& defaultExt,
                                                 const std::string& proposed)>;
SaveDialogHook SetSaveDialogHook(SaveDialogHook hook);

}  // namespace vedar
