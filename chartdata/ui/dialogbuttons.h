#pragma once
// The button row "Применить", "Справка", "Закрыть" of the place windows.
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/chartdatalinks.h"
#include "ui/buttonrow.h"

#include <QDialog>

namespace vm {

struct DialogButtons {
  QPushButton* apply;
  QPushButton* help;
  QPushButton* close;
  QHBoxLayout* row;
};

// The atlas list and the button row of a place window: a double click, Enter and
// "Применить" run apply; "Редактировать", "Найти в Интернете" and "Справка" reach the
// atlas editor, the web place lookup and the help topic "Географические координаты";
// "Закрыть" closes the window without changes.
template <typename Window>
DialogButtons ConnectPlaceWindow(Window* window, AtlasListPanel* atlas, ChartDataLinks& links,
                                 void (Window::*apply)()) {
  QObject::connect(atlas, &AtlasListPanel::lineActivated, window, apply);
  QObject::connect(atlas, &AtlasListPanel::enterPressed, window, apply);
  QObject::connect(atlas, &AtlasListPanel::editRequested, window, [&links] { links.openAtlasEditor(); });
  QObject::connect(atlas, &AtlasListPanel::webLookupRequested, window,
                   [&links] { links.startWebPlaceLookup(); });
  // Enter applies; "Редактировать" and "Найти в Интернете" open their windows only when pressed.
  const auto row = MakeButtonRow(window, {"Применить", "Справка", "Закрыть"}, kLeadingStretch, 0);
  DialogButtons b{row.buttons[0], row.buttons[1], row.buttons[2], row.layout};
  b.apply->setObjectName(QStringLiteral("apply"));
  QObject::connect(b.apply, &QPushButton::clicked, window, apply);
  QObject::connect(b.help, &QPushButton::clicked, window,
                   [&links] { links.openHelpTopic("Географические координаты"); });
  QObject::connect(b.close, &QPushButton::clicked, window, &QDialog::reject);
  return b;
}

}  // namespace vm
