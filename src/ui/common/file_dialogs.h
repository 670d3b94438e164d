// The program's open dialog over Qt's file dialog. Qt's own dialog (used where the desktop offers none)
// opens small, with a name column too narrow for the long Turkish names of ration files; this one opens
// larger and fits its columns to the names whenever a folder has been read.
#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace navo {

// Fits the columns of the dialog's detail list to their contents as each folder is read (nothing for
// a desktop dialog, which has its own list).
void fitFileDialogColumns(QFileDialog& dialog);

// The Turkish type name of one of the program's files ("NAVO_Qvz rasyon dosyası" for a ".RVD"), empty
// for any other file.
QString programFileType(const QString& fileName);
// Makes Qt's own dialog show the program's files under their type names (see programFileType).
void nameProgramFileTypes(QFileDialog& dialog);

// Asks for an existing file; empty when cancelled. `filters` as Qt's name filters ("PDF (*.pdf)");
// `helpTopic` the section F1 opens in the dialog (null: its owner's).
QString chooseFileToOpen(QWidget* owner, const QString& caption, const QString& folder,
                         const QStringList& filters, const char* helpTopic);

// The file a save dialog chose and the name filter it was chosen under; both empty when cancelled.
struct SaveChoice {
    QString path;
    QString filter;
};
// Asks for a file to save into (an existing one is not questioned here: the caller asks); F1 opens
// `helpTopic` (null: the owner's section).
SaveChoice chooseFileToSave(QWidget* owner, const QString& caption, const QString& initial,
                            const QStringList& filters, const char* helpTopic);

}  // namespace navo
