#include "ui/common/file_dialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

namespace navo {

void fitFileDialogColumns(QFileDialog& dialog) {
    auto fit = [&dialog] {
        for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
            view->header()->resizeSections(QHeaderView::ResizeToContents);
            view->header()->setStretchLastSection(false);
        }
    };
    // The list is filled once the folder has been read, after the dialog has been shown.
    for (QFileSystemModel* model : dialog.findChildren<QFileSystemModel*>())
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, fit);
    fit();
}

QString chooseFileToOpen(QWidget* owner, const QString& caption, const QString& folder,
                         const QStringList& filters) {
    QFileDialog dialog(owner, caption, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(780, 460);
    fitFileDialogColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace navo
