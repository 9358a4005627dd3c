/*
 * Edits the live speech settings in place, and one voice's pronunciation dictionary as plain text.
 * A control's change reaches the shared settings at once through takeControls, while SPEECH is
 * written on closing, on a first start and when the remembered voice had to be replaced. The
 * dictionary goes through its file: loadEditor brings the file of editorVoice_ into the editor,
 * and saving, adding and merging write the file and then load it again. Two flags guard this
 * traffic: showing_ silences the controls' signals while code sets them, and editorRead_ keeps an
 * unreadable dictionary from being overwritten by an empty editor.
 */
#include "interp/ui/speechsettingswindow.h"

#include "core/fileops.h"
#include "core/readordefaults.h"
#include "ui/buttonrow.h"
#include "ui/failureguard.h"
#include "ui/filequestions.h"
#include "interp/filereadmessage.h"

#include "core/cp1251.h"
#include "core/programfolder.h"
#include "interp/pronunciationdictionary.h"
#include "interp/ui/readingpane.h"
#include "interp/speechreader.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace vm {
namespace {

QSlider* slider(int min, int max, QWidget* parent) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setRange(min, max);
  // A click on the groove, Page Up or Page Down moves the value by two instead of Qt's default
  // ten.
  s->setPageStep(2);
  return s;
}

// An empty editor gives no lines rather than one empty line, and a single trailing empty line is
// dropped, so a final line end adds nothing: "a\nb\n" gives a and b, while "a\n\n" still keeps one
// empty line after a.
Lines editorLines(const QPlainTextEdit& editor) {
  Lines lines;
  const QString text = editor.toPlainText();
  if (text.isEmpty()) return lines;
  for (const QString& l : text.split(u'\n')) lines.push_back(FromQString(l));
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Line ends stand only between the lines, so editorLines splits the text into as many lines again,
// unless the last one is empty.
QString joined(const Lines& lines) {
  QStringList out;
  for (const auto& l : lines) out << ToQString(l);
  return out.join(u'\n');
}

}  // namespace

// The pronunciation test reads without a dictionary and moves no caret; a failure is
// told over the window.
class SpeechSettingsWindow::TesterHost : public ReadingHost {
 public:
  explicit TesterHost(SpeechSettingsWindow& window) : window_(window) {}
  // Copies the live settings at the moment of the call, so a slider's new value counts before
  // SPEECH is written.
  SpeechSettings readingSettings() const override { return window_.settings_; }
  Lines readingDictionary(const std::string&) const override { return {}; }
  void moveCaret(int) override {}
  void readingFinished() override {}
  void readingFailed(const QString& message) override {
    ShowWarning(&window_, QStringLiteral("Чтение вслух"), message);
  }

 private:
  SpeechSettingsWindow& window_;
};

