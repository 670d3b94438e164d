/*
 * Drives two dialogs, one that puts a feed into a group and one that defines a group, by clicks
 * and keys. A scripted prompter stands in for the message boxes: it records the messages and gives
 * prepared answers, so a test can check the question as well as what the dialog does next.
 * Outcomes are read from the dialog after it has closed. NSELECTED and ANSELECTED count from 1,
 * while grid rows and combo entries count from 0. Tests that type a name activate the dialog
 * first, because the name check hangs on focus.
 */
#include "ui/dialogs/group_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "dialogs_fixture.h"
#include "support/scripted_prompter.h"

using navo::test::buttonOf;
using navo::test::cell;
using navo::test::clickRow;
using navo::test::tickShown;

namespace {

// Three feeds, none of them ticked, and one group name, "Kaba", that is already taken. `members`
// runs parallel to `feedNames`, one flag for each feed. Tests of an existing group replace the
// flags and set `existingName`.
navo::GroupDefinitionInput threeFeeds() {
    navo::GroupDefinitionInput in;
    in.feedNames = {"Arpa", "Saman", "Yonca"};
    in.members.assign(3, false);
    in.groupNames = {"Kaba"};
    return in;
}

}  // namespace

TEST(GroupAssignDialog, ConfirmNeedsAChoiceAndTheCloseButtonIsOff) {
    navo::test::ScriptedPrompter prompter;
    navo::GRUP_ATAMA_DLG d(nullptr, "Arpa", {"Tahıllar", "Küspeler"});
    d.setPrompter(&prompter);
    d.show();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Grup Atama Diyaloğu"));
    EXPECT_EQ(d.label()->text(), "Arpa YM grubunu seçiniz");
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    buttonOf(&d, "Tamam")->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(prompter.messages.size(), 1u);  // no group picked: asked for
    EXPECT_EQ(prompter.last().text, "YM grubunu seçiniz!");
    EXPECT_EQ(d.focusWidget(), d.combo());
    // Escape is ignored as well, so with no close box the dialog is left through its buttons.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    d.combo()->setCurrentIndex(1);
    buttonOf(&d, "Tamam")->click();
    EXPECT_EQ(d.result(), 1);
    // Combo entry 1 is the second group, which is reported as 2.
    EXPECT_EQ(d.NSELECTED(), 2u);
}

TEST(GroupAssignDialog, AnswersTheRationsGroupQuestion) {
    navo::RationProblem p;
    p.setNutrientSystem(navo::NutrientSystem::Base);
    p.addGroup({"Tahıllar"});
    p.addGroup({"Küspeler"});
    p.addFeed({"Arpa"}, "Arpa");
    p.addFeed({"Soya küspesi"}, "Soya küspesi");
    // Answers with an empty list, not with an empty optional: the keys are known and there are
    // none, so neither feed counts as roughage and both are asked about.
    struct NoRoughage : navo::RoughageSource {
        std::optional<std::vector<std::string>> roughageKeys(navo::NutrientSystem) override {
            return std::vector<std::string>{};
        }
    } roughage;
    navo::QtGroupQuestion question(nullptr);
    int asked = 0;
    // Named as a std::function because the body passes `answer` on to whenModal again; a variable
    // declared with auto could not be used in its own initializer.
    std::function<void(navo::GRUP_ATAMA_DLG*)> answer = [&](navo::GRUP_ATAMA_DLG* d) {
        ++asked;
        if (asked == 1) {
            d->combo()->setCurrentIndex(0);
            buttonOf(d, "Tamam")->click();
            // The question for the second feed opens within the same ASKGRUPNAME call, so its
            // answer has to be set up here, before control goes back to that call.
            navo::test::whenModal<navo::GRUP_ATAMA_DLG>(answer);
        } else {
            buttonOf(d, "Atla...")->click();
        }
    };
    navo::test::whenModal<navo::GRUP_ATAMA_DLG>(answer);
    p.ASKGRUPNAME(question, roughage);
    EXPECT_EQ(asked, 2);
    // Rows are groups and columns are feeds. Arpa went into the first group. Soya küspesi was
    // skipped and belongs to none, so its column holds no member cell in either row.
    EXPECT_EQ(p.groupMatrix()[0], (navo::TextRow{navo::kMemberCell, navo::kNonMemberCell}));
    EXPECT_EQ(p.groupMatrix()[1], (navo::TextRow{navo::kNonMemberCell, navo::kNonMemberCell}));
}

