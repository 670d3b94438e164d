#include "core/ration/ration_saver.h"

#include <functional>
#include <optional>

#include "core/common/messages.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_file_format.h"

namespace navo {

namespace {

const std::string& cellOf(const TextRow& row, std::size_t col) {
    return col < row.size() ? row[col] : kBlankCell;
}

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
    const bool solved = p.nSolveCount > 0;
    const bool inra = p.nNutrientSystem == 2;
    const std::size_t n = p.aFeedRows.size();
    walk(
        img, n,
        [&](std::size_t rec, std::size_t i) {
            const auto& row = p.aFeedRows[i];
            std::string name = cellOf(row, feedcol::YMNAME);
            if (inra) {
                const auto dash = name.find('-');
                if (dash != std::string::npos) name = name.substr(dash + 1);
                img.put(rec, "INRAFKOD", i < p.aFeedNames.size() ? p.aFeedNames[i] : std::string());
            }
            img.put(rec, "YMADI", name);
            img.put(rec, "YMFIAT", cellOf(row, feedcol::YMPRICE));
            img.put(rec, "YMSABIT", cellOf(row, feedcol::YMFIX));
            img.put(rec, "YMALTLIM", cellOf(row, feedcol::YMLLIMIT));
            img.put(rec, "YMUSTLIM", cellOf(row, feedcol::YMULIMIT));
            img.put(rec, "YMKCOZUM", cellOf(row, solved ? feedcol::YMACOZUM : feedcol::YMKCOZUM));
            img.put(rec, "YMMCOZUM", cellOf(row, feedcol::YMMCOZUM));
            img.put(rec, "YMSTOKVY", i < p.aStockFlags.size() ? p.aStockFlags[i] : true);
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
        img, p.aManualAmounts.size(),
        [&](std::size_t rec, std::size_t i) { img.put(rec, "YMMANMIK", p.aManualAmounts[i]); },
        [&](std::size_t rec) { img.put(rec, "YMMANMIK", blanks(11)); });
}

void BMKAYDI(const RationProblem& p, RationTableImage& img) {
    const bool solved = p.nSolveCount > 0;
    walk(
        img, p.aNutrientRows.size(),
        [&](std::size_t rec, std::size_t i) {
            const auto& row = p.aNutrientRows[i];
            img.put(rec, "BMADI", cellOf(row, nutcol::BMNAME));
            img.put(rec, "BMBIRIM", cellOf(row, nutcol::BMUNIT));
            img.put(rec, "BMSABIT", cellOf(row, nutcol::BMFIX));
            img.put(rec, "BMALTLIM", cellOf(row, nutcol::BMLLIMIT));
            img.put(rec, "BMUSTLIM", cellOf(row, nutcol::BMULIMIT));
            img.put(rec, "BMKCOZUM", cellOf(row, solved ? nutcol::BMACOZUM : nutcol::BMKCOZUM));
        },
        [&](std::size_t rec) {
            img.put(rec, "BMADI", blanks(15));
            for (const char* f : {"BMBIRIM", "BMSABIT", "BMALTLIM", "BMUSTLIM", "BMKCOZUM"})
                img.put(rec, f, blanks(11));
        });
}

void BMOKAYDI(const RationProblem& p, RationTableImage& img) {
    const bool solved = p.nSolveCount > 0;
    walk(
        img, p.aRatioRows.size(),
        [&](std::size_t rec, std::size_t i) {
            const auto& row = p.aRatioRows[i];
            img.put(rec, "BMADIA", cellOf(row, ratiocol::BMONAME1));
            img.put(rec, "BMADIB", cellOf(row, ratiocol::BMONAME2));
            img.put(rec, "OSABIT", cellOf(row, ratiocol::BMOFIX));
            img.put(rec, "OALTLIM", cellOf(row, ratiocol::BMOLLIMIT));
            img.put(rec, "OUSTLIM", cellOf(row, ratiocol::BMOULIMIT));
            img.put(rec, "OKCOZUM", cellOf(row, solved ? ratiocol::BMOACOZUM : ratiocol::BMOKCOZUM));
        },
        [&](std::size_t rec) {
            img.put(rec, "BMADIA", blanks(15));
            img.put(rec, "BMADIB", blanks(15));
            for (const char* f : {"OSABIT", "OALTLIM", "OUSTLIM", "OKCOZUM"}) img.put(rec, f, blanks(11));
        });
}

void GRUPKAYDI(const RationProblem& p, RationTableImage& img) {
    const bool solved = p.nSolveCount > 0;
    walk(
        img, p.aGroupRows.size(),
        [&](std::size_t rec, std::size_t i) {
            const auto& row = p.aGroupRows[i];
            img.put(rec, "GADI", cellOf(row, groupcol::YMGNAME));
            img.put(rec, "GSABIT", cellOf(row, groupcol::YMGFIX));
            img.put(rec, "GALTLIM", cellOf(row, groupcol::YMGLLIMIT));
            img.put(rec, "GUSTLIM", cellOf(row, groupcol::YMGULIMIT));
            img.put(rec, "GKCOZUM", cellOf(row, solved ? groupcol::YMGACOZUM : groupcol::YMGKCOZUM));
        },
        [&](std::size_t rec) {
            img.put(rec, "GADI", blanks(20));
            for (const char* f : {"GSABIT", "GALTLIM", "GUSTLIM", "GKCOZUM"}) img.put(rec, f, blanks(11));
        });
}

std::string cellsLine(const TextRows& rows, std::size_t i) {
    std::string line;
    const std::size_t width = rows.front().size();
    for (std::size_t j = 0; j < width; ++j) {
        line += cellOf(rows[i], j);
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
    if (p.cRequirementSystem == "NRC_DC_89") {
        const int type = p.nNrc89AnimalType;
        if (type >= 1 && type <= 3)
            lines.push_back("NRC_DC_89," + std::to_string(type) + "," +
                            protectedLine(p.aNrc89Inputs[static_cast<std::size_t>(type - 1)]));
    } else if (p.cRequirementSystem == "NRC_DC_01") {
        lines.emplace_back("NRC_DC_01");
        for (const auto& page : p.aNrc01PageInputs) lines.push_back(protectedLine(page));
    } else if (p.cRequirementSystem == "NRC_BC_01") {
        lines.push_back("NRC_BC_01," + numberText(p.nBeefAnimalType, 1, 0) + ",");
        for (std::size_t k = 0; k < 3; ++k) lines.push_back(protectedLine(p.aBeefPageInputs[k]));
        if (!p.aBeefPageInputs[3].empty()) lines.push_back(protectedLine(p.aBeefPageInputs[3]));
    }
}

// `MATRIXKAYDI`: the whole line sequence, with `PARMARRANGE` for a ration without parameters.
std::vector<std::string> MATRIXKAYDI(const RationProblem& p, std::vector<std::string>& params) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < p.aActiveMatrix.size(); ++i) lines.push_back(cellsLine(p.aActiveMatrix, i));
    lines.emplace_back(kParamsMarker);

