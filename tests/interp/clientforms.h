#pragma once
// The words of a composed document that speak of a woman client in the masculine, and marks
// of both forms ("его|её") left unresolved. The client is recognised where nothing else can
// be meant: a sentence that follows one beginning "Человек …" and opens with "Он", "Его" or
// "Ему"; "он" with a predicate only a person has ("он должен", "он был", "он рад"); the
// birth words "рождённый", "родившийся". A man's document reads the masculine form of every
// mark, as the texts were written, so only an unresolved mark is wrong there: a feminine
// pronoun in it speaks of the Moon, Venus or a star.
#include "core/cp1251.h"
#include "interp/interpretationdocument.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <string>

namespace vm::test {

// Who a document is written for.
enum class ClientSex {
  Female,  // a woman: no masculine word of her may stand
  Male,    // a man: every mark reads its masculine form
};

// The sentences of one document paragraph that break the rule, each with the sentence
// before it; empty when the paragraph is sound.
inline QStringList WrongSexSentences(const QString& paragraph, ClientSex sex) {
  constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;
  static const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.!?…])\\s+"), kUnicode);
  static const QRegularExpression unresolved(QStringLiteral("[А-Яа-яЁё]\\|[А-Яа-яЁё]"), kUnicode);
  const bool female = sex == ClientSex::Female;
  // The other sex's pronoun opening a sentence after a sentence about "человек".
  static const QRegularExpression opening(QStringLiteral("^(Он|Его|Ему)\\b"), kUnicode);
  static const QRegularExpression predicate(
      QStringLiteral("\\b[Оо]н(\\s+(не|уже|ещё|часто|всегда|вполне|очень|тоже|также|нередко|порой))*\\s+"
                     "(был|должен|способен|склонен|уверен|готов|рад|рождён|родился|спокоен|счастлив|свободен|"
                     "обязан|вынужден|доволен|привязан)\\b"),
      kUnicode);
  static const QRegularExpression birth(QStringLiteral("\\b([Рр]ождённый|[Рр]одившийся)\\b"), kUnicode);
  QStringList wrong;
  const QStringList sentences = paragraph.split(sentenceEnd, Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < sentences.size(); ++i) {
    const QString& s = sentences[i];
    const bool afterPerson = i > 0 && sentences[i - 1].startsWith(QStringLiteral("Человек "));
    const bool masculine = (afterPerson && opening.match(s).hasMatch()) || predicate.match(s).hasMatch() ||
                           birth.match(s).hasMatch();
    if (unresolved.match(s).hasMatch() || (female && masculine))
      wrong << (i > 0 ? sentences[i - 1] + " " : QString()) + s;
  }
  return wrong;
}

// The sentences of a whole document that break the rule.
inline QStringList WrongSexSentences(const InterpretationDocument& doc, ClientSex sex) {
  QStringList wrong;
  for (const RtfParagraph& p : doc.rich().paragraphs) wrong << WrongSexSentences(ToQString(p.text()), sex);
  return wrong;
}

}  // namespace vm::test
