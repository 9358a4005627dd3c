/*
 * Collects a question about a quesited or a lost object, with its houses and significators, and
 * passes it to the shell as a QuesitedChoice. The chosen topic gives a house, applyDefaults turns
 * it, together with the third person's house, into the quesited's house, and the significators
 * follow from the rulers of the cusps. A related third person's house grows out of a chain of
 * relations stored in a file. Widget signals drive these steps, so code that sets a widget itself
 * often blocks them and then runs the steps once. resetQuestion prepares the window for a new
 * question.
 */
#include "horary/ui/quesitedwindow.h"

#include "ui/buttonrow.h"
#include "ui/failureguard.h"
#include "horary/quesitedquestion.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vm::horary {
namespace {

const QColor kTopicBlue(208, 245, 255);

QString glyphText(int item) { return ToQString(std::string(1, static_cast<char>(SignificatorGlyph(item)))); }

// Items are added in the order of their numbers, so a box's index is the significator item number
// that setSignificator puts in.
QComboBox* significatorBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setFont(QFont(QStringLiteral("ZIDEREVA"), 14));
  for (int i = 0; i < kSignificatorCount; ++i) box->addItem(glyphText(i));
  box->setMinimumWidth(60);
  return box;
}

QSpinBox* houseSpin(QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(1, 12);
  spin->setWrapping(true);
  return spin;
}

QPushButton* button(const char* caption, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setAutoDefault(false);
  return b;
}

// Lists draw with Base and Text, labels with Window and WindowText, so setting all the roles lets
// one function serve both. A label shows its background only with autoFillBackground on.
void paint(QWidget* w, const QColor& background, const QColor& text) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, background);
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::Button, background);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::ButtonText, text);
  w->setAutoFillBackground(true);
  w->setPalette(p);
}

}  // namespace

QuesitedWindow::QuesitedWindow(QuestionWindowShell& shell, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      shell_(shell) {
  setWindowTitle(QStringLiteral("Квесит"));
  auto* layout = new QVBoxLayout(this);
  buildTopics(layout);
  buildSignificators(layout);
  buildThirdPerson(layout);
  buildOptionsAndButtons(layout);

  // toggled also fires when code changes a box, so the look follows; the file work hangs on
  // clicked, which setChecked does not emit. Connected after the build steps because
  // updateVisualState touches widgets from all of them.
  for (QCheckBox* box : {thirdPerson_, unrelated_})
    connect(box, &QCheckBox::toggled, this, [this] { updateVisualState(); });

  chain_->setText(QStringLiteral("кверент"));
  updateVisualState();
  // Measured last, when updateVisualState has put the captions in, because the size hint depends
  // on their length.
  setFixedSize(sizeHint());
}

// The topic of the question: the list of the topics file, its number and house.
void QuesitedWindow::buildTopics(QVBoxLayout* layout) {
  topicsCaption_ = new QLabel(this);
  layout->addWidget(topicsCaption_);
  topics_ = new QListWidget(this);
  topics_->setMinimumSize(560, 170);
  paint(topics_, kTopicBlue, Qt::black);
  topics_->installEventFilter(this);
  layout->addWidget(topics_);
  auto* topicRow = new QHBoxLayout;
  topicRow->addWidget(new QLabel(QStringLiteral("Номер в списке"), this));
  topicNumber_ = new QLabel(this);
  topicNumber_->setFrameShape(QFrame::Panel);
  topicNumber_->setFrameShadow(QFrame::Sunken);
  topicNumber_->setMinimumWidth(40);
  topicRow->addWidget(topicNumber_);
  topicRow->addWidget(new QLabel(QStringLiteral("Дом"), this));
  topicHouse_ = new QLabel(this);
  topicHouse_->setFrameShape(QFrame::Panel);
  topicHouse_->setFrameShadow(QFrame::Sunken);
  topicHouse_->setMinimumWidth(40);
  topicRow->addWidget(topicHouse_);
  topicRow->addStretch(1);
  auto* editTopics = button("Редактировать", this);
  auto* refreshTopicsButton = button("Обновить", this);
  topicRow->addWidget(editTopics);
  topicRow->addWidget(refreshTopicsButton);
  layout->addLayout(topicRow);

  // The topic and the person follow the current row however it changes (mouse, arrow
  // keys, Home/End, typing); a click on the current row takes the defaults again.
  connect(topics_, &QListWidget::currentRowChanged, this, [this] {
    // chooseTopic comes first: applyDefaults reads the house from the label that chooseTopic
    // writes.
    chooseTopic();
    applyDefaults();
  });
  connect(topics_, &QListWidget::itemClicked, this, [this] {
    chooseTopic();
    applyDefaults();
  });
  connect(editTopics, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openText(TopicFilePath(horary()));
          }));
  connect(refreshTopicsButton, &QPushButton::clicked, this, GuardedCommand(this, [this] { refreshTopics(); }));
}

