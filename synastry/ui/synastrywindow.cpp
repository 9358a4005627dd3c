/*
 * Drives the window in which two archive charts are compared on one tall sheet. A first and a
 * second pick fill the shared pair, which is computed and completed with a return place for each
 * partner before its work files are written. Each drawing, on screen, in a picture or on paper,
 * starts from readSheetInput, which reads those files back from disk, so they must be written
 * before the sheet is drawn. Two flags, computed on the pair and returnPlaceGiven on its second
 * chart, together decide whether the sheet has content. Changes of topic or aspect filter end in
 * redraw, which also brings the menus into step.
 */
#include "synastry/ui/synastrywindow.h"

#include "chart/settingsvalues.h"
#include "chartdata/placechoice.h"

#include "core/readordefaults.h"
#include "ui/failureguard.h"
#include "ui/menukeys.h"
#include "drawing/ui/archivedfilesmenu.h"
#include "chart/chartsettings.h"
#include "chart/kindfiles.h"
#include "chart/settingsfiles.h"
#include "chart/settingsloaders.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "drawing/ui/pageprinting.h"
#include "drawing/ui/pagesetupwindow.h"
#include "drawing/qpaintersink.h"
#include "drawing/ui/sheetimageview.h"
#include "drawing/ui/sheetprinting.h"
#include "drawing/ui/sheetsaving.h"
#include "drawing/ui/sheetscrolling.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// Shared by the screen image and the exported picture, so both have the same layout; the window
// opens at 810, which leaves room beside the sheet.
constexpr int kSheetWidth = 780;

// The harmonious and tense colours of ZR; the defaults, and why, when ZR cannot be read.
struct SheetColours {
  // Harmonious first, tense second: readSheetInput unpacks the array in this order.
  std::array<int, 2> colours;
  Utf8Text failure;  // empty when ZR was read
};

// Returns the colours and the failure together, so that a caller can go on drawing with the
// defaults and still report the reason. Only SettingsFileError is caught; other exceptions pass to
// the caller.
SheetColours aspectColours(ChartSettingsValues& settings) {
  AspectColours c;
  Utf8Text failure;
  try {
    c = settings.aspectColours();
  } catch (const SettingsFileError& e) {
    c = AspectColours{};
    failure = Utf8Text(e.what());
  }
  return {{c.harmonious, c.tense}, failure};
}

Lines readWork(const char* name) { return ReadLinesOrDefaults(ProgramFolder::path(name)); }

}  // namespace

SynastryWindow::SynastryWindow(SynastryShell& shell, SynastryPair& pair, ChartSettingsValues& settings, QWidget* parent)
    : QMainWindow(parent), shell_(shell), pair_(pair), settings_(settings) {
  setWindowTitle(QStringLiteral("Совмещение"));
  // As tall as the screen less 60 pixels, so that the long list of aspects can be read.
  const QScreen* screen = QApplication::primaryScreen();
  // A screen 1080 high gives a window of 1020; one lower than 360 gives the minimum of 300, and
  // without a screen 553 is used.
  resize(810, screen ? std::max(300, screen->geometry().height() - 60) : 553);
  move(8, 25);
  scroll_ = new QScrollArea(this);
  scroll_->setBackgroundRole(QPalette::Base);
  view_ = new SheetImageView(*this, scroll_);
  scroll_->setWidget(view_);
  setCentralWidget(scroll_);
  // The topic stands at the top of the sheet's area, below the menu bar whatever its height.
  topicLabel_ = new QLabel(scroll_);
  topicLabel_->setStyleSheet(QStringLiteral("background: #ffffe0; border: 1px solid #a0a0a0; padding: 2px"));
  topicLabel_->move(70, 0);
  topicLabel_->hide();
  // The order matters: buildMenus ends in refreshMenus, which already shows or hides the topic
  // label, and redraw reads the check marks of the actions made here and hands its image to the
  // view.
  buildMenus();
  redraw();
}

