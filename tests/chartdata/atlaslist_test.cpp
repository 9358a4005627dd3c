/*
 * Checks two parts of the place picker: the sortable, searchable atlas list, and what happens once
 * a place is picked. The list tests drive one AtlasListState through header clicks and searches,
 * so each expectation depends on the sort key and current line left by the calls before it. The
 * delivery tests turn an atlas line into a ChosenPlace, then ask PlanPlaceDelivery which receivers
 * a caller mode feeds. The last test compares the complete wording of each owner-place question.
 */
#include "chartdata/atlas.h"
#include "chartdata/atlaslist.h"
#include "chartdata/placechoice.h"
#include "core/cp1251.h"
#include "core/utf8text.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// The order here matches none of the orders expected below, so a sort that did nothing would fail.
// Southern and western places carry the minus on the minutes too, as in -33, -27. The tests pick
// lines by index, so reordering these entries changes what they mean.
const Lines kAtlas = {
    FormatAtlasLine(Ru("Сантьяго"), "CL-Chile", {-33, -27, -70, -40}),
    FormatAtlasLine(Ru("Новосибирск"), "RU-Novosibirsk", {55, 2, 82, 55}),
    FormatAtlasLine(Ru("Москва"), "RU-Moscow", {55, 45, 37, 37}),
    FormatAtlasLine(Ru("Нью-Йорк"), "US-Eastern", {40, 43, -74, 0}),
};

// Joins the parsed names in list order, each closed by a semicolon, so one string comparison
// checks both the order and the number of lines.
std::string names(const Lines& lines) {
  std::string out;
  for (const auto& l : lines) out += Utf8FromCp1251(ParseAtlasLine(l).name).utf8() + ";";
  return out;
}

TEST(AtlasListOrder, SortKeysSearchAndHeaderToggle) {
  AtlasListState s(kRegionSortWidthChooser);
  s.setLines(kAtlas);
  EXPECT_EQ(names(s.lines()), "Москва;Новосибирск;Нью-Йорк;Сантьяго;");
  // Novosibirsk at 55°02' precedes Moscow at 55°45', so minutes decide between equal degrees.
  s.clickHeader(AtlasSortKey::Latitude);  // north ascending, then south
  EXPECT_EQ(names(s.lines()), "Нью-Йорк;Новосибирск;Москва;Сантьяго;");
  // West longitudes run by distance from zero: Santiago at 70° comes before New York at 74°,
  // although -74 is the smaller number.
  s.clickHeader(AtlasSortKey::Longitude);  // east before west
  EXPECT_EQ(names(s.lines()), "Москва;Новосибирск;Сантьяго;Нью-Йорк;");
  s.clickHeader(AtlasSortKey::Region);
  EXPECT_EQ(names(s.lines()), "Сантьяго;Москва;Новосибирск;Нью-Йорк;");
  s.clickHeader(AtlasSortKey::Region);  // the active header again: whole-line order
  EXPECT_EQ(s.sortKey(), AtlasSortKey::None);

  // Sorting by region first gives the empty search a key to reset; the current line set next must
  // survive that reset.
  s.clickHeader(AtlasSortKey::Region);
  s.setCurrentLine(kAtlas[0]);
  EXPECT_EQ(s.search(""), AtlasSearch::Empty);  // back to whole-line order, nothing else changes
  EXPECT_EQ(s.sortKey(), AtlasSortKey::None);
  EXPECT_EQ(s.currentLine(), kAtlas[0]);
  // The lower-case prefix finds the capitalised Новосибирск, so case does not matter, and a hit
  // moves the current line.
  EXPECT_EQ(s.search(Ru("нов")), AtlasSearch::Found);
  EXPECT_EQ(s.currentLine(), kAtlas[1]);
  // A name that begins no line: the match of its first letters is not kept as the choice.
  EXPECT_EQ(s.search(Ru("Новг")), AtlasSearch::NotFound);
  EXPECT_EQ(s.currentLine(), "");
  EXPECT_FALSE(s.currentIndex());
  s.setCurrentLine(FormatAtlasLine("Actual", "", {1, 1, 1, 1}));
  EXPECT_FALSE(s.currentIndex());  // a line the list does not hold selects nothing

  // The answer stays below the second argument: 1 of 10 gives 4, 8 of 10 gives 9, and 1 of 2 gives
  // 1. For the same 8 of 10, the third argument alone changes 9 to 6.
  EXPECT_EQ(AtlasShowSteps(1, 10, false).below, 4u);
  EXPECT_EQ(AtlasShowSteps(8, 10, false).below, 9u);
  EXPECT_EQ(AtlasShowSteps(8, 10, true).below, 6u);
  EXPECT_EQ(AtlasShowSteps(1, 2, true).below, 1u);
}

