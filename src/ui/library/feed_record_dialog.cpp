#include "ui/library/feed_record_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/messages.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/db/cp1254.h"
#include "core/entry/cell_rules.h"
#include "ui/common/dialog_font.h"
#include "ui/common/grid_style.h"
#include "ui/common/icons.h"
#include "ui/common/number_box_typing.h"
#include "ui/common/qt_text.h"
#include "ui/common/qv_controls.h"
#include "ui/library/library_grid.h"
#include "ui/models/column_fit.h"
#include "ui/models/library_table_model.h"

namespace navo {

namespace {

const QColor kChangedValue{192, 0, 0};

}  // namespace

// One header control of a form.
enum class HeaderKind {
    Code,   // the row's code, shown only
    Fixed,  // a field shown only, handed back as shown
    Text,   // typed text, at most the field's width
    Price,  // typed number with the form's price decimals, formatted when left
    Count,  // typed whole number (a concentration), formatted when left
    List    // chosen from the library's values of the field (or a fixed list), or typed
};

struct HeaderSpec {
    const char* field;
    const char* label;
    const char* name;
    const char* tip;
    HeaderKind kind;
    const char* prompt = "";              // a list's first entry, shown until something is chosen
    std::vector<const char*> items = {};  // a fixed list instead of the library's values
    const char* fresh = "";               // what a new feed shows
};

static const char* const kSaveAsQuestion =
    "Yem maddesi içeriği farklı kaydedilecek...\n\nOnaylıyor musunuz...";
static const char* const kCloseQuestion =
    "Seçili Yem Maddesinin içeriği değişti!\n\nKaydetmek istiyor musunuz?";

// The texts and controls of one form of a library; the save-as and close questions are the usual ones
// unless a form words them its own way.
struct FormSpec {
    const char* objectName;
    const char* caption;
    std::vector<HeaderSpec> header;
    QStringList gridCaptions;
    const char* save;
    const char* saveAs;  // "" without a save-as button
    const char* cancel;
    const char* basis;
    const char* dryMatter;
    const char* asFed;
    const char* saveAsQuestion = kSaveAsQuestion;
    const char* closeCaption = "Uyarı...";
    const char* closeQuestion = kCloseQuestion;
};

// The NRC 2001 library's forms: a new feed (`fresh`) or the chosen one.
static FormSpec nrc2001Spec(bool fresh) {
    std::vector<HeaderSpec> header{
        {"CODE", "Kod:", "SLE_CODE", "", HeaderKind::Code},
        {"FEEDNAME", "Yem Mad. Adı:", "SLE_YMADI", "", HeaderKind::Text},
        {"CATEGORY", "Yem Maddesi Kategorisi:", "CB_FCATEGORI", "", HeaderKind::List},
        {"ENEQCLASS", "Eşdeğer Enerji Sınıfı:", "CB_EESINIFI", "", HeaderKind::List},
        {"FORAGEDESC", "Kaba Yem Sınıfı:", "CB_FORDESC", "", HeaderKind::List}};
    if (fresh)
        return {"YM_YAZ_YENI_DDLG",
                "Yeni Yem Maddesi Muhtevası Yazımı",
                header,
                {"Kod", "Besin Maddesi Adı", "Kısaltma", "Birim", "Değerler"},
                "Kaydet ",
                "",
                "İptal ",
                "Bu Veriler",
                "KM Esasında",
                "Havada Kuru"};
    return {"YM_YAZ_FKAYDET_DDLG",
            "Yeni Yem Maddesi Muhtevası Yazımı",
            header,
            {"Kod", "Besin Maddesi Adı", "Kısaltma", "Birim", "O. Dğerler", "A. Değerler"},
            "Kaydet ",
            "Farklı Kaydet",
            "İptal ",
            "Bu Veriler:",
            "KM Esasında",
            "Havada Kuru"};
}

// The NASEM 2021 library's forms.
static FormSpec nasemSpec(bool fresh) {
    const char* category = kNasemCategoryPrompt;
    const char* typePrompt = kNasemTypePrompt;
    std::vector<HeaderSpec> header{
        {"UID", "UID:", "SLE_UID", fresh ? "" : "Yem kaynağı ", HeaderKind::Fixed, "", {}, "NRC16F"},
        {"FD_INDEX", "İndeks:", "SLE_FDINDEX", fresh ? "" : "Yem maddesi kayıt indeksi", HeaderKind::Code},
        {"FD_NAME", "Yem Mad. Adı:", "SLE_FDNAME", fresh ? "" : "Yem maddesi adı girişi", HeaderKind::Text},
        {"FD_CATEGRY", fresh ? "Yem Kategorisi:" : "Kategori:", "CB_FDCATEGORY", fresh ? "" : "Kategori",
         HeaderKind::List, category},
        {"FD_TYPE",
         "Yem Tipi:",
         "CB_FDTYPE",
         "",
         HeaderKind::List,
         typePrompt,
         {fresh ? "Kaba Yem" : "Kaba Yem", fresh ? "Kesif yem" : "Kesif Yem"}},
        {"FD_CONC", fresh ? "Yem Konsant.:" : "Konsantrasyon:", "SLE_FDCONCENT",
         fresh ? "" : "Yem konsantrasyonu", HeaderKind::Count},
        {"FD_PRICE", fresh ? "Yem Fiyatı(TL/kg):" : "Fiyatı:", "SLE_FDPRICE",
         fresh ? "" : "Yem maddesi fiyatı", HeaderKind::Price}};
    if (fresh)
        return {"YM_YAZ_NAS_YENI_DDLG",
                "Yem Maddesini Formda Yaz",
                header,
                {"Cod", "Nutrient Name", "Short Name", "Unit", "Act. Values"},
                "&Kaydet",
                "",
                "&İptal",
                "Bu Veriler:",
                "KM Bazında",
                "HK Bazında",
                kSaveAsQuestion,
                "Warning...",
                "The content of the Feed Item has changed!\n\nDo you want to save?"};
    return {"YM_YAZ_NAS_DDLG",
            "Save Selected Feed Ingredient as Differently",
            header,
            {"Kod", "Besin Maddesi", "Kısa Ad", "Birim", "Ori. Değerler", "Akt. Değerler"},
            "Kaydet",
            "Farklı kaydet",
            "İptal",
            "Bu Veriler:",
            "KM Bazında",
            "HK Bazında",
            "Yem maddesi içeriği farklı kaydedilecek...\n\nOnaylıyor musun??",
            "Uyarı...",
            "Seçilen yem öğesinin içeriği değişti!\n\nKaydetmek istiyor musunuz?"};
}

// The INRA 2018 library's forms.
static FormSpec inraSpec(bool fresh) {
    if (fresh)
        return {"YM_YAZ_INR_YENI_DDLG",
                "Yeni Yem Maddesi MuhtevasıYaz",
                {{"GRUBU", "Grubu:", "CB_GRUBU", "", HeaderKind::List},
                 {"YM_ADI", "Yem Mad. Adı:", "SLE_YMAD_ADI", "", HeaderKind::Text},
                 {"INR_FKOD", "Yem Mad. Kodu:", "SLE_FKOD", "", HeaderKind::Fixed},
                 {"CUT_PRES", "Biçim/ Muhafaza:", "SLE_BMUHAFA", "", HeaderKind::Text},
                 {"GR_STAGE", "Büyüme Safhası:", "SLE_GSTAGE", "", HeaderKind::Text},
                 {"GS_DETAI", "Büy. Saf. Detayı:", "SLE_GS_DETAIL", "", HeaderKind::Text},
                 {"FIATI", "Fiatı:", "SLE_FIATI", "", HeaderKind::Price}},
                {"Kod", "Besin Maddesi Adı", "Kısaltma", "Birim", "Akt. Değerler"},
                "Kaydet",
                "",
                "İptal",
                "Bu veriler:",
                "KM Esasında",
                "Havada Kuuru"};
    return {
        "YM_YAZ_INR_DDLG",
        "Seçili Yem Maddesini Formda Yaz",
        {{"INR_FKOD", "Yem Mad. Kodu:", "SLE_YM_KODU", "", HeaderKind::Fixed},
         {"GRUBU", "Grubu:", "SLE_GRUBU", "Grubu", HeaderKind::Fixed},
         {"YM_ADI", "Yem   Mad. Adı:", "SLE_YMAD_ADI", "Yem maddesi adı", HeaderKind::Text},
         {"CUT_PRES", "Biçim/ Muhafaza:", "SLE_BMUHAFA", "Biçim/muhafaza durumu", HeaderKind::Text},
         {"GR_STAGE", "Büyüme Safhası:", "SLE_GSTAGE", "Büyüme safhası", HeaderKind::Text},
         {"GS_DETAI", "Büy. Safası Detayı:", "SLE_GS_DETAIL", "Büyüme safhası özellikleri", HeaderKind::Text},
         {"FIATI", "Fiatı:", "SLE_FIATI", "Fiyat girişi", HeaderKind::Price}},
        {"Kod", "Besin Maddesi Adı", "Kısaltma", "Birim", "Orj. Değerler", "Akt. Değerler"},
        "Kaydet",
        "F. Kaydet",
        "İptal",
        "Bu veriler:",
        "KM Esasında",
        "Havada Kuuru"};
}

// The own library's forms.
static FormSpec ownLibrarySpec(bool fresh) {
    if (fresh)
        return {"YM_YAZ_WIND",
                "Yeni Yem Maddesini Formda Yaz",
                {{"KOD", "Kod:", "SLE_KOD", "", HeaderKind::Code},
                 {"YM_ADI", "Yem Mad. Adı:", "SLE_YMADI", "", HeaderKind::Text},
                 {"FIATI", "Fiatı:", "SLE_FIATI", "", HeaderKind::Price},
                 {"GRUBU", "Grubu:", "CB_GRUB", "", HeaderKind::List}},
                {"Kod", "Besin Maddesi Adı", "Kısaltma", "Birim", "Değerler"},
                "&Kaydet",
                "",
                "&İptal",
                "Bu Veriler:",
                "KM Esasında",
                "Havada Kuru "};
    return {"YM_YAZ_FKAYDET_DLG",
            "Yem Maddesi Yazımı",
            {{"KOD", "Kod:", "SLE_KOD", "Yem maddesi kodu", HeaderKind::Code},
             {"YM_ADI", "Yem Mad. Adı:", "SLE_YMADI", "Yem maddesi adı", HeaderKind::Text},
             {"FIATI", "Fiyatı:", "SLE_FIATI", "Fiyatı", HeaderKind::Price},
             {"GRUBU", "Grubu:", "CB_GRUB", "Yem maddesi grubu seçimi", HeaderKind::List}},
            {"\nKod", "\nBesin Maddesi Adı", "\nKısaltma", "\nBirim", "Orijinal\nDeğer", "Aktüel\nDeğer"},
            "Kaydet",
            "F. Kaydet",
            "İptal",
            "Bu veriler:",
            "KM  Esasında",
            "Havada Kuru"};
}

static FormSpec specOf(LibraryType type, FeedFormMode mode) {
    return perLibrary(type, ownLibrarySpec, nrc2001Spec, inraSpec, nasemSpec)(mode == FeedFormMode::New);
}

namespace {

QFont boldFont() {
    return dialogFont(8, QFont::Bold);
}

QString textOf(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
    return {};
}

}  // namespace

// ---- The grid of nutrient rows.

namespace {

// The nutrient rows of a feed form: code, name, abbreviation, unit, the loaded value and the value the
// user edits (through the form's rules).
class FeedFormRows final : public GridRowSource {
  public:
    enum Cell { Code, Name, Abbreviation, Unit, Original, Value };

