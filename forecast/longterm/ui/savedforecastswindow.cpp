#include "forecast/longterm/ui/savedforecastswindow.h"

#include "chartdata/ui/failureguard.h"
#include "chartdata/ui/messages.h"
#include "core/cp1251.h"
#include "forecast/longterm/longtermfiles.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vm {
namespace {

// The first six characters of a name (year and month) only sort the list.
constexpr int kSortKeyLength = 6;
constexpr int kFileNameRole = Qt::UserRole;

}  // namespace

SavedLongTermForecastsWindow::SavedLongTermForecastsWindow(QWidget* parent) : QDialog(parent) {
  auto* root = new QVBoxLayout(this);
  root->addWidget(new QLabel(QString::fromUtf8("Долгосрочный астрологический прогноз"), this));
  list_ = new QListWidget(this);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->installEventFilter(this);
  root->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  auto add = [&](const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    buttons->addWidget(b);
    return b;
  };
  QPushButton* open = add("Открыть");
  QPushButton* remove = add("Удалить");
  QPushButton* removeAll = add("Удалить все");
  QPushButton* create = add("Создать");
  QPushButton* close = add("Закрыть");
  root->addLayout(buttons);
  connect(open, &QPushButton::clicked, this, &SavedLongTermForecastsWindow::openSelected);
  connect(list_, &QListWidget::itemDoubleClicked, this, &SavedLongTermForecastsWindow::openSelected);
  connect(remove, &QPushButton::clicked, this, &SavedLongTermForecastsWindow::deleteSelected);
  connect(removeAll, &QPushButton::clicked, this, &SavedLongTermForecastsWindow::deleteAll);
  connect(create, &QPushButton::clicked, this, [this] {
    accept();
    guardedSingleShot(10, this, [this] { if (onCreate) onCreate(); });
  });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  resize(460, 320);
}

void SavedLongTermForecastsWindow::showFolder(const QString& caption, const std::filesystem::path& folder) {
  setWindowTitle(caption);
  folder_ = folder;
  refill();
}

void SavedLongTermForecastsWindow::refill() {
  list_->clear();
  for (const std::string& name : ListSavedForecasts(folder_)) {
    auto* item = new QListWidgetItem(toQString(name.size() > kSortKeyLength ? name.substr(kSortKeyLength) : name).trimmed());
    item->setData(kFileNameRole, toQString(name));
    list_->addItem(item);
  }
}

void SavedLongTermForecastsWindow::openSelected() {
  const auto chosen = list_->selectedItems();
  if (chosen.isEmpty()) return;
  const std::string name = fromQString(chosen.front()->data(kFileNameRole).toString());
  SavedForecast saved;
  if (!RestoreSavedForecast(SavedForecastPath(folder_, name), &saved)) {
    messages().inform(this, boxText(" Файл прогноза повреждён или не читается.  \r\n"
                                    " Рабочие файлы прогноза оставлены без изменений.  "));
    return;
  }
  accept();
  if (onOpened) onOpened(name, saved);
}

void SavedLongTermForecastsWindow::deleteSelected() {
  const auto chosen = list_->selectedItems();
  if (chosen.isEmpty()) return;
  if (!messages().ask(this, windowTitle(), QString::fromUtf8("Удалить файл из архива?   "), true)) return;
  const std::string name = fromQString(chosen.front()->data(kFileNameRole).toString());
  std::error_code ec;
  std::filesystem::remove(SavedForecastPath(folder_, name), ec);
  if (ec) messages().inform(this, QString::fromUtf8(" Не удаётся удалить файл прогноза.  "));
  refill();
}

void SavedLongTermForecastsWindow::deleteAll() {
  if (!messages().ask(this, windowTitle(), QString::fromUtf8("Удалить файлы из архива?    "), true)) return;
  for (const std::string& name : ListSavedForecasts(folder_)) {
    std::error_code ec;
    std::filesystem::remove(SavedForecastPath(folder_, name), ec);
    if (ec) {
      messages().inform(this, QString::fromUtf8(" Не удаётся удалить файл прогноза.  "));
      break;
    }
  }
  refill();
}

bool SavedLongTermForecastsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) {
      deleteSelected();
      return true;
    }
    if (key == Qt::Key_Escape) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace vm
