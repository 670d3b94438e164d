#include "core/ration/ration_loader.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/common/messages.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_file_format.h"
#include "core/ration/unit_conversion.h"

namespace navo {

namespace {

// The whole number from `lo` to `hi` that `text` spells out, blanks around it aside; nothing for any
// other text. A file may hold anything there: "nan", "inf", "1e308", "3.5", "-1" and "2x" are all
// refused alike, and a blank text reads as `blank` when one is given.
std::optional<int> wholeNumberIn(std::string_view text, int lo, int hi,
                                 std::optional<int> blank = std::nullopt) {
    const std::string t = trimText(text);
    if (t.empty()) return blank;
    std::size_t i = t.front() == '-' || t.front() == '+' ? 1 : 0;
    if (i == t.size()) return std::nullopt;
    long long value = 0;
    bool digits = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        digits = true;
        value = value * 10 + (t[i] - '0');
        if (value > 1000000) return std::nullopt;
    }
    // A point with nothing but zeros after it ("2.0") still spells a whole number.
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && t[i] == '0'; ++i) {
        }
    if (!digits || i != t.size()) return std::nullopt;
    if (t.front() == '-') value = -value;
    if (value < lo || value > hi) return std::nullopt;
    return static_cast<int>(value);
}

class Reader {
  public:
    Reader(const RationTableImage& image, RationData& p, ChangedParts& changed, const LoadOptions& options)
        : img_(image), p_(p), changed_(changed), options_(options) {}

    bool run(std::string& error, std::string* warning) {
        PRMSOKU();
        YMGIROKU();
        BMGIROKU();
        BMOGIROKU();
        GRPGIROKU();
        if (!AKTMATOKU()) return false;  // the rebuild told the user why
        GRPMATOKU();
        if (p_.nNutrientSystem == NutrientSystem::Base) {
            if (!BITGIROKU()) {
                error = error_;
                return false;
            }
        } else if (options_.nMatrixLeadFields) {
            *options_.nMatrixLeadFields = 4;
        }
        if (!badNumber_.empty()) {
            error = "Sayı olarak okunamayan değer: " + badNumber_ + ".";
            return false;
        }
        if (!check()) {
            error = error_;
            return false;
        }
        if (warning && !negativePrices_.empty()) {
            *warning = "Şu yemlerin fiyatı negatif; fiyatları düzeltilmeden çözüm anlamlı olmaz:";
            for (const auto& feed : negativePrices_) *warning += "\n" + feed;
        }
        return true;
    }

  private:
    std::size_t records() const { return img_.recordCount(); }
    std::string line(std::size_t rec) const { return trimText(img_.text(rec, "YMBMAT")); }
    std::string field(std::size_t rec, std::string_view name) const { return img_.text(rec, name); }
    // A number field that older tables may lack: 11 blanks then.
    std::string optionalCell(std::size_t rec, std::string_view name) {
        if (!img_.has(name)) return kBlankCell;
        std::string cell = img_.text(rec, name);
        checkNumber(cell, rec, name);
        return cell;
    }
    // Notes the first cell whose number would be misread (see cellNumberIsSound).
    void checkNumber(std::string_view cell, std::size_t rec, std::string_view column) {
        if (badNumber_.empty() && !cellNumberIsSound(cell))
            badNumber_ = std::to_string(rec + 1) + ". kayıt, " + std::string(column) + " sütunu: \"" +
                         trimText(cell) + "\"";
    }
    void checkLine(const std::vector<std::string>& items, std::size_t rec) {
        for (std::size_t k = 0; k < items.size(); ++k)
            checkNumber(items[k], rec, "YMBMAT " + std::to_string(k + 1) + ". değer");
    }
    std::optional<std::size_t> findLine(std::size_t from, std::string_view marker) const {
        for (std::size_t rec = from; rec < records(); ++rec)
            if (line(rec) == marker) return rec;
        return std::nullopt;
    }
    static std::vector<std::string> restored(std::vector<std::string> items) {
        for (auto& item : items) item = restoreItem(item);
        return items;
    }

