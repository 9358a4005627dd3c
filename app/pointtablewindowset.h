#pragma once
// The point tables of the menu "Таблицы" as the main window reaches them: the commands
// prepare the table window and raise their request flag; the dispatcher's tick then builds
// the table into its work file and shows it (registered as SharedAppServices().tables).
#include "app/appservices.h"
#include "chart/tablesearch.h"
#include "chart/ui/pointtablewindow.h"
#include "core/utf8text.h"

namespace vm {

class DocumentWindowSet;
class MainShell;
class PointTableWindowSet : public PointTableBuilder, private PointTableShell {
 public:
  PointTableWindowSet(MainShell& mainWindow, DocumentWindowSet& documents);

  void buildAsteroids() override;
  void buildMidpointsByLongitude() override;
  void buildMidpointsByDeclination() override;
  void buildArabicParts() override;
  void buildFixedStars() override;
  void followChart() override;

  PointTableWindow& window() { return *window_; }
  // The menu command of a table: the window prepared and the table asked of the dispatcher.
  void command(PointTableKind kind);
  // "Планетарная лестница": planets.htm written and opened in the browser.
  void planetaryLadder();

 private:
  void show(const TableLines& lines, const std::string& problem = {});
  void show(const TableLines& shown, const TableLines& searchForm, const std::string& problem);

  // What the table window asks: help, its saved documents in the document window, the
  // formulas of the parts in the text editor.
  void openHelp(const Utf8Text& title) override;
  void openDocument(const std::string& relativePath) override;
  void editFormulas() override;

  MainShell& main_;
  DocumentWindowSet& documents_;
  PointTableWindow* window_ = nullptr;
};

}  // namespace vm
