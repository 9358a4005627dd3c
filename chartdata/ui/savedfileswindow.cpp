/*
 * Lists the saved files of one folder and lets the user open, delete or create them. showFolder()
 * sets the folder and fills the list; after a deletion the list is rebuilt from names(), so it
 * shows what is really left. Opening and creating close the window first and then carry on with
 * the result.
 */
#include "chartdata/ui/savedfileswindow.h"
#include "ui/buttonrow.h"

#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {
namespace {

// Each row keeps the file name under this role, because the text shown comes from shownText() and
// need not equal it.
constexpr int kFileNameRole = Qt::UserRole;
constexpr int kTickMs = 10;

}  // namespace

SavedFilesWindow::SavedFilesWindow(const SavedFilesTexts& texts, QWidget* parent)
    : QDialog(parent), texts_(texts) {
  auto* root = new QVBoxLayout(this);
  root->addWidget(new QLabel(texts.heading.toQString(), this));
  list_ = new QListWidget(this);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The filter sees keys before the list does, which lets Delete and Escape work while the list
  // has the focus.
  list_->installEventFilter(this);
  root->addWidget(list_);
  const auto buttons =
      MakeButtonRow(this, {"Открыть", "Удалить", "Удалить все", "Создать", "Закрыть"}, kNoStretch, 0);
  // The buttons come in the order of the captions above, so both lists must change together.
  auto [open, remove, removeAll, create, close] = buttons.buttons;
  create_ = create;
  root->addLayout(buttons.layout);
  connect(open, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&SavedFilesWindow::openSelected, this)));
  connect(list_, &QListWidget::itemDoubleClicked, this, &SavedFilesWindow::openSelected);
  connect(remove, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&SavedFilesWindow::deleteSelected, this)));
  connect(removeAll, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&SavedFilesWindow::deleteAll, this)));
  connect(create_, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            accept();
            // The handler runs from the event loop once the window has closed, and is looked up
            // only then; an unset one is skipped.
            GuardedSingleShot(kTickMs, this, [this] {
              if (onCreate) onCreate();
            });
          }));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  resize(460, 320);
}

void SavedFilesWindow::showFolder(const QString& caption, const std::filesystem::path& folder) {
  setWindowTitle(caption);
  folder_ = folder;
  refill();
}

void SavedFilesWindow::refill() {
  list_->clear();
  for (const std::string& name : names()) {
    auto* item = new QListWidgetItem(shownText(name));
    item->setData(kFileNameRole, ToQString(name));
    list_->addItem(item);
  }
}

void SavedFilesWindow::openSelected() {
  const auto chosen = list_->selectedItems();
  if (chosen.isEmpty()) return;
  const std::string name = FromQString(chosen.front()->data(kFileNameRole).toString());
  // A file that cannot be loaded leaves the window open for another choice; opened() runs only
  // after a successful load and the closing.
  if (!load(name)) return;
  accept();
  opened(name);
}

void SavedFilesWindow::deleteSelected() {
  const auto chosen = list_->selectedItems();
  if (chosen.isEmpty()) return;
  if (!Messages().ask(this, windowTitle(), texts_.deleteOne.toQString(), true)) return;
  const std::string name = FromQString(chosen.front()->data(kFileNameRole).toString());
  std::error_code ec;
  // With an error code the call reports failure instead of throwing, and a file already gone is
  // not an error.
  std::filesystem::remove(pathOf(name), ec);
  if (ec) Messages().inform(this, texts_.deleteFailed.toQString());
  refill();
}

void SavedFilesWindow::deleteAll() {
  if (!Messages().ask(this, windowTitle(), texts_.deleteAll.toQString(), true)) return;
  for (const std::string& name : names()) {
    std::error_code ec;
    std::filesystem::remove(pathOf(name), ec);
    if (ec) {
      Messages().inform(this, texts_.deleteFailed.toQString());
      // Stops at the first failure, so there is one message at most. If the third of five files
      // fails, two are gone and three stay listed.
      break;
    }
  }
  refill();
}

bool SavedFilesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) {
      deleteSelected();
      return true;
    }
    if (key == Qt::Key_Escape) {
      // Escape in the list closes with accept(), like the close button, where QDialog by itself
      // would reject.
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace vm
