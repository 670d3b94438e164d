// A ration window against a small fake host, without a shell: what the window asks of the program goes
// through WindowHost, and its cost bar follows the problem's signals.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "../../core/app/ration_fixture.h"
#include "core/entry/solve_display.h"
#include "fake_window_host.h"
#include "grid_typing.h"
#include "ui/common/qt_text.h"
#include "ui/models/feed_table_model.h"
#include "ui/windows/cost_status_bar.h"
#include "ui/windows/feed_window.h"

namespace navo {
namespace {

class WindowOnFakeHost : public ::testing::Test {
  protected:
    WindowOnFakeHost() {
        host.data.problem.replaceData(test::threeFeedProblem());
        host.data.problem.updateCanSolve(true);
        window = std::make_unique<BYM_GIR_WIN>(host);
        window->resize(900, 500);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Closed first, as its MDI frame closes it in the program.
    ~WindowOnFakeHost() override { window->close(); }

    QString box(const char* name) const { return window->costBar()->box(name)->text(); }
    test::FakeWindowHost host;
    std::unique_ptr<BYM_GIR_WIN> window;
};

TEST_F(WindowOnFakeHost, TypedPriceReachesTheProblemAndTheCostBarFollowsTheSignals) {
    const int price = FeedTableModel::columnOf(FeedColumn::Price);
    EXPECT_TRUE(box("SLE_COZUM_MAL").trimmed().isEmpty());  // nothing solved yet

    test::typeIntoGrid(*window, 0, price, "0,35");
    EXPECT_EQ(host.data.problem.feedCell(0, FeedColumn::Price), "     0.3500");

    // The status button solves; the boxes show the new cost without the window being asked.
    QTest::mouseClick(window->costBar()->statusButton(), Qt::LeftButton);
    const double first = host.data.problem.results().nOptimalCost;
    EXPECT_GT(first, 0);
    EXPECT_EQ(box("SLE_COZUM_MAL"), qtText(costBoxTexts(host.data.problem).optimalCost));
    EXPECT_FALSE(box("SLE_COZUM_MAL").trimmed().isEmpty());

    // Every feed dearer: the next solve costs more, and the previous cost moves to its own box.
    for (int row = 0; row < 3; ++row) test::typeIntoGrid(*window, row, price, "2");
    QTest::mouseClick(window->costBar()->statusButton(), Qt::LeftButton);
    const double second = host.data.problem.results().nOptimalCost;
    EXPECT_GT(second, first);
    EXPECT_EQ(box("SLE_COZUM_MAL"), qtText(costBoxTexts(host.data.problem).optimalCost));
    EXPECT_EQ(box("SLE_OCOZUM_MAL"), qtText(costBoxTexts(host.data.problem).previousCost));

    // A change of the results from outside the window (a load replaces the problem) reaches the bar too.
    host.data.problem.replaceData(test::threeFeedProblem());
    EXPECT_TRUE(box("SLE_COZUM_MAL").trimmed().isEmpty());
}

}  // namespace
}  // namespace navo