// The widgets get their ranges and first states before the signals are connected; otherwise a
// setRange that moves a value would run takeControls while some control pointers are still null.
// The engine, the settings and the shell are kept by reference and must outlive the window.
SpeechSettingsWindow::SpeechSettingsWindow(SpeechEngine& engine, SpeechSettings& settings, SpeechSettingsShell& shell,
                                           QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), engine_(engine), settings_(settings), shell_(shell) {
  setWindowTitle(QStringLiteral("Настройки речи"));
  move(18, 79);
  auto* layout = new QVBoxLayout(this);

  auto* form = new QFormLayout;
  volume_ = slider(kVolumeMin, kVolumeMax, this);
  speed_ = slider(kSpeedMin, kSpeedMax, this);
  pitch_ = slider(kPitchMin, kPitchMax, this);
  voices_ = new QComboBox(this);
  form->addRow(QStringLiteral("Громкость"), volume_);
  form->addRow(QStringLiteral("Скорость"), speed_);
  form->addRow(QStringLiteral("Тембр"), pitch_);
  form->addRow(QStringLiteral("Голос"), voices_);
  layout->addLayout(form);

  automatic_ = new QCheckBox(QStringLiteral("Автоматическое включение"), this);
  automatic_->setToolTip(QStringLiteral(" Озвучивать текст при открытии окна "));
  follow_ = new QCheckBox(QStringLiteral("Слежение"), this);
  follow_->setToolTip(QStringLiteral(" Следить курсором за чтением текста "));
  layout->addWidget(automatic_);
  layout->addWidget(follow_);

  auto* entry = new QFormLayout;
  word_ = new QLineEdit(this);
  pronunciation_ = new QLineEdit(this);
  auto* testRow = new QHBoxLayout;
  testRow->addWidget(pronunciation_);
  auto* test = new QToolButton(this);
  test->setText(QStringLiteral("▶"));
  test->setToolTip(QStringLiteral(" Прочитать  ( F5 ) "));
  testRow->addWidget(test);
  entry->addRow(QStringLiteral("Текст"), word_);
  entry->addRow(QStringLiteral("Произношение"), testRow);
  layout->addLayout(entry);

  // The dictionary's check box and its count left of the stretch, its buttons at the right.
  const auto buttons = MakeButtonRow(this, {"Добавить", "Сохранить"}, kLeadingStretch, kNoMainButton);
  auto [add, save] = buttons.buttons;
  add->setToolTip(QStringLiteral(" Добавить запись в словарь  "));
  save->setToolTip(QStringLiteral(" Сохранить словарь "));
  dictionary_ = new QCheckBox(QStringLiteral(" Словарь"), this);
  count_ = new QLabel(QStringLiteral("(0)"), this);
  buttons.layout->insertWidget(0, dictionary_);
  buttons.layout->insertWidget(1, count_);
  layout->addLayout(buttons.layout);

  editor_ = new QPlainTextEdit(this);
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  editor_->setMinimumSize(420, 200);
  layout->addWidget(editor_);

  auto* import = new QGroupBox(QStringLiteral(" Импорт "), this);
  auto* importRow = new QHBoxLayout(import);
  update_ = new QCheckBox(QStringLiteral("обновление"), import);
  auto* addFrom = new QPushButton(QStringLiteral("Добавить из..."), import);
  importRow->addWidget(update_);
  importRow->addStretch();
  importRow->addWidget(addFrom);
  layout->addWidget(import);

  const auto bottom =
      MakeButtonRow(this, {"В алфавитном порядке", "Справка", "OK"}, StretchBefore(1), kNoMainButton);
  auto [sort, help, ok] = bottom.buttons;
  ok->setToolTip(QStringLiteral(" Сохранить настройки и закрыть окно "));
  layout->addLayout(bottom.layout);

  for (QSlider* s : {volume_, speed_, pitch_})
    connect(s, &QSlider::valueChanged, this, [this] { takeControls(); });
  for (QCheckBox* c : {automatic_, follow_, dictionary_})
    connect(c, &QCheckBox::toggled, this, [this] { takeControls(); });
  // The old voice's edits are saved first, while editorVoice_ still names that voice; takeControls
  // then puts the new voice into the settings, and loadEditor takes it from there. Loading before
  // takeControls would bring back the old voice's dictionary. During fillVoices the signal is
  // ignored, as filling the list changes the current text too.
  connect(voices_, &QComboBox::currentTextChanged, this, [this] {
    if (showing_) return;
    saveEditorIfChanged();
    takeControls();
    loadEditor();
  });
  connect(editor_, &QPlainTextEdit::textChanged, this, [this] { refreshEditorState(); });
  editor_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(editor_, &QPlainTextEdit::customContextMenuRequested, this,
          [this](const QPoint& at) { editorMenu(editor_->mapToGlobal(at)); });
  connect(test, &QToolButton::clicked, this, GuardedCommand(this, [this] { testPronunciation(pronunciation_->text()); }));
  connect(add, &QPushButton::clicked, this, GuardedCommand(this, [this] { addEntry(word_->text(), pronunciation_->text()); }));
  connect(save, &QPushButton::clicked, this, GuardedCommand(this, [this] { saveEditor(); }));
  connect(sort, &QPushButton::clicked, this, GuardedCommand(this, [this] { sortEditor(); }));
  connect(help, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openHelp("Настройки речи");
          }));
  // OK and Escape only close the window; the saving is done in closeEvent, so closing by the title
  // bar saves as well.
  connect(ok, &QPushButton::clicked, this, &QWidget::close);
  connect(addFrom, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            const QString file = AskFileToOpen(
                this, QStringLiteral("Добавить из словаря"), QString::fromStdString(ProgramFolder::root().string()),
                QStringLiteral("Словари  (*.dic);;Все файлы  (*)"));
            // The box beside the button decides whether imported entries win; an empty file name
            // merges nothing.
            if (!file.isEmpty()) mergeFrom(file.toStdString(), update_->isChecked());
          }));
  auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
  connect(f5, &QShortcut::activated, this, [this] { testPronunciation(pronunciation_->text()); });
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, this, &QWidget::close);

  // The host must exist before the reader, which is given a reference to it. In the class
  // testerHost_ is declared before tester_, so the reader is also destroyed first.
  testerHost_ = std::make_unique<TesterHost>(*this);
  tester_ = std::make_unique<SpeechReader>(engine_, *testerHost_);
  // The controls show the settings as handed in; SPEECH is read only by load.
  showControls();
}

