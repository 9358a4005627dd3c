#pragma once
// The chart kinds the program shows, one row each, in the order of the enum. Every list of
// kinds, every rule that differs by kind and every letter of a kind in a file name reads this
// table: a new kind is a new value and row here, its orb file, and the switches over kinds
// the compiler then names (none of them has a default).
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

namespace vm {

// DisplayedChartKind: the chart on the wheel. The program passes it as this type; its letter
// (the row's) spells it only in the names of its settings files ("X" and the letter).
enum class ChartKind : char {
  None,               // no chart yet
  Live,               // the live chart of the current moment
  Natal,              // a natal chart
  SearchHorary,       // a horary chart of a lost object ("Поиск")
  Event,              // the chart of an event
  Horary,             // a horary chart
  Election,           // an election chart
  Relocation,         // a natal chart cast for another place
  SolarReturn,        // a solar return
  LunarReturn,        // a lunar return
  CombinedWithEvent,  // two archive charts combined, one of them an event
  CombinedPersons,    // two archive charts of persons combined
};

// When the main window offers a view of the chart (its mutual receptions, its thematic chart).
enum class KindView : char {
  Never,        // not for this kind
  Shown,        // whenever the chart is shown (the caller may add its own condition)
  ReturnAlone,  // a return shown alone, without its radix
};

struct ChartKindRow {
  ChartKind kind;
  char letter;                    // "X" and this letter name its settings and orb file
  std::string_view name;          // UTF-8, for test messages
  std::string_view helpTopic;     // UTF-8 help topic that describes the kind
  std::string_view orbHelpTopic;  // UTF-8 help topic of its orb set
  // UTF-8 end of the caption of an archive chart opened as this kind; "" keeps the caption
  // the record's own kind gives.
  std::string_view openCaption;
  ChartKind opensAs;         // what a chart of this kind is shown as when opened again (IsArchiveKind)
  bool twoCharts;            // two archive charts combined
  bool returnChart;          // a solar or lunar return of a natal chart
  bool horary;               // a horary question: the Ascendant stands still, the strongest planets judged
  bool criticalDegrees;      // the cusp texts mark critical degrees
  bool voidMoon;             // the void-of-course Moon text is given
  bool askedMoment;          // the chart of a moment the user asks about: no combination switch
  bool signRule;             // the sign rule of the major aspects may apply
  KindView receptions;       // mutual receptions on the wheel and their menu item
  KindView thematic;         // the thematic chart
  bool orbReceptionChoices;  // its orb set offers the reception and the rulers' system
  bool orbParallax;          // its orb set offers the horizontal parallax
};

// The rows read top to bottom in the order of the enum (checked below).
inline constexpr ChartKindRow kChartKinds[] = {
    {.kind = ChartKind::None, .letter = '\0', .name = "нет карты",
     .helpTopic = "", .orbHelpTopic = "Орбисы аспектов - 2",
     .openCaption = "", .opensAs = ChartKind::Natal, .twoCharts = false, .returnChart = false, .horary = false, .criticalDegrees = false, .voidMoon = false,
     .askedMoment = false, .signRule = true, .receptions = KindView::Never, .thematic = KindView::Never, .orbReceptionChoices = false, .orbParallax = true},
    {.kind = ChartKind::Live, .letter = 'A', .name = "актуальный",
     .helpTopic = "Актуальный гороскоп", .orbHelpTopic = "Орбисы аспектов - 2",
     .openCaption = "", .opensAs = ChartKind::Natal, .twoCharts = false, .returnChart = false, .horary = false, .criticalDegrees = false, .voidMoon = true,
     .askedMoment = true, .signRule = true, .receptions = KindView::Shown, .thematic = KindView::Shown, .orbReceptionChoices = true, .orbParallax = true},
    {.kind = ChartKind::Natal, .letter = 'R', .name = "натальный",
     .helpTopic = "Натальный гороскоп", .orbHelpTopic = "Орбисы аспектов - 2",
     .openCaption = "", .opensAs = ChartKind::Natal, .twoCharts = false, .returnChart = false, .horary = false, .criticalDegrees = false, .voidMoon = false,
     .askedMoment = false, .signRule = true, .receptions = KindView::Shown, .thematic = KindView::Shown, .orbReceptionChoices = true, .orbParallax = true},
    {.kind = ChartKind::SearchHorary, .letter = 'D', .name = "поисковый хорар",
     .helpTopic = "Хорарный гороскоп - F", .orbHelpTopic = "Орбисы аспектов - 2",
     .openCaption = " - хорарный гороскоп", .opensAs = ChartKind::SearchHorary, .twoCharts = false, .returnChart = false, .horary = true, .criticalDegrees = true, .voidMoon = true,
     .askedMoment = true, .signRule = true, .receptions = KindView::Shown, .thematic = KindView::Shown, .orbReceptionChoices = true, .orbParallax = true},
    {.kind = ChartKind::Event, .letter = 'E', .name = "событие",
     .helpTopic = "Гороскоп события", .orbHelpTopic = "Орбисы аспектов - 2",
     .openCaption = " - гороскоп события", .opensAs = ChartKind::Event, .twoCharts = false, .returnChart = false, .horary = false, .criticalDegrees = false, .voidMoon = true,
     .askedMoment = false, .signRule = true, .receptions = KindView::Shown, .thematic = KindView::Shown, .orbReceptionChoices = true, .orbParallax = true},
    {.kind = ChartKind::Horary, .letter = 'H', .name = "хорар",
     .helpTopic = "Хорарный гороскоп", .orbHelpTopic = "Орбисы аспектов - 2",
     .openCaption = "", .opensAs = ChartKind::Horary, .twoCharts = false, .returnChart = false, .horary = true, .criticalDegrees = true, .voidMoon = true,
     .askedMoment = true, .signRule = true, .receptions = KindView::Shown, .thematic = KindView::Shown, .orbReceptionChoices = false, .orbParallax = true},
    {.kind = ChartKind::Election, .letter = 'I', .name = "элекция",
     .helpTopic = "Элекция", .orbHelpTopic = "Орбисы аспектов - 2",
     .openCaption = " - элекция", .opensAs = ChartKind::Election, .twoCharts = false, .returnChart = false, .horary = false, .criticalDegrees = true, .voidMoon = true,
     .askedMoment = true, .signRule = true, .receptions = KindView::Shown, .thematic = KindView::Shown, .orbReceptionChoices = true, .orbParallax = true},
    {.kind = ChartKind::Relocation, .letter = 'O', .name = "релокация",
     .helpTopic = "Релокация", .orbHelpTopic = "Орбисы аспектов - O",
     .openCaption = " - релокация", .opensAs = ChartKind::Natal, .twoCharts = false, .returnChart = false, .horary = false, .criticalDegrees = false, .voidMoon = false,
     .askedMoment = false, .signRule = true, .receptions = KindView::Never, .thematic = KindView::Shown, .orbReceptionChoices = true, .orbParallax = true},
    {.kind = ChartKind::SolarReturn, .letter = 'S', .name = "соляр",
     .helpTopic = "Солярный гороскоп", .orbHelpTopic = "Орбисы аспектов - 2",
     .openCaption = "", .opensAs = ChartKind::Natal, .twoCharts = false, .returnChart = true, .horary = false, .criticalDegrees = false, .voidMoon = false,
     .askedMoment = false, .signRule = true, .receptions = KindView::ReturnAlone, .thematic = KindView::ReturnAlone, .orbReceptionChoices = true, .orbParallax = false},
    {.kind = ChartKind::LunarReturn, .letter = 'U', .name = "лунар",
     .helpTopic = "Лунарный гороскоп", .orbHelpTopic = "Орбисы аспектов - 2",
     .openCaption = "", .opensAs = ChartKind::Natal, .twoCharts = false, .returnChart = true, .horary = false, .criticalDegrees = false, .voidMoon = false,
     .askedMoment = false, .signRule = true, .receptions = KindView::ReturnAlone, .thematic = KindView::ReturnAlone, .orbReceptionChoices = true, .orbParallax = false},
    {.kind = ChartKind::CombinedWithEvent, .letter = 'C', .name = "совмещение с событием",
     .helpTopic = "Совмещение", .orbHelpTopic = "Орбисы аспектов - C",
     .openCaption = "", .opensAs = ChartKind::Natal, .twoCharts = true, .returnChart = false, .horary = false, .criticalDegrees = false, .voidMoon = false,
     .askedMoment = false, .signRule = false, .receptions = KindView::Never, .thematic = KindView::Never, .orbReceptionChoices = false, .orbParallax = true},
    {.kind = ChartKind::CombinedPersons, .letter = 'V', .name = "совмещение",
     .helpTopic = "Совмещение", .orbHelpTopic = "Орбисы аспектов - V",
     .openCaption = "", .opensAs = ChartKind::Natal, .twoCharts = true, .returnChart = false, .horary = false, .criticalDegrees = false, .voidMoon = false,
     .askedMoment = false, .signRule = false, .receptions = KindView::Never, .thematic = KindView::Never, .orbReceptionChoices = false, .orbParallax = true},
};

inline constexpr std::size_t kChartKindCount = std::size(kChartKinds);

constexpr const ChartKindRow& ChartKindRowOf(ChartKind kind) {
  return kChartKinds[static_cast<std::size_t>(kind)];
}
static_assert([] {
  for (std::size_t i = 0; i < kChartKindCount; ++i)
    if (static_cast<std::size_t>(kChartKinds[i].kind) != i) return false;
  return true;
}(), "the rows of kChartKinds stand in the order of ChartKind");
// The last kind of the enum. The switch has no default: a kind added to the enum is named
// here by the compiler, and the table is checked to end with the last kind's row.
constexpr bool IsLastChartKind(ChartKind kind) {
  switch (kind) {
    case ChartKind::CombinedPersons: return true;
    case ChartKind::None:
    case ChartKind::Live:
    case ChartKind::Natal:
    case ChartKind::SearchHorary:
    case ChartKind::Event:
    case ChartKind::Horary:
    case ChartKind::Election:
    case ChartKind::Relocation:
    case ChartKind::SolarReturn:
    case ChartKind::LunarReturn:
    case ChartKind::CombinedWithEvent: return false;
  }
  return false;
}
static_assert(IsLastChartKind(kChartKinds[kChartKindCount - 1].kind), "every chart kind has its row in kChartKinds");

// The letter of a kind where file names and captions hold it ('\0' for no chart).
constexpr char LetterOf(ChartKind kind) { return ChartKindRowOf(kind).letter; }
// The kind of a letter; none for a letter of no kind.
constexpr std::optional<ChartKind> ChartKindOfLetter(char letter) {
  for (const ChartKindRow& row : kChartKinds)
    if (row.kind != ChartKind::None && row.letter == letter) return row.kind;
  return std::nullopt;
}

// A kind that an archive record opens as: a chart of a moment as its own kind, a person's
// chart as natal.
constexpr bool IsArchiveKind(ChartKind kind) { return ChartKindRowOf(kind).opensAs == kind; }
// A chart of a moment rather than of a person: a horary, search, event or election chart.
constexpr bool IsMomentKind(ChartKind kind) { return IsArchiveKind(kind) && kind != ChartKind::Natal; }
// Two archive charts combined.
constexpr bool IsCombinedKind(ChartKind kind) { return ChartKindRowOf(kind).twoCharts; }
// A solar or a lunar return.
constexpr bool IsReturnKind(ChartKind kind) { return ChartKindRowOf(kind).returnChart; }
// A natal chart or the chart of an event: an archive record shown as it stands.
constexpr bool IsNatalOrEventKind(ChartKind kind) {
  return kind == ChartKind::Natal || kind == ChartKind::Event;
}
// A natal chart, at its own place or relocated.
constexpr bool IsNatalOrRelocationKind(ChartKind kind) {
  return kind == ChartKind::Natal || kind == ChartKind::Relocation;
}
// The view is offered for the kind; a return only when it is shown alone.
constexpr bool KindViewOffered(KindView view, bool returnAlone) {
  return view == KindView::Shown || (view == KindView::ReturnAlone && returnAlone);
}

}  // namespace vm