    FeedFormRows(FeedForm& form, std::function<void()> refused) : form_(form), refused_(std::move(refused)) {}

    std::size_t rowCount() const override { return form_.rows().size(); }
    std::string cell(std::size_t row, std::size_t column) const override {
        if (row >= form_.rows().size()) return {};
        const FeedFormRow& r = form_.rows()[row];
        const std::string cells[] = {QString::number(r.code, 'f', 0).toStdString(),
                                     r.name,
                                     r.abbreviation,
                                     r.unit,
                                     r.original,
                                     r.value};
        return column < std::size(cells) ? cells[column] : std::string();
    }
    bool setCell(std::size_t row, std::size_t column, std::string text) override {
        if (column != Value || row >= form_.rows().size()) return false;
        // A text the value cannot hold leaves the value as it was, and says so.
        const bool taken = form_.setValue(row, text);
        notify({GridChangeKind::Cells, GridAxis::Rows, row, 1});
        if (!taken) refused_();
        return taken;
    }
    void tellChanged() const { notify({GridChangeKind::Cells, GridAxis::Rows, 0, 0}); }

  private:
    FeedForm& form_;
    std::function<void()> refused_;
};

}  // namespace

FeedFormModel::FeedFormModel(FeedForm& form, QStringList captions, QObject* parent)
    : GridTableModel(std::make_unique<FeedFormRows>(form,
                                                    [this] {
                                                        if (onRefused) onRefused();
                                                    }),
                     parent),
      form_(form) {
    const bool showOriginal = captions.size() > 5;
    std::vector<GridColumn> columns;
    const auto add = [&](FeedFormRows::Cell cell) {
        const auto k = static_cast<qsizetype>(columns.size());
        columns.push_back(libraryListColumn(
            static_cast<std::size_t>(cell), k < captions.size() ? captions[k] : QString(),
            cell >= FeedFormRows::Original ? Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)
                                           : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)));
        columns.back().selectable = false;
        return &columns.back();
    };
    for (auto cell : {FeedFormRows::Code, FeedFormRows::Name, FeedFormRows::Abbreviation, FeedFormRows::Unit})
        add(cell);
    if (showOriginal) add(FeedFormRows::Original);
    GridColumn& value = *add(FeedFormRows::Value);
    value.selectable = true;
    value.editable = Editable::Yes;
    value.parse = [](const QString& typed) -> std::optional<std::string> { return typed.toStdString(); };
    // A loaded value the user changed stands out (in the own and the INRA library).
    value.foreground = [this](const GridCell& cell) -> QVariant {
        const FeedFormRow& row = form_.rows()[static_cast<std::size_t>(cell.row)];
        if (highlight_ && !isBlank(row.original) && row.original != row.value) return QBrush(kChangedValue);
        return {};
    };
    valueColumn_ = static_cast<int>(columns.size()) - 1;
    setColumns(std::move(columns));
}