// Defined here because the unique pointers need the complete TesterHost and SpeechReader types to
// delete them, and the header only declares both.
SpeechSettingsWindow::~SpeechSettingsWindow() = default;

// A missing file is created from the current settings, while one that exists but cannot be read is
// reported and left as it stands. The controls are refreshed in either case.
void SpeechSettingsWindow::load() {
  SpeechSettings& s = settings_;
  const ReadFailure failure = ReadSpeechSettings(ProgramFolder::path("SPEECH"), s);
  if (failure == ReadFailure::Missing) (void)writeSettings();  // a first start: the defaults
  else if (failure != ReadFailure::None)
    ShowWarning(parentWidget(), QStringLiteral("Настройки речи"),
                QStringLiteral("Файл SPEECH ") + ReadFailureWords(failure).toQString() +
                    QStringLiteral(" (нет доступа к нему или ошибка чтения): настройки речи взяты по умолчанию."));
  showControls();
}

// The message stands over the parent, because this window may be hidden or closing when the
// writing fails.
void SpeechSettingsWindow::tellSettingsNotWritten() {
  ShowWarning(parentWidget(), QStringLiteral("Настройки речи"),
              QStringLiteral("Не удалось записать файл SPEECH: настройки речи не сохранятся до следующего запуска."));
}

bool SpeechSettingsWindow::writeSettings() {
  return WriteSpeechSettings(ProgramFolder::path("SPEECH"), settings_);
}

void SpeechSettingsWindow::showControls() {
  // setValue and setChecked emit their signals. Without the flag the first of them would run
  // takeControls, which would copy the controls not yet set over the settings: a new volume would
  // carry the old slider positions of speed and pitch with it.
  showing_ = true;
  const SpeechSettings s = settings_;
  volume_->setValue(s.volume);
  speed_->setValue(s.speed);
  pitch_->setValue(s.pitch);
  automatic_->setChecked(s.automaticReading);
  follow_->setChecked(s.followCaret);
  dictionary_->setChecked(s.useDictionary);
  showing_ = false;
  // takeControls returned early during the calls above, so the editor's state has to be brought up
  // to date here. The voice is not set in this method; fillVoices selects it.
  refreshEditorState();
}

// Copies all the controls whichever one changed, so the settings match the window after a single
// call.
void SpeechSettingsWindow::takeControls() {
  if (showing_) return;
  SpeechSettings& s = settings_;
  s.volume = volume_->value();
  s.speed = speed_->value();
  s.pitch = pitch_->value();
  s.automaticReading = automatic_->isChecked();
  s.followCaret = follow_->isChecked();
  s.useDictionary = dictionary_->isChecked();
  // With an empty list, before fillVoices or with no voices installed, the remembered voice stays
  // instead of being replaced by an empty name.
  if (voices_->count() > 0) s.voice = voices_->currentText().toStdString();
  refreshEditorState();
}

void SpeechSettingsWindow::fillVoices() {
  // Clearing and filling the list change its current text; unguarded, each such change would save
  // and reload a dictionary and store a passing voice in the settings.
  showing_ = true;
  voices_->clear();
  const auto installed = engine_.voices();
  for (const auto& v : installed) voices_->addItem(QString::fromStdString(v));
  const std::string chosen = ChooseVoice(installed, settings_.voice);
  voices_->setCurrentText(QString::fromStdString(chosen));
  showing_ = false;
  // An empty choice leaves the remembered voice alone. A different one is stored at once, so that
  // voice() and the dictionary path follow the voice shown in the list.
  if (!chosen.empty() && chosen != settings_.voice) {
    settings_.voice = chosen;  // the remembered voice is gone: keep the one in use
    if (!writeSettings()) tellSettingsNotWritten();
  }
}

// Falls back to the preferred voice when none is remembered, without storing it in the settings,
// so a dictionary path can be formed even then.
QString SpeechSettingsWindow::voice() const {
  const std::string& v = settings_.voice;
  return QString::fromStdString(v.empty() ? std::string(kPreferredVoice) : v);
}

// fillVoices comes first because it may change the voice in the settings, which loadEditor reads.
// Its own signals are ignored, so the editor has to be loaded here explicitly.
void SpeechSettingsWindow::showWindow() {
  fillVoices();
  showControls();
  loadEditor();
  show();
  raise();
  activateWindow();
}