    void PRMSOKU() {
        std::vector<std::string> items;
        if (const auto rec = findLine(0, kParamsMarker); rec && *rec + 1 < records()) {
            items = restored(splitItems(img_.text(*rec + 1, "YMBMAT")));
            // The saved cost and dry matter are numbers; the other items are texts and flags.
            for (std::size_t k = 4; k < 6 && k < items.size(); ++k)
                checkNumber(items[k], *rec + 1, "YMBMAT " + std::to_string(k + 1) + ". değer");
        }
        GETPRMSADESC(items);
    }

    void GETPRMSADESC(const std::vector<std::string>& items) {
        const std::size_t n = items.size();
        if (n >= 6) {
            p_.aRationParams.assign(items.begin(), items.begin() + 6);
            // A blank animal count reads as one animal, so that no report multiplies the ration by 0.
            if (isBlank(p_.aRationParams[1])) p_.aRationParams[1] = kDefaultAnimalCount;
            if (!isBlank(items[4])) p_.results.nSavedCost = cellNumber(items[4]);
            if (!isBlank(items[5])) p_.results.nSavedTotalDM = cellNumber(items[5]);
        }
        if (n >= 7) {
            const auto mode = trimText(items[6]);
            if (mode == "1" || mode == "2") {
                p_.nFeedEntryMode = mode == "1" ? 1 : 2;
            } else {
                p_.nFeedEntryMode = 1;
                changed_.add(ProblemPart::EntryMode);
            }
        }
        if (n >= 8) {
            const auto system = trimText(items[7]);
            std::size_t descFrom;
            if (system == "1" || system == "2") {
                p_.nNutrientSystem = system == "1" ? NutrientSystem::Base : NutrientSystem::Inra;
                if (n >= 9 && p_.nNutrientSystem == NutrientSystem::Base)
                    p_.modelInputs.nBeefModelNE = cellNumber(items[8]);
                descFrom = 9;
            } else {
                // The older line: no nutrient system, item 8 is the beef model's net energy.
                p_.nNutrientSystem = NutrientSystem::Base;
                const double ne = cellNumber(items[7]);
                if (ne != 1.0 && ne != 2.0) p_.modelInputs.nBeefModelNE = ne;
                descFrom = 8;
            }
            p_.aAnimalDesc.assign(items.begin() + static_cast<std::ptrdiff_t>(std::min(descFrom, n)),
                                  items.end());
        }
    }

    void YMGIROKU() {
        p_.aStockFlags.clear();
        p_.aFeedRows.clear();
        p_.aFeedNames.clear();
        p_.aManualAmounts.clear();
        const bool hasCode = img_.has("INRAFKOD");
        if (hasCode && records() > 0 && !isBlank(field(0, "INRAFKOD")) &&
            p_.nNutrientSystem == NutrientSystem::Base)
            p_.nNutrientSystem = NutrientSystem::Inra;
        const bool hasStock = img_.has("YMSTOKVY");
        for (std::size_t rec = 0; rec < records(); ++rec) {
            const std::string name = field(rec, "YMADI");
            if (isBlank(name)) continue;
            std::string key, cell;
            if (p_.nNutrientSystem == NutrientSystem::Inra && hasCode) {
                key = trimText(field(rec, "INRAFKOD"));
                cell = key + "-" + trimText(name);
            } else if (p_.nNutrientSystem == NutrientSystem::Inra) {
                // A table without INRA codes: the name is the only key there is.
                key = trimText(name);
                cell = key;
            } else {
                key = trimText(name);
                cell = name;
            }
            TextRow row{cell, optionalCell(rec, "YMFIAT"), optionalCell(rec, "YMSABIT"),
                        optionalCell(rec, "YMALTLIM"), optionalCell(rec, "YMUSTLIM")};
            if (cellNumber(row[columnIndex(FeedColumn::Price)]) < 0)
                negativePrices_.push_back(trimText(name));
            row.resize(columnIndex(FeedColumn::SavedAmount), kBlankCell);
            row.push_back(optionalCell(rec, "YMKCOZUM"));
            row.push_back(kBlankCell);
            row.push_back(optionalCell(rec, "YMMCOZUM"));
            row.push_back(kBlankCell);
            p_.aFeedNames.push_back(std::move(key));
            p_.aFeedRows.push_back(std::move(row));
            p_.aStockFlags.push_back(hasStock ? img_.logical(rec, "YMSTOKVY") : true);
            p_.aManualAmounts.push_back(optionalCell(rec, "YMMANMIK"));
        }
    }

