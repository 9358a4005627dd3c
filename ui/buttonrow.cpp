#include "ui/buttonrow.h"

#include "ui/mainbutton.h"

namespace vm {

QHBoxLayout* FillButtonRow(QWidget* owner, std::span<const char* const> captions, RowStart start, int main,
                           std::span<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  if (start == RowStart::Stretch) row->addStretch(1);
  for (std::size_t i = 0; i < captions.size(); ++i) {
    buttons[i] = new QPushButton(QString::fromUtf8(captions[i]), owner);
    row->addWidget(buttons[i]);
  }
  if (main != kNoMainButton) SetMainButton(owner, buttons[static_cast<std::size_t>(main)]);
  return row;
}

}  // namespace vm
