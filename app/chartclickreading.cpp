#include "app/chartclickreading.h"

#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "core/programfolder.h"
#include "core/cp1251.h"
#include "interp/clicktoread.h"
#include "interp/speechreaderwindow.h"

#include <QAction>

namespace vm {

ChartClickReading::ChartClickReading(MainWindow& main, SpeechReaderWindow& reader)
    : main_(main), reader_(reader) {
  setChartClickReader(this);
}

ChartClickReading::~ChartClickReading() { setChartClickReader(nullptr); }

void ChartClickReading::chartPressed(const WheelInputs& inputs, const ChartPress& press) {
  const ClickTarget target = ChartPressTarget(inputs, press);
  switch (target.kind) {
    case ClickKind::Nothing: return;
    case ClickKind::AspectTable:
      if (QAction* table = main_.action(MenuItemId::AspectTable)) table->trigger();
      return;
    default: break;
  }
  const DocumentChart chart = DocumentChartOfCurrentChart();
  const InterpretationTexts texts(ProgramFolder::root());
  const ClickContext context{chart, texts, inputs.chart.steConjunctionFlag == 1};
  const ClickText text = WriteClickText(context, target);
  QStringList lines;
  for (const std::string& line : text.lines) lines << toQString(line);
  reader_.setWindowState(reader_.windowState() & ~Qt::WindowMinimized);
  reader_.showText(lines.join(QLatin1Char('\n')), text.readerTextFile);
  reader_.activateWindow();
}

void ChartClickReading::closeReader() { reader_.close(); }

}  // namespace vm
