/*
 * Checks the type names given to the program's ration files, first by asking programFileType
 * directly, then by reading the list of a file dialog that nameProgramFileTypes has prepared.
 */
#include "ui/common/file_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QTest>
#include <QTreeView>
#include <fstream>

#include "support/temp_dir.h"

namespace navo {
namespace {

TEST(FileDialogs, TheProgramsFilesHaveTurkishTypeNames) {
    struct Case {
        const char* name;
        const char* type;
    };
    // An empty type means the name is not one of the program's. Letter case can matter: inek.MAK
    // has a type and rules.mak has none, while .rvd counts in both cases.
    for (const Case& c :
         {Case{"ÖRNEK SÜT RASYONU.RVD", "NAVO_Qvz rasyon dosyası"},
          Case{"eski.rvd", "NAVO_Qvz rasyon dosyası"}, Case{"yedek.OVD", "NAVO_Tev rasyon dosyası"},
          Case{"inek.NSM", "NAVO_Qvz NASEM örnek rasyonu"}, Case{"inek.MAK", "NAVO_Qvz NRC örnek rasyonu"},
          Case{"rules.mak", ""}, Case{"rapor.pdf", ""}})
        EXPECT_EQ(programFileType(QString::fromUtf8(c.name)), QString::fromUtf8(c.type)) << c.name;
}

// The open dialog's list names a ration file's type instead of the desktop's "unknown".
TEST(FileDialogs, TheDialogListShowsTheTypeName) {
    test::TempDir dir;
    std::ofstream(dir / "ÖRNEK SÜT RASYONU.RVD") << "x";
    QFileDialog dialog(nullptr, "Aç...", QString::fromStdString(dir.path().string()));
    // Only Qt's own dialog has child widgets to search; a native one would leave findChildren
    // without the list.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    nameProgramFileTypes(dialog);
    dialog.show();
    QTreeView* list = nullptr;
    for (QTreeView* view : dialog.findChildren<QTreeView*>())
        if (view->objectName() == "treeView") list = view;
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* model = list->model();
    const QModelIndex root = list->rootIndex();
    // The file system model reads the folder in the background, so the row arrives some time after
    // show().
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == 1; }));
    EXPECT_EQ(model->index(0, 0, root).data().toString(), QString::fromUtf8("ÖRNEK SÜT RASYONU.RVD"));
    // Column 2 is the type column, after name and size.
    EXPECT_EQ(model->index(0, 2, root).data().toString(), QString::fromUtf8("NAVO_Qvz rasyon dosyası"));
}

}  // namespace
}  // namespace navo
