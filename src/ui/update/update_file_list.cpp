/*
 * Shows a list of setup files as a sortable grid whose rows can carry a note about the file's
 * state. The model owns copies of the entries and their notes, turns them into cell text, tooltips
 * and alignment, and reorders them with a comparison of its own. The view fills the model, sizes
 * the columns to their texts and remembers the sorted column and its direction. A click on a
 * heading goes through `COLUMNNAME`, which sorts the model and then finds the selected entry
 * again, since its row number may have changed. Filling replaces the rows in the order given and
 * selects the first one.
 */
#include "ui/update/update_file_list.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>

namespace navo {

namespace {

// Indexed by the numeric value of `FileColumn`, as is `kWidths`, so both must keep the order of
// that enum.
constexpr std::array<const char*, 6> kCaptions = {"Dosya Adı", "Tipi", "Boyut", "Tarih", "Saat", "Nit."};
constexpr std::array<int, 6> kWidths = {8, 4, 7, 6, 6, 3};  // in characters, the least a column gets
// The name of a download kept without a verified length is shown with this after it, and the row tells
// why in its tooltip. It stands by the name, not by the size, so that the size column stays as narrow
// as its numbers and every size shows at the window's width.
constexpr const char* kUnverifiedName = " (doğrulanmadı)";
constexpr const char* kUnverifiedTip = "Boyutu doğrulanamadı; dosya eksik olabilir.";
// The name of a kept earlier version is shown with this after it, and the row tells why.
constexpr const char* kEarlierVersionName = " (önceki sürüm)";
constexpr const char* kEarlierVersionTip =
    "Boyutu doğrulanamayan bir indirmenin yerini aldığı önceki dosya; bütün olarak saklandı.";

// The name before its first "." and the text after it; a folder name ("[...]") is all name.
std::pair<std::string, std::string> nameAndExt(const std::string& name) {
    // Splits at the first dot: "kur.tar.gz" gives "kur" and "tar.gz". A name without a dot has an
    // empty second part, and "[v1.2]" stays whole because of its bracket.
    const auto dot = name.find('.');
    if (name.find('[') != std::string::npos || dot == std::string::npos) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

// Day first, padded with zeros: 7 March 2024 becomes "07/03/2024". A file without a date gets an
// empty cell.
QString dateText(const std::optional<std::chrono::year_month_day>& date) {
    if (!date) return {};
    return QStringLiteral("%1/%2/%3")
        .arg(static_cast<unsigned>(date->day()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(date->month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<int>(date->year()), 4, 10, QLatin1Char('0'));
}

// -1, 0 or 1 for two values, then for the tie-break pair when the first are equal.
template <typename First, typename Second>
int compareWithTie(const First& x1, const First& x2, const Second& y1, const Second& y2) {
    // Needs only `<` of both types, which is why it also takes optional dates; there a missing
    // date counts as less than any date.
    if (x1 < x2) return -1;
    if (x2 < x1) return 1;
    if (y1 < y2) return -1;
    if (y2 < y1) return 1;
    return 0;
}

// The result is for ascending order; the caller turns it round for descending. Missing sizes count
// as 0 and so tie with empty files. Attributes compare equal throughout, so sorting by them leaves
// the rows as they stand.
int compareBy(FileColumn column, const DirEntry& a, const DirEntry& b) {
    const auto [aName, aExt] = nameAndExt(a.name);
    const auto [bName, bExt] = nameAndExt(b.name);
    switch (column) {
        case FileColumn::Name:
            return compareWithTie(a.name, b.name, aExt, bExt);
        case FileColumn::Ext:
            return compareWithTie(aExt, bExt, a.name, b.name);
        case FileColumn::Size:
            return compareWithTie(a.bytes.value_or(0), b.bytes.value_or(0), 0, 0);
        // By calendar date, not by the shown day/month text.
        case FileColumn::Date:
            // Files of the same day are ordered by time, and in the time column files of the same
            // time by date. Undated files come first when ascending.
            return compareWithTie(a.date, b.date, a.time, b.time);
        case FileColumn::Time:
            return compareWithTie(a.time, b.time, a.date, b.date);
        case FileColumn::Attr:
            return 0;
    }
    return 0;
}

// Draws a cell as usual, then its right and bottom grid lines.
class GridLineDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The base class paints first, so that a selected row's background does not cover the
        // lines. The pen is set between save and restore because the view uses the same painter
        // for the next cells.
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

}  // namespace

// A valid parent is a row, and rows have no children: answering 0 there keeps the tree view a flat
// table.
int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kCaptions.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    // `entry` and `note` index the vector unchecked, so the row is checked here before either is
    // called.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const DirEntry& e = entry(index.row());
    const FileNote shown = note(index.row());
    const auto column = static_cast<FileColumn>(index.column());
    if (role == Qt::TextAlignmentRole)
        return column == FileColumn::Size ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                          : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // The column is not looked at, so the explanation appears over each cell of a marked row.
    if (role == Qt::ToolTipRole) {
        if (shown == FileNote::Unverified) return QString::fromUtf8(kUnverifiedTip);
        if (shown == FileNote::EarlierVersion) return QString::fromUtf8(kEarlierVersionTip);
        return {};
    }
    // Roles not handled above get an empty value, which leaves the view its defaults.
    if (role != Qt::DisplayRole) return {};
    const auto [name, ext] = nameAndExt(e.name);
    switch (column) {
        case FileColumn::Name:
            // The note is added to the shown text only; the entry keeps the real name, which
            // `GETITEMVALUE` and the file commands use.
            return QString::fromStdString(name) +
                   (shown == FileNote::EarlierVersion ? QString::fromUtf8(kEarlierVersionName)
                    : shown == FileNote::Unverified   ? QString::fromUtf8(kUnverifiedName)
                                                      : QString());
        case FileColumn::Ext:
            return QString::fromStdString(ext);
        case FileColumn::Size:
            return QString::fromStdString(e.sizeDisplay());
        case FileColumn::Date:
            return dateText(e.date);
        case FileColumn::Time:
            return QString::fromStdString(e.time);
        case FileColumn::Attr:
            return QString::fromStdString(e.attributes);
    }
    return {};
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(kCaptions.size()))
        return {};
    return QString::fromUtf8(kCaptions[static_cast<std::size_t>(section)]);
}

void FileListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount()) return;
    const auto by = static_cast<FileColumn>(column);
    emit layoutAboutToBeChanged();
    // Descending swaps the test instead of reversing the sorted rows, so equal rows keep their
    // order in both directions. Both tests are strict, as `std::stable_sort` requires: equal rows
    // answer false either way.
    std::stable_sort(rows_.begin(), rows_.end(), [by, order](const Row& a, const Row& b) {
        const int c = compareBy(by, a.entry, b.entry);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    emit layoutChanged();
}

void FileListModel::FILLUSING(const std::vector<DirEntry>& entries, const std::vector<FileNote>& notes) {
    // The reset tells the view that its old indexes, and with them the selection, are void; the
    // view's own `FILLUSING` selects a row afterwards.
    beginResetModel();
    rows_.clear();
    for (std::size_t i = 0; i < entries.size(); ++i)
        rows_.push_back({entries[i], i < notes.size() ? notes[i] : FileNote::None});
    endResetModel();
}

// The model is set before the header is touched, because the header has no sections to size until
// then. Qt's own sorting stays off: the heading click is connected to `COLUMNNAME`, and the
// indicator starts at -1, no column.
MYLISTVIEW::MYLISTVIEW(QWidget* parent) : QTreeView(parent), model_(new FileListModel(this)) {
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this policy a right-click only emits `customContextMenuRequested`; whoever owns the
    // list builds and opens the menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    setItemDelegate(new GridLineDelegate(this));
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    header()->setStretchLastSection(true);
    for (std::size_t i = 0; i < kWidths.size(); ++i)
        header()->resizeSection(static_cast<int>(i), defaultWidth(static_cast<int>(i)));
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int section) { COLUMNNAME(static_cast<FileColumn>(section)); });
}

