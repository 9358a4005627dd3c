#pragma once
// "О программе...": the product name, the version and the links to the product page and
// the maker's page. The addresses are settings of the program folder (ABOUTWEB: line 1 the
// product page, line 2 the maker's page), empty by default; a link without an address, or
// with an unsafe one, says so instead of opening anything.
#include <QDialog>
#include <string>

class QLabel;

namespace vm {

struct AboutLinks {
  std::string productPage;  // "https://host/velmora-8.htm" or empty
  std::string makerPage;
};
// ABOUTWEB read and checked: an address that is not https (or http to this computer) is
// left empty.
AboutLinks readAboutLinks();

class AboutWindow : public QDialog {
  Q_OBJECT
 public:
  explicit AboutWindow(QWidget* parent = nullptr);
  QLabel* productLink() const { return product_; }
  QLabel* makerLink() const { return maker_; }

 private:
  void open(const std::string& address);
  QLabel* product_ = nullptr;
  QLabel* maker_ = nullptr;
};

}  // namespace vm
