#pragma once
// Collection and translation of light: a third planet joins two significators that do
// not perfect an aspect with each other. Read from the aspect lists of the chart given
// (each entry carries its direction and whether it is by antiscia); nothing steps through
// time. Points are TableRow numbers; texts Windows-1251, each paragraph headed
// "\r\nСобирание света:\r\n" or "\r\nПередача света:\r\n"; a text of 32 characters or
// fewer comes back empty.
#include "horary/horaryoptions.h"
#include "chart/chartcontext.h"

#include <string>

namespace vm::horary {

// Mode -1 antiscia, +1 longitude, both over all third planets; 8 or more names one third
// planet (mode - 10), searched by longitude, whatever it is.
inline constexpr int kNamedThirdPlanet = 10;

std::string CollectionOfLightText(const ChartContext& chart, int a, int b, int mode,
                                  const HoraryOptions& options);
std::string TranslationOfLightText(const ChartContext& chart, int a, int b, int mode,
                                   const HoraryOptions& options);
std::string ParallelCollectionOfLightText(const ChartContext& chart, int a, int b,
                                          const HoraryOptions& options);
std::string ParallelTranslationOfLightText(const ChartContext& chart, int a, int b,
                                           const HoraryOptions& options);

}  // namespace vm::horary
