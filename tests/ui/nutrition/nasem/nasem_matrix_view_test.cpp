// The read-only feed matrix of a NASEM sample ration: its rows, shading, captions and columns from the
// description table, and the Ok button.
#include "ui/nutrition/nasem/nasem_matrix_view.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "core/library/library_fixture.h"
#include "core/nutrition/nasem/nasem_library.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

// A library of three feeds whose nutrient fields are described by the codes DM, blank, CP and DM.
struct MatrixFixture {
    // Declared before servers, which is built from both: members are initialised in declaration
    // order and destroyed in reverse, so the folder and prompter outlive it.
    test::TempDir dir;
    test::ScriptedPrompter prompter;
    ReferenceMatrixServers servers{prompter, dir.path()};
    std::vector<NasemLibraryRecord> records;

    MatrixFixture() {
        test::writeDescriptions(dir.path(), LibraryType::NASEM21, {{"DM", "%"}, {"CP", "% KM"}});
        std::vector<DbfField> fields = NASMAT_STRUCTCREATE();
        // Keeps the first seven fields of the structure as the descriptive ones; DM and CP then
        // land at columns 7 and 8, the indexes the tests use.
        fields.resize(7);
        for (const char* name : {"DM", "CP"}) fields.push_back({name, 'C', 11, 0});
        test::writeMatrix(
            dir.path(), LibraryType::NASEM21,
            {{{"UID", "A1"}, {"FD_INDEX", "1"}, {"FD_NAME", "Arpa"}, {"DM", "88"}, {"CP", "11.5"}},
             {{"UID", "A2"}, {"FD_INDEX", "2"}, {"FD_NAME", "Saman"}, {"DM", "90"}, {"CP", "4"}},
             {{"UID", "A3"}, {"FD_INDEX", "3"}, {"FD_NAME", "Soya"}, {"DM", "89"}, {"CP", "44"}}},
            fields);
    }
};

QString header(const QTableView* grid, int column) {
    return grid->model()->headerData(column, Qt::Horizontal).toString();
}
QString cell(const QTableView* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

TEST(NasemMatrixView, RowsShadingAndOneColumnPerCode) {
    MatrixFixture f;
    auto library = readNasemLibrary(f.servers);
    ASSERT_TRUE(library);
    const auto before = *library;
    NSM_OMAT_SHOW_WIND view(nullptr);
    view.POSTINIT(*library, f.servers);
    const QTableView* grid = view.grid();
    EXPECT_EQ(view.windowTitle(), "NASEM Rasyon Yem Maddeleri Matrisi");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    ASSERT_EQ(grid->model()->columnCount(), 9);  // seven descriptive, then DM and CP
    // A heading has two lines: a descriptive column leaves the first one empty, while a nutrient
    // column puts its code and a comma there and its unit below.
    EXPECT_EQ(header(grid, 0), "\nUID");
    EXPECT_EQ(header(grid, 2), "\nFeed Ingredient Name");
    EXPECT_EQ(header(grid, 7), "DM,\n%");
    EXPECT_EQ(header(grid, 8), "CP,\n% KM");
    EXPECT_EQ(cell(grid, 1, 2), "Saman");
    // The text "88" written by the fixture is shown with four decimals.
    EXPECT_EQ(cell(grid, 0, 7), "88.0000");
    EXPECT_EQ(cell(grid, 2, 8), "44.0000");
    // Rows 0 and 2 must carry a background and row 1 none; the streamed row number tells which one
    // failed.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(grid->model()->index(row, 8).data(Qt::BackgroundRole).isValid(), row != 1) << row;
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The edit triggers belong to the view; the flag checks that the model itself offers no
    // editing.
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 7)) & Qt::ItemIsEditable);

    auto* ok = view.findChild<QPushButton*>("PB_OKEY");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), "&Tamam");
    EXPECT_EQ(ok->toolTip(), "Tamam");
    // Shown first, because a window never shown is also not visible and the check after the click
    // would prove nothing.
    view.show();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(library->size(), before.size());
    EXPECT_EQ((*library)[2].Fd_Name, "Soya");
}

TEST(NasemMatrixView, WithoutTheDescriptionTableTheDescriptiveColumnsStay) {
    MatrixFixture f;
    // Read while the description table still exists, so the records are in memory before the file
    // is removed and only the view meets its absence.
    const auto library = readNasemLibrary(f.servers);
    ASSERT_TRUE(library);
    std::filesystem::remove(f.dir / std::string(libraryLayout(LibraryType::NASEM21).descFile));
    NSM_OMAT_SHOW_WIND view(nullptr);
    view.POSTINIT(*library, f.servers);
    // The nine columns of the full case lose DM and CP, while the three feeds keep their rows.
    EXPECT_EQ(view.grid()->model()->columnCount(), 7);
    EXPECT_EQ(view.grid()->model()->rowCount(), 3);
    EXPECT_FALSE(f.prompter.messages.empty());  // the opener said why

    // A ration without feeds, with the description table still gone, must give an empty grid.
    NSM_OMAT_SHOW_WIND empty(nullptr);
    empty.POSTINIT({}, f.servers);
    EXPECT_EQ(empty.grid()->model()->rowCount(), 0);
}

}  // namespace
}  // namespace navo
