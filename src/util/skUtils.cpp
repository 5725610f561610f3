/*
 * Turns structure-file text into effects on controls and pages: anchor specs become a control's
 * bounds and anchors, words become alignments, action templates and '*'-separated fields become
 * strings, and text becomes HTML. The open and save dialogs go through hooks kept in
 * function-local statics. With no hook set, Qt's dialogs run and a chosen name comes back through
 * ProgramName.
 */
#include "skUtils.h"

#include <cctype>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFileDialog>
#include <QGuiApplication>
#include <QWidget>

#include "uOsPath.h"
#include "uUtils.h"

namespace vedar {
namespace {

FileDialogHook& DialogHook() {
  // Empty until SetFileDialogHook stores one; while it is empty the Qt dialog runs.
  static FileDialogHook hook;
  return hook;
}

SaveDialogHook& SaveHook() {
  static SaveDialogHook hook;
  return hook;
}

// The pictures folder where the system names one that exists, else the home folder.
QString SaveFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

}  // namespace

void ApplyAnchorSpec(QWidget* control, std::string_view spec) {
  // The spec is split at single spaces into four fields. A missing field or a doubled space gives
  // an empty field, which is not "*" and so makes StrToInt throw EConvertError.
  std::string rest(spec);
  std::string field[4];
  for (std::string& f : field) f = CutAtFirst(rest, " ");
  bool given[4];
  int value[4] = {};
  for (int i = 0; i < 4; ++i) {
    given[i] = field[i] != "*";
    if (given[i]) value[i] = BoundedPlace(StrToInt(field[i]));
  }
  // Example "10 * * 20" in a 300x200 client with a 50x30 control: left is 10, top is 200-20-30 =
  // 150, right is 10+50 = 60 and bottom is 200-20 = 180, and left and bottom anchors are added.
  const bool hasLeft = given[0], hasTop = given[1], hasRight = given[2], hasBottom = given[3];
  // Centring is only ever switched on, for an axis with neither side given, and only for controls
  // that implement ICentring.
  if (auto* panel = dynamic_cast<ICentring*>(control)) {
    if (!hasLeft && !hasRight) panel->SetCentreH(true);
    if (!hasTop && !hasBottom) panel->SetCentreV(true);
  }
  const QWidget* parent = control->parentWidget();
  const QRect client = parent ? ClientRect(parent) : QRect();
  const int W = client.width(), H = client.height();
  const int w = control->width(), h = control->height();
  // Giving both sides stretches the control: "10 * 10 *" in a 300-wide client spans 10 to 290.
  const int left = hasLeft ? value[0] : hasRight ? W - value[2] - w : control->x();
  const int top = hasTop ? value[1] : hasBottom ? H - value[3] - h : control->y();
  const int right = hasRight ? W - value[2] : hasLeft ? left + w : control->x() + w;
  const int bottom = hasBottom ? H - value[3] : hasTop ? top + h : control->y() + h;
  TAnchors anchors = GetAnchors(control);
  if (hasRight) anchors |= akRight;
  if (hasLeft) anchors |= akLeft;
  if (hasTop) anchors |= akTop;
  if (hasBottom) anchors |= akBottom;
  SetAnchors(control, anchors);
  // Offsets beyond the client would make a negative size, so width and height stop at 0.
  SetBounds(control, QRect(left, top, std::max(0, right - left), std::max(0, bottom - top)));
}

TAlign TextToAlign(std::string_view s) {
  const std::string t = LowerCase(s);
  if (t == "top") return TAlign::Top;
  if (t == "bottom") return TAlign::Bottom;
  if (t == "left") return TAlign::Left;
  if (t == "right") return TAlign::Right;
  if (t == "client") return TAlign::Client;
  if (t == "custom") return TAlign::Custom;
  return TAlign::None;
}

TTextAlignment TextToAlignment(std::string_view s) {
  const std::string t = LowerCase(s);
  if (t == "left") return TTextAlignment::Left;
  if (t == "right") return TTextAlignment::Right;
  return TTextAlignment::Center;
}

std::string FormatAction(std::string_view tmpl, std::string_view value, bool append) {
  if (tmpl.empty()) return {};
  std::string out;
  const std::string_view word = "insert";
  size_t pos = 0;
  // Each case-sensitive "insert" is replaced: "go insert" with "a.htm" gives "go a.htm".
  for (size_t at; (at = tmpl.find(word, pos)) != std::string_view::npos; pos = at + word.size()) {
    out.append(tmpl.substr(pos, at - pos));
    out.append(value);
  }
  out.append(tmpl.substr(pos));
  // With append and no "insert" in the template, the value follows a '*': "goto" or "goto*" with
  // "p2" both give "goto*p2".
  if (append && out == tmpl) {
    if (out.back() != '*') out += '*';
    out.append(value);
  }
  return out;
}

std::string CommandArg(const TStringList& args, int index) {
  if (index < 0 || index >= static_cast<int>(args.size())) return {};
  const std::string& arg = args[static_cast<size_t>(index)];
  std::string copy = LowerCase(arg);
  // An open_file argument asks for a file instead: "Open_File(.bmp)" opens the dialog filtered by
  // "*.bmp", and a bare "open_file" by "*".
  if (CutAtFirst(copy, "(") == "open_file") return AskFileName("*" + TextBefore(copy, ")"));
  return arg;
}

std::string StarField(std::string_view s, int n) {
  if (n <= 0) return {};
  std::string rest(s);
  std::string field;
  for (int i = 0; i < n; ++i) {
    // Fields count from 1 at '*': field 2 of "a*b*c" is "b", and asking past the end, as field 3
    // of "a*b", gives empty.
    if (rest.empty() && i > 0) return {};
    field = CutAtFirst(rest, "*");
  }
  return field;
}

std::string StripProgramDir(std::string_view s) {
  if (s.find(':') == std::string_view::npos && !(s.size() > 0 && s[0] == '/')) return std::string(s);
  const size_t n = ProgramDir().size();
  // A name with ':' or a leading '/' loses as many leading characters as ProgramDir has, by length
  // alone: with "C:\prog\" (8 characters), "C:\prog\data\a.htm" becomes "data\a.htm".
  return n <= s.size() ? std::string(s.substr(n)) : std::string();
}

std::string AskFileName(std::string_view filter) {
  if (DialogHook()) return DialogHook()(std::string(filter));
  const QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                                      QString(), ToQString(filter));
  return chosen.isEmpty() ? std::string() : ProgramName(chosen);
}

