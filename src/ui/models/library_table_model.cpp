/*
 * Builds the columns of a feed library grid from the table's fields and sends its edits through
 * the LibraryRows row source. The table makes each change, and LibraryRows tells the views about
 * it. Commands that renumber feed codes announce more than the row they touch: either the rows
 * below it or a full reset. Model and row source hold only references to the table, so the table
 * must outlive both.
 */
#include "ui/models/library_table_model.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

#include <string_view>

#include "core/common/ascii_case.h"
#include "core/common/utf8_text.h"
#include "ui/common/qt_text.h"

namespace navo {

namespace {

// A descriptive column of a library type: its field, caption (second caption line), alignment, width.
struct LeadColumn {
    std::string_view field;
    // UTF-8 text, which buildColumns reads with QString::fromUtf8 so that the Turkish letters
    // survive.
    const char* caption;
    Qt::Alignment alignment;
    int width;
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The order inside a list does not set the order in the grid, since buildColumns walks the table's
// fields and looks each one up here by name. The lists are static, so the returned reference stays
// valid.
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
    // The arguments go base, nrc, inra, nasem, unlike the order of the definitions above. The
    // lists share one type, so the compiler would not notice a swap.
    return perLibrary(type, base, nrc, inra, nasem);
}

}  // namespace

QVariant shadedRecord(const GridCell& cell) {
    // The empty QVariant for the other rows leaves them the view's own background.
    return cell.row % 2 == 0 ? QVariant(QBrush(QColor(235, 240, 250))) : QVariant();
}

GridColumn libraryListColumn(std::size_t source, const QString& caption, Qt::Alignment alignment) {
    GridColumn column;
    column.header = fixedHeader(caption);
    column.source = source;
    column.alignment = alignment;
    column.background = shadedRecord;
    return column;
}

// Ends in one of three ways: an unchanged text answers true without a notice, a refused one runs
// the callback and answers false, and a stored one is announced.
bool LibraryRows::setCell(std::size_t row, std::size_t column, std::string text) {
    // Leaving a cell without a change is no edit.
    if (text == trimBlanks(table_.cellText(row, column))) return true;
    if (!table_.editCell(row, column, text)) {
        // Calling an empty std::function throws, hence the test.
        if (refused_) refused_();
        return false;
    }
    // The notice names the whole row, so its other cells are covered too.
    notify({GridChangeKind::Cells, GridAxis::Rows, row, 1});
    return true;
}

LibraryTableModel::LibraryTableModel(LibraryTable& table, QObject* parent)
    : GridTableModel(std::make_unique<LibraryRows>(table,
                                                   [this] {
                                                       // onRefused is looked up when a refusal happens, so
                                                       // it can be set after construction.
                                                       if (onRefused) onRefused();
                                                   }),
                     parent),
      table_(table) {
    // buildColumns reads table_, which is initialised only after the base class, so the columns
    // cannot be passed to the base constructor.
    setColumns(buildColumns());
}

// Makes one column per table field in the table's order, so model column c is table column c. The
// cell commands rely on this when they pass index.column() straight to the table.
std::vector<GridColumn> LibraryTableModel::buildColumns() const {
    std::vector<GridColumn> columns;
    const auto& leads = leadColumnsOf(table_.type());
    for (std::size_t c = 0; c < table_.columnCount(); ++c) {
        const std::string& name = table_.fields()[c].name;
        GridColumn column;
        column.source = c;
        QString caption;
        if (table_.isNutrientColumn(c)) {
            // May be null; the unit line then stays empty and the tooltip shows the placeholder
            // text.
            const NutrientDescription* d = table_.descriptionOf(c);
            caption = qtText(name) + ",\n" + (d ? qtText(d->unit) : QString());
            column.description =
                d && !d->name.empty() ? qtText(d->name) : QStringLiteral("BM isimleri yazılmadı...");
        } else {
            // A field without an entry in the list keeps its own name, left-aligned. The leading
            // line break puts it on the second line.
            caption = "\n" + qtText(name);
            column.alignment = kLeft;
            // Names are compared without regard to ASCII case.
            for (const LeadColumn& lead : leads)
                if (asciiUpper(lead.field) == asciiUpper(name)) {
                    caption = "\n" + QString::fromUtf8(lead.caption);
                    column.alignment = lead.alignment;
                    column.width = lead.width;
                }
            // simplified() drops the leading line break, so "\nKod" gives the tooltip "Kod".
            column.description = caption.simplified();
        }
        column.header = fixedHeader(caption);
        column.background = shadedRecord;
        if (table_.isEditable(c)) {
            column.editable = Editable::Yes;
            // The table normalises what is typed.
            column.parse = [](const QString& typed) -> std::optional<std::string> {
                // This parser accepts every text; refusals come from editCell in
                // LibraryRows::setCell.
                return typed.toStdString();
            };
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

QVariant LibraryTableModel::data(const QModelIndex& index, int role) const {
    if (role == kNumberCellRole) return index.isValid() && isNumberColumn(index.column());
    return GridTableModel::data(index, role);
}

bool LibraryTableModel::isNumberColumn(int c) const {
    const auto col = static_cast<std::size_t>(c);
    return table_.isPriceColumn(col) || table_.isNutrientColumn(col);
}

namespace {

// Needs a valid index: row -1 would become a huge number. The cell commands check isValid() first.
std::size_t at(const QModelIndex& index) {
    return static_cast<std::size_t>(index.row());
}

std::size_t columnAt(const QModelIndex& index) {
    return static_cast<std::size_t>(index.column());
}

}  // namespace

bool LibraryTableModel::clearCell(const QModelIndex& index) {
    return index.isValid() &&
           rows().changeCells(at(index), 1, [&] { return table_.clearCell(at(index), columnAt(index)); });
}

// Bypasses the row source because copying changes no row.
bool LibraryTableModel::copyCell(const QModelIndex& index, DbfValue& clipboard) {
    return index.isValid() && table_.copyCell(at(index), columnAt(index), clipboard);
}

bool LibraryTableModel::cutCell(const QModelIndex& index, DbfValue& clipboard) {
    return index.isValid() && rows().changeCells(at(index), 1, [&] {
        return table_.cutCell(at(index), columnAt(index), clipboard);
    });
}

CellPaste LibraryTableModel::pasteCell(const QModelIndex& index, const DbfValue& clipboard) {
    CellPaste result = CellPaste::Nothing;
    if (!index.isValid()) return result;
    // changeCells only understands true or false, so the detailed answer is kept in `result` and
    // only Pasted triggers a notice.
    rows().changeCells(at(index), 1, [&] {
        result = table_.pasteCell(at(index), columnAt(index), clipboard);
        return result == CellPaste::Pasted;
    });
    return result;
}

// A row past the end is clamped and appends. Inserting at 3 into 10 rows leaves 11, and rows 4 to
// 10 are announced as changed (11 - 3 - 1 = 7). After an append that count would be 0, which means
// any row, so the notice is skipped.
int LibraryTableModel::insertBlankRow(int row) {
    row = std::clamp(row, 0, rowCount());
    const auto r = static_cast<std::size_t>(row);
    rows().changeShape(true, r, 1, [&] {
        table_.INSBLNKYM(r);
        return true;
    });
    // The rows below took new codes.
    if (row + 1 < rowCount()) rows().changeCells(r + 1, table_.rowCount() - r - 1, [] { return true; });
    return row;
}

int LibraryTableModel::deleteRow(int row) {
    if (row < 0 || row >= rowCount()) return row;
    const auto r = static_cast<std::size_t>(row);
    // changeShape passes on DODELETE's answer, the row to stand on.
    const auto stand = rows().changeShape(false, r, 1, [&] { return table_.DODELETE(r); });
    // The row that followed now sits at r: deleting 3 of 10 announces rows 3 to 8 (9 - 3 = 6).
    // After deleting the last row there is nothing below to announce.
    if (row < rowCount()) rows().changeCells(r, table_.rowCount() - r, [] { return true; });
    return static_cast<int>(stand);
}

std::optional<int> LibraryTableModel::moveChosenRowTo(int target) {
    // Without a chosen row nothing is moved and the views hear nothing.
    if (!table_.moveSource()) return std::nullopt;
    // A move reorders rows and their codes: the views are told of the whole table again.
    const auto moved = table_.YMKAYDIR(static_cast<std::size_t>(std::max(target, 0)));
    rows().tellReset();
    if (!moved) return std::nullopt;
    return static_cast<int>(*moved);
}

// The member hides the free function of the same name, so the call inside needs the navo:: prefix.
// A negative row counts as 0.
std::optional<int> LibraryTableModel::placeFeed(int row, FeedPlacement placement,
                                                const FeedDialogResult& result) {
    // A new feed or a copy adds a row and renumbers those after it: the views hear of the whole table.
    const auto placed =
        navo::placeFeed(table_, static_cast<std::size_t>(std::max(row, 0)), placement, result);
    rows().tellReset();
    if (!placed) return std::nullopt;
    return static_cast<int>(*placed);
}

// For changes made directly on table(), which the row source does not see. The command does
// nothing and answers true just to send the notice; count 0 means any row.
void LibraryTableModel::tableChanged() {
    rows().changeCells(0, 0, [] { return true; });
}

}  // namespace navo