// Houses and significators of the querent and the quesited.
void QuesitedWindow::buildSignificators(QVBoxLayout* layout) {
  auto* houses = new QGridLayout;
  quesitedHouseCaption_ = new QLabel(this);
  quesitedHouse_ = houseSpin(this);
  quesitedSigCaption_ = new QLabel(this);
  quesitedSig_ = significatorBox(this);
  querentSig_ = significatorBox(this);
  auto* defaults = button("По умолчанию", this);
  houses->addWidget(quesitedHouseCaption_, 0, 0);
  houses->addWidget(quesitedHouse_, 0, 1);
  houses->addWidget(quesitedSigCaption_, 0, 2);
  houses->addWidget(quesitedSig_, 0, 3);
  houses->addWidget(new QLabel(QStringLiteral("Сигнификатор кверента"), this), 1, 2);
  houses->addWidget(querentSig_, 1, 3);
  houses->addWidget(defaults, 1, 0, 1, 2);
  layout->addLayout(houses);
  querentSource_ = new QLabel(this);
  querentSource_->setWordWrap(true);
  querentSource_->hide();
  layout->addWidget(querentSource_);
  connect(defaults, &QPushButton::clicked, this, GuardedCommand(this, [this] { applyDefaults(); }));
  connect(quesitedHouse_, &QSpinBox::valueChanged, this, [this](int h) { setSignificator(quesitedSig_, h); });
}

// The third person and the chain of relations.
void QuesitedWindow::buildThirdPerson(QVBoxLayout* layout) {
  auto* third = new QGroupBox(this);
  auto* thirdLayout = new QGridLayout(third);
  thirdPerson_ = new QCheckBox(third);
  unrelated_ = new QCheckBox(QStringLiteral("третье лицо не имеет отношения к кверенту "), third);
  thirdLayout->addWidget(thirdPerson_, 0, 0, 1, 2);
  thirdLayout->addWidget(unrelated_, 0, 2, 1, 3);
  persons_ = new QListWidget(third);
  persons_->setMinimumHeight(110);
  thirdLayout->addWidget(persons_, 1, 0, 4, 2);
  personHouse_ = new QLabel(third);
  personHouse_->setFrameShape(QFrame::Panel);
  personHouse_->setFrameShadow(QFrame::Sunken);
  personHouse_->setMinimumWidth(40);
  personHouse_->setAutoFillBackground(true);
  auto* personHouseCaption = new QLabel(QStringLiteral("-й дом"), third);
  auto* editPersons = button("Редактировать", third);
  auto* refreshPersonsButton = button("Обновить", third);
  auto* apply = button("Применить", third);
  auto* clear = button("Очистить", third);
  auto* personRow = new QHBoxLayout;
  personRow->addWidget(personHouse_);
  personRow->addWidget(personHouseCaption);
  personRow->addStretch(1);
  thirdLayout->addLayout(personRow, 1, 2, 1, 3);
  thirdLayout->addWidget(apply, 2, 2);
  thirdLayout->addWidget(clear, 2, 3);
  thirdLayout->addWidget(editPersons, 3, 2);
  thirdLayout->addWidget(refreshPersonsButton, 3, 3);
  chain_ = new QLineEdit(third);
  chain_->setReadOnly(true);
  thirdLayout->addWidget(chain_, 5, 0, 1, 5);
  thirdHouseCaption_ = new QLabel(QStringLiteral("Производный дом третьего лица"), third);
  thirdHouse_ = houseSpin(third);
  thirdSigCaption_ = new QLabel(QStringLiteral("Сигнификатор третьего лица"), third);
  thirdSig_ = significatorBox(third);
  thirdLayout->addWidget(thirdHouseCaption_, 6, 0);
  thirdLayout->addWidget(thirdHouse_, 6, 1);
  thirdLayout->addWidget(thirdSigCaption_, 6, 2);
  thirdLayout->addWidget(thirdSig_, 6, 3);
  layout->addWidget(third);
  personControls_ = {persons_, editPersons, refreshPersonsButton, apply, clear, personHouseCaption};
  // Moving the third person's house moves the quesited's derived house with it, so the defaults
  // and the third person's significator are renewed. Without a third person the value is not used
  // and the change is ignored.
  connect(thirdHouse_, &QSpinBox::valueChanged, this, [this] {
    if (!thirdPerson_->isChecked()) return;
    applyDefaults();
    setThirdPersonSignificator();
  });
  connect(thirdPerson_, &QCheckBox::clicked, this, [this] { thirdPersonToggled(); });
  connect(unrelated_, &QCheckBox::clicked, this, [this] { unrelatedToggled(); });
  connect(persons_, &QListWidget::currentRowChanged, this, [this] { choosePerson(); });
  connect(persons_, &QListWidget::itemDoubleClicked, this, [this] { addRelation(); });
  connect(apply, &QPushButton::clicked, this, GuardedCommand(this, [this] { addRelation(); }));
  connect(clear, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            resetThirdPerson();
            refreshPersons();
          }));
  connect(editPersons, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openText(PersonFilePath(horary()));
          }));
  connect(refreshPersonsButton, &QPushButton::clicked, this, GuardedCommand(this, [this] { refreshPersons(); }));
}

