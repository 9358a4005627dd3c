// What an archive record is, over every byte its kind column can hold: the byte read into a
// record kind, what that kind answers (the client's sex, what it opens as, the list that
// shows it, the event marker), and the line written back byte for byte.
#include "chartdata/archive.h"
#include "chartdata/archivelist.h"
#include "chartdata/movedchartsave.h"
#include "chartdata/recordkind.h"
#include "core/cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace vm {
namespace {

ChartData anyChart() {
  ChartData c;
  c.name = Ru("Проба");
  c.moment = {3, 7, 1962, 8, 5, 9};
  c.coordinates = {51, 30, 0, -7};
  c.place = "London";
  c.archiveId = "0012";
  c.offsetSeconds = 3600;
  return c;
}

// The line of anyChart() with this byte in column 91.
std::string lineWithKindByte(char byte) {
  std::string line = FormatArchiveLine(anyChart());
  line[kArchiveKindColumn] = byte;
  return line;
}

struct Expected {
  RecordKind kind;
  ChartSex sex;
  ChartKind opensAs;
  ChartKind asked;        // what an opener fixes for a commit of it
  bool marked;            // the chart save writes the event marker
  bool markedWhenMoved;   // the time-dynamics save writes it
  bool personsList;       // the archive's list of persons and events shows it
  const char* description;
};

// The letters of the archive's kind column and of the older lists, worked out from the
// archive's layout; every other byte is a record of no known kind.
Expected expectedOf(unsigned char byte) {
  using K = RecordKind;
  using S = ChartSex;
  using C = ChartKind;
  switch (byte) {
    case 0xCC: return {K::Man, S::Male, C::Natal, C::None, false, false, true, "Пол: мужской"};        // 'М'
    case 0xC6: return {K::Woman, S::Female, C::Natal, C::None, false, false, true, "Пол: женский"};    // 'Ж'
    case 'M': return {K::OlderMan, S::Male, C::Natal, C::None, false, false, false, "Пол: мужской"};
    case 'F': return {K::OlderWoman, S::Female, C::Natal, C::None, false, false, false, "Пол: женский"};
    case 'E': return {K::Event, S::None, C::Event, C::None, true, true, true, "Гороскоп события"};
    case 0xD5: return {K::OlderEvent, S::None, C::Natal, C::None, true, false, false, ""};  // 'Х'
    case 'H': return {K::Horary, S::None, C::Horary, C::Horary, false, false, false, "Хорарный гороскоп"};
    case 'D': return {K::SearchHorary, S::None, C::SearchHorary, C::SearchHorary, false, false, false, "Поисковый хорар"};
    case 'I': return {K::Election, S::None, C::Election, C::Election, false, false, false, "Гороскоп элекции"};
    case '0': return {K::NoneAsked, S::None, C::Natal, C::None, false, false, false, ""};
    default: return {K::Other, S::None, C::Natal, C::None, false, false, false, ""};
  }
}

TEST(RecordKind, EveryByteReadIsItsKindAndIsWrittenBackAsRead) {
  int named = 0;
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    const Expected e = expectedOf(static_cast<unsigned char>(b));
    SCOPED_TRACE("byte " + std::to_string(b));
    const std::string line = lineWithKindByte(byte);
    const ChartData read = ReadArchiveLine(line).chart;
    EXPECT_EQ(read.recordKind, e.kind);
    EXPECT_EQ(SexOf(read.recordKind), e.sex);
    EXPECT_EQ(IsPersonRecord(read.recordKind), e.sex != ChartSex::None);
    EXPECT_EQ(OpenedKindOf(read.recordKind), e.opensAs);
    EXPECT_EQ(AskedKindOf(read.recordKind), e.asked);
    EXPECT_EQ(ArchiveLineFitsKind(line, kListPersons), e.personsList);
    EXPECT_EQ(ArchiveLineFitsKind(line, kListHorary), e.kind == RecordKind::Horary);
    EXPECT_EQ(ArchiveLineFitsKind(line, kListSearch), e.kind == RecordKind::SearchHorary);
    EXPECT_EQ(ArchiveLineFitsKind(line, kListElection), e.kind == RecordKind::Election);
    const std::string description = ExternalEntryDescription(ArchiveDisplayEntry(line)).utf8();
    EXPECT_TRUE(description.ends_with("\r\n\r\n" + std::string(e.description))) << description;
    // Written back: the same bytes, the event marker as the kind asks.
    const std::string written = FormatArchiveLine(read);
    EXPECT_EQ(written, e.marked ? line.substr(0, 24) + kEventMarker + line.substr(25) : line);
    EXPECT_EQ(MovedChartColumns(read)[24], e.markedWhenMoved ? kEventMarker : ' ');
    named += e.kind != RecordKind::Other;
  }
  EXPECT_EQ(named, static_cast<int>(kRecordKindCount) - 1);  // every kind but Other has its byte
}

// A record whose kind changed is written with the new kind's own byte; a byte of no kind is
// kept only while the record is still of no known kind.
TEST(RecordKind, AChangedKindIsWrittenWithItsOwnByte) {
  const struct {
    char read;
    RecordKind changedTo;
    char written;
  } cases[] = {
      {'F', RecordKind::Woman, '\xC6'}, {'M', RecordKind::Man, '\xCC'}, {'\xC6', RecordKind::Event, 'E'},
      {'Q', RecordKind::Election, 'I'}, {'Q', RecordKind::Other, 'Q'},  {'H', RecordKind::NoneAsked, '0'},
      {'\xD5', RecordKind::Event, 'E'}, {'E', RecordKind::OlderEvent, '\xD5'},
  };
  for (const auto& c : cases) {
    ChartData chart = ReadArchiveLine(lineWithKindByte(c.read)).chart;
    chart.recordKind = c.changedTo;
    EXPECT_EQ(FormatArchiveLine(chart)[kArchiveKindColumn], c.written) << static_cast<int>(c.read);
  }
  ChartData never = anyChart();  // read from no line
  never.recordKind = RecordKind::Other;
  EXPECT_EQ(FormatArchiveLine(never)[kArchiveKindColumn], ' ');
  EXPECT_EQ(FormatArchiveLine(anyChart())[kArchiveKindColumn], '\xCC');  // a new chart: a man's
}

// A commit of a chart whose kind its opener fixed records that kind, and opening the record
// fixes it again; for no kind fixed the record says so and leaves the choice to the user.
TEST(RecordKind, TheAskedKindOfACommitComesBackFromItsRecord) {
  for (const ChartKindRow& row : kChartKinds) {
    const RecordKind record = RecordKindOfAskedKind(row.kind);
    SCOPED_TRACE(std::string(row.name));
    if (row.kind == ChartKind::Horary || row.kind == ChartKind::SearchHorary || row.kind == ChartKind::Election) {
      EXPECT_EQ(AskedKindOf(record), row.kind);
      EXPECT_EQ(OpenedKindOf(record), row.kind);
    } else {
      EXPECT_EQ(record, RecordKind::NoneAsked);
    }
  }
}

}  // namespace
}  // namespace vm