void SpeechSettingsWindow::loadEditor() {
  editorVoice_ = voice().toStdString();
  const auto path = DictionaryPath(editorVoice_);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // An empty file is created only where nothing stands; a file that exists but cannot be read must
  // not be replaced. A failed creation is not reported here.
  if (NothingAt(path)) (void)WriteLines(path, {});
  const std::optional<Lines> lines = readDictionary();
  // Set before the text, because setPlainText emits textChanged and refreshEditorState then reads
  // this flag to choose between editable and read-only.
  editorRead_ = lines.has_value();
  editor_->setPlainText(lines ? joined(*lines) : QString());
  // Loaded text counts as unchanged, so saveEditorIfChanged writes nothing until it is edited.
  editor_->document()->setModified(false);
  refreshEditorState();
}

// An empty list of lines is a valid dictionary; only nullopt means failure, and the callers stop
// on it before they write anything.
std::optional<Lines> SpeechSettingsWindow::readDictionary() {
  const auto path = DictionaryPath(editorVoice_);
  if (std::optional<Lines> lines = ReadLinesForRewrite(path)) return lines;
  ShowWarning(this, QStringLiteral("Словарь"),
              FileReadFailureText(path, ReadFailure::Unreadable) +
                  QStringLiteral(" Словарь не изменён: проверьте права на файл и откройте окно снова."));
  return std::nullopt;
}

bool SpeechSettingsWindow::saveDictionary(const Lines& lines) {
  // With no dictionary loaded yet, the current voice decides which file is written.
  if (editorVoice_.empty()) editorVoice_ = voice().toStdString();
  const auto path = DictionaryPath(editorVoice_);
  std::error_code ec;
  // The error code is not looked at: if the folder is still missing, WriteLines fails and the
  // message below tells it.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (WriteLines(path, lines)) return true;
  ShowWarning(this, QStringLiteral("Словарь"),
              QStringLiteral("Не удалось записать словарь «%1».")
                  .arg(QString::fromStdString(path.filename().string())));
  return false;
}

void SpeechSettingsWindow::saveEditor() {
  if (!editorRead_) return;  // the empty editor of an unreadable dictionary is never written over it
  // A letter the code page lacks would be stored as '?': the dictionary stays unsaved
  // until the user replaces it.
  const QString outside = CharactersOutsideCp1251(editor_->toPlainText());
  if (!outside.isEmpty()) {
    ShowWarning(this, QStringLiteral("Словарь"),
                QStringLiteral("Словарь не сохранён: в нём есть символы, которых нет в кодировке "
                               "Windows-1251 (%1). Замените их русскими буквами.")
                    .arg(outside));
    return;
  }
  // Reloading after a successful write shows what the file now holds and clears the modified flag.
  // After a failed write the text stays in the editor, still marked as modified, so saving can be
  // tried again.
  if (saveDictionary(LinesBeforeEndMarker(editorLines(*editor_)))) loadEditor();
}

void SpeechSettingsWindow::saveEditorIfChanged() {
  if (editor_->document()->isModified() && !editorVoice_.empty()) saveEditor();
}

// The entry is added to the lines of the file, not to the editor text, and the reload then shows
// it. A blank word or a blank replacement does nothing.
void SpeechSettingsWindow::addEntry(const QString& word, const QString& replacement) {
  if (word.trimmed().isEmpty() || replacement.trimmed().isEmpty()) return;
  if (const QString outside = CharactersOutsideCp1251(word + replacement); !outside.isEmpty()) {
    ShowWarning(this, QStringLiteral("Словарь"),
                QStringLiteral("Слово не добавлено: в нём есть символы, которых нет в кодировке "
                               "Windows-1251 (%1).")
                    .arg(outside));
    return;
  }
  // Unsaved edits go to the file first, since the entry joins the file's lines and the reload
  // replaces the editor text.
  saveEditorIfChanged();
  if (editorVoice_.empty()) loadEditor();
  const std::optional<Lines> current = readDictionary();
  if (!current) return;
  if (saveDictionary(AddDictionaryEntry(*current, FromQString(word), FromQString(replacement)))) loadEditor();
}

void SpeechSettingsWindow::sortEditor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Only the editor text is sorted, the file is not touched yet. Replacing the whole text also
  // resets Qt's undo history, so undo cannot bring the old order back.
  editor_->setPlainText(joined(SortDictionaryLines(editorLines(*editor_))));
  editor_->document()->setModified(true);  // written at the next save or close
  QApplication::restoreOverrideCursor();
}

