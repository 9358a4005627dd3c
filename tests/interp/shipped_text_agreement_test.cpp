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
// - in the files that speak only of the client, an unmarked «он», «ему», «него», «нём», «сам»,
//   «самому» («выходит из него» speaks of a crisis, «ради него» of a partner, «сам человек»
//   agrees with «человек»);
// - the words after «человек» naming the client in its sentence agree with «человек» and take
//   no mark («Человек переживает кризисы тяжело, и его опыт…»): the rules below read a
//   sentence up to that noun;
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
#include <functional>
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
  // The instrumental singular of full adjectives and participles («обновлённым», «обновлённой»).
  QSet<QString> masculineInstrumental, feminineInstrumental;
};

const GenderForms& genderForms() {
  static const GenderForms forms = [] {
    GenderForms f;
    std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "tools" / "agreement" / "gender-forms.txt");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      const QStringList pair = QString::fromStdString(line).split(' ', Qt::SkipEmptyParts);
      if (pair.size() == 3 && pair[0] == QStringLiteral("ins")) {
        f.masculineInstrumental.insert(pair[1]);
        f.feminineInstrumental.insert(pair[2]);
        continue;
      }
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

// The files that speak to the client as «вы»: their «он», «его» name someone or something else.
const std::set<std::string> kClientIsYou = {"sol-asp.txt",  "LUN-asp.txt",  "s-asp-R.txt",  "L-asp-R.txt",
                                            "HS-SOL-R.txt", "HS-LUN-R.txt", "SOL-P-HR.txt", "LUN-P-HR.txt",
                                            "SOL-P-HS.txt", "LUN-P-HS.txt", "Asp-El-M.txt", "Asp-El-B.txt",
                                            "Asp-El-R.txt", "E-arcs.txt",   "Trans-C.txt",  "Transits.txt"};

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

// The client named as «человек» in a sentence (not «другой человек», «человек, который»); `end`
// gets where the noun ends. The words after it in its sentence agree with «человек», so they
// take no mark: «Человек переживает кризисы тяжело, и его опыт…».
bool namesTheClientAsPerson(const QString& s, qsizetype* end) {
  static const QRegularExpression person(
      QStringLiteral("(?<![А-Яа-яЁё])(?:([А-Яа-яЁё]+)\\s+)?[Чч]еловек(?:а|у|ом|е)?(?![А-Яа-яЁё])(\\s*,?\\s*(?:котор|кто|чь))?"),
      kUnicode);
  static const QRegularExpression qualifier(QStringLiteral("(ый|ий|ой|ая|яя|ое|ее|ого|ому|ым|ую|юю|ей)$"), kUnicode);
  static const QSet<QString> determiners = {QStringLiteral("этот"), QStringLiteral("тот"), QStringLiteral("один"),
                                            QStringLiteral("каждый"), QStringLiteral("любой"), QStringLiteral("такой")};
  for (auto it = person.globalMatch(s); it.hasNext();) {
    const QRegularExpressionMatch p = it.next();
    const QString before = p.captured(1).toLower();
    if (p.capturedLength(2) > 0) continue;
    // A capital inside the sentence names a point («с Луной человека»), not a qualifier.
    const bool pointName = p.capturedStart(1) > 0 && p.captured(1).front().isUpper();
    if (!before.isEmpty() && before != QStringLiteral("его") && before != QStringLiteral("её") && !pointName &&
        (determiners.contains(before) || qualifier.match(before).hasMatch()))
      continue;
    *end = p.capturedEnd(0);
    return true;
  }
  return false;
}

// The faults of one line of a text file; `wholeFileAboutClient` when its file speaks only of the
// client.
QStringList lineFaults(const std::string& line, bool wholeFileAboutClient = false, bool clientIsYou = false) {
  static const QRegularExpression mark(QStringLiteral("[А-Яа-яЁё]\\|[А-Яа-яЁё]"), kUnicode);
  static const QRegularExpression opening(QStringLiteral("^(Он|Его|Ему)\\b"), kUnicode);
  QStringList faults;
  // Where the words of a sentence stop agreeing with the client's marks: after «человек».
  const auto personEnd = [](const QString& s) {
    qsizetype end = -1;
    return namesTheClientAsPerson(s, &end) ? end : s.size();
  };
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
  static const QRegularExpression nounInstrumental(QStringLiteral("(ом|ем|ём|ой|ей|ью|ами|ями|ам|ям)$"), kUnicode);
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
  // In the files about the client only, an unmarked «он», «сам» of hers, but after «человек».
  static const QRegularExpression person(QStringLiteral("\\b[Чч]еловек"), kUnicode);
  static const QRegularExpression him(QStringLiteral("(?<![А-Яа-яЁё|])(?<!из )(?<!ради )(он|ему|него|нём|сам|самому)(?![А-Яа-яЁё|])(?! человек)"),
                                      kUnicode);
  if (wholeFileAboutClient)
    for (const QString& s : w)
      if (const QRegularExpressionMatch h = him.match(s); h.hasMatch() && h.capturedStart(1) < personEnd(s))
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
    for (auto it = hisAfterPreposition.globalMatch(s); it.hasNext();) {
      const QRegularExpressionMatch h = it.next();
      if (h.capturedStart(1) < personEnd(s)) faults << "«" + h.captured(1).toLower() + "» of a woman: " + s;
    }
  };
  const auto unmarkedPronoun = [&](const QString& s) {
    unmarkedAfterPreposition(s);
    if (opening.match(s).hasMatch()) return;  // told above
    for (auto it = hisPronoun.globalMatch(s); it.hasNext();) {
      const QRegularExpressionMatch h = it.next();
      if (h.capturedStart(1) < personEnd(s)) faults << "«" + h.captured(1) + "» of a woman: " + s;
    }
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
    if (clientIsYou) {
      // the client is «вы»: «из него», «его тревоги» speak of a crisis, a partner
    } else if (!wholeFileAboutClient) {
      unmarkedPronoun(w[i]);
    } else {
      unmarkedAfterPreposition(w[i]);
    }
    if (w[i] == m[i]) {
      unmarkedPast(w[i]);
      continue;  // the sentence names no mark
    }
    const QStringList her = agreeingWords(w[i].left(personEnd(w[i]))), his = agreeingWords(m[i].left(personEnd(m[i])));
    for (const QString& word : her)
      if (forms.masculine.contains(word)) faults << "«" + word + "» of a woman: " + w[i];
    for (const QString& word : his)  // a feminine form left unmarked reads the same for her
      if (forms.feminine.contains(word) && her.contains(word)) faults << "«" + word + "» of a man: " + m[i];
  }
  return faults;
}

