/*
 * Takes interpretation documents from a menu command to an opened file. A request clears the old
 * text, shows the waiting window and sets a flag in the mode state; the matching compose method
 * later builds the document, and save writes it and asks the output window to open it. Archive
 * commands join at that last step with a file the user picks. The steps pass data through the
 * shared document state, so its fields must be set before the output window is asked to open
 * anything.
 */
#include "app/documentwindowset.h"

#include "app/programstate.h"
#include "ui/infront.h"
#include "app/helpcommands.h"
#include "app/mainshell.h"
#include "app/modestate.h"
#include "app/programdocumentchart.h"
#include "interp/ui/speechreaderwindow.h"
#include "interp/ui/helpviewerwindow.h"
#include "chartdata/currentchart.h"
#include "ui/failureguard.h"
#include "ui/filequestions.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/rtf.h"
#include "core/textfile.h"
#include "core/words.h"
#include "interp/documentchart.h"
#include "interp/ui/desktopopener.h"
#include "interp/ui/documentoutputwindow.h"
#include "interp/documentfolders.h"
#include "interp/documents.h"
#include "interp/documentstate.h"
#include "interp/ui/interpretationoptionwindows.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vm {

using M = MenuItemId;

// Each row ties a menu item to a folder under the program folder and to the check mark that asks
// for reading aloud; None means the command has no such mark. chooseFirstHalf finds its row by
// RadixArchiveInterpretation, so that row must stay in the table.
const std::vector<ArchiveFolderCommand>& ArchiveFolderCommands() {
  static const std::vector<ArchiveFolderCommand> kCommands = {
      {M::RadixArchiveInterpretation, kRadixDocumentFolder, M::RadixReadTexts},
      {M::RadixArchiveRelocation, "Релокация", M::RadixReadTexts},
      {M::RadixArchiveSynastry, "Синастрия", M::RadixReadTexts},
      {M::RadixArchiveCombination, "Совмещение", M::RadixReadTexts},
      {M::LiveArchiveFiles, "Аспекты и ингрессии", M::None},
      {M::SearchArchiveInterpretation, "Потерянные объекты", M::SearchReadTexts},
      {M::ElectionArchiveMarriage, "Элекция/Брак", M::None},
      {M::ElectionArchiveBusiness, "Элекция/Бизнес", M::None},
      {M::ElectionArchiveRealEstate, "Элекция/Недвижимость", M::None},
      {M::ElectionArchiveConception, "Календарь зачатия", M::None},
      {M::ElectionArchiveAspects, "Элекция/Аспекты", M::ElectionReadTexts},
      {M::ForecastArchiveSolar, kSolarDocumentFolder, M::ForecastReadTexts},
      {M::ForecastArchiveLunar, kLunarDocumentFolder, M::ForecastReadTexts},
      {M::ForecastArchiveDaily, "Прогноз на день", M::ForecastReadTexts},
      {M::PictureArchiveJpeg, "JPEG", M::None},
      {M::PictureArchiveBmp, "BMP", M::None},
      {M::PictureArchiveWord, "MS Word", M::None},
      {M::TablesArchiveParts, "Парсы", M::None},
      {M::TablesArchiveAsteroids, "Астероиды", M::None},
      {M::TablesArchiveStars, "Неподвижные звезды", M::None},
      {M::TablesArchiveMidpointsLongitude, "Мидпойнты по долготе", M::None},
      {M::TablesArchiveMidpointsDeclination, "Мидпойнты по склонению", M::None},
  };
  return kCommands;
}

// Name, moment and place make up the file name. For "Test", 15.11.1990, 14:30:45 and "Moscow" the
// text is "Test - 15.11.1990, 14-30-45 GMT. Moscow.doc" before it goes through SafePathComponent.
// The time uses hyphens because Windows allows no colon in a file name.
std::string NotesFileName(const std::string& name, int day, int month, int year, int hour,
                          int minute, int second, const std::string& place) {
  // Cuts spaces only, not tabs or line ends. Text that is empty or all spaces returns early,
  // because substr with npos as its start would throw.
  auto trim = [](const std::string& s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return std::string();
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
  };
  std::string file = trim(name) + " - " + TwoDigitText(day) + "." + TwoDigitText(month) + "." +
                     std::to_string(year) + ", " + TwoDigitText(hour) + "-" + TwoDigitText(minute) +
                     "-" + TwoDigitText(second) + " GMT. " + trim(place) + ".doc";
  return SafePathComponent(file);
}

