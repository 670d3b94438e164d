#include "core/app/save_as.h"

#include <system_error>

#include "core/common/messages.h"
#include "core/common/turkish_text.h"
#include "core/farms/ration_register.h"
#include "core/farms/register_rules.h"
#include "core/platform/file_helpers.h"
#include "core/platform/kept_file.h"
#include "core/ration/ration_file_format.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// The file a save-as under `target` writes over, and whether it is on disk: see FKAYDET.
struct Replaced {
    fs::path file;
    bool onDisk = false;
    std::string code;  // the register code of a record that names a file not on disk
};

std::optional<Replaced> replacedFile(const fs::path& target, const SaveAsFarm* farm, Prompter& prompter) {
    const fs::path folder = target.parent_path();
    const std::string name = target.filename().string();
    if (const auto file = registeredFileIn(folder, name)) return Replaced{*file, true, {}};
    std::error_code ec;
    // A folder that cannot be listed still shows a file of exactly the name.
    if (fs::exists(target, ec)) return Replaced{target, true, {}};
    if (!farm || !samePath(folder, farm->folders.cFarmDataFolder)) return std::nullopt;
    // A record whose file is gone still holds the name: the copy takes the record's name and so its code.
    const auto records = readRegister(farm->folders, farm->farm, prompter);
    if (!records) return std::nullopt;
    for (const RegisterRecord& r : *records)
        if (isPlainFileName(r.FILENAME) && registerNameNames(r.FILENAME, name))
            return Replaced{folder / r.FILENAME, false, r.RASCODE};
    return std::nullopt;
}

}  // namespace

fs::path saveAsTarget(const std::string& chosenPath, RationFileKind kind) {
    const std::string chosen = trimmed(chosenPath);
    if (chosen.empty()) return {};
    const fs::path safe = SCHARFROMBASE(chosen);
    const fs::path folder = safe.parent_path();
    const std::string base = SFILEBASE(safe.filename().string());
    if (trimmed(base).empty()) return {};
    return folder / (base + (kind == RationFileKind::Rvd ? ".RVD" : ".OVD"));
}

SaveAsResult FKAYDET(RationFileCommands& commands, Prompter& prompter, const std::string& chosenPath,
                     RationFileKind kind, const SaveAsFarm* farm) {
    SaveAsResult result;
    fs::path target = saveAsTarget(chosenPath, kind);
    if (target.empty()) {
        result.statusText = "Geçerli dosya adı girilmedi...";
        return result;
    }
    if (!commands.isOpen()) return result;
    // A name the farm's ration register could only hold cut is refused before anything is written.
    if (!fitsRegisterFileName(target.filename().string())) {
        prompter.show(MessageKind::Information, "Uyarı...",
                      registerFileNameTooLong(target.filename().string()));
        result.refusal = SaveAsRefusal::NameTooLong;
        return result;
    }
    // Nor one it would hold with "?" in place of a character.
    if (registerUnheldCharacter(target.filename().string())) {
        prompter.show(MessageKind::Information, "Uyarı...",
                      registerUnheldRefusal("Dosya adı", target.filename().string()));
        result.refusal = SaveAsRefusal::NameUnheld;
        return result;
    }
    const fs::path open = commands.oRationFile().path();
    const auto replaced = replacedFile(target, farm, prompter);
    if (target == open || (replaced && samePath(replaced->file, open))) {
        result.statusText = "Açık dosyayı kendi üzerine kaydetme teşebbüsü...";
        return result;
    }
    // The windows' pending edits are taken now, so that nothing they say comes under the hold.
    commands.WHOCHANGES();
    // A file there is asked about outside any hold, naming another program that has it open; the copy
    // is then written whole beside it and renamed over it under its save hold, after the file is
    // compared with the one the user answered about (a change since asks again). A record whose file is
    // gone is asked about by its code first.
    OverwriteQuestion question{MessageKind::Error, "Uyarı...", ""};
    if (replaced) {
        if (!replaced->onDisk &&
            prompter.ask(MessageKind::Error, "Uyarı...",
                         replaced->file.filename().string() + " dosyası \"" + replaced->code +
                             "\" rasyon kodu ile kayıtlı!\n\nBu ad ile kaydedilsin mi?",
                         Buttons::YesNoDefaultNo) != Answer::Yes)
            return result;
        target = replaced->file;
    }
    question.text = target.filename().string() + " Dosyası mevcut!\n\nÜzerine yazılsın mı?";
    // The copy is the ration as this program has it: the open file as it was read or last written, with
    // the pending edits. The open file itself is not written.
    std::optional<SavePlan> plan;
    const auto writeTheCopy = [&](const fs::path& file, Prompter& tell) {
        std::error_code ec;
        const bool replacing = fs::is_regular_file(file, ec);
        std::string why;
        plan = commands.writeCopy(file, why, kind);
        if (plan) return true;
        // Said in the user's words with the file's name; nothing is deleted, a file there stays as it was.
        std::string text = "Yeni dosyaya veriler aktarılamadı...";
        if (!why.empty()) text += "\n\n" + why;
        text += "\n\n" + file.filename().string() +
                (replacing ? " dosyası değiştirilmedi." : " dosyası oluşturulmadı.") +
                " Sonra tekrar deneyiniz!";
        ERRMESS(tell, std::nullopt, text);
        return false;
    };
    KeptFile copy;
    if (saveKeptFileAs(copy, target, prompter, writeTheCopy, question) != KeptSaveStatus::Saved)
        return result;
    // Let go before the copy is opened, so that its open finds no other window of this program there.
    copy.release();
    if (kind == RationFileKind::Rvd && !commands.openCopy(target, *plan)) return result;
    result.saved = true;
    result.file = target;
    result.statusText = "Dosya başarıyla farklı kaydedildi...";
    return result;
}

}  // namespace navo
