// Every sentence of every shipped text about the client agrees with the client's sex.
//
// Each line of each file under data/TEXTS is resolved for a woman and for a man by the
// program's own resolver (LineForSex: the "Ж "/"М " lines and the "его|её" marks). Both
// resolutions split into the same sentences; a sentence whose two forms differ speaks of
// the client. Faults:
// - a sentence about the client that keeps a word of the other sex unmarked: for a woman a
//   masculine short adjective, participle or past-tense verb («Она внимательна… и способен
//   тонко анализировать»), for a man the feminine one; the forms come from the list
//   tools/agreement/gender-forms.txt, derived from the Russian spelling dictionary (words
//   after «кто» in the same clause agree with «кто», not with the client);
// - in a line about the client (one holding a mark, a woman's "Ж " line, or any line of the
//   files that speak only of the client), a sentence that
//   opens with an unmarked «Он», «Его», «Ему» for a woman;
// - in the files that speak only of the client, an unmarked «сам», «самому», or a sentence of
//   «человек» that goes on with an
//   unmarked «он», «ему», «него», «нём», «сам», «самому» («выходит из него» speaks of a
//   crisis, «ради него» of a partner, «сам человек» agrees with «человек»);
// - in a line about the client, an unmarked «он», «его», «ему», «него», «нему», «нём», «ним»,
//   «сам», «самому» for her, whether its sentence holds a mark or not; «него», «нему», «нём»,
//   «ним» are read with their preposition («у него», «к нему»), in the files that speak only of
//   the client too;
// - «человек сама» («человек сам|сама» resolved for her);
// - a masculine instrumental predicate of hers without a noun («она становится мудрым», «ей
//   полезно быть готовым»);
// - a mark left unresolved;
// - in the horary, election and finding texts, which cannot know the querent's sex, any word of
//   either sex for the querent.
// The files not yet mended are listed with their fault counts: the check fails on any fault
// beyond them, and says when a file has fewer so that its count is lowered.
#include "shippedtexts.h"
#include "core/chartsex.h"
#include "core/cp1251.h"
#include "core/utf8text.h"
#include "interp/interpretationtexts.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vm {
namespace {

// Files whose sentences about the client do not all agree yet, with their fault counts.
const std::map<std::string, int> kNotYetMended = {
#include "agreement_known_faults.inc"
};

// Words of the form list that were read and found to agree with another subject than the
// client ("популярность переменчива", "риск оправдан"): file, line and word.
struct ReadSentence {
  const char* file;
  int line;
  const char* word;
};
const ReadSentence kAgreeWithAnotherSubject[] = {
#include "agreement_other_subjects.inc"
};

bool agreesWithAnotherSubject(const std::string& file, std::size_t line, const QString& fault) {
  for (const ReadSentence& r : kAgreeWithAnotherSubject)
    if (file == r.file && line == static_cast<std::size_t>(r.line) &&
        fault.startsWith("«" + QString::fromUtf8(r.word) + "»"))
      return true;
  return false;
}

constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;

struct GenderForms {
  QSet<QString> masculine, feminine;
  QSet<QString> masculinePast;  // the past tenses among the masculine forms («привык», «рассчитывал»)
};

const GenderForms& genderForms() {
  static const GenderForms forms = [] {
    GenderForms f;
    std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "tools" / "agreement" / "gender-forms.txt");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      const QStringList pair = QString::fromStdString(line).split(' ', Qt::SkipEmptyParts);
      if (pair.size() != 2) continue;
      f.masculine.insert(pair[0]);
      f.feminine.insert(pair[1]);
      // A feminine in «-ла» or «-лась» is a past tense, but for the few short adjectives.
      static const QSet<QString> shortAdjectives = {QStringLiteral("мил"), QStringLiteral("смел"),
                                                    QStringLiteral("крепок"), QStringLiteral("поперёк"),
                                                    QStringLiteral("слаб")};
      if ((pair[1].endsWith(QStringLiteral("ла")) || pair[1].endsWith(QStringLiteral("лась"))) &&
          !shortAdjectives.contains(pair[0]))
        f.masculinePast.insert(pair[0]);
    }
    return f;
  }();
  return forms;
}

