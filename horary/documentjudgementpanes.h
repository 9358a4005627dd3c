#pragma once
// The judgement's panes over an interpretation document: the lost-object judgement writes
// its headings and text blocks into the document being composed.
#include "horary/judgementpanes.h"
#include "interp/interpretationdocument.h"

namespace vm::horary {

class DocumentJudgementPanes : public JudgementPanes {
 public:
  explicit DocumentJudgementPanes(InterpretationDocument& document) : doc_(document) {}

  void startRun(JudgementKind) override {}
  void addToPane(AnswerPane, const std::string&) override {}
  void addElectionBullet(const std::string&, BulletColour) override {}
  // 13: a main heading, centred when it begins with "ОБЩАЯ"; 11: a bold heading.
  void appendOutputLine(const std::string& text, int size) override;
  void appendDocumentText(const std::string& text) override;
  void finishRun(JudgementKind) override {}

 private:
  InterpretationDocument& doc_;
};

}  // namespace vm::horary
