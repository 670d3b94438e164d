#include "ui/dialogs/viewer_dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/ration/ration_problem.h"
#include "ui/common/icons.h"
#include "ui/common/qt_text.h"
#include "ui/common/qv_controls.h"
#include "ui/dialogs/tick_grid.h"

namespace navo {

namespace {

QVBoxLayout* withButtonBelow(QDialog* d, QWidget* content, QPushButton* button) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    row->addStretch();
    auto* layout = new QVBoxLayout(d);
    layout->addWidget(content, 1);
    layout->addLayout(row);
    return layout;
}

}  // namespace

// ---------------------------------------------------------------- grid viewers

GridViewer::GridViewer(QWidget* owner, const QString& caption)
    : NavoDialog(owner), grid_(new TickGrid(this, false)) {
    setWindowTitle(caption);
    QPushButton* ok = makeButton(QStringLiteral("Tamam"));
    ok->setToolTip(QStringLiteral("Tamam"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &GridViewer::TAMAM);
    withButtonBelow(this, grid_, ok);
}

HANYM_KATILIYOR_DDLG::HANYM_KATILIYOR_DDLG(QWidget* owner, const ShareTable& table)
    : GridViewer(owner, QString::fromUtf8("BM Çözümüne YM Katılım Payları")) {
    grid_->setColumns({QStringLiteral("No"), QString::fromUtf8("Yem Maddesi Adı"),
                       QStringLiteral("Çözüm,\nKg"), QString::fromUtf8("Katılım,\n%")},
                      {Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight});
    grid_->stretchColumn(1);
    std::vector<QStringList> rows;
    for (const auto& r : table.rows)
        rows.push_back({qtText(r.num), qtText(r.name), qtText(r.solution), qtText(r.share)});
    if (table.footer)
        rows.push_back({qtText(table.footer->num), qtText(table.footer->name), qtText(table.footer->solution),
                        qtText(table.footer->share)});
    grid_->setRows(rows);
    if (table.footer) {
        // The footer row in the captions' bold font.
        const int last = grid_->rowCount() - 1;
        QFont bold = grid_->horizontalHeader()->font();
        for (int c = 0; c < grid_->columnCount(); ++c)
            if (QTableWidgetItem* item = grid_->item(last, c)) item->setFont(bold);
        // The bold totals are wider than the rows above them: the columns take their width.
        grid_->resizeColumnsToContents();
    }
    grid_->setMinimumSize(420, 360);
    grid_->setCurrentCell(0, 1);
    grid_->setFocus();
}

YM_BM_MUHT_GOR_DLG::YM_BM_MUHT_GOR_DLG(QWidget* owner, const std::vector<CompositionRow>& rows)
    : GridViewer(owner, QString::fromUtf8("Seçili YM'nin BM Muhtevası")) {
    grid_->setColumns({QStringLiteral("No"), QString::fromUtf8("Besin Maddesi Adı"), QStringLiteral("Birim"),
                       QStringLiteral("KM'de"), QStringLiteral("Havada Kuru")},
                      {Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight});
    grid_->stretchColumn(1);
    std::vector<QStringList> shown;
    for (const auto& r : rows)
        shown.push_back({qtText(r.num), qtText(r.name), qtText(r.unit), qtText(r.dmValue), qtText(r.asFed)});
    grid_->setRows(shown);
    grid_->setMinimumSize(440, 340);
    grid_->setCurrentCell(0, 1);
    grid_->setFocus();
}

// ---------------------------------------------------------------- list viewers

ListViewer::ListViewer(QWidget* owner, const QString& caption, const QStringList& columns,
                       const QString& button)
    : NavoDialog(owner), list_(new QTreeWidget(this)) {
    setWindowTitle(caption);
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels(columns);
    list_->setAllColumnsShowFocus(true);
    // The background picture behind the rows.
    list_->viewport()->setAutoFillBackground(true);
    QPalette pal = list_->viewport()->palette();
    pal.setBrush(QPalette::Base, QBrush(backgroundPixmap(QSize(480, 360))));
    list_->viewport()->setPalette(pal);
    QPushButton* ok = makeButton(button);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ListViewer::PB_TAMAM);
    withButtonBelow(this, list_, ok);
}

void ListViewer::addRow(const QStringList& cells) {
    auto* item = new QTreeWidgetItem(list_, cells);
    item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
}

ADESC_SHOWWIN::ADESC_SHOWWIN(QWidget* owner, const std::vector<std::string>& animalDesc)
    : ListViewer(owner, QString::fromUtf8("Hayvan Tanımı"),
                 {QStringLiteral("No"), QString::fromUtf8("Tanım")}, QStringLiteral("&Tamam")) {
    for (const auto& [num, line] : animalDescriptionRows(animalDesc)) addRow({qtText(num), qtText(line)});
    list_->resizeColumnToContents(0);
    list_->setMinimumSize(460, 300);
}