TEST(PlaceChooserDelivery, PlaceAndReceiversByCallerMode) {
  ChosenPlace west = ChosenPlaceOfLine(kAtlas[3]);
  EXPECT_EQ(west.coordinates, (EarthPlace{40, 43, -74, 0}));
  EXPECT_EQ(west.lonLetter, kWest);
  // Zero longitude has no sign to read a hemisphere from; it counts as east.
  ChosenPlace zero = ChosenPlaceOfLine(FormatAtlasLine("Greenwich", "", {51, 28, 0, 0}));
  EXPECT_EQ(zero.lonLetter, kEast);

  using L = PlaceDeliveryPlan::LunarPlace;
  using C = CallerMode;
  // For the daily forecast the second argument separates two passes: with false a second pick
  // starts and the forecast waits, with true the forecast starts.
  PlaceDeliveryPlan p = PlanPlaceDelivery(C::DailyForecast, false, kLunarOther);
  EXPECT_TRUE(p.secondPickStarts);
  EXPECT_FALSE(p.startDailyForecast);
  EXPECT_TRUE(p.dailyForecastDnfLine);
  p = PlanPlaceDelivery(C::DailyForecast, true, kLunarOther);
  EXPECT_EQ(p.lunarPlace, L::Chosen);
  EXPECT_TRUE(p.startDailyForecast);
  EXPECT_FALSE(p.dailyForecastPlace);
  p = PlanPlaceDelivery(C::MonthForecast, false, kLunarActual);
  EXPECT_EQ(p.lunarPlace, L::Actual);
  EXPECT_TRUE(p.monthLunarMarker);
  EXPECT_EQ(PlanPlaceDelivery(C::SolarReturn, false, 0).returnChart, PlaceDeliveryPlan::Return::Solar);
  EXPECT_TRUE(PlanPlaceDelivery(C::LunarReturn, false, 0).prepareReturn);
  EXPECT_EQ(PlanPlaceDelivery(C::FirstPartnerPlace, false, 0).synastryPartner, 1);
  EXPECT_EQ(PlanPlaceDelivery(C::SecondPartnerPlace, false, 0).synastryPartner, 2);
  EXPECT_TRUE(PlanPlaceDelivery(C::ConceptionOrRectification, false, 0).rectificationEvent);
  // The line reads 1985, then 4043 for 40°43', then 07400 for 74°00' with degrees padded to three
  // digits, then the letters с and з for north and west, and the final argument 1.
  EXPECT_EQ(DailyForecastDnfLine(1985, west, 1), Ru("19854043074") + "00" + Ru("сз1"));
  EXPECT_EQ(SecondPickQuestion(Ru("Анна"), false, 5, 3, 2024),
            Ru("Укажите местоположение владельца гороскопа «Анна» на 5 марта 2024 г.: по этому месту "
               "считаются лунные дни прогноза."));
}

// Every question of the place chooser names the chart, the moment and why its place is asked.
TEST(PlaceChooserQuestion, NamesTheChartTheMomentAndWhy) {
  struct Case {
    PlaceMoment what;
    const char* text;
  };
  // All six questions share this opening, so the table holds only the endings. The seconds passed
  // below do not appear in it.
  const std::string head = "Укажите местоположение владельца гороскопа «Анна» на 21.11.1989, 8:39 GMT — момент ";
  const Case cases[] = {
      {PlaceMoment::SolarReturn, "соляра: дома соляра строятся для места, где владелец встретил этот момент."},
      {PlaceMoment::DailyForecastSolar, "соляра, от которого считается прогноз на день: дома этого соляра строятся для "
                                        "места, где владелец встретил этот момент."},
      {PlaceMoment::DailyForecastLunar, "лунара, от которого считается прогноз: дома лунара строятся для места, где "
                                        "владелец находился в этот момент."},
      {PlaceMoment::MonthForecastSolar, "соляра, от которого считается прогноз на месяц: дома этого соляра строятся "
                                        "для места, где владелец встретил этот момент."},
      {PlaceMoment::RectificationSolar, "соляра, предшествующего событию: солярные дуги ректификации считаются от "
                                        "домов этого соляра."},
      {PlaceMoment::SynastrySolar, "последнего соляра перед гороскопом «Борис»: дома этого соляра нужны для "
                                   "совмещения."},
  };
  // The second name, Борис, is passed for every moment but belongs only in the synastry text; a
  // question that leaked it elsewhere would fail the full comparison.
  for (const Case& c : cases)
    EXPECT_EQ(Utf8FromCp1251(OwnerPlaceQuestion(Ru("Анна"), {21, 11, 1989, 8, 39, 0}, c.what, Ru("Борис"))).utf8(),
              head + c.text);
}

}  // namespace
}  // namespace vm
