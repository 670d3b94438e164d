#include "ui/windows/nutrient_grid_rules.h"

#include "core/common/prompter.h"
#include "core/entry/matrix_rows.h"
#include "core/entry/ratio_rows.h"
#include "ui/models/matrix_table_model.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/models/ratio_table_model.h"

namespace navo {

namespace {

// A triple at the given model columns, each with the key filter and normaliser.
GridRules tripleRules(int fixed, int lower, int upper, KeyFilter filter, const Normaliser& normalise) {
    GridRules r;
    r.columns = {ColumnRule{fixed, TripleRole::Fixed, filter, normalise},
                 ColumnRule{lower, TripleRole::Lower, filter, normalise},
                 ColumnRule{upper, TripleRole::Upper, filter, normalise}};
    r.fixedColumn = fixed;
    r.lowerColumn = lower;
    r.upperColumn = upper;
    return r;
}

}  // namespace

GridRules nutrientGridRules(const NutrientTableModel& model) {
    const Normaliser normalise = [&model](std::string_view typed, std::size_t row) {
        return nutrientLimitText(typed, model.rowDecimals(row));
    };
    return tripleRules(NutrientTableModel::columnOf(NutrientColumn::Fixed),
                       NutrientTableModel::columnOf(NutrientColumn::Lower),
                       NutrientTableModel::columnOf(NutrientColumn::Upper), KeyFilter::Unsigned, normalise);
}

EntryHooks nutrientGridHooks(const NutrientTableModel& model, Prompter& prompter,
                             std::function<void()> outOfDate) {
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

GridRules ratioGridRules() {
    const Normaliser normalise = [](std::string_view typed, std::size_t) { return ratioLimitText(typed); };
    return tripleRules(RatioTableModel::columnOf(RatioColumn::Fixed),
                       RatioTableModel::columnOf(RatioColumn::Lower),
                       RatioTableModel::columnOf(RatioColumn::Upper), KeyFilter::Unsigned, normalise);
}

GridRules matrixGridRules(const MatrixTableModel& model) {
    GridRules r;
    const Normaliser normalise = [&model](std::string_view typed, std::size_t row) {
        return matrixCellText(typed, model.rowDecimals(row));
    };
    for (int c = 1; c < model.columnCount(); ++c)
        r.columns.push_back(ColumnRule{c, TripleRole::None, KeyFilter::Signed, normalise, false});
    return r;
}

}  // namespace navo