QStringList sentencesOf(const QString& text) {
  static const QRegularExpression end(QStringLiteral("(?<=[.!?…])\\s+"), kUnicode);
  return text.split(end, Qt::SkipEmptyParts);
}

// The words of a sentence that may agree with the client: those after «кто» up to the end of
// its clause agree with «кто», and a predicate within four words after a possessive («её
// успех долговечен», «его работа полезна», «дом у неё полон») agrees with the thing
// possessed.
QStringList agreeingWords(const QString& sentence) {
  static const QRegularExpression who(QStringLiteral("\\bкто\\b[^,;:—]*"), kUnicode);
  static const QRegularExpression token(QStringLiteral("[А-Яа-яЁё]+|[,;:—]"), kUnicode);
  static const QSet<QString> possessive = {QStringLiteral("её"), QStringLiteral("его")};
  QString s = sentence;
  s.remove(who);
  QStringList tokens;
  for (auto it = token.globalMatch(s); it.hasNext();) tokens << it.next().captured(0).toLower();
  QStringList words;
  qsizetype owned = -10;  // the token after the last possessive or «у неё»
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    const QString& t = tokens[i];
    if (t.size() == 1 && !t[0].isLetter()) {
      owned = -10;
      continue;
    }
    if (possessive.contains(t) || ((t == QStringLiteral("неё") || t == QStringLiteral("него")) && i > 0 &&
                                   tokens[i - 1] == QStringLiteral("у")))
      owned = i + 1;
    else if (i - owned < 4 && i > owned)
      continue;  // the possessed thing and its predicate
    words << t;
  }
  return words;
}

QString utf8(const std::string& cp1251) { return QString::fromStdString(Utf8FromCp1251(cp1251).utf8()); }

// Files whose every paragraph speaks of the client, marked or not: the relocation's
// midpoints and the long-term and month forecasts' texts.
const std::set<std::string> kAllAboutTheClient = {"Rel-midp.txt", "PREF.txt", "DIRG.txt", "DIRS.txt", "Trans-C.txt"};

// The horary, election and finding rules and the horary questions: a horary chart holds no
// sex of the querent, so a sentence that speaks of the querent («спрашивающий», «КВЕРЕНТ», the
// owner of a lost thing, the one who starts an affair, the «я» of a question) holds no word of
// either sex for that person, neither a pronoun nor a short adjective, participle or past tense.
const std::set<std::string> kQuerentTexts = {"Horary.txt", "Election.txt", "Finding.txt", "Quesited.txt"};

QStringList querentLineFaults(const std::string& line) {
  static const QRegularExpression querent(
      QStringLiteral("спрашивающ|кверент|владел[ье]|начинающ|"
                     "(?<![А-Яа-яЁё])(я|мне|меня|мой|моё|мою|моя|моей|моего|моём)(?![А-Яа-яЁё])"),
      kUnicode | QRegularExpression::CaseInsensitiveOption);
  static const QSet<QString> pronouns = {QStringLiteral("он"), QStringLiteral("его"), QStringLiteral("ему"),
                                         QStringLiteral("него"), QStringLiteral("нём"), QStringLiteral("ним"),
                                         QStringLiteral("сам"), QStringLiteral("самому"), QStringLiteral("самого"),
                                         QStringLiteral("самим")};
  const GenderForms& forms = genderForms();
  QStringList faults;
  for (const QString& s : sentencesOf(utf8(line))) {
    if (!querent.match(s).hasMatch()) continue;
    for (const QString& word : agreeingWords(s))
      if (pronouns.contains(word) || forms.masculine.contains(word) || forms.feminine.contains(word))
        faults << "«" + word + "» of the querent: " + s;
  }
  return faults;
}