// The output window's shell: the help viewer reads and shows the documents, the desktop's
// opener opens the rest.
class DocumentWindowSet::OutputShell : public DocumentOutputShell {
 public:
  explicit OutputShell(DocumentWindowSet& set) : set_(set) {}
  void readAloud(const std::filesystem::path& file, const QString& caption) override {
    set_.main_.helpViewer().readDocument(file, caption);
  }
  void showDocument(const std::filesystem::path& file, const QString& caption) override {
    set_.main_.helpViewer().showDocument(file, caption);
  }
  // Put together at each call, so it follows the chart shown now and the choice kept by the last
  // requestLostObjectDocument.
  ReadingSwitches readingSwitches() const override {
    ReadingSwitches s;
    s.displayedKind = SharedModeState().chart.displayedChartKind();
    s.quesitedReads = set_.quesitedReads_;
    return s;
  }
  void chooseFirstHalf() override {
    // The mark is set first because archiveCommand reads it to decide on reading aloud. setChecked
    // does not emit triggered, so no command connected to that signal runs from here.
    set_.main_.action(M::RadixReadTexts)->setChecked(true);
    for (const ArchiveFolderCommand& c : ArchiveFolderCommands())
      if (c.item == M::RadixArchiveInterpretation) set_.archiveCommand(c);
  }
  void openOnDesktop(const std::filesystem::path& file) override { SharedDesktopOpener().open(file); }

 private:
  DocumentWindowSet& set_;
};

// The option windows' shell; "Применить" asks for the relocation document or the other one.
class DocumentWindowSet::OptionShell : public ReturnOptionWindowShell {
 public:
  // The flag is fixed for the life of the shell; a window chooses its kind of document by the
  // shell it is given.
  OptionShell(DocumentWindowSet& set, bool relocation) : set_(set), relocation_(relocation) {}
  // output_ is read at the time of the call: the shells are built before the output window exists.
  void openSourceText(const std::string& relativePath) override { OpenSourceText(*set_.output_, relativePath); }
  void requestDocument() override { set_.requestDocument(relocation_); }
  void openHelp(const Utf8Text& topic) override { OpenHelpTopic(topic); }
  std::string returnKind() const override { return SharedModeState().chart.returnKindLabel; }

 private:
  DocumentWindowSet& set_;
  bool relocation_;
};

// The shells are made before the windows, which take them by reference. The radix, return and
// election windows share the shell that asks for the radix document; only the relocation window
// gets the other one.
DocumentWindowSet::DocumentWindowSet(MainShell& mainWindow, DocumentHooks& hooks)
    : main_(mainWindow),
      outputShell_(std::make_unique<OutputShell>(*this)),
      documentShell_(std::make_unique<OptionShell>(*this, false)),
      relocationShell_(std::make_unique<OptionShell>(*this, true)),
      hooks_(hooks) {
  output_ = new DocumentOutputWindow(*outputShell_, SharedDocumentState(), ProgramFolder::root(),
                                     SharedModeState().flags.legacyWindowsFlag != 0, &main_.topWindow());
  DocumentOptions& o = SharedDocumentState().options;
  radix_ = new RadixInterpretationWindow(o.radix, *documentShell_, &main_.topWindow());
  return_ = new ReturnInterpretationWindow(o.returns, *documentShell_, &main_.topWindow());
  relocation_ = new RelocationInterpretationWindow(o.relocation, *relocationShell_, &main_.topWindow());
  election_ = new ElectionThemesWindow(o.election, *documentShell_, &main_.topWindow());
  connectMenus();
}