// ---- What the client reads: every line of every text, marked or not ----
//
// The rules above read the lines that carry a mark; a woman's document holds the unmarked lines
// too. readerFaults() reads a line as the document writer resolves it for one sex and names
// the forms that agree with the client in the other sex:
// - for her, a sentence that opens with «Он», «Ему», «Его», «Им», «Него» (the files that name
//   two partners or speak to «вы» are left out: there such a sentence speaks of a partner, a
//   day or a thing);
// - for her, an unmarked «он», «ему», «самому» in a natal or combination sentence that names no «человек»;
// - a short form of the other sex opening a sentence of a line about the client («Доброжелателен
//   ко всем»);
// - an instrumental predicate of the other sex whose subject is the client («она становится
//   другим», «делает её нужным», «ей полезно быть заметным», «вы выйдете обновлённым», «вы
//   первым отбросите»), unless a noun follows it («становится надёжным руководителем»);
// - «побыть один» for her, «побыть одна» for him;
// - for her, «им движет» (the instrumental of «он») in a sentence that speaks of her;
// - for her, «человек» of the client followed in the same sentence by a mark: «Человек может …
//   сама быть тираном», «делает человека восприимчивым: она впитывает» (say it of her, or of
//   «человек» throughout the sentence).

// Files where a sentence opening with «Он», «Его» speaks of someone else than the client: the
// synastry texts name the man and the woman, the files that speak to the client as «вы» name a
// partner, a day or a thing so.
// The eclipses of PHASES, the stars of Stars and the degrees of an event's Ascendant (DEGREE-A,
// read for a horary or an election chart) are «он» and «оно» of their own.
bool othersInTheThirdPerson(const std::string& file) {
  static const std::set<std::string> others = {"SYNAST-L.txt", "SYNAST-B.txt", "PHASES.txt", "Stars.txt",
                                               "DEGREE-A.txt"};
  return kClientIsYou.count(file) || others.count(file);
}
// The natal and combination texts of the client alone, where an unmarked «он» is hers unless «человек» is named.
const std::set<std::string> kNatalOfTheClient = {"Aspects.txt", "P-SG-HS.txt",  "H-Sign.txt",  "DEGREE-R.txt",
                                                 "Radix.txt",   "COMBIN-W.txt", "COMBIN-B.txt"};

