#pragma once
// What an archive record is: the kind byte of its line (column 91) read once into a type where
// the line is read, and written back where the line is written. Everything else asks the type
// (its client's sex, what it opens as), never the byte.
#include "chartdata/chartkinds.h"
#include "core/chartsex.h"

#include <cstddef>
#include <iterator>
#include <string_view>

namespace vm {

enum class RecordKind : char {
  Man,           // a man's chart
  Woman,         // a woman's chart
  OlderMan,      // a man's chart taken over from an older archive list (its own byte kept)
  OlderWoman,    // a woman's chart taken over from an older archive list (its own byte kept)
  Event,         // the chart of an event
  OlderEvent,    // an event of an older archive list: marked in the list, opened as natal
  Horary,        // a horary question
  SearchHorary,  // a horary question of a lost object
  Election,      // an election
  NoneAsked,     // committed while the kind chooser was off and no kind was fixed
  Other,         // any other byte, kept as read: no client's sex, opened as natal
};

struct RecordKindRow {
  RecordKind kind;
  // The byte of column 91, read as this kind and written for it. Other has none of its own:
  // the byte its line was read with goes back (a blank for a record never read).
  char letter;
  std::string_view name;  // UTF-8, for test messages
  ChartSex sex;           // the client's sex
  ChartKind opensAs;      // the kind an opened record is shown as
  bool eventMarker;       // the chart save marks its line as an event's (column 25)
  bool personsList;       // the archive's list of persons and events holds it
  std::string_view description;  // UTF-8 last line of the archive window's description ("": none)
};

// The rows read top to bottom in the order of the enum (checked below).
inline constexpr RecordKindRow kRecordKinds[] = {
    {RecordKind::Man, '\xCC', "мужчина", ChartSex::Male, ChartKind::Natal, false, true, "Пол: мужской"},        // 'М'
    {RecordKind::Woman, '\xC6', "женщина", ChartSex::Female, ChartKind::Natal, false, true, "Пол: женский"},    // 'Ж'
    {RecordKind::OlderMan, 'M', "мужчина, старый список", ChartSex::Male, ChartKind::Natal, false, false, "Пол: мужской"},
    {RecordKind::OlderWoman, 'F', "женщина, старый список", ChartSex::Female, ChartKind::Natal, false, false, "Пол: женский"},
    {RecordKind::Event, 'E', "событие", ChartSex::None, ChartKind::Event, true, true, "Гороскоп события"},
    {RecordKind::OlderEvent, '\xD5', "событие, старый список", ChartSex::None, ChartKind::Natal, true, false, ""},  // 'Х'
    {RecordKind::Horary, 'H', "хорар", ChartSex::None, ChartKind::Horary, false, false, "Хорарный гороскоп"},
    {RecordKind::SearchHorary, 'D', "поисковый хорар", ChartSex::None, ChartKind::SearchHorary, false, false, "Поисковый хорар"},
    {RecordKind::Election, 'I', "элекция", ChartSex::None, ChartKind::Election, false, false, "Гороскоп элекции"},
    {RecordKind::NoneAsked, '0', "вид не задан", ChartSex::None, ChartKind::Natal, false, false, ""},
    {RecordKind::Other, ' ', "другой байт", ChartSex::None, ChartKind::Natal, false, false, ""},
};

inline constexpr std::size_t kRecordKindCount = std::size(kRecordKinds);

constexpr const RecordKindRow& RecordKindRowOf(RecordKind kind) {
  return kRecordKinds[static_cast<std::size_t>(kind)];
}
static_assert([] {
  for (std::size_t i = 0; i < kRecordKindCount; ++i)
    if (static_cast<std::size_t>(kRecordKinds[i].kind) != i) return false;
  return true;
}(), "the rows of kRecordKinds stand in the order of RecordKind");
// The last kind of the enum. The switch has no default: a kind added to the enum is named
// here by the compiler, and the table is checked to end with the last kind's row.
constexpr bool IsLastRecordKind(RecordKind kind) {
  switch (kind) {
    case RecordKind::Other: return true;
    case RecordKind::Man:
    case RecordKind::Woman:
    case RecordKind::OlderMan:
    case RecordKind::OlderWoman:
    case RecordKind::Event:
    case RecordKind::OlderEvent:
    case RecordKind::Horary:
    case RecordKind::SearchHorary:
    case RecordKind::Election:
    case RecordKind::NoneAsked: return false;
  }
  return false;
}
static_assert(IsLastRecordKind(kRecordKinds[kRecordKindCount - 1].kind), "every record kind has its row in kRecordKinds");

// The client's sex of a record of this kind.
constexpr ChartSex SexOf(RecordKind kind) { return RecordKindRowOf(kind).sex; }
// A person's chart (a man's or a woman's), not a moment's.
constexpr bool IsPersonRecord(RecordKind kind) { return SexOf(kind) != ChartSex::None; }
// The kind a committed record opens as: its own for a chart of a moment, natal for a person
// and for a byte of no kind.
constexpr ChartKind OpenedKindOf(RecordKind kind) { return RecordKindRowOf(kind).opensAs; }
// The kind an opener fixes for the chart it commits: a horary, search or election chart keeps
// its kind; None lets the user choose (a person, an event).
constexpr ChartKind AskedKindOf(RecordKind kind) {
  const ChartKind opened = OpenedKindOf(kind);
  return ChartKindRowOf(opened).askedMoment ? opened : ChartKind::None;
}
// The record a commit makes of a chart whose kind its opener fixed (NoneAsked for none).
constexpr RecordKind RecordKindOfAskedKind(ChartKind asked) {
  for (const RecordKindRow& row : kRecordKinds)
    if (asked != ChartKind::None && row.opensAs == asked && ChartKindRowOf(asked).askedMoment) return row.kind;
  return RecordKind::NoneAsked;
}

// The file edge only (the archive line's reader and writer, the archive lists): the kind of
// the byte of column 91, and the byte written for a kind.
constexpr RecordKind RecordKindOfByte(char byte) {
  for (const RecordKindRow& row : kRecordKinds)
    if (row.kind != RecordKind::Other && row.letter == byte) return row.kind;
  return RecordKind::Other;
}
// The byte written for a record of the kind: the row's, or for Other the byte it was read with.
constexpr char ByteOfRecordKind(RecordKind kind, char readByte) {
  return kind == RecordKind::Other && RecordKindOfByte(readByte) == RecordKind::Other ? readByte
                                                                                      : RecordKindRowOf(kind).letter;
}

}  // namespace vm
