/*
 * Collects one farm record in a form that serves two commands: opening a new farm and changing the
 * first record of the farm table. The constructor builds nine boxes and ends in `POSTINIT`, which
 * loads the existing record in base-farm mode. "Tamam" passes the typed text through its checks
 * into `record_` and closes with 1; "İptal" empties `record_` and closes with 0. The two functions
 * at the end run the dialog and call the writing function only after a nonzero result. Boxes,
 * object names and record fields are matched by position, so their orders must change together.
 */
#include "ui/farms/farm_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "core/farms/farm_text.h"

namespace navo {

namespace {

// Strips spaces and tabs at the end only: " A1  " becomes " A1". Text made of blanks alone comes
// out empty, and the `empty()` test must come first because `back()` needs a character.
std::string rightTrimmed(const QString& s) {
    std::string t = s.toStdString();
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
    return t;
}

}  // namespace

ISLETME_DETAY_DLG::ISLETME_DETAY_DLG(QWidget* owner, FarmsContext context, bool baseFarm)
    : NavoDialog(owner), ctx_(context), baseFarm_(baseFarm) {
    setObjectName("ISLETME_DETAY_DLG");
    setHelpTopic(baseFarm ? kHelpBaseFarm : kHelpNewFarm);
    setWindowTitle(QStringLiteral("Yeni İşletme Aç"));
    setEnterMovesFocus(true);

    // Field widths of the farm table, so that nothing typed is cut when it is stored.
    const std::vector<DbfField> fields = ISLTMLRDBFSTRUCT();
    const char* names[9] = {"SLE_ISL_KODU", "SLE_ADSOYAD", "SLE_ADRES1", "SLE_ADRES2", "SLE_ADRES3",
                            "SLE_PKODU",    "SLE_TELEFON", "SLE_FAX",    "SLE_EMAIL"};
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        edits_[i] = new QLineEdit(this);
        edits_[i]->setObjectName(names[i]);
        // The width is taken by position, so the first nine entries of `ISLTMLRDBFSTRUCT()` must
        // follow the order of `names`.
        edits_[i]->setMaxLength(static_cast<int>(fields[i].width));
    }

    auto* left = new QGroupBox(this);
    left->setObjectName("GROUPBOX1");
    auto* lg = new QGridLayout(left);
    lg->addWidget(new QLabel(QStringLiteral("İşletme kodu:"), left), 0, 0);
    lg->addWidget(edits_[0], 0, 1);
    lg->addWidget(new QLabel(QStringLiteral("İşletmeci:"), left), 1, 0);
    lg->addWidget(edits_[1], 1, 1);
    lg->addWidget(new QLabel(QStringLiteral("Adres:"), left), 2, 0);
    lg->addWidget(edits_[2], 2, 1);
    lg->addWidget(edits_[3], 3, 1);
    lg->addWidget(edits_[4], 4, 1);
    edits_[0]->setMaximumWidth(150);
    for (std::size_t i = 1; i <= 4; ++i) edits_[i]->setMinimumWidth(220);

    auto* right = new QGroupBox(this);
    right->setObjectName("GROUPBOX2");
    auto* rg = new QGridLayout(right);
    const char* labels[4] = {"Posta kodu:", "Telefon:", "Fax:", "E_Mail:"};
    for (int i = 0; i < 4; ++i) {
        rg->addWidget(new QLabel(QString::fromUtf8(labels[i]), right), i, 0);
        // The right group continues where the left one stopped: row 0 holds `edits_[5]` and row 3
        // holds `edits_[8]`.
        rg->addWidget(edits_[static_cast<std::size_t>(5 + i)], i, 1);
        edits_[static_cast<std::size_t>(5 + i)]->setMinimumWidth(180);
    }
    rg->setRowStretch(4, 1);

