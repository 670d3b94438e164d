#include "ui/farms/register_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "core/app/help.h"
#include "core/common/shown_character.h"
#include "core/farms/farm_code.h"
#include "core/farms/farm_text.h"
#include "core/farms/register_edit.h"
#include "core/farms/register_rules.h"
#include "core/platform/file_helpers.h"
#include "core/platform/kept_file.h"
#include "ui/common/dialog_font.h"
#include "ui/common/qt_text.h"
#include "ui/farms/datafile_dialog.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

void info(Prompter& p, const char* text) {
    p.show(MessageKind::Information, "Uyarı...", text);
}

// True when `file` names the ration file open in the program (letter case aside, as the farm's
// data folder is matched without case).
bool isOpenRationFile(const fs::path& file, const fs::path& openFile) {
    return !openFile.empty() && samePath(resolveNoCase(file), resolveNoCase(openFile));
}

}  // namespace

IRASKODAD_EKLE_DLG::IRASKODAD_EKLE_DLG(QWidget* owner, FarmsContext context, bool viewMode,
                                       RegisterOpenRation open)
    : NavoDialog(owner),
      ctx_(context),
      viewMode_(viewMode),
      openRationFile_(std::move(open.file)),
      openRationSystem_(open.nutrientSystem) {
    setObjectName("IRASKODAD_EKLE_DLG");
    setHelpTopic(viewMode ? kHelpRegisterView : kHelpRegisterAdd);
    model_ = new QStandardItemModel(0, ColumnCount, this);
    const char* captions[ColumnCount] = {"No",         "Rasyon Kodu", "V. Tipi",     "Rasyon Adı",
                                         "Baş. Tarih", "Bit. Tarih",  "Veri Dosyası"};
    const char* tips[ColumnCount] = {"No",          "Rasyon kodu",     "Veritabanı tipi",
                                     "Rasyon adı",  "Başlatma tarihi", "Bitiş tarihi",
                                     "Veri dosyası"};
    for (int c = 0; c < ColumnCount; ++c) {
        auto* h = new QStandardItem(QString::fromUtf8(captions[c]));
        h->setToolTip(QString::fromUtf8(tips[c]));
        model_->setHorizontalHeaderItem(c, h);
    }
    grid_ = new QTableView(this);
    grid_->setObjectName("BROWSER");
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setFont(dialogFont(8, QFont::Bold));
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setMinimumSize(900, 340);
    grid_->installEventFilter(this);

    delete_ = makeButton(QStringLiteral("Sil..."));
    delete_->setToolTip(QStringLiteral("Seçili rasyon kayıt verilerini sil"));
    save_ = makeButton(QStringLiteral("Kaydet"));
    save_->setToolTip(QStringLiteral("Kaydet"));
    cancel_ = makeButton(QStringLiteral("İptal"));
    cancel_->setToolTip(QStringLiteral("İptal"));
    for (QPushButton* b : {delete_, save_, cancel_}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(delete_);
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);

    connect(delete_, &QPushButton::clicked, this, &IRASKODAD_EKLE_DLG::PB_SIL);
    connect(save_, &QPushButton::clicked, this, &IRASKODAD_EKLE_DLG::PBKAYDET);
    connect(cancel_, &QPushButton::clicked, this, &IRASKODAD_EKLE_DLG::PBIPTAL);
    connect(grid_, &QTableView::doubleClicked, this, [this] { FORMDAEKLE(); });
    setUp();
}

