#pragma once
// The main window's menu bar: every menu and item with its Russian caption, in menu order.
// The layout is data, so that the menu rules and the window build on the same names.
#include <span>

#include "core/housesystems.h"
#include "drawing/pictureexport.h"

namespace vm {

enum class MenuItemId : int {
  None = 0,
  // Радикс
  Radix,
  RadixNew,
  RadixFromArchive,
  RadixEdit,
  Combination,
  RadixSeparator,
  RadixInterpretation,
  RadixDescription,
  RadixNotes,
  DynamicsMenu,
  TimeDynamics,
  ChartAnalysis,
  RadixSourceText,
  DynamicsIntroduction,
  RelocationMenu,
  NewCoordinates,
  RelocationInterpretation,
  RelocationIntroduction,
  RelocationGuide,
  RectificationMenu,
  Rectification,
  RectificationEvents,
  RectificationTables,
  RectificationIntroduction,
  RadixIntroductionMenu,
  InterpersonalRelations,
  WeddingChart,
  BusinessChart,
  RadixArchiveMenu,
  RadixArchiveInterpretation,
  RadixArchiveRelocation,
  RadixArchiveSynastry,
  RadixArchiveCombination,
  RadixArchiveSeparator,
  RadixReadTexts,
  RadixArchiveHelp,
  RadixSeparator2,
  NewWindow,
  Exit,
  // Актуал
  Live,
  LiveChart,
  Pause,
  LiveCoordinates,
  TimeParameters,
  LiveSeparator1,
  SaveAsHorary,
  SaveAsSearch,
  SaveAsEvent,
  SaveAsElection,
  LiveSeparator2,
  AspectsAndIngresses,
  PlanetaryHours,
  LiveArchiveFiles,
  LiveDescription,
  // Хорар
  Horary,
  HoraryNew,
  HoraryFromArchive,
  HoraryEdit,
  HorarySeparator1,
  HoraryInterpretation,
  HorarySettings,
  PlanetStrength,
  HoraryDerivedHouses,
  HoraryNotes,
  HorarySeparator2,
  HoraryDescription,
  HoraryIntroduction,
  HoraryGuide,
  // Поиск
  Search,
  SearchNew,
  SearchFromArchive,
  SearchEdit,
  SearchSeparator1,
  SearchInterpretation,
  SearchSettings,
  SearchDerivedHouses,
  SearchNotes,
  SearchArchiveMenu,
  SearchArchiveInterpretation,
  SearchReadTexts,
  SearchArchiveHelp,
  SearchSeparator2,
  SearchDescription,
  SearchIntroduction,
  SearchGuide,
  // Элекция
  Election,
  ElectionNew,
  ElectionFromArchive,
  ElectionSeparator1,
  ElectionAnalysisMenu,
  AnalysisMarriage,
  AnalysisBusiness,
  AnalysisRealEstate,
  ElectionSourceFormulae,
  ElectionAspectsInterpretation,
  CalendarMarriage,
  CalendarBusiness,
  CalendarRealEstate,
  ConceptionCalendar,
  ElectionNotes,
  ElectionArchiveMenu,
  ElectionArchiveMarriage,
  ElectionArchiveBusiness,
  ElectionArchiveRealEstate,
  ElectionArchiveConception,
  ElectionArchiveAspects,
  ElectionReadTexts,
  ElectionArchiveHelp,
  ElectionSeparator2,
  ElectionIntroduction,
  ElectionMethod,
  ElectionGuide,
  // Прогноз
  Forecast,
  Transits,
  Progressions,
  DirectionsOneDegree,
  SolarArcDirections,
  Profections,
  CancelMovingChart,
  ForecastSeparator1,
  SolarReturn,
  LunarReturn,
  NewSolarReturn,
  NewLunarReturn,
  ReturnRelocation,
  ReturnInterpretation,
  ForecastSeparator2,
  DailyForecast,
  MonthForecast,
  LongTermForecast,
  LongTermHtml,
  ForecastArchiveMenu,
  ForecastArchiveSolar,
  ForecastArchiveLunar,
  ForecastArchiveDaily,
  ForecastReadTexts,
  ForecastArchiveHelp,
  ForecastHelpMenu,
  HelpDailyForecast,
  HelpMonthForecast,
  HelpLongTermForecast,
  HelpLongTermHtml,
  HelpSolarReturn,
  HelpLunarReturn,
  HelpTransits,
  HelpProgressions,
  HelpDirections,
  HelpProfections,
  // Аспекты
  Aspects,
  AspectTable,
  AspectsSeparator1,
  Harmonious,
  Tense,
  Creative,
  Karmic,
  Septiles,
  Parallels,
  MutualReception,
  AllFamilies,
  AspectsSeparator2,
  Exact,
  Partile,
  AllExactness,
  AspectsSeparator3,
  Applying,
  Separating,
  AllApplying,
  AspectsSeparator4,
  Orbs,
  Palette,
  // Дома
  Houses,
  HouseSystemFirst,  // one check item per system of the catalogue, at HouseSystemFirst + code
  PolarMenu = HouseSystemFirst + kLastHouseSystem + 1,
  PolarSystemFirst,  // one per polar system of the catalogue, at PolarSystemFirst + code
  HousesSeparator = PolarSystemFirst + kLastHouseSystem + 1,
  ThematicChart,
  // Позиция
  Position,
  AscClockwise,
  AscCounterClockwise,
  AriesClockwise,
  AriesCounterClockwise,
  // Таблицы
  Tables,
  ArabicParts,
  Asteroids,
  FixedStars,
  MidpointsByLongitude,
  MidpointsByDeclination,
  PlanetaryLadder,
  TablesArchiveMenu,
  TablesArchiveParts,
  TablesArchiveAsteroids,
  TablesArchiveStars,
  TablesArchiveMidpointsLongitude,
  TablesArchiveMidpointsDeclination,
  TablesHelp,
  // Изображение
  Picture,
  SaveJpeg,
  SaveBmp,
  SaveWord,
  CopyToClipboard,
  PictureSeparator,
  PictureAspectTable,
  BlackAndWhite,
  ChartDesign,
  PrintMenu,
  PrintColour,
  PrintBlackAndWhite,
  PrinterSetup,
  PrintHelp,
  PictureArchiveMenu,
  PictureArchiveJpeg,
  PictureArchiveBmp,
  PictureArchiveWord,
  PictureHelp,
  // Обмен
  Exchange,
  ExportSettings,
  ImportSettings,
  UpdateTimeParameters,
  ExchangeHelp,
  // Справка
  Help,
  HelpGeneral,
  HelpUserGuide,
  HelpOrbs,
  HelpEditingTexts,
  HelpReadingArchives,
  HelpSavingImages,
  HelpTimeInAstrology,
  HelpTimeRegions,
  HelpTimeParameters,
  HelpAstroSymbols,
  HelpSeparator,
  About,
  Count
};

enum class MenuEntryKind { TopMenu,
                           Submenu,
                           Command,
                           Check,
                           Separator };

struct MenuEntry {
  MenuItemId id;
  MenuItemId parent;  // None for the top menus
  MenuEntryKind kind;
  // The words of the menu, a literal of the source (UTF-8); const char* because the table is
  // constexpr and its house-system entries take the catalogue's names.
  const char* caption;
  bool hiddenAtStart = false;
};

// Every entry of the menu bar in menu order; parents stand before their children. The items
// of "Дома" and "Заполярные" come from the catalogue of house systems, the system without
// houses last in each.
std::span<const MenuEntry> MenuLayout();
const MenuEntry& MenuEntryOf(MenuItemId id);
// The "Дома" item of a house system and the "Заполярные" item of a polar system; None for a
// system that is no polar choice.
constexpr MenuItemId HouseSystemItem(HouseSystem system) {
  return MenuItemId(static_cast<int>(MenuItemId::HouseSystemFirst) + HouseSystemCode(system));
}
constexpr MenuItemId PolarSystemItem(HouseSystem system) {
  if (!IsPolarChoice(system)) return MenuItemId::None;
  return MenuItemId(static_cast<int>(MenuItemId::PolarSystemFirst) + HouseSystemCode(system));
}
// The item of "Архив изображений" that lists the saved pictures of one format.
MenuItemId PictureArchiveItem(PictureFormat format);

inline constexpr int kMenuItemCount = static_cast<int>(MenuItemId::Count);

}  // namespace vm
