#include "ui/models/library_table_model.h"

#include <QBrush>
#include <QColor>

#include <string_view>

#include "core/common/ascii_case.h"
#include "core/common/utf8_text.h"
#include "ui/common/qt_text.h"

namespace navo {

namespace {

// A descriptive column of a library type: its field, caption (second caption line), alignment, width.
struct LeadColumn {
    std::string_view field;
    const char* caption;
    Qt::Alignment alignment;
    int width;
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

const std::vector<LeadColumn>& leadColumnsOf(LibraryType type) {
    static const std::vector<LeadColumn> base{{"KOD", "Kod", kCentre, 40},
                                              {"YM_ADI", "Yem Maddesi Adı", kLeft, 0},
                                              {"FIATI", "Fiyatı", kRight, 0},
                                              {"GRUBU", "Grubu", kCentre, 0}};
    static const std::vector<LeadColumn> inra{{"KOD", "Kod", kCentre, 40},
                                              {"INR_FKOD", "INRA YM Kodu", kCentre, 0},
                                              {"GRUBU", "Grubu", kCentre, 0},
                                              {"YM_ADI", "Yem Maddesi Adı", kLeft, 0},
                                              {"CUT_PRES", "YM Biçim/Muhafaza", kLeft, 0},
                                              {"GR_STAGE", "Büyüme Safhası", kLeft, 0},
                                              {"GS_DETAI", "Büyüme Safhası Detayı", kLeft, 0},
                                              {"FIATI", "Fiyatı", kRight, 0}};
    static const std::vector<LeadColumn> nasem{
        {"UID", "|-->UID<--|", kCentre, 10},      {"FD_INDEX", "İndeks", kCentre, 0},
        {"FD_NAME", "Yem Maddesi Adı", kLeft, 0}, {"FD_CATEGRY", "Yem Kategorisi", kLeft, 0},
        {"FD_TYPE", "Yem Tipi", kLeft, 0},        {"FD_CONC", "Yem Con.", kLeft, 0},
        {"FD_PRICE", "Fiyatı", kLeft, 0}};
    static const std::vector<LeadColumn> nrc{{"CODE", "Kod", kCentre, 40},
                                             {"FEEDNAME", "Yem Maddesi Adı", kLeft, 0},
                                             {"CATEGORY", "Kategori", kLeft, 0},
                                             {"ENEQCLASS", "Enerji Sınıfı", kLeft, 0},
                                             {"FORAGEDESC", "Kaba Yem Tanımı", kLeft, 0}};
    switch (type) {
        case LibraryType::INRA2018:
            return inra;
        case LibraryType::NASEM21:
            return nasem;
        case LibraryType::NRC2001:
            return nrc;
        case LibraryType::NQVZ27:
            break;
    }
    return base;
}

// Records with an odd record number are shaded.
const QColor kShadedRow{235, 240, 250};

}  // namespace

LibraryTableModel::LibraryTableModel(LibraryTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    buildColumns();
}

void LibraryTableModel::buildColumns() {
    columns_.clear();
    const auto& leads = leadColumnsOf(table_.type());
    for (std::size_t c = 0; c < table_.columnCount(); ++c) {
        const std::string& name = table_.fields()[c].name;
        LibraryColumn column;
        if (table_.isNutrientColumn(c)) {
            const NutrientDescription* d = table_.descriptionOf(c);
            column.caption = qtText(name) + ",\n" + (d ? qtText(d->unit) : QString());
            column.toolTip =
                d && !d->name.empty() ? qtText(d->name) : QStringLiteral("BM isimleri yazılmadı...");
        } else {
            column.caption = "\n" + qtText(name);
            column.alignment = kLeft;
            for (const LeadColumn& lead : leads)
                if (asciiUpper(lead.field) == asciiUpper(name)) {
                    column.caption = "\n" + QString::fromUtf8(lead.caption);
                    column.alignment = lead.alignment;
                    column.width = lead.width;
                }
            column.toolTip = column.caption.simplified();
        }
        columns_.push_back(std::move(column));
    }
}

int LibraryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.rowCount());
}

int LibraryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.columnCount());
}

QVariant LibraryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const auto col = static_cast<std::size_t>(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return qtText(trimBlanks(table_.cellText(row, col)));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(columns_[col].alignment);
        case kNumberCellRole:
            return isNumberColumn(index.column());
        case Qt::BackgroundRole:
            // Row 0 is record 1.
            return row % 2 == 0 ? QVariant(QBrush(kShadedRow)) : QVariant();
        default:
            return {};
    }
}