// Returns true only when the merged dictionary was written. The imported file is read before
// anything else, so an unreadable one leaves both the dictionary and the pending edits as they
// were.
bool SpeechSettingsWindow::mergeFrom(const std::filesystem::path& file, bool importedWins) {
  const LinesRead read = ReadLinesTellingWhy(file);
  if (!read) {
    ShowWarning(this, QStringLiteral("Словарь"), FileReadFailureText(file, read.failure));
    return false;
  }
  saveEditorIfChanged();
  if (editorVoice_.empty()) loadEditor();
  const std::optional<Lines> current = readDictionary();
  if (!current || !saveDictionary(MergeDictionaries(*current, read.lines, importedWins))) return false;
  loadEditor();
  return true;
}

void SpeechSettingsWindow::testPronunciation(const QString& text) {
  if (text.trimmed().isEmpty()) return;
  // A failure of the reading comes back through TesterHost::readingFailed.
  tester_->read(text, 0, 0, ReadingKind::PronunciationTest);
}

// Takes the place of Qt's standard menu. The menu is local, so its actions and their key sequences
// exist only while it is open, and which of them are enabled is settled once, before it is shown.
void SpeechSettingsWindow::editorMenu(const QPoint& at) {
  const bool hasText = !editor_->toPlainText().trimmed().isEmpty();
  const bool editable = !editor_->isReadOnly();
  // "Вырезать" and "Копировать" take the whole text when nothing is selected.
  auto wholeTextIfNone = [this] {
    if (!editor_->textCursor().hasSelection()) editor_->selectAll();
  };
  QMenu menu(this);
  menu.addAction(QStringLiteral("Выделить все"), editor_, &QPlainTextEdit::selectAll)->setEnabled(hasText);
  QAction* cut = menu.addAction(QStringLiteral("Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X), this, GuardedCommand(this, [=, this] {
                                  wholeTextIfNone();
                                  editor_->cut();
                                }));
  cut->setEnabled(hasText && editable);
  menu.addAction(QStringLiteral("Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C), this, GuardedCommand(this, [=, this] {
                   wholeTextIfNone();
                   editor_->copy();
                 }))
      ->setEnabled(hasText);
  menu.addAction(QStringLiteral("Вставить"), QKeySequence(Qt::CTRL | Qt::Key_V), editor_, &QPlainTextEdit::paste)
      ->setEnabled(editable);
  // Unlike cutting, deleting never falls back to the whole text: without a selection the action is
  // disabled.
  menu.addAction(QStringLiteral("Удалить"), QKeySequence(Qt::CTRL | Qt::Key_Delete), this, GuardedCommand(this, [this] {
                   editor_->textCursor().removeSelectedText();
                 }))
      ->setEnabled(editable && editor_->textCursor().hasSelection());
  menu.addAction(QStringLiteral("Вернуть"), QKeySequence(Qt::CTRL | Qt::Key_Z), editor_, &QPlainTextEdit::undo)
      ->setEnabled(editable && editor_->document()->isUndoAvailable());
  menu.exec(at);
}

// The editor accepts typing only when the dictionary box is ticked and the file could be read;
// pale yellow marks that state and the button colour the read-only one. The count is taken from
// the text shown, unsaved edits included. Nothing here changes the text, so running on textChanged
// does not start a loop.
void SpeechSettingsWindow::refreshEditorState() {
  const bool editable = dictionary_->isChecked() && editorRead_;
  editor_->setReadOnly(!editable);
  QPalette p = editor_->palette();
  p.setColor(QPalette::Base, editable ? QColor(255, 255, 225) : palette().color(QPalette::Button));
  editor_->setPalette(p);
  count_->setText(QStringLiteral("(%1)").arg(DictionaryEntryCount(editorLines(*editor_))));
}

// The test reading is stopped first, then the controls are taken over so that SPEECH gets their
// last values.
void SpeechSettingsWindow::closeEvent(QCloseEvent* event) {
  tester_->stop();
  takeControls();
  if (!writeSettings()) tellSettingsNotWritten();
  // An empty editorVoice_ means no dictionary was loaded. saveEditor would then take the current
  // voice and write the empty editor over its dictionary, so the check must stay. Otherwise the
  // text is written even when unchanged.
  if (!editorVoice_.empty()) saveEditor();
  QWidget::closeEvent(event);
}

}  // namespace vm
