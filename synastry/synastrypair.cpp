#include "synastry/synastrypair.h"

#include "chart/chartopening.h"
#include "chart/settingsfiles.h"
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "synastry/synastryarcs.h"

namespace vm {
namespace {

SynastryStep failure(const char* utf8) { return {false, ru(utf8)}; }

}  // namespace

SynastryPair& synastryPair() {
  static SynastryPair pair;
  return pair;
}

SynastryStep ReadSynastryPartner(std::string_view id, SynastryChart& into) {
  const auto archive = readLines(ProgramFolder::path("DataBase.dat"));
  if (!archive) return failure("Не удалось прочитать архив гороскопов DataBase.dat.");
  std::optional<SynastryChart> chart = ReadSynastryChart(*archive, id);
  if (!chart)
    return {false, ru("В архиве DataBase.dat нет гороскопа с номером ") + std::string(id) + "."};
  into = std::move(*chart);
  return {};
}

Lines SynastryElementFile(const SynastryChart& own, const SynastryChart& other) {
  Lines lines;
  for (int planet = 1; planet <= 12; ++planet)
    lines.push_back(SynastryElementLine(own, other, planet));
  return lines;
}

SynastryStep ComputeSynastryPair(SynastryPair& pair) {
  pair.orbSetName = SynastryOrbSetName(pair.first.kindLetter, pair.second.kindLetter);
  const auto orbLines = readLines(ProgramFolder::path(pair.orbSetName));
  if (!orbLines)
    return {false, ru(pair.orbSetName == "XC" ? "Не удалось прочитать орбисы совмещения XC."
                                              : "Не удалось прочитать орбисы синастрии XV.")};
  try {
    pair.orbSet = ReadSynastryOrbSet(*orbLines, pair.orbSetName);
  } catch (const SettingsFileError&) {
    return {false, ru("Файл орбисов ") + pair.orbSetName +
                       ru(" испорчен: в нём есть строка, которая не является целым числом.")};
  }
  const auto housesS = readLines(ProgramFolder::path("HOUSES-S"));
  if (!housesS) return failure("Не удалось прочитать системы домов совмещения HOUSES-S.");
  pair.polarHouseSystem = ReadHouseSystemFile("Z").polarSystem;
  ComputeSynastryChart(pair.first, pair.orbSet, *housesS, pair.polarHouseSystem);
  ComputeSynastryChart(pair.second, pair.orbSet, *housesS, pair.polarHouseSystem);
  pair.arc = SynastryArcOf(pair.first, pair.second);
  const bool ok =
      writeLines(ProgramFolder::path("EL1"), SynastryElementFile(pair.first, pair.second)) &&
      writeLines(ProgramFolder::path("EL2"), SynastryElementFile(pair.second, pair.first)) &&
      writeLines(ProgramFolder::path("SV"),
                 MutualAspectFile(pair.first, pair.second, pair.orbSet, pair.filter));
  if (!ok) return failure("Не удалось записать рабочие файлы совмещения (EL1, EL2, SV) в папку программы.");
  return {};
}

bool PrepareSynastryReturn(SynastryChart& a, const SynastryChart& b) {
  a.priorReturn = PriorSolarReturn(a, b);
  switch (ReturnPlaceRuleOf(a, b)) {
    case ReturnPlaceRule::Giza: a.returnPlace = kGizaPlace; break;
    case ReturnPlaceRule::BirthPlace: a.returnPlace = a.birthPlace; break;
    case ReturnPlaceRule::Ask: return false;
  }
  return true;
}

SynastryStep WriteSynastryPairArcs(const SynastryPair& pair) {
  const auto folder = ProgramFolder::root();
  const bool ok =
      WriteSynastryArcFiles(pair.first, pair.second, 1, pair.arc, pair.polarHouseSystem, folder) &
      WriteSynastryArcFiles(pair.second, pair.first, 2, pair.arc, pair.polarHouseSystem, folder);
  if (!ok) return failure("Не удалось записать файлы дуг совмещения в папку программы.");
  return {};
}

}  // namespace vm