    void BMGIROKU() {
        p_.aNutrientRows.clear();
        p_.aNutrientNames.clear();
        p_.aNutrientUnits.clear();
        for (std::size_t rec = 0; rec < records(); ++rec) {
            const std::string name = field(rec, "BMADI");
            if (isBlank(name)) continue;
            p_.aNutrientNames.push_back(trimText(name));
            const std::string unit = loadedNutrientUnit(trimText(name), trimText(field(rec, "BMBIRIM")),
                                                        p_.nNutrientSystem == NutrientSystem::Inra);
            p_.aNutrientUnits.push_back(unit);
            TextRow row{name, padRight(unit, 11), optionalCell(rec, "BMSABIT"), optionalCell(rec, "BMALTLIM"),
                        optionalCell(rec, "BMUSTLIM")};
            row.resize(columnIndex(NutrientColumn::SavedValue), kBlankCell);
            row.push_back(optionalCell(rec, "BMKCOZUM"));
            row.push_back(kBlankCell);
            p_.aNutrientRows.push_back(std::move(row));
        }
        if (p_.nNutrientSystem == NutrientSystem::Base) KMOCONTROL();
    }

    // Older files name the dry-matter nutrient "KMO".
    void KMOCONTROL() {
        auto& names = p_.aNutrientNames;
        if (std::find(names.begin(), names.end(), "KM") != names.end()) return;
        const auto it = std::find(names.begin(), names.end(), "KMO");
        if (it == names.end()) return;
        const auto n = static_cast<std::size_t>(it - names.begin());
        names[n] = "KM";
        p_.aNutrientRows[n][columnIndex(NutrientColumn::Name)] = padRight("KM", 15);
    }

    void BMOGIROKU() {
        p_.aRatioRows.clear();
        for (std::size_t rec = 0; rec < records(); ++rec) {
            const std::string a = field(rec, "BMADIA"), b = field(rec, "BMADIB");
            if (isBlank(a) || isBlank(b)) continue;
            TextRow row{a, b, optionalCell(rec, "OSABIT"), optionalCell(rec, "OALTLIM"),
                        optionalCell(rec, "OUSTLIM")};
            row.resize(columnIndex(RatioColumn::SavedValue), kBlankCell);
            row.push_back(optionalCell(rec, "OKCOZUM"));
            row.push_back(kBlankCell);
            p_.aRatioRows.push_back(std::move(row));
        }
    }

    void GRPGIROKU() {
        p_.aGroupNames.clear();
        p_.aGroupRows.clear();
        for (std::size_t rec = 0; rec < records(); ++rec) {
            const std::string name = field(rec, "GADI");
            if (isBlank(name)) continue;
            p_.aGroupNames.push_back(trimText(name));
            TextRow row{name, optionalCell(rec, "GSABIT"), optionalCell(rec, "GALTLIM"),
                        optionalCell(rec, "GUSTLIM")};
            row.resize(columnIndex(GroupColumn::SavedAmount), kBlankCell);
            row.push_back(optionalCell(rec, "GKCOZUM"));
            row.push_back(kBlankCell);
            p_.aGroupRows.push_back(std::move(row));
        }
    }

    bool AKTMATOKU() {
        const bool rebuild = options_.lReadyMatrixSource && options_.rebuild;
        p_.aActiveMatrix.clear();
        for (std::size_t rec = 0; rec < records(); ++rec) {
            const std::string text = line(rec);
            if (text.empty()) continue;
            if (text == kParamsMarker) break;
            p_.aActiveMatrix.push_back(splitItems(text));
            // The rebuild replaces every value, so a damaged stored one does not stop that load.
            if (!rebuild) checkLine(p_.aActiveMatrix.back(), rec);
        }
        if (!rebuild) return true;
        // The rebuild works through the problem's own edits, on a staging copy without views. It
        // starts from the stored matrix, so a library that still holds the same values and prices
        // leaves the ration unchanged.
        RationProblem staging(std::move(p_), changed_);
        const bool ok = options_.rebuild->RMATRISDENOKU(staging, droppedFeeds_);
        p_ = staging.data();
        changed_ = staging.changedParts();
        return ok;
    }

