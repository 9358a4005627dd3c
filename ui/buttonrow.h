#pragma once
// The row of push buttons along the foot of a window ("Применить", "Справка", "Закрыть" and
// the like): made from its captions in one call, with the window's main button chosen, and
// the common wiring of an applying dialog.
#include "ui/failureguard.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include <array>
#include <cstddef>
#include <span>

namespace vm {

// Where a row's stretch, the width its buttons leave free, goes.
struct RowStretch {
  int before = -1;  // the index of the button it comes before; -1: the row has none
};
// No stretch: the buttons start at the row's left edge.
inline constexpr RowStretch kNoStretch{};
// The stretch first: the buttons sit at the row's right edge.
inline constexpr RowStretch kLeadingStretch{0};
// The stretch between two groups of buttons, before the button at `index`.
constexpr RowStretch StretchBefore(int index) { return RowStretch{index}; }

// `main` that leaves the Enter key of the window as it is: no button is made main.
inline constexpr int kNoMainButton = -1;

template <std::size_t N>
struct ButtonRow {
  QHBoxLayout* layout;                  // the row, for the caller to add to the window's layout
  std::array<QPushButton*, N> buttons;  // in the order of their captions
};

// Makes one button per caption (UTF-8), children of `owner`, in a new row with its stretch
// where asked; the buttons land in `buttons`. Then, unless `main` is kNoMainButton, the button
// at index `main` becomes the main button of `owner` (SetMainButton): the buttons the window
// makes after the row keep their own settings, so a window makes its row after its other
// buttons or sets its main button itself.
QHBoxLayout* FillButtonRow(QWidget* owner, std::span<const char* const> captions, RowStretch stretch, int main,
                           std::span<QPushButton*> buttons);

template <std::size_t N>
ButtonRow<N> MakeButtonRow(QWidget* owner, const char* const (&captions)[N], RowStretch stretch, int main) {
  ButtonRow<N> row{};
  row.layout = FillButtonRow(owner, captions, stretch, main, row.buttons);
  return row;
}

// The wiring of a dialog that applies: `apply` runs as a guarded command when `applyButton`
// is pressed, and the dialog closes accepted only when it returned true (a refused input
// keeps the window open); `closeButton` closes it rejected.
template <typename Apply>
void ConnectApplyThenAccept(QDialog* dialog, QPushButton* applyButton, QPushButton* closeButton, Apply apply) {
  QObject::connect(applyButton, &QPushButton::clicked, dialog, GuardedCommand(dialog, [dialog, apply]() mutable {
                     if (apply()) dialog->accept();
                   }));
  QObject::connect(closeButton, &QPushButton::clicked, dialog, &QDialog::reject);
}

}  // namespace vm