QVariant FeedFormModel::data(const QModelIndex& index, int role) const {
    if (role == kNumberCellRole) return index.isValid() && index.column() == valueColumn();
    return GridTableModel::data(index, role);
}

QVariant FeedFormModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return GridTableModel::headerData(section, orientation, role);
}

void FeedFormModel::valuesChanged() {
    static_cast<FeedFormRows&>(source()).tellChanged();
}

// ---- The dialog.

FeedRecordDialog::FeedRecordDialog(QWidget* owner, Prompter& prompter, const LibraryTable& table,
                                   std::size_t row, FeedFormMode mode)
    : NavoDialog(owner), prompter_(prompter), type_(table.type()), mode_(mode) {
    const bool fresh = mode == FeedFormMode::New;
    const FormSpec spec = specOf(type_, mode);
    setObjectName(spec.objectName);
    setWindowTitle(QString::fromUtf8(spec.caption));
    closeCaption_ = spec.closeCaption;
    closeText_ = spec.closeQuestion;
    saveAsText_ = spec.saveAsQuestion;
    setEnterMovesFocus(true);
    form_ = std::make_unique<FeedForm>(FeedForm::of(table, row, fresh));
    auto* top = new QVBoxLayout(this);
    buildHeader(table, row, spec);
    top->addLayout(layOutHeader(table, spec));
    top->addWidget(buildGrid(spec), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildBasis(spec));
    if (fresh && type_ == LibraryType::NQVZ27) bottom->addWidget(buildEstimate());
    bottom->addStretch();
    addButtons(*bottom, spec);
    top->addLayout(bottom);
    setUpFocusOrder();
    resize(640, 560);
}

