// Two read-only views of the active ration in a table with grid lines over the background picture:
// one feed's nutrient content on a dry-matter and an as-fed basis (`BM_MUHT_GOR_WIN`), and what each
// feed of the solution contributes to one nutrient (`HYM_KATILIYOR_WIN`). Their rows are computed once,
// when the view is made, by the same functions as the ration windows' viewers.
#pragma once

#include <QTableWidget>
#include <string>

#include "ui/common/dialog_base.h"

namespace navo {

class RationProblem;

// A dialog with one read-only table and a "Tamam" button below it.
class FeedTableView : public NavoDialog {
    Q_OBJECT
  public:
    QTableWidget* table() const { return table_; }
    QPushButton* okButton() const { return ok_; }

  public slots:
    // `PBTAMAM`: closes the view.
    void PBTAMAM() { accept(); }

  protected:
    FeedTableView(QWidget* owner, const QString& caption, const QString& button);
    void setColumns(const QStringList& headings, const std::vector<Qt::Alignment>& alignments);
    void addRow(const QStringList& cells);
    void fitColumns();

    QTableWidget* table_;
    QPushButton* ok_;
    std::vector<Qt::Alignment> alignments_;
};

// `BM_MUHT_GOR_WIN`: the nutrients of the feed named `feedName` (as held in the feed names); an unknown
// name gives an empty view.
class BM_MUHT_GOR_WIN : public FeedTableView {
    Q_OBJECT
  public:
    BM_MUHT_GOR_WIN(QWidget* owner, const RationProblem& problem, const std::string& feedName);
};

// `HYM_KATILIYOR_WIN`: the feeds' shares of the nutrient `nutrientName` whose solution amount is
// `nutrientAmount` (a limit mark "*" is read past). An empty amount or an unknown name gives an empty
// view; the caller's texts are not changed.
class HYM_KATILIYOR_WIN : public FeedTableView {
    Q_OBJECT
  public:
    HYM_KATILIYOR_WIN(QWidget* owner, const RationProblem& problem, const std::string& nutrientName,
                      const std::string& nutrientAmount);
};

}  // namespace navo
