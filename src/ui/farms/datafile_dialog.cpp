#include "ui/farms/datafile_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/help.h"
#include "core/farms/farm_text.h"
#include "core/farms/register_rules.h"

namespace navo {

namespace {

constexpr const char* kDateHint = " Tarih bilgilerini '25/05/15' şeklinde giriniz.";

QString dateText(const QLineEdit* e) {
    return e->text().trimmed();
}

}  // namespace

DATAFILE_DETAY::DATAFILE_DETAY(QWidget* owner, FarmsContext context, const QString& caption)
    : NavoDialog(owner), ctx_(context) {
    setObjectName("DATAFILE_DETAY");
    setHelpTopic(kHelpNewDataFile);
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Yeni Veri Dosyası Aç") : caption);
    // Enter in a field confirms, as "Tamam" (the default button) does; Tab moves between the fields.

    farm_ = new QLineEdit(QString::fromStdString(ctx_.farm.cFarmCode), this);
    farm_->setObjectName("SLE_ISLKODU");
    farm_->setReadOnly(true);
    farm_->setFocusPolicy(Qt::ClickFocus);
    farm_->setMaximumWidth(160);

    auto* box = new QGroupBox(QStringLiteral("Rasyon:"), this);
    box->setObjectName("GB_RASBIL");
    code_ = new QLineEdit(box);
    code_->setObjectName("SLE_RKODU");
    code_->setMaxLength(15);
    type_ = new QComboBox(box);
    type_->setObjectName("CB_VTK");
    type_->addItems({QStringLiteral("NRC"), QStringLiteral("INRA")});
    type_->setToolTip(QStringLiteral("Veritabanı seçimi- Program (NRC/INRA)"));
    name_ = new QLineEdit(box);
    name_->setObjectName("SLE_RADI");
    name_->setMaxLength(20);
    name_->setMinimumWidth(220);
    start_ = new QLineEdit(box);
    start_->setObjectName("SLE_BATARIH");
    end_ = new QLineEdit(box);
    end_->setObjectName("SLE_BITARIH");
    for (QLineEdit* d : {start_, end_}) {
        // Day, month and a two-digit year; the separators stand, so "010126" reads 01/01/26.
        d->setInputMask(QStringLiteral("99/99/99; "));
        d->setMaximumWidth(100);
    }
    auto* hint = new QLabel(QString::fromUtf8(kDateHint), box);
    hint->setObjectName("FT_YARDIM");
    hint->setWordWrap(true);

    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel(QStringLiteral("Kodu:"), box), 0, 0);
    g->addWidget(code_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Veritabanı:"), box), 0, 2, Qt::AlignRight);
    g->addWidget(type_, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Adı:"), box), 1, 0);
    g->addWidget(name_, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Başlatma (tarih):"), box), 2, 0);
    g->addWidget(start_, 2, 1);
    g->addWidget(hint, 2, 2, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Bitirme (tarih):"), box), 3, 0);
    g->addWidget(end_, 3, 1);
    g->setColumnStretch(1, 1);

    file_ = new QLineEdit(this);
    file_->setObjectName("SLE_VDADI");
    file_->setMinimumWidth(240);
    auto* ok = makeButton(QStringLiteral("Tamam"));
    ok->setDefault(true);
    auto* cancel = makeButton(QStringLiteral("İptal"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("İşletme kodu:"), this));
    top->addWidget(farm_);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Dosya adı:"), this));
    bottom->addWidget(file_, 1);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(box);
    layout->addLayout(bottom);

    for (QWidget* w :
         {static_cast<QWidget*>(farm_), static_cast<QWidget*>(code_), static_cast<QWidget*>(file_)})
        w->installEventFilter(this);
    setTabOrder(code_, type_);
    setTabOrder(type_, name_);
    setTabOrder(name_, start_);
    setTabOrder(start_, end_);
    setTabOrder(end_, file_);
    setTabOrder(file_, ok);
    setTabOrder(ok, cancel);
    connect(ok, &QPushButton::clicked, this, &DATAFILE_DETAY::PBTAMAM);
    connect(cancel, &QPushButton::clicked, this, &DATAFILE_DETAY::PBIPTAL);
    code_->setFocus();
}

void DATAFILE_DETAY::SETDFILE(std::vector<std::string>& registerCodes) {
    registerCodes_ = &registerCodes;
    // Completing a file's register data belongs to the register dialog it is opened from.
    setHelpTopic(nullptr);
    code_->setText(SRKODU);
    name_->setText(SRADI);
    start_->setText(SBATARIH);
    end_->setText(SBITARIH);
    // Typing starts at the day, not after the masked blanks.
    for (QLineEdit* d : {start_, end_}) d->setCursorPosition(0);
    file_->setText(SDATAFILE);
    type_->setCurrentIndex(SVTYPE.trimmed() == QLatin1String("NRC") ? 0 : 1);
    type_->setEnabled(false);
    file_->setReadOnly(true);
    code_->setFocus();
}

bool DATAFILE_DETAY::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn && watched == farm_) {
        code_->setFocus();
    } else if (e->type() == QEvent::FocusOut && isVisible() && !checking_ &&
               static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
               static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        // Only a move to another control of this dialog tests the field, not a notice or another
        // window taking the focus (that would test it twice, the second time over its own notice).
        if (watched == code_)
            checkCode();
        else if (watched == file_ && !file_->isReadOnly())
            checkFileName();
    }
    return NavoDialog::eventFilter(watched, e);
}

bool DATAFILE_DETAY::codeTaken(const std::string& code) {
    if (!registerCodes_) return ISKODEXIST(ctx_.folders, ctx_.farm, ctx_.prompter, code);
    // Codes are compared as the register compares them (trimmed, in Turkish upper case): "örnek süt"
    // is the code "ÖRNEK SÜT", which the code list would open the other file by.
    const std::string key = farms::compareForm(code);
    const auto taken = [&key](const std::string& c) { return farms::compareForm(c) == key; };
    if (!acceptedCode_.empty() && taken(acceptedCode_)) {
        std::erase(*registerCodes_, acceptedCode_);
        registerCodes_->push_back(code);
        acceptedCode_ = code;
        return false;
    }
    if (std::ranges::any_of(*registerCodes_, taken)) return true;
    // A code that passes is kept at once, so that no other row of the register dialog can take it.
    if (!acceptedCode_.empty()) std::erase(*registerCodes_, acceptedCode_);
    registerCodes_->push_back(code);
    acceptedCode_ = code;
    return false;
}

bool DATAFILE_DETAY::checkCode() {
    const std::string code = farms::trimmed(code_->text().toStdString());
    if (code.empty()) return true;
    const QScopedValueRollback guard(checking_, true);
    // A character the register cannot hold is named; what was typed stays to be changed.
    if (!refuseUnheld(code_, "Rasyon kodu")) return false;
    if (!codeTaken(code)) return true;
    ctx_.prompter.show(MessageKind::Information, "Uyarı...",
                       "Bu kodu alan bir rasyon mevcut!\n\nLütfen bu kodu değiştiriniz...");
    code_->clear();
    selectRefusedBox(code_);
    return false;
}

bool DATAFILE_DETAY::checkFileName() {
    std::string name = CHRCONT(file_->text().toStdString());
    if (name.empty()) return true;
    // The register holds the whole name or none: a longer one is refused with the limit, and what was
    // typed stays to be shortened.
    const std::string fileName = rationFileNameFromTyped(file_->text().toStdString());
    if (!fitsRegisterFileName(fileName)) {
        const QScopedValueRollback guard(checking_, true);
        ctx_.prompter.show(MessageKind::Information, "Uyarı...", registerFileNameTooLong(fileName));
        selectRefusedBox(file_);
        return false;
    }
    if (registerUnheldCharacter(fileName)) {
        const QScopedValueRollback guard(checking_, true);
        ctx_.prompter.show(MessageKind::Information, "Uyarı...",
                           registerUnheldRefusal("Dosya adı", fileName));
        selectRefusedBox(file_);
        return false;
    }
    name += ".RVD";
    if (!ISDADIMEVCUT(ctx_.folders, ctx_.farm, ctx_.prompter, name)) return true;
    const QScopedValueRollback guard(checking_, true);
    ctx_.prompter.show(MessageKind::Information, "Uyarı...",
                       "Aynı adı alan bir dosya mevcut...\n\nLütfen bu dosya adını değiştiriniz...");
    file_->clear();
    selectRefusedBox(file_);
    return false;
}

void DATAFILE_DETAY::PBTAMAM() {
    if (code_->text().trimmed().isEmpty()) {
        const QScopedValueRollback guard(checking_, true);
        refuseBlankField(ctx_.prompter, code_, "Rasyon kodu");
        return;
    }
    // The register keeps a ration by its code and its name: a record without a name is refused here.
    if (name_->text().trimmed().isEmpty()) {
        const QScopedValueRollback guard(checking_, true);
        refuseBlankField(ctx_.prompter, name_, "Rasyon adı");
        return;
    }
    {
        const QScopedValueRollback guard(checking_, true);
        if (!refuseUnheld(name_, "Rasyon adı")) return;
    }
    if (file_->text().trimmed().isEmpty()) {
        // Confirming without a file name says why nothing happens.
        const QScopedValueRollback guard(checking_, true);
        ctx_.prompter.show(MessageKind::Information, "Uyarı...", "Geçerli dosya adı girilmedi...");
        selectRefusedBox(file_);
        return;
    }
    // The tests run again here: a taken code or file name never reaches the caller, which would
    // otherwise replace files before the register refuses the code.
    if (!checkCode()) return;
    if (!file_->isReadOnly() && !checkFileName()) return;
    for (QLineEdit* d : {start_, end_}) {
        if (!registerDateFromText(dateText(d).toStdString())) {
            ctx_.prompter.show(MessageKind::Information, "Uyarı...", farms::trimmed(kDateHint));
            selectRefusedBox(d);
            return;
        }
    }
    SRKODU = code_->text().trimmed();
    SRADI = name_->text().trimmed();
    SVTYPE = type_->currentText();
    SBATARIH = dateText(start_);
    SBITARIH = dateText(end_);
    SDATAFILE = file_->text().trimmed();
    if (create_) {
        // The refusals of the creation (a taken code, the overwrite question answered No, a file that
        // could not be written) leave the dialog open with what was typed.
        const QScopedValueRollback guard(checking_, true);
        created_ = create_(request());
        if (!created_.created) return;
    }
    done(1);
}

bool DATAFILE_DETAY::refuseUnheld(QLineEdit* box, const char* field) {
    const std::string value = farms::trimmed(box->text().toStdString());
    if (!registerUnheldCharacter(value)) return true;
    ctx_.prompter.show(MessageKind::Information, "Uyarı...", registerUnheldRefusal(field, value));
    selectRefusedBox(box);
    return false;
}

NewRationRequest DATAFILE_DETAY::request() const {
    NewRationRequest r;
    r.code = SRKODU.toStdString();
    r.name = SRADI.toStdString();
    r.type = SVTYPE.toStdString();
    r.startDate = SBATARIH.toStdString();
    r.endDate = SBITARIH.toStdString();
    r.fileName = SDATAFILE.toStdString();
    return r;
}

void DATAFILE_DETAY::PBIPTAL() {
    SRKODU.clear();
    SRADI.clear();
    done(0);
}

NewRationResult YENIDOSYAGIR(QWidget* owner, FarmsContext context, const NewRationCreator& create) {
    DATAFILE_DETAY dlg(owner, context);
    dlg.setCreator(create);
    if (dlg.execCentred() != 1) return {};
    return dlg.created();
}

}  // namespace navo
