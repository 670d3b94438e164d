/*
 * Builds the hooks of a nutrient grid by turning the model's refusal text for a row into a warning
 * and a no, with one check serving both editing and changing.
 */
#include "ui/windows/nutrient_grid_rules.h"

#include "core/common/prompter.h"
#include "ui/models/nutrient_table_model.h"

namespace navo {

EntryHooks nutrientGridHooks(const NutrientTableModel& model, Prompter& prompter,
                             std::function<void()> outOfDate) {
    // Model and prompter are held by reference, so both must outlive the hooks.
    const auto allowed = [&model, &prompter](int row, int) {
        const auto refusal = model.limitRefusal(static_cast<int>(model.problemRow(row)));
        if (refusal) prompter.show(MessageKind::Warning, "Uyarı...", *refusal);
        return !refusal;
    };
    EntryHooks hooks;
    hooks.canEdit = allowed;
    hooks.canChange = allowed;
    hooks.afterStore = [outOfDate = std::move(outOfDate)](int, int, const ColumnRule&, StoreKind) {
        if (outOfDate) outOfDate();
    };
    return hooks;
}

}  // namespace navo
