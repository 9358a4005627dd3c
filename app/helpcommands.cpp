#include "app/helpcommands.h"

#include "chartdata/chartkinds.h"

#include <string>

namespace vm {
namespace {

HelpTopicViewer*& viewer() {
  static HelpTopicViewer* shown = nullptr;
  return shown;
}

// The help topic that describes a chart kind.
Utf8Text kindTopic(ChartKind kind) { return Utf8Text(std::string(ChartKindRowOf(kind).helpTopic)); }

using M = MenuItemId;
using K = ChartKind;
const HelpMenuCommand kCommands[] = {
    {M::DynamicsIntroduction, "Динамика времени"},
    {M::RectificationIntroduction, "Ректификация"},
    {M::RelocationIntroduction, kindTopic(K::Relocation)},
    {M::RelocationGuide, "Релокация - П"},
    {M::InterpersonalRelations, "Межличностные отношения"},
    {M::WeddingChart, "Гороскоп свадьбы"},
    {M::BusinessChart, "Бизнес-карта"},
    {M::RadixArchiveHelp, "Озвучивание архивных файлов - 2"},
    {M::LiveDescription, kindTopic(K::Live)},
    {M::HoraryIntroduction, "Хорарная астрология"},
    {M::HoraryGuide, "Порядок работы - H"},
    {M::HoraryDescription, kindTopic(K::Horary)},
    {M::SearchIntroduction, "Поиск потерянных объектов"},
    {M::SearchGuide, "Порядок работы - F"},
    {M::SearchDescription, kindTopic(K::SearchHorary)},
    {M::SearchArchiveHelp, "Озвучивание архивных файлов - 4"},
    {M::ElectionIntroduction, kindTopic(K::Election)},
    {M::ElectionMethod, "Описание метода элекции"},
    {M::ElectionGuide, "Руководство пользователя - З"},
    {M::ElectionArchiveHelp, "Озвучивание архивных файлов - 5"},
    {M::ForecastArchiveHelp, "Озвучивание архивных файлов - 2"},
    {M::HelpDailyForecast, "Астрологический прогноз на день"},
    {M::HelpMonthForecast, "Астрологический прогноз на месяц"},
    {M::HelpLongTermForecast, "Долгосрочный астрологический прогноз"},
    {M::HelpLongTermHtml, "Долгосрочный прогноз в формате HTML"},
    {M::HelpSolarReturn, kindTopic(K::SolarReturn)},
    {M::HelpLunarReturn, kindTopic(K::LunarReturn)},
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
  return kindTopic(kind == ChartKind::Natal ? ChartKind::Natal : ChartKind::Event);
}

}  // namespace vm
