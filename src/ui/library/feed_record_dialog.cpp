#include "ui/library/feed_record_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/common/number_text.h"
#include "core/common/utf8_text.h"
#include "ui/common/icons.h"
#include "ui/common/qt_text.h"
#include "ui/library/library_grid.h"
#include "ui/models/library_table_model.h"

namespace navo {

namespace {

const QColor kShadedRow{235, 240, 250};
const QColor kChangedValue{192, 0, 0};

// One header control of a form.
enum class HeaderKind {
    Code,   // shown, never edited
    Text,   // typed text, at most the field's width
    Price,  // typed number, formatted when left
    Group   // the library's groups to choose from, or a typed one
};

struct HeaderSpec {
    const char* field;
    const char* label;
    const char* name;
    const char* tip;
    HeaderKind kind;
};

std::vector<HeaderSpec> headerOf(LibraryType, FeedFormMode mode) {
    if (mode == FeedFormMode::New)
        return {{"KOD", "Kod:", "SLE_KOD", "", HeaderKind::Code},
                {"YM_ADI", "Yem Mad. Adı:", "SLE_YMADI", "", HeaderKind::Text},
                {"FIATI", "Fiatı:", "SLE_FIATI", "", HeaderKind::Price},
                {"GRUBU", "Grubu:", "CB_GRUB", "", HeaderKind::Group}};
    return {{"KOD", "Kod:", "SLE_KOD", "Yem maddesi kodu", HeaderKind::Code},
            {"YM_ADI", "Yem Mad. Adı:", "SLE_YMADI", "Yem maddesi adı", HeaderKind::Text},
            {"FIATI", "Fiyatı:", "SLE_FIATI", "Fiyatı", HeaderKind::Price},
            {"GRUBU", "Grubu:", "CB_GRUB", "Yem maddesi grubu seçimi", HeaderKind::Group}};
}

QFont boldFont() {
    QFont f("Microsoft Sans Serif", 8);
    f.setBold(true);
    return f;
}

// The groups of the library, each once, in the order met.
QStringList groupsOf(const LibraryTable& table) {
    QStringList groups;
    const auto column = table.columnOf("GRUBU");
    if (!column) return groups;
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        const QString g = qtText(trimBlanks(table.cellText(r, *column)));
        if (!g.isEmpty() && !groups.contains(g)) groups << g;
    }
    return groups;
}

QString textOf(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
    return {};
}

}  // namespace

// ---- The grid of nutrient rows.

FeedFormModel::FeedFormModel(FeedForm& form, bool showOriginal, QObject* parent)
    : QAbstractTableModel(parent), form_(form), showOriginal_(showOriginal) {}

int FeedFormModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(form_.rows().size());
}

int FeedFormModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : valueColumn() + 1;
}

QVariant FeedFormModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const FeedFormRow& row = form_.rows()[static_cast<std::size_t>(index.row())];
    const int c = index.column();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            switch (c) {
                case 0:
                    return QString::number(row.code, 'f', 0);
                case 1:
                    return qtText(row.name);
                case 2:
                    return qtText(row.abbreviation);
                case 3:
                    return qtText(row.unit);
                default:
                    return qtText(trimBlanks(c == valueColumn() ? row.value : row.original));
            }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(c >= 4 ? Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)
                                              : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        case Qt::ForegroundRole:
            // A loaded value the user changed stands out.
            if (showOriginal_ && c == valueColumn() && !isBlank(row.original) && row.original != row.value)
                return QBrush(kChangedValue);
            return {};
        case Qt::BackgroundRole:
            return index.row() % 2 == 0 ? QVariant(QBrush(kShadedRow)) : QVariant();
        case kNumberCellRole:
            return c == valueColumn();
        default:
            return {};
    }
}

QVariant FeedFormModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const QStringList edit{"\nKod",   "\nBesin Maddesi Adı", "\nKısaltma",
                                  "\nBirim", "Orijinal\nDeğer",     "Aktüel\nDeğer"};
    static const QStringList fresh{"Kod", "Besin Maddesi Adı", "Kısaltma", "Birim", "Değerler"};
    const QStringList& captions = showOriginal_ ? edit : fresh;
    return section >= 0 && section < captions.size() ? captions[section] : QVariant();
}

