#include "core/ration/ration_file_commands.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "core/common/ascii_case.h"
#include "core/common/atomic_file.h"
#include "core/common/messages.h"
#include "core/common/version.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_file_format.h"
#include "core/settings/settings.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

std::string fileName(const fs::path& p) {
    return p.filename().string();
}

// `image` in the layout of the variant without the INRA feed code: the variant's fields in its order,
// each with the image's values of the field of its name (a field the image lacks blank), the lines'
// field as wide as the ration's lines need.
RationTableImage variantImage(const RationTableImage& image) {
    RationTableImage variant;
    variant.fields = NVT_DATAFILESTRUCT();
    for (DbfField& f : variant.fields)
        if (const std::size_t pos = image.fieldPos(f.name); pos != 0 && f.name == "YMBMAT")
            f.width = std::max(f.width, image.fields[pos - 1].width);
    for (std::size_t rec = 0; rec < image.recordCount(); ++rec) {
        variant.appendBlank();
        for (std::size_t i = 0; i < variant.fields.size(); ++i)
            if (const std::size_t pos = image.fieldPos(variant.fields[i].name); pos != 0)
                variant.records[rec][i] = image.records[rec][pos - 1];
    }
    return variant;
}

// Replaces `target` by a copy of `source` in one rename: the copy is made next to the target first, so
// that a failure leaves the old file in place.
bool replaceFile(const fs::path& source, const fs::path& target) {
    return copyFileAtomically(source, target);
}

}  // namespace

RationFileCommands::RationFileCommands(RationProblem& problem, Prompter& prompter, RationFileViews& views)
    : problem_(problem), prompter_(prompter), views_(views) {}

bool RationFileCommands::DOOPENFILE(const fs::path& file) {
    if (file.empty()) return false;
    const std::string text = file.string();
    if (text.size() <= 3 || !equalsIgnoringAsciiCase(text.substr(text.size() - 4), ".RVD")) {
        ERRMESS(prompter_, std::nullopt, fileName(file) + " dosyası bir NAVO_Qvz 2.7 veri dosyası değil...");
        return false;
    }
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        ERRMESS(prompter_, std::nullopt, fileName(file) + " dosyası bulunamıyor...");
        return false;
    }
    if (file_.isOpen()) {
        if (file_.path() == file) return false;
        if (!FILECLOSE()) return false;
    }
    // A file the user may not write opens read-only as it is; a save then says why it is refused.
    if (!DATAFOPEN(file)) return false;
    // The table itself tells whether it has the old layout; the previous ration's nutrient system
    // has nothing to do with this file.
    if (isOldRationLayout(file_.fields())) {
        if (!ESKIDDONUSTUR(file)) {
            ERRMESS(prompter_, std::nullopt, "Eski dosya dönüştürme başarısız...");
            CLOSEDATA();
            return false;
        }
        if (!DATAFOPEN(file)) return false;
    }

    if (file_.recordCount() == 0) {
        if (lNewRation) {
            const UnitSettings units{defaults.weightUnit, {}, defaults.currency};
            problem_.setRationParams({"G", std::string(kDefaultAnimalCount), effectiveCurrency(units),
                                      effectiveWeightUnit(units), kBlankCell, kBlankCell, "1",
                                      numberText(storedNutrientSystem(problem_.nutrientSystem()), 1, 0)});
            PDBFUPDATE(file_, problem_, prompter_, saveOptions);
        }
    } else {
        bool loaded = false;
        try {
            loaded = APRODIZOLUSTUR(file_, problem_, prompter_, loadOptions).IRET;
        } catch (const std::bad_alloc&) {
            // What a damaged table's sizes ask for may be more than the computer has.
            ERRMESS(
                prompter_, std::nullopt,
                fileName(file) + " dosyası hatalı, yüklenemedi...\n\nDosya için yeterli bellek ayrılamadı.");
        }
        if (!loaded) {
            CLOSEDATA();
            return false;
        }
        problem_.KAYITLICOZUM();
        pricesFromLibrary_ = loadOptions.lReadyMatrixSource && loadOptions.rebuild &&
                             loadOptions.rebuild->pricesUpdated() && problem_.anyDataChanged();
        if (problem_.matrix().empty() || problem_.nutrientNames().size() < 3) lNewRation = true;
    }
    if (const auto notice = heldElsewhereNotice(file_.kept()))
        prompter_.show(MessageKind::Information, "Uyarı...", *notice);
    MI_ENADISABLE();
    return true;
}

bool RationFileCommands::DATAFOPEN(const fs::path& file) {
    file_.close();
    std::string error;
    if (!file_.open(file, error)) {
        ERRMESS(prompter_, std::nullopt, fileName(file) + " veri dosyası açılamadı! : " + error);
        return false;
    }
    return true;
}

