/*
 * Turns a ration into the dialog's starting data, holds the ticks while the dialog is open and
 * settles the answer at closing. groupDefinitionInput fills the input that the constructor copies
 * into ticks; toggle then records changes. save and saveOnClose both pass the name through
 * checkName before keep writes the answer. A refused save leaves the answer as it was, while a
 * refused saveOnClose resets it.
 */
#include "core/dialogs/group_definition.h"

#include <algorithm>

#include "core/common/utf8_text.h"
#include "core/db/cp1254.h"
#include "core/ration/ration_problem.h"

namespace navo {

GroupDefinitionInput groupDefinitionInput(const RationProblem& ration,
                                          const std::optional<ExistingGroup>& existing) {
    GroupDefinitionInput in;
    const std::size_t feeds = ration.feedCount();
    for (std::size_t i = 0; i < feeds; ++i) {
        const std::string& nameCell = ration.feedCell(i, FeedColumn::Name);
        if (ration.nutrientSystem() == NutrientSystem::Base || isBlank(nameCell))
            in.feedNames.push_back(ration.feedNames()[i]);
        else
            in.feedNames.push_back(nameCell);
    }
    in.members.assign(feeds, false);
    if (existing) {
        in.existingName = existing->name;
        for (std::size_t i = 0; i < feeds; ++i) in.members[i] = ration.isGroupMember(existing->row, i);
    }
    in.groupNames = ration.groupNames();
    return in;
}

// ticks_ is sized from input_, not from the moved parameter; this relies on input_ being declared
// before ticks_ in the class.
GroupDefinition::GroupDefinition(GroupDefinitionInput input)
    : input_(std::move(input)), ticks_(input_.feedNames.size()) {
    // Rows without a member flag start unticked. These opening ticks leave changed_ false.
    for (std::size_t i = 0; i < input_.members.size() && i < ticks_.size(); ++i)
        ticks_.set(i, input_.members[i]);
}

void GroupDefinition::toggle(std::size_t row) {
    if (row >= ticks_.size()) return;
    ticks_.toggle(row);
    // Stays set even when a second toggle restores the row, so ticking and unticking row 3 still
    // counts as a change.
    changed_ = true;
}

std::optional<std::string> GroupDefinition::checkName(std::string_view typed) const {
    // An existing group's own name is among groupNames, so checking it would refuse every save of
    // that group.
    if (!newGroup()) return std::nullopt;
    const std::string name = trimText(typed);
    if (cp1254Unheld(name) != std::string_view::npos)
        return cp1254UnheldRefusal("Grup adı", name, "rasyon dosyasına");
    if (std::find(input_.groupNames.begin(), input_.groupNames.end(), name) != input_.groupNames.end())
        return std::string(kGroupNameTaken);
    return std::nullopt;
}

void GroupDefinition::keep(std::string_view typedName) {
    answer_.saved = true;
    answer_.feeds = ticks_.tickedRows();
    if (newGroup()) answer_.name = trimText(typedName);
}

GroupDefinition::SaveResult GroupDefinition::save(std::string_view typedName) {
    if (ticks_.count() < 2) return {SaveOutcome::Refused, std::string(kTooFewGroupFeeds), false};
    // An existing group shows its own name in the (disabled) box.
    const std::string_view name = newGroup() ? typedName : std::string_view(*input_.existingName);
    if (isBlank(name)) return {SaveOutcome::Refused, std::string(kNoGroupName), true};
    // A taken name stays in the box after its refusal: a save by the keyboard, which the box does not
    // leave, refuses it again.
    if (auto taken = checkName(name)) return {SaveOutcome::Refused, std::move(*taken), true};
    // Without a change the outcome is still Saved, but the answer is reset to saved = false, so
    // the caller has nothing to apply.
    if (changed_)
        keep(typedName);
    else
        answer_ = {};
    return {SaveOutcome::Saved, {}, false};
}

std::optional<std::string> GroupDefinition::saveOnClose(std::string_view typedName) {
    // The tick count is not tested here; asksOnClose() demands two ticks before the question is
    // put.
    const std::string_view name = newGroup() ? typedName : std::string_view(*input_.existingName);
    if (isBlank(name)) {
        answer_ = {};
        return std::string(kNoGroupNameOnClose);
    }
    if (const auto taken = checkName(name)) {
        answer_ = {};
        return taken;
    }
    keep(typedName);
    return std::nullopt;
}

}  // namespace navo