Qt::ItemFlags FeedFormModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.column() != valueColumn()) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool FeedFormModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() != valueColumn()) return false;
    form_.setValue(static_cast<std::size_t>(index.row()), value.toString().toStdString());
    emit dataChanged(index, index);
    return true;
}

void FeedFormModel::valuesChanged() {
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// ---- The dialog.

FeedRecordDialog::FeedRecordDialog(QWidget* owner, Prompter& prompter, const LibraryTable& table,
                                   std::size_t row, FeedFormMode mode)
    : NavoDialog(owner), prompter_(prompter), type_(table.type()), mode_(mode) {
    const bool fresh = mode == FeedFormMode::New;
    setObjectName(fresh ? "YM_YAZ_WIND" : "YM_YAZ_FKAYDET_DLG");
    setWindowTitle(fresh ? "Yeni Yem Maddesini Formda Yaz" : "Yem Maddesi Yazımı");
    setEnterMovesFocus(true);
    form_ = std::make_unique<FeedForm>(FeedForm::rulesOf(type_, fresh),
                                       feedFormRows(table, fresh ? std::nullopt : std::optional(row)),
                                       std::vector<std::pair<std::string, std::string>>{});
    auto* top = new QVBoxLayout(this);
    buildHeader(table, row);
    auto* headerGrid = new QGridLayout;
    int line = 0;
    for (const HeaderSpec& spec : headerOf(type_, mode)) {
        QWidget* control = headerControl(spec.field);
        if (!control) continue;
        headerGrid->addWidget(new QLabel(QString::fromUtf8(spec.label), this), line, 0);
        headerGrid->addWidget(control, line++, 1);
    }
    top->addLayout(headerGrid);

    model_ = new FeedFormModel(*form_, !fresh, this);
    grid_ = new QTableView(this);
    grid_->setObjectName("BROWSER");
    grid_->setModel(model_);
    grid_->setItemDelegate(new LibraryCellDelegate(grid_));
    grid_->setStyleSheet("QTableView { gridline-color: rgb(190, 190, 190); }");
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::DoubleClicked);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(20);
    QFont captions("Arial", 8);
    captions.setBold(true);
    grid_->horizontalHeader()->setFont(captions);
    grid_->setColumnWidth(0, 40);
    grid_->setColumnWidth(1, 200);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->installEventFilter(this);
    top->addWidget(grid_, 1);
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, model_->valueColumn()));

    auto* basis = new QGroupBox(fresh ? "Bu Veriler:" : "Bu veriler:", this);
    dryMatter_ = new QRadioButton(fresh ? "KM Esasında" : "KM  Esasında", basis);
    dryMatter_->setObjectName("RB_ES_KM");
    dryMatter_->setToolTip("Kuru madde esasında giriş");
    asFed_ = new QRadioButton(fresh ? "Havada Kuru " : "Havada Kuru", basis);
    asFed_->setObjectName("RB_HKURU");
    asFed_->setToolTip("Havada kuru giriş");
    for (QRadioButton* b : {dryMatter_, asFed_}) b->setFont(boldFont());
    dryMatter_->setChecked(true);
    auto* basisLayout = new QHBoxLayout(basis);
    basisLayout->addWidget(dryMatter_);
    basisLayout->addWidget(asFed_);
    connect(asFed_, &QRadioButton::toggled, this, [this](bool on) { form_->setAsFed(on); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(basis);
    if (fresh) {
        auto* estimate = new QGroupBox("Hesap Yürüt", this);
        formulas_ = new QCheckBox("Genel Formüller Devrede", estimate);
        formulas_->setObjectName("FORMUL_ON");
        formulas_->setFont(boldFont());
        formulas_->setToolTip(
            "SHP, ME, NE_Y, NE_L, NE_K gibi besin maddeleri, TSBM, HP, HS, ADF, NDF ve ME "
            "içeriğine göre hesaplanmaktadır");
        calculate_ = makeButton("&Hesapla");
        calculate_->setObjectName("PBHYURUT");
        calculate_->setToolTip("Hesapları yürüt");
        calculate_->setEnabled(false);
        auto* help = new QPushButton(estimate);
        help->setObjectName("PBYARDIM");
        help->setIcon(navoIcon("ICOHELPUP"));
        help->setToolTip("Enerji eşitlikleri");
        auto* estimateLayout = new QHBoxLayout(estimate);
        estimateLayout->addWidget(formulas_);
        estimateLayout->addWidget(calculate_);
        estimateLayout->addWidget(help);
        bottom->addWidget(estimate);
        connect(formulas_, &QCheckBox::toggled, calculate_, &QPushButton::setEnabled);
        connect(calculate_, &QPushButton::clicked, this, &FeedRecordDialog::PBHYURUT);
        connect(help, &QPushButton::clicked, this, &FeedRecordDialog::PBYARDIM);
    }
    bottom->addStretch();
    auto* save = makeButton(fresh ? "&Kaydet" : "Kaydet");
    save->setObjectName("PBKAYDET");
    save->setToolTip("Kaydet");
    bottom->addWidget(save);
    connect(save, &QPushButton::clicked, this, &FeedRecordDialog::PBKAYDET);
    if (!fresh) {
        auto* saveAs = makeButton("F. Kaydet");
        saveAs->setObjectName("PBFKAYDET");
        saveAs->setToolTip("Farklı Kaydet");
        bottom->addWidget(saveAs);
        connect(saveAs, &QPushButton::clicked, this, &FeedRecordDialog::PBFKAYDET);
    }
    auto* cancel = makeButton(fresh ? "&İptal" : "İptal");
    cancel->setObjectName("PBIPTAL");
    cancel->setToolTip(fresh ? "İptal" : "Değişiklikleri iptal et ve çık!");
    bottom->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &FeedRecordDialog::PBIPTAL);
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    top->addLayout(bottom);
    resize(640, 560);
}

