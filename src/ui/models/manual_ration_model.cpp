/*
 * Backs the two grids for composing a ration by hand: one row per feed with an amount the user
 * types, and four rows of totals. Typed amounts are parsed by their column and stored in the
 * problem by writeCell. The figures that follow from them are handed in through setDryMatter,
 * setLimitBreaks and setResult. On the result model reset() must come before setResult(), because
 * it creates the rows that setResult() fills.
 */
#include "ui/models/manual_ration_model.h"

#include <algorithm>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "ui/common/qt_text.h"

namespace navo {

namespace {

// The background of the column the user types into.
const QColor kAmountBackground{255, 255, 224};

const QString kIntakeCaption = qtText(kManualIntakeCaption);

QVariant amountBackground(const GridCell&) {
    return kAmountBackground;
}

// The header is either a fixed text or a function, for captions that can change while the grid is
// shown. Right alignment is the default as most columns hold numbers.
GridColumn shown(std::size_t source, HeaderText header,
                 Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter) {
    GridColumn c;
    c.header = std::move(header);
    c.source = source;
    c.alignment = alignment;
    return c;
}

}  // namespace

QString manualDryMatterCaption(const RationProblem& problem) {
    return problem.nutrientSystem() == NutrientSystem::Base ? QStringLiteral("KM,\n%")
                                                            : QStringLiteral("DM,\n%");
}

// ---- Feed grid

ManualFeedModel::ManualFeedModel(ProblemNotifier& notifier, QObject* parent)
    : RationTableModel(notifier, ProblemPart::Feeds, parent) {
    keepOutOfStockFeeds();
    rebuildColumns();
}

// columns_ and the grid are built together because cellText uses columns_ to find the nutrient
// behind a column. otherPartChanged also compares columns_ with a fresh list to see whether a
// rebuild is due.
void ManualFeedModel::rebuildColumns() {
    columns_ = manualColumns(problem());
    std::vector<GridColumn> grid;
    grid.push_back(
        shown(kName, fixedHeader(QStringLiteral("Yem Maddesi\nAdı")), Qt::AlignLeft | Qt::AlignVCenter));
    GridColumn amount = shown(kAmount, fixedHeader(QStringLiteral("YM Mik.,\nKg")));
    amount.editable = Editable::Yes;
    amount.description = QStringLiteral("Günlük yem maddesi miktarı, Kg");
    // The warning colour wins over the input colour, but only when the breaks were given for
    // amounts and not for dry matter.
    amount.foreground = [this](const GridCell& cell) {
        return outsideLimits(cell.row, kAmount) ? QVariant(kBrokenLimitTextColour) : inputColour(cell);
    };
    amount.background = amountBackground;
    amount.parse = [this](const QString& typed) -> std::optional<std::string> {
        std::optional<std::string> cell = manualAmountCell(typed.toStdString());
        // The handler gets the text as typed, and the empty optional returned below is the
        // refusal.
        if (!cell && onRefused) onRefused(typed.toStdString());
        return cell;
    };
    grid.push_back(std::move(amount));
    grid.push_back(shown(kPrice, fixedHeader(QStringLiteral("\nYM Fiyatı"))));
    // The caption is a function, so a change of nutrient system needs only refreshHeaders() and no
    // rebuild.
    grid.push_back(shown(kDryMatterPercent, [this] { return manualDryMatterCaption(problem()); }));
    GridColumn dryMatter = shown(kDryMatter, fixedHeader(kIntakeCaption));
    dryMatter.foreground = [this](const GridCell& cell) {
        return outsideLimits(cell.row, kDryMatter) ? QVariant(kBrokenLimitTextColour) : QVariant();
    };
    grid.push_back(std::move(dryMatter));
    // The source number kFirstNutrient + k is turned back into k by the default case of cellText.
    for (std::size_t k = 0; k < columns_.size(); ++k)
        grid.push_back(shown(kFirstNutrient + k, fixedHeader(qtText(columns_[k].caption()))));
    setColumns(std::move(grid));
}

// One text per feed row; a feed beyond the end of the list shows a blank cell.
void ManualFeedModel::setDryMatter(std::vector<std::string> dryMatter) {
    dryMatter_ = std::move(dryMatter);
    refreshColumn(kDryMatter);
}

// Replaces all earlier marks. With 5 feeds and breaks at 1 and 7, only row 1 is marked, as index 7
// is skipped.
void ManualFeedModel::setLimitBreaks(const std::vector<ManualLimitBreak>& feeds, bool onDryMatter) {
    broken_.assign(static_cast<std::size_t>(rowCount()), false);
    for (const ManualLimitBreak& b : feeds)
        if (b.index < broken_.size()) broken_[b.index] = true;
    brokenOnDryMatter_ = onDryMatter;
    // Both columns are refreshed because the marks can move from one to the other when onDryMatter
    // changes.
    refreshColumn(kAmount);
    refreshColumn(kDryMatter);
}

// The flags date from the last setLimitBreaks(), so a row beyond their end counts as unmarked.
bool ManualFeedModel::outsideLimits(int row, int column) const {
    const auto r = static_cast<std::size_t>(row);
    if (row < 0 || r >= broken_.size() || !broken_[r]) return false;
    // A broken row is marked in just one of the two columns.
    return column == (brokenOnDryMatter_ ? kDryMatter : kAmount);
}

std::string ManualFeedModel::cellText(std::size_t row, std::size_t source) const {
    const RationProblem& p = problem();
    const auto listed = [&](const std::vector<std::string>& list) {
        return row < list.size() ? list[row] : kBlankCell;
    };
    switch (source) {
        case kName:
            return p.feedCell(row, FeedColumn::Name);
        case kAmount:
            return listed(p.manualAmounts());
        case kPrice:
            return p.feedCell(row, FeedColumn::Price);
        case kDryMatterPercent: {
            // The feed's cell in the row named "KM" or "DM" (the last such row).
            std::string cell = kBlankCell;
            for (std::size_t n = 0; n < p.nutrientNames().size(); ++n)
                if (p.nutrientNames()[n] == "KM" || p.nutrientNames()[n] == "DM") cell = p.matrixCell(n, row);
            return cell;
        }
        case kDryMatter:
            return listed(dryMatter_);
        default: {
            // The subtraction is unsigned: a source below kFirstNutrient would wrap to a huge k
            // and give a blank cell.
            const std::size_t k = source - kFirstNutrient;
            return k < columns_.size() ? p.matrixCell(columns_[k].nutrient, row) : kBlankCell;
        }
    }
}

void ManualFeedModel::writeCell(std::size_t row, std::size_t source, std::string text) {
    // The amount is the only editable column; text for another source is ignored.
    if (source == kAmount) problem().setManualAmount(row, std::move(text));
}

void ManualFeedModel::otherPartChanged(const ProblemChange& change) {
    const bool shape = change.kind != ChangeKind::Cells;
    switch (change.part) {
        case ProblemPart::ManualAmounts:
        case ProblemPart::Stock:
        case ProblemPart::Matrix:
            // Only changes of cell contents are handled for these three parts.
            if (shape) break;
            // Count 0 means any row, so the whole grid is refreshed. Otherwise the last row is
            // first + count - 1: first 2 and count 3 refresh rows 2 to 4.
            if (change.count == 0)
                refreshRows(0, rowCount() - 1);
            else
                refreshRows(static_cast<int>(change.first),
                            static_cast<int>(change.first + change.count) - 1);
            break;
        // The fresh list is compared with columns_, so an edit that leaves the nutrient columns
        // alone causes no rebuild.
        case ProblemPart::Nutrients:
            // A nutrient added, removed or renamed changes the columns.
            if ((change.kind == ChangeKind::Inserted || change.kind == ChangeKind::Removed ||
                 change.kind == ChangeKind::Reset || change.kind == ChangeKind::Cells) &&
                manualColumns(problem()) != columns_)
                rebuildColumns();
            break;
        case ProblemPart::Params:
            refreshHeaders();  // the dry matter caption follows the nutrient system
            break;
        default:
            break;
    }
}

// ---- Result grid

namespace {

// The three result rows; the label column is computed.
class ManualResultRows final : public GridRowSource {
  public:
    // There are no rows until reset() fills them.
    std::size_t rowCount() const override { return rows.size(); }
    std::string cell(std::size_t r, std::size_t column) const override {
        // The cells before the nutrients, from kAsFed on.
        static constexpr std::string ManualRow::*kTotals[] = {
            &ManualRow::asFed, &ManualRow::cost, &ManualRow::dryMatterPercent, &ManualRow::dryMatter};
        // Catches a total column added without an entry in kTotals, or the reverse. It checks the
        // number only, so the entries must be kept in column order by hand.
        static_assert(ManualResultModel::kAsFed + std::size(kTotals) == ManualResultModel::kFirstNutrient);
        if (r >= rows.size()) return kBlankCell;
        const ManualRow& row = rows[r];
        // Has to come before the table lookup, where the unsigned subtraction would wrap and index
        // outside kTotals.
        if (column < ManualResultModel::kAsFed) return kBlankCell;
        if (column < ManualResultModel::kFirstNutrient)
            return row.*kTotals[column - ManualResultModel::kAsFed];
        const auto k = column - ManualResultModel::kFirstNutrient;
        // A row with fewer nutrients than the grid has columns shows blanks at its end.
        return k < row.nutrients.size() ? row.nutrients[k] : kBlankCell;
    }
    bool setCell(std::size_t, std::size_t, std::string) override { return false; }
    // `rows` is written directly by the model, so the notice has to be sent separately; count 0
    // means any row.
    void tellChanged() const { notify({GridChangeKind::Cells, GridAxis::Rows, 0, 0}); }

