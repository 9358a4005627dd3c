#include "chart/settingsvalues.h"
#include "wheel/ui/orbswindow.h"

#include "tests/chart/orbsetfolder.h"
#include "tests/support/callrecorder.h"
#include "tests/support/widgettest.h"
#include "chart/orbsets.h"
#include "chart/settingsfiles.h"
#include "core/cp1251.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vm {
namespace {

// The orbs window's shell: every question answered with `answer`; the questions, reports
// and warnings kept in order.
class FakeOrbsWindowShell : public OrbsWindowShell, public testsupport::CallRecorder {
 public:
  bool answer = true;
  std::vector<QString> questions, reports, warnings;
  std::vector<std::string> saved;  // the sets written, in order
  void orbSetSaved(const std::string& setName) override {
    record("orbSetSaved", setName);
    saved.push_back(setName);
  }
  void openHelp(const Utf8Text& title) override { record("openHelp", title.utf8()); }
  bool confirm(QWidget*, const QString& question) override {
    questions.push_back(question);
    return answer;
  }
  void inform(QWidget*, const QString& text) override { reports.push_back(text); }
  void warn(QWidget*, const QString& text) override { warnings.push_back(text); }
};

// The set folder with the application the window needs.
class OrbsWindowFolder : public OrbSetFolder {
 protected:
  OrbsWindowFolder() { testsupport::WidgetApplication(); }
};

// A set cut short with junk in it (two lines of garbage where 397 numbers belong): the
// window says one thing, that the set was mended from its reserve copy, and shows it; the
// file is the reserve copy again. Without the copy it says one thing too: what is wrong.
TEST_F(OrbsWindowFolder, AShortDamagedSetIsRestoredFromItsReserveCopyWithOneMessage) {
  put("XU", {"garbage", "x1"});
  FakeOrbsWindowShell shell;
  ChartSettingsValues settings;
  OrbsWindow window(shell, settings);
  EXPECT_FALSE(window.openSet("XU"));
  EXPECT_TRUE(shell.reports.empty());
  ASSERT_EQ(shell.warnings.size(), 1u);
  EXPECT_EQ(shell.warnings[0].toStdString(),
            "Файл настроек «XU» поврежден: не читаются как целые числа строки 1, 2 (первая: «garbage»); в нем "
            "2 строки, а нужно не меньше 394, а его резервной копии в папке Reserve нет или она повреждена.");
  EXPECT_EQ(get("XU"), (Lines{"garbage", "x1"}));  // nothing written over it

  std::filesystem::create_directories(path("Reserve"));
  put("Reserve\\XU", FixtureSet());
  shell.warnings.clear();
  window.openItem(5)->trigger();  // "Орбисы лунарного гороскопа"
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Орбисы лунарного гороскопа"));
  EXPECT_TRUE(shell.warnings.empty());
  ASSERT_EQ(shell.reports.size(), 1u);
  EXPECT_EQ(shell.reports[0].toStdString(),
            "Файл настроек «XU» поврежден: не читаются как целые числа строки 1, 2 (первая: «garbage»); в нем "
            "2 строки, а нужно не меньше 394. Недостающие и неверные значения взяты из резервной копии в папке "
            "Reserve; файл исправлен.");
  EXPECT_EQ(get("XU"), FixtureSet());
  EXPECT_EQ(window.coefficient(1)->value(), 80);
}

// The window: the 397 lines come back unchanged from a load and a save, a right click
// hides an aspect, the edits step and store, and a save under another set's name keeps
// the set shown.
TEST_F(OrbsWindowFolder, WindowRoundTripAndSaveAs) {
  put("XR", FixtureSet());
  FakeOrbsWindowShell shell;
  std::vector<QString>& questions = shell.questions;
  ChartSettingsValues settings;
  OrbsWindow window(shell, settings);
  ASSERT_TRUE(window.openSet("XR"));
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Орбисы натального гороскопа"));
  EXPECT_EQ(window.coefficient(1)->value(), 80);
  EXPECT_TRUE(window.displayCheck(0)->isChecked());
  EXPECT_EQ(window.choiceGroup(4)->checkedId(), 2);

  ASSERT_TRUE(window.save("XR"));
  EXPECT_EQ(questions.back(), QString::fromUtf8("Сохранить орбисы натального гороскопа?"));
  EXPECT_EQ(get("XR"), FixtureSet());
  EXPECT_EQ(get("XL"), Lines{"3"});

  OrbMatrix& m = *window.matrix();
  // Class 2, slot 3: right click hides it; the hint says so.
  const int x = 56 * 2 + 10, y = 32 * 3 + 10;
  m.rightPress(x, y);
  EXPECT_EQ(m.orbs().at(2, 3), -32);
  EXPECT_TRUE(m.hintAt(56 * 1 + 70, 32 * 3 + 20).endsWith(QString::fromUtf8("60° (скрытый)")));
  // A left click puts the edits on the cell; typed values go into it on the next click.
  m.leftPress(56 * 4 + 10, 32 * 5 + 20);
  EXPECT_EQ(m.editColumn(), 4);
  EXPECT_EQ(m.editRow(), 5);
  EXPECT_EQ(m.degreeEdit()->text(), "0");
  EXPECT_EQ(m.minuteEdit()->text(), "54");
  m.degreeEdit()->setText("7");
  m.minuteEdit()->setText("x");  // no number: stored as 0
  m.leftPress(56 * 6 + 10, 32 * 2 + 20);
  EXPECT_EQ(m.orbs().at(4, 5), 420);

  questions.clear();
  ASSERT_TRUE(window.save("XS"));
  EXPECT_EQ(questions.back(), QString::fromUtf8("Сохранить данные значения как орбисы солярного гороскопа?"));
  ASSERT_EQ(shell.reports.size(), 1u);
  EXPECT_EQ(shell.reports[0], QString::fromUtf8("Орбисы натального гороскопа сохранены как орбисы солярного гороскопа."));
  EXPECT_TRUE(shell.warnings.empty());
  EXPECT_EQ(window.currentSet(), "XR");
  EXPECT_EQ(shell.saved, (std::vector<std::string>{"XR", "XS"}));
  const Lines xs = get("XS");
  ASSERT_EQ(xs.size(), 397u);
  EXPECT_EQ(xs[19 * 2 + 2 - 1], "-32");
  EXPECT_EQ(xs[19 * 4 + 4 - 1], "420");
  EXPECT_EQ(get("XR"), FixtureSet());  // the shown set is not written by "Сохранить как"
  // The options go as the natal set shows them.
  const Lines full = FixtureSet();
  EXPECT_EQ(Lines(xs.begin() + 380, xs.end()), Lines(full.begin() + 380, full.end()));

  // Cancel writes nothing and tells no one of a save.
  FakeOrbsWindowShell refusingShell;
  refusingShell.answer = false;
  OrbsWindow refusing(refusingShell, settings);
  ASSERT_TRUE(refusing.openSet("XR"));
  refusing.matrix()->rightPress(x, y);
  EXPECT_FALSE(refusing.save("XR"));
  EXPECT_EQ(get("XR"), FixtureSet());
  EXPECT_TRUE(refusingShell.saved.empty());
}

TEST_F(OrbsWindowFolder, WindowOnTheProgressionSetKeepsItsDisabledLines) {
  put("XG", FixtureSet());
  FakeOrbsWindowShell shell;
  const std::vector<QString>& warnings = shell.warnings;
  ChartSettingsValues settings;
  OrbsWindow window(shell, settings);
  ASSERT_TRUE(window.openSet("XG"));
  // The star columns carry no header in this set: no value stands unlabelled under them in
  // the conjunction row, and a click there opens no editor. The natal set names them.
  OrbMatrix& m = *window.matrix();
  m.leftPress(56 * 18 + 10, 32 * 1 + 20);
  EXPECT_TRUE(m.degreeEdit()->isHidden());
  OrbsWindow natal(shell, settings);
  put("XR", FixtureSet());
  ASSERT_TRUE(natal.openSet("XR"));
  natal.matrix()->leftPress(56 * 18 + 10, 32 * 1 + 20);
  EXPECT_FALSE(natal.matrix()->degreeEdit()->isHidden());
  EXPECT_EQ(natal.matrix()->editColumn(), 18);
  EXPECT_FALSE(window.displayCheck(0)->isEnabled());
  EXPECT_FALSE(window.displayCheck(0)->isChecked());
  EXPECT_EQ(window.choiceGroup(0)->checkedId(), -1);
  EXPECT_FALSE(window.coefficient(0)->isEnabled());
  ASSERT_TRUE(window.save("XG"));
  EXPECT_EQ(get("XG"), FixtureSet());

  // A broken file is named and nothing changes in the window: the caption, the tick of
  // "Открыть" and what "Сохранить" writes stay with the set shown.
  const QString caption = window.windowTitle();
  Lines bad = FixtureSet();
  bad[390] = "abc";
  put("XZ", bad);
  EXPECT_FALSE(window.openSet("XZ"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], QString::fromUtf8("Файл настроек «XZ» поврежден: строка 391 («abc») не читается как целое "
                                           "число, а его резервной копии в папке Reserve нет или она повреждена."));
  EXPECT_EQ(window.currentSet(), "XG");
  EXPECT_EQ(window.windowTitle(), caption);
  for (size_t i = 0; i < OrbSets().size(); ++i)
    EXPECT_EQ(window.openItem(i)->isChecked(), std::string(OrbSets()[i].name) == "XG") << OrbSets()[i].name;
  FakeOrbsWindowShell againShell;
  OrbsWindow again(againShell, settings);
  ASSERT_TRUE(again.openSet("XG"));
  EXPECT_FALSE(again.openSet("XZ"));
  ASSERT_TRUE(again.save(again.currentSet()));
  EXPECT_EQ(againShell.questions.back(), QString::fromUtf8("Сохранить орбисы прогрессивных аспектов?"));
  EXPECT_EQ(get("XZ"), bad);
}

}  // namespace
}  // namespace vm
