#pragma once
// The web place lookup: the user names a place (city, region, country, and if wished its
// Russian name); the lookup service set in PLACEWEB is asked, its answer checked, and a
// found place becomes an atlas line that the list window opening the lookup takes as its
// current line.
#include "chartdata/placelookup.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vm {

class PlaceLookupWindow : public QDialog {
  Q_OBJECT
 public:
  explicit PlaceLookupWindow(QWidget* parent = nullptr);

  // Clears the Russian name and keeps what the lookup is asked besides the place; the
  // caller then shows the window modally.
  void open(const PlaceWebSettings& settings, const PlaceLookupQuery& query);
  // "Найти": one exchange, answered later on the event loop (the window takes input
  // meanwhile). A found place is added to the atlas and the window closes.
  void find();
  bool waiting() const { return waitingFor_ != 0; }
  // The atlas line of the place found (as the atlas holds it), when there is one.
  const std::optional<std::string>& foundLine() const { return found_; }

  // The download; the window's own uses QtNetwork, tests put a loopback one in.
  PlaceFetch fetch;

  QLineEdit* cityField() const { return city_; }
  QLineEdit* russianNameField() const { return russianName_; }

 private:
  PlaceWebSettings settings_;
  PlaceLookupQuery query_;
  std::optional<std::string> found_;
  void answered(const std::optional<std::string>& body, const std::string& russianName);
  int exchanges_ = 0;   // the serial of the last exchange started
  int waitingFor_ = 0;  // the exchange whose answer is awaited; 0 when none
  QLabel* waiting_ = nullptr;
  QLineEdit *country_ = nullptr, *region_ = nullptr, *city_ = nullptr, *russianName_ = nullptr;
  QPushButton *find_ = nullptr, *close_ = nullptr;
};

}  // namespace vm
