/*
 * Routes messages and yes/no questions through replaceable std::function slots held in
 * function-local statics. ShowMessage prefers an installed message handler. Otherwise, when a
 * QApplication exists, it shows a QMessageBox or the skinned window through the presenter; without
 * one it prints to standard error. AskYesNo tries the question handler, the message handler, the
 * question window presenter and the plain box in that order, and answers false wherever no person
 * can reply. The Set functions swap in a new slot value and return the old one, which the Scoped
 * classes put back on destruction.
 */
#include "uMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "uText.h"

namespace vedar {
namespace {

// Function-local statics are built on first use, so a handler can be set from any static
// initialiser; an empty function means none is installed.
MessageHandler& Handler() {
  static MessageHandler handler;
  return handler;
}

QuestionHandler& Questions() {
  static QuestionHandler handler;
  return handler;
}

MessageWindowPresenter& Presenter() {
  static MessageWindowPresenter presenter;
  return presenter;
}

QuestionWindowPresenter& QuestionPresenter() {
  static QuestionWindowPresenter presenter;
  return presenter;
}

// QMessageBox needs a QApplication; a QCoreApplication or QGuiApplication alone gives false here.
bool HasWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

QString CaptionOf(const Message& m) {
  return m.caption.empty() ? QApplication::applicationDisplayName() : ToQString(m.caption);
}

void DefaultHandler(const Message& m) {
  if (HasWidgets()) {
    // A presenter that returns false lets the plain box below show the message.
    if (m.window && Presenter() && Presenter()(m)) return;
    const QString caption = CaptionOf(m);
    // A custom font or colour needs a box object, which always shows the Information icon whatever
    // the kind.
    if (m.font || m.fontColor) {
      QMessageBox box(QMessageBox::Information, caption, ToQString(m.text), QMessageBox::Ok,
                      QApplication::activeWindow());
      if (m.font) box.setFont(*m.font);
      if (m.fontColor) {
        QPalette pal = box.palette();
        pal.setColor(QPalette::WindowText, *m.fontColor);
        box.setPalette(pal);
      }
      box.exec();
      return;
    }
    switch (m.kind) {
      case MessageKind::Error: QMessageBox::critical(QApplication::activeWindow(), caption, ToQString(m.text)); break;
      case MessageKind::Warning: QMessageBox::warning(QApplication::activeWindow(), caption, ToQString(m.text)); break;
      default: QMessageBox::information(QApplication::activeWindow(), caption, ToQString(m.text)); break;
    }
    return;
  }
  PrintMessageToStderr(m);
}

bool DefaultQuestion(const Message& m) {
  QMessageBox box(QMessageBox::Question, CaptionOf(m), ToQString(m.text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
  // Enter on the box keeps what there is; Escape and closing the box answer "Нет" as well.
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

}  // namespace

void PrintMessageToStderr(const Message& m) {
  // Newlines become spaces so each message stays on one line.
  std::string line = m.caption.empty() ? m.text : m.caption + ": " + m.text;
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  std::fprintf(stderr, "%s\n", Cp1251ToUtf8(line).c_str());
}

void ShowMessage(const std::string& text) { ShowMessage(Message{MessageKind::Info, {}, text}); }

void ShowMessage(const Message& message) {
  if (Handler())
    Handler()(message);
  else
    DefaultHandler(message);
}

bool AskYesNo(const std::string& text) {
  const Message question{MessageKind::Question, {}, text};
  if (Questions()) return Questions()(question);
  // A message handler alone is only told the question; the answer is then false.
  if (Handler()) {
    Handler()(question);
    return false;
  }
  if (HasWidgets()) {
    if (QuestionPresenter())
      if (const std::optional<bool> answer = QuestionPresenter()(question)) return *answer;
    return DefaultQuestion(question);
  }
  PrintMessageToStderr(question);
  return false;
}

MessageWindowPresenter SetMessageWindowPresenter(MessageWindowPresenter presenter) {
  MessageWindowPresenter previous = std::move(Presenter());
  Presenter() = std::move(presenter);
  return previous;
}

QuestionWindowPresenter SetQuestionWindowPresenter(QuestionWindowPresenter presenter) {
  QuestionWindowPresenter previous = std::move(QuestionPresenter());
  QuestionPresenter() = std::move(presenter);
  return previous;
}

QuestionHandler SetQuestionHandler(QuestionHandler handler) {
  QuestionHandler previous = std::move(Questions());
  Questions() = std::move(handler);
  return previous;
}

ScopedQuestionHandler::ScopedQuestionHandler(QuestionHandler handler)
    : previous_(SetQuestionHandler(std::move(handler))) {}

// Nested scoped handlers must be destroyed in reverse order; otherwise an outer one puts back a
// stale handler.
ScopedQuestionHandler::~ScopedQuestionHandler() { SetQuestionHandler(std::move(previous_)); }

MessageHandler SetMessageHandler(MessageHandler handler) {
  MessageHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

ScopedMessageHandler::ScopedMessageHandler(MessageHandler handler)
    : previous_(SetMessageHandler(std::move(handler))) {}

ScopedMessageHandler::~ScopedMessageHandler() { SetMessageHandler(std::move(previous_)); }

}  // namespace vedar
