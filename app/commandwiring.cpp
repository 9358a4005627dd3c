#include "app/commandwiring.h"

#include "app/programstate.h"
#include "ui/messages.h"
#include "app/chartviewswitches.h"

#include "app/aspectfiltercommands.h"
#include "app/chartopencommands.h"
#include "ui/failureguard.h"
#include "app/housecommands.h"
#include "app/dispatcher.h"
#include "app/mainshell.h"
#include "app/menurules.h"
#include "app/orientationcommands.h"
#include "app/startup.h"
#include "app/windowcommands.h"
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "core/housesystems.h"

#include <QAction>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <functional>

namespace vm {

namespace {

using M = MenuItemId;
using Command = std::function<void(CommandContext&)>;

struct Binding {
  M item;
  Command command;
};

class MainWindowCommandHost : public QObject, public CommandHost, public MenuCommandRunner {
 public:
  explicit MainWindowCommandHost(MainShell& window) : QObject(&window.topWindow()), window_(window) {}

  void openLiveChart() override { window_.dispatcher().openLiveChart(); }
  void hideReturnSwitch() override { window_.viewSwitches().hideReturnSwitch(); }
  void hideCombinationSwitch() override { window_.viewSwitches().hideCombinationSwitch(); }
  void startRepeatedHourTimer() override {
    GuardedSingleShot(222, this, [] { SharedAppServices().chartData->pressRepeatedHourButton(); });
  }
  void showMessage(const Utf8Text& text) override {
    ShowMessageBox(&window_.topWindow(), QMessageBox::Information, ApplicationTitle(), text.toQString());
  }
  ScreenSize screenSize() const override {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? ScreenSize{s->size().width(), s->size().height()} : ScreenSize{};
  }

  void run(const Command& command) {
    CommandContext ctx{SharedModeState(), SharedAppServices(), *this};
    RunGuardedCommand(&window_.topWindow(), [&] { command(ctx); });
    showMarks();
  }

  // The commands of the menu items, for runMenuCommand.
  void setBindings(std::vector<Binding> bindings) { bindings_ = std::move(bindings); }
  void runMenuCommand(MenuItemId id) override {
    for (const Binding& b : bindings_)
      if (b.item == id) run(b.command);
  }

 private:
  void showMarks() {
    window_.applyMenuState(SettingsMarksOf(SharedModeState(), SharedChartStore().houseSystemInUse,
                                           SharedCurrentChart().coordinates.latitude(), SharedChartStore().currentChartT));
  }

  MainShell& window_;
  std::vector<Binding> bindings_;
};

Command house(HouseSystem system) {
  return [system](CommandContext& c) { SelectHouseSystem(c, system); };
}
Command polar(HouseSystem system) {
  return [system](CommandContext& c) { SelectPolarHouseSystem(c, system); };
}
Command position(int p) {
  return [p](CommandContext& c) { SelectChartPosition(c, p); };
}
Command family(AspectFamilyItem f) {
  return [f](CommandContext& c) { ToggleAspectFamily(c, f); };
}
Command archive(ArchiveCommand a) {
  return [a](CommandContext& c) { OpenArchiveFor(c, a); };
}
Command newChart(NewChartCommand n) {
  return [n](CommandContext& c) { NewChartOfKind(c, n); };
}
Command edit(EditCommand e) {
  return [e](CommandContext& c) { EditCurrentChart(c, e); };
}

// "Дома" and "Заполярные": one item for each system of the catalogue.
std::vector<Binding> houseBindings() {
  std::vector<Binding> out;
  for (const HouseSystemRow& row : kHouseSystems) out.push_back({HouseSystemItem(row.system), house(row.system)});
  for (const HouseSystemRow& row : kHouseSystems)
    if (row.polar) out.push_back({PolarSystemItem(row.system), polar(row.system)});
  return out;
}

std::vector<Binding> bindings() {
  using F = AspectFamilyItem;
  using A = ArchiveCommand;
  std::vector<Binding> out = houseBindings();
  std::vector<Binding> rest = {
      {M::AscClockwise, position(1)},
      {M::AscCounterClockwise, position(2)},
      {M::AriesClockwise, position(3)},
      {M::AriesCounterClockwise, position(4)},
      {M::Harmonious, family(F::Harmonious)},
      {M::Tense, family(F::Tense)},
      {M::Creative, family(F::Creative)},
      {M::Karmic, family(F::Karmic)},
      {M::Septiles, family(F::Septiles)},
      {M::Parallels, family(F::Parallels)},
      {M::MutualReception, family(F::MutualReception)},
      {M::AllFamilies, ClearAspectFamilies},
      {M::Exact, ToggleExact},
      {M::Partile, TogglePartile},
      {M::AllExactness, ClearExactness},
      {M::Applying, ToggleApplying},
      {M::Separating, ToggleSeparating},
      {M::AllApplying, ClearMotionFilters},
      {M::RadixFromArchive, archive(A::RadixFromArchive)},
      {M::HoraryFromArchive, archive(A::HoraryFromArchive)},
      {M::ElectionFromArchive, archive(A::ElectionFromArchive)},
      {M::SearchFromArchive, archive(A::SearchFromArchive)},
      {M::SolarReturn, archive(A::SolarReturn)},
      {M::LunarReturn, archive(A::LunarReturn)},
      {M::DailyForecast, archive(A::DailyForecast)},
      {M::LongTermForecast, archive(A::LongTermForecast)},
      {M::MonthForecast, archive(A::MonthForecast)},
      {M::ConceptionCalendar, archive(A::ConceptionCalendar)},
      {M::Combination, archive(A::Combination)},
      {M::RadixNew, NewRadixChart},
      {M::HoraryNew, newChart(NewChartCommand::Horary)},
      {M::SearchNew, newChart(NewChartCommand::Search)},
      {M::ElectionNew, newChart(NewChartCommand::Election)},
      {M::SaveAsHorary, newChart(NewChartCommand::SaveAsHorary)},
      {M::SaveAsSearch, newChart(NewChartCommand::SaveAsSearch)},
      {M::SaveAsElection, newChart(NewChartCommand::SaveAsElection)},
      {M::SaveAsEvent, newChart(NewChartCommand::SaveAsEvent)},
      {M::RadixEdit, edit(EditCommand::Radix)},
      {M::HoraryEdit, edit(EditCommand::Horary)},
      {M::SearchEdit, edit(EditCommand::Search)},
      {M::Rectification, StartRectification},
      {M::LiveCoordinates, OpenLiveChartPlace},
      {M::NewCoordinates, OpenRelocationPlace},
      {M::ReturnRelocation, OpenReturnRelocation},
      {M::TimeParameters, OpenTimeParameters},
      {M::ExportSettings, OpenExport},
      {M::ImportSettings, OpenImport},
      {M::UpdateTimeParameters, OpenTimeParameterUpdates},
      {M::SearchSettings, OpenSearchSettings},
      {M::Orbs, OpenOrbs},
      {M::Palette, OpenAspectPalette},
      {M::LongTermHtml, OpenLongTermHtml},
  };
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

}  // namespace

bool MarkFollowsState(MenuItemId id) {
  for (const Binding& b : bindings())
    if (b.item == id) return true;
  return false;
}

MenuCommandRunner& ConnectChartCommands(MainShell& window) {
  auto* host = new MainWindowCommandHost(window);
  std::vector<Binding> all = bindings();
  for (const Binding& b : all)
    QObject::connect(window.action(b.item), &QAction::triggered, host,
                     [host, command = b.command] { host->run(command); });
  host->setBindings(std::move(all));
  return *host;
}

}  // namespace vm