// Defined here rather than in the header because the header only declares QPrinter, and destroying
// the unique_ptr to it needs the complete type.
SynastryWindow::~SynastryWindow() = default;

void SynastryWindow::buildMenus() {
  QMenu* params = menuBar()->addMenu(QStringLiteral("Параметры"));
  params->addAction(QStringLiteral("Орбисы..."), this, GuardedCommand(this, [this] {
                      const SynastryPair& p = pair_;
                      // Worked out at the click, not when the menu is built, so that the orb set
                      // opened fits the records now in the pair.
                      const ChartKind kind = SynastryPairKind(p.first.recordKind, p.second.recordKind);
                      const bool combination = kind == ChartKind::CombinedWithEvent;
                      shell_.openOrbs(KindFileName(kind), combination ? QStringLiteral("Орбисы аспектов совмещения")
                                                                             : QStringLiteral("Орбисы аспектов синастрии"));
                    }));
  params->addAction(QStringLiteral("Системы домов..."), this, GuardedCommand(this, [this] {
                      shell_.openHouseSystems();
                    }));
  // The command hangs on the triggered signal, which setChecked does not emit, so setExactAspects
  // can set the mark again without calling itself. The same holds for the partile entry below.
  exact_ = params->addAction(QStringLiteral("Точные аспекты"), this, GuardedCommand(this, [this](bool on) { setExactAspects(on); }));
  exact_->setCheckable(true);
  partile_ = params->addAction(QStringLiteral("Партильные аспекты"), this,
                               GuardedCommand(this, [this](bool on) { setPartileAspects(on); }));
  partile_->setCheckable(true);
  allAspects_ = params->addAction(QStringLiteral("Все аспекты"), this, GuardedCommand(this, [this] { showAllAspects(); }));
  allAspects_->setVisible(false);
  params->addSeparator();
  params->addAction(QStringLiteral("Имена..."), this, GuardedCommand(this, [this] {
                      // The flags are cleared before the archive is offered, so the old comparison
                      // is not drawn while new charts are being chosen.
                      resetSheet();
                      shell_.chooseCharts();
                    }));
  params->addAction(QStringLiteral("Печать..."), this, GuardedCommand(this, [this] { printWithPageSetup(); }));
  params->addSeparator();
  params->addAction(QStringLiteral("Закрыть"), this, GuardedCommand(this, [this] { close(); }));

  QMenu* highlight = menuBar()->addMenu(QStringLiteral("Выделить"));
  // The four themes in the order of their numbers 1..4.
  const char* const themeCaptions[] = {"любовные", "семейные", "дружеские", "деловые"};
  for (int t = 1; t <= 4; ++t) {
    // The position of a caption becomes the topic's number, so reordering the captions would
    // change what each entry highlights.
    const auto theme = static_cast<SynastryTopic>(t);
    QAction* a = highlight->addAction(QString::fromUtf8(themeCaptions[t - 1]));
    connect(a, &QAction::triggered, this, GuardedCommand(this, [this, theme] { setTopic(theme); }));
    a->setCheckable(true);
    // Indexed by the topic's number 1..4; slot 0 stays null and must not be dereferenced.
    topics_[t] = a;
  }
  highlight->addSeparator();
  cancelTopic_ = highlight->addAction(QStringLiteral("Отменить"));
  connect(cancelTopic_, &QAction::triggered, this, GuardedCommand(this, [this] { setTopic(SynastryTopic::None); }));

  QMenu* interpretation = menuBar()->addMenu(QStringLiteral("Интерпретация"));
  const std::pair<const char*, SynastryTextKind> kinds[] = {{"Любовь", SynastryTextKind::Love},
                                                            {"Деловое партнерство", SynastryTextKind::Business},
                                                            {"Гороскоп свадьбы", SynastryTextKind::Wedding},
                                                            {"Бизнес-карта", SynastryTextKind::BusinessChart}};
  // documents_ is indexed by the value of the text kind, Love 1 to BusinessChart 4, and
  // refreshMenus relies on these numbers; slot 0 stays null. The kind is copied into each lambda,
  // which runs long after the loop has ended.
  for (const auto& [caption, kind] : kinds)
    documents_[static_cast<int>(kind)] =
        interpretation->addAction(QString::fromUtf8(caption), this, GuardedCommand(this, [this, k = kind] { composeDocument(k); }));
  interpretation->addSeparator();
  readDocument_ = interpretation->addAction(QStringLiteral("Озвучить текст"));
  readDocument_->setCheckable(true);
  QMenu* sources = interpretation->addMenu(QStringLiteral("Исходные тексты"));
  for (const auto& [caption, kind] : kinds)
    sources->addAction(QString::fromUtf8(caption), this, GuardedCommand(this, [this, k = kind] {
                         shell_.openSourceText(SynastryTextFile(k));
                       }));

  QMenu* archiveMenu = menuBar()->addMenu(QStringLiteral("Архив"));
  const std::pair<const char*, const char*> folders[] = {{"Синастрия - Любовь...", "Синастрия/Любовь"},
                                                         {"Синастрия - Бизнес...", "Синастрия/Бизнес"},
                                                         {"Совмещение - Свадьба...", "Совмещение/Свадьба"},
                                                         {"Совмещение - Бизнес...", "Совмещение/Бизнес"}};
  for (const auto& [caption, folder] : folders) {
    // The lambda gets its own copy of the folder name. It reaches readArchive_ through the window
    // only when clicked, so it does not matter that this action is created after the loop.
    const std::string f = folder;
    archiveMenu->addAction(QString::fromUtf8(caption), this, GuardedCommand(this, [this, f] {
                             shell_.openArchiveFolder(f, readArchive_->isChecked());
                           }));
  }
  archiveMenu->addSeparator();
  readArchive_ = archiveMenu->addAction(QStringLiteral("Озвучивать тексты"));
  readArchive_->setCheckable(true);
  archiveMenu->addAction(QStringLiteral("Справка"), this, GuardedCommand(this, [this] {
                           shell_.openHelpTopic("Озвучивание архивных файлов - 3");
                         }));

  QMenu* save = menuBar()->addMenu(QStringLiteral("Сохранить"));
  save->addAction(QStringLiteral("в формате JPEG..."), this, GuardedCommand(this, [this] { saveAs(PictureFormat::Jpeg); }));
  save->addAction(QStringLiteral("в формате BMP..."), this, GuardedCommand(this, [this] { saveAs(PictureFormat::Bitmap); }));
  save->addAction(QStringLiteral("в формате MS Word..."), this, GuardedCommand(this, [this] { saveAs(PictureFormat::WordDocument); }));
  save->addAction(QStringLiteral("Копировать в буфер обмена"), this, GuardedCommand(this, [this] { copyToClipboard(); }));
  // The window passes itself as the ArchiveFolderOpener, so these entries come back through its
  // private openArchiveFolder.
  AddArchivedFilesMenu(save, {PictureFormat::Jpeg, PictureFormat::Bitmap, PictureFormat::WordDocument}, *this);
  save->addSeparator();
  save->addAction(QStringLiteral("Справка"), this, GuardedCommand(this, [this] {
                    shell_.openHelpTopic("Сохранение графики - Т");
                  }));

  QMenu* help = menuBar()->addMenu(QStringLiteral("Справка"));
  helpFirst_ = help->addAction(QStringLiteral("Совмещение"), this, GuardedCommand(this, [this] {
                                 // The topic is chosen at the click from the pair's kind, by the
                                 // same test with which refreshMenus chooses this entry's caption;
                                 // the two must stay in step.
                                 shell_.openHelpTopic(pair_.kind == ChartKind::CombinedPersons ? Utf8Text("Межличностные отношения - 2") : Utf8Text("Совмещение"));
                               }));
  help->addAction(QStringLiteral("Орбисы аспектов"), this, GuardedCommand(this, [this] {
                    shell_.openHelpTopic(pair_.kind == ChartKind::CombinedPersons ? Utf8Text("Орбисы аспектов - S") : Utf8Text("Орбисы аспектов - W"));
                  }));
  const std::pair<const char*, Utf8Text> fixed[] = {{"Печать", "Печать - С"},
                                                       {"Редактирование текстов", "Редактирование исходных текстов"},
                                                       {"Сохранение графики", "Сохранение графики - Т"}};
  for (const auto& [caption, topic] : fixed) {
    const Utf8Text title = topic;
    help->addAction(QString::fromUtf8(caption), this, GuardedCommand(this, [this, title] {
                      shell_.openHelpTopic(title);
                    }));
  }
  refreshMenus();
}

