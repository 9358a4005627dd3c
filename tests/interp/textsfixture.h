#pragma once
// A program folder of tiny interpretation texts, written from UTF-8 lines, and a small
// chart to compose documents of.
#include "core/cp1251.h"
#include "core/textfile.h"
#include "interp/documentchart.h"
#include "interp/interpretationtexts.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace vm::test {

class TextsFolder {
 public:
  TextsFolder() { std::filesystem::create_directories(root() / "TEXTS"); }
  std::filesystem::path root() const { return std::filesystem::path(dir_.path().toStdString()); }
  // Writes TEXTS/<name> in Windows-1251 with CR LF.
  void write(const std::string& name, std::initializer_list<const char*> utf8Lines) const {
    Lines lines;
    for (const char* l : utf8Lines) lines.push_back(Ru(l));
    ASSERT_TRUE(WriteLines(root() / "TEXTS" / name, lines));
  }
  InterpretationTexts texts() const { return InterpretationTexts(root()); }

 private:
  QTemporaryDir dir_;
};

// Equal houses from an Ascendant at 0° Aries; the Sun at 15° Aries (house I), the Moon at
// 100° (Cancer, house IV), the North Node at 200° (Libra, house VII), Mercury retrograde at
// 20° Aries, Venus at 50° Taurus, Mars at 185° Libra (house VII); a woman's chart.
inline DocumentChart FixtureChart() {
  DocumentChart c;
  c.chart.name = Ru("Анна Смирнова");
  c.chart.moment.day = 5;
  c.chart.moment.month = 3;
  c.chart.moment.year = 1970;
  c.chart.moment.hour = 6;
  c.chart.moment.minute = 5;
  c.chart.moment.second = 0;
  c.chart.coordinates.latDeg = 50;
  c.chart.coordinates.latMin = 26;
  c.chart.coordinates.lonDeg = 30;
  c.chart.coordinates.lonMin = 31;
  c.chart.place = Ru("Киев");
  c.sex = ChartSex::Female;
  c.chartKind = ChartKind::Natal;
  c.houseSystemInUse = HouseSystem::Placidus;
  for (int n = 1; n <= 12; ++n) c.cusp[n] = 30.0 * (n - 1) + 0.5;
  c.vertex = 250;
  c.motionLetter.fill(' ');
  for (BodyIndex b = body::First; b <= body::Last; ++b) c.longitude[b] = 330;  // Pisces, XI..XII
  c.longitude[body::Sun] = 15;
  c.longitude[body::Moon] = 100;
  c.longitude[body::NorthNode] = 200;
  c.longitude[body::SouthNode] = 20;
  c.longitude[body::Mercury] = 20;
  c.motionLetter[body::Mercury] = 'R';
  c.longitude[body::Venus] = 50;
  c.longitude[body::Mars] = 185;
  c.rowCount = 33;
  return c;
}

}  // namespace vm::test
