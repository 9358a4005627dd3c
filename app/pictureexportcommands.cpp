/*
 * Saves the chart picture to a file or puts it on the clipboard. Both commands stop a running live
 * clock, draw into an image of their own through drawPicture and start the clock again. Drawing
 * works through the shared drawing state: target and colour mode are switched, the chart is
 * computed and painted, then the state is put back and the chart computed once more. Dialogs,
 * messages and the clipboard are reached through the desk, the menu choices and the clock through
 * the shell.
 */
#include "app/pictureexportcommands.h"

#include "app/programstate.h"
#include "ui/messages.h"
#include "ui/filequestions.h"
#include "app/appservices.h"
#include "app/chartpicture.h"
#include "app/modestate.h"
#include "app/startup.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/words.h"
#include "interp/ui/desktopopener.h"
#include "wheel/chartpicturename.h"
#include "wheel/drawingstate.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMessageBox>
#include <QPainter>

#include <cstdlib>

namespace vm {

namespace {

void computeForDrawing() {
  const ModeState& state = SharedModeState();
  if (state.chart.twoChartFlag) SharedAppServices().chart->computeCombinedChart();
  else SharedAppServices().chart->computeChart();
}

}  // namespace

PictureExportCommands::PictureExportCommands(ChartPicture& picture, PictureExportShell& shell,
                                             PictureExportDesk& desk)
    : picture_(picture), shell_(shell), desk_(&desk) {}

// The shell offers only a toggle, so the flag records whether this export stopped the clock. A
// clock the user had already paused leaves it false and stays paused afterwards.
void PictureExportCommands::pauseRunningClock() {
  const ModeState& state = SharedModeState();
  clockPausedForExport_ = state.chart.kind == ChartKind::Live && !state.panel.clockPaused;
  if (clockPausedForExport_) shell_.toggleClockPause();
}

// Toggles only when the live chart is still displayed, its clock still stands and this export
// stopped it; otherwise the toggle could stop a running clock. The flag is cleared in either case,
// so a second call does nothing.
void PictureExportCommands::resumePausedClock() {
  const ModeState& state = SharedModeState();
  if (state.chart.displayedChartKind() == ChartKind::Live && state.panel.clockPaused && clockPausedForExport_)
    shell_.toggleClockPause();
  clockPausedForExport_ = false;
}

// Collects the facts the name is made from. In save the clock is already stopped at this point, so
// the chart's moment does not run on while the dialog is open. The moving moment comes from the
// inputs of the picture last drawn.
std::string PictureExportCommands::suggestedName(PictureFormat format) const {
  const ModeState& state = SharedModeState();
  const ChartData& chart = SharedCurrentChart();
  SuggestedNameInput in;
  in.displayedChartKind = state.chart.displayedChartKind();
  in.twoChartView = state.chart.twoChartView;
  in.secondChartKind = state.chart.secondChartKind;
  in.caption = shell_.exportChoices().caption;
  in.chartName = chart.name;
  // The moving point's code may be negative; the name is looked up by its absolute value, so -5
  // and 5 give the same name.
  BodyName(std::abs(state.chart.movingPointCode), in.movingPointName);
  in.chartMoment = chart.moment;
  in.movingMoment = picture_.lastInputs().chart.movingMoment;
  return SuggestedPictureName(in, format);
}

QImage PictureExportCommands::drawPicture(bool blackAndWhite, bool aspectTable) {
  const ModeState& state = SharedModeState();
  DrawingState& drawing = SharedDrawingState();
  const WheelGeometry& g = drawing.geometry;
  const bool returnWithRadix =
      IsReturnKind(state.chart.displayedChartKind()) && state.chart.twoChartView == 2;
  // The sheet is drawn only when the aspect table is wanted, two charts are shown, a sheet is
  // registered and it says it applies. The pointer test comes before the call because there may be
  // no sheet yet.
  const bool sheetBelow = aspectTable && state.chart.twoChartFlag && sheetBelow_ && sheetBelow_->sheetApplies();
  int height = ExportPictureHeight(state.chart.twoChartFlag, returnWithRadix, picture_.pictureHeight(),
                                   g.centreY, g.ringOuter, aspectTable);
  // The picture grows to hold the whole sheet instead of cutting it at the double chart's
  // height.
  if (sheetBelow) height = std::max(height, sheetBelow_->sheetBottom() + 10);
  // At least one row, since a QImage of height 0 is null and could not be painted on.
  QImage image(picture_.image().width(), std::max(height, 1), QImage::Format_RGB32);
  image.fill(Qt::white);

  // The target and the colour come back even when the drawing fails.
  struct Restore {
    DrawingState& drawing;
    int target;
    void operator()() const {
      drawing.requestedTarget = target;
      drawing.target = target;
      drawing.colourMode = 1;
    }
    // Runs on every way out, also after the explicit call further down. Running twice is harmless:
    // it assigns the same saved target and colour mode 1 again.
    ~Restore() { (*this)(); }
  } restore{drawing, drawing.requestedTarget};
  drawing.requestedTarget = kTargetOffscreen;
  drawing.colourMode = blackAndWhite ? 2 : 1;
  // The chart is computed after the target and colour mode are set, so the computation already
  // sees the values of this drawing.
  computeForDrawing();
  // The image is captured by reference, so a second call paints on whatever image holds by then.
  // The painter ends with each call, which must happen before the image is replaced.
  auto draw = [&] {
    QPainter painter(&image);
    const WheelPictureLayout layout = picture_.drawFor(painter, kTargetOffscreen);
    if (sheetBelow) sheetBelow_->drawSheet(painter);
    return layout;
  };
  // The aspect grid's rows take as many lines as their entries need: a picture too short
  // for the grid drawn is made as tall as the grid and drawn again.
  if (const int grid = draw().gridPictureHeight; grid > image.height()) {
    // With an image 700 rows high and a grid needing 900, a white image of the same width and 900
    // rows takes its place, and the wheel and any sheet are painted again from the start.
    image = QImage(image.width(), grid, QImage::Format_RGB32);
    image.fill(Qt::white);
    draw();
  }
  // Called here rather than left to the destructor, because the computation that follows must find
  // the screen's target and the colour mode back in place.
  restore();
  computeForDrawing();  // the chart state is that of the colour drawing again
  return image;
}

std::filesystem::path PictureExportCommands::save(PictureFormat format) {
  pauseRunningClock();
  const std::filesystem::path folder = ProgramFolder::path(PictureFolderName(format));
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const QString chosen =
      desk_->chooseFile(QString::fromStdString(folder.string()), ToQString(suggestedName(format)));
  // Sets the current folder to the program folder whatever the dialog did to it, before the cancel
  // test so that it holds for a cancelled dialog too.
  QDir::setCurrent(QString::fromStdString(ProgramFolder::root().string()));
  if (chosen.isEmpty()) {
    resumePausedClock();
    return {};
  }
  // The name written may differ from the one chosen, so the question about replacing is asked for
  // this final path.
  const std::filesystem::path target(PictureTargetName(chosen.toStdString(), format));
  if (std::filesystem::exists(target, ec) &&
      !desk_->confirmReplace(QString::fromStdString(target.string()))) {
    resumePausedClock();
    return {};
  }
  const PictureExportChoices choices = shell_.exportChoices();
  const QImage image = drawPicture(choices.blackAndWhite, choices.aspectTable);
  // The image is complete, so the clock may run again while the file is written and opened.
  resumePausedClock();
  // The picture is copied before the file is written, so it is on the clipboard even when the
  // write fails.
  if (format == PictureFormat::WordDocument) desk_->toClipboard(image);
  const Utf8Text failure = WritePictureFile(image, target, format);
  if (!failure.empty()) {
    desk_->showFailure(failure.toQString());
    return {};
  }
  desk_->openFile(target);
  return target;
}

void PictureExportCommands::copyToClipboard() {
  pauseRunningClock();
  const PictureExportChoices choices = shell_.exportChoices();
  const QImage image = drawPicture(choices.blackAndWhite, choices.aspectTable);
  desk_->toClipboard(image);
  resumePausedClock();
}

QString DesktopPictureExportDesk::chooseFile(const QString& folder, const QString& suggestedName) {
  // The final name may differ from the one chosen (an extension is added), so the
  // commands ask about replacing a file themselves.
  return AskFileToSave(parent_, QStringLiteral("Сохранить как"), folder + QLatin1Char('/') + suggestedName,
                       QStringLiteral("Все файлы (*)"), QFileDialog::DontConfirmOverwrite);
}

// No is the default button, and any answer other than Yes keeps the existing file.
bool DesktopPictureExportDesk::confirmReplace(const QString& path) {
  return ShowMessageBox(parent_, QMessageBox::Question, ApplicationTitle(),
                        QStringLiteral("Файл «%1» уже существует.\nЗаменить его?").arg(path),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void DesktopPictureExportDesk::showFailure(const QString& message) {
  ShowMessageBox(parent_, QMessageBox::Warning, ApplicationTitle(), message);
}

void DesktopPictureExportDesk::openFile(const std::filesystem::path& file) {
  SharedDesktopOpener().open(file, DesktopFile::Saved);
}

void DesktopPictureExportDesk::toClipboard(const QImage& picture) {
  if (QClipboard* clipboard = QApplication::clipboard()) clipboard->setImage(picture);
}

}  // namespace vm