FeedRecordDialog::~FeedRecordDialog() {
    // The grid goes before the form it shows.
    delete grid_;
}

void FeedRecordDialog::buildHeader(const LibraryTable& table, std::size_t row) {
    const bool fresh = mode_ == FeedFormMode::New;
    for (const HeaderSpec& spec : headerOf(type_, mode_)) {
        const auto column = table.columnOf(spec.field);
        if (!column) continue;
        const unsigned width = table.fields()[*column].width;
        std::string value;
        if (fresh) {
            // A new feed shows the row it will take; nothing else is read.
            if (spec.kind == HeaderKind::Code) value = std::to_string(row + 1);
        } else if (row < table.rowCount()) {
            value = trimText(table.cellText(row, *column));
        }
        QWidget* control = nullptr;
        if (spec.kind == HeaderKind::Group) {
            auto* combo = new QComboBox(this);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            QStringList groups = groupsOf(table);
            groups.sort();
            combo->addItems(groups);
            combo->setCurrentIndex(-1);
            combo->setEditText(qtText(value));
            combo->lineEdit()->setMaxLength(static_cast<int>(width));
            connect(combo, &QComboBox::activated, this,
                    [this, combo, field = std::string(spec.field)] { takeHeader(field, combo); });
            connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                    [this, combo, field = std::string(spec.field)] { takeHeader(field, combo); });
            control = combo;
        } else {
            auto* edit = new QLineEdit(qtText(value), this);
            edit->setReadOnly(spec.kind == HeaderKind::Code);
            if (spec.kind == HeaderKind::Code) edit->setFocusPolicy(Qt::NoFocus);
            if (spec.kind == HeaderKind::Text) edit->setMaxLength(static_cast<int>(width));
            if (spec.kind == HeaderKind::Price) {
                connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
                    const QString kept = QString::fromStdString(CHGALPHA1(text.toStdString()));
                    if (kept != text) edit->setText(kept);
                });
            }
            connect(edit, &QLineEdit::editingFinished, this, [this, edit, spec] {
                if (!edit->isModified()) return;
                if (spec.kind == HeaderKind::Price)
                    edit->setText(qtText(trimBlanks(form_->normalisePrice(edit->text().toStdString()))));
                takeHeader(spec.field, edit);
                edit->setModified(false);
            });
            control = edit;
        }
        control->setObjectName(spec.name);
        if (*spec.tip) control->setToolTip(QString::fromUtf8(spec.tip));
        header_.emplace_back(spec.field, control);
        if (spec.kind != HeaderKind::Code) form_->setHeader(spec.field, value);
    }
    form_->setChanged(false);
}

