/*
 * Builds the windows that show and speak text around one speech engine and one shell object,
 * through which they call back into the rest of the program. Construction order matters: the
 * engine and the shell come first because the three windows take references to them, and the click
 * reading and the aspect table come last because they take the finished windows. Menu actions are
 * then tied to help topics, and the destructor takes the windows down while the engine and the
 * shell still exist.
 */
#include "app/speechwindowset.h"

#include "app/programstate.h"
#include "ui/messages.h"
#include "app/aspecttablewindowset.h"
#include "app/chartclickreading.h"
#include "app/documentwindowset.h"
#include "app/helpcommands.h"
#include "ui/helpkey.h"
#include "app/mainshell.h"
#include "app/modestate.h"
#include "chart/chartcontext.h"
#include "ui/failureguard.h"
#include "interp/ui/desktopopener.h"
#include "interp/ui/documentoutputwindow.h"
#include "interp/ui/espeakspeechengine.h"
#include "interp/ui/helpviewerwindow.h"
#include "interp/ui/speechreaderwindow.h"
#include "interp/ui/speechsettingswindow.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace vm {

void ShowInReader(SpeechReaderWindow& reader, const QString& text, const std::string& sourceFile) {
  // Clears only the minimised bit, so a maximised reader stays maximised.
  reader.setWindowState(reader.windowState() & ~Qt::WindowMinimized);
  reader.showText(text, sourceFile);
}

// The shell of the reading windows and of the speech settings.
class SpeechWindowSet::Shell : public SpeechReaderShell, public SpeechSettingsShell {
 public:
  // Keeps the set and not its windows: the shell is built before them, so settings_ is looked up
  // at each call, when it has been filled.
  explicit Shell(SpeechWindowSet& set) : set_(set) {}
  void openHelp(const Utf8Text& title) override { OpenHelpTopic(title); }
  void showSpeechSettings() override { set_.settings_->showWindow(); }
  void keepEditedDictionary() override { set_.settings_->saveEditorIfChanged(); }
  int readingColour() const override { return ProgramChartContext().store.settings.design.helpBackground; }
  void openOnDesktop(const std::filesystem::path& file) override { SharedDesktopOpener().open(file); }
  void openSourceText(const std::string& readerTextFile, const QStringList& shownLines) override {
    OpenSourceText(set_.main_.documentWindowSet().output(), readerTextFile, shownLines);
  }

 private:
  SpeechWindowSet& set_;
};

SpeechWindowSet::SpeechWindowSet(MainShell& main) : main_(main) {
  engine_ = std::make_unique<EspeakSpeechEngine>();
  shell_ = std::make_unique<Shell>(*this);
  SpeechSettings& speech = SharedSpeechSettings();
  settings_ = new SpeechSettingsWindow(*engine_, speech, *shell_, &main_.topWindow());
  reader_ = new SpeechReaderWindow(*engine_, speech, *shell_, &main_.topWindow());
  helpViewer_ = new HelpViewerWindow(*engine_, speech, *shell_, &main_.topWindow());
  main_.setHelpViewer(helpViewer_);
  clickReading_ = std::make_unique<ChartClickReading>(main_, *reader_);
  aspectTable_ = std::make_unique<AspectTableWindowSet>(main_, *reader_, *helpViewer_);

  connectMenus();
  qApp->installEventFilter(new HelpKeyFilter(helpViewer_));  // F1 presses a window's "Справка"
}

// The main shell's pointer to the viewer is cleared before the viewer is deleted, so it is not
// left pointing at a dead window. The engine and the shell are members, destroyed only after this
// body has run.
SpeechWindowSet::~SpeechWindowSet() {
  // The windows go before the engine and the shell they call (they are the main window's
  // children, which would otherwise outlive it).
  main_.setHelpViewer(nullptr);
  delete helpViewer_;
  delete reader_;
  delete settings_;
}

void SpeechWindowSet::openHelpTopic(const Utf8Text& title) { helpViewer_->openTopic(title); }

void SpeechWindowSet::closeHelpViewer() { helpViewer_->close(); }

void SpeechWindowSet::loadSpeechSettings() { settings_->load(); }

void SpeechWindowSet::putHelpViewerAsideForExchange() {
  const Utf8Text kExchangeTopic = "Обмен параметрами";
  // Only a visible viewer on this very topic comes back; a viewer on another topic is just closed.
  // The topic and the scroll position are read before close(), and the delayed call returns the
  // reader to the same spot 200 ms later.
  const bool reopen = helpViewer_->isVisible() && helpViewer_->topicTitle() == kExchangeTopic;
  const int scroll = reopen ? helpViewer_->scrollPosition() : 0;
  helpViewer_->close();
  if (reopen)
    GuardedSingleShot(200, helpViewer_, [this, kExchangeTopic, scroll] { helpViewer_->openTopic(kExchangeTopic, scroll); });
}

void SpeechWindowSet::connectMenus() {
  for (const HelpMenuCommand& c : HelpMenuCommands()) {
    // Copied so that the lambda owns its title: the connection lives on after this pass of the
    // loop.
    const Utf8Text title = c.title;
    QObject::connect(main_.action(c.item), &QAction::triggered, helpViewer_,
                     GuardedCommand(helpViewer_, [title] { OpenHelpTopic(title); }));
  }
  // The chart kind is read when the item is pressed, so the topic follows the chart of that moment
  // and not the one at start-up.
  QObject::connect(main_.action(MenuItemId::RadixDescription), &QAction::triggered, helpViewer_,
                   GuardedCommand(helpViewer_, [] { OpenHelpTopic(RadixDescriptionTitle(SharedModeState().chart.kind)); }));
  // The answer is not used: OK and Cancel both just close the box.
  QObject::connect(main_.action(MenuItemId::HelpAstroSymbols), &QAction::triggered, helpViewer_, GuardedCommand(helpViewer_, [this] {
                     ShowMessageBox(
                         &main_.topWindow(), QMessageBox::Information, QStringLiteral("Астрологические символы"),
                         QStringLiteral(" Если на карте отображаются не все астрологические символы,  \n"
                                        " нажмите кнопку ОК и запустите программу повторно. Если и это  \n"
                                        " не помогает, откройте в меню 'Справка -- Руководство пользователя'  \n"
                                        " и выполните изложенные там рекомендации.  "),
                         QMessageBox::Ok | QMessageBox::Cancel);
                   }));
}

}  // namespace vm
