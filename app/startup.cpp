#include "app/startup.h"

#include "chartdata/datastores.h"

#include "app/archivemigration.h"
#include "app/mainsettings.h"
#include "app/modestate.h"
#include "chartdata/currentchart.h"
#include "core/ephemeris.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "wheel/drawingstate.h"

#include <QMessageBox>
#include <QStringList>

namespace vm {

QString applicationTitle() { return QStringLiteral("Velmora ") + QLatin1String(kVersionText); }

void initializeMainUnit(const LocalMoment& startTime) {
  ModeState& s = modeState();
  s = ModeState{};
  s.flags.versionText = kVersionText;
  drawingState() = DrawingState{};
  currentChart().offsetSeconds = kOffsetNotGiven;
  s.chart.chartPosition = static_cast<int>(
      settingsValue(readLinesOrDefaults(ProgramFolder::path("ZZ")), 0));
  s.flags.startTimeText =
      zeroPad(startTime.hour, 2) + zeroPad(startTime.minute, 2) + zeroPad(startTime.second, 2);
}

std::optional<std::string> takeChartIdToOpen(const std::filesystem::path& folder) {
  const auto path = ProgramFolder::resolveUnder(folder, "OPEN");
  auto lines = readLines(path);
  if (!lines || lines->empty() || (*lines)[0].size() != 4) return std::nullopt;
  std::string id = (*lines)[0];
  // The request is served once; should clearing it fail, the next start opens the chart again.
  (void)writeLines(path, {"0"});
  return id;
}

QString missingAsteroidFilesMessage(const std::vector<std::string>& missing,
                                    const std::vector<std::string>& folders) {
  if (missing.empty()) return {};
  QStringList names, places;
  for (const auto& m : missing) names << QString::fromStdString(m);
  for (const auto& f : folders) places << QString::fromStdString(f);
  return QStringLiteral(
             "Не найдены файлы эфемерид астероидов: %1.\n"
             "Папки эфемерид: %2.\n"
             "Без этих файлов положения астероидов и Хирона не рассчитываются.")
      .arg(names.join(QStringLiteral(", ")), places.join(QStringLiteral(", ")));
}

void warnOfMissingAsteroidFiles(QWidget* parent) {
  const QString text = missingAsteroidFilesMessage(eph::missingAsteroidFiles(), eph::dataFolders());
  if (!text.isEmpty()) QMessageBox::warning(parent, applicationTitle(), text);
}

QString dataStoreProblemsMessage() {
  QStringList parts;
  for (const std::string& text : dataStoreProblems()) parts << QString::fromStdString(text);
  if (const std::string waiting = oldRecordsWaitingMessage(ProgramFolder::root()); !waiting.empty())
    parts << QString::fromStdString(waiting);
  return parts.join(QStringLiteral("\n\n"));
}

void warnOfDataStoreProblems(QWidget* parent) {
  const QString text = dataStoreProblemsMessage();
  if (!text.isEmpty()) QMessageBox::warning(parent, applicationTitle(), text);
}

}  // namespace vm
