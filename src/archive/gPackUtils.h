#pragma once
// One-call loaders over the archive lookup: a stream, a text, a list of lines, a bitmap, a file on
// the disk for players that need one.
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <functional>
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
// Decoded by its content, whatever the name says (see DecodePicture). EInvalidGraphic when the
// content cannot be decoded or claims too large a size; a missing ".bmp" file gives an empty bitmap.
std::unique_ptr<QImage> LoadBitmapFile(const std::string& fileName);
// The same, with the picture's size in the file in `natural`; a JPEG is decoded reduced as far as
// it still covers the size `wanted` gives for that natural size (empty: whole, see DecodeJpeg).
std::unique_ptr<QImage> LoadBitmapFile(const std::string& fileName,
                                       const std::function<QSize(QSize natural)>& wanted, QSize& natural);
// A file on the disk with the content of a program name, for players that read files: the file
// itself when the disk has it, else the archive's copy taken out into `folder` (made on first
// use and kept by the caller for as long as the file plays). Empty when neither holds the name or
// the copy cannot be written.
QString DiskFileOf(const std::string& fileName, std::unique_ptr<QTemporaryDir>& folder);

}  // namespace vedar
