#pragma once
// " Совмещение": two archive charts compared on one tall sheet. The window takes the two
// picks of the archive, asks where each owner was at the last solar return before the
// partner's moment, computes the pair and its work files, and draws the sheet; its menus
// narrow the aspects, choose a topic to highlight, print, save and copy the sheet.
#include "core/utf8text.h"
#include "synastry/sheethighlight.h"
#include "synastry/synastryclick.h"
#include "synastry/synastrydocument.h"
#include "synastry/synastrypair.h"
#include "synastry/synastrysheet.h"
#include "drawing/pagesettings.h"
#include "drawing/pictureexport.h"
#include "drawing/ui/archivedfilesmenu.h"
#include "drawing/ui/sheetimageview.h"
#include "core/utf8text.h"

#include <QImage>
#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QScrollArea;

namespace vm {

class ChartSettingsValues;

class SheetImageView;
class PageSetupWindow;

// What the synastry window asks of the shell.
class SynastryShell {
 public:
  virtual ~SynastryShell() = default;
  // The place chooser for the return of partner 1 or 2 (Windows-1251 caption, question
  // and atlas coordinates); the place, or nothing when the chooser was closed.
  virtual std::optional<EarthPlace> askReturnPlace(int partner, const std::string& caption,
                                                   const std::string& question,
                                                   const std::string& atlasCoordinates) = 0;
  // The main window shows the pair combined on its wheel.
  virtual void showCombinedChart(const SynastryPair& pair) = 0;
  // The polar house system of the main window's charts (line 2 of Z as the shell's
  // settings values hold it).
  virtual HouseSystem polarHouseSystem() = 0;
  // "Имена...": the archive for a new first pick.
  virtual void chooseCharts() = 0;
  // The orbs window on XC or XV; the house-system window over HOUSES-S.
  virtual void openOrbs(const std::string& setName, const QString& caption) = 0;
  virtual void openHouseSystems() = 0;
  virtual void openHelpTopic(const Utf8Text& title) = 0;
  // A file just written at the user's command, with its program: a failed open says first
  // that it was saved, and where.
  virtual void openSavedFile(const QString& path) = 0;
  virtual void openArchivedFiles(PictureFormat format) = 0;
  // The text of a right click for the click-to-read window (Windows-1251 lines, the text
  // file behind it); shown or, with show false, hidden.
  virtual void readText(const std::vector<std::string>& lines, const std::string& sourceFile,
                        bool show) = 0;
  // The composed document saved in its archive folder and opened (read aloud when asked).
  virtual void saveDocument(const ComposedDocument& document, bool readAloud) = 0;
  // A text file of the folder TEXTS opened for editing.
  virtual void openSourceText(const std::string& relativePath) = 0;
  // The open dialog on an archive folder of the documents (UTF-8, relative).
  virtual void openArchiveFolder(const std::string& folderUtf8, bool readAloud) = 0;
  // A message for the user (UTF-8), over the window that has it to say.
  virtual void message(QWidget* window, const QString& text) = 0;
  // The sheet's colours: the design's page, table and header backgrounds.
  virtual std::array<int, 3> designColours() const = 0;
};

class SynastryWindow : public QMainWindow, private ArchiveFolderOpener, private SheetImageClicks {
 public:
  // The window works on the pair its owner hands in and keeps for the whole run.
  // The sheet's aspect colours (ZR) come from `settings`, the shell's values.
  SynastryWindow(SynastryShell& shell, SynastryPair& pair, ChartSettingsValues& settings, QWidget* parent = nullptr);
  ~SynastryWindow() override;

  // The first pick of the archive: the chart is read and the sheet emptied. Empty on
  // success, else the message (shown too).
  std::string takeFirstPick(const std::string& archiveId);
  // The second pick: false when it is the first chart again (the archive should be
  // offered again); otherwise the pair is computed, the return places asked and the sheet
  // drawn.
  bool takeSecondPick(const std::string& archiveId);
  // A new pick begins elsewhere ("Совмещение..." of the main window): the sheet is emptied.
  void resetSheet();

  // Both charts computed with the orb set and the house systems the settings values hold.
  SynastryStep computePair(SynastryPair& p);
  // The pair anew after new orbs (the work files and the sheet); after new house systems
  // also the arcs.
  void recompute();
  void recomputeWithArcs();

  void setTopic(SynastryTopic topic);
  SynastryTopic topic() const { return topic_; }
  void setExactAspects(bool on);
  void setPartileAspects(bool on);
  void showAllAspects();

  // The sheet as drawn last, and the height it takes.
  const QImage& sheetImage() const { return image_; }
  int sheetHeight() const { return sheetHeight_; }
  // The sheet drawn for an export or the clipboard: 780 wide, exactly the sheet's height.
  QImage picture() const;
  // Draws the sheet 550 units below a double chart in a picture of the main window.
  void drawBelowChart(PaintSink& sink) const;
  // The inputs of a drawing, read from the work files.
  SynastrySheetInput readSheetInput() const;
  // The name the save dialog proposes: "A - B." + extension, made safe.
  QString exportFileName(PictureFormat format) const;
  // Saves the picture under the path; empty on success, else the reason (UTF-8).
  Utf8Text exportTo(const std::filesystem::path& path, PictureFormat format) const;
  // Prints the whole sheet on one page; empty on success, else the reason (UTF-8).
  Utf8Text print(QPrinter& printer, const PageValues& page, int proportion) const;

  // Redraws the screen sheet.
  void redraw();
  // A right click at sheet point (x, y).
  void rightClickAt(int x, int y);
  // The document of a kind ("Интерпретация").
  void composeDocument(SynastryTextKind kind);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // ArchiveFolderOpener
  void openArchiveFolder(PictureFormat format) override;
  // SheetImageClicks
  void sheetDoubleClicked() override { setTopic(SynastryTopic::None); }
  void sheetRightClicked(int x, int y) override { rightClickAt(x, y); }
  void buildMenus();
  void refreshMenus();
  void showMessage(const std::string& cp1251);
  bool askReturnPlace(int partner, SynastryChart& a, const SynastryChart& b);
  void finishPair();
  void saveAs(PictureFormat format);
  void copyToClipboard();
  void printWithPageSetup();

  SynastryShell& shell_;
  SynastryPair& pair_;  // the two charts compared, owned by the shell
  ChartSettingsValues& settings_;
  QScrollArea* scroll_ = nullptr;
  SheetImageView* view_ = nullptr;
  QLabel* topicLabel_ = nullptr;
  QImage image_;
  int sheetHeight_ = 600;
  Utf8Text lastColourFailure_;  // the unreadable ZR last told
  SynastryTopic topic_ = SynastryTopic::None;
  SynastryClickState clicks_;
  QAction* exact_ = nullptr;
  QAction* partile_ = nullptr;
  QAction* allAspects_ = nullptr;
  QAction* cancelTopic_ = nullptr;
  QAction* helpFirst_ = nullptr;
  QAction* readDocument_ = nullptr;
  QAction* readArchive_ = nullptr;
  std::array<QAction*, 5> documents_{};
  std::array<QAction*, 5> topics_{};
  PageSetupWindow* pageSetup_ = nullptr;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace vm
