#include "core/ration/ration_saver.h"

#include <functional>
#include <optional>

#include "core/common/messages.h"
#include "core/platform/kept_file.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_file_format.h"
#include "core/ration/unheld_ration_text.h"

namespace navo {

namespace {

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

// Record walk of a list writer: row i into record i, records appended as the list needs them, the
// list's blank values into every record behind it. A list without rows blanks its fields everywhere,
// so that deleted rows stay deleted.
void walk(RationTableImage& image, std::size_t rows,
          const std::function<void(std::size_t rec, std::size_t i)>& putRow,
          const std::function<void(std::size_t rec)>& putBlank) {
    while (image.recordCount() < rows) image.appendBlank();
    for (std::size_t rec = 0; rec < image.recordCount(); ++rec) {
        if (rec < rows)
            putRow(rec, rec);
        else
            putBlank(rec);
    }
}

void YMKAYDI(const RationProblem& p, RationTableImage& img) {
    const bool solved = p.results().nSolveCount > 0;
    const bool inra = p.nutrientSystem() == NutrientSystem::Inra;
    const std::size_t n = p.feeds().size();
    walk(
        img, n,
        [&](std::size_t rec, std::size_t i) {
            std::string name = p.feedCell(i, FeedColumn::Name);
            if (inra) {
                const auto dash = name.find('-');
                if (dash != std::string::npos) name = name.substr(dash + 1);
                img.put(rec, "INRAFKOD", i < p.feedNames().size() ? p.feedNames()[i] : std::string());
            }
            img.put(rec, "YMADI", name);
            img.put(rec, "YMFIAT", p.feedCell(i, FeedColumn::Price));
            img.put(rec, "YMSABIT", p.feedCell(i, FeedColumn::Fixed));
            img.put(rec, "YMALTLIM", p.feedCell(i, FeedColumn::Lower));
            img.put(rec, "YMUSTLIM", p.feedCell(i, FeedColumn::Upper));
            img.put(rec, "YMKCOZUM",
                    p.feedCell(i, solved ? FeedColumn::OptimalAmount : FeedColumn::SavedAmount));
            img.put(rec, "YMMCOZUM", p.feedCell(i, FeedColumn::CurrentAmount));
            img.put(rec, "YMSTOKVY", p.feedInStock(i));
        },
        [&](std::size_t rec) {
            img.put(rec, "YMADI", blanks(30));
            if (inra) img.put(rec, "INRAFKOD", blanks(11));
            for (const char* f : {"YMFIAT", "YMSABIT", "YMALTLIM", "YMUSTLIM", "YMKCOZUM", "YMMCOZUM"})
                img.put(rec, f, blanks(11));
            img.put(rec, "YMSTOKVY", false);
        });
}

void YMMIKKAYDI(const RationProblem& p, RationTableImage& img) {
    walk(
        img, p.manualAmounts().size(),
        [&](std::size_t rec, std::size_t i) { img.put(rec, "YMMANMIK", p.manualAmounts()[i]); },
        [&](std::size_t rec) { img.put(rec, "YMMANMIK", blanks(11)); });
}

// The fields of one kind of limit rows in the ration table: the kind's own leading text fields, then
// the limits and the solution (the last optimal one, or the saved one before any solve).
struct LimitRowFields {
    struct Lead {
        const char* field;
        std::size_t column;  // the cell of the row it takes
        std::size_t blank;   // the width of its blank value
    };
    ProblemPart part;
    std::vector<Lead> lead;
    const char *fixed, *lower, *upper, *solution;
};

// Writes the nutrient, ratio or group rows the fields describe.
void writeLimitRows(const RationProblem& p, RationTableImage& img, const LimitRowFields& f) {
    const bool solved = p.results().nSolveCount > 0;
    const LimitRowColumns c = limitRowColumns(f.part);
    walk(
        img, p.limitRows(f.part).size(),
        [&](std::size_t rec, std::size_t i) {
            const auto cell = [&](std::size_t column) { return p.limitRowCell(f.part, i, column); };
            for (const auto& lead : f.lead) img.put(rec, lead.field, cell(lead.column));
            img.put(rec, f.fixed, cell(c.fixed));
            img.put(rec, f.lower, cell(c.lower));
            img.put(rec, f.upper, cell(c.upper));
            img.put(rec, f.solution, cell(solved ? c.optimal : c.saved));
        },
        [&](std::size_t rec) {
            for (const auto& lead : f.lead) img.put(rec, lead.field, blanks(lead.blank));
            for (const char* field : {f.fixed, f.lower, f.upper, f.solution}) img.put(rec, field, blanks(11));
        });
}

void BMKAYDI(const RationProblem& p, RationTableImage& img) {
    writeLimitRows(p, img,
                   {ProblemPart::Nutrients,
                    {{"BMADI", columnIndex(NutrientColumn::Name), 15},
                     {"BMBIRIM", columnIndex(NutrientColumn::Unit), 11}},
                    "BMSABIT",
                    "BMALTLIM",
                    "BMUSTLIM",
                    "BMKCOZUM"});
}

void BMOKAYDI(const RationProblem& p, RationTableImage& img) {
    writeLimitRows(p, img,
                   {ProblemPart::Ratios,
                    {{"BMADIA", columnIndex(RatioColumn::Numerator), 15},
                     {"BMADIB", columnIndex(RatioColumn::Denominator), 15}},
                    "OSABIT",
                    "OALTLIM",
                    "OUSTLIM",
                    "OKCOZUM"});
}

void GRUPKAYDI(const RationProblem& p, RationTableImage& img) {
    writeLimitRows(p, img,
                   {ProblemPart::Groups,
                    {{"GADI", columnIndex(GroupColumn::Name), 20}},
                    "GSABIT",
                    "GALTLIM",
                    "GUSTLIM",
                    "GKCOZUM"});
}

std::string cellsLine(const TextRows& rows, std::size_t i) {
    std::string line;
    const std::size_t width = rows.front().size();
    for (std::size_t j = 0; j < width; ++j) {
        line += j < rows[i].size() ? rows[i][j] : kBlankCell;
        line += ',';
    }
    return line;
}

std::string protectedLine(const std::vector<std::string>& items) {
    std::string line;
    for (const auto& item : items) {
        line += protectItem(item);
        line += ',';
    }
    return line;
}

// `NRCTBKAYDI`: the requirement-model section.
void NRCTBKAYDI(const RationProblem& p, std::vector<std::string>& lines) {
    lines.emplace_back(kModelMarker);
    if (p.modelInputs().cRequirementSystem == "NRC_DC_89") {
        const int type = p.modelInputs().nNrc89AnimalType;
        if (type >= 1 && type <= 3)
            lines.push_back("NRC_DC_89," + std::to_string(type) + "," +
                            protectedLine(p.modelInputs().aNrc89Inputs[static_cast<std::size_t>(type - 1)]));
    } else if (p.modelInputs().cRequirementSystem == "NRC_DC_01") {
        lines.emplace_back("NRC_DC_01");
        for (const auto& page : p.modelInputs().aNrc01PageInputs) lines.push_back(protectedLine(page));
    } else if (p.modelInputs().cRequirementSystem == "NRC_BC_01") {
        lines.push_back("NRC_BC_01," + numberText(p.modelInputs().nBeefAnimalType, 1, 0) + ",");
        for (std::size_t k = 0; k < 3; ++k)
            lines.push_back(protectedLine(p.modelInputs().aBeefPageInputs[k]));
        if (!p.modelInputs().aBeefPageInputs[3].empty())
            lines.push_back(protectedLine(p.modelInputs().aBeefPageInputs[3]));
    }
}

// `MATRIXKAYDI`: the whole line sequence, with `PARMARRANGE` for a ration without parameters.
std::vector<std::string> MATRIXKAYDI(const RationProblem& p, std::vector<std::string>& params) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < p.matrix().size(); ++i) lines.push_back(cellsLine(p.matrix(), i));
    lines.emplace_back(kParamsMarker);

