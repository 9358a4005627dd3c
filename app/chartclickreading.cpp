#include "app/chartclickreading.h"

#include "app/appservices.h"
#include "app/mainshell.h"
#include "app/menuitems.h"
#include "app/programdocumentchart.h"
#include "app/programstate.h"
#include "core/programfolder.h"
#include "core/cp1251.h"
#include "interp/clicktoread.h"
#include "interp/ui/speechreaderwindow.h"
#include "ui/menukeys.h"

#include <QAction>
#include <QApplication>

namespace vm {

ChartClickReading::ChartClickReading(MainShell& main, SpeechReaderWindow& reader)
    : main_(main), reader_(reader) {
  SetChartClickReader(this);
}

ChartClickReading::~ChartClickReading() { SetChartClickReader(nullptr); }

ChartPressEffects ChartClickReading::leftPressSwitches(const WheelInputs& in, const ChartPress& p) {
  ChartPressEffects effects;
  const HitGeometry& g = p.geometry;
  const int x = p.x, y = p.y;
  const int right = g.centreX + g.ringOuter;
  QAction* pause = main_.action(MenuItemId::Pause);
  if (x > right + 70 && x < right + 86 && y > 62 && y < 88 && pause &&
      WithoutMenuKey(pause->text()) == QString::fromUtf8("Таймер")) {
    QApplication::beep();
    main_.runMenuCommand(MenuItemId::Pause);
  }
  if (in.modes.displayedChartKind == ChartKind::Horary) {
    const int P = g.centreY + g.ringOuter;
    struct LegendRow {
      int xTo, yFrom, yTo;
      MenuItemId command;
      LegendFilterClick kind;
    };
    const LegendRow rows[] = {
        {145, P - 93, P - 77, MenuItemId::Harmonious, LegendFilterClick::Family},
        {145, P - 77, P - 61, MenuItemId::Tense, LegendFilterClick::Family},
        {145, P - 61, P - 45, MenuItemId::Parallels, LegendFilterClick::Family},
        {160, P - 45, P - 29, MenuItemId::Parallels, LegendFilterClick::Family},
        {160, P - 29, P - 13, MenuItemId::MutualReception, LegendFilterClick::Family},
        {166, P - 6, P + 13, MenuItemId::Applying, LegendFilterClick::Motion},
        {166, P + 13, P + 29, MenuItemId::Separating, LegendFilterClick::Motion},
    };
    for (const LegendRow& r : rows)
      if (x > 13 && x < r.xTo && y > r.yFrom && y < r.yTo) {
        main_.runMenuCommand(r.command);
        effects.legendFilter = r.kind;
      }
  }
  // While the button is held inside the aspect circle of the single wheel the live clock
  // waits.
  const int dx = x - g.centreX, dy = y - g.centreY;
  if (!in.doubleWheel() && dx * dx + dy * dy < g.aspectRadius * g.aspectRadius) effects.coordinatesPanelShown = true;
  return effects;
}

ChartPressEffects ChartClickReading::chartPressed(const WheelInputs& inputs, const ChartPress& press) {
  ChartPressEffects effects;
  if (!press.rightButton) effects = leftPressSwitches(inputs, press);
  const ClickTarget target = ChartPressTarget(inputs, press);
  switch (target.kind) {
    case ClickKind::Nothing: return effects;
    case ClickKind::AspectTable:
      // Two combined charts: their aspects are the synastry window's sheet.
      if (inputs.combination.shown && SharedAppServices().commandWindows->showSynastrySheet())
        return effects;
      if (QAction* table = main_.action(MenuItemId::AspectTable)) table->trigger();
      return effects;
    default: break;
  }
  const DocumentChart chart = ProgramDocumentChart();
  const InterpretationTexts texts(ProgramFolder::root());
  const ClickContext context{chart, texts, inputs.chart.steConjunctionFlag == 1};
  const ClickText text = WriteClickText(context, target);
  QStringList lines;
  for (const std::string& line : text.lines) lines << ToQString(line);
  reader_.setWindowState(reader_.windowState() & ~Qt::WindowMinimized);
  reader_.showText(lines.join(QLatin1Char('\n')), text.readerTextFile);
  reader_.activateWindow();
  return effects;
}

void ChartClickReading::closeReader() { reader_.close(); }

}  // namespace vm
