// Every requirement model a user can choose has its run in the program: a model without one would be a
// choice that does nothing.
#include <gtest/gtest.h>

#include <deque>

#include "app/program_commands.h"
#include "core/app/shell_rules.h"
#include "core/entry/requirement_transfer.h"
#include "ui/nutrition/inra/inra_commands.h"

namespace navo {
namespace {

// Answers the choosers from a list, 0 (cancelled) once it is used up.
struct ListedChoices : RequirementModelChoices {
    std::deque<int> answers;
    int next() {
        if (answers.empty()) return 0;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    int chooseNrcModel() override { return next(); }
    int chooseInraType() override { return next(); }
    int chooseSheepKind() override { return next(); }
    int chooseGoatKind() override { return next(); }
};

TEST(RequirementModelRuns, EveryChoiceOfTheNutrientWindowsAndTheReportsHasItsRun) {
    const CommandRegistry& commands = programCommands();  // the models plug themselves in here
    const RequirementModelPlugins& plugins = commands.requirementModels();
    EXPECT_TRUE(plugins.chooseNrcModel && plugins.chooseInraType && plugins.chooseSheepKind &&
                plugins.chooseGoatKind);

    struct Case {
        NutrientSystem system;
        std::deque<int> answers;
    };
    const Case cases[] = {
        {NutrientSystem::Base, {1}},    {NutrientSystem::Base, {2}},    {NutrientSystem::Base, {3}},
        {NutrientSystem::Inra, {1}},    {NutrientSystem::Inra, {2}},    {NutrientSystem::Inra, {3}},
        {NutrientSystem::Inra, {4}},    {NutrientSystem::Inra, {5, 1}}, {NutrientSystem::Inra, {5, 2}},
        {NutrientSystem::Inra, {6, 1}}, {NutrientSystem::Inra, {6, 2}},
    };
    for (const auto& c : cases) {
        ListedChoices choices;
        choices.answers = c.answers;
        const auto model = chooseRequirementModel(c.system, choices);
        ASSERT_TRUE(model) << storedNutrientSystem(c.system) << " " << c.answers.front();
        const auto run = plugins.models.find(*model);
        EXPECT_TRUE(run != plugins.models.end() && run->second) << static_cast<int>(*model);
        if (c.system == NutrientSystem::Inra) {
            EXPECT_TRUE(inraMemberRuns().contains(*model)) << static_cast<int>(*model);
        }
    }
    // The NRC report choice runs a shell command of its own for each model.
    for (const int choice : {1, 2, 3}) {
        const auto id = nrcModelCommand(choice);
        ASSERT_TRUE(id) << choice;
        const Command* command = commands.lookup(kShellOwner, *id);
        EXPECT_TRUE(command && command->run) << *id;
    }
}

}  // namespace
}  // namespace navo