// The menus in step with the pair: what the two kinds of chart allow.
void SynastryWindow::refreshMenus() {
  const SynastryPair& p = pair_;
  const RecordKind a = p.first.recordKind, b = p.second.recordKind;
  // Both flags are needed: a pair may be computed while the places of return are still being
  // asked. Until both are set, all topics and documents are disabled.
  const bool ready = p.computed && p.second.returnPlaceGiven;
  const bool persons = ready && IsPersonRecord(a) && IsPersonRecord(b);
  // A man and a woman get all four topics and documents 1 and 2; two persons of one sex get topics
  // 3 and 4 and document 2; a person with an event gets no topic but documents 3 and 4; two events
  // get nothing.
  const bool manAndWoman = persons && SexOf(a) != SexOf(b);
  const bool xv = p.kind == ChartKind::CombinedPersons;
  helpFirst_->setText(xv ? QStringLiteral("Межличностные отношения") : QStringLiteral("Совмещение"));
  topics_[1]->setEnabled(manAndWoman);
  topics_[2]->setEnabled(manAndWoman);
  topics_[3]->setEnabled(persons);
  topics_[4]->setEnabled(persons);
  for (int t = 1; t <= 4; ++t) topics_[t]->setChecked(static_cast<int>(topic_) == t);
  const bool personAndEvent = ready && (IsPersonRecord(a) != IsPersonRecord(b));
  documents_[1]->setEnabled(manAndWoman);
  documents_[2]->setEnabled(persons);
  documents_[3]->setEnabled(personAndEvent);
  documents_[4]->setEnabled(personAndEvent);
  cancelTopic_->setEnabled(topic_ != SynastryTopic::None);
  // The way back to the full list is offered only while at least one of the two filters is on.
  allAspects_->setVisible(exact_->isChecked() || partile_->isChecked());
  if (topic_ == SynastryTopic::None) {
    topicLabel_->hide();
  } else {
    // The label repeats the caption of the chosen menu entry, whose length varies, hence the new
    // size. It is a child of the scroll area itself, not of the sheet, so it does not scroll away,
    // and raise keeps it above the sheet.
    topicLabel_->setText(WithoutMenuKey(topics_[static_cast<int>(topic_)]->text()));
    topicLabel_->adjustSize();
    topicLabel_->show();
    topicLabel_->raise();
  }
}

