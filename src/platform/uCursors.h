#pragma once
// The program's cursor numbers: zero and the negative ones are stock shapes, 140..144 its own.
#include <QCursor>
#include <string>

namespace vedar {

constexpr int crZoom = 140;
constexpr int crZoomIn = 141;
constexpr int crZoomOut = 142;
constexpr int crHandOpened = 143;
constexpr int crHandClosed = 144;

// Any number it does not know gives the arrow. Needs a QGuiApplication.
QCursor CursorForNumber(int n);

// An identifier such as "crHandPoint" (ASCII case ignored) -> its number; ok is false for any
// other text, which the caller then reads as a number.
int CursorNumberFromText(const std::string& text, bool& ok);

}  // namespace vedar
