/*
 * Shows parts of the active ration as text in a read-only table above one closing button. A shared
 * base lays out the dialog and gives both views the same three steps, run from their constructors:
 * set the columns, add the rows, fit the sizes. That order matters, because cells go into columns
 * that must already exist and take their alignment from the list stored with the headings, and the
 * fitting measures what the table holds by then. The row texts come from the composition and share
 * functions; nothing is calculated here.
 */
#include "ui/controls/feed_views.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/dialogs/ration_viewers.h"
#include "core/ration/ration_problem.h"
#include "ui/common/icons.h"
#include "ui/common/qt_text.h"

namespace navo {

FeedTableView::FeedTableView(QWidget* owner, const QString& caption, const QString& button)
    : NavoDialog(owner), table_(new QTableWidget(this)), ok_(makeButton(button)) {
    setWindowTitle(caption);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setShowGrid(true);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionsClickable(false);
    // Rows stay in the order they were added. With sorting on, setting one cell could move the row
    // while `addRow` is still filling its other cells.
    table_->setSortingEnabled(false);
    // The rows stand over the background picture.
    table_->viewport()->setAutoFillBackground(true);
    // The palette is a copy, so it has to be set back on the viewport after the change. A pixmap
    // brush repeats where the viewport is larger than the picture.
    QPalette pal = table_->viewport()->palette();
    pal.setBrush(QPalette::Base, QBrush(backgroundPixmap(QSize(480, 400))));
    table_->viewport()->setPalette(pal);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &FeedTableView::PBTAMAM);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok_);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    // Adding the row to the layout installed on the dialog also makes the button a child of the
    // dialog.
    layout->addLayout(row);
}

void FeedTableView::setColumns(const QStringList& headings, const std::vector<Qt::Alignment>& alignments) {
    table_->setColumnCount(static_cast<int>(headings.size()));
    table_->setHorizontalHeaderLabels(headings);
    alignments_ = alignments;
}

void FeedTableView::addRow(const QStringList& cells) {
    const int r = table_->rowCount();
    table_->insertRow(r);
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        // Without the editable flag a cell stays read-only whatever the table's edit triggers are.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setBackground(Qt::NoBrush);  // the background picture shows through
        // A column beyond the end of the alignment list keeps the default alignment.
        if (static_cast<std::size_t>(c) < alignments_.size())
            item->setTextAlignment(alignments_[static_cast<std::size_t>(c)] | Qt::AlignVCenter);
        table_->setItem(r, c, item);
    }
}

void FeedTableView::fitColumns() {
    // Each column as wide as the wider of its contents and its heading.
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
    // Room for the vertical scroll bar is counted even while it is hidden. With a frame of 1, a
    // bar of 16 and columns of 30, 170 and 60 the minimum width is 2 + 16 + 260 = 278.
    int width = table_->frameWidth() * 2 + table_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < table_->columnCount(); ++c) width += table_->columnWidth(c);
    table_->setMinimumSize(width, 320);
}

BM_MUHT_GOR_WIN::BM_MUHT_GOR_WIN(QWidget* owner, const RationProblem& problem, const std::string& feedName)
    : FeedTableView(owner, QString::fromUtf8("Seçi YM'nin BM Muhtevası"), QStringLiteral("&Tamam")) {
    ok_->setToolTip(QStringLiteral("Tamam"));
    ok_->setFlat(true);
    // The headings are set before the rows are asked for, so they stand even if no row follows.
    setColumns({QStringLiteral("No"), QString::fromUtf8("BM Adı"), QStringLiteral("Birim"),
                QStringLiteral("KM de"), QStringLiteral("Havada Kuru")},
               {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight});
    for (const auto& r :
         feedComposition(feedName, problem.nutrientSystem(), problem.nutrientNames(), problem.nutrientUnits(),
                         problem.feedNames(), problem.matrix(), {.emptyCellAsZero = false}))
        addRow({qtText(r.num), qtText(r.name), qtText(r.unit), qtText(r.dmValue), qtText(r.asFed)});
    fitColumns();
}

HYM_KATILIYOR_WIN::HYM_KATILIYOR_WIN(QWidget* owner, const RationProblem& problem,
                                     const std::string& nutrientName, const std::string& nutrientAmount)
    : FeedTableView(owner, QString::fromUtf8("Seçili BM'ye YM Katkıları"), QStringLiteral("Tamam")) {
    const ShareTable shares =
        feedShares(nutrientName, nutrientAmount, problem.nutrientNames(), problem.feeds(), problem.matrix(),
                   {.numberWidth = 4, .decimals = 2, .totals = false});
    if (shares.rows.empty()) {
        // With no columns the minimum width is just the frame and the scroll bar; the height is
        // still 320.
        fitColumns();
        return;  // nothing to show: no columns and no rows
    }
    setColumns({QStringLiteral("No"), QString::fromUtf8("YM Adı"), QString::fromUtf8("Çözüm, Kg KM"),
                QString::fromUtf8("Katkı, %")},
               {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight});
    for (const auto& r : shares.rows)
        addRow({qtText(r.num), qtText(r.name), qtText(r.solution), qtText(r.share)});
    fitColumns();
}

}  // namespace navo