// The reception swap, reading aloud and the command buttons.
void QuesitedWindow::buildOptionsAndButtons(QVBoxLayout* layout) {
  swap_ = new QCheckBox(QStringLiteral("переставить планеты при взаимной рецепции"), this);
  layout->addWidget(swap_);
  readAloud_ = new QCheckBox(QStringLiteral("Озвучить текст"), this);
  readAloud_->setToolTip(QStringLiteral(" Озвучить текст "));
  layout->addWidget(readAloud_);

  const auto buttons = MakeButtonRow(this, {"Интерпретация", "Исходные формулы", "Справка", "Свернуть", "Закрыть"},
                                     StretchBefore(2), kNoMainButton);
  for (QPushButton* b : buttons.buttons) b->setAutoDefault(false);
  auto [interpretButton, sources, help, minimise, close] = buttons.buttons;
  interpret_ = interpretButton;
  layout->addLayout(buttons.layout);
  connect(interpret_, &QPushButton::clicked, this, GuardedCommand(this, [this] { interpret(); }));
  connect(sources, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openText(horary() ? "TEXTS\\Horary.txt" : "TEXTS\\Finding.txt");
          }));
  connect(help, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openHelp(horary() ? Utf8Text("Хорарный вопрос") : Utf8Text("Потерянный объект"));
            // This window stays on top and would otherwise cover the help.
            showMinimized();
          }));
  connect(minimise, &QPushButton::clicked, this, &QWidget::showMinimized);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// Asked of the shell each time and not stored, so file names, captions and the choice follow a
// change of mode.
bool QuesitedWindow::horary() const { return shell_.horaryMode(); }

void QuesitedWindow::showEvent(QShowEvent* event) {
  // The mode may have changed while the window was hidden, so the captions are set again before it
  // appears.
  updateVisualState();
  QWidget::showEvent(event);
}

bool QuesitedWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == topics_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// An unreadable file gives a message and nullopt, so the callers keep the list they have. A file
// that reads but has no entries gives a message too, yet its lines are returned and the list on
// screen becomes empty.
std::optional<Lines> QuesitedWindow::readListFile(const std::string& path, bool topics) {
  LinesRead read = ReadLinesTellingWhy(ProgramFolder::path(path));
  if (!read) {
    shell_.showMessage(ListFileReadFailureMessage(path, read.failure));
    return std::nullopt;
  }
  const bool any = topics ? !TopicLines(read.lines).empty() : !PersonLines(read.lines).empty();
  if (!any) shell_.showMessage(NoEntriesMessage(path, topics));
  return std::move(read.lines);
}

