#include "core/app/save_as.h"

#include <system_error>

#include "core/common/atomic_file.h"
#include "core/common/messages.h"
#include "core/common/turkish_text.h"
#include "core/db/dbf_table.h"
#include "core/farms/ration_register.h"
#include "core/farms/register_rules.h"
#include "core/platform/file_helpers.h"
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

bool copyRationTable(const fs::path& source, const fs::path& target, RationFileKind kind) {
    HeldTempFile held = newTempFileBeside(target);
    const fs::path& temp = held.path();
    const auto fields = kind == RationFileKind::Rvd ? DATAFILESTRUCT() : NVT_DATAFILESTRUCT();
    std::error_code ec;
    bool ok = !temp.empty() && DbfTable::create(temp, fields);
    if (ok) {
        DbfTable from;
        DbfTable to;
        ok = from.open(source, DbShare::Shared, DbAccess::ReadOnly) && to.open(temp, DbShare::Exclusive);
        std::vector<std::pair<std::size_t, std::size_t>> pairs;  // source position -> target position
        if (ok) {
            for (std::size_t i = 1; i <= from.fieldCount(); ++i) {
                const std::size_t t = to.fieldPos(from.fieldName(i));
                if (t != 0) pairs.emplace_back(i, t);
            }
        }
        for (from.goTop(); ok && !from.eof(); from.skip()) {
            if (from.deleted()) continue;
            ok = to.append();
            for (const auto& [s, t] : pairs) {
                if (!ok) break;
                ok = to.fieldPut(t, from.fieldGet(s));
            }
        }
        if (ok) ok = to.commit();
        to.close();
        from.close();
    }
    if (ok) ok = held.renameTo(target, ec);
    if (!ok) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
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
    std::error_code ec;
    if (replaced) {
        const std::string shown = replaced->file.filename().string();
        const auto answer =
            prompter.ask(MessageKind::Error, "Uyarı...",
                         replaced->onDisk ? shown + " Dosyası mevcut!\n\nÜzerine yazılsın mı?"
                                          : shown + " dosyası \"" + replaced->code +
                                                "\" rasyon kodu ile kayıtlı!\n\nBu ad ile kaydedilsin mi?",
                         Buttons::YesNoDefaultNo);
        if (answer != Answer::Yes) return result;
        target = replaced->file;
    }
    // The copy is the ration as this program has it: the open file as it was read or last written, with
    // the pending edits. It is written whole beside the target and only then takes the target's name, so
    // that a failure leaves a file already there as it was. The open file itself is not written.
    const bool replacing = fs::is_regular_file(target, ec);
    const auto copyFailed = [&](const std::string& why) {
        std::string text = "Yeni dosyaya veriler aktarılamadı...";
        if (!why.empty()) text += "\n\n" + why;
        text += replacing
                    ? "\n\n" + target.filename().string() + " dosyası değiştirilmedi. Sonra tekrar deneyiniz!"
                    : "\n\nŞimdi bu dosyayı sileceğim. Sonra tekrar denyiniz!";
        ERRMESS(prompter, std::nullopt, text);
        return result;
    };
    // Held until it is renamed or removed: the variant's step writes it anew through a temporary file
    // of its own, which takes the hold over.
    HeldTempFile held = newTempFileBeside(target);
    const fs::path work = held.path();
    if (work.empty()) return copyFailed({});
    std::string why;
    const auto plan = commands.writeCopy(work, why);
    bool placed = plan.has_value();
    if (placed && kind == RationFileKind::Rvd) {
        placed = held.renameTo(target, ec);
    } else if (placed) {
        // The variant is made from the full ration table: every field but the INRA feed code.
        placed = copyRationTable(work, target, kind);
    }
    if (kind == RationFileKind::Ovd || !placed) fs::remove(work, ec);
    if (!placed) return copyFailed(why);
    if (kind == RationFileKind::Rvd && !commands.openCopy(target, *plan)) return result;
    result.saved = true;
    result.file = target;
    result.statusText = "Dosya başarıyla farklı kaydedildi...";
    return result;
}

}  // namespace navo
