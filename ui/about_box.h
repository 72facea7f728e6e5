// The About box: the program's name and version, what it does, the
// arithmetic its numbers are computed in, and the licence with its text.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace goniogrid::ui {

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  // Opens the one About box, modal to the window of `owner`, without waiting
  // for it to be closed, or brings the open one forward. It goes when it is
  // closed (by "Закрыть" or Esc).
  static TAboutBox* Open(QWidget* owner);

  // "goniogrid 1.0.0.0", as the first line of `goniogrid --version`.
  QLabel* NameLine() const { return name_; }
  QLabel* WhatLine() const { return what_; }
  // "Арифметика: x87 extended …".
  QLabel* ArithmeticLine() const { return arithmetic_; }
  QLabel* LicenseLine() const { return license_; }
  // The text of LICENSE, each paragraph on one line (the box wraps them).
  QPlainTextEdit* LicenseText() const { return license_text_; }

 private:
  explicit TAboutBox(QWidget* owner);

  QLabel* name_ = nullptr;
  QLabel* what_ = nullptr;
  QLabel* arithmetic_ = nullptr;
  QLabel* license_ = nullptr;
  QPlainTextEdit* license_text_ = nullptr;
};

}  // namespace goniogrid::ui
