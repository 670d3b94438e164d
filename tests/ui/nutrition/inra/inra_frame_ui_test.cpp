// The INRA animal-type chooser as a user drives it, and the report command's choice: a member that is
// built runs in report mode, one that is not says so.
#include <gtest/gtest.h>

#include <QTest>

#include "../../common/dialog_driver.h"
#include "support/scripted_prompter.h"
#include "support/temp_session.h"
#include "ui/nutrition/inra/inra_commands.h"
#include "ui/nutrition/inra/inra_type_dialog.h"

namespace navo {
namespace {

TEST(InraTypeDialogTest, CodesFollowTheScreenOrder) {
    struct Case {
        std::vector<int> clicks;
        int code;
    };
    const Case cases[] = {
        {{}, 1},      // confirmed at once: the dairy cow
        {{3}, 3},     // "Büyüyen/Besi Sığırı" stands third on screen
        {{4}, 4},     // "Iskarta İnek"
        {{6, 5}, 5},  // "Keçi" then "Koyun": only "Koyun" stays
        {{2}, 2},
    };
    for (const auto& c : cases) {
        InraTypeDialog d(nullptr);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_TRUE(d.button(1)->isChecked());
        for (int click : c.clicks) d.button(click)->click();
        int checked = 0;
        for (int i = 1; i <= 6; ++i) checked += d.button(i)->isChecked() ? 1 : 0;
        EXPECT_EQ(checked, 1);
        d.okButton()->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.ITYPE(), c.code);
    }
    InraTypeDialog d(nullptr);
    d.button(4)->click();
    d.cancelButton()->click();
    EXPECT_EQ(d.ITYPE(), 0);
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST(InraReportCommand, RunsTheChosenMemberInReportMode) {
    int answer = 4;
    RequirementModelPlugins chooser;
    chooser.chooseInraType = [&answer](QWidget*) { return answer; };
    test::TempSession session;
    test::ScriptedPrompter prompter;
    std::vector<ModelMode> ran;
    InraMemberRuns members;
    const auto record = [&ran](QWidget*, Prompter&, ModelRunContext& c) {
        ran.push_back(c.mode);
        return std::optional<RequirementSet>{};
    };
    members[RequirementModelId::InraCullCow] = record;
    members[RequirementModelId::InraLamb] = record;

    runInraReport(
        nullptr, session, prompter, [] {}, chooser, members);
    EXPECT_EQ(ran, std::vector<ModelMode>{ModelMode::Report});
    EXPECT_TRUE(prompter.messages.empty());

    answer = 5;  // sheep, the kind chooser cancelled: the growing lamb
    runInraReport(
        nullptr, session, prompter, [] {}, chooser, members);
    EXPECT_EQ(ran, (std::vector<ModelMode>{ModelMode::Report, ModelMode::Report}));

    answer = 0;  // cancelled: nothing
    runInraReport(
        nullptr, session, prompter, [] {}, chooser, members);
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_TRUE(prompter.messages.empty());
}

}  // namespace
}  // namespace navo