    void GRPMATOKU() {
        groupStop_ = records();
        const auto marker = findLine(0, kGroupsMarker);
        if (!marker) return;
        p_.aGroupMatrix.clear();
        for (std::size_t rec = *marker + 1; rec < records(); ++rec) {
            const std::string text = line(rec);
            if (text.empty()) continue;
            if (text == kModelMarker) {
                groupStop_ = rec;
                break;
            }
            p_.aGroupMatrix.push_back(splitItems(text));
            checkLine(p_.aGroupMatrix.back(), rec);
        }
        auto dropped = droppedFeeds_;
        std::sort(dropped.rbegin(), dropped.rend());
        for (auto& row : p_.aGroupMatrix)
            for (const auto pos : dropped)
                if (pos < row.size()) row.erase(row.begin() + static_cast<std::ptrdiff_t>(pos));
    }

    // The next input line after `rec`, when the table has one.
    std::optional<std::vector<std::string>> pageAfter(std::size_t& rec) const {
        if (rec + 1 >= records()) return std::nullopt;
        ++rec;
        return restored(splitItems(img_.text(rec, "YMBMAT")));
    }

    bool BITGIROKU() {
        std::size_t rec = groupStop_;
        if (rec + 1 >= records()) return true;
        ++rec;
        const std::string c = line(rec);
        if (c.empty()) return true;
        const auto comma = c.find(',');
        const std::string tag = c.substr(0, comma);
        if (tag == "NRC_DC_01") {
            p_.modelInputs.cRequirementSystem = tag;
            for (auto& page : p_.modelInputs.aNrc01PageInputs) {
                auto items = pageAfter(rec);
                if (!items) return fail("NRC 2001 ihtiyaç modeli girdi satırları eksik.");
                page = std::move(*items);
            }
        } else if (tag == "NRC_BC_01") {
            p_.modelInputs.cRequirementSystem = tag;
            std::string type = comma == std::string::npos ? std::string() : c.substr(comma + 1);
            std::erase(type, ',');
            const auto beefType = wholeNumberIn(type, 1, 5);
            if (!beefType)
                return fail("NRC 2000 besi modeli hayvan tipi geçersiz: \"" + trimText(type) + "\".");
            p_.modelInputs.nBeefAnimalType = *beefType;
            for (std::size_t k = 0; k < 3; ++k) {
                auto items = pageAfter(rec);
                if (!items) return fail("NRC 2000 besi modeli girdi satırları eksik.");
                p_.modelInputs.aBeefPageInputs[k] = std::move(*items);
            }
            if (p_.modelInputs.aBeefPageInputs[0].size() >= 6)
                p_.modelInputs.nBeefDailyGain = cellNumber(p_.modelInputs.aBeefPageInputs[0][5]);
            // The pregnancy and milk page is saved whenever it holds inputs, for any type.
            p_.modelInputs.aBeefPageInputs[3] = pageAfter(rec).value_or(std::vector<std::string>{});
        } else if (tag == "NRC_DC_89") {
            auto items = restored(splitItems(c));
            // The line is "NRC_DC_89,type,inputs...,"; without its comma it holds no items at all.
            if (items.empty()) return fail("NRC 1989 süt modeli satırı eksik: \"" + c + "\".");
            p_.modelInputs.cRequirementSystem = items.front();
            items.erase(items.begin());
            int animalType = 0;
            if (!items.empty()) {
                const auto known = wholeNumberIn(items.front(), 0, 3, 0);
                if (!known)
                    return fail("NRC 1989 süt modeli hayvan tipi geçersiz: \"" + trimText(items.front()) +
                                "\".");
                animalType = *known;
                items.erase(items.begin());
            }
            p_.modelInputs.nNrc89AnimalType = animalType;
            if (animalType >= 1 && animalType <= 3)
                p_.modelInputs.aNrc89Inputs[static_cast<std::size_t>(animalType - 1)] = std::move(items);
        }
        return true;
    }