// Converts Windows-1251 text for the shell, which takes a QString; text that is already Unicode
// goes to shell_.message directly.
void SynastryWindow::showMessage(const std::string& cp1251) {
  shell_.message(this, ToQString(cp1251));
}

std::string SynastryWindow::takeFirstPick(const std::string& archiveId) {
  SynastryPair& p = pair_;
  SynastryChart chart;
  // Read into a local chart, so a failed read leaves the pair and the sheet as they were.
  const SynastryStep step = ReadSynastryPartner(archiveId, chart);
  if (!step.ok) {
    showMessage(step.message);
    return step.message;
  }
  p.first = std::move(chart);
  p.firstPickId = archiveId;
  // The previous second chart stays in the pair, but with both flags cleared it is neither drawn
  // nor offered in the menus.
  p.computed = false;
  p.second.returnPlaceGiven = false;
  redraw();
  return {};
}

bool SynastryWindow::takeSecondPick(const std::string& archiveId) {
  SynastryPair& p = pair_;
  // Only this case returns false. A failed read or computation returns true, so the caller does
  // not take it for a repeated pick.
  if (archiveId == p.firstPickId) {
    QApplication::beep();
    return false;
  }
  SynastryChart chart;
  SynastryStep step = ReadSynastryPartner(archiveId, chart);
  if (!step.ok) {
    showMessage(step.message);
    return true;
  }
  p.second = std::move(chart);
  // Cleared again because the whole second chart has just been replaced, flag included.
  p.second.returnPlaceGiven = false;
  step = computePair(p);
  if (!step.ok) {
    showMessage(step.message);
    // returnPlaceGiven is still false here, so this draws the sheet as not ready instead of
    // leaving the old comparison on screen.
    redraw();
    return true;
  }
  topic_ = SynastryTopic::None;
  // Brings the window forward, also out of a minimised state, before the questions about the
  // places are put.
  showNormal();
  raise();
  // Each partner is asked about with the other as the counterpart. Closing the chooser does not
  // stop the comparison: the birth place is taken instead.
  if (!askReturnPlace(1, p.first, p.second)) p.first.returnPlace = p.first.birthPlace;
  if (!askReturnPlace(2, p.second, p.first)) p.second.returnPlace = p.second.birthPlace;
  // This one flag on the second chart stands for both partners, so it is set only after both
  // places are settled.
  p.second.returnPlaceGiven = true;
  finishPair();
  return true;
}

