#pragma once
// A horary chart computed in a program folder of its own (the shipped settings), with a
// recording double of the judgement panes and helpers to write rule texts.
#include "horary/judgementpanes.h"
#include "horary/judgementrun.h"
#include "horary/judgementstate.h"
#include "horary/perfection.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "tests/chart/computefixture.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vm::fixture {

// Everything a judgement run writes, in order.
class RecordingPanes : public horary::JudgementPanes {
 public:
  std::vector<std::pair<horary::AnswerPane, std::string>> additions;
  std::vector<std::pair<std::string, horary::BulletColour>> bullets;
  std::vector<std::pair<std::string, int>> outputLines;
  std::vector<std::string> document;  // output lines and text blocks as they come
  int started = 0, finished = 0;

  void startRun(horary::JudgementKind) override { ++started; }
  void addToPane(horary::AnswerPane pane, const std::string& text) override {
    additions.emplace_back(pane, text);
  }
  void addElectionBullet(const std::string& text, horary::BulletColour colour) override {
    bullets.emplace_back(text, colour);
  }
  void appendOutputLine(const std::string& text, int size) override {
    outputLines.emplace_back(text, size);
    document.push_back(text);
  }
  void appendDocumentText(const std::string& text) override { document.push_back(text); }
  void finishRun(horary::JudgementKind) override { ++finished; }

  // The additions to one pane, in UTF-8 for readable failures.
  std::vector<std::string> pane(horary::AnswerPane p) const {
    std::vector<std::string> v;
    for (const auto& [which, text] : additions)
      if (which == p) v.push_back(Utf8FromCp1251(text).utf8());
    return v;
  }
};

class HoraryChartFixture : public ComputeFixture {
 protected:
  void SetUp() override {
    ComputeFixture::SetUp();
    computeHorary();
    context_.panes = &panes_;
    context_.chartKind = ChartKind::Horary;
  }

  void computeHorary(bool swap = false) {
    ChartComputeInput in;
    in.mode.kind = ChartKind::Horary;
    in.callerMode = CallerMode::OpenChart;
    in.swapAtMutualReception = swap;
    compute(in);
  }

  // Writes a rule text (UTF-8 lines) under TEXTS in Windows-1251 with CR LF.
  void writeRules(const std::string& name, const std::vector<std::string>& utf8Lines) {
    std::filesystem::create_directories(folder() / "TEXTS");
    Lines lines;
    for (const std::string& l : utf8Lines) lines.push_back(Ru(l));
    ASSERT_TRUE(WriteLines(folder() / "TEXTS" / name, lines));
  }

  RecordingPanes panes_;
  horary::JudgementContext context_;
  horary::JudgementState judgement_;  // the runs' state, the test's own
};

inline std::string Utf8(const std::string& cp1251) { return Utf8FromCp1251(cp1251).utf8(); }

}  // namespace vm::fixture
