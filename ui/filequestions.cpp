#include "ui/filequestions.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace vm {
namespace {

// The file list's column of the date of change.
constexpr int kDateColumn = 3;

// The file list as the dialog's model gives it, but the date of change written as a Russian
// reader writes it: Qt's model formats it in the environment's locale.
class RussianDates : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    if (index.column() == kDateColumn && role == Qt::DisplayRole)
      if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
        return QLocale(QLocale::Russian, QLocale::Russia)
            .toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
  }
};

QString ask(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
            QFileDialog::FileMode mode, QFileDialog::AcceptMode accept, QFileDialog::Options options) {
  QFileDialog dialog(parent, caption, start, filter);
  dialog.setOptions(options | QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(mode);
  dialog.setAcceptMode(accept);
  dialog.setProxyModel(new RussianDates(&dialog));
  dialog.setViewMode(QFileDialog::Detail);
  // The name takes the room left; size, kind and date are as wide as their texts.
  for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  dialog.resize(dialog.sizeHint().expandedTo(QSize(760, 460)));
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace

QString AskFileToOpen(QWidget* parent, const QString& caption, const QString& start, const QString& filter) {
  return ask(parent, caption, start, filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen, {});
}

QString AskFileToSave(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                      QFileDialog::Options options) {
  return ask(parent, caption, start, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave, options);
}

QString AskFolder(QWidget* parent, const QString& caption, const QString& start) {
  return ask(parent, caption, start, {}, QFileDialog::Directory, QFileDialog::AcceptOpen, QFileDialog::ShowDirsOnly);
}

}  // namespace vm