QStringList readerFaults(const std::string& file, const std::string& line, ChartSex sex) {
  const bool her = sex == ChartSex::Female;
  const std::optional<std::string> mine = LineForSex(line, sex);
  if (!mine) return {};
  const std::optional<std::string> theirs = LineForSex(line, her ? ChartSex::Male : ChartSex::Female);
  static const QRegularExpression mark(QStringLiteral("[А-Яа-яЁё]\\|[А-Яа-яЁё]"), kUnicode);
  const bool lineAboutClient = !theirs || mark.match(utf8(line)).hasMatch();
  const QStringList s = sentencesOf(utf8(*mine));
  const QStringList t = theirs ? sentencesOf(utf8(*theirs)) : QStringList();
  const bool aligned = s.size() == t.size();
  const GenderForms& forms = genderForms();
  const QSet<QString>& otherShort = her ? forms.masculine : forms.feminine;
  const QSet<QString>& otherInstrumental = her ? forms.masculineInstrumental : forms.feminineInstrumental;

  // «Им» opens a sentence of a couple too («Им легко вместе»): of hers only as the one moved.
  static const QRegularExpression opener(
      QStringLiteral("^[«(]?(Он|Ему|Его|Него|Нему|Им(?=\\s+(?:движ|управля|руковод|владе)))(?![А-Яа-яЁё])"), kUnicode);
  static const QRegularExpression hisInText(QStringLiteral("(?<![А-Яа-яЁё|])(он|ему|самому)(?![А-Яа-яЁё|])"),
                                            kUnicode);
  static const QRegularExpression firstWord(QStringLiteral("^[«(]?([А-ЯЁ][а-яё]+)"), kUnicode);
  static const QRegularExpression you(QStringLiteral("(?<![А-Яа-яЁё])([Вв]ы|[Вв]ас|[Вв]ам|[Вв]ами)(?![А-Яа-яЁё])"),
                                      kUnicode);
  // The verbs whose instrumental predicate agrees with their subject or object, and «вы» itself;
  // the predicate is the first adjective within four words after it.
  static const QRegularExpression predicateVerb(
      QStringLiteral("(?<![А-Яа-яЁё])(быть|побыть|стать|становится|становиться|остаётся|оставаться|остаться|"
                     "выглядит|выглядеть|(?:чувствует|чувствовать|ощущает|ощущать|считает|считать|видит|видеть|"
                     "показать|показывает|проявить|проявляет|почувствовать|почувствует|позволяет|позволить) себя|"
                     "кажется|казаться|(?:делает|делают|сделать|сделает|делать) (?:её|его|вас)|выходит|выходить|"
                     "выйти|выйдете|выходите|оказывается|оказаться|бывает|будете|бываете|останетесь|остаётесь|"
                     "окажетесь|оказываетесь|станете|становитесь|выглядите|кажетесь|(?:чувствуете|почувствуете) себя|"
                     "[Вв]ы)(?![А-Яа-яЁё])"),
      kUnicode);
  static const QRegularExpression clauseBreak(
      QStringLiteral("[,;:—()]|\\s(?:но|а|или|чтобы|если|когда|пока)\\s"), kUnicode);
  static const QRegularExpression herSubject(
      QStringLiteral("(?<![А-Яа-яЁё])([Оо]на|[Ее]й|себя|себе)(?![А-Яа-яЁё])"), kUnicode);
  static const QRegularExpression hisSubject(
      QStringLiteral("(?<![А-Яа-яЁё])([Оо]н|[Ее]му|себя|себе)(?![А-Яа-яЁё])"), kUnicode);
  static const QRegularExpression youSubject(
      QStringLiteral("(?<![А-Яа-яЁё])([Вв]ы|[Вв]ам|себя|себе)(?![А-Яа-яЁё])|(ете|ите|етесь|итесь|ётесь)$"), kUnicode);
  static const QRegularExpression word(QStringLiteral("[А-Яа-яЁё]+|[,;:—.!?]"), kUnicode);
  static const QRegularExpression nounInstrumental(QStringLiteral("(ом|ем|ём|ой|ей|ью|ами|ями|ам|ям)$"), kUnicode);
  static const QSet<QString> notPredicates = {QStringLiteral("тем"), QStringLiteral("всем"),
                                              QStringLiteral("этим"), QStringLiteral("таким"),
                                              QStringLiteral("окружающим")};
  // Words after which a feminine «-ой», «-ей» ends its phrase: prepositions, conjunctions.
  static const QSet<QString> functionWords = [] {
    QSet<QString> set;
    for (const char* w : {"в", "во", "на", "к", "ко", "с", "со", "от", "для", "по", "при", "за", "из", "у", "о", "об",
                          "и", "но", "а", "даже", "рядом", "среди", "перед", "после", "без", "как", "когда", "если"})
      set.insert(QString::fromUtf8(w));
    return set;
  }();
  static const QSet<QString> degreeWords = [] {
    QSet<QString> set;
    for (const char* w : {"очень", "более", "ещё", "всё", "особенно", "в", "этом", "году", "месяце", "так", "по-настоящему",
                          "немного", "заметно", "понастоящему", "вдвойне"})
      set.insert(QString::fromUtf8(w));
    return set;
  }();
  static const QRegularExpression alone(
      QStringLiteral("(?<![А-Яа-яЁё])(?:побыть|остаться|оставаться|остаётся|остаётесь|останетесь|быть|бывает|жить|"
                     "живёт)\\s+(один|одна)(?![А-Яа-яЁё])(?!\\s+(?:из|на|раз|день|человек|шаг))"),
      kUnicode);
  static const QRegularExpression movedByHim(
      QStringLiteral("(?<![А-Яа-яЁё|])(?:им|ним)\\s+(?:движ|управля|руковод|владе)|(?:движет|движут|управляет|"
                     "управляют|руководит|владеет)\\s+им(?![А-Яа-яЁё|])"),
      kUnicode);

  QStringList faults;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QString& x = s[i];
    const bool marked = !aligned || x != t[i];
    const bool toYou = you.match(x).hasMatch();
    if (her && !othersInTheThirdPerson(file))
      if (const QRegularExpressionMatch o = opener.match(x); o.hasMatch())
        faults << "«" + o.captured(1) + "» opens a sentence of hers: " + x;
    qsizetype personEnd = -1;
    const bool person = namesTheClientAsPerson(x, &personEnd);
    if (her && !marked && !person && kNatalOfTheClient.count(file) && !opener.match(x).hasMatch())
      for (auto it = hisInText.globalMatch(x); it.hasNext();)
        faults << "«" + it.next().captured(1) + "» of a woman: " + x;
    // «Возможна ревность…», «Развит вкус…»: an impersonal predicate whose subject follows it.
    static const QSet<QString> subjectFollows = {QStringLiteral("возможен"), QStringLiteral("возможна"),
                                                 QStringLiteral("развит"),   QStringLiteral("развита"),
                                                 QStringLiteral("опасен"),   QStringLiteral("опасна"),
                                                 QStringLiteral("нужен"),    QStringLiteral("нужна"),
                                                 QStringLiteral("важен"),    QStringLiteral("важна"),
                                                 QStringLiteral("полезен"),  QStringLiteral("полезна")};
    if (const QRegularExpressionMatch f = firstWord.match(x);
        f.hasMatch() && lineAboutClient && otherShort.contains(f.captured(1).toLower()) &&
        !subjectFollows.contains(f.captured(1).toLower()))
      faults << "«" + f.captured(1) + "» opens a sentence of the client: " + x;
    std::set<qsizetype> flagged;  // a predicate after two verbs («позволяете себе быть») is told once
    if (lineAboutClient || toYou)
      for (auto it = predicateVerb.globalMatch(x); it.hasNext();) {
        const QRegularExpressionMatch p = it.next();
        QString w, previous;
        qsizetype after = -1;
        int seen = 0;
        const bool bareYou = p.captured(1).toLower() == QStringLiteral("вы");  // «вы первым отбросите»
        // After «делает его» only words of time and degree stand before the predicate: in «делают
        // его удачу прочной» «его» is a possessive.
        const bool makes = p.captured(1).startsWith(QStringLiteral("дел")) || p.captured(1).startsWith(QStringLiteral("сдел"));
        for (auto n = word.globalMatch(x, p.capturedEnd(1)); n.hasNext() && seen < (bareYou ? 1 : 4); ++seen) {
          const QRegularExpressionMatch next = n.next();
          const QString t = next.captured(0).toLower();
          if (!t[0].isLetter()) break;
          if (makes && !degreeWords.contains(t) && !forms.masculineInstrumental.contains(t) &&
              !forms.feminineInstrumental.contains(t))
            break;
          if (forms.masculineInstrumental.contains(t) || forms.feminineInstrumental.contains(t)) {
            w = t;
            after = next.capturedEnd(0);
            break;
          }
          previous = t;
        }
        if (functionWords.contains(previous) && previous != QStringLiteral("и")) continue;  // «придирчива к знакомым»
        if (w.isEmpty() || notPredicates.contains(w) || !flagged.insert(after).second) continue;
        // The predicate goes on with «и», commas and more adjectives («подвижным, разговорчивым и
        // любознательным»); a noun after them takes the agreement («надёжным и зрелым
        // руководителем», «по чужим правилам»); a feminine «-ой», «-ей» is also the genitive,
        // dative and prepositional of an adjective, so for him it is a predicate only before a
        // preposition or the end of its clause («вы чувствуете себя частью большой семьи» is no
        // predicate).
        QStringList chain = {w};
        bool noun = false;
        for (auto n = word.globalMatch(x, after); n.hasNext();) {
          const QString next = n.next().captured(0).toLower();
          if (next == QStringLiteral(",") || next == QStringLiteral("и")) continue;
          if (forms.masculineInstrumental.contains(next) || forms.feminineInstrumental.contains(next)) {
            chain << next;
            continue;
          }
          noun = her ? nounInstrumental.match(next).hasMatch() : next[0].isLetter() && !functionWords.contains(next);
          break;
        }
        QString wrong;
        for (const QString& c : chain)
          if (otherInstrumental.contains(c) && !notPredicates.contains(c)) wrong = c;
        if (wrong.isEmpty()) continue;
        w = wrong;
        if (noun) continue;
        const QString verb = p.captured(1);
        const QStringList before = x.left(p.capturedStart(1)).split(clauseBreak);
        const QString clause = before.isEmpty() ? QString() : before.last();
        // «ей кажется» names who sees, not what seems.
        const bool seems = verb.startsWith(QStringLiteral("каж"));
        const QRegularExpressionMatch subject = (her ? herSubject : hisSubject).match(clause);
        const bool ofClient = toYou ? (verb.toLower() == QStringLiteral("вы") || verb.endsWith(QStringLiteral("вас")) ||
                                       youSubject.match(verb).hasMatch() || youSubject.match(clause).hasMatch())
                                    : (verb.endsWith(her ? QStringLiteral("её") : QStringLiteral("его")) ||
                                       (subject.hasMatch() && !(seems && subject.captured(1).startsWith(
                                                                             her ? QStringLiteral("ей") : QStringLiteral("ему"),
                                                                             Qt::CaseInsensitive))));
        if (ofClient && (toYou || marked || !theirs))
          faults << "«" + w + "» of the client: " + x;
      }
    if (lineAboutClient || toYou)
      if (const QRegularExpressionMatch a = alone.match(x);
          a.hasMatch() && a.captured(1) != (her ? QStringLiteral("одна") : QStringLiteral("один")))
        faults << "«" + a.captured(1) + "» of the client: " + x;
    if (her && marked && movedByHim.match(x).hasMatch()) faults << "«им» of a woman: " + x;
    qsizetype theirEnd = -1;
    if (her && marked && aligned && person && namesTheClientAsPerson(t[i], &theirEnd) &&
        x.mid(personEnd) != t[i].mid(theirEnd))
      faults << "«человек» and her forms in one sentence: " + x;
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

// Reads every shipped text file for the faults `lineFaults` names in a line (numbered from 1),
// and holds each file to the count `known` lists for it; `label` heads the printed counts.
void checkEveryShippedFile(const char* label, const std::map<std::string, int>& known,
                           const std::function<QStringList(const std::string&, const std::string&)>& lineFaults) {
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
    for (std::size_t i = 0; i < lines.size(); ++i)
      for (const QString& f : lineFaults(name, lines[i]))
        if (!agreesWithAnotherSubject(name, i + 1, f)) faults << QString::number(i + 1) + ": " + f;
    total += static_cast<int>(faults.size());
    const auto listed = known.find(name);
    const int allowed = listed == known.end() ? 0 : listed->second;
    std::printf("%s %s: %d\n", label, name.c_str(), static_cast<int>(faults.size()));
    EXPECT_LE(faults.size(), allowed) << name << ":\n  " << faults.mid(0, 40).join("\n  ").toStdString();
    if (faults.size() < allowed)
      std::printf("  %s has %d faults, fewer than the %d listed: lower its count\n", name.c_str(),
                  static_cast<int>(faults.size()), allowed);
  }
  std::printf("%s faults in all texts: %d\n", label, total);
}