FileDialogHook SetFileDialogHook(FileDialogHook hook) {
  // The previous hook is returned so the caller can restore it.
  FileDialogHook previous = std::move(DialogHook());
  DialogHook() = std::move(hook);
  return previous;
}

std::string AskSaveFileName(std::string_view filter, std::string_view defaultExt,
                            std::string_view proposed) {
  if (SaveHook()) return SaveHook()(std::string(filter), std::string(defaultExt), std::string(proposed));
  // "*.jpg|*.jpg|*.*|*.*": pairs of a description and its pattern, as Qt's "d (p);;d (p)".
  QStringList parts = ToQString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Each description pairs with the pattern after it; a last unpaired description is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + ')';
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(filters);
  QString ext = ToQString(defaultExt);
  // Qt takes the suffix without its dot.
  if (ext.startsWith('.')) ext.remove(0, 1);
  dialog.setDefaultSuffix(ext);
  // The person's pictures folder, not the current one: the program folder is read-only once
  // installed.
  const QString name = ToQString(proposed);
  if (QFileInfo(name).isRelative()) dialog.setDirectory(SaveFolder());
  dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return ProgramName(dialog.selectedFiles().first());
}

SaveDialogHook SetSaveDialogHook(SaveDialogHook hook) {
  SaveDialogHook previous = std::move(SaveHook());
  SaveHook() = std::move(hook);
  return previous;
}

void OpenHtml(TStringList& lines, std::string_view bodyAttributes) {
  lines.insert(lines.begin(), {"<html>", "<head></head>", "<body " + std::string(bodyAttributes) + ">"});
}

void CloseHtml(TStringList& lines) {
  lines.push_back("</body>");
  lines.push_back("</html>");
}

std::string HtmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  return out;
}

// The length of a character reference at the start of `s` ("&sup2;", "&#178;", "&#xB2;"), 0 when
// there is none.
static size_t ReferenceLength(std::string_view s) {
  if (s.size() < 3 || s[0] != '&') return 0;
  auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  size_t i = 1;
  if (s[1] == '#') {
    i = 2;
    const bool hex = i < s.size() && (s[i] == 'x' || s[i] == 'X');
    if (hex) ++i;
    const size_t digits = i;
    // At most eight digits are read: "&#178;" gives 6, and "&#x;" has no digits and gives 0.
    while (i < s.size() && i - digits < 8 &&
           (hex ? std::isxdigit(static_cast<unsigned char>(s[i])) != 0 : std::isdigit(static_cast<unsigned char>(s[i])) != 0))
      ++i;
    if (i == digits) return 0;
  } else {
    if (!std::isalpha(static_cast<unsigned char>(s[1]))) return 0;
    while (i < s.size() && i < 33 && alnum(s[i])) ++i;
  }
  // A ';' must follow at once, so "&amp" without one is escaped as plain text.
  return i < s.size() && s[i] == ';' ? i + 1 : 0;
}

std::string HtmlTextKeepingReferences(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (const size_t n = ReferenceLength(text.substr(i))) {
      out.append(text.substr(i, n));
      // The step is n - 1 because the loop's own ++i adds the last one.
      i += n - 1;
      continue;
    }
    out += HtmlText(text.substr(i, 1));
  }
  return out;
}

void BusyCursor(bool on) {
  if (on) {
    // Repeated on calls push only one wait cursor.
    if (!QGuiApplication::overrideCursor()) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    return;
  }
  // Pending events run under the wait cursor; then every override cursor is popped, including any
  // set elsewhere.
  QCoreApplication::processEvents();
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

// Only the low byte counts: 256 gives false, 257 gives true.
bool ByteToBool(int b) { return (b & 0xFF) != 0; }

}  // namespace vedar
