// The NASEM evaluation window's sample-ration file commands: New, Open, Close, Save and Save As over
// the ".NSM" reader and writer, and the open step the shell also uses for a file named at start.
#include <QPlainTextEdit>

#include "core/app/help.h"
#include "core/app/session.h"
#include "core/common/file_names.h"
#include "core/common/prompter.h"
#include "core/common/turkish_text.h"
#include "core/farms/ration_register.h"
#include "core/nutrition/nasem/nasem_sample_file.h"
#include "core/nutrition/sample_ration_limits.h"
#include "core/platform/file_helpers.h"
#include "core/platform/kept_file.h"
#include "ui/common/entry_dialogs.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/qt_text.h"
#include "ui/nutrition/nasem/nasem_window.h"

namespace navo {

namespace {

namespace fs = std::filesystem;

QString farmDataFolder(const Session& session) {
    return QString::fromStdString(session.folders.cFarmDataFolder.string());
}

// The key of a file in the session's intake sources.
fs::path intakeSourceKey(const fs::path& file) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    return (ec ? file : absolute).lexically_normal();
}

}  // namespace

void NAS_SAMPLE_DWINDOW::setFileCaption() {
    const fs::path& file = ration_.sampleFile();
    QString caption = QString::fromUtf8(kCaption);
    if (!file.empty()) caption += " - " + QString::fromStdString(file.filename().string());
    setWindowTitle(caption);
}

bool NAS_SAMPLE_DWINDOW::writeSample(const fs::path& file, Prompter& tell) {
    if (const auto error = writeNasemSampleFile(file, nasemSampleOf(ration_))) {
        tell.show(MessageKind::Error, kNasemCaption, *error);
        return false;
    }
    ration_.markSaved();
    host_.session().nasemIntakeSources[intakeSourceKey(file)] = ration_.intakeSource();
    return true;
}

OverwriteQuestion NAS_SAMPLE_DWINDOW::overwriteQuestion(const fs::path& file) {
    return {MessageKind::Question, std::string(kNasemCaption),
            GETFILENAME(file.string()) + " dosyası mevcut!\n\nÜzerine yazılsın mı?"};
}

bool NAS_SAMPLE_DWINDOW::DOOPENFILE(const fs::path& file) {
    if (file.empty()) return false;
    Prompter& prompter = host_.prompter();
    if (const auto refused = nasemSampleNameCheck(file)) {
        prompter.show(MessageKind::Error, kNasemCaption, refused->message);
        return false;
    }
    std::error_code ec;
    const fs::path& open = ration_.sampleFile();
    if (!open.empty() && fs::equivalent(open, file, ec)) return false;
    // The file is read whole before anything changes: a failed read leaves the window as it was.
    const auto asRead = fileIdentity(file);
    auto read = openNasemSample(file, host_.libraryServers());
    if (auto* failure = std::get_if<NasemOpenFailure>(&read)) {
        if (!failure->message.empty()) prompter.show(MessageKind::Error, kNasemCaption, failure->message);
        return false;
    }
    if (!open.empty() && !FILECLOSE()) return false;
    NasemSampleOpen& sample = std::get<NasemSampleOpen>(read);
    if (!sample.refused.empty())
        prompter.show(MessageKind::Warning, kNasemCaption, refusedValuesNotice(sample.refused));
    if (!sample.dropped.empty())
        prompter.show(MessageKind::Information, kNasemCaption, nasemDroppedFeedsNotice(sample.dropped));
    loadNasemSample(ration_, std::move(sample), file);
    kept_.keep(file, asRead);
    forgetResults();
    POSTINIT();
    // A file written in this run comes back with the intake source it was written with (the file keeps
    // none; one from an earlier run has the source its amounts tell).
    const auto& kept = host_.session().nasemIntakeSources;
    if (const auto it = kept.find(intakeSourceKey(file)); it != kept.end())
        ration_.chooseIntakeSource(it->second, prompter);
    setFileCaption();
    if (const auto notice = heldElsewhereNotice(kept_))
        prompter.show(MessageKind::Information, kNasemCaption, *notice);
    return true;
}

bool NAS_SAMPLE_DWINDOW::FILENEW2() {
    std::optional<QString> typed;
    if (fileDialogs.askNewName) {
        typed = fileDialogs.askNewName();
    } else {
        YENIDOSYAWINDOW dialog(this);
        if (dialog.exec() == 1) typed = dialog.CDOSYA();
    }
    if (!typed) return false;
    // An empty name is a cancel: nothing is made or saved.
    const auto name = nasemSampleNewName(typed->toStdString());
    if (!name) return false;
    const fs::path path = host_.session().folders.cFarmDataFolder / *name;
    // A file there is asked about before the open file's save question, naming another program that has
    // it open; the new file replaces it under its save hold, after it is compared with the file the user
    // answered about (a change since asks again).
    const OverwriteQuestion question = overwriteQuestion(path);
    const auto consent = askWriteOver(host_.prompter(), path, question);
    if (!consent) return false;
    if (!ration_.sampleFile().empty() && !FILECLOSE()) return false;
    // An animal described goes into the new file; without one the file is made empty.
    const bool withSample = ration_.lSampleAnimalDefined();
    const auto write = [this, withSample](const fs::path& f, Prompter& tell) {
        if (withSample) return writeSample(f, tell);
        if (const auto error = createNasemSampleFile(f)) {
            tell.show(MessageKind::Error, kNasemCaption, *error);
            return false;
        }
        return true;
    };
    if (saveKeptFileAs(kept_, path, host_.prompter(), write, question, consent) != KeptSaveStatus::Saved)
        return false;
    ration_.setSampleFile(path);
    setFileCaption();
    refresh();
    return true;
}