QGridLayout* FeedRecordDialog::layOutHeader(const LibraryTable& table, const FormSpec& spec) {
    const bool fresh = mode_ == FeedFormMode::New;
    auto* headerGrid = new QGridLayout;
    int line = 0;
    if (type_ == LibraryType::INRA2018 && fresh) {
        headerGrid->addWidget(new QLabel("Yem Mad. Tipi:", this), line, 0);
        headerGrid->addWidget(setUpInraTypes(table), line++, 1);
    }
    for (const HeaderSpec& h : spec.header) {
        QWidget* control = headerControl(h.field);
        if (!control) continue;
        headerGrid->addWidget(new QLabel(QString::fromUtf8(h.label), this), line, 0);
        headerGrid->addWidget(control, line++, 1);
    }
    return headerGrid;
}

QTableView* FeedRecordDialog::buildGrid(const FormSpec& spec) {
    const bool fresh = mode_ == FeedFormMode::New;
    model_ = new FeedFormModel(*form_, spec.gridCaptions, this);
    // A value that is no number, or one its cell cannot hold, is refused as in every grid. The message
    // waits until the edit has ended: a box opened while the view stores the editor's text runs events
    // that close and delete that editor under the view.
    model_->onRefused = [this] {
        QMetaObject::invokeMethod(
            this, [this] { ERRMESS(prompter_, kErrorCaption, kMismatchError); }, Qt::QueuedConnection);
    };
    model_->setHighlight(!fresh && (type_ == LibraryType::NQVZ27 || type_ == LibraryType::INRA2018));
    grid_ = new QTableView(this);
    grid_->setObjectName("BROWSER");
    grid_->setModel(model_);
    grid_->setItemDelegate(new LibraryCellDelegate(grid_));
    styleGridCaptions(*grid_, "QTableView { gridline-color: rgb(190, 190, 190); }");
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::DoubleClicked);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(20);
    // The columns by the grids' one rule, widening as longer values are typed; the code and the name stay
    // in view: the name takes the width the value columns leave.
    fitColumns(*grid_, {});
    connect(model_, &QAbstractItemModel::dataChanged, grid_,
            [grid = grid_](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                widenColumns(*grid, topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column(),
                             {});
            });
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid_->installEventFilter(this);
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, model_->valueColumn()));
    return grid_;
}

