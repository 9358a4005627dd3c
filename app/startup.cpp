/*
 * Puts the shared state into its starting condition and composes the warnings of the start. The
 * mode and drawing states are replaced by fresh ones, then the values known only at run time are
 * filled in from the clock and the file ZZ. The message builders return an empty text when there
 * is nothing to tell, and the Warn functions rely on that to stay silent.
 */
#include "app/startup.h"

#include "app/appservices.h"
#include "app/programstate.h"
#include "ui/lockquestion.h"
#include "ui/messages.h"
#include "chartdata/datastores.h"

#include "chartdata/archivemigration.h"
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

QString ApplicationTitle() { return QStringLiteral("Velmora ") + QLatin1String(kVersionText); }

void InitializeMainUnit() {
  // A lock of another computer's copy is taken over only when the user says so.
  AskBeforeTakingOverForeignLocks();
  const LocalMoment startTime = SharedAppServices().localNow();
  ModeState& s = SharedModeState();
  // Replaces the whole state, so the version, the chart position and the start time have to be set
  // after this line or they would be lost.
  s = ModeState{};
  s.flags.versionText = kVersionText;
  SharedDrawingState() = DrawingState{};
  SharedCurrentChart().offsetSeconds = kOffsetNotGiven;
  s.chart.chartPosition = static_cast<int>(
      SettingsValue(ReadLinesOrDefaults(ProgramFolder::path("ZZ")), 0));
  // Two digits each with no separators: 9:05:07 becomes "090507".
  s.flags.startTimeText =
      ZeroPadded(startTime.hour, 2) + ZeroPadded(startTime.minute, 2) + ZeroPadded(startTime.second, 2);
}

std::optional<std::string> TakeChartIdToOpen(const std::filesystem::path& folder) {
  const auto path = ProgramFolder::resolveUnder(folder, "OPEN");
  auto lines = ReadLines(path);
  // The length test also recognises a request already served: the "0" written below is one
  // character long, so the next start finds nothing to open.
  if (!lines || lines->empty() || (*lines)[0].size() != 4) return std::nullopt;
  std::string id = (*lines)[0];
  // The request is served once; should clearing it fail, the next start opens the chart again.
  (void)WriteLines(path, {"0"});
  return id;
}

QString MissingAsteroidFilesMessage(const std::vector<std::string>& missing,
                                    const std::vector<std::string>& folders) {
  if (missing.empty()) return {};
  QStringList names, places;
  for (const auto& m : missing) names << QString::fromStdString(m);
  for (const auto& f : folders) places << QString::fromStdString(f);
  // Both lists go into one arg() call, which fills the two places in a single pass; a "%2" inside
  // a file name is therefore left as it is.
  return QStringLiteral(
             "Не найдены файлы эфемерид астероидов: %1.\n"
             "Папки эфемерид: %2.\n"
             "Без этих файлов положения астероидов и Хирона не рассчитываются.")
      .arg(names.join(QStringLiteral(", ")), places.join(QStringLiteral(", ")));
}

void WarnOfMissingAsteroidFiles(QWidget* parent) {
  const QString text = MissingAsteroidFilesMessage(eph::MissingAsteroidFiles(), eph::DataFolders());
  if (!text.isEmpty()) ShowMessageBox(parent, QMessageBox::Warning, ApplicationTitle(), text);
}

QString DataStoreProblemsMessage(const std::vector<Utf8Text>& notices) {
  // Store problems come first, then the waiting old records, then the caller's notices, with a
  // blank line between them. With no parts the join gives an empty text, which
  // WarnOfDataStoreProblems takes as nothing to show.
  QStringList parts;
  const LiveChartFiles& live = SharedAppServices().settings.liveChartFiles();
  for (const Utf8Text& text : DataStoreProblems({live.region, live.table})) parts << text.toQString();
  if (const Utf8Text waiting = OldRecordsWaitingMessage(ProgramFolder::root()); !waiting.empty())
    parts << waiting.toQString();
  for (const Utf8Text& text : notices) parts << text.toQString();
  return parts.join(QStringLiteral("\n\n"));
}

void WarnOfDataStoreProblems(QWidget* parent, const std::vector<Utf8Text>& notices) {
  const QString text = DataStoreProblemsMessage(notices);
  if (!text.isEmpty()) ShowMessageBox(parent, QMessageBox::Warning, ApplicationTitle(), text);
}

}  // namespace vm
