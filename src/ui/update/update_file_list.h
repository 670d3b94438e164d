// `MYLISTVIEW`: the update window's list of setup files, local or remote: six columns (name, type,
// size, date, time, attributes), whole-row selection, grid lines, and sorting by a clicked heading
// (a first click ascending, a second on the same heading descending).
#pragma once

#include <QAbstractTableModel>
#include <QTreeView>
#include <optional>
#include <vector>

#include "core/update/update_helpers.h"

namespace navo {

// The columns of the list.
enum class FileColumn { Name, Ext, Size, Date, Time, Attr };

// What a row says of its file beside its entry.
enum class FileNote {
    None,
    Unverified,      // a download kept without a verified length: its name shows so
    EarlierVersion,  // the earlier file a download of unknown length replaced: its name shows so
};

// The rows of one list, as the view shows and sorts them.
class FileListModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Sorts by `column` with the list's own comparison; rows that compare equal keep their order.
    void sort(int column, Qt::SortOrder order) override;

    // `FILLUSING`: replaces the rows (not sorted again). `notes[i]` is what the row of entry i says
    // of its file (none when `notes` is shorter).
    void FILLUSING(const std::vector<DirEntry>& entries, const std::vector<FileNote>& notes = {});
    const DirEntry& entry(int row) const { return rows_[static_cast<std::size_t>(row)].entry; }
    FileNote note(int row) const { return rows_[static_cast<std::size_t>(row)].note; }

  private:
    struct Row {
        DirEntry entry;
        FileNote note = FileNote::None;
    };
    std::vector<Row> rows_;
};

class MYLISTVIEW final : public QTreeView {
    Q_OBJECT
  public:
    explicit MYLISTVIEW(QWidget* parent = nullptr);

    FileListModel& fileModel() const { return *model_; }
    // `FILLUSING`: shows `entries` (`notes` as the model's) and selects the first row, when there is
    // one. The columns widen to show their texts whole.
    void FILLUSING(const std::vector<DirEntry>& entries, const std::vector<FileNote>& notes = {});
    // `COLUMNNAME`: sorts by `column`; the same column again reverses the order.
    void COLUMNNAME(FileColumn column);
    // `GETITEMVALUE`: the whole name of the selected row, empty when none is selected.
    QString GETITEMVALUE() const;
    // The selected row's entry, when a row is selected.
    std::optional<DirEntry> selectedEntry() const;
    int ITEMCOUNT() const { return model_->rowCount(); }
    std::optional<FileColumn> sortColumn() const { return sortColumn_; }
    bool sortAscending() const { return ascending_; }
    // As wide as its columns need to show their texts and captions whole, so that a window sized to its
    // lists shows every column without the scroll bar.
    QSize sizeHint() const override;

  protected:
    // Shift+F10 opens the list's menu at the selected row, as the menu key and a right-click do.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The width a column starts with, from its width in characters.
    int defaultWidth(int section) const;
    // The width that shows a column's texts and its caption whole.
    int wholeWidth(int section) const;

    FileListModel* model_;
    std::optional<FileColumn> sortColumn_;  // `symSortColumn`
    bool ascending_ = true;                 // `lSortAscending`
};

}  // namespace navo