QGroupBox* FeedRecordDialog::buildBasis(const FormSpec& spec) {
    auto* basis = new QGroupBox(QString::fromUtf8(spec.basis), this);
    dryMatter_ = new QRadioButton(QString::fromUtf8(spec.dryMatter), basis);
    dryMatter_->setObjectName("RB_ES_KM");
    dryMatter_->setToolTip("Kuru madde esasında giriş");
    asFed_ = new QRadioButton(QString::fromUtf8(spec.asFed), basis);
    asFed_->setObjectName("RB_HKURU");
    asFed_->setToolTip("Havada kuru giriş");
    for (QRadioButton* b : {dryMatter_, asFed_}) b->setFont(boldFont());
    dryMatter_->setChecked(true);
    auto* basisLayout = new QHBoxLayout(basis);
    basisLayout->addWidget(dryMatter_);
    basisLayout->addWidget(asFed_);
    connect(asFed_, &QRadioButton::toggled, this, [this](bool on) { form_->setAsFed(on); });
    return basis;
}

QGroupBox* FeedRecordDialog::buildEstimate() {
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
    connect(formulas_, &QCheckBox::toggled, calculate_, &QPushButton::setEnabled);
    connect(calculate_, &QPushButton::clicked, this, &FeedRecordDialog::PBHYURUT);
    connect(help, &QPushButton::clicked, this, &FeedRecordDialog::PBYARDIM);
    return estimate;
}

void FeedRecordDialog::addButtons(QHBoxLayout& bottom, const FormSpec& spec) {
    auto* save = makeButton(QString::fromUtf8(spec.save));
    save->setObjectName("PBKAYDET");
    save->setToolTip("Kaydet");
    bottom.addWidget(save);
    connect(save, &QPushButton::clicked, this, &FeedRecordDialog::PBKAYDET);
    if (*spec.saveAs) {
        auto* saveAs = makeButton(QString::fromUtf8(spec.saveAs));
        saveAs->setObjectName("PBFKAYDET");
        saveAs->setToolTip("Farklı Kaydet");
        bottom.addWidget(saveAs);
        connect(saveAs, &QPushButton::clicked, this, &FeedRecordDialog::PBFKAYDET);
    }
    auto* cancel = makeButton(QString::fromUtf8(spec.cancel));
    cancel->setObjectName("PBIPTAL");
    cancel->setToolTip("İptal");
    bottom.addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &FeedRecordDialog::PBIPTAL);
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
}

