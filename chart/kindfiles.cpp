#include "chart/kindfiles.h"

namespace vm {

std::string KindFileName(ChartKind kind) {
  using K = ChartKind;
  switch (kind) {
    case K::Live: return "XA";
    case K::Natal: return "XR";
    case K::SearchHorary: return "XD";
    case K::Event: return "XE";
    case K::Horary: return "XH";
    case K::Election: return "XI";
    case K::Relocation: return "XO";
    case K::SolarReturn: return "XS";
    case K::LunarReturn: return "XU";
    case K::CombinedWithEvent: return "XC";
    case K::CombinedPersons: return "XV";
    case K::None: break;
  }
  return "X";
}

std::string MovingChartFileName(SecondChartKind kind) {
  using SK = SecondChartKind;
  switch (kind) {
    case SK::Transits: return "XT";
    case SK::Progressions: return "XP";
    case SK::DegreeDirections:
    case SK::SolarArcDirections: return "XB";
    case SK::Profections: return "XF";
    case SK::None: break;
  }
  return "X";
}

std::string ReturnWithRadixFileName(ChartKind kind) { return KindFileName(kind) + "R"; }

}  // namespace vm