QVariant LibraryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole) return section + 1;
        return {};
    }
    if (section < 0 || section >= columnCount()) return {};
    const LibraryColumn& c = columns_[static_cast<std::size_t>(section)];
    switch (role) {
        case Qt::DisplayRole:
            return c.caption;
        case Qt::ToolTipRole:
            return c.toolTip;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        default:
            return {};
    }
}

Qt::ItemFlags LibraryTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (table_.isEditable(static_cast<std::size_t>(index.column()))) f |= Qt::ItemIsEditable;
    return f;
}

bool LibraryTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const auto row = static_cast<std::size_t>(index.row());
    const auto col = static_cast<std::size_t>(index.column());
    const std::string typed = value.toString().toStdString();
    // Leaving a cell without a change is no edit.
    if (typed == trimBlanks(table_.cellText(row, col))) return true;
    if (!table_.editCell(row, col, typed)) return false;
    emit dataChanged(index, index);
    return true;
}

bool LibraryTableModel::isNumberColumn(int c) const {
    const auto col = static_cast<std::size_t>(c);
    return table_.isPriceColumn(col) || table_.isNutrientColumn(col);
}

bool LibraryTableModel::clearCell(const QModelIndex& index) {
    if (!index.isValid() ||
        !table_.clearCell(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column())))
        return false;
    emit dataChanged(index, index);
    return true;
}

bool LibraryTableModel::copyCell(const QModelIndex& index, DbfValue& clipboard) {
    return index.isValid() && table_.copyCell(static_cast<std::size_t>(index.row()),
                                              static_cast<std::size_t>(index.column()), clipboard);
}

bool LibraryTableModel::cutCell(const QModelIndex& index, DbfValue& clipboard) {
    if (!index.isValid() || !table_.cutCell(static_cast<std::size_t>(index.row()),
                                            static_cast<std::size_t>(index.column()), clipboard))
        return false;
    emit dataChanged(index, index);
    return true;
}

bool LibraryTableModel::pasteCell(const QModelIndex& index, const DbfValue& clipboard) {
    if (!index.isValid() || !table_.pasteCell(static_cast<std::size_t>(index.row()),
                                              static_cast<std::size_t>(index.column()), clipboard))
        return false;
    emit dataChanged(index, index);
    return true;
}

int LibraryTableModel::insertBlankRow(int row) {
    row = std::clamp(row, 0, rowCount());
    beginInsertRows({}, row, row);
    table_.INSBLNKYM(static_cast<std::size_t>(row));
    endInsertRows();
    // The rows below took new codes.
    if (row + 1 < rowCount()) emit dataChanged(index(row + 1, 0), index(rowCount() - 1, columnCount() - 1));
    return row;
}

int LibraryTableModel::deleteRow(int row) {
    if (row < 0 || row >= rowCount()) return row;
    beginRemoveRows({}, row, row);
    const auto stand = table_.DODELETE(static_cast<std::size_t>(row));
    endRemoveRows();
    if (row < rowCount()) emit dataChanged(index(row, 0), index(rowCount() - 1, columnCount() - 1));
    return static_cast<int>(stand);
}

std::optional<int> LibraryTableModel::moveChosenRowTo(int target) {
    if (!table_.moveSource()) return std::nullopt;
    // A move reorders rows and their codes: the views are told of the whole table again.
    beginResetModel();
    const auto at = table_.YMKAYDIR(static_cast<std::size_t>(std::max(target, 0)));
    endResetModel();
    if (!at) return std::nullopt;
    return static_cast<int>(*at);
}

std::optional<int> LibraryTableModel::placeFeed(int row, FeedPlacement placement,
                                                const FeedDialogResult& result) {
    // A new feed or a copy adds a row and renumbers those after it: the views hear of the whole table.
    beginResetModel();
    const auto at = navo::placeFeed(table_, static_cast<std::size_t>(std::max(row, 0)), placement, result);
    endResetModel();
    if (!at) return std::nullopt;
    return static_cast<int>(*at);
}

void LibraryTableModel::tableChanged() {
    if (rowCount() == 0 || columnCount() == 0) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

}  // namespace navo