void FeedRecordDialog::setUpFocusOrder() {
    // The header fields in the order shown (an INRA feed type first), then the grid.
    std::vector<QWidget*> order;
    if (QWidget* types = headerControl("")) order.push_back(types);
    for (const auto& [field, control] : header_)
        if (!field.empty() && control->focusPolicy() != Qt::NoFocus) order.push_back(control);
    order.push_back(grid_);
    for (std::size_t i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
    headerOrder_.assign(order.begin(), order.end() - 1);
    for (QWidget* control : headerOrder_) control->installEventFilter(this);
    // The form opens on the name field (the NASEM forms open on their first field, which it is).
    for (const char* name : {"YM_ADI", "FEEDNAME", "FD_NAME"})
        if (QWidget* control = headerControl(name)) {
            control->setFocus();
            break;
        }
}

void FeedRecordDialog::focusNextHeader(QWidget* from) {
    auto at = std::find(headerOrder_.begin(), headerOrder_.end(), from);
    if (at != headerOrder_.end())
        for (++at; at != headerOrder_.end(); ++at)
            if ((*at)->isEnabled() && (*at)->isVisible()) {
                (*at)->setFocus(Qt::TabFocusReason);
                return;
            }
    // Past the last header field the values are next.
    focusGrid();
}

void FeedRecordDialog::focusGrid() {
    if (model_->rowCount() > 0) {
        const QModelIndex current = grid_->currentIndex();
        grid_->setCurrentIndex(model_->index(current.isValid() ? current.row() : 0, model_->valueColumn()));
    }
    grid_->setFocus(Qt::TabFocusReason);
}

FeedRecordDialog::~FeedRecordDialog() {
    // The grid goes before the form it shows, and no control tells the form of anything any more.
    delete grid_;
    for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
}

void FeedRecordDialog::buildHeader(const LibraryTable& table, std::size_t row, const FormSpec& spec) {
    const bool fresh = mode_ == FeedFormMode::New;
    for (const HeaderSpec& h : spec.header) {
        const auto column = table.columnOf(h.field);
        if (!column) continue;
        const unsigned width = table.fields()[*column].width;
        std::string value;
        if (fresh) {
            // A new feed shows the row it will take; nothing else is read.
            value = h.kind == HeaderKind::Code ? newFeedCode(row) : h.fresh;
        } else if (row < table.rowCount()) {
            value = trimText(table.cellText(row, *column));
        }
        QWidget* control = nullptr;
        const std::string field = h.field;
        if (h.kind == HeaderKind::List) {
            auto* combo = new QComboBox(this);
            makeNameBox(combo);
            std::vector<std::string> items(h.items.begin(), h.items.end());
            if (h.items.empty()) items = libraryValues(table, h.field);
            for (const std::string& item : listChoices(std::move(items), h.prompt))
                combo->addItem(qtText(item));
            combo->setCurrentIndex(-1);
            // Typing is kept to the field's width; a prompt wider than the field is shown whole.
            const QString prompt = QString::fromUtf8(h.prompt);
            combo->lineEdit()->setMaxLength(
                std::max(static_cast<int>(width), static_cast<int>(prompt.size())));
            combo->setEditText(value.empty() && fresh ? prompt : qtText(value));
            // A choice from the list and text typed into the field both count as changes.
            connect(combo, &QComboBox::activated, this, [this, combo, field] { takeHeader(field, combo); });
            connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                    [this, combo, field, width](const QString& text) {
                        // What is typed over a wider prompt is kept to the field's width, in sight.
                        if (text.size() > static_cast<qsizetype>(width))
                            combo->lineEdit()->setText(text.left(static_cast<qsizetype>(width)));
                        takeHeader(field, combo);
                    });
            control = combo;
        } else {
            auto* edit = new QLineEdit(qtText(value), this);
            const bool shownOnly = h.kind == HeaderKind::Code || h.kind == HeaderKind::Fixed;
            const bool numberBox = h.kind == HeaderKind::Price || h.kind == HeaderKind::Count;
            edit->setReadOnly(shownOnly);
            if (shownOnly) edit->setFocusPolicy(Qt::NoFocus);
            // A typed header never outgrows its library field. A number is never cut to fit: one its
            // field cannot hold is refused by name when it is left.
            if (!shownOnly && !numberBox) edit->setMaxLength(static_cast<int>(width));
            // A letter or a minus typed over a price or a count gives the box its number back; a pasted
            // minus stays, to be refused; an emptied box stays empty and stores a blank.
            if (numberBox) keepTypedNumber(*edit, [](std::string_view typed) { return CHGALPHA2(typed); });
            const HeaderKind kind = h.kind;
            const bool isName = field == table.layout().nameField;
            // The field's name in a message: its label without the colon; an abbreviation keeps its point
            // ("Yem Konsant.").
            std::string caption = h.label;
            while (!caption.empty() && caption.back() == ':') caption.pop_back();
            auto take = [this, edit, kind, field, isName, caption](bool tell) {
                std::string text = edit->text().toStdString();
                if (kind == HeaderKind::Price || kind == HeaderKind::Count) {
                    const bool price = kind == HeaderKind::Price;
                    const std::optional<std::string> number =
                        price ? form_->normalisePrice(text) : form_->normaliseCount(text);
                    if (!number) {
                        // The text stays as typed and the box keeps the focus, after the reason.
                        if (tell)
                            refuseHeader(edit, price ? form_->priceRefusal(caption, text)
                                                     : FeedForm::countRefusal(caption, text));
                        return false;
                    }
                    text = trimText(*number);
                }
                // A character the library table cannot hold would be stored as "?".
                if (cp1254Unheld(text) != std::string_view::npos) {
                    if (tell)
                        refuseHeader(edit, cp1254UnheldRefusal(caption, trimText(text), "Referans Matris'e"));
                    return false;
                }
                if (isName) text = form_->normaliseName(text);
                edit->setText(qtText(text));
                takeHeader(field, edit);
                edit->setModified(false);
                return true;
            };
            typedHeaders_.emplace_back(edit, take);
            connect(edit, &QLineEdit::editingFinished, this, [this, edit, take] {
                // Left for one of the form's buttons, the box is the button's to take: "İptal" asks
                // the close question first, "Kaydet" refuses it itself.
                const bool toButton = qobject_cast<QPushButton*>(QApplication::focusWidget()) != nullptr;
                if (edit->isModified() && !refusing_) take(!toButton);
            });
            control = edit;
        }
        control->setObjectName(h.name);
        if (*h.tip) control->setToolTip(QString::fromUtf8(h.tip));
        header_.emplace_back(h.field, control);
        // The code of an own, INRA... row is the editor's to give; a shown-only field goes back as shown.
        if (h.kind != HeaderKind::Code || type_ == LibraryType::NASEM21) form_->setHeader(h.field, value);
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
    auto* header = qobject_cast<QWidget*>(watched);
    if (header && std::find(headerOrder_.begin(), headerOrder_.end(), header) != headerOrder_.end()) {
        if (event->type() == QEvent::FocusIn && model_->rowCount() > 0) {
            // While a header field is edited the grid stands on its first row, nothing selected.
            grid_->selectionModel()->setCurrentIndex(model_->index(0, model_->valueColumn()),
                                                     QItemSelectionModel::NoUpdate);
            grid_->clearSelection();
        }
        // Enter moves to the next header field, from the last one into the grid's values.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            auto* combo = qobject_cast<QComboBox*>(header);
            if (enter && key->modifiers() == Qt::NoModifier && !(combo && combo->view()->isVisible())) {
                focusNextHeader(header);
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut && header == headerOrder_.back() &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::TabFocusReason)
            QMetaObject::invokeMethod(
                this, [this] { focusGrid(); }, Qt::QueuedConnection);
        return NavoDialog::eventFilter(watched, event);
    }
    // Enter in the grid is the grid's: it moves to the next row's value (it never leaves the grid).
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            const QModelIndex cell = grid_->currentIndex();
            const int next = cell.isValid() ? cell.row() + 1 : model_->rowCount();
            const auto moveOn = [this, next] {
                if (next < model_->rowCount())
                    grid_->setCurrentIndex(model_->index(next, model_->valueColumn()));
            };
            // Enter in an open editor has queued the view's commit and close of it; the move waits for
            // them, or it would close the editor first and the queued commit would find it gone.
            const QList<QWidget*> editors =
                grid_->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            if (std::any_of(editors.begin(), editors.end(), [](const QWidget* w) { return !w->isHidden(); }))
                QMetaObject::invokeMethod(this, moveOn, Qt::QueuedConnection);
            else
                moveOn();
            return true;
        }
    }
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