void QuesitedWindow::resetQuestion() {
  {
    const QSignalBlocker a(thirdPerson_), b(swap_), c(unrelated_);
    thirdPerson_->setChecked(false);
    swap_->setChecked(false);
    unrelated_->setChecked(false);
  }
  // The order matters: the topic list supplies the house that applyDefaults reads.
  // resetThirdPerson also writes the chain file back to QuerentChain.
  refreshTopics();
  applyDefaults();
  resetThirdPerson();
  updateVisualState();
}

void QuesitedWindow::refreshTopics() {
  const std::optional<Lines> file = readListFile(TopicFilePath(horary()), true);
  if (!file) return;
  topicLines_ = TopicLines(*file);
  // Clearing and filling would fire currentRowChanged on a half-built list, so chooseTopic is
  // called once at the end. Houses and significators are left alone; a caller who wants them
  // renewed runs applyDefaults.
  const QSignalBlocker quiet(topics_);
  topics_->clear();
  for (const std::string& line : topicLines_) topics_->addItem(ToQString(line));
  if (!topicLines_.empty()) topics_->setCurrentRow(0);
  chooseTopic();
}

void QuesitedWindow::chooseTopic() {
  int row = topics_->currentRow();
  // With no current row the last entry counts as chosen: of 5 topics, row -1 becomes 4 and the
  // label shows 5. An empty list leaves -1 and both labels are cleared. choice uses the same rule
  // for the title.
  if (row < 0) row = topics_->count() - 1;
  if (row < 0 || row >= static_cast<int>(topicLines_.size())) {
    topicNumber_->clear();
    topicHouse_->clear();
    return;
  }
  topicNumber_->setText(QString::number(row + 1) + ' ');
  // The labels carry a trailing space, which applyDefaults trims; they also serve as data, since
  // applyDefaults and choice read them back.
  topicHouse_->setText(QString::number(HouseOfEntry(topicLines_[row])) + ' ');
}

// Puts back the derived house and the quesited's and querent's significators, overwriting what the
// user set by hand. The third person's significator is not touched.
void QuesitedWindow::applyDefaults() {
  const int topic = static_cast<int>(ToLong(Trim(FromQString(topicHouse_->text())), 1));
  const int h = DefaultQuesitedHouse(topic, thirdPerson_->isChecked(), thirdHouse_->value());
  {
    const QSignalBlocker quiet(quesitedHouse_);
    quesitedHouse_->setValue(h);
  }
  setDefaultSignificators();
}

// Goes from the cusp's longitude to its sign, to the sign's ruler in the shell's rulership system,
// to the item number, which is the box's index. The boxes hold no link to the house, so a later
// change of house must call this again.
void QuesitedWindow::setSignificator(QComboBox* box, int cusp) {
  const int system = shell_.rulershipSystem();
  const double longitude = shell_.cuspLongitude(cusp);
  const int item = SignificatorItemOfBody(RulerOfSign(SignOfCusp(longitude), system));
  box->setCurrentIndex(item);
}

void QuesitedWindow::setDefaultSignificators() {
  setSignificator(quesitedSig_, quesitedHouse_->value());
  setSignificator(querentSig_, 1);
  const std::optional<double> firstCusp = shell_.polarFirstCusp();
  if (firstCusp)
    querentSource_->setText(ToQString(PolarQuerentNote(*firstCusp, shell_.cuspLongitude(1), shell_.rulershipSystem())));
  querentSource_->setVisible(firstCusp.has_value());
}

void QuesitedWindow::setThirdPersonSignificator() {
  if (thirdPerson_->isChecked()) setSignificator(thirdSig_, thirdHouse_->value());
}

// A failed write is only reported, and the caller goes on, so the chain shown can then differ from
// the one in the file. addRelation builds on the file.
void QuesitedWindow::writeChain(const Lines& chain) {
  if (!WriteLines(ProgramFolder::path(kPersonChainFile), chain))
    shell_.showMessage(Ru("Не удалось записать файл PERQ в папке программы: цепочка родства не сохранена."));
}