// The windows go before the shells they call.
DocumentWindowSet::~DocumentWindowSet() {
  // Done by hand because the shells are members and go only after this body has run. Deleting a
  // child window also takes it off its Qt parent's list, so the top window does not delete it
  // again.
  delete election_;
  delete relocation_;
  delete return_;
  delete radix_;
  delete output_;
}

// The output window is the context of every connection made here, so they all end when it is
// deleted. The commands run guarded, so a request one of them leaves can be followed by a
// dispatcher tick without waiting for the timer.
void DocumentWindowSet::connectMenus() {
  auto on = [this](M item, auto f) {
    QObject::connect(main_.action(item), &QAction::triggered, output_, GuardedCommand(output_, [f = std::move(f)] { f(); }));
  };
  on(M::RadixInterpretation, [this] {
    prepareForOptionWindow();
    radix_->exec();
  });
  on(M::RelocationInterpretation, [this] {
    prepareForOptionWindow();
    relocation_->exec();
  });
  on(M::ElectionAspectsInterpretation, [this] {
    prepareForOptionWindow();
    election_->exec();
  });
  on(M::ReturnInterpretation, [this] {
    // Does not go through prepareForOptionWindow, which would clear secondChartKind. The window is
    // built once and reused, so its captions are brought up to date before each showing.
    return_->refreshCaptions();
    return_->exec();
  });
  for (const ArchiveFolderCommand& c : ArchiveFolderCommands())
    on(c.item, [this, c] { archiveCommand(c); });
  for (M notes : {M::RadixNotes, M::HoraryNotes, M::SearchNotes, M::ElectionNotes})
    on(notes, [this] { openNotes(); });

  // Commands that only open windows of other subsystems.
  on(M::HoraryInterpretation, [] { SharedAppServices().commandWindows->runHoraryConsiderations(); });
  // The services are looked up when the command runs, not when it is connected.
  on(M::SearchInterpretation, [] { SharedAppServices().commandWindows->showQuesitedWindow(); });
  on(M::HorarySettings, [] { SharedAppServices().commandWindows->showHorarySettings(); });
  // The handler below captures its entry by value, as the list it comes from is gone once the loop
  // ends.
  struct Calendar {
    M item;
    int theme;
    Utf8Literal caption;
  };
  for (Calendar c : {Calendar{M::AspectsAndIngresses, 0, "Аспекты и ингрессии"},
                     Calendar{M::CalendarMarriage, 1, "Элекция - Брак"},
                     Calendar{M::CalendarBusiness, 2, "Элекция - Бизнес"},
                     Calendar{M::CalendarRealEstate, 3, "Элекция - Недвижимость"}})
    on(c.item, [c] {
      CommandWindows& w = *SharedAppServices().commandWindows;
      w.hideChartWindows(kSynastrySheet | kDailyForecastPage | kLongTermTable |
                         kMonthForecastPage | kMonthThemesTable | kRectificationTables);
      w.showCalendarOptions(c.theme, c.caption);
    });
}

// Runs before the option window opens, so the second chart and the closed windows do not come back
// if the user then leaves that window without applying.
void DocumentWindowSet::prepareForOptionWindow() {
  SharedModeState().chart.secondChartKind = SecondChartKind::None;
  AppServices& s = SharedAppServices();
  if (s.windows->timeDynamicsVisible()) s.windows->closeTimeDynamics();
  s.commandWindows->hideChartWindows(kSynastrySheet | kDailyForecastPage | kLongTermTable |
                                     kMonthForecastPage | kMonthThemesTable | kRectificationTables);
  s.windows->closeHelpViewer();
}

// Composes nothing itself: it sets one flag and returns. The two flags are independent, so a
// request of the other kind that is still waiting stays in force. composedDocument is set here in
// advance, and the compose and save steps take it back when no file comes of it.
void DocumentWindowSet::requestDocument(bool relocation) {
  DocumentState& st = SharedDocumentState();
  st.document.clear();
  output_->showWaiting();
  if (relocation) SharedModeState().requests.interpretationRequests.relocationDocument = true;
  else SharedModeState().requests.interpretationRequests.radixDocument = true;
  st.composedDocument = true;
}