// The faults of one line of a text file; `wholeFileAboutClient` when its file speaks only of the
// client.
QStringList lineFaults(const std::string& line, bool wholeFileAboutClient = false) {
  static const QRegularExpression mark(QStringLiteral("[А-Яа-яЁё]\\|[А-Яа-яЁё]"), kUnicode);
  static const QRegularExpression opening(QStringLiteral("^(Он|Его|Ему)\\b"), kUnicode);
  QStringList faults;
  const std::optional<std::string> woman = LineForSex(line, ChartSex::Female);
  const std::optional<std::string> man = LineForSex(line, ChartSex::Male);
  const bool aboutClient = wholeFileAboutClient || mark.match(utf8(line)).hasMatch() || (woman && !man);
  if (!aboutClient) return faults;
  const GenderForms& forms = genderForms();
  const QStringList w = woman ? sentencesOf(utf8(*woman)) : QStringList();
  const QStringList m = man ? sentencesOf(utf8(*man)) : QStringList();
  // «человек» is masculine: «человек сам|сама» reads «человек сама» for her.
  static const QRegularExpression personHerself(
      QStringLiteral("(?<![А-Яа-яЁё])[Чч]еловек[ау]?\\s+(сама|самой|саму)(?![А-Яа-яЁё])"), kUnicode);
  // A predicate of hers in the instrumental («она становится мудрым», «ей полезно быть
  // готовым», «выходит из кризисов обновлённым») is feminine unless a noun follows it («она
  // становится надёжным и зрелым руководителем»).
  static const QRegularExpression herPredicate(
      QStringLiteral("(?<![А-Яа-яЁё])(?:[Оо]на(?:\\s+[а-яё]+){0,3}?\\s+(?:становится|остаётся|выглядит|"
                     "выходит(?:\\s+из\\s+[а-яё]+)?|бывает|оказывается|чувствует\\s+себя|может\\s+быть|"
                     "может\\s+стать)|[Ее]й(?:\\s+[а-яё]+){0,3}?\\s+(?:быть|стать|оставаться|остаться|"
                     "чувствовать\\s+себя|оказаться)|[Ее]ё\\s+(?:считают|называют))\\s+(?:[а-яё]+\\s+)??"
                     "([а-яё]+(?:ым|им))((?:\\s*(?:,|и)?\\s*[а-яё]+(?:ым|им))*)(?![а-яё])(?:\\s+([а-яё]+))?"),
      kUnicode);
  static const QRegularExpression nounInstrumental(QStringLiteral("(ом|ем|ём|ой|ей|ью|ами|ями)$"), kUnicode);
  static const QSet<QString> notPredicates = {QStringLiteral("своим"), QStringLiteral("другим"),
                                              QStringLiteral("таким"), QStringLiteral("всем"),
                                              QStringLiteral("этим"), QStringLiteral("тем"),
                                              QStringLiteral("одним"), QStringLiteral("самим"),
                                              QStringLiteral("чьим")};
  for (const QString& s : w)
    for (auto it = herPredicate.globalMatch(s); it.hasNext();) {
      const QRegularExpressionMatch p = it.next();
      if (notPredicates.contains(p.captured(1)) || nounInstrumental.match(p.captured(3)).hasMatch()) continue;
      faults << "«" + p.captured(1) + "» of a woman: " + s;
    }
  for (const QString& s : w) {
    if (mark.match(s).hasMatch()) faults << "unresolved mark: " + s;
    if (opening.match(s).hasMatch()) faults << "«" + s.section(' ', 0, 0) + "» of a woman: " + s;
    if (const QRegularExpressionMatch p = personHerself.match(s); p.hasMatch())
      faults << "«" + p.captured(0) + "» of a woman: " + s;
  }
  for (const QString& s : m)
    if (mark.match(s).hasMatch()) faults << "unresolved mark: " + s;
  // In the files about the client only, a sentence of «человек» goes on of that person.
  static const QRegularExpression person(QStringLiteral("\\b[Чч]еловек"), kUnicode);
  static const QRegularExpression him(QStringLiteral("(?<![А-Яа-яЁё|])(?<!из )(?<!ради )(он|ему|него|нём|сам|самому)(?![А-Яа-яЁё|])(?! человек)"),
                                      kUnicode);
  if (wholeFileAboutClient)
    for (const QString& s : w)
      if (const QRegularExpressionMatch h = him.match(s);
          h.hasMatch() && (person.match(s).hasMatch() || h.captured(1).startsWith(QStringLiteral("сам"))))
        faults << "«" + h.captured(1) + "» of a woman: " + s;
  // A sentence goes on of the client named before it or in it: for her an unmarked
  // «он», «его», «ему», «него», «нему», «нём», «ним», «сам», «самому» in it («Рядом с супругом он осваивает…»)
  // reads of a man. One that names another person or a thing (a spouse, a node, the affair) is
  // listed.
  static const QRegularExpression hisPronoun(
      QStringLiteral("(?<![А-Яа-яЁё|])(он|его|ему|сам|самому)(?![А-Яа-яЁё|])"), kUnicode);
  // «него», «нему», «нём», «ним» stand after a preposition («у него», «к нему», «о нём», «с
  // ним»): the fault names the preposition with it, and so does a listed exception.
  static const QRegularExpression hisAfterPreposition(
      QStringLiteral("(?<![А-Яа-яЁё|])((?:[А-Яа-яЁё]+\\s+)?(?:него|нему|нём|ним))(?![А-Яа-яЁё|])"), kUnicode);
  const auto unmarkedAfterPreposition = [&](const QString& s) {
    for (auto it = hisAfterPreposition.globalMatch(s); it.hasNext();)
      faults << "«" + it.next().captured(1).toLower() + "» of a woman: " + s;
  };
  const auto unmarkedPronoun = [&](const QString& s) {
    unmarkedAfterPreposition(s);
    if (opening.match(s).hasMatch()) return;  // told above
    for (auto it = hisPronoun.globalMatch(s); it.hasNext();)
      faults << "«" + it.next().captured(1) + "» of a woman: " + s;
  };
  if (!woman || !man || w.size() != m.size()) {
    // A line for one sex only: every sentence speaks of that client.
    for (const QString& s : w) {
      for (const QString& word : agreeingWords(s))
        if (forms.masculine.contains(word)) faults << "«" + word + "» of a woman: " + s;
      if (woman && !man) unmarkedPronoun(s);
    }
    return faults;
  }
  // A sentence without a mark in a line about the client that names no «человек» and holds a
  // bare masculine past tense («…с людьми, на которых рассчитывал») reads of a man; one whose
  // verb has another subject («союз, который отжил своё») is listed.
  const auto unmarkedPast = [&](const QString& s) {
    if (person.match(s).hasMatch()) return;  // «человек … хотел» agrees with «человек»
    for (const QString& word : agreeingWords(s))
      if (forms.masculinePast.contains(word)) faults << "«" + word + "» of a woman: " + s;
  };
  for (qsizetype i = 0; i < w.size(); ++i) {
    if (!wholeFileAboutClient) unmarkedPronoun(w[i]);
    else unmarkedAfterPreposition(w[i]);
    if (w[i] == m[i]) {
      unmarkedPast(w[i]);
      continue;  // the sentence names no mark
    }
    const QStringList her = agreeingWords(w[i]), his = agreeingWords(m[i]);
    for (const QString& word : her)
      if (forms.masculine.contains(word)) faults << "«" + word + "» of a woman: " + w[i];
    for (const QString& word : his)  // a feminine form left unmarked reads the same for her
      if (forms.feminine.contains(word) && her.contains(word)) faults << "«" + word + "» of a man: " + m[i];
  }
  return faults;
}

