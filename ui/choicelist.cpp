#include "ui/choicelist.h"

#include <QComboBox>

namespace vm {

void SetChoiceColours(QComboBox& list, bool pale) {
  // The colour 15663103 of the editors' lists (255, 255, 238); the highlight is the
  // desktop's usual dark blue.
  static const QString kPale = QStringLiteral(
      "QComboBox { background: rgb(255,255,238); color: black; }"
      "QComboBox QAbstractItemView { background: rgb(255,255,238); color: black;"
      " selection-background-color: rgb(0,0,128); selection-color: white; }"
      "QComboBox::item:selected { background: rgb(0,0,128); color: white; }");
  const QString style = pale ? kPale : QString();
  if (list.styleSheet() != style) list.setStyleSheet(style);
}

}  // namespace vm
