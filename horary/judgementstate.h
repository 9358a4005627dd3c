#pragma once
// The judgement engine's state: the significators and houses of the question being judged,
// the requests a condition posts for the interpreter to serve, and the election kind
// chosen in the main menu. The caller owns one and hands it to each run (the question
// windows one for their runs, the time-dynamics window one per analysis); the significator
// fields are filled at the start of a horary answer or lost-object run and kept until the
// next one.
#include "horary/ruleobjects.h"

namespace vm::horary {

// Which judgement runs, and from which rule text.
enum class JudgementKind : int {
  Election = 1,      // "Election.txt", bullets of the time-dynamics window
  HoraryAnswer = 2,  // "Horary.txt" lines "[И", the ДА / НЕТ / КОММЕНТАРИИ panes
  Preliminary = 3,   // "Horary.txt" lines "[П", the preliminary considerations
  LostObject = 4,    // "Finding.txt", the interpretation document
};

// The election topic of "Элекция" > "Анализ".
enum class ElectionKind : int {
  None = 0,        // nothing chosen yet
  Marriage = 1,    // "Брак"
  Business = 2,    // "Бизнес"
  RealEstate = 3,  // "Недвижимость"
};

struct SignificatorState {
  int ownerSignificator = 0;     // ObjectCode of the querent's (or third person's) planet
  int quesitedSignificator = 0;  // ObjectCode of the quesited's planet
  int thirdPersonHouse = 1;      // derived house of the owner; 1 the querent
  int quesitedHouse = 0;
  int topicHouse = 0;
  int topicNumber = 0;
};

// Posted by an "ОТН" condition; the horary answer run analyses the two significators.
struct RelationRequest {
  bool pending = false;
  RuleObjectNumber a = kNone, b = kNone;
  char mode = 0;  // 'А' antiscia, 'М' longitude, 'С' declination (Windows-1251 letters)
};

// Posted by the "РАСС" token; the lost-object run writes the distance line.
struct DistanceRequest {
  bool pending = false;
  double a = 0, b = 0;  // longitudes in degrees
};

struct JudgementState {
  SignificatorState significators;
  RelationRequest relation;
  DistanceRequest distance;
  ElectionKind electionKind = ElectionKind::None;
};

}  // namespace vm::horary
