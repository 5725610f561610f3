#pragma once
// One-call loaders over the archive lookup: a stream, a text, a list of lines, a bitmap.
#include <QImage>
#include <memory>
#include <string>
#include <string_view>

#include "gPack.h"

namespace vedar {

// Lines cut at CR LF, lone CR and lone LF; the text ends at its first zero byte; a final line
// without a break is a line, a break at the very end adds none.
TStringList SplitLines(std::string_view bytes);

std::unique_ptr<TPack> OpenPackStream(const std::string& fileName);
// Every line followed by CR LF.
std::string LoadTextFile(const std::string& fileName);
std::unique_ptr<TStringList> LoadStringList(const std::string& fileName);
// ".bmp" (any case) as a Windows bitmap, anything else as JPEG. EInvalidGraphic when the
// content cannot be decoded; a missing ".bmp" file gives an empty bitmap.
std::unique_ptr<QImage> LoadBitmapFile(const std::string& fileName);

}  // namespace vedar
