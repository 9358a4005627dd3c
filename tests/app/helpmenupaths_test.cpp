// The menu paths and window elements the help topics quote lead somewhere: every path whose
// first step is a menu of the main window ("«Радикс — Из архива...»", "«Прогноз» — «На
// день...»") is one of the main window's menus as the shell builds them (a path in a sentence
// about another window, "в окне прогноза выберите «Прогноз» — «Печать...»", names that
// window's menu); every button, check box, field or menu item a topic names ("кнопка
// «Применить»", "если отмечено «Озвучивать тексты»") is a caption the program shows.
#include "app/mainwindow.h"
#include "tests/support/sourcefolders.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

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

// A caption as the help names it: normalised, without a shortcut in brackets ("Читать
// текст  ( F5 )") or a trailing colon.
QString captionKey(QString text) {
  static const QRegularExpression shortcut(QStringLiteral("\\(\\s*(?:F\\d+|Ctrl\\S*|Alt\\S*)\\s*\\)"));
  text.remove(shortcut);
  text = normalised(text);
  while (text.endsWith(QLatin1Char(':'))) text = normalised(text.chopped(1));
  return text;
}

// A source line without its "//" comment (a comment naming a caption shows nothing).
std::string withoutComment(const std::string& line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (quoted && line[i] == '\\') {
      ++i;
    } else if (line[i] == '"') {
      quoted = !quoted;
    } else if (!quoted && line.compare(i, 2, "//") == 0) {
      return line.substr(0, i);
    }
  }
  return line;
}

// The captions the program can show: the Russian string literals of its sources and the
// items of every menu. A caption written only for a label cannot be ticked.
struct ProgramCaptions {
  std::set<QString> any;        // every caption
  std::set<QString> tickable;   // those that stand somewhere other than on a label
};

ProgramCaptions programCaptions(const QMenuBar& bar) {
  namespace fs = std::filesystem;
  ProgramCaptions out;
  for (const QStringList& p : menuPaths(bar)) {
    out.any.insert(p.back());
    out.tickable.insert(p.back());
  }
  static const QRegularExpression literal(QString::fromUtf8(R"re("((?:[^"\\]|\\.)*)")re"));
  const fs::path root = VELMORA_SOURCE_DIR;
  for (const std::string& folder : testsupport::ProgramSourceFolders()) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      for (std::string bytes; std::getline(in, bytes);) {
        const QString line = QString::fromStdString(withoutComment(bytes));
        const bool label = line.contains(QStringLiteral("QLabel"));
        for (auto it = literal.globalMatch(line); it.hasNext();) {
          const QString key = captionKey(it.next().captured(1));
          if (key.isEmpty()) continue;
          out.any.insert(key);
          if (!label) out.tickable.insert(key);
        }
      }
    }
  }
  return out;
}

// What a quote names, read from the word before it: a thing to tick ("отметьте",
// "флажок"), another element ("кнопка", "поле", "пункт", "вкладка", "панель", "список"),
// or nothing the check can tell.
enum class QuotedElement {
  Tickable,  // a check box or a checkable menu item
  Caption,   // a button, field, item, tab, panel or list
  Other,     // a value, an example, a file name: not checked
};

QuotedElement elementBefore(const QString& topic, qsizetype quoteStart) {
  const QStringList words = topic.left(quoteStart).right(40).split(QRegularExpression(QStringLiteral("[\\s,(]+")),
                                                                    Qt::SkipEmptyParts);
  if (words.isEmpty()) return QuotedElement::Other;
  const QString w = words.back().toLower();
  for (const char* stem : {"отмет", "отмеч", "флаж"})
    if (w.startsWith(QString::fromUtf8(stem))) return QuotedElement::Tickable;
  for (const char* stem : {"кнопк", "пункт", "вкладк", "панел", "список", "списк"})
    if (w.startsWith(QString::fromUtf8(stem))) return QuotedElement::Caption;
  for (const char* word : {"поле", "поля", "полем", "полю"})
    if (w == QString::fromUtf8(word)) return QuotedElement::Caption;
  return QuotedElement::Other;
}

TEST_F(HelpMenuPaths, EveryButtonCheckBoxAndFieldATopicNamesExists) {
  MainWindow window;
  const ProgramCaptions captions = programCaptions(*window.menuBar());
  ASSERT_TRUE(captions.any.count(captionKey(QStringLiteral(" Читать текст  ( F5 ) "))));
  ASSERT_FALSE(captions.tickable.count(captionKey(QStringLiteral("Озвучить"))));  // a label only

  const QDir sources(QStringLiteral(VELMORA_SOURCE_DIR "/tools/help/src"));
  static const QRegularExpression quote(QStringLiteral("«([^»]*)»"));
  int checked = 0;
  QStringList missing;
  for (const QString& name : sources.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
    QFile f(sources.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    const QString topic = QString::fromUtf8(f.readAll());
    for (auto it = quote.globalMatch(topic); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QuotedElement kind = elementBefore(topic, m.capturedStart());
      if (kind == QuotedElement::Other) continue;
      ++checked;
      // A menu path names its last item.
      static const QRegularExpression step(QStringLiteral("\\s+[—–]\\s+"));
      const QString key = captionKey(m.captured(1).split(step).back());
      const auto& known = kind == QuotedElement::Tickable ? captions.tickable : captions.any;
      if (!known.count(key)) missing << name + QStringLiteral(": ") + m.captured(0);
    }
  }
  EXPECT_GT(checked, 100);
  EXPECT_TRUE(missing.isEmpty()) << "elements the help names that the program does not show:\n"
                                 << missing.join(QLatin1Char('\n')).toStdString();
}

// How the word before a quote is read.
TEST(HelpElementsReading, TheWordBeforeTheQuoteSaysWhatItNames) {
  struct Case {
    const char* text;
    QuotedElement kind;
  };
  const Case cases[] = {
      {"Если отмечено «Озвучивать тексты»", QuotedElement::Tickable},
      {"отметьте «GMT»", QuotedElement::Tickable},
      {"Флажок «Слежение»", QuotedElement::Tickable},
      {"нажмите кнопку «Применить»", QuotedElement::Caption},
      {"в поле «Имя»", QuotedElement::Caption},
      {"пункт «Печать...»", QuotedElement::Caption},
      {"Введите «Анна»", QuotedElement::Other},
      {"полезно «видеть»", QuotedElement::Other},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(elementBefore(text, text.indexOf(QChar(0x00AB))), c.kind) << c.text;
  }
  EXPECT_EQ(captionKey(QStringLiteral(" Читать текст  ( F5 ) ")), QStringLiteral("читать текст"));
  EXPECT_EQ(captionKey(QStringLiteral("Сохранить как...")), QStringLiteral("сохранить как"));
  EXPECT_EQ(captionKey(QStringLiteral("Время:")), QStringLiteral("время"));
}

}  // namespace
}  // namespace vm