void QuesitedWindow::resetThirdPerson() {
  chain_->setText(QStringLiteral("кверент"));
  writeChain(QuerentChain());
  if (thirdPerson_->isChecked()) setSignificator(thirdSig_, 1);
  {
    // The house has to be 1 before applyDefaults reads it; the blocked signal would have run the
    // same defaults too early.
    const QSignalBlocker quiet(thirdHouse_);
    thirdHouse_->setValue(1);
  }
  persons_->clear();
  personHouse_->clear();
  chooseTopic();
  applyDefaults();
}

void QuesitedWindow::refreshPersons() {
  const std::optional<Lines> file = readListFile(PersonFilePath(horary()), false);
  if (!file) return;
  const QSignalBlocker quiet(persons_);
  persons_->clear();
  // The item text must still yield its house to HouseOfEntry, because choosePerson reads the house
  // from the list and not from the file.
  for (const std::string& line : PersonLines(*file)) persons_->addItem(ToQString(PersonListItem(line)));
  if (persons_->count() > 0) persons_->setCurrentRow(0);
  choosePerson();
}

void QuesitedWindow::choosePerson() {
  const int row = persons_->currentRow();
  if (row < 0) {
    personHouse_->clear();
    return;
  }
  personHouse_->setText(QString::number(HouseOfEntry(FromQString(persons_->item(row)->text()))) + ' ');
}

// Extends the stored chain by the selected person and takes the third person's house from the
// result. The steps run from the person file and the chain file to the new chain, then to the
// screen; a failed read stops before anything is written.
void QuesitedWindow::addRelation() {
  if (!thirdPerson_->isChecked() || unrelated_->isChecked()) return;
  const std::string path = PersonFilePath(horary());
  // Read again because the list holds converted item texts, while the chain is built from the
  // file's own line.
  const LinesRead listed = ReadLinesTellingWhy(ProgramFolder::path(path));
  if (!listed) {
    shell_.showMessage(ListFileReadFailureMessage(path, listed.failure));
    return;
  }
  const std::vector<std::string> people = PersonLines(listed.lines);
  const int row = persons_->currentRow();
  if (people.empty() || row < 0) {
    shell_.showMessage(Ru("Выберите лицо в списке, затем нажмите «Применить»."));
    return;
  }
  // The file may have become shorter since the list was filled: row 9 with 4 people left takes
  // index 3.
  const std::string& person = people[std::min<size_t>(row, people.size() - 1)];
  // The old chain must be readable, or the rewrite would lose the relations in it.
  const std::optional<Lines> old = ReadLinesForRewrite(ProgramFolder::path(kPersonChainFile));
  if (!old) {
    shell_.showMessage(Ru("Файл PERQ в папке программы не удается прочитать."));
    return;
  }
  const Lines chain = ChainWithRelation(person, *old);
  writeChain(chain);
  const PersonChain read = ReadPersonChain(chain);
  chain_->setText(ToQString(read.text));
  {
    const QSignalBlocker quiet(thirdHouse_);
    thirdHouse_->setValue(read.house);
  }
  setThirdPersonSignificator();
  applyDefaults();
}

void QuesitedWindow::thirdPersonToggled() {
  {
    const QSignalBlocker quiet(unrelated_);
    unrelated_->setChecked(false);
  }
  if (thirdPerson_->isChecked()) {
    {
      const QSignalBlocker quiet(thirdHouse_);
      thirdHouse_->setValue(1);
    }
    applyDefaults();
    setSignificator(thirdSig_, 1);
    refreshPersons();
    chooseTopic();
    applyDefaults();
  } else {
    // Unchecking drops the whole chain, in the file as well.
    resetThirdPerson();
  }
  updateVisualState();
}

void QuesitedWindow::unrelatedToggled() {
  if (unrelated_->isChecked()) {
    resetThirdPerson();
    // The signal is needed here: the reset left the house at 1, so the step to 7 fires
    // valueChanged, which renews the defaults and the third person's significator.
    thirdHouse_->setValue(7);
  } else {
    refreshPersons();
    chooseTopic();
    applyDefaults();
    thirdHouse_->setValue(1);
  }
  updateVisualState();
}

