// The menu paths the help topics quote lead somewhere: every path whose first step is a
// menu of the main window ("«Радикс — Из архива...»", "«Прогноз» — «На день...»") is one of
// the main window's menus as the shell builds them. A path in a sentence about another
// window ("в окне прогноза выберите «Прогноз» — «Печать...»") names that window's menu.
#include "app/mainwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "tests/app/novosibirskchart.h"

namespace vm {
namespace {

// A menu text as the help may write it: no trailing "...", blanks collapsed, lower case,
// "ё" as "е".
QString normalised(QString text) {
  text.remove(QLatin1Char('&'));
  text.replace(QChar(0x2026), QStringLiteral("..."));
  text = text.simplified();
  while (text.endsWith(QStringLiteral("..."))) text = text.chopped(3).trimmed();
  return text.toLower().replace(QChar(0x0451), QChar(0x0435));
}

// Every path of the menu bar, each step normalised.
std::set<QStringList> menuPaths(const QMenuBar& bar) {
  std::set<QStringList> out;
  std::function<void(const QList<QAction*>&, const QStringList&)> walk = [&](const QList<QAction*>& actions,
                                                                             const QStringList& above) {
    for (QAction* a : actions) {
      if (a->isSeparator()) continue;
      const QStringList path = above + QStringList{normalised(a->text())};
      out.insert(path);
      if (a->menu()) walk(a->menu()->actions(), path);
    }
  };
  walk(bar.actions(), {});
  return out;
}

struct QuotedPath {
  QString file, text;  // the path as written
  QStringList steps;   // normalised
};

// The paths of one topic: a quote holding " — " (or " – ") between its steps, or quotes
// joined by dashes; those in a sentence about some other window are left out.
std::vector<QuotedPath> quotedPaths(const QString& file, const QString& topic) {
  static const QRegularExpression separator(QStringLiteral("\\s+[—–]\\s+"));
  static const QRegularExpression quote(QStringLiteral("«([^»]*)»"));
  static const QRegularExpression joined(QStringLiteral("«[^»]*»(?:\\s+[—–]\\s+«[^»]*»)+"));
  static const QRegularExpression sentenceEnd(QStringLiteral("[.!?]\\s"));
  std::vector<QuotedPath> out;
  auto add = [&](const QRegularExpressionMatch& m, QStringList parts) {
    // The sentence before the path, from its start (or the paragraph's) up to the path.
    const qsizetype start = m.capturedStart();
    qsizetype from = 0;
    if (const qsizetype end = topic.lastIndexOf(sentenceEnd, start); end >= 0) from = end + 1;
    if (const qsizetype line = topic.lastIndexOf(QLatin1Char('\n'), start); line >= from) from = line + 1;
    const QString context = topic.mid(from, start - from);
    if (context.contains(QStringLiteral("окн")) && !context.contains(QStringLiteral("главн"))) return;
    QStringList steps;
    for (const QString& p : parts) steps << normalised(p);
    out.push_back({file, m.captured(0), steps});
  };
  for (auto it = quote.globalMatch(topic); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QStringList parts = m.captured(1).split(separator);
    if (parts.size() > 1) add(m, parts);
  }
  for (auto it = joined.globalMatch(topic); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    QStringList parts;
    for (auto q = quote.globalMatch(m.captured(0)); q.hasNext();) parts += q.next().captured(1).split(separator);
    add(m, parts);
  }
  return out;
}

class HelpMenuPaths : public testsupport::NovosibirskChartTest {};

TEST_F(HelpMenuPaths, EveryQuotedMainMenuPathExists) {
  MainWindow window;
  const std::set<QStringList> paths = menuPaths(*window.menuBar());
  std::set<QString> tops;
  for (const QStringList& p : paths)
    if (p.size() == 1) tops.insert(p.front());
  ASSERT_TRUE(tops.count(normalised(QStringLiteral("Радикс"))));

  const QDir sources(QStringLiteral(VELMORA_SOURCE_DIR "/tools/help/src"));
  const QStringList files = sources.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
  ASSERT_GT(files.size(), 50);
  int checked = 0;
  QStringList missing;
  for (const QString& name : files) {
    QFile f(sources.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    const QString topic = QString::fromUtf8(f.readAll());
    for (const QuotedPath& p : quotedPaths(name, topic)) {
      if (!tops.count(p.steps.front())) continue;  // not a path of the main window
      ++checked;
      if (!paths.count(p.steps)) missing << name + QStringLiteral(": ") + p.text;
    }
  }
  EXPECT_GT(checked, 40);
  EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

// The reading of the quotes: one quote with dashes, quotes joined by dashes, a sentence
// about another window, a file name with hyphens.
TEST(HelpMenuPathsReading, QuotesDashesAndOtherWindows) {
  const QString topic = QStringLiteral(
      "Выберите «Радикс — Из архива...». Затем «Прогноз» — «На день...».\n"
      "В окне прогноза выберите «Прогноз» — «Печать...». Имя «Актуал - 5.03.2024  7-05 GMT».");
  const std::vector<QuotedPath> found = quotedPaths(QStringLiteral("t.txt"), topic);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].steps, (QStringList{QStringLiteral("радикс"), QStringLiteral("из архива")}));
  EXPECT_EQ(found[1].steps, (QStringList{QStringLiteral("прогноз"), QStringLiteral("на день")}));
}

}  // namespace
}  // namespace vm