    params = p.rationParams();
    if (params.empty()) params = defaultRationParams();
    if (params.size() < 6) params.resize(6, blanks(11));
    if (p.results().nOptimalCost != 0) params[4] = numberText(p.results().nOptimalCost, 11, 3);
    if (p.results().nTotalDM != 0) params[5] = numberText(p.results().nTotalDM, 11, 3);
    std::vector<std::string> items(params.begin(), params.begin() + 6);
    items.emplace_back(p.feedEntryMode() == 1 ? "1" : "2");
    items.push_back(numberText(storedNutrientSystem(p.nutrientSystem()), 1, 0));
    items.push_back(numberText(p.modelInputs().nBeefModelNE, 11, 4));
    items.insert(items.end(), p.animalDesc().begin(), p.animalDesc().end());
    lines.push_back(protectedLine(items));

    lines.emplace_back(kGroupsMarker);
    for (std::size_t g = 0; g < p.groupMatrix().size(); ++g) lines.push_back(cellsLine(p.groupMatrix(), g));
    if (p.nutrientSystem() == NutrientSystem::Base) NRCTBKAYDI(p, lines);
    return lines;
}

std::size_t recordLengthWithout(const std::vector<DbfField>& fields, std::string_view skip) {
    std::size_t length = 1;  // the deleted mark
    for (const auto& f : fields)
        if (f.name != skip) length += f.width;
    return length;
}

}  // namespace