void DocumentWindowSet::requestLostObjectDocument(bool readAloud) {
  DocumentState& st = SharedDocumentState();
  st.document.clear();
  // Kept for the output window, which asks for it later through readingSwitches.
  quesitedReads_ = readAloud;
  output_->showWaiting();
  output_->showNormal();
  SharedModeState().requests.interpretationRequests.lostObjectDocument = true;
  st.composedDocument = true;
}

void DocumentWindowSet::saveDocument(const ComposedDocument& composed, bool readAloud) {
  // Set ahead of save, because save ends by asking the output window to open the file.
  if (readAloud) SharedDocumentState().continuation = true;
  save(composed);
}

void DocumentWindowSet::openArchiveFolder(const std::string& folderUtf8, bool readAloud) {
  ArchiveFolderCommand c;
  c.item = M::None;
  c.readingItem = M::None;
  // folderUtf8 belongs to the caller, so this command is meant for use within this call only. With
  // readingItem at None, archiveCommand looks at no check mark, and readAloud alone decides here.
  c.folder = folderUtf8.c_str();
  if (readAloud) SharedDocumentState().continuation = true;
  archiveCommand(c);
}

void DocumentWindowSet::archiveCommand(const ArchiveFolderCommand& c) {
  DocumentState& st = SharedDocumentState();
  // Only ever switches reading on; a request already made by openArchiveFolder is kept when the
  // item is unchecked. If no file is chosen, openArchiveFile takes it back.
  if (c.readingItem != M::None && main_.action(c.readingItem)->isChecked()) st.continuation = true;
  std::filesystem::path folder = ProgramFolder::root() / c.folder;
  std::error_code ec;
  // A folder that is already there is not an error, and a failure is dropped: the file dialog
  // opens in either case.
  std::filesystem::create_directories(folder, ec);
  QString chosen = AskFileToOpen(
      &main_.topWindow(), QStringLiteral("Открыть"), QString::fromStdString(folder.string()),
      QStringLiteral("Все файлы  (*)"
                     ";;Microsoft Word (*.doc);;Формат RTF (*.rtf)"
                     ";;Формат JPEG (*.jpeg *.jpg *.jpe);;Формат BMP (*.bmp)"));
  openArchiveFile(c.item, chosen.toStdString());
}

void DocumentWindowSet::openArchiveFile(MenuItemId, const std::string& chosenUtf8Path) {
  DocumentState& st = SharedDocumentState();
  if (chosenUtf8Path.empty()) {
    st.continuation = false;  // a cancelled dialog leaves no read-aloud request behind
    return;
  }
  // The dialog's path is UTF-8 and is kept in Windows-1251. It has to be in place before
  // requestOpen.
  st.pendingDocumentPath = Utf8ToCp1251(chosenUtf8Path);
  output_->requestOpen();
}

// The file name comes from the chart's data alone, so the same chart leads to the same notes each
// time. After a change of name, moment or place the command looks for a different file.
void DocumentWindowSet::openNotes() {
  const ChartData& c = SharedCurrentChart();
  std::string name = NotesFileName(c.name, c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.moment.second,
                                   c.place);
  SharedDesktopOpener().open(ProgramFolder::path(Ru("ЗАМЕТКИ\\") + name), DesktopFile::Notes);
}

void DocumentWindowSet::composeRadixDocument() {
  DocumentChart chart;
  try {
    chart = ProgramDocumentChart();
  } catch (const std::exception&) {
    // A return's natal chart is read from the archive first.
    SharedDocumentState().composedDocument = false;
    // Undoes what requestDocument did in advance: the waiting window goes, and composedDocument is
    // already cleared.
    output_->hide();
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Velmora"),
                                QStringLiteral("Интерпретацию не удалось составить: натальную карту "
                                               "этого прогноза не удалось прочитать из архива "
                                               "(DataBase.dat)."),
                                QMessageBox::Ok, CausingWindow(&main_.topWindow()));
    KeepInFrontOf(*box, box->parentWidget());
    // open() returns at once and the tick goes on, so the box is made on the heap and deletes
    // itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return;
  }
  InterpretationTexts texts(ProgramFolder::root());
  save(ComposeChartDocument(chart, texts, SharedDocumentState().options));
}

