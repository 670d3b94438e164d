// The roughage and concentrate shares in the header of every ration window with a cost bar (the feed
// window, the comparison window, the compact window) after a solve of a ration whose feeds all came
// from the feed picker: the ration had no feeds, so no automatic groups, when the window opened.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <type_traits>

#include "../../core/app/ration_fixture.h"
#include "base_library.h"
#include "core/ration/cell_text.h"
#include "shell_fixture.h"
#include "support/dialog_fakes.h"
#include "ui/windows/compact_window.h"
#include "ui/windows/comparison_window.h"
#include "ui/windows/feed_window.h"

namespace navo {
namespace {

// The three feeds of the test ration in the library; the maize silage is the roughage.
std::vector<test::FeedRecord> threeFeeds() {
    struct Feed {
        const char *name, *group, *price, *dm, *energy, *protein;
    };
    const Feed feeds[] = {{"Arpa", "Kesif", "0.30", "88", "2.0", "90"},
                          {"Soya küspesi", "Kesif", "0.60", "89", "2.1", "490"},
                          {"Mısır silajı", "Kaba", "0.15", "90", "1.2", "150"}};
    std::vector<test::FeedRecord> records;
    int code = 0;
    for (const Feed& f : feeds)
        records.push_back({{"KOD", std::to_string(++code)},
                           {"YM_ADI", f.name},
                           {"GRUBU", f.group},
                           {"FIATI", test::num(f.price)},
                           {"KM", test::num(f.dm)},
                           {"NE_L", test::num(f.energy)},
                           {"HP", test::num(f.protein)}});
    return records;
}

class HeaderShares : public test::ShellFixture {
  public:
    HeaderShares() {
        startShell(1400, 800);
        // The nutrients and limits of the three-feed ration, no feed yet.
        session.problem.replaceData(test::threeFeedProblem(0));
    }

    // Opens the window `name` of class W, adds the library's three feeds through its picker and solves.
    template <typename W>
    EntryWindow* solvePickedRation(const char* name) {
        W* w = openChild<W>(name, SSHELLWINDOW::ChildShow::Maximised);
        EXPECT_NE(w, nullptr);
        if (!w) return nullptr;
        if constexpr (std::is_same_v<W, BYM_GIR_WIN>)
            w->picker = &picker;
        else
            w->feedPicker = &picker;
        w->matcher = &matcher;
        w->YEMMADEKLE();
        EXPECT_EQ(session.problem.feedCount(), 3u);
        EXPECT_EQ(session.problem.groupCount(), 0u);
        session.problem.updateCanSolve(true);
        EXPECT_TRUE(w->PBCOZUM());
        QApplication::processEvents();
        return w;
    }

    // The share of the named feeds in the solution's dry matter, as the reports add it up.
    double shareOf(std::initializer_list<const char*> names) const {
        double amount = 0;
        const auto& keys = session.problem.feedNames();
        for (const char* name : names)
            for (std::size_t i = 0; i < keys.size(); ++i)
                if (keys[i] == name)
                    amount += cellNumber(session.problem.feedCell(i, FeedColumn::OptimalAmount));
        return amount / session.problem.results().nTotalDM * 100.0;
    }

    test::BaseLibrary library{session, threeFeeds()};
    test::ScriptedFeedPicker picker{{"Arpa", "Soya küspesi", "Mısır silajı"}};
    test::ScriptedMatcher matcher;
};

TEST_F(HeaderShares, EveryHeaderShowsTheSharesOfAPickedRationAfterASolve) {
    struct Case {
        const char* window;
        std::function<EntryWindow*(HeaderShares&)> solve;
    };
    const Case cases[] = {
        {"BYM_GIR_WIN", [](HeaderShares& f) { return f.solvePickedRation<BYM_GIR_WIN>("BYM_GIR_WIN"); }},
        {"MAIN_ALGEBRAIC_WINDOW",
         [](HeaderShares& f) { return f.solvePickedRation<MAIN_ALGEBRAIC_WINDOW>("MAIN_ALGEBRAIC_WINDOW"); }},
        {"NQVZ_COMPACT_WIN",
         [](HeaderShares& f) { return f.solvePickedRation<NQVZ_COMPACT_WIN>("NQVZ_COMPACT_WIN"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        session.problem.replaceData(test::threeFeedProblem(0));
        EntryWindow* w = c.solve(*this);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(session.problem.results().cSolveStatus, "E");
        const double roughage = shareOf({"Mısır silajı"});
        const double concentrate = shareOf({"Arpa", "Soya küspesi"});
        ASSERT_GT(roughage, 0.0);
        ASSERT_GT(concentrate, 0.0);
        for (const auto& [box, share] :
             {std::pair{"SLE_KABYEM", roughage}, std::pair{"SLE_KESYEM", concentrate}}) {
            auto* edit = w->findChild<QLineEdit*>(box);
            ASSERT_NE(edit, nullptr) << box;
            EXPECT_FALSE(edit->text().trimmed().isEmpty()) << box;
            // The reports add up shares rounded per feed: a hundredth either way.
            EXPECT_NEAR(edit->text().trimmed().toDouble(), share, 0.011) << box;
        }
        w->CLOSE();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace navo