    bool fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    // The matrix and the group matrix must fit the lists they belong to.
    bool check() {
        const std::size_t feeds = p_.aFeedNames.size();
        const std::size_t nutrients = p_.aNutrientNames.size();
        auto& m = p_.aActiveMatrix;
        const bool allBlank = std::all_of(m.begin(), m.end(), [](const TextRow& row) {
            return std::all_of(row.begin(), row.end(), [](const std::string& c) { return isBlank(c); });
        });
        // A ration without nutrients may carry one row of blank cells that only counted its feeds.
        if (nutrients == 0 && allBlank) m.clear();
        if (!m.empty()) {
            if (m.size() != nutrients)
                return fail("Matriste " + std::to_string(m.size()) + " satır var, besin maddesi sayısı " +
                            std::to_string(nutrients) + ".");
            for (std::size_t n = 0; n < m.size(); ++n)
                if (m[n].size() != feeds)
                    return fail("Matrisin " + std::to_string(n + 1) + ". satırında " +
                                std::to_string(m[n].size()) + " hücre var, yem sayısı " +
                                std::to_string(feeds) + ".");
        }
        auto& g = p_.aGroupMatrix;
        const std::size_t groups = p_.aGroupNames.size();
        if (g.empty() && groups > 0 && feeds > 0) {
            // Group rows without membership lines: the feeds belong to no group yet.
            g.assign(groups, TextRow(feeds, kNonMemberCell));
        }
        if (!g.empty()) {
            if (g.size() != groups)
                return fail("Grup matrisinde " + std::to_string(g.size()) + " satır var, grup sayısı " +
                            std::to_string(groups) + ".");
            for (std::size_t r = 0; r < g.size(); ++r) {
                // Feeds added after the last group assignment belong to no group yet.
                if (g[r].size() < feeds) g[r].resize(feeds, kNonMemberCell);
                if (g[r].size() != feeds)
                    return fail("Grup matrisinin " + std::to_string(r + 1) + ". satırında " +
                                std::to_string(g[r].size()) + " hücre var, yem sayısı " +
                                std::to_string(feeds) + ".");
            }
        }
        return true;
    }

    const RationTableImage& img_;
    RationData& p_;
    ChangedParts& changed_;
    const LoadOptions& options_;
    std::vector<std::size_t> droppedFeeds_;
    std::size_t groupStop_ = 0;
    std::string error_;
    std::string badNumber_;                    // where the first misread number lies
    std::vector<std::string> negativePrices_;  // names of feeds with a price below 0
};

}  // namespace

bool loadRationImage(const RationTableImage& image, RationData& loading, ChangedParts& changed,
                     const LoadOptions& options, std::string& error, std::string* warning) {
    error.clear();
    return Reader(image, loading, changed, options).run(error, warning);
}

APRODIZOLUSTUR::APRODIZOLUSTUR(RationFile& file, RationProblem& problem, Prompter& prompter,
                               const LoadOptions& options) {
    RationTableImage image;
    const std::string name = file.path().filename().string();
    if (!file.isOpen() || !readRationTable(file.table(), image, error)) {
        IRET = false;
        ERRMESS(prompter, std::nullopt, name + " dosyası okunamadı...\n\n" + error);
        return;
    }
    RationData loading = problem.data();
    ChangedParts changed = problem.changedParts();
    std::string warning;
    if (!loadRationImage(image, loading, changed, options, error, &warning)) {
        IRET = false;
        if (!error.empty())
            ERRMESS(prompter, std::nullopt, name + " dosyası hatalı, yüklenemedi...\n\n" + error);
        return;
    }
    problem.replaceData(std::move(loading), changed);
    if (!warning.empty()) UYARI(prompter, std::nullopt, name + ": " + warning);
}

}  // namespace navo
