#include "ui/models/manual_ration_model.h"

#include "core/common/number_text.h"
#include "core/common/utf8_text.h"
#include "ui/common/qt_text.h"

namespace navo {

namespace {

// The background of the column the user types into.
const QColor kAmountBackground{255, 255, 224};

const QString kIntakeCaption = QStringLiteral("KMT,\nKg/Kg");

QVariant amountBackground(const GridCell&) {
    return kAmountBackground;
}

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
    return problem.nutrientSystem() == 1 ? QStringLiteral("KM,\n%") : QStringLiteral("DM,\n%");
}

// ---- Feed grid

ManualFeedModel::ManualFeedModel(RationProblem& problem, QObject* parent)
    : RationTableModel(problem, ProblemPart::Feeds, parent) {
    rebuildColumns();
}

void ManualFeedModel::rebuildColumns() {
    columns_ = manualColumns(problem());
    std::vector<GridColumn> grid;
    grid.push_back(
        shown(kName, fixedHeader(QStringLiteral("Yem Maddesi\nAdı")), Qt::AlignLeft | Qt::AlignVCenter));
    GridColumn amount = shown(kAmount, fixedHeader(QStringLiteral("YM Mik.,\nKg")));
    amount.editable = Editable::Yes;
    amount.description = QStringLiteral("Günlük yem maddesi miktarı, Kg");
    amount.foreground = inputColour;
    amount.background = amountBackground;
    amount.parse = [this](const QString& typed) -> std::optional<std::string> {
        std::optional<std::string> cell = manualAmountCell(typed.toStdString());
        if (!cell && onRefused) onRefused();
        return cell;
    };
    grid.push_back(std::move(amount));
    grid.push_back(shown(kPrice, fixedHeader(QStringLiteral("\nYM Fiyatı"))));
    grid.push_back(shown(kDryMatterPercent, [this] { return manualDryMatterCaption(problem()); }));
    grid.push_back(shown(kDryMatter, fixedHeader(kIntakeCaption)));
    for (std::size_t k = 0; k < columns_.size(); ++k)
        grid.push_back(shown(kFirstNutrient + k, fixedHeader(qtText(columns_[k].caption()))));
    setColumns(std::move(grid));
}

void ManualFeedModel::setDryMatter(std::vector<std::string> dryMatter) {
    dryMatter_ = std::move(dryMatter);
    refreshColumn(kDryMatter);
}

std::size_t ManualFeedModel::problemRowCount() const {
    return problem().feedCount();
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
            const std::size_t k = source - kFirstNutrient;
            return k < columns_.size() ? p.matrixCell(columns_[k].nutrient, row) : kBlankCell;
        }
    }
}

void ManualFeedModel::writeCell(std::size_t row, std::size_t source, std::string text) {
    if (source == kAmount) problem().setManualAmount(row, std::move(text));
}

bool ManualFeedModel::inStock(int row) const {
    return row < 0 || problem().feedInStock(static_cast<std::size_t>(row));
}

bool ManualFeedModel::rowEditable(int row) const {
    return inStock(row);
}

QVariant ManualFeedModel::rowForeground(int row) const {
    return inStock(row) ? QVariant() : QVariant(kOutOfStockTextColour);
}

void ManualFeedModel::otherPartChanged(const ProblemChange& change) {
    const bool shape = change.kind != ChangeKind::Cells;
    switch (change.part) {
        case ProblemPart::ManualAmounts:
        case ProblemPart::Stock:
        case ProblemPart::Matrix:
            if (shape) break;
            if (change.count == 0)
                refreshRows(0, rowCount() - 1);
            else
                refreshRows(static_cast<int>(change.first),
                            static_cast<int>(change.first + change.count) - 1);
            break;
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

ManualResultModel::ManualResultModel(const RationProblem& problem, QObject* parent)
    : QAbstractTableModel(parent), problem_(problem) {}

void ManualResultModel::reset(std::vector<ManualColumn> columns, ManualRow requirement) {
    beginResetModel();
    columns_ = std::move(columns);
    rows_ = {blankManualRow(columns_.size()), std::move(requirement), blankManualRow(columns_.size())};
    endResetModel();
}

void ManualResultModel::setResult(const ManualRationResult& result) {
    rows_[kComputed] = result.computed;
    rows_[kDifference] = result.differences;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int ManualResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ManualResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || rows_.empty() ? 0 : kFirstNutrient + static_cast<int>(columns_.size());
}

const std::string& ManualResultModel::cell(int r, int column) const {
    const ManualRow& row = rows_.at(static_cast<std::size_t>(r));
    switch (column) {
        case kAsFed:
            return row.asFed;
        case kCost:
            return row.cost;
        case kDryMatterPercent:
            return row.dryMatterPercent;
        case kDryMatter:
            return row.dryMatter;
        default: {
            const auto k = static_cast<std::size_t>(column - kFirstNutrient);
            return k < row.nutrients.size() ? row.nutrients[k] : kBlankCell;
        }
    }
}

QVariant ManualResultModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    static const char* const labels[] = {"Hesap Sonuçları:", "BM İhtiyaçları:", "Farklar:"};
    const int c = index.column();
    switch (role) {
        case Qt::DisplayRole:
            if (c == kLabel) return QString::fromUtf8(labels[index.row()]);
            return qtText(trimBlanks(cell(index.row(), c)));
        case Qt::TextAlignmentRole:
            return QVariant(
                (c == kLabel ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter).toInt());
        case Qt::ForegroundRole:
            // The intake and the nutrients below 0 (a shortfall) in the warning colour.
            if (c >= kDryMatter && numberTextValue(cell(index.row(), c)) < 0) return kBrokenLimitTextColour;
            return {};
        default:
            return {};
    }
}

QVariant ManualResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
        case kLabel:
            return QStringLiteral("\nSonuç Kalemi");
        case kAsFed:
            return QStringLiteral("Top. YM,\nKg");
        case kCost:
            return QStringLiteral("\nMaliyet");
        case kDryMatterPercent:
            return manualDryMatterCaption(problem_);
        case kDryMatter:
            return kIntakeCaption;
        default:
            return qtText(columns_[static_cast<std::size_t>(section - kFirstNutrient)].caption());
    }
}

}  // namespace navo