bool applyRationToImage(const RationProblem& p, RationTableImage& img, SavePlan& plan, std::string& error) {
    for (const char* required : {"YMADI", "BMADI", "BMADIA", "BMADIB", "GADI", "YMBMAT"}) {
        if (!img.has(required)) {
            error = std::string("Dosyada ") + required + " alanı yok; bu bir rasyon dosyası değil.";
            return false;
        }
    }
    if (p.nutrientSystem() == NutrientSystem::Inra && !img.has("INRAFKOD")) {
        error =
            "Dosyada INRA yem kodu alanı (INRAFKOD) yok: INRA besin sistemindeki bir rasyonun yem kodları "
            "bu dosyada saklanamaz. Rasyonu .RVD dosyası olarak kaydediniz.";
        return false;
    }

    // A text the file cannot hold is refused by where the user sees it, not by the table's field.
    if (std::optional<std::string> unheld = unheldRationTextRefusal(p)) {
        error = std::move(*unheld);
        return false;
    }

    plan = SavePlan{};
    plan.feeds = p.lFeedsChanged() || p.lStockChanged();
    plan.manualAmounts = p.lManualAmountsChanged();
    plan.nutrients = p.lNutrientsChanged();
    plan.ratios = p.lRatiosChanged();
    plan.lines = p.lMatrixChanged() || p.lParamsChanged() || p.lGroupsChanged() || p.lModelInputsChanged() ||
                 p.lEntryModeChanged();

    std::vector<std::string> lines;
    if (plan.lines) {
        lines = MATRIXKAYDI(p, plan.rationParams);
        std::size_t longest = 0;
        for (const auto& l : lines) longest = std::max(longest, utf8CharCount(l));
        const unsigned width = ymbmatWidthFor(longest);
        const std::size_t room = 0xFFFF - recordLengthWithout(img.fields, "YMBMAT");
        if (width > room && longest > room) {
            error = "Rasyonun bir satırı " + std::to_string(longest) +
                    " karakter tutuyor; dosyanın bir satırı en çok " + std::to_string(room) +
                    " karakter alabilir. Yem sayısını veya hayvan tanımını azaltınız.";
            return false;
        }
        const auto pos = img.fieldPos("YMBMAT");
        img.fields[pos - 1].width = std::min<std::size_t>(width, room);
    }

    if (plan.feeds) YMKAYDI(p, img);
    if (plan.manualAmounts) YMMIKKAYDI(p, img);
    if (plan.nutrients) BMKAYDI(p, img);
    if (plan.ratios) BMOKAYDI(p, img);
    // The group rows go with the group matrix in the lines, so that the two always agree (the program's
    // own standard groups set no changed flag of their own).
    if (p.lGroupsChanged() || plan.lines) GRUPKAYDI(p, img);
    if (plan.lines) {
        while (img.recordCount() < lines.size()) img.appendBlank();
        for (std::size_t rec = 0; rec < img.recordCount(); ++rec)
            img.put(rec, "YMBMAT", rec < lines.size() ? lines[rec] : std::string());
    }
    return true;
}