bool NAS_SAMPLE_DWINDOW::FILEOPEN() {
    const QString file =
        fileDialogs.askOpenFile
            ? fileDialogs.askOpenFile()
            : chooseFileToOpen(this, QString::fromUtf8("Aç..."), farmDataFolder(host_.session()),
                               {QString::fromUtf8(kSampleFileFilter)}, kHelpNasemFiles);
    if (file.isEmpty()) return false;
    return DOOPENFILE(file.toStdString());
}

bool NAS_SAMPLE_DWINDOW::FILECLOSE() {
    if (ration_.sampleFile().empty()) return true;
    writeBackPendingEdits();
    ration_.SONKONT();
    // A cancel, or a save that failed, keeps the file open with its changes.
    if (ration_.VGCHANGE() &&
        !saveBeforeClosing(host_.prompter(), kNasemCaption,
                           GETFILENAME2(ration_.sampleFile()) +
                               " dosyasındaki veriler değişti...\n\nKaydetmek istiyor musunuz?",
                           [this] { return FILESAVE(); }))
        return false;
    ration_.closeFile();
    kept_.release();
    forgetResults();
    POSTINIT();
    setFileCaption();
    return true;
}

bool NAS_SAMPLE_DWINDOW::saveSample() {
    writeBackPendingEdits();
    ration_.SONKONT();
    if (!ration_.changed()) return true;
    if (ration_.sampleFile().empty()) return FILENEW2();
    if (!ration_.lSampleAnimalDefined()) {
        host_.prompter().show(MessageKind::Information, kNasemCaption, "Hayvan tanımı henüz yapılmadı...");
        return false;
    }
    // Held against other programs' saves from the check to the rename: another program's save since this
    // window read the file is written over only when the user says so; Hayır keeps the changes here, to
    // be saved under another name.
    return kept_.save(host_.prompter(), [this](const fs::path& f, Prompter& tell) {
        return writeSample(f, tell);
    }) == KeptSaveStatus::Saved;
}

bool NAS_SAMPLE_DWINDOW::FILESAVEAS() {
    if (ration_.sampleFile().empty()) return false;
    writeBackPendingEdits();
    const QString chosen = fileDialogs.askSaveAsFile
                               ? fileDialogs.askSaveAsFile()
                               : chooseFileToSave(this, QString::fromUtf8("Farklı Kaydet..."),
                                                  QString::fromStdString(ration_.sampleFile().string()),
                                                  {QString::fromUtf8(kSampleFileFilter)}, kHelpNasemFiles)
                                     .path;
    if (chosen.isEmpty()) return false;
    const std::string safe = SCHARFROMBASE(chosen.toStdString());
    if (GETFILENAME(SFILEBASE(safe)).empty()) {
        host_.setStatusMessage(QString::fromUtf8("Geçerli bir dosya adı girilmedi"));
        return false;
    }
    fs::path target = SFILEBASE(safe) + ".NSM";
    // A file there in another letter case (the one the user chose, whose name the safe upper-case form
    // changed) is the one written over, under its own name: never a twin beside it.
    if (const auto existing = existingFileIn(target.parent_path(), target.filename().string()))
        target = *existing;
    std::error_code ec;
    if (fs::equivalent(target, ration_.sampleFile(), ec)) {
        host_.setStatusMessage(QString::fromUtf8("Açık dosyayı kendi üzerine kaydetme teşebbüsü..."));
        return false;
    }
    // Without an animal nothing is written: said before any question about the file there.
    if (!ration_.lSampleAnimalDefined()) {
        host_.prompter().show(MessageKind::Information, kNasemCaption, "Hayvan tanımı henüz yapılmadı...");
        return false;
    }
    const OverwriteQuestion question = overwriteQuestion(target);
    const auto consent = askWriteOver(host_.prompter(), target, question);
    if (!consent) return false;
    // The whole sample goes into the new file under its save hold; the old one keeps its last saved
    // state.
    if (saveKeptFileAs(
            kept_, target, host_.prompter(),
            [this](const fs::path& f, Prompter& tell) { return writeSample(f, tell); }, question,
            consent) != KeptSaveStatus::Saved)
        return false;
    ration_.setSampleFile(target);
    setFileCaption();
    host_.setStatusMessage(QString::fromUtf8("Dosya başarıyla kaydedildi..."));
    refresh();
    return true;
}

}  // namespace navo
