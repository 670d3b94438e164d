// The grid of the picking and viewing dialogs: read-only rows of text, an optional "Seç" tick column
// drawn from the dialog's own marks, striped rows and bold captions. A left click on a data cell and
// the space bar report the row to the dialog, which applies its own rule and redraws the ticks; a
// printable key typed into the grid is handed on (the pickers open their search with it).
#pragma once

#include <QStringList>
#include <QTableWidget>
#include <vector>

namespace navo {

class TickList;

class TickGrid : public QTableWidget {
    Q_OBJECT
  public:
    // `ticked`: the first column is the tick column.
    TickGrid(QWidget* parent, bool ticked);

    // Captions and alignments of the columns (the tick column included).
    void setColumns(const QStringList& captions, const std::vector<Qt::Alignment>& alignments);
    // Replaces the rows; each row holds the texts of the columns after the tick column.
    void setRows(const std::vector<QStringList>& rows);
    // Draws the marks of every row.
    void showTicks(const TickList& ticks);
    // The column that takes the grid's spare width (the last one unless another is named).
    void stretchColumn(int column);
    // Makes a row current, keeping the current column.
    void goToRow(int row);
    bool hasTickColumn() const { return ticked_; }
    // False hands the space bar on as typed text (the feed pickers search with it).
    void setSpaceTicks(bool on) { spaceTicks_ = on; }

  signals:
    void rowClicked(int row);
    void spacePressed(int row);
    // A printable character typed while the grid had the focus.
    void textTyped(const QString& text);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    bool ticked_;
    bool spaceTicks_ = true;
    std::vector<Qt::Alignment> alignments_;
};

}  // namespace navo
