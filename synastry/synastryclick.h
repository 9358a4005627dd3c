#pragma once
// A right click on the synastry sheet: the line under the pointer (a partner's name, an
// arc at the partner's moment, a planet among the partner's houses, a mutual aspect) and
// the Russian text written for it, for the click-to-read window.
#include "core/textfile.h"
#include "synastry/synastrypair.h"
#include "synastry/synastrysheet.h"
#include "synastry/synastrytexts.h"

#include <functional>
#include <string>

namespace vm {

// What the clicks remember between them.
struct SynastryClickState {
  SynastryTextKind kind = SynastryTextKind::None;
  std::string lastAspect;  // the key of the aspect clicked last
};

struct SynastryClickText {
  bool hit = false;                // the click found a line
  bool show = false;               // the click-to-read window is shown
  std::vector<std::string> lines;  // Windows-1251
  std::string sourceFile;          // the text file behind an aspect's paragraph
};

// Reads a text file of the folder TEXTS by its relative name; nothing when missing.
using SynastryTextReader = std::function<std::optional<Lines>(const std::string& relative)>;

// The click at sheet point (x, y).
SynastryClickText SynastryRightClick(int x, int y, const SynastrySheetInput& sheet, const SynastryPair& pair,
                                     SynastryClickState& state, const SynastryTextReader& readText);

// The pieces, each tested on its own.
std::vector<std::string> SynastryBirthDataLines(const SynastryChart& c);
std::vector<std::string> SynastryArcLines(const std::string& line, bool approaching, bool solar,
                                          const SynastryChart& chart, const SynastryChart& partner);
std::vector<std::string> SynastryElementLines(const std::string& elementLine, const SynastryChart& own);
// The heading of an aspect ("Солнце мужчины в трине к Луне женщины"), without a stop.
std::string SynastryAspectHeading(const SynastryAspectLine& a, const SynastryPair& pair, SynastryTextKind kind);

}  // namespace vm
