// The button row along the foot of a window: its buttons in the order of their captions, the
// stretch only where asked, Enter bound to the chosen button, and the applying
// dialog that closes accepted only when its input was taken.
#include "ui/buttonrow.h"
#include "tests/support/widgettest.h"

#include <QDialog>
#include <QSpacerItem>
#include <gtest/gtest.h>
#include <ostream>

namespace vm {
namespace {

struct RowCase {
  const char* name;
  RowStretch stretch;
  int main;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class ButtonRowLayout : public ::testing::TestWithParam<RowCase> {};

TEST_P(ButtonRowLayout, ButtonsFollowTheirCaptionsAroundTheStretchWhereAskedAndEnterPressesTheMainOne) {
  testsupport::WidgetApplication();
  const RowCase c = GetParam();
  QDialog window;
  // A button the window made before its row, the default of its own window until a row says
  // which button is main.
  auto* earlier = new QPushButton(QStringLiteral("Раньше"), &window);
  earlier->setDefault(true);
  const auto row = MakeButtonRow(&window, {"Применить", "Справка", "Закрыть"}, c.stretch, c.main);
  window.setLayout(row.layout);  // the row's home, as a window's layout is

  // The stretch where asked, the buttons around it in the order of their captions.
  const int stretchAt = c.stretch.before;
  ASSERT_EQ(row.layout->count(), stretchAt < 0 ? 3 : 4);
  if (stretchAt >= 0) {
    ASSERT_NE(row.layout->itemAt(stretchAt)->spacerItem(), nullptr);
    EXPECT_EQ(row.layout->stretch(stretchAt), 1);
  }
  const QStringList captions = {"Применить", "Справка", "Закрыть"};
  for (int i = 0; i < 3; ++i) {
    QPushButton* b = row.buttons[static_cast<size_t>(i)];
    EXPECT_EQ(b->text(), captions[i]);
    EXPECT_EQ(b->parentWidget(), &window);
    EXPECT_EQ(row.layout->itemAt(stretchAt >= 0 && i >= stretchAt ? i + 1 : i)->widget(), b) << i;
    EXPECT_EQ(b->isDefault(), i == c.main) << i;
    if (c.main != kNoMainButton) {
      EXPECT_EQ(b->autoDefault(), i == c.main) << i;
    }
  }
  // Without a main button the window's earlier choice stands.
  EXPECT_EQ(earlier->isDefault(), c.main == kNoMainButton);
}

INSTANTIATE_TEST_SUITE_P(Rows, ButtonRowLayout,
                         ::testing::Values(RowCase{"NoStretchFirstMain", kNoStretch, 0},
                                           RowCase{"LeadingStretchLastMain", kLeadingStretch, 2},
                                           RowCase{"StretchInsideMiddleMain", StretchBefore(2), 1},
                                           RowCase{"LeadingStretchNoMain", kLeadingStretch, kNoMainButton}),
                         [](const auto& info) { return std::string(info.param.name); });

// "Применить" closes the dialog accepted only when the input was taken; "Закрыть" closes it
// rejected without applying.
TEST(ButtonRow, ApplyAcceptsOnlyWhenItsInputIsTakenAndCloseRejects) {
  testsupport::WidgetApplication();
  QDialog dialog;
  const auto row = MakeButtonRow(&dialog, {"Применить", "Закрыть"}, kNoStretch, 0);
  dialog.setLayout(row.layout);
  bool taken = false;
  int applied = 0;
  ConnectApplyThenAccept(&dialog, row.buttons[0], row.buttons[1], [&] {
    ++applied;
    return taken;
  });
  int accepted = 0, rejected = 0;
  QObject::connect(&dialog, &QDialog::accepted, [&] { ++accepted; });
  QObject::connect(&dialog, &QDialog::rejected, [&] { ++rejected; });

  dialog.show();
  row.buttons[0]->click();
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(accepted, 0);
  EXPECT_TRUE(dialog.isVisible());

  taken = true;
  row.buttons[0]->click();
  EXPECT_EQ(applied, 2);
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());

  dialog.show();
  row.buttons[1]->click();
  EXPECT_EQ(applied, 2);
  EXPECT_EQ(rejected, 1);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace vm