TEST(GroupDefineDialog, RefusesOneFeedAndATakenName) {
    navo::test::ScriptedPrompter prompter;
    navo::GRUP_BELIR_DLG d(nullptr, threeFeeds());
    d.setPrompter(&prompter);
    navo::test::activate(&d);
    EXPECT_EQ(cell(d.grid(), 2, 2), "Yonca");
    // Ticks Saman alone, one feed short of the two that a group needs.
    clickRow(d.grid(), 1);
    EXPECT_TRUE(tickShown(d.grid(), 1));
    buttonOf(&d, "&Kaydet")->click();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, "En az iki yem maddesi bir gurup olur!");
    EXPECT_TRUE(d.isVisible());

    // A taken name is refused when the name box loses the focus: it stays, selected, with the focus in
    // the box (never filled with blanks that take no key), and the next name typed replaces it.
    d.nameEdit()->setFocus();
    QTest::keyClicks(d.nameEdit(), "Kaba");
    d.grid()->setFocus();
    // Lets pending events run, so that a focus change still waiting after the refusal is done
    // before the checks below.
    QApplication::processEvents();
    EXPECT_EQ(prompter.last().text, "Girilen gurup ismi halen mevcut...");
    EXPECT_EQ(d.nameEdit()->text(), "Kaba");
    EXPECT_EQ(d.nameEdit()->selectedText(), "Kaba");
    EXPECT_EQ(QApplication::focusWidget(), d.nameEdit());
    QTest::keyClicks(d.nameEdit(), "  Yeni grup ");
    // The first key replaced the selected "Kaba". The blanks around the new name stay in the box
    // and are gone from CGRPNAME after saving.
    EXPECT_EQ(d.nameEdit()->text(), "  Yeni grup ");

    d.grid()->setFocus();
    // The click ticks Yonca and also makes it the current row, which is the row the space bar acts
    // on.
    clickRow(d.grid(), 2);
    QTest::keyClick(d.grid(), Qt::Key_Space);  // space on the current row unticks Yonca again
    clickRow(d.grid(), 0);
    buttonOf(&d, "&Kaydet")->click();
    EXPECT_EQ(d.RESULT(), 1);
    // Saman was ticked before Arpa, yet the numbers come in grid order: rows 0 and 1 give 1 and 2.
    // Yonca was ticked and unticked, so 3 is missing.
    EXPECT_EQ(d.ANSELECTED(), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(d.CGRPNAME(), "Yeni grup");
}

TEST(GroupDefineDialog, AnExistingGroupAsksOnCancelAfterAChange) {
    navo::test::ScriptedPrompter prompter({navo::Answer::Yes});
    auto in = threeFeeds();
    in.members = {true, true, false};
    in.existingName = "Kaba";
    navo::GRUP_BELIR_DLG d(nullptr, in);
    d.setPrompter(&prompter);
    d.show();
    EXPECT_TRUE(tickShown(d.grid(), 0));
    // The name of an existing group is shown but cannot be edited here.
    EXPECT_FALSE(d.nameEdit()->isEnabled());
    EXPECT_EQ(d.nameEdit()->text(), "Kaba");
    // Adds Yonca to the two feeds passed in. This difference is what brings up the question on
    // leaving.
    clickRow(d.grid(), 2);
    buttonOf(&d, "İptal")->click();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, "Yeni seçim yapıldı, kaydedilecek mi?");
    EXPECT_FALSE(d.isVisible());
    // Yes has the same outcome as saving, although the button pressed was "İptal": RESULT is 1 and
    // the new feed is included.
    EXPECT_EQ(d.RESULT(), 1);
    EXPECT_EQ(d.ANSELECTED(), (std::vector<std::size_t>{1, 2, 3}));
}

