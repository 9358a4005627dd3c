/*
 * Joins a text view and a tool bar to a SpeechReader, for which the pane is also the host: the
 * pane passes text and pause commands down, and the reader can ask it for settings and a
 * dictionary, move the caret, and report an end or a failure. Buttons and function keys lead to
 * the same methods. The pause button holds the visible pause state, so code that changes it must
 * decide whether its toggled signal should reach the reader.
 */
#include "interp/ui/readingpane.h"

#include "ui/messages.h"
#include "ui/readingview.h"
#include "ui/failureguard.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "interp/pronunciationdictionary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

ReadingPane::ReadingPane(SpeechEngine& engine, const SpeechSettings& settings, ReadingKind kind,
                         ReadingShell& shell, const Utf8Text& helpTopic, QWidget* parent)
    : QWidget(parent), settings_(settings), shell_(shell), kind_(kind) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  bar_ = new QHBoxLayout;
  layout->addLayout(bar_);
  text_ = new QTextEdit(this);
  MakeReadingView(*text_);
  text_->setFrameShape(QFrame::NoFrame);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(13);
  text_->setFont(font);
  layout->addWidget(text_);

  bar_->addWidget(new QLabel(QStringLiteral("Озвучить"), this));
  auto* read = button(QStringLiteral("▶"), QStringLiteral(" Читать текст  ( F5 ) "));
  auto* fromCursor = button(QStringLiteral("▶|"), QStringLiteral(" Читать от курсора  ( F6 ) "));
  pause_ = button(QStringLiteral("II"), QStringLiteral(" Пауза  ( F7 ) "));
  pause_->setCheckable(true);
  auto* stopButton = button(QStringLiteral("■"), QStringLiteral(" Стоп  ( F8 ) "));
  auto* settingsButton = button(QStringLiteral("Настройки"), QStringLiteral(" Настройки  ( F9 ) "));
  auto* engineButton =
      button(QStringLiteral("Голос"), QStringLiteral(" Установить голосовой движок  ( F10 ) "));
  // The help viewer answers to F1 and the other kinds to F2; the tool tip here and the shortcut
  // below must agree.
  const QString helpKey = kind == ReadingKind::HelpViewer ? QStringLiteral("F1") : QStringLiteral("F2");
  auto* help = button(QStringLiteral("?"), QStringLiteral(" Справка  ( %1 ) ").arg(helpKey));
  bar_->addStretch();

  auto openHelp = [this, topic = helpTopic] {
    if (!topic.empty()) shell_.openHelp(topic);
  };
  auto openSettings = [this] { shell_.showSpeechSettings(); };
  auto openEngine = [this] { OpenVoiceEnginePage(window(), shell_); };
  connect(read, &QToolButton::clicked, this, GuardedCommand(this, [this] { this->read(); }));
  connect(fromCursor, &QToolButton::clicked, this, GuardedCommand(this, [this] { readFromCursor(); }));
  connect(pause_, &QToolButton::toggled, this, [this](bool down) { setPaused(down); });
  connect(stopButton, &QToolButton::clicked, this, GuardedCommand(this, [this] { stop(); }));
  connect(settingsButton, &QToolButton::clicked, this, GuardedCommand(this, openSettings));
  connect(engineButton, &QToolButton::clicked, this, GuardedCommand(this, openEngine));
  connect(help, &QToolButton::clicked, this, GuardedCommand(this, openHelp));

  // The keys work anywhere in the window.
  auto key = [this](Qt::Key k, auto f) {
    auto* s = new QShortcut(QKeySequence(k), this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, std::move(f));
  };
  key(Qt::Key_F5, [this] { this->read(); });
  key(Qt::Key_F6, [this] { readFromCursor(); });
  // Toggles the button instead of calling setPaused(), so that the key and a click take the same
  // path through the toggled signal.
  key(Qt::Key_F7, [this] { pause_->toggle(); });
  key(Qt::Key_F8, [this] { stop(); });
  key(Qt::Key_F9, openSettings);
  key(Qt::Key_F10, openEngine);
  key(kind == ReadingKind::HelpViewer ? Qt::Key_F1 : Qt::Key_F2, openHelp);

  reader_ = std::make_unique<SpeechReader>(engine, static_cast<ReadingHost&>(*this));
}

ReadingPane::~ReadingPane() = default;

QToolButton* ReadingPane::button(const QString& text, const QString& hint) {
  auto* b = new QToolButton(this);
  b->setText(text);
  b->setToolTip(hint);
  b->setAutoRaise(true);
  // Without focus of their own, the buttons leave the keyboard focus in the text when clicked.
  b->setFocusPolicy(Qt::NoFocus);
  bar_->addWidget(b);
  return b;
}