    auto* ok = makeButton(QStringLiteral("Tamam"));
    ok->setDefault(true);
    auto* cancel = makeButton(QStringLiteral("İptal"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(right, 1);
    rightColumn->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(left, 1);
    layout->addLayout(rightColumn, 1);

    connect(ok, &QPushButton::clicked, this, &ISLETME_DETAY_DLG::PBTAMAM);
    connect(cancel, &QPushButton::clicked, this, &ISLETME_DETAY_DLG::PBIPTAL);
    // Must come last, as it fills and focuses boxes created above.
    POSTINIT();
}

void ISLETME_DETAY_DLG::POSTINIT() {
    edits_[0]->setFocus();
    if (!baseFarm_) return;
    const auto farms = readFarms(ctx_.folders, ctx_.prompter);
    if (!farms) return;  // the farm table's opener said why; the dialog stays empty
    setWindowTitle(QStringLiteral("Temel İşletme Bilgileri"));
    // `front()` on an empty vector is undefined, so an empty table yields a blank record instead.
    const FarmRecord first = farms->empty() ? FarmRecord{} : farms->front();
    const std::string values[9] = {first.OPERCODE, first.PRODUCER, first.ADRESS1,
                                   first.ADRESS2,  first.ADRESS3,  first.POSTCODE,
                                   first.TELNUMBR, first.FAXNUMBR, first.EMAIL};
    for (std::size_t i = 0; i < edits_.size(); ++i) edits_[i]->setText(QString::fromStdString(values[i]));
    // This flag is also what `PBTAMAM` tests to tell a loaded base farm from a new one.
    edits_[0]->setReadOnly(true);
    edits_[1]->setFocus();
}

// Each pointer receives the box of the same index, so `edits_[5]` ends up in `POSTCODE`. The order
// here has to mirror `values` in `POSTINIT`.
FarmRecord ISLETME_DETAY_DLG::typed() const {
    FarmRecord r;
    std::string* out[9] = {&r.OPERCODE, &r.PRODUCER, &r.ADRESS1,  &r.ADRESS2, &r.ADRESS3,
                           &r.POSTCODE, &r.TELNUMBR, &r.FAXNUMBR, &r.EMAIL};
    for (std::size_t i = 0; i < edits_.size(); ++i) *out[i] = rightTrimmed(edits_[i]->text());
    return r;
}

// Every refusal returns before `record_` is set and before `done`, so the dialog stays open with
// the typed text.
void ISLETME_DETAY_DLG::PBTAMAM() {
    // The code and the producer are required: the first one blank is named.
    static constexpr const char* kRequired[] = {"İşletme kodu", "İşletmeci"};
    for (std::size_t i : {0u, 1u}) {
        if (edits_[i]->text().trimmed().isEmpty()) {
            refuseBlankField(ctx_.prompter, edits_[i], kRequired[i]);
            return;
        }
    }
    FarmRecord r = typed();
    // Text the farm table cannot hold is refused by name with its box selected, before anything else.
    if (const auto field = refuseUnheldFarmText(ctx_.prompter, r)) {
        selectRefusedBox(edits_[*field]);
        return;
    }
    if (!edits_[0]->isReadOnly()) {
        std::string safe;
        const NewFarmCheck check = checkNewFarm(ctx_.folders, ctx_.prompter, r, &safe);
        if (check != NewFarmCheck::Ok) {
            // Only `EmptyProducer` points at the producer's box; each other refusal selects the
            // code.
            selectRefusedBox(edits_[check != NewFarmCheck::EmptyProducer ? 0 : 1]);
            return;
        }
    }
    record_ = r;
    done(1);
}

void ISLETME_DETAY_DLG::PBIPTAL() {
    record_ = FarmRecord{};
    done(0);
}

// Returns false both when the dialog ends with 0 and when `createFarm` fails.
bool YENIISLETMEAC(QWidget* owner, FarmsContext context) {
    ISLETME_DETAY_DLG dlg(owner, context, false);
    if (dlg.execCentred() == 0) return false;
    return createFarm(context.folders, context.farm, context.prompter, dlg.record());
}

bool TEMELISLBILDEG(QWidget* owner, FarmsContext context) {
    ISLETME_DETAY_DLG dlg(owner, context, true);
    if (dlg.execCentred() == 0) return false;
    return writeBaseFarm(context.folders, context.prompter, dlg.record());
}

}  // namespace navo