QWidget* FeedRecordDialog::headerControl(const std::string& field) const {
    for (const auto& [name, control] : header_)
        if (name == field) return control;
    return nullptr;
}

void FeedRecordDialog::takeHeader(const std::string& field, QWidget* control) {
    form_->setHeader(field, textOf(control).toStdString());
}

bool FeedRecordDialog::eventFilter(QObject* watched, QEvent* event) {
    // The Delete key blanks the value under the cursor (keys typed into an open editor go to the editor).
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        const QModelIndex cell = grid_->currentIndex();
        if (cell.isValid() && cell.column() == model_->valueColumn()) {
            form_->clearValue(static_cast<std::size_t>(cell.row()));
            model_->valuesChanged();
        }
        return true;
    }
    return NavoDialog::eventFilter(watched, event);
}

bool FeedRecordDialog::finish(std::optional<FeedDialogResult> result) {
    result_ = std::move(result);
    ended_ = true;
    if (result_) {
        accept();
    } else {
        reject();
    }
    return true;
}

void FeedRecordDialog::PBKAYDET() {
    if (!form_->changed()) {
        finish(std::nullopt);
        return;
    }
    // A save that fails (no dry matter for as-fed values) keeps everything typed in the open dialog.
    if (auto saved = form_->save(prompter_, false)) finish(std::move(saved));
    model_->valuesChanged();
    dryMatter_->setChecked(!form_->asFed());
}

void FeedRecordDialog::PBFKAYDET() {
    if (prompter_.ask(MessageKind::Question, "Uyarı...",
                      "Yem maddesi içeriği farklı kaydedilecek...\n\nOnaylıyor musunuz...",
                      Buttons::YesNo) != Answer::Yes) {
        finish(std::nullopt);
        return;
    }
    saveAs_ = true;
    if (auto saved = form_->save(prompter_, true)) finish(std::move(saved));
    model_->valuesChanged();
    dryMatter_->setChecked(!form_->asFed());
}

void FeedRecordDialog::PBIPTAL() {
    if (closeQuestion()) finish(result_);
}

bool FeedRecordDialog::closeQuestion() {
    if (!form_->changed()) {
        result_.reset();
        return true;
    }
    if (prompter_.ask(MessageKind::Question, "Uyarı...",
                      "Seçili Yem Maddesinin içeriği değişti!\n\nKaydetmek istiyor musunuz?",
                      Buttons::YesNo) != Answer::Yes) {
        result_.reset();
        return true;
    }
    result_ = form_->save(prompter_, saveAs_);
    model_->valuesChanged();
    return result_.has_value();
}

void FeedRecordDialog::closeEvent(QCloseEvent* event) {
    if (ended_ || closeQuestion()) {
        ended_ = true;
        if (result_) setResult(QDialog::Accepted);
        event->accept();
        return;
    }
    event->ignore();
}

void FeedRecordDialog::PBHYURUT() {
    QWidget* group = headerControl("GRUBU");
    const bool estimated = form_->estimate(prompter_, group ? textOf(group).toStdString() : std::string());
    dryMatter_->setChecked(!form_->asFed());
    model_->valuesChanged();
    if (estimated && formulas_) formulas_->setChecked(false);
}

void FeedRecordDialog::PBYARDIM() {
    YARDIM_DLG help(this);
    help.exec();
}

// ---- The help text of the estimation.

