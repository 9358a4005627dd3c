/*
 * Loads, computes and saves a synastry pair. The steps build on one another: ReadSynastryPartner
 * fills each chart, ComputeSynastryPair calculates both and writes EL1, EL2 and SV, and
 * WriteSynastryPairArcs then uses the arc and polar house system stored in the pair.
 * PrepareSynastryReturn settles where a chart's prior solar return is cast. Steps that can fail
 * return a message for the user, and an empty SynastryStep means success.
 */
#include "synastry/synastrypair.h"

#include "chart/chartopening.h"
#include "chart/kindfiles.h"
#include "chart/settingsfiles.h"
#include "chartdata/archive.h"
#include "chartdata/archiveread.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "synastry/synastryarcs.h"

namespace vm {
namespace {

SynastryStep failure(const char* utf8) { return {false, Ru(utf8)}; }

}  // namespace

// The target chart is assigned only after both the archive and the id have been found, so a
// failure leaves it as it was.
SynastryStep ReadSynastryPartner(std::string_view id, SynastryChart& into) {
  const LinesRead archive = ReadArchiveTellingWhy();
  if (!archive) return {false, ArchiveReadFailureText(archive.failure)};
  std::optional<SynastryChart> chart = ReadSynastryChart(archive.lines, id);
  if (!chart)
    return {false, Ru("В архиве DataBase.dat нет гороскопа с номером ") + std::string(id) + "."};
  into = std::move(*chart);
  return {};
}

Lines SynastryElementFile(const SynastryChart& own, const SynastryChart& other) {
  Lines lines;
  // Rows follow body order, and the sheet's click handling relies on it by taking row i as body i.
  for (BodyIndex planet : body::Planets()) lines.push_back(SynastryElementLine(own, other, planet));
  return lines;
}

SynastryStep ComputeSynastryPair(SynastryPair& pair, HouseSystem polarHouseSystem, const SettingsLinesOf& settingsLines,
                                 OptionFiles& options) {
  // Comes first because the kind selects the orb file to read.
  pair.kind = SynastryPairKind(pair.first.recordKind, pair.second.recordKind);
  const std::string orbSetName = KindFileName(pair.kind);
  try {
    pair.orbSet = ReadSynastryOrbSet(settingsLines(orbSetName), orbSetName);
  } catch (const SettingsFileError& failure) {
    // A read failure means the file itself could not be had; None means it was read but holds a
    // line that is no whole number. The caught name hides the failure() helper, so the results are
    // written out here.
    if (failure.failure() != ReadFailure::None)
      return {false, Ru(pair.kind == ChartKind::CombinedWithEvent ? "Файл орбисов совмещения XC " : "Файл орбисов синастрии XV ") +
                         ToCp1251(ReadFailureWords(failure.failure())) + "."};
    return {false, Ru("Файл орбисов ") + orbSetName +
                       Ru(" испорчен: в нём есть строка, которая не является целым числом.")};
  }
  const LinesRead& housesS = options.optionLines("HOUSES-S");
  if (!housesS)
    return {false, Ru("Файл систем домов совмещения HOUSES-S ") + ToCp1251(ReadFailureWords(housesS.failure)) + "."};
  pair.polarHouseSystem = polarHouseSystem;
  // Both charts must be complete before the arc, the element files and the aspects, which compare
  // one with the other.
  ComputeSynastryChart(pair.first, pair.orbSet, housesS.lines, pair.polarHouseSystem);
  ComputeSynastryChart(pair.second, pair.orbSet, housesS.lines, pair.polarHouseSystem);
  pair.arc = SynastryArcOf(pair.first, pair.second);
  // Writing stops at the first failure, and files already written stay in place.
  const bool ok =
      WriteLines(ProgramFolder::path("EL1"), SynastryElementFile(pair.first, pair.second)) &&
      WriteLines(ProgramFolder::path("EL2"), SynastryElementFile(pair.second, pair.first)) &&
      WriteLines(ProgramFolder::path("SV"),
                 MutualAspectFile(pair.first, pair.second, pair.orbSet, pair.filter));
  if (!ok) return failure("Не удалось записать рабочие файлы совмещения (EL1, EL2, SV) в папку программы.");
  return {};
}

// Returns false when the user has to be asked for the place; the return's moment is already set
// then, but returnPlace is untouched.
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
  // The single & is deliberate in effect: both charts' files are attempted even if one fails,
  // where && would skip the second.
  const bool ok =
      WriteSynastryArcFiles(pair.first, pair.second, 1, pair.arc, pair.polarHouseSystem, folder) &
      WriteSynastryArcFiles(pair.second, pair.first, 2, pair.arc, pair.polarHouseSystem, folder);
  if (!ok) return failure("Не удалось записать файлы дуг совмещения в папку программы.");
  return {};
}

}  // namespace vm