void QuesitedWindow::interpret() {
  // Empty text is accepted, since the third person's box has no selection when there is no third
  // person. One unknown text puts the defaults back, and doing that once is enough.
  for (QComboBox* box : {thirdSig_, quesitedSig_, querentSig_}) {
    const std::string text = FromQString(box->currentText());
    if (!text.empty() && SignificatorItemOfText(text) < 0) {
      applyDefaults();
      break;
    }
  }
  if (topicLines_.empty()) {
    shell_.showMessage(NoEntriesMessage(TopicFilePath(horary()), true));
    return;
  }
  shell_.interpret(choice());
}

QuesitedChoice QuesitedWindow::choice() const {
  QuesitedChoice c;
  c.horaryMode = horary();
  HoraryQuestion& q = c.question;
  const bool third = thirdPerson_->isChecked();
  q.querentLabel = FromQString(querentSig_->currentText());
  q.quesitedLabel = FromQString(quesitedSig_->currentText());
  q.thirdPersonLabel = third ? FromQString(thirdSig_->currentText()) : std::string();
  q.ownerIsThirdPerson = third;
  q.swapAtMutualReception = swap_->isChecked();
  // Without a third person the neutral values are an empty label and house 1, whatever the
  // disabled widgets still hold.
  q.thirdPersonDerivedHouse = third ? thirdHouse_->value() : 1;
  q.quesitedHouse = quesitedHouse_->value();
  q.topicHouseText = FromQString(topicHouse_->text());
  q.topicNumberText = FromQString(topicNumber_->text());
  int row = topics_->currentRow();
  if (row < 0) row = static_cast<int>(topicLines_.size()) - 1;
  if (row >= 0 && row < static_cast<int>(topicLines_.size())) c.topicTitle = TopicTitle(topicLines_[row]);
  // The check box is hidden in horary mode but keeps its tick, so the mode has to be tested as
  // well.
  c.readAloud = !c.horaryMode && readAloud_->isChecked();
  return c;
}

QString QuesitedWindow::chainText() const { return chain_->text(); }
QString QuesitedWindow::topicHouseText() const { return topicHouse_->text(); }
QString QuesitedWindow::personHouseText() const { return personHouse_->text(); }

// Derives captions, visibility and enabling from the mode and the two check boxes alone, so it can
// be called repeatedly once the widgets exist. It also clears the third person's significator,
// which is why resets set that box only while the third person is checked.
void QuesitedWindow::updateVisualState() {
  const bool h = horary();
  const bool t = thirdPerson_->isChecked();
  const bool u = unrelated_->isChecked();
  topicsCaption_->setText(h ? QStringLiteral("    Тема вопроса") : QStringLiteral("Потерянный объект"));
  interpret_->setText(h ? QStringLiteral("Интерпретация") : QStringLiteral("Интерпретация   "));
  quesitedSigCaption_->setText(h ? QStringLiteral("Сигнификатор квесита") : QStringLiteral("Сигнификатор объекта"));
  thirdPerson_->setText(h ? QStringLiteral("вопрос о третьем лице") : QStringLiteral("владелец объекта - третье лицо"));
  if (t)
    quesitedHouseCaption_->setText(h ? QStringLiteral("Производный дом квесита")
                                     : QStringLiteral("Производный дом объекта"));
  else
    quesitedHouseCaption_->setText(h ? QStringLiteral("Дом квесита") : QStringLiteral("Дом потерянного объекта"));
  readAloud_->setVisible(!h);

  // An unrelated third person still has a house and a significator, so these depend only on the
  // first check box; the list and the chain need both.
  for (QWidget* w : std::initializer_list<QWidget*>{unrelated_, thirdHouse_, thirdSig_, thirdHouseCaption_,
                                                    thirdSigCaption_})
    w->setEnabled(t);
  for (QWidget* w : personControls_) w->setEnabled(t && !u);
  chain_->setVisible(t && !u);
  personHouse_->setVisible(t && !u);
  const QColor grey = palette().color(QPalette::Window);
  if (t && !u) {
    paint(persons_, kTopicBlue, Qt::black);
    paint(personHouse_, kTopicBlue, Qt::black);
  } else {
    // Text in the background's own colour makes the entries of the disabled list disappear.
    paint(persons_, grey, grey);
    paint(personHouse_, grey, grey);
  }
  if (!t) {
    const QSignalBlocker quiet(thirdSig_);
    thirdSig_->setCurrentIndex(-1);
  }
}

}  // namespace vm::horary
