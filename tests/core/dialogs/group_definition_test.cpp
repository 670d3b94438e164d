/*
 * Drives the group definition dialog's logic without a window: feeds are ticked, a name is checked
 * or saved, and the answer is read back. One case builds its input from a RationProblem, the
 * others from fourFeeds(). toggle() changes ticks by feed index, save() and saveOnClose() judge
 * ticks and name, and answer() holds the result. A refusal leaves the same object in use, so the
 * steps within a case build on each other.
 */
#include "core/dialogs/group_definition.h"

#include <gtest/gtest.h>

#include "core/ration/ration_problem.h"

using navo::GroupDefinition;
using navo::GroupDefinitionInput;

namespace {

// Without a name the dialog defines a new group; with one it edits that group. "Kaba" is also in
// groupNames, so an edit meets its own name there.
GroupDefinitionInput fourFeeds(std::optional<std::string> existing = std::nullopt) {
    GroupDefinitionInput in;
    in.feedNames = {"Arpa", "Saman", "Yonca", "Mısır"};
    // One flag per feed, in the order of feedNames.
    in.members.assign(4, false);
    in.existingName = std::move(existing);
    in.groupNames = {"Kaba", "Tahıllar"};
    return in;
}

}  // namespace

// A taken name stays in its box after its refusal: a save that the box did not see refuses it too.
TEST(GroupDefinition, SaveRefusesOneFeedThenAnEmptyOrATakenName) {
    GroupDefinition d(fourFeeds());
    d.toggle(2);
    auto r = d.save("Yeni");
    EXPECT_EQ(r.outcome, GroupDefinition::SaveOutcome::Refused);
    EXPECT_EQ(r.refusal, "En az iki yem maddesi bir gurup olur!");
    EXPECT_FALSE(d.asksOnClose());  // fewer than two ticks: "İptal" asks nothing
    // Feeds 0 and 2 meet the minimum of two, so the refusals that follow can only come from the
    // name.
    d.toggle(0);
    r = d.save("   ");
    EXPECT_EQ(r.refusal, "Grup adı girilmedi!");
    EXPECT_TRUE(r.focusName);
    r = d.save(" Kaba ");
    EXPECT_EQ(r.outcome, GroupDefinition::SaveOutcome::Refused);
    EXPECT_EQ(r.refusal, "Girilen gurup ismi halen mevcut...");
    EXPECT_TRUE(r.focusName);
    EXPECT_EQ(d.saveOnClose("Kaba"), "Girilen gurup ismi halen mevcut...");
    EXPECT_FALSE(d.answer().saved);
    r = d.save("  Yeni grup ");
    EXPECT_EQ(r.outcome, GroupDefinition::SaveOutcome::Saved);
    EXPECT_TRUE(d.answer().saved);
    // The ticks were set as 2, then 0; the answer lists them in feed order.
    EXPECT_EQ(d.answer().feeds, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(d.answer().name, "Yeni grup");
}

TEST(GroupDefinition, NewNamesAreComparedExactly) {
    GroupDefinition d(fourFeeds());
    EXPECT_EQ(d.checkName(" Kaba "), "Girilen gurup ismi halen mevcut...");
    // Only outer blanks are cut: another letter case or an inner blank makes a different name.
    EXPECT_FALSE(d.checkName("KABA"));
    EXPECT_FALSE(d.checkName("Tahıl lar"));
    GroupDefinition edit(fourFeeds("Kaba"));
    EXPECT_FALSE(edit.checkName("Kaba"));
}

// The ration file holds Windows-1254: a name with another character would be stored with "?".
TEST(GroupDefinition, ANameTheRationFileCannotHoldIsRefusedByName) {
    GroupDefinition d(fourFeeds());
    d.toggle(0);
    d.toggle(1);
    const std::string refusal =
        "Grup adı \"Кормы 🐄\" içinde rasyon dosyasına yazılamayan bir karakter var: \"К\"";
    // rfind(refusal, 0) == 0 tests for a prefix, so the message may go on after the quoted
    // character.
    EXPECT_EQ(d.checkName(" Кормы 🐄 ").value_or("").rfind(refusal, 0), 0u);
    const auto r = d.save("Кормы 🐄");
    EXPECT_EQ(r.outcome, GroupDefinition::SaveOutcome::Refused);
    EXPECT_EQ(r.refusal.rfind(refusal, 0), 0u);
    EXPECT_TRUE(r.focusName);
    EXPECT_TRUE(d.saveOnClose("Кормы 🐄"));
    EXPECT_FALSE(d.answer().saved);
}

TEST(GroupDefinition, AnExistingGroupIsTickedFromItsMatrixRowAndAskedOnClose) {
    navo::RationProblem r;
    r.setNutrientSystem(navo::NutrientSystem::Inra);
    r.addFeed({"FE010-Mısır silajı"}, "FE010");
    r.addFeed({"CC001-Arpa"}, "CC001");
    r.addFeed({"CC002-Buğday"}, "CC002");
    r.addGroup({navo::padRight("Tahıllar", 15)});
    // The arguments are group, then feed: group 0 gets feeds 1 and 2.
    r.setGroupMember(0, 1, true);
    r.setGroupMember(0, 2, true);
    const auto in = navo::groupDefinitionInput(r, navo::ExistingGroup{0, "Tahıllar"});
    EXPECT_EQ(in.feedNames[1], "CC001-Arpa");  // INRA: names, not codes
    EXPECT_EQ(in.members, (std::vector<bool>{false, true, true}));

    GroupDefinition d(in);
    EXPECT_FALSE(d.asksOnClose());  // nothing changed
    d.toggle(0);
    EXPECT_TRUE(d.asksOnClose());
    EXPECT_FALSE(d.saveOnClose(""));  // the disabled box shows the group's own name
    EXPECT_EQ(d.answer().feeds, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(d.answer().name, "");

    // A group with a blank name has nothing to fall back on, so the empty box is refused.
    GroupDefinition blank(navo::groupDefinitionInput(r, navo::ExistingGroup{0, ""}));
    blank.toggle(0);
    EXPECT_EQ(blank.save("").refusal, "Grup adı girilmedi!");
    EXPECT_EQ(blank.saveOnClose(""), "Grup adı girilmedi...");
    EXPECT_FALSE(blank.answer().saved);
}

TEST(GroupDefinition, SavingWithoutAChangedTickAnswersNotSaved) {
    auto in = fourFeeds("Kaba");
    in.members = {true, true, false, false};
    GroupDefinition d(in);
    // The outcome alone does not tell whether anything changed; a caller has to read
    // answer().saved.
    EXPECT_EQ(d.save("").outcome, GroupDefinition::SaveOutcome::Saved);
    EXPECT_FALSE(d.answer().saved);
}
