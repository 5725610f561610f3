#pragma once
// The settings file options.txt: name=value lines without sections.
#include <string>
#include <string_view>

#include "uArrayInt.h"
#include "uText.h"

namespace vedar {

// The settings lines with their two lookups.
class TKeepData {
 public:
  explicit TKeepData(TStringList lines) : lines_(std::move(lines)) {}
  // The text after the first "=" of the first line whose name (text before it) is the key,
  // compared without regard to case; untrimmed; empty when there is none.
  std::string Value(std::string_view key) const;
  // The value as a decimal integer; EConvertError for a missing or non-numeric value.
  int IntValue(std::string_view key) const;

 private:
  TStringList lines_;
};

// The longest exam the timer option may ask for: 1,000,000 minutes (almost two years) keeps every
// count of seconds well inside 32 bits.
inline constexpr int kMaxTimerMinutes = 1000000;

struct TOptions {
  int timerMinutes = 0;
  std::string dirTest;
  std::string dirJournal;
  std::string beforeTest;
  std::string cReadLink;
  std::string cSoundLink;
  std::string cAnsverTemplate;  // without its leading "<"
  std::string defTextAnsver;
  std::string trueAnsv;   // program folder + name
  std::string falseAnsv;
  std::string defAnsv;
  std::string colorTrue, colorFalse, colorText, dirInfo;
  // answer_key: Ctrl+O fills in the right answers during an exam (a teacher's key); "0" or
  // "false" turns it off for pupils.
  bool answerKey = true;
};

// Reads the options and the test list. Throws EConvertError naming the option when the timer or a
// list item is not a whole number (the program cannot start with such a list).
TOptions LoadOptions(const TKeepData& data, TArrayInt& testList);
// Replaces the one %s of a format text ("%%" stays a percent sign).
std::string FormatOne(std::string_view format, std::string_view arg);
// Replaces the %s placeholders in order.
std::string FormatTwo(std::string_view format, std::string_view first, std::string_view second);

}  // namespace vedar