void IRASKODAD_EKLE_DLG::setUp() {
    registerCodes_.clear();
    const auto records = readRegister(ctx_.folders, ctx_.farm, ctx_.prompter);
    if (!records) return;  // the register's opener said why
    save_->setEnabled(false);
    std::vector<std::string> registeredFiles;
    for (const auto& r : *records) {
        if (r.RASCODE.empty() || r.FILENAME.empty()) continue;
        registerCodes_.push_back(r.RASCODE);
        registeredFiles.push_back(r.FILENAME);
    }
    if (viewMode_) {
        setWindowTitle(QStringLiteral("Kayıtlı Rasyon Bilgileri"));
        for (const auto& r : *records) {
            rowOrigins_.push_back(shown_.size());
            shown_.push_back(r);
            addRow(r);
        }
    } else {
        setWindowTitle(QStringLiteral("Eksik Rasyon Bilgisi Ekle Diyaloğu"));
        missingMode_ = true;
        delete_->setEnabled(false);
        const auto files = rationFilesIn(ctx_.folders.cFarmDataFolder);
        // An unreadable folder is named, not reported as a folder without unregistered files.
        if (!files) {
            ctx_.prompter.show(
                MessageKind::Warning, "Uyarı...",
                dataFolderFaultText(ctx_.folders.cFarmDataFolder, "rasyon dosyaları listelenemedi."));
            return;
        }
        const FilesWithoutRecord missing = filesWithoutRecord(registeredFiles, *files);
        for (const auto& f : missing.offered) {
            RegisterRecord r;
            r.FILENAME = f;
            addRow(r);
        }
        // A name with a character the register cannot hold would be registered as another name, and one
        // longer than its field only cut: both are named with the reason, not offered.
        if (!missing.unheld.empty()) {
            std::string unheld;
            for (const auto& f : missing.unheld)
                unheld += "\n" + shownText(f) + ": " + registerUnheldCharacter(f).value_or("");
            ctx_.prompter.show(
                MessageKind::Information, "Uyarı...",
                "Bu dosyaların adında rasyon kaydına yazılamayan bir karakter var:" + unheld +
                    "\n\nRasyon kaydı yalnız Türkçe Windows (Windows-1254) karakterlerini tutar. "
                    "Kaydedebilmek için dosyaları bu karakterler olmadan yeniden adlandırınız.");
        }
        if (!missing.tooLong.empty()) {
            std::string tooLong;
            for (const auto& f : missing.tooLong) tooLong += "\n" + f;
            ctx_.prompter.show(MessageKind::Information, "Uyarı...",
                               "Bu dosyaların adı rasyon kaydı için çok uzun (en çok " +
                                   std::to_string(kRegisterFileNameWidth) + " karakter):" + tooLong +
                                   "\n\nKaydedebilmek için dosyaları daha kısa adlarla farklı kaydediniz.");
        }
        if (rows_.empty()) {
            info(ctx_.prompter, "Bilgisi eksik rasyon dosyası yok!");
            return;
        }
        for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
            RegisterRecord r = rows_[static_cast<std::size_t>(i)];
            const fs::path file = ctx_.folders.cFarmDataFolder / r.FILENAME;
            // The open ration's file is held by the program: its system comes from the ration itself.
            if (openRationSystem_ != NutrientSystem::None && isOpenRationFile(file, openRationFile_))
                r.RASVTYPE = openRationSystem_ == NutrientSystem::Base ? "NRC" : "INRA";
            else
                r.RASVTYPE = GETVTYPE(file, ctx_.prompter);
            setRow(i, r);
        }
    }
    // Columns as wide as their fields, and never narrower than their captions.
    const int charWidth = grid_->fontMetrics().horizontalAdvance(QLatin1Char('X'));
    const int widths[ColumnCount] = {4, 16, 7, 24, 10, 10, 30};
    grid_->resizeColumnsToContents();
    for (int c = 0; c < ColumnCount - 1; ++c)
        grid_->setColumnWidth(c, std::max(grid_->columnWidth(c), widths[c] * charWidth));
    if (model_->rowCount() > 0) grid_->selectRow(0);
    grid_->setFocus();
    ready_ = true;
}

int IRASKODAD_EKLE_DLG::exec() {
    if (!ready_) {
        result_ = 0;
        return 0;
    }
    return NavoDialog::exec();
}

void IRASKODAD_EKLE_DLG::addRow(const RegisterRecord& r) {
    rows_.push_back(r);
    QList<QStandardItem*> items;
    for (int c = 0; c < ColumnCount; ++c) items.push_back(new QStandardItem);
    model_->appendRow(items);
    setRow(model_->rowCount() - 1, r);
}

void IRASKODAD_EKLE_DLG::setRow(int row, const RegisterRecord& r) {
    rows_[static_cast<std::size_t>(row)] = r;
    const QString values[ColumnCount] = {QString::number(row + 1),
                                         qtText(r.RASCODE),
                                         qtText(r.RASVTYPE),
                                         qtText(r.RASNAME),
                                         qtText(registerDateText(r.STRTDATE)),
                                         qtText(registerDateText(r.FINIDATE)),
                                         qtText(r.FILENAME)};
    for (int c = 0; c < ColumnCount; ++c) model_->item(row, c)->setText(values[c]);
    model_->item(row, KOD)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

RegisterRecord IRASKODAD_EKLE_DLG::rowRecord(int row) const {
    return rows_.at(static_cast<std::size_t>(row));
}

void IRASKODAD_EKLE_DLG::renumber() {
    for (int i = 0; i < model_->rowCount(); ++i) model_->item(i, KOD)->setText(QString::number(i + 1));
}

void IRASKODAD_EKLE_DLG::markChanged() {
    changed_ = true;
    save_->setEnabled(true);
}

bool IRASKODAD_EKLE_DLG::eventFilter(QObject* watched, QEvent* e) {
    if (watched == grid_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            FORMDAEKLE();
            return true;
        }
        if (key == Qt::Key_Delete) return true;  // no cell of this grid can be edited
    }
    return NavoDialog::eventFilter(watched, e);
}