void MYLISTVIEW::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        // The point is in viewport coordinates. Without a current row the rectangle is invalid and
        // the middle of the list is used.
        const QRect row = visualRect(currentIndex());
        emit customContextMenuRequested(row.isValid() ? row.center() : viewport()->rect().center());
        return;
    }
    QTreeView::keyPressEvent(event);
}

void MYLISTVIEW::FILLUSING(const std::vector<DirEntry>& entries, const std::vector<FileNote>& notes) {
    model_->FILLUSING(entries, notes);
    // A text or caption wider than its column widens the column, so that no name, size, date or time is
    // cut to "..." (the last column stretches to the list's edge anyway).
    for (int section = 0; section + 1 < model_->columnCount(); ++section)
        header()->resizeSection(section, wholeWidth(section));
    // An index past the last row would select nothing useful, so an empty list is left without a
    // current row.
    if (model_->rowCount() > 0) setCurrentIndex(model_->index(0, 0));
    // The size hint depends on the texts just filled in, so layouts are told to ask for it again.
    updateGeometry();
}

int MYLISTVIEW::defaultWidth(int section) const {
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('x'));
    // Two characters are added as margin: the name column, 8 wide, starts at 10 times the width of
    // an "x", 70 pixels for an "x" of 7.
    return (kWidths[static_cast<std::size_t>(section)] + 2) * charWidth;
}

int MYLISTVIEW::wholeWidth(int section) const {
    return std::max({defaultWidth(section), sizeHintForColumn(section), header()->sectionSizeHint(section)});
}

QSize MYLISTVIEW::sizeHint() const {
    // Room for the scroll bar is counted even when it is hidden, so its appearance does not cover
    // a column.
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int section = 0; section < model_->columnCount(); ++section) width += wholeWidth(section);
    return {width, QTreeView::sizeHint().height()};
}

void MYLISTVIEW::COLUMNNAME(FileColumn column) {
    // Clicks on size, size, date sort by size ascending, by size descending, then by date
    // ascending.
    ascending_ = sortColumn_ == column ? !ascending_ : true;
    sortColumn_ = column;
    const auto order = ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder;
    // Taken as a copy before the sort, because afterwards the same row number may hold another
    // file.
    const std::optional<DirEntry> selected = selectedEntry();
    model_->sort(static_cast<int>(column), order);
    header()->setSortIndicator(static_cast<int>(column), order);
    if (selected)
        for (int row = 0; row < model_->rowCount(); ++row)
            if (model_->entry(row) == *selected) {
                setCurrentIndex(model_->index(row, 0));
                break;
            }
}

// Returns a copy, so it stays valid when the list is filled again.
std::optional<DirEntry> MYLISTVIEW::selectedEntry() const {
    const auto rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList{};
    if (rows.isEmpty()) return std::nullopt;
    return model_->entry(rows.front().row());
}

QString MYLISTVIEW::GETITEMVALUE() const {
    const auto e = selectedEntry();
    return e ? QString::fromStdString(e->name) : QString();
}

}  // namespace navo