    params = p.aRationParams;
    if (params.empty()) params = {"G", "1.000", "Krş", "Kg", blanks(11), blanks(11)};
    if (params.size() < 6) params.resize(6, blanks(11));
    if (p.nOptimalCost != 0) params[4] = numberText(p.nOptimalCost, 11, 3);
    if (p.nTotalDM != 0) params[5] = numberText(p.nTotalDM, 11, 3);
    std::vector<std::string> items(params.begin(), params.begin() + 6);
    items.emplace_back(p.nFeedEntryMode == 1 ? "1" : "2");
    items.push_back(numberText(p.nNutrientSystem, 1, 0));
    items.push_back(numberText(p.nBeefModelNE, 11, 4));
    items.insert(items.end(), p.aAnimalDesc.begin(), p.aAnimalDesc.end());
    lines.push_back(protectedLine(items));

    lines.emplace_back(kGroupsMarker);
    for (std::size_t g = 0; g < p.aGroupMatrix.size(); ++g) lines.push_back(cellsLine(p.aGroupMatrix, g));
    if (p.nNutrientSystem == 1) NRCTBKAYDI(p, lines);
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
    if (p.nNutrientSystem == 2 && !img.has("INRAFKOD")) {
        error =
            "Dosyada INRA yem kodu alanı (INRAFKOD) yok: INRA besin sistemindeki bir rasyonun yem kodları "
            "bu dosyada saklanamaz. Rasyonu .RVD dosyası olarak kaydediniz.";
        return false;
    }

    plan = SavePlan{};
    plan.feeds = p.lFeedsChanged || p.lStockChanged;
    plan.manualAmounts = p.lManualAmountsChanged;
    plan.nutrients = p.lNutrientsChanged;
    plan.ratios = p.lRatiosChanged;
    plan.lines = p.lMatrixChanged || p.lParamsChanged || p.lGroupsChanged || p.lModelInputsChanged ||
                 p.lEntryModeChanged;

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
    if (p.lGroupsChanged) GRUPKAYDI(p, img);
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
    auto failed = [&](const std::string& why) {
        error = why;
        ERRMESS(prompter, std::nullopt,
                name + " dosyası kaydedilemedi...\n\n" + why + "\n\nDosya değiştirilmedi.");
    };
    if (!file.isOpen()) {
        failed("Açık rasyon dosyası yok.");
        return;
    }

    const bool anything = p.lFeedsChanged || p.lStockChanged || p.lManualAmountsChanged ||
                          p.lNutrientsChanged || p.lRatiosChanged || p.lGroupsChanged || p.lMatrixChanged ||
                          p.lParamsChanged || p.lModelInputsChanged || p.lEntryModeChanged;
    if (!anything) {
        ok = true;
        return;
    }
    if (file.readOnly()) {
        failed("Dosya salt okunur; yazma izni olmadığından salt okunur açıldı.");
        return;
    }

    RationTableImage image;
    if (!readRationTable(file.table(), image, error)) {
        failed(error);
        return;
    }
    SavePlan plan;
    if (!applyRationToImage(p, image, plan, error)) {
        failed(error);
        return;
    }

    // The table stays closed while its replacement is renamed into place, and is opened again after.
    file.close();
    std::string reopenError;
    if (!writeRationTable(path, image, error, options.writer)) {
        file.open(path, reopenError);  // the old file is still in place
        failed(error);
        return;
    }
    if (!file.open(path, reopenError))
        ERRMESS(prompter, std::nullopt,
                name + " dosyası kaydedildi, ancak yeniden açılamadı...\n\n" + reopenError);

    ok = true;
    if (plan.feeds) p.lFeedsChanged = p.lStockChanged = false;
    if (plan.manualAmounts) p.lManualAmountsChanged = false;
    if (plan.nutrients) p.lNutrientsChanged = false;
    if (plan.ratios) p.lRatiosChanged = false;
    if (plan.lines) {
        p.aRationParams = plan.rationParams;
        p.lMatrixChanged = p.lGroupsChanged = p.lParamsChanged = p.lModelInputsChanged = p.lEntryModeChanged =
            false;
    }
}

}  // namespace navo