// True when the return place of a is known: by the rules or from the chooser.
bool SynastryWindow::askReturnPlace(int partner, SynastryChart& a, const SynastryChart& b) {
  // When this succeeds no question is put. When the chooser is closed, false is returned and
  // returnPlace is not assigned here; the caller fills it.
  if (PrepareSynastryReturn(a, b)) return true;
  const std::optional<EarthPlace> place = shell_.askReturnPlace(
      partner, a.name, OwnerPlaceQuestion(a.name, a.priorReturn.moment, PlaceMoment::SynastrySolar, b.name), ReturnPlaceAtlasCoordinates(a));
  if (!place) return false;
  a.returnPlace = *place;
  return true;
}

void SynastryWindow::finishPair() {
  SynastryPair& p = pair_;
  // Forgets the text kind set for the previous pair, which need not suit this one.
  clicks_.kind = SynastryTextKind::None;
  // Comes before redraw, which reads the work files back from disk. A failure is reported, but the
  // pair still counts as computed and is shown.
  const SynastryStep step = WriteSynastryPairArcs(p);
  if (!step.ok) showMessage(step.message);
  p.computed = true;
  redraw();
  shell_.showCombinedChart(p);
}

// Clears only the flags; the charts, the first pick's id and the topic remain.
void SynastryWindow::resetSheet() {
  pair_.second.returnPlaceGiven = false;
  pair_.computed = false;
  redraw();
}

// The callback's return type is spelled out so that it hands on a reference to the settings'
// lines; a deduced type would copy them.
SynastryStep SynastryWindow::computePair(SynastryPair& p) {
  return ComputeSynastryPair(
      p, shell_.polarHouseSystem(), [this](const std::string& name) -> const Lines& { return settings_.settingsLines(name); },
      settings_);
}

// Does nothing until a pair has been finished. The check marks are copied into the pair's filter
// before computing, and the sheet is redrawn even after a failure has been reported.
void SynastryWindow::recompute() {
  SynastryPair& p = pair_;
  if (!p.computed) return;
  p.filter = {exact_->isChecked(), partile_->isChecked()};
  const SynastryStep step = computePair(p);
  if (!step.ok) showMessage(step.message);
  redraw();
}