std::vector<std::string> crlfLines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t end = text.find("\r\n", from);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

TEST(ShippedTextAgreement, EverySentenceAboutTheClientAgreesWithHerOrHisSex) {
  ASSERT_FALSE(genderForms().masculine.isEmpty()) << "tools/agreement/gender-forms.txt is missing";
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(test::kShippedData / "TEXTS"))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 40u);
  int total = 0;
  for (const std::filesystem::path& path : files) {
    const std::string name = path.filename().string();
    QStringList faults;
    const std::vector<std::string> lines = crlfLines(path);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      QStringList found = lineFaults(lines[i], kAllAboutTheClient.count(name) > 0);
      if (kQuerentTexts.count(name)) found << querentLineFaults(lines[i]);
      for (const QString& f : found)
        if (!agreesWithAnotherSubject(name, i + 1, f)) faults << QString::number(i + 1) + ": " + f;
    }
    total += static_cast<int>(faults.size());
    const auto known = kNotYetMended.find(name);
    const int allowed = known == kNotYetMended.end() ? 0 : known->second;
    std::printf("agreement %s: %d\n", name.c_str(), static_cast<int>(faults.size()));
    EXPECT_LE(faults.size(), allowed) << name << ":\n  " << faults.mid(0, 40).join("\n  ").toStdString();
    if (faults.size() < allowed)
      std::printf("  %s has %d faults, fewer than the %d listed: lower its count\n", name.c_str(),
                  static_cast<int>(faults.size()), allowed);
  }
  std::printf("agreement faults in all texts: %d\n", total);
}

