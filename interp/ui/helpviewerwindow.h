#pragma once
// The help viewer: one help topic at a time (or an interpretation document the output
// window hands over to be read aloud), with the reading tool bar and "W", which opens the
// shown topic in the word processor. It stays on top and keeps its place once shown.
#include "core/utf8text.h"
#include "interp/ui/readingpane.h"

#include <QTemporaryDir>
#include <QWidget>

#include <filesystem>
#include <string>

class QTimer;
class QToolButton;

namespace vm {

class HelpViewerWindow : public QWidget {
 public:
  // settings: the program's live speech settings (whether a shown topic is read at once).
  HelpViewerWindow(SpeechEngine& engine, const SpeechSettings& settings, ReadingShell& shell,
                   QWidget* parent = nullptr);

  // Shows the topic of the title; a topic that is missing is named in a message
  // and the viewer stays as it was. With automatic reading on, the topic is read one
  // second after it shows. False when the topic could not be shown.
  bool openTopic(const Utf8Text& title, int scrollPosition = 0);
  // Shows a rich-text (or plain) document under the caption and reads it aloud.
  bool readDocument(const std::filesystem::path& file, const QString& caption);
  // Shows it without reading (a composed document the program shows itself). False, and a
  // message, when the file cannot be read.
  bool showDocument(const std::filesystem::path& file, const QString& caption);
  // Shows a list the program wrote (Windows-1251 text) under the caption, without reading
  // it aloud, at the left edge of the screen. The working copy of the last topic is
  // removed, so "W" cannot open a stale topic. False when the list could not be read.
  bool showList(const std::filesystem::path& file, const QString& caption);
  int scrollPosition() const;
  // The working copy h.rtf of the shown topic, in the viewer's scratch folder under the
  // temporary folder; the folder goes with the viewer when the program quits. Empty when
  // no scratch folder could be made.
  std::filesystem::path workingCopy() const;
  const Utf8Text& topicTitle() const { return title_; }
  ReadingPane& pane() { return *pane_; }
  QToolButton& wordButton() { return *word_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void openInWordProcessor();
  void place(const Utf8Text& title);
  bool showFile(const std::filesystem::path& file, const QString& caption, const QString& failureCaption);

  ReadingPane* pane_ = nullptr;
  QToolButton* word_ = nullptr;
  QTimer* speechTimer_ = nullptr;
  Utf8Text title_;
  std::filesystem::path source_;  // the shown topic's file in HELP
  QTemporaryDir scratch_;         // the working copy's folder, removed with the viewer
};

}  // namespace vm