void SynastryWindow::recomputeWithArcs() {
  SynastryPair& p = pair_;
  if (!p.computed) return;
  p.filter = {exact_->isChecked(), partile_->isChecked()};
  SynastryStep step = computePair(p);
  // The arcs are written only from a successful computation; step then holds whichever failure
  // came first, so at most one message appears.
  if (step.ok) step = WriteSynastryPairArcs(p);
  if (!step.ok) showMessage(step.message);
  redraw();
}

// Love and family topics both lead right clicks to the love texts, and the business topic to the
// business texts. The friendship topic and None leave the kind as it is, so cancelling a highlight
// does not change which texts are read.
void SynastryWindow::setTopic(SynastryTopic topic) {
  topic_ = topic;
  if (topic == SynastryTopic::Love || topic == SynastryTopic::Family) clicks_.kind = SynastryTextKind::Love;
  if (topic == SynastryTopic::Business) clicks_.kind = SynastryTextKind::Business;
  redraw();
}

// The check mark itself is the stored state: recompute reads it from the action, so it must be set
// first.
void SynastryWindow::setExactAspects(bool on) {
  exact_->setChecked(on);
  recompute();
}

void SynastryWindow::setPartileAspects(bool on) {
  partile_->setChecked(on);
  recompute();
}

// Clears both marks before one recompute; going through the two setters would compute the pair
// twice.
void SynastryWindow::showAllAspects() {
  exact_->setChecked(false);
  partile_->setChecked(false);
  recompute();
}

SynastrySheetInput SynastryWindow::readSheetInput() const {
  const SynastryPair& p = pair_;
  SynastrySheetInput in;
  in.pairReady = p.computed && p.second.returnPlaceGiven;
  in.exact = exact_->isChecked();
  in.partile = partile_->isChecked();
  in.personsOnly = p.kind == ChartKind::CombinedPersons;
  in.topic = topic_;
  const std::array<int, 3> c = shell_.designColours();
  in.windowColour = c[0];
  in.tableBackground = c[1];
  in.headerBackground = c[2];
  // The flags and design colours above are filled even for an empty sheet; the aspect colours and
  // work files are read only for a ready pair.
  if (!in.pairReady) return in;
  // A failure to read the colours is dropped here; redraw asks for it separately and tells the
  // user.
  const auto [harmonious, tense] = aspectColours(settings_).colours;
  in.colours = {harmonious, tense};
  auto column = [](const SynastryChart& c, const char* suffix, const char* elements) {
    SynastrySheetChart s;
    s.name = c.name;
    s.kind = c.recordKind;
    s.elementsSystem = c.houseSystem(SynastryTechnique::Elements);
    s.natalArcSystem = c.houseSystem(SynastryTechnique::NatalArcs);
    s.solarArcSystem = c.houseSystem(SynastryTechnique::SolarArcs);
    const char* names[4] = {"NDUG", "NDUGPR", "SDUG", "SDUGPR"};
    // Suffix "2" gives NDUG2, NDUGPR2, SDUG2 and SDUGPR2 in arcs[0] to arcs[3]; the order of the
    // names fixes the meaning of the indexes.
    for (int i = 0; i < 4; ++i) s.arcs[i] = readWork((std::string(names[i]) + suffix).c_str());
    s.elements = readWork(elements);
    return s;
  };
  in.first = column(p.first, "1", "EL1");
  in.second = column(p.second, "2", "EL2");
  in.sv = readWork("SV");
  return in;
}