// The closing question of a changed group, after "İptal", Escape or the close box, for each answer:
// Cancel keeps the dialog open with its ticks, No closes unsaved, Yes saves.
TEST(GroupDefineDialog, CancelOnTheClosingQuestionKeepsTheTicks) {
    struct Case {
        int way;  // 0 "İptal", 1 Escape, 2 the close box
        navo::Answer answer;
    };
    const Case cases[] = {{0, navo::Answer::Cancel},
                          {1, navo::Answer::Cancel},
                          {2, navo::Answer::Cancel},
                          {1, navo::Answer::No},
                          {2, navo::Answer::Yes}};
    for (const Case& c : cases) {
        // Puts the way in the tens and the answer's value in the units, so a failure message tells
        // which case it belongs to.
        SCOPED_TRACE(c.way * 10 + static_cast<int>(c.answer));
        navo::test::ScriptedPrompter prompter({c.answer});
        auto in = threeFeeds();
        in.members = {true, true, false};
        in.existingName = "Kaba";
        // Built anew for each case along with its prompter, so the message count and RESULT start
        // from nothing.
        navo::GRUP_BELIR_DLG d(nullptr, in);
        d.setPrompter(&prompter);
        d.show();
        clickRow(d.grid(), 2);
        if (c.way == 0) buttonOf(&d, "İptal")->click();
        if (c.way == 1) QTest::keyClick(&d, Qt::Key_Escape);
        if (c.way == 2) d.close();
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text, "Yeni seçim yapıldı, kaydedilecek mi?");
        EXPECT_EQ(prompter.last().buttons, navo::Buttons::YesNoCancel);
        EXPECT_EQ(d.isVisible(), c.answer == navo::Answer::Cancel);
        // RESULT is 1 for Yes alone; after No, and while the dialog stays open on Cancel, it is 0.
        EXPECT_EQ(d.RESULT(), c.answer == navo::Answer::Yes ? 1 : 0);
        if (c.answer == navo::Answer::Cancel) {
            EXPECT_TRUE(tickShown(d.grid(), 2));
        }
    }
}

// A new group left without a name: "Evet" on the closing question (after "İptal", Escape or the close
// box) says that no name was given, and the dialog stays open with its ticks and the focus in the name
// box; a name typed then saves the group.
TEST(GroupDefineDialog, AFailedSaveOnCloseKeepsTheDialog) {
    for (int way : {0, 1, 2}) {
        SCOPED_TRACE(way);
        navo::test::ScriptedPrompter prompter({navo::Answer::Yes});
        // No existing name is given, so the name box starts empty and the Yes below leads to a
        // save that has no name to use.
        navo::GRUP_BELIR_DLG d(nullptr, threeFeeds());
        d.setPrompter(&prompter);
        navo::test::activate(&d);
        clickRow(d.grid(), 0);
        clickRow(d.grid(), 2);
        if (way == 0) buttonOf(&d, "İptal")->click();
        // Sent to the grid this time and not to the dialog, so the question appears only if the
        // grid lets the key through to its parent.
        if (way == 1) QTest::keyClick(d.grid(), Qt::Key_Escape);
        if (way == 2) d.close();
        QApplication::processEvents();
        // The closing question comes first and, after the Yes, the notice about the missing name.
        ASSERT_EQ(prompter.messages.size(), 2u);
        EXPECT_EQ(prompter.messages[0].text, "Yeni seçim yapıldı, kaydedilecek mi?");
        EXPECT_EQ(prompter.last().text, "Grup adı girilmedi...");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.RESULT(), 0);
        EXPECT_TRUE(tickShown(d.grid(), 0));
        EXPECT_FALSE(tickShown(d.grid(), 1));
        EXPECT_TRUE(tickShown(d.grid(), 2));
        EXPECT_TRUE(d.nameEdit()->hasFocus());

        // The ticks outlived the failed save, so a name is all that is still needed: rows 0 and 2
        // are saved as 1 and 3 without being clicked again.
        QTest::keyClicks(d.nameEdit(), "Karma");
        buttonOf(&d, "&Kaydet")->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.RESULT(), 1);
        EXPECT_EQ(d.ANSELECTED(), (std::vector<std::size_t>{1, 3}));
        EXPECT_EQ(d.CGRPNAME(), "Karma");
    }
}
