#include "app/helpcommands.h"

namespace vm {
namespace {

HelpTopicViewer*& viewer() {
  static HelpTopicViewer* shown = nullptr;
  return shown;
}

using M = MenuItemId;
const HelpMenuCommand kCommands[] = {
    {M::DynamicsIntroduction, "Динамика времени"},
    {M::RectificationIntroduction, "Ректификация"},
    {M::RelocationIntroduction, "Релокация"},
    {M::RelocationGuide, "Релокация - П"},
    {M::InterpersonalRelations, "Межличностные отношения"},
    {M::WeddingChart, "Гороскоп свадьбы"},
    {M::BusinessChart, "Бизнес-карта"},
    {M::RadixArchiveHelp, "Озвучивание архивных файлов - 2"},
    {M::LiveDescription, "Актуальный гороскоп"},
    {M::HoraryIntroduction, "Хорарная астрология"},
    {M::HoraryGuide, "Порядок работы - H"},
    {M::HoraryDescription, "Хорарный гороскоп"},
    {M::SearchIntroduction, "Поиск потерянных объектов"},
    {M::SearchGuide, "Порядок работы - F"},
    {M::SearchDescription, "Хорарный гороскоп - F"},
    {M::SearchArchiveHelp, "Озвучивание архивных файлов - 4"},
    {M::ElectionIntroduction, "Элекция"},
    {M::ElectionMethod, "Описание метода элекции"},
    {M::ElectionGuide, "Руководство пользователя - З"},
    {M::ElectionArchiveHelp, "Озвучивание архивных файлов - 5"},
    {M::ForecastArchiveHelp, "Озвучивание архивных файлов - 2"},
    {M::HelpDailyForecast, "Астрологический прогноз на день"},
    {M::HelpMonthForecast, "Астрологический прогноз на месяц"},
    {M::HelpLongTermForecast, "Долгосрочный астрологический прогноз"},
    {M::HelpLongTermHtml, "Долгосрочный прогноз в формате HTML"},
    {M::HelpSolarReturn, "Солярный гороскоп"},
    {M::HelpLunarReturn, "Лунарный гороскоп"},
    {M::HelpTransits, "Транзиты"},
    {M::HelpProgressions, "Прогрессии"},
    {M::HelpDirections, "Дирекции"},
    {M::HelpProfections, "Префекции"},
    {M::PictureHelp, "Сохранение графики"},
    {M::PrintHelp, "Печать"},
    {M::TablesHelp, "Таблицы"},
    {M::ExchangeHelp, "Обмен параметрами"},
    {M::HelpGeneral, "Общая информация"},
    {M::HelpUserGuide, "Руководство пользователя"},
    {M::HelpOrbs, "Орбисы аспектов"},
    {M::HelpEditingTexts, "Редактирование исходных текстов - Г"},
    {M::HelpReadingArchives, "Озвучивание архивных файлов - 1"},
    {M::HelpSavingImages, "Сохранение графики"},
    {M::HelpTimeInAstrology, "Время в астрологии"},
    {M::HelpTimeRegions, "Часовые регионы"},
    {M::HelpTimeParameters, "Параметры времени - С"},
};

}  // namespace

void OpenHelpTopic(const Utf8Text& title) {
  if (viewer()) viewer()->openHelpTopic(title);
}

void SetHelpTopicViewer(HelpTopicViewer* v) { viewer() = v; }

std::span<const HelpMenuCommand> HelpMenuCommands() { return kCommands; }

Utf8Text RadixDescriptionTitle(ChartKind kind) {
  return kind == ChartKind::Natal ? Utf8Text("Натальный гороскоп") : Utf8Text("Гороскоп события");
}

}  // namespace vm