void SynastryWindow::redraw() {
  const SynastrySheetInput in = readSheetInput();
  // A ZR that cannot be read is told once, until it reads again; the sheet takes the
  // standard colours meanwhile.
  const Utf8Text colourFailure = in.pairReady ? aspectColours(settings_).failure : Utf8Text();
  if (!colourFailure.empty() && colourFailure != lastColourFailure_)
    shell_.message(this, colourFailure.toQString() + QStringLiteral("\nАспекты окрашены цветами по умолчанию."));
  // Stored even when empty, so after a good read, or a redraw without a ready pair, the same
  // failure is told again.
  lastColourFailure_ = colourFailure;
  // The height first, drawing into a probe, then the picture of that height.
  QImage probe(1, 1, QImage::Format_RGB32);
  {
    QPainter painter(&probe);
    QPainterSink sink(painter);
    SynastrySheetDevice d;
    d.sink = &sink;
    d.target = SynastrySheetTarget::Picture;
    // Painting outside the one-pixel probe is clipped, but the drawing still returns the height it
    // needs. If it returns none, the earlier height stays, 600 at the start.
    if (std::optional<int> h = DrawSynastrySheet(in, d)) sheetHeight_ = *h;
  }
  // The screen image has 20 spare rows at the bottom: a sheet 1500 high gives an image of 1520,
  // while picture() gives exactly 1500.
  image_ = QImage(kSheetWidth, sheetHeight_ + 20, QImage::Format_RGB32);
  image_.fill(Qt::white);
  {
    // The inner block ends the painter before the image is handed to the view.
    QPainter painter(&image_);
    QPainterSink sink(painter);
    SynastrySheetDevice d;
    d.sink = &sink;
    DrawSynastrySheet(in, d);
  }
  view_->setSheet(image_);
  // Each redraw refreshes the menus, so methods that end in redraw need not do it themselves.
  refreshMenus();
}

// Draws anew from the work files but takes the height from the last redraw, so redraw must have
// run since the content last changed.
QImage SynastryWindow::picture() const {
  QImage image(kSheetWidth, sheetHeight_, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QPainterSink sink(painter);
  SynastrySheetDevice d;
  d.sink = &sink;
  d.target = SynastrySheetTarget::Picture;
  DrawSynastrySheet(readSheetInput(), d);
  return image;
}

void SynastryWindow::drawBelowChart(PaintSink& sink) const {
  SynastrySheetDevice d;
  d.sink = &sink;
  d.target = SynastrySheetTarget::PictureBelowChart;
  DrawSynastrySheet(readSheetInput(), d);
}

QString SynastryWindow::exportFileName(PictureFormat format) const {
  const SynastryPair& p = pair_;
  return ToQString(SavedFileName(PairFileStem(p.first.name, p.second.name), PictureExtension(format)));
}

Utf8Text SynastryWindow::exportTo(const std::filesystem::path& path, PictureFormat format) const {
  return WritePictureFile(picture(), path, format);
}

Utf8Text SynastryWindow::print(QPrinter& printer, const PageValues& page, int proportion) const {
  const SynastrySheetInput in = readSheetInput();
  ApplyPageToPrinter(printer, page);
  // Read after the page has been applied to the printer, because the offsets and the scale below
  // depend on the resolution then in force.
  const int dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
  SynastrySheetDevice d;
  d.target = SynastrySheetTarget::Printer;
  // A vertical factor that combines the user's percentage with unequal resolutions: 100 percent at
  // 300 by 600 dpi gives 2.0, at equal resolutions 1.0.
  d.printProportion = proportion * static_cast<double>(dpiY) / dpiX / 100.0;
  d.printOffsetY = static_cast<int>(std::trunc(dpiY * page.top));
  d.printOffsetX = static_cast<int>(std::trunc(dpiX * page.left)) - 10;
  // The margins are multiplied by dots per inch, so they are in inches. At 300 dpi with 7 inches
  // between the side margins, gx is 2100 / 740, about 2.84. With 10 inches of height, a sheet 1500
  // high and a proportion of 1, gy is 3000 / 1500 = 2.0. The smaller one, 2.0, is used, so the
  // sheet fits both ways on its single page. The two lower bounds prevent a division by zero.
  const double gx = dpiX * (page.width - page.left - page.right) / 740.0;
  const double gy = dpiY * (page.height - page.top - page.bottom) / std::max(1, sheetHeight_) /
                    std::max(1e-9, d.printProportion);
  d.printScale = std::min(gx, gy);
  return PrintPages(printer, page, 1, {}, [&](QPainter& painter, int) {
    // The sink can be attached only here, because the painter exists only while PrintPages runs
    // this callback.
    QPainterSink sink(painter);
    d.sink = &sink;
    DrawSynastrySheet(in, d);
  });
}

void SynastryWindow::saveAs(PictureFormat format) {
  if (!pair_.computed) return;
  const std::optional<std::string> target =
      SaveSheetAs(this, format, exportFileName(format),
                  [this, format](const std::filesystem::path& path) { return exportTo(path, format); });
  // Without a returned path nothing is opened. The path is taken as UTF-8.
  if (target) shell_.openSavedFile(QString::fromStdString(*target));
}

void SynastryWindow::copyToClipboard() {
  // Copies a freshly drawn picture rather than the screen image, so the spare rows at the bottom
  // are left out.
  if (pair_.computed) QApplication::clipboard()->setImage(picture());
}

void SynastryWindow::printWithPageSetup() {
  if (!pair_.computed) return;
  ShowOwnPageSetup(this, pageSetup_, printer_, settings_, windowTitle().trimmed(),
                   [this](QPrinter& printer, const PageValues& page, int proportion) {
                     // The inputs are read when this runs, so the printout shows the sheet as it
                     // stands then, not as it was when the page setup opened.
                     return print(printer, page, proportion);
                   });
}

void SynastryWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Escape cancels the highlighted topic; it does not close the window.
    setTopic(SynastryTopic::None);
  } else if (!ScrollSheetByKey(*scroll_, event->key(), 50000)) {
    // Keys that do not scroll go to the base class, and the early return leaves it to decide
    // whether the event is accepted.
    QMainWindow::keyPressEvent(event);
    return;
  }
  event->accept();
}