TEST(ShippedTextAgreement, EverySentenceAboutTheClientAgreesWithHerOrHisSex) {
  ASSERT_FALSE(genderForms().masculine.isEmpty()) << "tools/agreement/gender-forms.txt is missing";
  checkEveryShippedFile("agreement", kNotYetMended, [](const std::string& name, const std::string& line) {
    QStringList found = lineFaults(line, kAllAboutTheClient.count(name) > 0, kClientIsYou.count(name) > 0);
    if (kQuerentTexts.count(name)) found << querentLineFaults(line);
    return found;
  });
}

// Files whose lines do not all read right yet for her or for him, with their fault counts.
const std::map<std::string, int> kNotYetReadRight = {
#include "reading_known_faults.inc"
};

TEST(ShippedTextAgreement, EveryLineReadsRightForHerAndForHim) {
  checkEveryShippedFile("reading", kNotYetReadRight, [](const std::string& name, const std::string& line) {
    QStringList found;
    if (kQuerentTexts.count(name)) return found;  // read above: no sex of the querent at all
    for (const ChartSex sex : {ChartSex::Female, ChartSex::Male}) found << readerFaults(name, line, sex);
    return found;
  });
}

// The reading check itself: each kind of sentence a woman (or a man) would read wrong is found,
// the sound ones are not.
TEST(ShippedTextAgreement, TheReadingCheckFindsEachKindOfFault) {
  struct Case {
    const char* file;
    const char* line;
    ChartSex sex;
    bool fault;
  };
  constexpr ChartSex F = ChartSex::Female, M = ChartSex::Male;
  const Case cases[] = {
      // Unmarked lines: pronouns of the client.
      {"Aspects.txt", "Человек вспыльчив. Ему полезно не говорить в гневе.", F, true},
      {"Aspects.txt", "Его мысли бросают вызов привычному.", F, true},
      {"Aspects.txt", "Им движет любопытство.", F, true},
      {"Aspects.txt", "Ему самому уютно в старом.", F, true},
      {"H-Sign.txt", "С детьми он общается как старший друг.", F, true},
      {"H-Sign.txt", "Дети его любят. В играх ему везёт.", F, true},
      {"P-SG-HS.txt", "Он остроумен и быстро схватывает новое.", F, true},
      {"P-SG-HS.txt", "Луна в Стрельце. Он щедр, открыт, искренен.", F, true},
      {"COMBIN-W.txt", "Рядом с супругом он наконец прощается с тем, что мучило его годами.", F, true},
      {"Radix.txt", "Отец мог быть строгим; собственный авторитет приходится выстраивать самому.", F, true},
      // An unmarked sentence inside a marked line.
      {"P-SG-HS.txt", "Он|Она ценит свободу. Доброжелателен ко всем, но держит дистанцию.", F, true},
      {"P-SG-HS.txt", "Он|Она щедр|щедра. Хорош там, где нужна быстрая реакция.", F, true},
      // Masculine predicates of hers, full and instrumental.
      {"P-SG-HS.txt", "Он|Она честолюбив|честолюбива и хочет быть заметным и уважаемым.", F, true},
      {"Aspects.txt", "После кризисов он|она становится совершенно другим.", F, true},
      {"Aspects.txt", "Он|Она чувствует себя своим в разных странах.", F, true},
      {"Aspects.txt", "Он|Она позволяет себе быть слабым.", F, true},
      {"Aspects.txt", "Ему|Ей важно не бояться быть заметным.", F, true},
      {"COMBIN-B.txt", "Работа в фирме делает его|её нужным.", F, true},
      {"COMBIN-B.txt", "Поначалу он|она кажется ей чужим.", F, true},
      {"P-SG-HS.txt", "Тень действует исподволь, и он|она не понимает, что им движет.", F, true},
      {"Radix.txt", "Ему|Ей нужно место, где он|она может побыть один.", F, true},
      // A noun of a role that has a woman's form.
      {"COMBIN-W.txt", "Он|Она принимает гостей и чувствует себя хозяином большого дома.", F, true},
      // «вы» texts: one form for both.
      {"s-asp-R.txt", "Вы выйдете из него обновлённым.", F, true},
      {"s-asp-R.txt", "Примите, что и вы можете быть слабым.", F, true},
      {"L-asp-R.txt", "Старые отношения оживут, если вы первым отбросите прежние счёты.", F, true},
      {"Trans-C.txt", "После кризиса вы станете другим.", F, true},
      {"sol-asp.txt", "Опыт утрат делает вас чутким к чужой боли.", F, true},
      // «человек» of the client with her forms.
      {"P-SG-HS.txt", "Человек может подавлять других или сам|сама быть тираном.", F, true},
      {"PREF.txt", "Человек чувствует себя чужим|чужой в коллективе.", F, true},
      {"Radix.txt", "Соединение делает человека очень восприимчивым: он|она впитывает настроения.", F, true},
      {"DEGREE-R.txt", "У человека много друзей, и он|она объединяет людей.", F, true},
      // A man's document: feminine forms left unmarked.
      {"Aspects.txt", "Он|Она чувствует себя своей в разных странах.", M, true},
      {"Radix.txt", "Ему|Ей нужно место, где он|она может побыть одна.", M, true},
      // Sound sentences.
      {"Aspects.txt", "С годами он|она становится надёжным и зрелым руководителем.", F, false},
      {"Aspects.txt", "Человек проходит через кризисы и выходит из них обновлённым.", F, false},
      {"Aspects.txt", "После кризисов он|она становится другим|другой.", F, false},
      {"Radix.txt", "Ему|Ей нужно место, где он|она может побыть один|одна.", F, false},
      {"Radix.txt", "Ему|Ей нужно место, где он|она может побыть один|одна.", M, false},
      {"COMBIN-B.txt", "То, что ему|ей кажется разумным, людям неприятно.", F, false},
      {"COMBIN-W.txt", "Он|Она принимает гостей и чувствует себя хозяином|хозяйкой большого дома.", F, false},
      {"COMBIN-W.txt", "Человек чувствует себя хозяином очага.", F, false},
      {"s-asp-R.txt", "Вы выходите из кризиса с новыми силами.", F, false},
      {"sol-asp.txt", "Вы знаете свои слабости и не позволяете им управлять.", F, false},
      {"Aspects.txt", "Марс склонен к спешке.", F, false},
      {"P-SG-HS.txt", "Человек чувствует себя чужим в коллективе, ему не хватает тепла.", F, false},
      {"SYNAST-L.txt", "Его внимание непостоянно, и её ревность растёт.", F, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!readerFaults(c.file, Ru(c.line), c.sex).isEmpty(), c.fault)
        << c.file << " " << (c.sex == F ? "Ж" : "М") << ": " << c.line;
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