void DocumentWindowSet::composeRelocationDocument() {
  DocumentChart chart = ProgramDocumentChart();
  InterpretationTexts texts(ProgramFolder::root());
  // Only the relocation options are handed over, while composeRadixDocument passes the whole set.
  save(ComposeRelocationDocument(chart, texts, SharedDocumentState().options.relocation));
}

void DocumentWindowSet::composeLostObjectDocument() {
  DocumentChart chart = ProgramDocumentChart();
  // The answer is shown by the program itself: a desktop without a program for rich text
  // would otherwise show nothing.
  save(ComposeLostObjectDocument(chart, hooks_), true);
}

// Shows the text in the output window, hides that window and writes the file. It ends in one of
// three ways: cancelled by the user, failed with a message, or saved and handed over for opening.
// The first two clear composedDocument, so no composed document counts as under way.
void DocumentWindowSet::save(const ComposedDocument& composed, bool inViewer) {
  DocumentState& st = SharedDocumentState();
  // Unreadable lines of the user's rule file: said once, after the question about an
  // existing document, and kept in front of the document that opens then.
  const std::string notice = RuleFileFaultMessageOnce(kRadixRulesFile, composed.ruleFaults, st.reportedRuleFaults);
  auto tellRuleFaults = [this, &notice] {
    if (notice.empty()) return;
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Velmora"), ToQString(notice),
                                QMessageBox::Ok, CausingWindow(&main_.topWindow()));
    KeepInFrontOf(*box, box->parentWidget());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->open();
  };
  st.document = composed.document;
  output_->showDocument(composed.document.rich());
  output_->hide();
  // SaveComposedDocument needs the answer as a return value, so this box is modal and lives on the
  // stack, unlike the others here. Its event loop lets timer ticks run while it is open; the
  // request being served was cleared beforehand, so they do not compose the document again.
  auto ask = [this](const std::string& path) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Velmora"),
                    QStringLiteral("Документ «%1» уже есть; возможно, вы его редактировали.\n"
                                   "Заменить его новым текстом?")
                        .arg(ToQString(path)),
                    QMessageBox::NoButton, CausingWindow(&main_.topWindow()));
    KeepInFrontOf(box, box.parentWidget());
    QPushButton* replace = box.addButton(QStringLiteral("Заменить"), QMessageBox::DestructiveRole);
    QPushButton* keep = box.addButton(QStringLiteral("Сохранить под новым именем"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    // Enter keeps both files, so an edited document is replaced only by an explicit choice.
    box.setDefaultButton(keep);
    box.exec();
    if (box.clickedButton() == replace) return ExistingDocument::Replace;
    if (box.clickedButton() == keep) return ExistingDocument::KeepBoth;
    // Closing the box or pressing Escape ends here as well.
    return ExistingDocument::Cancel;
  };
  SaveOutcome out = SaveComposedDocument(composed, ProgramFolder::root(), ask);
  // Called before the outcome is looked at, so faults in the rule file are reported even when the
  // save was cancelled or failed.
  tellRuleFaults();
  if (out.cancelled) {
    st.composedDocument = false;
    return;
  }
  if (!out.saved) {
    st.composedDocument = false;
    // One failure message at a time: while a box is open, further failures add no other. The flag
    // is cleared when that box is finished, and the next failure is then told again.
    if (st.fileMessageShown) return;
    st.fileMessageShown = true;
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Velmora"),
                                out.failureText.toQString(), QMessageBox::Ok, CausingWindow(&main_.topWindow()));
    KeepInFrontOf(*box, box->parentWidget());
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, output_, [] { SharedDocumentState().fileMessageShown = false; });
    box->open();
    return;
  }
  st.pendingDocumentPath = out.path;
  // Written at every save, so a lost-object document shown in the viewer does not leave its
  // setting to the next document. Like the path, it must be set before requestOpen.
  st.showInViewer = inViewer;
  output_->requestOpen();
}

}  // namespace vm