void IRASKODAD_EKLE_DLG::FORMDAEKLE() {
    if (!missingMode_) return;
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
    if (row < 0 || row >= model_->rowCount()) return;
    RegisterRecord r = rows_[static_cast<std::size_t>(row)];
    // A file that could not be read has no known system: registering it would record a guess.
    if (r.RASVTYPE.empty()) {
        ctx_.prompter.show(
            MessageKind::Warning, "Uyarı...",
            "\"" + r.FILENAME +
                "\" dosyasının veritabanı tipi okunamadı; bu dosya için rasyon bilgisi eklenemez.");
        return;
    }
    DATAFILE_DETAY form(this, ctx_, QStringLiteral("Rasyon Bilgisi Giriş"));
    form.SRKODU = qtText(r.RASCODE);
    form.SRADI = qtText(r.RASNAME);
    form.SVTYPE = qtText(r.RASVTYPE);
    form.SBATARIH = qtText(registerDateEntryText(r.STRTDATE));
    form.SBITARIH = qtText(registerDateEntryText(r.FINIDATE));
    form.SDATAFILE = qtText(r.FILENAME);
    // The row's own code stays free for the row itself; a cancelled form gives back what it took.
    const std::vector<std::string> codesBefore = registerCodes_;
    if (!r.RASCODE.empty()) std::erase(registerCodes_, r.RASCODE);
    form.SETDFILE(registerCodes_);
    if (form.execCentred() != 1) {
        registerCodes_ = codesBefore;
        return;
    }
    r.RASCODE = form.SRKODU.toStdString();
    r.RASNAME = form.SRADI.toStdString();
    r.RASVTYPE = form.SVTYPE.toStdString();
    r.STRTDATE = registerDateFromText(form.SBATARIH.toStdString()).value_or(DbfDate{});
    r.FINIDATE = registerDateFromText(form.SBITARIH.toStdString()).value_or(DbfDate{});
    setRow(row, r);
    markChanged();
}

void IRASKODAD_EKLE_DLG::PB_SIL() {
    if (missingMode_) return;
    if (model_->rowCount() == 0) {
        delete_->setEnabled(false);
        return;
    }
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
    if (row < 0) return;
    const RegisterRecord r = rows_[static_cast<std::size_t>(row)];
    // Deleting a row deletes its file: only ever the file of the farm's data folder that its record
    // names, by the rule the code list finds it by. A record whose file name is not a plain name (an
    // older register's full path) names no file there: only the record goes.
    const bool plain = r.FILENAME.empty() || farmDataFile(ctx_.folders, r.FILENAME);
    const auto file = plain ? registeredFileIn(ctx_.folders.cFarmDataFolder, r.FILENAME) : std::nullopt;
    if (file && isOpenRationFile(*file, openRationFile_)) {
        ctx_.prompter.show(
            MessageKind::Warning, "Uyarı...",
            "Seçili rasyon şu anda açık: kaydı ve dosyası silinemez.\n\nÖnce rasyonu kapatın.");
        return;
    }
    std::string question = "Seçili rasyon kaydı siliniyor!\n\n";
    if (file) {
        question += "\"" + file->filename().string() + "\" dosyası da diskten silinecek.\n\n";
        if (fileOpenInAnotherProgram(*file))
            question +=
                "\"" + file->filename().string() +
                "\" dosyası şu anda başka bir programda açık: o programdaki değişiklikler de kaybolur.\n\n";
    } else if (!plain)
        question +=
            "Kayıttaki dosya adı (" + r.FILENAME +
            ") veri klasöründe bir dosya adı değil: yalnız kayıt silinecek, hiçbir dosya silinmeyecek.\n\n";
    question += "Devam edilsin mi?";
    if (ctx_.prompter.ask(MessageKind::Question, "Uyarı...", question, Buttons::YesNoDefaultNo) !=
        Answer::Yes)
        return;
    if (file) deletedFiles_.push_back(*file);
    rows_.erase(rows_.begin() + row);
    if (static_cast<std::size_t>(row) < rowOrigins_.size()) rowOrigins_.erase(rowOrigins_.begin() + row);
    model_->removeRow(row);
    rowsDeleted_ = true;
    markChanged();
    renumber();
    if (model_->rowCount() > 0) grid_->selectRow(std::min(row, model_->rowCount() - 1));
    grid_->setFocus();
}