bool FeedRecordDialog::takeTypedHeaders(bool tell) {
    // A header field still being typed in (a button run by its shortcut takes no focus) counts as left.
    bool taken = true;
    for (const auto& [edit, take] : typedHeaders_)
        if (edit->isModified() && !take(tell && taken)) taken = false;
    return taken;
}

void FeedRecordDialog::refuseHeader(QLineEdit* edit, const std::string& message) {
    refusing_ = true;
    prompter_.show(MessageKind::Information, "Uyarı...", message);
    refusing_ = false;
    // Back into the box, also after a move the key that left it has queued (into the grid).
    const auto back = [edit] { selectRefusedBox(edit); };
    back();
    QMetaObject::invokeMethod(this, back, Qt::QueuedConnection);
}

void FeedRecordDialog::PBKAYDET() {
    if (!takeTypedHeaders(true)) return;
    if (!form_->checkChoices(prompter_)) return;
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
    if (!takeTypedHeaders(true)) return;
    if (prompter_.ask(MessageKind::Question, "Uyarı...", saveAsText_, Buttons::YesNo) != Answer::Yes) {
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

void FeedRecordDialog::reject() {
    // Escape closes as "İptal" does, through the close question; the dialog's own ending goes straight on.
    if (ended_) {
        NavoDialog::reject();
        return;
    }
    PBIPTAL();
}

bool FeedRecordDialog::closeQuestion() {
    // A number the form refuses counts as a change: the question comes, and only saving refuses it.
    const bool taken = takeTypedHeaders(false);
    if (!form_->changed() && taken) {
        result_.reset();
        return true;
    }
    switch (askSaveChanges(prompter_, closeCaption_, closeText_)) {
        case SaveBeforeClose::Save:
            if (!taken && !takeTypedHeaders(true)) return false;
            break;
        case SaveBeforeClose::Discard:
            result_.reset();
            return true;
        case SaveBeforeClose::Cancel:
            return false;
    }
    // The close question saves in place, never as a copy.
    result_ = form_->save(prompter_, false);
    model_->valuesChanged();
    return result_.has_value();
}

QWidget* FeedRecordDialog::setUpInraTypes(const LibraryTable& table) {
    inraChoice_ = std::make_unique<InraFeedChoice>(table, *form_);
    auto* types = new QComboBox(this);
    types->setObjectName("CB_YM_TYPE");
    for (const std::string& type : InraFeedChoice::types()) types->addItem(qtText(type));
    header_.emplace_back("", types);
    auto* groups = qobject_cast<QComboBox*>(headerControl("GRUBU"));
    groups->setEditable(false);
    groups->clear();
    groups->setEnabled(false);
    connect(types, &QComboBox::activated, this, [this, types](int index) {
        inraChoice_->chooseType(types->itemText(index).toStdString());
        showInraChoice(true);
    });
    connect(groups, &QComboBox::activated, this, [this, groups](int index) {
        inraChoice_->chooseGroup(groups->itemText(index).toStdString());
        showInraChoice(false);
    });
    return types;
}

void FeedRecordDialog::showInraChoice(bool typeChosen) {
    auto* groups = qobject_cast<QComboBox*>(headerControl("GRUBU"));
    if (typeChosen) {
        const QSignalBlocker quiet(groups);
        groups->clear();
        for (const std::string& group : inraChoice_->groups()) groups->addItem(qtText(group));
        groups->setEnabled(!inraChoice_->groups().empty());
        for (const char* field : {"CUT_PRES", "GR_STAGE", "GS_DETAI"})
            headerControl(field)->setEnabled(inraChoice_->describedEnabled());
    }
    qobject_cast<QLineEdit*>(headerControl("INR_FKOD"))->setText(qtText(inraChoice_->code()));
    // With the code given, the name is next.
    if (inraChoice_->proposed()) headerControl("YM_ADI")->setFocus(Qt::OtherFocusReason);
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
        "TSBM(%) ve SE(Mcal/Kg) hesabında:",
        "%KM, %HP, %HY, %HS ve %HK değerleri varsa Nehring ve Schiemann (1965) modelleri",
        "kullanılır. %NÖZ := 100 - ( %HP + %HY + %HS + %HK ) olarak,",
        "SE, Mcal/Kg = ((0.0229 x %HP) + (0.0349 x %HY) + (0.0091 x %HS) + (0.00017 x %NÖZ^2) +",
        "(0.005 x %NÖZ) - 0.068) / 0.453 ve TSBM(%) = SE / 0.04409 olarak hesaplanır.",
        "Yoksa TSBM(%) = 93.53 - (1.03 x ADF%); ADF yok ve Kesif Yem ise TSBM(%) = 81.41 - (1.03 x HS%).",
        "",
        "ME (Mcal/Kg) hesaplarında:",
        "Kesif Yem için (MAFF, 1975):",
        "ME (Mcal/Kg) = (11.78 + (0.0654 x HP) + (0.0665 x HY^2) - (0.0414 x (HY x HS) ) -",
        "(0.118 x HK) ) / 4.184",
        "Kesif Yem değilse TS 9610'dan değiştirilmiş şu model kullanılır.",
        "ME (Mcal/Kg) = ((3260 + 0.455 x HP% + 3.517 x HY% - 4.037 x HS%) x (100 - HK%) x 0.01) / 1000",
        "",
        "%HP, %HY, %HS ve %HK değerlerinden biri eksikse (NRC, 2001):",
        "ME_RU Mcal/Kg = 1.01 x SE - 0.45, SE = TSBM x 0.04409",
        "Sadece ADF varsa: ME_RU Mcal/Kg = 1.01 x 0.04409 x (93.53 - 1.03 x ADF%) - 0.45",
        "Sadece NDF varsa: ME_RU Mcal/Kg = (3381.9 - 19.98 x NDF%) / 1000",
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
