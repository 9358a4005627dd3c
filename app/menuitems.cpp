/*
 * Builds the whole menu bar as one flat table at compile time and answers look-ups on it. Two
 * hand-written tables hold the entries before and after the house systems, and kLayout joins them
 * around entries generated from kHouseSystems, so a system added to that catalogue gets its menu
 * item without an edit here. kIndex then turns the finished table round, from id to position.
 * MenuLayout hands out the table for walking in menu order, while MenuEntryOf goes through kIndex
 * to one entry. The constants depend on each other in the order they stand: the polar count sizes
 * kLayout, and kLayout fills kIndex.
 */
#include "app/menuitems.h"

#include <array>

namespace vm {

namespace {

using M = MenuItemId;
using K = MenuEntryKind;

// Nesting comes from the second field alone, not from the position after a submenu.
// RelocationMenu, for example, follows the last child of DynamicsMenu but names Radix as its
// parent, which takes it back up one level. Captions are not unique: "Все" stands three times
// under "Аспекты" and "Введение" in several menus, so an entry has to be identified by its id. A
// trailing true sets hiddenAtStart; rows without it keep the default false. The table must end
// with the Houses row, because the generated house systems are appended straight after it and name
// it as their parent.
constexpr MenuEntry kBeforeHouseSystems[] = {
    {M::Radix, M::None, K::TopMenu, "Радикс"},
    {M::RadixNew, M::Radix, K::Command, "Новый..."},
    {M::RadixFromArchive, M::Radix, K::Command, "Из архива..."},
    {M::RadixEdit, M::Radix, K::Command, "Изменить..."},
    {M::Combination, M::Radix, K::Command, "Совмещение..."},
    {M::RadixSeparator, M::Radix, K::Separator, ""},
    {M::RadixInterpretation, M::Radix, K::Command, "Интерпретация..."},
    {M::RadixDescription, M::Radix, K::Command, "Описание карты"},
    {M::RadixNotes, M::Radix, K::Command, "Заметки"},
    {M::DynamicsMenu, M::Radix, K::Submenu, "Динамика"},
    {M::TimeDynamics, M::DynamicsMenu, K::Command, "Динамика времени..."},
    {M::ChartAnalysis, M::DynamicsMenu, K::Check, "Анализ гороскопа"},
    {M::RadixSourceText, M::DynamicsMenu, K::Command, "Исходный текст"},
    {M::DynamicsIntroduction, M::DynamicsMenu, K::Command, "Введение"},
    {M::RelocationMenu, M::Radix, K::Submenu, "Релокация"},
    {M::NewCoordinates, M::RelocationMenu, K::Command, "Новые координаты..."},
    {M::RelocationInterpretation, M::RelocationMenu, K::Command, "Интерпретация..."},
    {M::RelocationIntroduction, M::RelocationMenu, K::Command, "Введение"},
    {M::RelocationGuide, M::RelocationMenu, K::Command, "Порядок работы"},
    {M::RectificationMenu, M::Radix, K::Submenu, "Ректификация"},
    {M::Rectification, M::RectificationMenu, K::Command, "Ректификация..."},
    {M::RectificationEvents, M::RectificationMenu, K::Command, "События..."},
    {M::RectificationTables, M::RectificationMenu, K::Command, "Таблицы"},
    {M::RectificationIntroduction, M::RectificationMenu, K::Command, "Введение"},
    {M::RadixIntroductionMenu, M::Radix, K::Submenu, "Введение"},
    {M::InterpersonalRelations, M::RadixIntroductionMenu, K::Command, "Межличностные отношения"},
    {M::WeddingChart, M::RadixIntroductionMenu, K::Command, "Гороскоп свадьбы"},
    {M::BusinessChart, M::RadixIntroductionMenu, K::Command, "Бизнес-карта"},
    {M::RadixArchiveMenu, M::Radix, K::Submenu, "Архивные файлы"},
    {M::RadixArchiveInterpretation, M::RadixArchiveMenu, K::Command, "Интерпретация радикса..."},
    {M::RadixArchiveRelocation, M::RadixArchiveMenu, K::Command, "Релокация..."},
    {M::RadixArchiveSynastry, M::RadixArchiveMenu, K::Command, "Синастрия..."},
    {M::RadixArchiveCombination, M::RadixArchiveMenu, K::Command, "Совмещение..."},
    {M::RadixArchiveSeparator, M::RadixArchiveMenu, K::Separator, ""},
    {M::RadixReadTexts, M::RadixArchiveMenu, K::Check, "Озвучивать тексты"},
    {M::RadixArchiveHelp, M::RadixArchiveMenu, K::Command, "Справка"},
    {M::RadixSeparator2, M::Radix, K::Separator, ""},
    {M::NewWindow, M::Radix, K::Command, "Новое окно"},
    {M::Exit, M::Radix, K::Command, "Выход"},

    {M::Live, M::None, K::TopMenu, "Актуал"},
    {M::LiveChart, M::Live, K::Command, "Гороскоп"},
    {M::Pause, M::Live, K::Command, "Пауза"},
    {M::LiveCoordinates, M::Live, K::Command, "Координаты..."},
    {M::TimeParameters, M::Live, K::Command, "Параметры времени..."},
    {M::LiveSeparator1, M::Live, K::Separator, ""},
    {M::SaveAsHorary, M::Live, K::Command, "Сохранить как хорарную карту..."},
    {M::SaveAsSearch, M::Live, K::Command, "Сохранить как поисковую карту..."},
    {M::SaveAsEvent, M::Live, K::Command, "Сохранить как гороскоп события..."},
    {M::SaveAsElection, M::Live, K::Command, "Сохранить как элективную карту..."},
    {M::LiveSeparator2, M::Live, K::Separator, ""},
    {M::AspectsAndIngresses, M::Live, K::Command, "Аспекты и ингрессии..."},
    {M::PlanetaryHours, M::Live, K::Command, "Планетарные часы..."},
    {M::LiveArchiveFiles, M::Live, K::Command, "Архивные файлы..."},
    {M::LiveDescription, M::Live, K::Command, "Описание карты"},

    {M::Horary, M::None, K::TopMenu, "Хорар"},
    {M::HoraryNew, M::Horary, K::Command, "Новый..."},
    {M::HoraryFromArchive, M::Horary, K::Command, "Из архива..."},
    {M::HoraryEdit, M::Horary, K::Command, "Изменить..."},
    {M::HorarySeparator1, M::Horary, K::Separator, ""},
    {M::HoraryInterpretation, M::Horary, K::Command, "Интерпретация..."},
    {M::HorarySettings, M::Horary, K::Command, "Настройки..."},
    {M::PlanetStrength, M::Horary, K::Command, "Сила планет..."},
    {M::HoraryDerivedHouses, M::Horary, K::Check, "Производные дома"},
    {M::HoraryNotes, M::Horary, K::Command, "Заметки"},
    {M::HorarySeparator2, M::Horary, K::Separator, ""},
    {M::HoraryDescription, M::Horary, K::Command, "Описание карты"},
    {M::HoraryIntroduction, M::Horary, K::Command, "Введение"},
    {M::HoraryGuide, M::Horary, K::Command, "Порядок работы"},

    {M::Search, M::None, K::TopMenu, "Поиск"},
    {M::SearchNew, M::Search, K::Command, "Новый..."},
    {M::SearchFromArchive, M::Search, K::Command, "Из архива..."},
    {M::SearchEdit, M::Search, K::Command, "Изменить..."},
    {M::SearchSeparator1, M::Search, K::Separator, ""},
    {M::SearchInterpretation, M::Search, K::Command, "Интерпретация..."},
    {M::SearchSettings, M::Search, K::Command, "Установки..."},
    {M::SearchDerivedHouses, M::Search, K::Check, "Производные дома"},
    {M::SearchNotes, M::Search, K::Command, "Заметки"},
    {M::SearchArchiveMenu, M::Search, K::Submenu, "Архивные файлы"},
    {M::SearchArchiveInterpretation, M::SearchArchiveMenu, K::Command, "Интерпретация..."},
    {M::SearchReadTexts, M::SearchArchiveMenu, K::Check, "Озвучивать тексты"},
    {M::SearchArchiveHelp, M::SearchArchiveMenu, K::Command, "Справка"},
    {M::SearchSeparator2, M::Search, K::Separator, ""},
    {M::SearchDescription, M::Search, K::Command, "Описание карты"},
    {M::SearchIntroduction, M::Search, K::Command, "Введение"},
    {M::SearchGuide, M::Search, K::Command, "Порядок работы"},

    {M::Election, M::None, K::TopMenu, "Элекция"},
    {M::ElectionNew, M::Election, K::Command, "Новый..."},
    {M::ElectionFromArchive, M::Election, K::Command, "Из архива..."},
    {M::ElectionSeparator1, M::Election, K::Separator, ""},
    {M::ElectionAnalysisMenu, M::Election, K::Submenu, "Анализ"},
    {M::AnalysisMarriage, M::ElectionAnalysisMenu, K::Command, "Брак..."},
    {M::AnalysisBusiness, M::ElectionAnalysisMenu, K::Command, "Бизнес..."},
    {M::AnalysisRealEstate, M::ElectionAnalysisMenu, K::Command, "Недвижимость..."},
    {M::ElectionSourceFormulae, M::ElectionAnalysisMenu, K::Command, "Исходные формулы"},
    {M::ElectionAspectsInterpretation, M::Election, K::Command, "Интерпретация аспектов..."},
    {M::CalendarMarriage, M::Election, K::Command, "Брак..."},
    {M::CalendarBusiness, M::Election, K::Command, "Бизнес..."},
    {M::CalendarRealEstate, M::Election, K::Command, "Недвижимость..."},
    {M::ConceptionCalendar, M::Election, K::Command, "Календарь зачатия..."},
    {M::ElectionNotes, M::Election, K::Command, "Заметки"},
    {M::ElectionArchiveMenu, M::Election, K::Submenu, "Архивные файлы"},
    {M::ElectionArchiveMarriage, M::ElectionArchiveMenu, K::Command, "Брак..."},
    {M::ElectionArchiveBusiness, M::ElectionArchiveMenu, K::Command, "Бизнес..."},
    {M::ElectionArchiveRealEstate, M::ElectionArchiveMenu, K::Command, "Недвижимость..."},
    {M::ElectionArchiveConception, M::ElectionArchiveMenu, K::Command, "Календарь зачатия..."},
    {M::ElectionArchiveAspects, M::ElectionArchiveMenu, K::Command, "Аспекты..."},
    {M::ElectionReadTexts, M::ElectionArchiveMenu, K::Check, "Озвучивать тексты"},
    {M::ElectionArchiveHelp, M::ElectionArchiveMenu, K::Command, "Справка"},
    {M::ElectionSeparator2, M::Election, K::Separator, ""},
    {M::ElectionIntroduction, M::Election, K::Command, "Введение"},
    {M::ElectionMethod, M::Election, K::Command, "Описание метода"},
    {M::ElectionGuide, M::Election, K::Command, "Руководство пользователя"},

    {M::Forecast, M::None, K::TopMenu, "Прогноз"},
    {M::Transits, M::Forecast, K::Command, "Транзиты..."},
    {M::Progressions, M::Forecast, K::Command, "Прогрессии..."},
    {M::DirectionsOneDegree, M::Forecast, K::Command, "Дирекции 1° = 1 год..."},
    {M::SolarArcDirections, M::Forecast, K::Command, "Дирекции солнечной дуги..."},
    {M::Profections, M::Forecast, K::Command, "Префекции 30° = 1 год..."},
    {M::CancelMovingChart, M::Forecast, K::Command, "Отменить"},
    {M::ForecastSeparator1, M::Forecast, K::Separator, ""},
    {M::SolarReturn, M::Forecast, K::Command, "Соляр..."},
    {M::LunarReturn, M::Forecast, K::Command, "Лунар..."},
    {M::NewSolarReturn, M::Forecast, K::Command, "Новый соляр...", true},
    {M::NewLunarReturn, M::Forecast, K::Command, "Новый лунар...", true},
    {M::ReturnRelocation, M::Forecast, K::Command, "Релокация..."},
    {M::ReturnInterpretation, M::Forecast, K::Command, "Интерпретация..."},
    {M::ForecastSeparator2, M::Forecast, K::Separator, ""},
    {M::DailyForecast, M::Forecast, K::Command, "На день..."},
    {M::MonthForecast, M::Forecast, K::Command, "На месяц..."},
    {M::LongTermForecast, M::Forecast, K::Command, "Долгосрочный..."},
    {M::LongTermHtml, M::Forecast, K::Command, "Долгосрочный HTML..."},
    {M::ForecastArchiveMenu, M::Forecast, K::Submenu, "Архивные файлы"},
    {M::ForecastArchiveSolar, M::ForecastArchiveMenu, K::Command, "Интерпретация соляра..."},
    {M::ForecastArchiveLunar, M::ForecastArchiveMenu, K::Command, "Интерпретация лунара..."},
    {M::ForecastArchiveDaily, M::ForecastArchiveMenu, K::Command, "Прогноз на день..."},
    {M::ForecastReadTexts, M::ForecastArchiveMenu, K::Check, "Озвучивать тексты"},
    {M::ForecastArchiveHelp, M::ForecastArchiveMenu, K::Command, "Справка"},
    {M::ForecastHelpMenu, M::Forecast, K::Submenu, "Справка"},
    {M::HelpDailyForecast, M::ForecastHelpMenu, K::Command, "Астрологический прогноз на день"},
    {M::HelpMonthForecast, M::ForecastHelpMenu, K::Command, "Астрологический прогноз на месяц"},
    {M::HelpLongTermForecast, M::ForecastHelpMenu, K::Command,
     "Долгосрочный астрологический прогноз"},
    {M::HelpLongTermHtml, M::ForecastHelpMenu, K::Command, "Долгосрочный прогноз в формате HTML"},
    {M::HelpSolarReturn, M::ForecastHelpMenu, K::Command, "Солярный гороскоп"},
    {M::HelpLunarReturn, M::ForecastHelpMenu, K::Command, "Лунарный гороскоп"},
    {M::HelpTransits, M::ForecastHelpMenu, K::Command, "Транзиты"},
    {M::HelpProgressions, M::ForecastHelpMenu, K::Command, "Прогрессии"},
    {M::HelpDirections, M::ForecastHelpMenu, K::Command, "Дирекции"},
    {M::HelpProfections, M::ForecastHelpMenu, K::Command, "Префекции"},

    {M::Aspects, M::None, K::TopMenu, "Аспекты"},
    {M::AspectTable, M::Aspects, K::Command, "Таблица аспектов"},
    {M::AspectsSeparator1, M::Aspects, K::Separator, ""},
    {M::Harmonious, M::Aspects, K::Check, "Гармоничные"},
    {M::Tense, M::Aspects, K::Check, "Напряженные"},
    {M::Creative, M::Aspects, K::Check, "Творческие"},
    {M::Karmic, M::Aspects, K::Check, "Кармические"},
    {M::Septiles, M::Aspects, K::Check, "Септили"},
    {M::Parallels, M::Aspects, K::Check, "Параллели"},
    {M::MutualReception, M::Aspects, K::Check, "Взаимная рецепция"},
    {M::AllFamilies, M::Aspects, K::Command, "Все", true},
    {M::AspectsSeparator2, M::Aspects, K::Separator, ""},
    {M::Exact, M::Aspects, K::Check, "Точные"},
    {M::Partile, M::Aspects, K::Check, "Партильные"},
    {M::AllExactness, M::Aspects, K::Command, "Все", true},
    {M::AspectsSeparator3, M::Aspects, K::Separator, ""},
    {M::Applying, M::Aspects, K::Check, "Сходящиеся"},
    {M::Separating, M::Aspects, K::Check, "Расходящиеся"},
    {M::AllApplying, M::Aspects, K::Command, "Все", true},
    {M::AspectsSeparator4, M::Aspects, K::Separator, ""},
    {M::Orbs, M::Aspects, K::Command, "Орбисы..."},
    {M::Palette, M::Aspects, K::Command, "Палитра..."},

    {M::Houses, M::None, K::TopMenu, "Дома"},
};

// The first two rows still belong to "Дома" and close that menu below the generated items. In the
// finished table they come right after the last polar system, whose parent is PolarMenu, so their
// own parent field is what puts them back at the level of Houses. Moving them behind Position
// would separate them from the rest of their menu in the layout.
constexpr MenuEntry kAfterHouseSystems[] = {
    {M::HousesSeparator, M::Houses, K::Separator, ""},
    {M::ThematicChart, M::Houses, K::Command, "Тематическая карта..."},

    {M::Position, M::None, K::TopMenu, "Позиция"},
    {M::AscClockwise, M::Position, K::Check, "от Asc по часовой стрелке"},
    {M::AscCounterClockwise, M::Position, K::Check, "от Asc против часовой стрелки"},
    {M::AriesClockwise, M::Position, K::Check, "от 0° Овна по часовой стрелке"},
    {M::AriesCounterClockwise, M::Position, K::Check, "от 0° Овна против часовой стрелки"},

    {M::Tables, M::None, K::TopMenu, "Таблицы"},
    {M::ArabicParts, M::Tables, K::Command, "Парсы"},
    {M::Asteroids, M::Tables, K::Command, "Астероиды"},
    {M::FixedStars, M::Tables, K::Command, "Неподвижные звезды"},
    {M::MidpointsByLongitude, M::Tables, K::Command, "Мидпойнты по долготе"},
    {M::MidpointsByDeclination, M::Tables, K::Command, "Мидпойнты по склонению"},
    {M::PlanetaryLadder, M::Tables, K::Command, "Планетарная лестница"},
    {M::TablesArchiveMenu, M::Tables, K::Submenu, "Архивные файлы"},
    {M::TablesArchiveParts, M::TablesArchiveMenu, K::Command, "Парсы"},
    {M::TablesArchiveAsteroids, M::TablesArchiveMenu, K::Command, "Астероиды"},
    {M::TablesArchiveStars, M::TablesArchiveMenu, K::Command, "Неподвижные звезды"},
    {M::TablesArchiveMidpointsLongitude, M::TablesArchiveMenu, K::Command, "Мидпойнты по долготе"},
    {M::TablesArchiveMidpointsDeclination, M::TablesArchiveMenu, K::Command,
     "Мидпойнты по склонению"},
    {M::TablesHelp, M::Tables, K::Command, "Справка"},

    {M::Picture, M::None, K::TopMenu, "Изображение"},
    {M::SaveJpeg, M::Picture, K::Command, "Сохранить в формате JPEG..."},
    {M::SaveBmp, M::Picture, K::Command, "Сохранить в формате BMP..."},
    {M::SaveWord, M::Picture, K::Command, "Сохранить в формате MS Word..."},
    {M::CopyToClipboard, M::Picture, K::Command, "Копировать в буфер обмена"},
    {M::PictureSeparator, M::Picture, K::Separator, ""},
    {M::PictureAspectTable, M::Picture, K::Check, "Таблица аспектов"},
    {M::BlackAndWhite, M::Picture, K::Check, "Черно-белое"},
    {M::ChartDesign, M::Picture, K::Command, "Дизайн гороскопа"},
    {M::PrintMenu, M::Picture, K::Submenu, "Печать"},
    {M::PrintColour, M::PrintMenu, K::Command, "Цветная..."},
    {M::PrintBlackAndWhite, M::PrintMenu, K::Command, "Черно-белая..."},
    {M::PrinterSetup, M::PrintMenu, K::Command, "Принтер..."},
    {M::PrintHelp, M::PrintMenu, K::Command, "Справка"},
    {M::PictureArchiveMenu, M::Picture, K::Submenu, "Архивные файлы"},
    {M::PictureArchiveJpeg, M::PictureArchiveMenu, K::Command, "формат JPEG..."},
    {M::PictureArchiveBmp, M::PictureArchiveMenu, K::Command, "формат BMP..."},
    {M::PictureArchiveWord, M::PictureArchiveMenu, K::Command, "формат MS Word..."},
    {M::PictureHelp, M::Picture, K::Command, "Справка"},

    {M::Exchange, M::None, K::TopMenu, "Обмен"},
    {M::ExportSettings, M::Exchange, K::Command, "Экспорт..."},
    {M::ImportSettings, M::Exchange, K::Command, "Импорт..."},
    {M::UpdateTimeParameters, M::Exchange, K::Command, "Обновление..."},
    {M::ExchangeHelp, M::Exchange, K::Command, "Справка"},

    {M::Help, M::None, K::TopMenu, "Справка"},
    {M::HelpGeneral, M::Help, K::Command, "Общая информация"},
    {M::HelpUserGuide, M::Help, K::Command, "Руководство пользователя"},
    {M::HelpOrbs, M::Help, K::Command, "Установка орбисов"},
    {M::HelpEditingTexts, M::Help, K::Command, "Редактирование текстов"},
    {M::HelpReadingArchives, M::Help, K::Command, "Озвучивание архивных файлов"},
    {M::HelpSavingImages, M::Help, K::Command, "Сохранение графики"},
    {M::HelpTimeInAstrology, M::Help, K::Command, "Время в астрологии"},
    {M::HelpTimeRegions, M::Help, K::Command, "Часовые регионы"},
    {M::HelpTimeParameters, M::Help, K::Command, "Параметры времени"},
    {M::HelpAstroSymbols, M::Help, K::Command, "Астрологические символы"},
    {M::HelpSeparator, M::Help, K::Separator, ""},
    {M::About, M::Help, K::Command, "О программе..."},
};

constexpr int kPolarSystemCount = [] {
  int n = 0;
  for (const HouseSystemRow& row : kHouseSystems) n += row.polar ? 1 : 0;
  return n;
}();

// The catalogue's names are literals, so each ends in '\0' and serves as a caption.
static_assert([] {
  // MenuEntry keeps only a pointer to the caption, so the length held in row.name is lost and a
  // reader stops at the first '\0'. The check looks at the character just behind the name. A name
  // that covers only the first four characters of "Placidus" would have 'i' there and fail,
  // because the caption would otherwise run on to the full word. The build stops at such a row
  // instead of a wrong caption reaching the menu.
  for (const HouseSystemRow& row : kHouseSystems)
    if (row.name.data()[row.name.size()] != '\0') return false;
  return true;
}());

// "Дома": the systems with houses in the catalogue's order, then the one without; the
// submenu "Заполярные" the same for the polar systems.
constexpr auto kLayout = [] {
  // The size is the exact sum of what is written below: both fixed tables, one item for each
  // catalogue row, one for the "Заполярные" submenu itself and one for each polar row. With 10
  // systems, 3 of them polar, the generated middle part takes 10 + 1 + 3 = 14 places. A sum that
  // is too small stops the build, since writing past the array is not allowed in a constant
  // expression. One that is too large compiles and leaves empty entries with id None and a null
  // caption at the end, so any new group of entries must be added to the sum too.
  std::array<MenuEntry, std::size(kBeforeHouseSystems) + std::size(kHouseSystems) + 1 + kPolarSystemCount +
                            std::size(kAfterHouseSystems)>
      out{};
  // The next free place in out. The add lambda captures it by reference, so the copying loops and
  // both add calls continue one sequence, and their order below is the order of the menu.
  int n = 0;
  for (const MenuEntry& e : kBeforeHouseSystems) out[n++] = e;
  // Appends one group of house-system items, either the full list for "Дома" or the polar
  // selection for "Заполярные". A polar system therefore gets two entries with the same caption,
  // told apart by their ids and parents.
  auto add = [&](bool polarMenu) {
    // Each menu has its own block of ids, and an item's id is the start of the block plus the
    // system's code. Code 3 gives HouseSystemFirst + 3 in "Дома" and PolarSystemFirst + 3 in
    // "Заполярные", the same sums that HouseSystemItem and PolarSystemItem form. Codes must lie
    // between 0 and kLastHouseSystem: a larger one would run from the first block into PolarMenu,
    // and from the second into HousesSeparator.
    const M first = polarMenu ? M::PolarSystemFirst : M::HouseSystemFirst;
    const M parent = polarMenu ? M::PolarMenu : M::Houses;
    // Two passes over the catalogue move the system without houses to the end and leave the others
    // in their order: rows A, N, B, with N the one without houses, come out as A, B, N. Each row
    // matches exactly one of the passes, so none is lost or doubled. For "Дома" the polar
    // condition is true for every row; for "Заполярные" it lets only the polar rows through.
    for (bool withHouses : {true, false})
      for (const HouseSystemRow& row : kHouseSystems)
        if (HasHouses(row.system) == withHouses && (row.polar || !polarMenu))
          out[n++] = {M(static_cast<int>(first) + HouseSystemCode(row.system)), parent, K::Check, row.name.data()};
  };
  // This has to follow the copy of the first table, whose last row is the Houses menu that these
  // items hang on.
  add(false);
  // The submenu stands between the two groups so that it comes after its parent Houses and before
  // the polar items that name it as their parent. This single entry is the 1 in the array size.
  out[n++] = {M::PolarMenu, M::Houses, K::Submenu, "Заполярные"};
  add(true);
  for (const MenuEntry& e : kAfterHouseSystems) out[n++] = e;
  return out;
}();

// The position of an entry cannot be worked out from its id. The house systems stand in catalogue
// order while their ids follow the codes, and the polar block reserves an id for every code but
// has entries only for polar systems. The array has one slot for each id below Count, the same
// indexing that MainWindow uses for its actions.
constexpr auto kIndex = [] {
  std::array<int, kMenuItemCount> index{};
  // Zero cannot mark an absent id, because position 0 is a real entry, the Radix menu. The value
  // -1 stays for ids without a row, such as None and the unused codes of the polar block.
  for (auto& i : index) i = -1;
  // Radix has the id 1 and stands first, so index[1] becomes 0; RadixNew, id 2, gives index[2] =
  // 1. If an id stood in the layout twice, the later row would win and MenuEntryOf would never
  // return the earlier one, so each id may appear only once.
  for (int i = 0; i < static_cast<int>(std::size(kLayout)); ++i)
    index[static_cast<int>(kLayout[i].id)] = i;
  return index;
}();

}  // namespace

// The span refers to the constant table itself and copies nothing. The table lives as long as the
// program and is complete before any code runs, so callers may keep the span or pointers to its
// entries.
std::span<const MenuEntry> MenuLayout() { return kLayout; }

// The id must have a row in the layout, as there is no check here: for an id without one kIndex
// holds -1, which is no valid position. That rules out None, so a result of PolarSystemItem has to
// be compared with None before it is passed on. Count is excluded as well, since it lies one past
// the end of kIndex. The reference stays valid for the whole run.
const MenuEntry& MenuEntryOf(MenuItemId id) { return kLayout[kIndex[static_cast<int>(id)]]; }

MenuItemId PictureArchiveItem(PictureFormat format) {
  // Only Bitmap and Jpeg are tested, and any other value takes the last branch and gives the Word
  // item. A format added to PictureFormat needs a test of its own here if it is to have a
  // different archive item.
  return format == PictureFormat::Bitmap ? MenuItemId::PictureArchiveBmp
         : format == PictureFormat::Jpeg ? MenuItemId::PictureArchiveJpeg
                                         : MenuItemId::PictureArchiveWord;
}

}  // namespace vm