void IRASKODAD_EKLE_DLG::PBKAYDET() {
    if (!changed_) {
        info(ctx_.prompter, "Herhangi bir değişiklik yapılmadı!");
        grid_->setFocus();
        return;
    }
    // View mode applies the user's own changes to the register as it is now: the rows deleted go, every
    // other record stays as it is there (a nameless one from an older register, another program's new
    // ration); completion mode adds the rows completed through the form, which asks for code and name,
    // and leaves the other files unregistered.
    bool written = false;
    if (missingMode_) {
        std::vector<RegisterRecord> keep;
        for (const auto& r : rows_)
            if (!farms::trimmed(r.RASCODE).empty()) keep.push_back(r);
        written = appendRegisterRecords(ctx_.folders, ctx_.farm, ctx_.prompter, keep);
    } else {
        std::vector<RegisterChange> changes;
        changes.reserve(shown_.size());
        for (const RegisterRecord& r : shown_) changes.push_back({r, std::nullopt});
        for (std::size_t row = 0; row < rows_.size() && row < rowOrigins_.size(); ++row)
            changes[rowOrigins_[row]].now = rows_[row];
        written = saveRegisterChanges(ctx_.folders, ctx_.farm, ctx_.prompter, changes);
    }
    // The register is written first; the files of deleted rows go only once it is safely stored.
    if (!written) return;  // told why; the rows and every file stay
    if (rowsDeleted_) {
        // A file that a record of the register names (as it is now) stays.
        const auto now = readRegister(ctx_.folders, ctx_.farm, ctx_.prompter);
        for (const auto& f : deletedFiles_) {
            if (!now || !recordsNaming(ctx_.folders, *now, f.filename().string()).empty()) continue;
            const fs::path file = resolveNoCase(f);
            SFDELETE(file);
            std::error_code ec;
            if (fs::exists(file, ec)) fs::remove(file, ec);
        }
    }
    changed_ = false;
    result_ = 1;
    closing_ = true;
    done(1);
}

bool IRASKODAD_EKLE_DLG::SONKONT() {
    if (!changed_) return true;
    // A save that deletes files names them, and an Enter does not delete them.
    std::string deleted;
    for (const auto& f : deletedFiles_) deleted += "\n" + f.filename().string();
    const SaveBeforeClose answer =
        deleted.empty()
            ? askSaveChanges(ctx_.prompter, "Uyarı...",
                             "Rasyon verilerinde değişiklik var.\n\nKaydetmek istiyor musunuz?")
            : askSaveChanges(
                  ctx_.prompter, "Uyarı...",
                  "Rasyon verilerinde değişiklik var.\n\nKaydedilirse bu dosyalar diskten silinecek:" +
                      deleted + "\n\nKaydetmek istiyor musunuz?",
                  Buttons::YesNoCancelDefaultNo);
    switch (answer) {
        case SaveBeforeClose::Save:
            PBKAYDET();
            return result_ == 1 || !changed_;
        case SaveBeforeClose::Discard:
            return true;
        case SaveBeforeClose::Cancel:
            return false;
    }
    return false;
}

void IRASKODAD_EKLE_DLG::PBIPTAL() {
    if (closing_) return;
    if (!SONKONT()) return;  // cancelled, or the save failed: the rows stay for another try
    if (result_ == 1) return;
    closing_ = true;
    result_ = 0;
    done(0);
}

void IRASKODAD_EKLE_DLG::closeEvent(QCloseEvent* e) {
    if (closing_) {
        e->accept();
        return;
    }
    e->ignore();
    PBIPTAL();
}

bool EXDOKODEKLE(QWidget* owner, FarmsContext context) {
    IRASKODAD_EKLE_DLG dlg(owner, context, false);
    dlg.exec();
    return dlg.RESULT() == 1;
}

bool EXDORASBILGOR(QWidget* owner, FarmsContext context) {
    IRASKODAD_EKLE_DLG dlg(owner, context, true);
    dlg.exec();
    return dlg.RESULT() == 1;
}

}  // namespace navo
