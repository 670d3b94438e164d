#include "core/ration/matrix_rebuild.h"

#include <algorithm>

#include "core/common/messages.h"
#include "core/common/utf8_text.h"
#include "core/ration/cell_text.h"
#include "core/ration/library_reads.h"
#include "core/ration/unit_conversion.h"

namespace navo {

namespace {

constexpr std::string_view kIntake = "KMT";

// Closes the library servers on every way out of the rebuild.
struct CloseOnExit {
    ReferenceMatrixServers& servers;
    ~CloseOnExit() { servers.closeAll(); }
};

}  // namespace

ReferenceMatrixRebuild::ReferenceMatrixRebuild(ReferenceMatrixServers& servers, NameMatcher& matcher)
    : servers_(servers), matcher_(matcher) {}

std::size_t ReferenceMatrixRebuild::nutrientField(std::string_view name) const {
    const std::size_t pos = servers_.oRefMatrixServer->fieldPos(name);
    return pos > servers_.nMatrixLeadFields ? pos : 0;
}

void ReferenceMatrixRebuild::GETYMARROFRM(int nutrientSystem, std::vector<std::uint32_t>& records,
                                          std::vector<std::string>& keys) {
    records.clear();
    keys.clear();
    aRefLabels_.clear();
    auto& m = *servers_.oRefMatrixServer;
    for (m.goTop(); !m.eof(); m.skip()) {
        if (m.deleted()) continue;
        const std::string name = trimText(asString(m.fieldGet("YM_ADI")));
        const std::string key = nutrientSystem == 1 ? name : trimText(asString(m.fieldGet("INR_FKOD")));
        if (key.empty()) continue;
        keys.push_back(key);
        records.push_back(m.recNo());
        if (nutrientSystem != 1) aRefLabels_.push_back(key + "-" + name);
    }
}

void ReferenceMatrixRebuild::GETFLDARROFRM(std::vector<std::string>& fields) {
    fields.clear();
    const auto& m = *servers_.oRefMatrixServer;
    for (std::size_t p = servers_.nMatrixLeadFields + 1; p <= m.fieldCount(); ++p)
        fields.push_back(m.fieldName(p));
}

void ReferenceMatrixRebuild::ORANIDASIL2(RationProblem& p, std::string_view name) {
    for (std::size_t r = 0; r < p.aRatioRows.size();) {
        const auto& row = p.aRatioRows[r];
        if (trimText(row[ratiocol::BMONAME1]) == name || trimText(row[ratiocol::BMONAME2]) == name) {
            p.deleteRatio(r);
        } else {
            ++r;
        }
    }
}

ReferenceMatrixRebuild::Check ReferenceMatrixRebuild::CHCKYMNAMES(RationProblem& p,
                                                                  const std::vector<std::string>& keys,
                                                                  std::size_t i) {
    const bool inra = p.nNutrientSystem != 1;
    const auto& candidates = inra ? aRefLabels_ : keys;
    const auto answer = matcher_.match(p.aFeedNames[i], candidates, "Yem Maddeleri Eşleştirme");
    // A choice outside the list (a dialog closed without one) cancels, it never picks an entry.
    if (answer.outcome == NameMatcher::Outcome::Cancelled ||
        (answer.outcome == NameMatcher::Outcome::Matched && answer.position >= candidates.size())) {
        p.lFeedsChanged = p.lStockChanged = p.lMatrixChanged = p.lGroupsChanged = p.lManualAmountsChanged =
            false;
        return Check::Cancelled;
    }
    if (answer.outcome == NameMatcher::Outcome::Skipped) {
        p.deleteFeed(i);
        return Check::Dropped;
    }
    const std::size_t n = answer.position;
    p.aFeedNames[i] = keys[n];
    p.aFeedRows[i][feedcol::YMNAME] = inra ? padRight(aRefLabels_[n], 38) : padRight(keys[n], 30);
    p.lFeedsChanged = true;
    return Check::Matched;
}

ReferenceMatrixRebuild::Check ReferenceMatrixRebuild::CHCKBMNAMES(RationProblem& p,
                                                                  const std::vector<std::string>& fields,
                                                                  std::size_t j) {
    const std::string m = p.aNutrientNames[j];
    const auto answer = matcher_.match(m, fields, "Besin Maddesi Eşleştirme");
    if (answer.outcome == NameMatcher::Outcome::Cancelled ||
        (answer.outcome == NameMatcher::Outcome::Matched && answer.position >= fields.size())) {
        p.lNutrientsChanged = p.lRatiosChanged = p.lMatrixChanged = false;
        return Check::Cancelled;
    }
    if (answer.outcome == NameMatcher::Outcome::Skipped) {
        p.deleteNutrient(j);
        ORANIDASIL2(p, m);
        return Check::Dropped;
    }
    const std::string& f = fields[answer.position];
    p.aNutrientNames[j] = f;
    p.aNutrientRows[j][nutcol::BMNAME] = padRight(f, 15);
    for (auto& row : p.aRatioRows) {
        if (trimText(row[ratiocol::BMONAME1]) == m) row[ratiocol::BMONAME1] = padRight(f, 15);
        if (trimText(row[ratiocol::BMONAME2]) == m) row[ratiocol::BMONAME2] = padRight(f, 15);
    }
    p.lNutrientsChanged = p.lRatiosChanged = true;
    return Check::Matched;
}

bool ReferenceMatrixRebuild::RMATRISDENOKU(RationProblem& p, std::vector<std::size_t>& droppedFeeds) {
    droppedFeeds.clear();
    if (p.aNutrientNames.empty() || p.aFeedNames.empty()) return true;
    const bool system1 = p.nNutrientSystem == 1;

    p.aActiveMatrix.assign(p.aNutrientNames.size(), TextRow(p.aFeedNames.size(), kBlankCell));

    const LibraryType type = system1 ? LibraryType::NQVZ27 : LibraryType::INRA2018;
    if (!servers_.openMatrix(type)) return false;
    CloseOnExit closer{servers_};
    auto& matrix = *servers_.oRefMatrixServer;

    std::vector<std::uint32_t> records;
    std::vector<std::string> keys;
    GETYMARROFRM(p.nNutrientSystem, records, keys);

    // Feeds: match or drop the ones the library lacks. `origin` follows each feed's file position.
    std::vector<std::size_t> origin(p.aFeedNames.size());
    for (std::size_t i = 0; i < origin.size(); ++i) origin[i] = i;
    for (std::size_t i = 0; i < p.aFeedNames.size();) {
        if (std::find(keys.begin(), keys.end(), p.aFeedNames[i]) == keys.end()) {
            const Check c = CHCKYMNAMES(p, keys, i);
            if (c == Check::Cancelled) return false;
            if (c == Check::Dropped) {
                droppedFeeds.push_back(origin[i]);
                origin.erase(origin.begin() + static_cast<std::ptrdiff_t>(i));
                continue;  // the next feed moved to position i
            }
        }
        ++i;
    }

    // Nutrients: match or drop the ones the library has no field for.
    std::vector<std::string> fields;
    GETFLDARROFRM(fields);
    for (std::size_t j = 0; j < p.aNutrientNames.size();) {
        if (p.aNutrientNames[j] != kIntake && nutrientField(p.aNutrientNames[j]) == 0) {
            const Check c = CHCKBMNAMES(p, fields, j);
            if (c == Check::Cancelled) return false;
            if (c == Check::Dropped) continue;
        }
        ++j;
    }

    if (!servers_.openDescriptions(type)) return false;

    // Units first: each nutrient takes its unit from the library's description, and the values below
    // are converted into that unit (not into the one the file held).
    for (std::size_t j = 0; j < p.aNutrientNames.size(); ++j) {
        const std::string& name = p.aNutrientNames[j];
        std::string shown;
        std::string stored;
        if (name == kIntake) {
            shown = "Kg/Gün";
            stored = padRight(shown, 11);
        } else if (const std::size_t pos = nutrientField(name)) {
            const std::string unit = descriptionUnitOf(servers_, pos);
            if (system1) {
                shown = UNITGOZEL(GETBESUNIT(name, trimText(unit)));
                stored = padRight(shown, 11);
            } else {
                shown = trimText(unit);
                stored = unit;
            }
        } else {
            continue;
        }
        p.aNutrientRows[j][nutcol::BMUNIT] = stored;
        p.aNutrientUnits[j] = shown;
    }

    // The intake row holds one in every cell.
    const std::string one = padRight(system1 ? "1.0000" : "1.00", 11);
    for (std::size_t j = 0; j < p.aNutrientNames.size(); ++j)
        if (p.aNutrientNames[j] == kIntake)
            std::fill(p.aActiveMatrix[j].begin(), p.aActiveMatrix[j].end(), one);

    // Values and prices of every feed the library knows.
    std::vector<std::string> tooWide;
    for (std::size_t i = 0; i < p.aFeedNames.size(); ++i) {
        const auto k = std::find(keys.begin(), keys.end(), p.aFeedNames[i]);
        if (k == keys.end()) continue;
        matrix.goTo(records[static_cast<std::size_t>(k - keys.begin())]);
        const std::string price = trimText(asString(matrix.fieldGet("FIATI")));
        if (!price.empty()) p.aFeedRows[i][feedcol::YMPRICE] = padLeft(price, 11);
        for (std::size_t j = 0; j < p.aNutrientNames.size(); ++j) {
            const std::string& name = p.aNutrientNames[j];
            if (name == kIntake || nutrientField(name) == 0) continue;
            if (system1) {
                const auto v = CONVERTVALUE(servers_, name, p.aNutrientUnits[j], "Y");
                if (!v.fits) tooWide.push_back(p.aFeedNames[i] + " / " + name);
                p.aActiveMatrix[j][i] = padLeft(trimText(v.text), 11);
            } else {
                p.aActiveMatrix[j][i] = asString(matrix.fieldGet(name));
            }
        }
    }
    if (!tooWide.empty()) {
        std::string text = "Aşağıdaki değerler 11 karaktere sığmadığı için boş bırakıldı:";
        for (const auto& t : tooWide) text += "\n" + t;
        UYARI(servers_.prompter(), std::nullopt, text);
    }

    p.lFeedsChanged = p.lNutrientsChanged = p.lMatrixChanged = true;
    p.notify({ProblemPart::Everything, ChangeKind::Reset});
    return true;
}

}  // namespace navo
