#pragma once
// Small drawing helpers the wheels and the chart's mouse handlers share: bodies found by
// their drawn longitude, body glyphs, sign sectors of the zodiac ring with their shading,
// house labels, pictures and the Earth symbol in the centre.
#include "wheel/earthpicture.h"  // kEarthBackground
#include "wheel/wheelgeometry.h"
#include "core/points.h"
#include "drawing/drawingprimitives.h"

#include <array>
#include <string>
#include <vector>

namespace vm {

// Longitudes of the 21 bodies, by body index -7..13 at [index + 7].
using BodyLongitudes = std::array<double, 21>;

// The body whose stored longitude equals the given one exactly; when several do, the last
// in the order Sun, Moon, nodes, Mercury..Pluto, Chiron, Proserpina, Black Moon, Selena,
// Vesta, Juno, Pallas, Ceres, Part of Fortune. NoBody when none does.
BodyIndex BodyAtLongitude(const BodyLongitudes& longitudes, double longitude);
// Glyph code of a body in the astrological font (the Part of Fortune's is a "SYMBOL"
// character); 0 outside -7..13.
unsigned char BodyIndexGlyph(BodyIndex b);
// Each channel lightened by percent towards 255; the result as blue·65536 + green·256 + red.
long LightenColour(long colour, int percent);
// Short label of a moving point that is a cusp (codes 71..82); other codes leave text alone.
void CuspShortLabel(int code, std::string& text);

// The ring-drawing context: where the wheel stands and which ring radius is being drawn.
class WheelHelpers {
 public:
  WheelHelpers(DrawingPrimitives& draw, const WheelGeometry& geometry);

  void setRingRadius(int r) { ringRadius_ = r; }
  // A 30-degree sign sector of the ring at radius r (p, q as the ring loop passes them).
  void sectorArc(int cx, int cy, int r, int p, int q);
  void sectorArcInset(int cx, int cy, int r, int p, int q);  // 0.2 degrees shorter each end
  void sectorPie(int cx, int cy, int r, int p, int q);
  // A colour channel lightened by up to percent towards 255, the more the further the ring
  // radius lies inside the outer ring.
  int ringShadedChannel(int channel, int percent) const;
  // The arc of sign k at the ring radius in the colour shaded for that radius.
  void drawShadedSignArc(long colour, int percent, int k);
  // A house label, split at '$' into the natal numeral and the derived-house numeral.
  void drawTwoPartCuspLabel(const std::string& label, int x, int y, bool derivedHousesShown);
  // The Earth symbol in the centre: 58 × 58 colour values column by column.
  void drawEarthSymbol(const std::vector<long>& picture, int colourMode);

 private:
  enum class Sector { Arc,
                      Inset,
                      Pie };
  void sector(Sector kind, int cx, int cy, int r, int p, int q);

  DrawingPrimitives& draw_;
  const WheelGeometry& geometry_;
  int ringRadius_ = 0;
};

}  // namespace vm