// The check itself: a sentence of each kind of fault is found, a sound one is not.
TEST(ShippedTextAgreement, TheCheckFindsEachKindOfFault) {
  struct Case {
    const char* line;
    bool fault;
  };
  const Case cases[] = {
      {"Он|Она внимателен|внимательна к деталям и способен тонко анализировать.", true},
      {"Он|Она внимателен|внимательна к деталям и способен|способна тонко анализировать.", false},
      {"Опыт делает его|её мудрее. Ему полезно отдыхать.", true},
      {"Опыт делает его|её мудрее. Ему|Ей полезно отдыхать.", false},
      {"Ж Она верна друзьям и ответственен в делах.", true},
      {"Он|Она помогает тем, кто пал духом.", false},
      {"Марс склонен к спешке.", false},
      {"Он|Она рад|рада встречам, а брат|сестра всегда рядом.", false},
      {"Опыт делает его|её мудрее. Рядом с супругом он осваивает новое.", true},
      {"Опыт делает его|её мудрее. Рядом с супругом он|она осваивает новое.", false},
      {"Ж Она верна друзьям, и друзья помогают ему.", true},
      {"Он|Она верен|верна друзьям, и друзья ценят его.", true},
      {"Он|Она верен|верна друзьям, и друзья ценят его|её.", false},
      {"Аспект раскрывается, когда человек сам|сама делает первый шаг.", true},
      {"Аспект раскрывается, когда он|она сам|сама делает первый шаг.", false},
      {"Он|Она выходит из кризисов обновлённым и мудрым.", true},
      {"Он|Она выходит из кризисов обновлённым|обновлённой и мудрым|мудрой.", false},
      {"С годами он|она становится надёжным и зрелым руководителем.", false},
      {"Ему|Ей полезно быть готовым к переменам.", true},
      {"Он|Она щедр|щедра, и у него много друзей.", true},
      {"Он|Она щедр|щедра, и у него|неё много друзей.", false},
      {"Он|Она открыт|открыта людям, и к нему тянутся.", true},
      {"Он|Она открыт|открыта людям, и к нему|ней тянутся.", false},
      {"Ему|Ей везёт в дружбе. Разрыв с людьми, на которых рассчитывал.", true},
      {"Ему|Ей везёт в дружбе. Разрыв с людьми, на которых рассчитывал|рассчитывала.", false},
      {"Ему|Ей везёт в дружбе. Человек расстаётся с теми, на кого рассчитывал.", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!lineFaults(Ru(c.line)).isEmpty(), c.fault) << c.line;
  // In the files that speak only of the client, the pronoun after a preposition is read too.
  const Case wholeFileCases[] = {
      {"Здесь он|она спокоен|спокойна, и с ним легко.", true},
      {"Здесь он|она спокоен|спокойна, и с ним|ней легко.", false},
  };
  for (const Case& c : wholeFileCases) EXPECT_EQ(!lineFaults(Ru(c.line), true).isEmpty(), c.fault) << c.line;
  const Case querentCases[] = {
      {"Сигнификатор кВЕРЕНТа в обители. КВЕРЕНТ силён и добьётся желаемого.", true},
      {"Спрашивающий бессилен повлиять на дело.", true},
      {"Дело в руках спрашивающего, и карта верно описывает его положение.", true},
      {"Получу ли я работу, на которую подал заявление?", true},
      {"Сигнификатор кВЕРЕНТа в обители. У кВЕРЕНТа хватит сил добиться желаемого.", false},
      {"Сигнификатор предмета вопроса силён, и дело надёжно.", false},
      {"Получу ли я работу, на которую претендую?", false},
  };
  for (const Case& c : querentCases) EXPECT_EQ(!querentLineFaults(Ru(c.line)).isEmpty(), c.fault) << c.line;
}

}  // namespace
}  // namespace vm
