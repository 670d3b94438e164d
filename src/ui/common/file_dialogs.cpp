#include "ui/common/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

#include "ui/common/help_key.h"

namespace navo {

namespace {

// The type column of Qt's file list (name, size, type, date).
constexpr int kTypeColumn = 2;

// Shows the program's own files under their Turkish type names in the dialog's list, where the desktop's
// type database does not know them (before the program is installed) and would say "unknown".
class ProgramFileTypes : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() == kTypeColumn) {
            const QString name =
                QIdentityProxyModel::data(index.siblingAtColumn(0), Qt::DisplayRole).toString();
            const QString type = programFileType(name);
            if (!type.isEmpty()) return type;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

QString programFileType(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    if (ext == QLatin1String("RVD")) return QStringLiteral("NAVO_Qvz rasyon dosyası");
    if (ext == QLatin1String("OVD")) return QStringLiteral("NAVO_Tev rasyon dosyası");
    // Only the upper-case ".MAK": a lower-case one is a makefile fragment.
    if (QFileInfo(fileName).suffix() == QLatin1String("MAK"))
        return QStringLiteral("NAVO_Qvz NRC örnek rasyonu");
    if (ext == QLatin1String("NSM")) return QStringLiteral("NAVO_Qvz NASEM örnek rasyonu");
    return {};
}

void nameProgramFileTypes(QFileDialog& dialog) {
    // Qt's own dialog shows its list through the proxy; a desktop dialog names the types itself.
    dialog.setProxyModel(new ProgramFileTypes(&dialog));
}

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

namespace {

// Qt's file dialog with the help section F1 opens in it (null: its owner's). A desktop's own dialog,
// where the desktop offers one, keeps its own keys.
class ProgramFileDialog final : public QFileDialog, public HelpTopicOwner {
  public:
    ProgramFileDialog(QWidget* owner, const QString& caption, const QString& folder, const char* helpTopic)
        : QFileDialog(owner, caption, folder), helpTopic_(helpTopic) {}
    const char* helpTopic() const override { return helpTopic_; }

  private:
    const char* helpTopic_;
};

// Shows a chooser set up for open or save with the program's filters, list and size; whether the user
// chose a file.
bool runFileDialog(QFileDialog& dialog, const QStringList& filters) {
    dialog.setNameFilters(filters);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(780, 460);
    nameProgramFileTypes(dialog);
    fitFileDialogColumns(dialog);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
}

}  // namespace

QString chooseFileToOpen(QWidget* owner, const QString& caption, const QString& folder,
                         const QStringList& filters, const char* helpTopic) {
    ProgramFileDialog dialog(owner, caption, folder, helpTopic);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!runFileDialog(dialog, filters)) return {};
    return dialog.selectedFiles().front();
}

}  // namespace navo

namespace navo {

SaveChoice chooseFileToSave(QWidget* owner, const QString& caption, const QString& initial,
                            const QStringList& filters, const char* helpTopic) {
    ProgramFileDialog dialog(owner, caption, initial, helpTopic);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the caller asks itself
    if (!runFileDialog(dialog, filters)) return {};
    return {dialog.selectedFiles().front(), dialog.selectedNameFilter()};
}

}  // namespace navo
