#pragma once
// The four option windows of the interpretation documents: radix, returns, relocation and
// the election themes. Each box edits one option of documentState(); "?" opens the box's
// source text; "Применить" asks for the document.
#include "interp/documentoptions.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace vm {

struct OptionWindowActions {
  std::function<void(const std::string& relativePath)> openSourceText;  // Windows-1251 path
  std::function<void()> requestDocument;                               // after "Применить"
  std::function<void(const char* topicUtf8)> openHelp;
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
                             OptionWindowActions actions, const char* helpTopicUtf8,
                             QWidget* parent);
  void setBoxCaption(int i, const QString& caption);
  void setSourceText(int i, const std::string& path) { boxesSpec_[i].sourceText = path; }
  void keyPressEvent(QKeyEvent* event) override;

  OptionWindowActions actions_;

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
  RadixInterpretationWindow(RadixDocumentOptions& options, OptionWindowActions actions,
                            QWidget* parent = nullptr);
};

class ReturnInterpretationWindow : public InterpretationOptionWindow {
  Q_OBJECT
 public:
  // `returnKind` gives "соляр" or "лунар" (Windows-1251); the captions follow it.
  ReturnInterpretationWindow(ReturnDocumentOptions& options, std::function<std::string()> returnKind,
                             OptionWindowActions actions, QWidget* parent = nullptr);
  void refreshCaptions();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::function<std::string()> returnKind_;
  QTimer* timer_ = nullptr;
};

class RelocationInterpretationWindow : public InterpretationOptionWindow {
  Q_OBJECT
 public:
  RelocationInterpretationWindow(RelocationDocumentOptions& options, OptionWindowActions actions,
                                 QWidget* parent = nullptr);
};

class ElectionThemesWindow : public InterpretationOptionWindow {
  Q_OBJECT
 public:
  ElectionThemesWindow(ElectionThemeOptions& options, OptionWindowActions actions,
                       QWidget* parent = nullptr);
};

}  // namespace vm