PDBFUPDATE::PDBFUPDATE(RationFile& file, RationProblem& p, Prompter& prompter, const SaveOptions& options) {
    const auto path = file.path();
    const std::string name = path.filename().string();
    auto failed = [&](const std::string& why, Prompter& tell) {
        error = why;
        ERRMESS(tell, std::nullopt,
                name + " dosyası kaydedilemedi...\n\n" + why + "\n\nDosya değiştirilmedi.");
    };
    if (!file.isOpen()) {
        failed("Açık rasyon dosyası yok.", prompter);
        return;
    }

    if (!p.changedParts().any()) {
        ok = true;
        return;
    }
    if (file.readOnly()) {
        failed("Dosya salt okunur; yazma izni olmadığından salt okunur açıldı.", prompter);
        return;
    }

    // The table read is the file as this program read or last wrote it, whatever the name leads to now:
    // the save writes the ration whole as this program has it.
    RationTableImage image;
    if (!readRationTable(file.table(), image, error)) {
        failed(error, prompter);
        return;
    }
    SavePlan plan;
    if (!applyRationToImage(p, image, plan, error)) {
        failed(error, prompter);
        return;
    }

    // The kept file holds the ration against other programs' saves from its check (another program's
    // save since this one read the file is written over only when the user says so) through the rename
    // and the open of the new table. The table stays closed while its replacement is renamed into place.
    // A failure is told once the hold is let go.
    std::string reopenError;
    bool reopened = true;
    const KeptSaveStatus saved =
        file.kept().save(prompter, [&](const std::filesystem::path& target, Prompter& tell) {
            file.closeTable();
            if (!writeRationTable(target, image, error, options.writer)) {
                file.open(target, reopenError);  // the old file is still in place
                failed(error, tell);
                return false;
            }
            reopened = file.open(target, reopenError);
            return true;
        });
    switch (saved) {
        case KeptSaveStatus::Saved:
            break;
        case KeptSaveStatus::Declined:
            // Hayır writes nothing and the changes stay to be saved (under another name, say).
            error = name + " dosyası siz açtıktan sonra başka bir programda değiştirildi.";
            return;
        case KeptSaveStatus::Busy:
            error = name + " dosyası şu anda başka bir programda kaydediliyor.";
            return;
        case KeptSaveStatus::Failed:
            return;
    }
    if (!reopened)
        ERRMESS(prompter, std::nullopt,
                name + " dosyası kaydedildi, ancak yeniden açılamadı...\n\n" + reopenError);

    ok = true;
    markSaved(p, plan);
}

void markSaved(RationProblem& p, const SavePlan& plan) {
    if (plan.feeds) {
        p.clearChanged(ProblemPart::Feeds);
        p.clearChanged(ProblemPart::Stock);
    }
    if (plan.manualAmounts) p.clearChanged(ProblemPart::ManualAmounts);
    if (plan.nutrients) p.clearChanged(ProblemPart::Nutrients);
    if (plan.ratios) p.clearChanged(ProblemPart::Ratios);
    if (plan.lines) {
        p.setRationParams(plan.rationParams);
        for (const auto part : {ProblemPart::Matrix, ProblemPart::Groups, ProblemPart::Params,
                                ProblemPart::ModelInputs, ProblemPart::EntryMode})
            p.clearChanged(part);
    }
}

}  // namespace navo