// Takes the colour again at each showing, so a colour changed while the pane was hidden appears.
void ReadingPane::showEvent(QShowEvent* event) {
  applyReadingColour();
  QWidget::showEvent(event);
}

void ReadingPane::applyReadingColour() {
  // Red in the low byte.
  const int c = shell_.readingColour();
  QPalette p = text_->palette();
  // For example, 0xE0FFFF gives red 255, green 255 and blue 224, a pale yellow.
  p.setColor(QPalette::Base, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  text_->setPalette(p);
}

void ReadingPane::read() {
  applyReadingColour();
  // Comes before the reader starts, because readingDictionary() loads the dictionary afresh at
  // each call.
  shell_.keepEditedDictionary();
  // With the signal let through, releasing a pressed pause button would call setPaused(false) and
  // resume the old reading just before the new one starts.
  const QSignalBlocker block(pause_);
  pause_->setChecked(false);
  const QTextCursor c = text_->textCursor();
  // A selection from 10 to 25 is passed as start 10 and length 15; no selection is passed as 0 and
  // 0. The whole text goes along in both cases, so positions count from its beginning.
  const int start = c.hasSelection() ? c.selectionStart() : 0;
  const int length = c.hasSelection() ? c.selectionEnd() - c.selectionStart() : 0;
  reader_->read(text_->toPlainText(), start, length, kind_);
}

void ReadingPane::readFromCursor() {
  QTextCursor c = text_->textCursor();
  // Dropping the selection keeps the cursor's moving end: after selecting 10 to 25 forwards,
  // reading starts at 25. The rest of the text is then selected, so read() needs no separate case.
  c.clearSelection();
  c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  text_->setTextCursor(c);
  read();
}

void ReadingPane::setPaused(bool paused) {
  // Called from code, this only presses or releases the button; the toggled signal then calls
  // again with the states equal, and that second call reaches the reader once.
  if (pause_->isChecked() != paused) {
    pause_->setChecked(paused);  // comes back here through the button
    return;
  }
  pause_->setToolTip(paused ? QStringLiteral(" Продолжить  ( F7 ) ") : QStringLiteral(" Пауза  ( F7 ) "));
  if (paused) reader_->pause();
  else reader_->resume();
}

void ReadingPane::stop() {
  // The blocked signal keeps the release from resuming speech that is about to stop, which is why
  // the tool tip is reset by hand below.
  const QSignalBlocker block(pause_);
  pause_->setChecked(false);
  pause_->setToolTip(QStringLiteral(" Пауза  ( F7 ) "));
  reader_->stop();
}

void ReadingPane::moveCaret(int position) {
  QTextCursor c = text_->textCursor();
  // characterCount() includes the closing paragraph mark: "abc" counts 4, so the last valid
  // position is 3, after the "c". Positions outside the text are clamped, not rejected.
  const int last = std::max(0, text_->document()->characterCount() - 1);
  c.setPosition(std::clamp(position, 0, last));
  text_->setTextCursor(c);
  text_->ensureCursorVisible();
}

SpeechSettings ReadingPane::readingSettings() const { return settings_; }

Lines ReadingPane::readingDictionary(const std::string& voice) const {
  return ReadLinesOrDefaults(DictionaryPath(voice));
}

// The signal is left unblocked here, so a pressed button also gets its tool tip back through
// setPaused().
void ReadingPane::readingFinished() { pause_->setChecked(false); }

void ReadingPane::readingFailed(const QString& message) {
  // Resets the pause button and the reader first, so the pane is ready for another attempt when
  // the message appears.
  stop();
  ShowWarning(window(), QStringLiteral("Чтение вслух"), message);
}

void ShowWarning(QWidget* parent, const QString& caption, const QString& text) {
  ShowLeftOpenMessageBox(parent, QMessageBox::Warning, caption, text);
}

// Prefers the page in the program folder and falls back to naming the needed packages when that
// page does not exist.
void OpenVoiceEnginePage(QWidget* parent, ReadingShell& shell) {
  const auto page = ProgramFolder::path("TTS Engines.htm");
  if (std::filesystem::exists(page)) {
    shell.openOnDesktop(page);  // a page no program opens is reported by the opener
    return;
  }
  ShowWarning(parent, QStringLiteral("Голосовой движок"),
              QStringLiteral("Для чтения вслух нужен речевой синтезатор espeak-ng с русским "
                             "голосом (пакеты libespeak-ng1 и espeak-ng-data)."));
}

}  // namespace vm
