#pragma once
// Where a judgement run writes: the panes of the horary answer window, the two panes of
// the preliminary considerations, the bullets of the time-dynamics window and the
// interpretation document. The windows implement it; tests use a recording double. All
// texts are Windows-1251; a text may hold several lines joined by CR LF.
#include "horary/judgementstate.h"

#include <string>

namespace vm::horary {

enum class AnswerPane {
  Yes,          // "ДА"
  No,           // "НЕТ"
  Comments,     // "КОММЕНТАРИИ"
  Radicality,   // "Показатели радикальности гороскопа"
  Limitations,  // "Ограничения интерпретации"
};

// Colour of an election bullet, by the key letter of its rule.
enum class BulletColour {
  Harmonious,  // '+': the first colour of the aspect families
  Tense,       // '-': the second colour
  Green,       // '0'
  Default,     // any other key
};

class JudgementPanes {
 public:
  virtual ~JudgementPanes() = default;

  // A run begins: the panes of its kind are emptied.
  virtual void startRun(JudgementKind kind) = 0;
  // One addition to a pane, as one paragraph (lines joined by CR LF).
  virtual void addToPane(AnswerPane pane, const std::string& text) = 0;
  // "• " + text as a new line of the time-dynamics window, coloured.
  virtual void addElectionBullet(const std::string& text, BulletColour colour) = 0;
  // A line of the interpretation document in a font size: 13 a main heading (centred when
  // it begins with "ОБЩАЯ"), 11 a bold heading.
  virtual void appendOutputLine(const std::string& text, int size) = 0;
  // A block of text added to the interpretation document as it stands.
  virtual void appendDocumentText(const std::string& text) = 0;
  // The run has ended; the horary answer and preliminary windows show themselves.
  virtual void finishRun(JudgementKind kind) = 0;
};

}  // namespace vm::horary
