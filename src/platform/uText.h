#pragma once
// Code page 1251 is the program's text: everything in the core is std::string of 1251 bytes.
// Conversion happens only at the edges (widgets, parsers, the file system).
#include <string>
#include <string_view>
#include <vector>

class QString;

namespace vedar {

// The program's list of lines (1251 text), in order.
using TStringList = std::vector<std::string>;

std::string Cp1251ToUtf8(std::string_view s);
// Characters that 1251 cannot hold become '?'; `ok` (when given) says whether all could.
std::string Utf8ToCp1251(std::string_view s, bool* ok = nullptr);

// Where the bytes stop being well-formed UTF-8 (npos when they never do). `multiByte` (when
// given) says whether a letter of more than one byte comes before that place.
size_t Utf8InvalidAt(std::string_view s, bool* multiByte = nullptr);

// The program's own texts are written as UTF-8 in the sources; this gives their 1251 form.
inline std::string T1251(std::string_view utf8) { return Utf8ToCp1251(utf8); }

QString ToQString(std::string_view s1251);
std::string FromQString(const QString& s, bool* ok = nullptr);

// Case mapping of the system: Latin A-Z, Cyrillic А-Я and Ё only.
char LowerChar1251(char c);
char UpperChar1251(char c);
std::string LowerCase(std::string_view s);
std::string UpperCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);

// Blanks and control characters (bytes up to 0x20) off both ends.
std::string Trim(std::string_view s);

}  // namespace vedar