RS_VERIGOR::RS_VERIGOR(QWidget* owner, const std::vector<RequirementDatum>& rows)
    : ListViewer(owner, QString::fromUtf8("BM İhtiyaçları Düzeltme Verileri"),
                 {QStringLiteral("No"), QString::fromUtf8("BM Adı"), QString::fromUtf8("Değeri")},
                 QStringLiteral("Tamam")) {
    for (const auto& row : requirementDataRows(rows)) {
        addRow({qtText(row[0]), qtText(row[1]), qtText(row[2])});
        list_->topLevelItem(list_->topLevelItemCount() - 1)
            ->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int c = 0; c < 3; ++c) list_->resizeColumnToContents(c);
    list_->setMinimumSize(320, 220);
}

// ---------------------------------------------------------------- KMTEMNIYET_DLG

KMTEMNIYET_DLG::KMTEMNIYET_DLG(QWidget* owner) : PromptingDialog(owner) {
    setWindowTitle(QString::fromUtf8("KMT Emniyet Payları Diyalogu"));
    auto* prompt = new QLabel(QString::fromUtf8("KMT için ± emniyet payı gir/seç (%):"), this);
    prompt->setWordWrap(true);
    combo_ = new QComboBox(this);
    makeNumberBox(combo_);
    for (const auto& e : intakeMarginEntries()) combo_->addItem(qtText(e));
    combo_->setCurrentIndex(0);
    auto* explanation =
        new QLabel(QString::fromUtf8("\n  Sabit giriş durumundaki KMT değeri seçilen/girilen\n"
                                     "  % değere göre Alt ve Üst Sınır olarak hesaplanır ve\n"
                                     "  yazılır."),
                   this);
    explanation->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    explanation->setMargin(4);
    explanation->setMinimumHeight(explanation->sizeHint().height() + 8);
    QPushButton* ok = makeButton(QStringLiteral("Tamam"));
    ok->setToolTip(QStringLiteral("Tamam"));
    ok->setDefault(true);
    QPushButton* cancel = makeButton(QString::fromUtf8("İptal"));
    cancel->setToolTip(QString::fromUtf8("İptal"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &KMTEMNIYET_DLG::PB_TAMAM);
    connect(cancel, &QPushButton::clicked, this, &KMTEMNIYET_DLG::PB_IPTAL);

    auto* top = new QHBoxLayout;
    top->addWidget(prompt);
    top->addWidget(combo_);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(textBesideButtons(explanation, {ok, cancel}));
    combo_->setFocus();
}

void KMTEMNIYET_DLG::PB_TAMAM() {
    // A margin is no negative percentage: a pasted "-3" is refused as it stands, never taken as 3; a
    // pasted text that is no number ("4a5") is refused as such. A percentage may be written "10%".
    const std::string typed = combo_->currentText().toStdString();
    // A margin with more decimals than its three is refused by name, never cut to them.
    const auto decimals = tooManyDecimalsRefusal("Emniyet payı", typed, 3, NumberUnit::PerCent);
    const std::optional<std::string> margin =
        decimals ? std::nullopt : typedNumberText(typed, 3, NumberSign::Unsigned, NumberUnit::PerCent);
    if (!margin) {
        const auto tooLarge =
            tooLargeRefusal("Emniyet payı", typed, 3, NumberSign::Unsigned, NumberUnit::PerCent);
        prompter().show(
            MessageKind::Information, "Uyarı...",
            tooLarge   ? *tooLarge
            : decimals ? *decimals
                       : boxRefusal("Emniyet payı", typed, std::string(kNoValidMargin), NumberUnit::PerCent));
        selectRefusedBox(combo_);
        return;
    }
    evalue_ = *margin;
    done(1);
}

void KMTEMNIYET_DLG::PB_IPTAL() {
    done(0);
}

// ---------------------------------------------------------------- the windows' viewers

void QtRationViewers::showShares(const std::string& nutrientName, const std::string& nutrientSolution) {
    HANYM_KATILIYOR_DDLG d(owner_, feedShares(nutrientName, nutrientSolution, problem_.nutrientNames(),
                                              problem_.feeds(), problem_.matrix()));
    d.execCentred();
}

void QtRationViewers::showComposition(const std::string& feedKey) {
    YM_BM_MUHT_GOR_DLG d(owner_,
                         feedComposition(feedKey, problem_.nutrientSystem(), problem_.nutrientNames(),
                                         problem_.nutrientUnits(), problem_.feedNames(), problem_.matrix()));
    d.execCentred();
}

void QtRationViewers::showAnimalDescription() {
    ADESC_SHOWWIN d(owner_, problem_.animalDesc());
    d.execCentred();
}

void QtRationViewers::showRequirementData(const std::vector<RequirementDatum>& data) {
    RS_VERIGOR d(owner_, data);
    d.execCentred();
}

std::optional<std::string> QtRationViewers::askIntakeMargin() {
    KMTEMNIYET_DLG d(owner_);
    if (d.execCentred() != 1) return std::nullopt;
    return d.EVALUE();
}

}  // namespace navo
