#pragma once
// What the three windows of a horary question (the preliminary considerations, the
// quesited window and the answer window) ask of the road between them; the question
// windows' owner implements it.
#include <optional>
#include <string>
#include "core/utf8text.h"

namespace vm::horary {

struct QuesitedChoice;

class QuestionWindowShell {
 public:
  virtual ~QuestionWindowShell() = default;
  virtual void continueToQuestion() = 0;             // the preliminary window's "Продолжить"
  virtual void backToQuestion() = 0;                 // the answer window's "Вопрос"
  virtual bool horaryMode() const = 0;               // the chart shown is a horary chart
  // Cusps 1..12 of the chart judged as the judgement reads them: beyond the polar circles
  // 1 and 7 are the Ascendant and the Descendant.
  virtual double cuspLongitude(int cusp) const = 0;
  // The polar house system's first cusp where the chart judged has one (beyond the polar
  // circles); none where cusp 1 is the Ascendant.
  virtual std::optional<double> polarFirstCusp() const = 0;
  virtual int rulershipSystem() const = 0;                   // 0 traditional, else modern
  virtual void interpret(const QuesitedChoice& choice) = 0;  // the quesited window's "Интерпретация"
  // A rule or list file of the program folder opened for reading or editing.
  virtual void openText(const std::string& relativePath) = 0;
  virtual void openHelp(const Utf8Text& topic) = 0;
  virtual void showMessage(const std::string& text) = 0;  // Russian, Windows-1251
};

}  // namespace vm::horary
