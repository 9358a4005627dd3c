#pragma once
// The section writers of the interpretation documents: each looks one part of the chart up
// in its text file and appends headings and paragraphs to the document. They read the
// chart only through the DocumentChart they are given.
#include "core/points.h"
#include "interp/documentchart.h"
#include "interp/interpretationdocument.h"
#include "interp/interpretationtexts.h"

#include <string_view>

namespace vm {

struct SectionContext {
  const DocumentChart& chart;
  const InterpretationTexts& texts;
  InterpretationDocument& document;
};

enum class PlanetSectionMode {
  Radix,       // sign, house and retrograde phase from P-SG-HS.txt
  Relocation,  // the relocated house from P-Rel-Hs.txt
};

enum class AspectList {
  Chart,         // the aspects among the chart's own points
  AgainstRadix,  // a return's points against the radix points
};

// The return section's text file of a SOL/LUN pair: the SOL name for "соляр".
std::string ReturnTextFile(const DocumentChart& chart, std::string_view solName,
                           std::string_view lunName);

void WritePlanetSignHouse(const SectionContext& c, BodyIndex body, PlanetSectionMode mode);
void WriteCuspSigns(const SectionContext& c);
void WriteHouseRulers(const SectionContext& c);
// file: relative to the program folder, e.g. "Texts\Aspects.txt". Pairs that stand opposite
// in every chart (the nodes, Ascendant and Descendant, MC and IC) are no aspects and are left
// out; the relocation ("XO") writes the bodies' aspects to the Ascendant and MC from the
// bodies' rows only.
void WriteAspectSection(const SectionContext& c, std::string_view file, AspectList list);
void WriteFixedStarsSection(const SectionContext& c);
void WriteLunarDaySection(const SectionContext& c);
// The midpoints of the planet pairs in aspect to the Ascendant and the MC of the place: one
// aspect a pair and angle, the nearest where two orbs overlap; the rarer minors of the
// quintile and nonagon rows read their row's paragraph when they have none of their own.
void WriteMidpointsOnAngles(const SectionContext& c);
void WriteReturnPlanetHouse(const SectionContext& c, BodyIndex body);
// row: the point's TableRow 1..21, or 22 for the Vertex.
void WriteReturnPlanetRadixHouse(const SectionContext& c, int row);
void WriteReturnCuspsRadixHouses(const SectionContext& c);

}  // namespace vm
