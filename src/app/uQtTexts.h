#pragma once
// Qt's own texts (the file and print dialogs, the file list's types) in Russian, whatever the
// system's language: Debian's translation of Qt, and the few texts it lacks.
#include <QTranslator>

namespace vedar {

// Installs the translations for its lifetime; needs the application object.
class TQtTexts {
 public:
  TQtTexts();
  ~TQtTexts();
  TQtTexts(const TQtTexts&) = delete;
  TQtTexts& operator=(const TQtTexts&) = delete;

 private:
  // The texts Qt 6 gained after Debian's translation was made.
  class TMissing : public QTranslator {
   public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
  };

  QTranslator qt_;
  TMissing missing_;
};

}  // namespace vedar