YARDIM_DLG::YARDIM_DLG(QWidget* owner) : NavoDialog(owner) {
    setObjectName("YARDIM_DLG");
    setWindowTitle("Enerji Tahmin Modelleri");
    auto* text = new QLabel(helpText(), this);
    text->setObjectName("HELPTEXT");
    text->setAutoFillBackground(true);
    text->setStyleSheet("QLabel { background: rgb(255, 255, 225); }");
    auto* ok = makeButton("Tamam");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

QString YARDIM_DLG::helpText() {
    // The equations as the estimation computes them, on dry-matter values.
    const QStringList lines{
        "",
        "Sindirilebilir ham protein (NRC, 2001):",
        "SHP(%) =  0.9 x HP% - 3",
        "",
        "TSBM(%) ve SE(MCal/Kg) hesabında:",
        "%KM, %HP, %HY, %HS ve %HK değerleri varsa Nehring ve Schiemann (1965) modelleri",
        "kullanılır. %NÖZ := 100 - ( %HP + %HY + %HS + %HK ) olarak,",
        "SE, MCal/Kg = ((0.0229 x %HP) + (0.0349 x %HY) + (0.0091 x %HS) + (0.00017 x %NÖZ^2) +",
        "(0.005 x %NÖZ) - 0.068) / 0.453 ve TSBM(%) = SE / 0.04409 olarak hesaplanır.",
        "Yoksa TSBM(%) = 93.53 - (1.03 x ADF%); ADF yok ve Kesif Yem ise TSBM(%) = 81.41 - (1.03 x HS%).",
        "",
        "ME (MCal/Kg) hesaplarında:",
        "Kesif Yem için (MAFF, 1975):",
        "ME (Mcal/Kg) = (11.78 + (0.0654 x HP) + (0.0665 x HY^2) - (0.0414 x (HY x HS) ) -",
        "(0.118 x HK) ) / 4.184",
        "Kesif Yem değilse TS 9610'dan değiştirilmiş şu model kullanılır.",
        "ME (MCal/Kg) = ((3260 + 0.455 x HP% + 3.517 x HY% - 4.037 x HS%) x (100 - HK%) x 0.01) / 1000",
        "",
        "%HP, %HY, %HS ve %HK değerlerinden biri eksikse (NRC, 2001):",
        "ME_RU MCal/Kg = 1.01 x SE - 0.45, SE = TSBM x 0.04409",
        "Sadece ADF varsa: ME_RU MCal/Kg = 1.01 x 0.04409 x (93.53 - 1.03 x ADF%) - 0.45",
        "Sadece NDF varsa: ME_RU MCal/Kg = (3381.9 - 19.98 x NDF%) / 1000",
        "",
        "NE eşitlikleri (NRC, 1996 ve 2001):",
        "NE_Y, Mcal/Kg = 1.37 x ME - 1.12 - ( 0.138 x ME^2 ) + ( 0.0105 x ME^3 )",
        "NE_K, Mcal/Kg = 1.42 x ME - 1.65 - ( 0.174 x ME^2 ) + ( 0.0122 x ME^3 )",
        "NEL, Mcal/Kg = 0.0245 x %TSBM  - 0.12",
        "",
        "RM'de Sind. Enerji ve Ham Kül BM alanları, sırasıyla, SE ve HK olarak açılmalıdır.",
        "Tüm değişkenler KM'de olmalıdır, yoksa %KM değeri olmalı ve <Havada Kuru> işaretlenmelidir.",
        "",
        "DCAD değerleri (Anyon-Katyon Farkı) = 1000 x (K/39 + Na/23 - Cl/35.5 - S/16) formülüne göre",
        "mEq/Kg KM olarak hesaplanmaktadır. Değişkenler (K, Na, Cl ve S) % olarak girilmekte",
        "g/Kg KM'ye dönüştürülerek işlemler yürütülmektedir.",
        "",
        "NFC değerleri = 100 - ( NDF + HP + HY + HK ) formülüne göre % olarak hesaplanmaktadır.",
        "Tüm değişkenler KM'de % olmalıdır.",
    };
    QStringList indented;
    for (const QString& l : lines) indented << (l.isEmpty() ? l : "     " + l);
    return indented.join('\n');
}

}  // namespace navo
