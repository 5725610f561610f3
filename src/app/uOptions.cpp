/*
 * Reads options.txt's name=value lines into a TOptions and fills the test list, and expands %s
 * format texts. Value finds a line by its name; LoadOptions pulls each setting through it and puts
 * the program folder before the three answer-file names. It runs the timer check and each list
 * fill through FillOption, so a conversion failure names the option it came from. FormatOne and
 * FormatTwo substitute placeholders from left to right.
 */
#include "uOptions.h"

#include "uErrors.h"
#include "uUtils.h"

namespace vedar {

// Lines are scanned in file order, so with a duplicate name the first line wins, and a line
// without '=' is skipped. The name is the untrimmed text before the first '=', and the value is
// everything after it.
std::string TKeepData::Value(std::string_view key) const {
  for (const std::string& line : lines_) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos && SameText(std::string_view(line).substr(0, eq), key)) return line.substr(eq + 1);
  }
  return {};
}

int TKeepData::IntValue(std::string_view key) const { return StrToInt(Value(key)); }

namespace {

// Runs a list fill and names the option when one of its items is not a number.
template <class Fill>
void FillOption(const char* name, Fill fill) {
  // Only EConvertError is rewrapped, with the option name and options.txt put before the inner
  // reason; any other exception passes through unchanged.
  try {
    fill();
  } catch (const EConvertError& e) {
    throw EConvertError(T1251("Неверное значение параметра ") + name + T1251(" в options.txt: ") + e.what());
  }
}

}  // namespace

TOptions LoadOptions(const TKeepData& data, TArrayInt& testList) {
  TOptions o;
  o.dirTest = data.Value("dir_test");
  o.dirJournal = data.Value("dir_journal");
  o.beforeTest = data.Value("before_test");
  o.cReadLink = data.Value("cReadLink");
  o.cSoundLink = data.Value("cSoundLink");
  o.cAnsverTemplate = data.Value("cAnsverTemplate");
  // Only the first character is dropped, and only when it is '<'; an absent option stays empty.
  if (!o.cAnsverTemplate.empty() && o.cAnsverTemplate[0] == '<') o.cAnsverTemplate.erase(0, 1);
  o.defTextAnsver = data.Value("defTextAnsver");
  // Plain concatenation: an absent option leaves just ProgramDir() in the field.
  o.trueAnsv = ProgramDir() + data.Value("true_ansv");
  o.falseAnsv = ProgramDir() + data.Value("false_ansv");
  o.defAnsv = ProgramDir() + data.Value("def_ansv");
  o.colorTrue = data.Value("color_true");
  o.colorFalse = data.Value("color_false");
  o.colorText = data.Value("color_text");
  o.dirInfo = data.Value("dir_info");
  // Blanks around the value are trimmed before conversion, so "answer_key= 0 " reads the same as
  // "answer_key=0".
  o.answerKey = TextToBool(Trim(data.Value("answer_key")), true);
  // The range checks run inside the fill, so their own EConvertError also gets the "timer" prefix,
  // just as a non-numeric value from IntValue does.
  FillOption("timer", [&] {
    o.timerMinutes = data.IntValue("timer");
    // The countdown needs at least a minute: with 0 the exam would be checked before it is shown.
    if (o.timerMinutes < 1) throw EConvertError("'" + data.Value("timer") + T1251("' меньше одной минуты"));
    // The countdown and the time used are counted in seconds of 32 bits.
    if (o.timerMinutes > kMaxTimerMinutes)
      throw EConvertError("'" + data.Value("timer") + T1251("' больше ") + std::to_string(kMaxTimerMinutes) +
                          T1251(" минут"));
  });
  // Cleared first, so loading again does not add to the previous list. The six fills run in the
  // order written, and the first one that throws ends the load.
  testList.Clear();
  FillOption("count_test", [&] { testList.AddList(data.Value("count_test"), ";"); });
  FillOption("file_test", [&] { testList.FillFileName(data.Value("file_test"), ";", 0); });
  FillOption("type_test", [&] { testList.FillType(data.Value("type_test"), ";", 0); });
  FillOption("need_title", [&] { testList.FillNeedTitle(data.Value("need_title"), ";", 0); });
  FillOption("from_test", [&] { testList.FillFrom(data.Value("from_test"), ";", 0); });
  FillOption("to_test", [&] { testList.FillTo(data.Value("to_test"), ";", 0); });
  return o;
}

// The second argument is empty, so a second %s in the format expands to nothing.
std::string FormatOne(std::string_view format, std::string_view arg) { return FormatTwo(format, arg, {}); }

// One pass over the format. The first %s takes first, the second takes second and any later one
// takes nothing; "%%" gives one '%', and any other '%', including a trailing one, is copied.
// Example: "a%s b%s %%" with "x" and "y" gives "ax by %".
std::string FormatTwo(std::string_view format, std::string_view first, std::string_view second) {
  std::string out;
  int used = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == 's') {
        out.append(used == 0 ? first : used == 1 ? second : std::string_view());
        ++used;
        ++i;
        continue;
      }
      if (format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

}  // namespace vedar