bool RationFileCommands::DATAFILECREATE(const fs::path& file, RationFileKind kind) {
    const auto fields = kind == RationFileKind::Rvd ? DATAFILESTRUCT() : NVT_DATAFILESTRUCT();
    if (!DbfTable::create(file, fields)) {
        ERRMESS(prompter_, std::nullopt, fileName(file) + " veri dosyası oluşturulamadı...");
        return false;
    }
    return true;
}

bool RationFileCommands::ESKIDDONUSTUR(const fs::path& file) {
    const bool loaded = APRODIZOLUSTUR(file_, problem_, prompter_, loadOptions).IRET;
    file_.close();
    if (!loaded) return false;

    const fs::path folder = cDataRoot / "Temp_Data";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        ERRMESS(prompter_, std::nullopt, "Geçici dizin oluşturulamıyor...");
        return false;
    }
    const fs::path work = folder / file.filename();
    fs::remove(work, ec);
    if (!DATAFILECREATE(work, RationFileKind::Rvd) || !DATAFOPEN(work)) return false;

    problem_.markAllChanged();
    const bool saved = KAYDET();
    file_.close();
    MI_ENADISABLE();
    if (!saved) {
        fs::remove(work, ec);
        return false;
    }
    if (!replaceFile(work, file)) {
        ERRMESS(prompter_, std::nullopt, "Dönüştürülen dosya yerine kopyalanamadı...");
        return false;
    }
    fs::remove(work, ec);
    return true;
}

bool RationFileCommands::KAYDET() {
    views_.writeBackPendingEdits();
    // A file removed from disk while open would take the save into a table nobody can see again.
    std::error_code ec;
    if (file_.isOpen() && !fs::exists(file_.path(), ec)) {
        ERRMESS(prompter_, std::nullopt,
                fileName(file_.path()) +
                    " veri dosyası diskte bulunamadı! Veriler kaydedilmedi...\n\n"
                    "Rasyonu Farklı Kaydet ile yeni bir dosyaya kaydediniz.");
        return false;
    }
    const bool saved = PDBFUPDATE(file_, problem_, prompter_, saveOptions).ok;
    if (saved) pricesFromLibrary_ = false;
    return saved;
}

std::optional<SavePlan> RationFileCommands::writeCopy(const fs::path& copy, std::string& error,
                                                      RationFileKind kind) {
    views_.writeBackPendingEdits();
    if (!file_.isOpen()) {
        error = "Açık rasyon dosyası yok.";
        return std::nullopt;
    }
    RationTableImage image;
    SavePlan plan;
    if (!readRationTable(file_.table(), image, error) || !applyRationToImage(problem_, image, plan, error))
        return std::nullopt;
    if (kind == RationFileKind::Ovd) image = variantImage(image);
    if (!writeRationTable(copy, image, error, saveOptions.writer)) return std::nullopt;
    return plan;
}

bool RationFileCommands::openCopy(const fs::path& copy, const SavePlan& plan) {
    const fs::path open = file_.path();
    if (DATAFOPEN(copy)) {
        markSaved(problem_, plan);
        pricesFromLibrary_ = false;
        return true;
    }
    if (!DATAFOPEN(open)) MI_ENADISABLE();
    return false;
}

bool RationFileCommands::FILECLOSE() {
    if (!views_.closeChildWindows()) return false;
    // A cancel, or a save that failed, keeps the ration open, so that nothing is lost.
    if (file_.isOpen() && problem_.anyDataChanged() &&
        !saveBeforeClosing(
            prompter_, "Uyarı...",
            changedDataQuestion(" dosyasındaki veriler değişti", "...\n\nKaydetmek istiyor musunuz?"),
            [this] { return KAYDET(); }))
        return false;
    CLOSEDATA();
    return true;
}

std::string RationFileCommands::changedDataQuestion(std::string_view changed, std::string_view ending) const {
    std::string text = fileName(file_.path()) + std::string(changed);
    if (pricesFromLibrary_) text += " (fiyatlar kitaplıktan güncellendi)";
    return text + std::string(ending);
}

void RationFileCommands::CLOSEDATA() {
    pricesFromLibrary_ = false;
    file_.close();
    MI_ENADISABLE();
}

void RationFileCommands::MI_ENADISABLE() {
    if (!file_.isOpen()) problem_.reset();
    problem_.updateCanSolve(file_.isOpen());
}

std::string rationCaption(const fs::path& file, const fs::path& farmDataFolder, const std::string& farmCode) {
    if (file.parent_path() == farmDataFolder)
        return std::string(kProgramTitle) + " - [" + (farmCode.empty() ? std::string("Temel") : farmCode) +
               " İşletme]> " + fileName(file);
    return std::string(kProgramTitle) + " - " + file.string();
}

}  // namespace navo
