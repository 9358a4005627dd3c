#pragma once
// "О программе...": the product name, the version and the links to the product page and
// the maker's page. The shell gives the addresses (settings of the program folder, empty by
// default); a link is shown only when its address is set.
#include <QDialog>
#include <string>

class QLabel;

namespace vm {

struct AboutLinks {
  std::string productPage;  // "https://host/velmora-8.htm" or empty
  std::string makerPage;
};
// Where the links lead, asked at each click (an address set meanwhile counts).
class AboutLinkSource {
 public:
  virtual ~AboutLinkSource() = default;
  virtual AboutLinks aboutLinks() const = 0;
};

class AboutWindow : public QDialog {
  Q_OBJECT
 public:
  explicit AboutWindow(const AboutLinkSource& links, QWidget* parent = nullptr);
  QLabel* productLink() const { return product_; }
  QLabel* makerLink() const { return maker_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void open(const std::string& address);
  const AboutLinkSource& links_;
  QLabel* product_ = nullptr;
  QLabel* maker_ = nullptr;
};

}  // namespace vm
