#pragma once
#include "core/utf8text.h"
// What the horary settings windows (the judgement options, the search settings, the planet
// strength and the horary orbs) ask of the shell once their files are written.
namespace vm::horary {

class HorarySettingsShell {
 public:
  virtual ~HorarySettingsShell() = default;
  virtual void openHelp(const Utf8Text& topic) = 0;
  // The search settings or the planet strength applied: the chart shown is drawn again.
  virtual void redrawChart() = 0;
  // The horary orbs and house systems saved: the chart shown is drawn again with them, an
  // archive chart read back from the archive, an unsaved one recomputed where it stands.
  virtual void horaryOrbsSaved() = 0;
};

}  // namespace vm::horary