    std::vector<ManualRow> rows;
};

}  // namespace

ManualResultModel::ManualResultModel(const RationProblem& problem, QObject* parent)
    : GridTableModel(std::make_unique<ManualResultRows>(), parent), problem_(problem) {}

void ManualResultModel::reset(std::vector<ManualColumn> columns, ManualRow requirement, ManualRow upper) {
    auto& rows = static_cast<ManualResultRows&>(source());
    // The order must match kComputed, kDifference and the labels below: computed, required,
    // difference, upper limit. The first and third stay blank until setResult().
    rows.rows = {blankManualRow(columns.size()), std::move(requirement), blankManualRow(columns.size()),
                 std::move(upper)};
    // The old excesses refer to positions in the previous column list.
    excesses_.clear();
    // The intake and the nutrients below 0 (a shortfall) and the totals above their upper limits in the
    // warning colour.
    const auto marked = [this](int column) -> CellRole {
        // An excess colours only the computed row, while a negative number is coloured in
        // whichever row it stands.
        return [this, column](const GridCell& cell) -> QVariant {
            const bool over = cell.row == kComputed && exceeded(column);
            return over || numberTextValue(cell.text) < 0 ? QVariant(kBrokenLimitTextColour) : QVariant();
        };
    };
    std::vector<GridColumn> grid;
    GridColumn label =
        shown(kAsFed, fixedHeader(QStringLiteral("\nSonuç Kalemi")), Qt::AlignLeft | Qt::AlignVCenter);
    // shown() always sets a source; this column has none and takes its text from the row number.
    label.source.reset();
    label.text = [](const GridCell& cell) -> QVariant {
        static constexpr std::string_view labels[] = {kManualComputedLabel, kManualRequiredLabel,
                                                      kManualDifferenceLabel, kManualUpperLabel};
        return qtText(labels[cell.row]);
    };
    grid.push_back(std::move(label));
    grid.push_back(shown(kAsFed, fixedHeader(QStringLiteral("Top. YM,\nKg"))));
    grid.push_back(shown(kCost, fixedHeader(QStringLiteral("\nMaliyet"))));
    grid.push_back(shown(kDryMatterPercent, [this] { return manualDryMatterCaption(problem_); }));
    GridColumn intake = shown(kDryMatter, fixedHeader(kIntakeCaption));
    intake.foreground = marked(kDryMatter);
    grid.push_back(std::move(intake));
    for (std::size_t k = 0; k < columns.size(); ++k) {
        GridColumn c = shown(kFirstNutrient + k, fixedHeader(qtText(columns[k].caption())));
        c.foreground = marked(kFirstNutrient + static_cast<int>(k));
        grid.push_back(std::move(c));
    }
    // Moved only now, since the loop above still reads the list.
    columns_ = std::move(columns);
    setColumns(std::move(grid));
}

// Writes rows by index without a check, so reset() must have run. The requirement and upper limit
// rows stay as reset() set them.
void ManualResultModel::setResult(const ManualRationResult& result) {
    auto& rows = static_cast<ManualResultRows&>(source());
    rows.rows[kComputed] = result.computed;
    rows.rows[kDifference] = result.differences;
    // Set before the notice, so that cells redrawn because of it are coloured by the new excesses.
    excesses_ = result.excesses;
    rows.tellChanged();
}

// An excess with column 2 belongs to grid column kFirstNutrient + 2; one without a column belongs
// to the dry matter intake.
bool ManualResultModel::exceeded(int column) const {
    return std::any_of(excesses_.begin(), excesses_.end(), [column](const ManualExcess& e) {
        return e.column ? static_cast<int>(*e.column) + kFirstNutrient == column : column == kDryMatter;
    });
}

// at() throws std::out_of_range for a row that does not exist, which includes any row before
// reset(). The reference is good until the next reset().
const ManualRow& ManualResultModel::row(int r) const {
    return static_cast<const ManualResultRows&>(source()).rows.at(static_cast<std::size_t>(r));
}

}  // namespace navo