void SynastryWindow::rightClickAt(int x, int y) {
  if (!pair_.computed) return;
  // The sheet's inputs are read again so that the point can be matched with what is drawn. The
  // text kind in clicks_, set by a topic or a composed document, goes along.
  const SynastryClickText t = SynastryRightClick(x, y, readSheetInput(), pair_, clicks_,
                                                 [](const std::string& relative) { return ReadLines(ProgramFolder::path(relative)); });
  shell_.readText(t.lines, t.sourceFile, t.show);
  // The text is handed over even when it is not to be shown; this window then takes the focus
  // back.
  if (!t.show) activateWindow();
}

void SynastryWindow::composeDocument(SynastryTextKind kind) {
  const SynastryPair& p = pair_;
  if (!p.computed) return;
  // Later right clicks read the same texts as the document composed here.
  clicks_.kind = kind;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ComposedDocument doc = ComposeSynastryDocument(p, readWork("SV"), kind, [](const std::string& relative) {
    return ReadLines(ProgramFolder::path(relative));
  });
  QApplication::restoreOverrideCursor();
  // This second read serves only to tell the user why the texts could not be read; the document is
  // saved either way. The wait cursor has been removed by now, so the message appears with the
  // normal one.
  if (const LinesRead texts = ReadLinesTellingWhy(ProgramFolder::path(SynastryTextFile(kind))); !texts) {
    showMessage(Ru("Файл текстов ") + SynastryTextFile(kind) + " " + ToCp1251(ReadFailureWords(texts.failure)) +
                Ru(". Документ составлен без толкований аспектов."));
  }
  shell_.saveDocument(doc, readDocument_->isChecked());
}

// Serves double clicks that reach the window itself; those on the sheet arrive through
// sheetDoubleClicked, with the same effect.
void SynastryWindow::mouseDoubleClickEvent(QMouseEvent*) { setTopic(SynastryTopic::None); }

// Opens saved pictures by format; the document folders of the archive menu go straight to the
// shell's own openArchiveFolder instead.
void SynastryWindow::openArchiveFolder(PictureFormat format) { shell_.openArchivedFiles(format); }

}  // namespace vm
