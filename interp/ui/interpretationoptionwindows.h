#pragma once
// The four option windows of the interpretation documents: radix, returns, relocation and
// the election themes. Each box edits one option of the options handed in; "?" opens the box's
// source text; "Применить" asks for the document.
#include "interp/documentoptions.h"
#include "core/utf8text.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace vm {

// What an option window asks of the shell.
class OptionWindowShell {
 public:
  virtual ~OptionWindowShell() = default;
  // "?" of a box: its source text (Windows-1251 path below the program folder).
  virtual void openSourceText(const std::string& relativePath) = 0;
  virtual void requestDocument() = 0;  // "Применить", once the window has closed
  virtual void openHelp(const Utf8Text& topic) = 0;
};

// The return window also asks which return the chart is.
class ReturnOptionWindowShell : public OptionWindowShell {
 public:
  virtual std::string returnKind() const = 0;  // "соляр" or "лунар" (Windows-1251)
};

// The common frame: instruction, boxes with their "?" buttons, and the buttons below.
class InterpretationOptionWindow : public QDialog {
  Q_OBJECT
 public:
  struct Box {
    bool* option;
    std::string sourceText;  // empty: no "?" button
  };
  QCheckBox* box(int i) const { return boxes_[i]; }
  int boxCount() const { return static_cast<int>(boxes_.size()); }
  QPushButton* sourceButton(int i) const { return sourceButtons_[i]; }
  QPushButton* applyButton() const { return apply_; }
  QPushButton* closeButton() const { return close_; }
  // What "?" of box i opens (Windows-1251, relative).
  std::string sourceTextOf(int i) const { return boxesSpec_[i].sourceText; }

 protected:
  InterpretationOptionWindow(const QString& caption, const QString& instruction,
                             std::vector<Box> boxes, std::vector<QString> captions,
                             OptionWindowShell& shell, const Utf8Text& helpTopic,
                             QWidget* parent);
  void setBoxCaption(int i, const QString& caption);
  void setSourceText(int i, const std::string& path) { boxesSpec_[i].sourceText = path; }
  void keyPressEvent(QKeyEvent* event) override;

  OptionWindowShell& shell_;

 private:
  std::vector<Box> boxesSpec_;
  std::vector<QCheckBox*> boxes_;
  std::vector<QPushButton*> sourceButtons_;
  QPushButton* apply_ = nullptr;
  QPushButton* close_ = nullptr;
};

class RadixInterpretationWindow : public InterpretationOptionWindow {
  Q_OBJECT
 public:
  RadixInterpretationWindow(RadixDocumentOptions& options, OptionWindowShell& shell,
                            QWidget* parent = nullptr);
};

class ReturnInterpretationWindow : public InterpretationOptionWindow {
  Q_OBJECT
 public:
  // The captions follow the shell's return kind.
  ReturnInterpretationWindow(ReturnDocumentOptions& options, ReturnOptionWindowShell& shell,
                             QWidget* parent = nullptr);
  void refreshCaptions();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ReturnOptionWindowShell& returnShell_;
  QTimer* timer_ = nullptr;
};

class RelocationInterpretationWindow : public InterpretationOptionWindow {
  Q_OBJECT
 public:
  RelocationInterpretationWindow(RelocationDocumentOptions& options, OptionWindowShell& shell,
                                 QWidget* parent = nullptr);
};

class ElectionThemesWindow : public InterpretationOptionWindow {
  Q_OBJECT
 public:
  ElectionThemesWindow(ElectionThemeOptions& options, OptionWindowShell& shell,
                       QWidget* parent = nullptr);
};

}  // namespace vm
