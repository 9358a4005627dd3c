/*
 * Builds a row of buttons from captions and returns its layout for the caller to place.
 */
#include "ui/buttonrow.h"

#include "ui/mainbutton.h"

namespace vm {

QHBoxLayout* FillButtonRow(QWidget* owner, std::span<const char* const> captions, RowStretch stretch, int main,
                           std::span<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    // An index of -1 matches no button, so no stretch is added; 0 puts it first.
    if (static_cast<int>(i) == stretch.before) row->addStretch(1);
    buttons[i] = new QPushButton(QString::fromUtf8(captions[i]), owner);
    row->addWidget(buttons[i]);
  }
  if (main != kNoMainButton) SetMainButton(owner, buttons[static_cast<std::size_t>(main)]);
  return row;
}

}  // namespace vm
