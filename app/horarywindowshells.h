#pragma once
// The shell's part of the horary settings windows (help, the redraw, the horary chart read
// back after its house systems change) and of the planetary-hours window (help, the time
// regions, the desktop's browser and the clock).
#include "horary/ui/horarysettingsshell.h"
#include "horary/ui/planetaryhourswindow.h"
#include "core/utf8text.h"

#include <QObject>

namespace vm {

// Lives as a child of the main window, beside the settings window it serves.
class AppHorarySettingsShell : public QObject, public horary::HorarySettingsShell {
 public:
  explicit AppHorarySettingsShell(QObject* parent) : QObject(parent) {}

  void openHelp(const Utf8Text& topic) override;
  void redrawChart() override;
  void horaryOrbsSaved() override;
};

// Lives as a child of the main window, beside the planetary-hours window.
class AppPlanetaryHoursShell : public QObject, public horary::PlanetaryHoursShell {
 public:
  explicit AppPlanetaryHoursShell(QObject* parent) : QObject(parent) {}

  void openHelp(const Utf8Text& topic) override;
  void openRegions(const std::string& region) override;
  void openPage(const std::filesystem::path& page) override;
  std::array<int, 3> today() const override;
  const ActualFile& actualFile() override;
};

}  // namespace vm
