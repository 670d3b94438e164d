/*
 * Replaces the matrix of a loaded ration with figures read from the feed library, in one pass
 * driven by RMATRISDENOKU. Names come first: library keys are collected, then feeds and nutrients
 * without an exact counterpart go to the matcher, which renames or drops them, so that the later
 * steps can look them up by name. Units and then values are copied from the open library tables
 * into the problem. At the end the result is compared with a snapshot taken at the start, which
 * decides the changed flags and whether prices count as updated. The steps share the library
 * servers, their current record and the label list, so their order matters.
 */
#include "core/ration/matrix_rebuild.h"

#include <algorithm>
#include <array>

#include "core/common/messages.h"
#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/ration/cell_text.h"
#include "core/ration/library_reads.h"
#include "core/ration/unit_conversion.h"

namespace navo {

namespace {

// A nutrient of this name is not looked up in the library: it skips matching, has a fixed unit and
// gets ones as its values.
constexpr std::string_view kIntake = "KMT";

// The parts of a ration that a rebuild edits.
constexpr std::array kRebuiltParts = {ProblemPart::Feeds,     ProblemPart::Stock,  ProblemPart::ManualAmounts,
                                      ProblemPart::Nutrients, ProblemPart::Ratios, ProblemPart::Groups,
                                      ProblemPart::Matrix};

// Two cells hold the same value: the same text once trimmed, or the same number however written
// ("4.25" in the library, "     4.2500" in the file).
bool sameCellValue(const std::string& a, const std::string& b) {
    const std::string x = trimText(a), y = trimText(b);
    if (x == y) return true;
    const auto plainNumber = [](const std::string& t) {
        // A blank cell is not a number here, so blank against "0.00" counts as a difference. Text
        // with any other character, such as a decimal comma, is equal only when its trimmed text
        // is.
        return !t.empty() && t.find_first_not_of("0123456789.-") == std::string::npos;
    };
    return plainNumber(x) && plainNumber(y) && numberTextValue(x) == numberTextValue(y);
}

bool sameRows(const TextRows& a, const TextRows& b) {
    // The four-iterator form of std::equal also compares lengths, so an added or missing row or
    // cell is a difference and neither side is read past its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TextRow& r, const TextRow& s) {
        return std::equal(r.begin(), r.end(), s.begin(), s.end(), sameCellValue);
    });
}

// The rebuild found what the ration already held: the same feeds, nutrients, units, values and prices.
bool sameRebuiltData(const RationData& before, const RationData& after) {
    // Names, units, flags and manual amounts must be identical, while rows are compared cell by
    // cell through sameCellValue, so a number that was only padded again does not count as a
    // change.
    return before.aFeedNames == after.aFeedNames && before.aNutrientNames == after.aNutrientNames &&
           before.aNutrientUnits == after.aNutrientUnits && before.aStockFlags == after.aStockFlags &&
           before.aManualAmounts == after.aManualAmounts && sameRows(before.aFeedRows, after.aFeedRows) &&
           sameRows(before.aNutrientRows, after.aNutrientRows) &&
           sameRows(before.aRatioRows, after.aRatioRows) &&
           sameRows(before.aActiveMatrix, after.aActiveMatrix) &&
           sameRows(before.aGroupMatrix, after.aGroupMatrix);
}

// Closes the library servers on every way out of the rebuild.
struct CloseOnExit {
    ReferenceMatrixServers& servers;
    ~CloseOnExit() { servers.closeAll(); }
};

}  // namespace

ReferenceMatrixRebuild::ReferenceMatrixRebuild(ReferenceMatrixServers& servers, NameMatcher& matcher)
    : servers_(servers), matcher_(matcher) {}

// Needs the matrix table open. Positions up to nMatrixLeadFields are not nutrient fields: with 4
// lead fields, position 4 gives 0 and position 5 is returned. A ration nutrient named like a lead
// field therefore counts as unknown.
std::size_t ReferenceMatrixRebuild::nutrientField(std::string_view name) const {
    const std::size_t pos = servers_.oRefMatrixServer->fieldPos(name);
    return pos > servers_.nMatrixLeadFields ? pos : 0;
}

// Fills parallel lists: entry n of `keys` and of `records` comes from the same library row. The
// walk leaves the table at its end, so a later read has to move to its record first.
void ReferenceMatrixRebuild::GETYMARROFRM(NutrientSystem nutrientSystem, std::vector<std::uint32_t>& records,
                                          std::vector<std::string>& keys) {
    records.clear();
    keys.clear();
    aRefLabels_.clear();
    auto& m = *servers_.oRefMatrixServer;
    for (m.goTop(); !m.eof(); m.skip()) {
        if (m.deleted()) continue;
        const std::string name = trimText(asString(m.fieldGet("YM_ADI")));
        const std::string key =
            nutrientSystem == NutrientSystem::Base ? name : trimText(asString(m.fieldGet("INR_FKOD")));
        if (key.empty()) continue;
        keys.push_back(key);
        records.push_back(m.recNo());
        // Added only after the blank-key test, so label n belongs to key n. CHCKYMNAMES relies on
        // this when it uses the position of a chosen label as an index into `keys`.
        if (nutrientSystem != NutrientSystem::Base) aRefLabels_.push_back(key + "-" + name);
    }
}

void ReferenceMatrixRebuild::GETFLDARROFRM(std::vector<std::string>& fields) {
    fields.clear();
    const auto& m = *servers_.oRefMatrixServer;
    // Field positions count from 1 and the last one is included: 3 lead fields in a table of 10
    // give positions 4 to 10, seven names.
    for (std::size_t p = servers_.nMatrixLeadFields + 1; p <= m.fieldCount(); ++p)
        fields.push_back(m.fieldName(p));
}

void ReferenceMatrixRebuild::ORANIDASIL2(RationProblem& p, std::string_view name) {
    for (std::size_t r = 0; r < p.ratioCount();) {
        if (trimText(p.ratioCell(r, RatioColumn::Numerator)) == name ||
            trimText(p.ratioCell(r, RatioColumn::Denominator)) == name) {
            // The next ratio moves into position r, so r stays. If ratios 0 and 1 both name the
            // nutrient, deleting 0 brings the other to 0, where the next turn tests it.
            p.deleteRatio(r);
        } else {
            ++r;
        }
    }
}

ReferenceMatrixRebuild::Check ReferenceMatrixRebuild::CHCKYMNAMES(RationProblem& p,
                                                                  const std::vector<std::string>& keys,
                                                                  std::size_t i) {
    const bool inra = p.nutrientSystem() != NutrientSystem::Base;
    const auto& candidates = inra ? aRefLabels_ : keys;
    const auto answer = matcher_.match(p.feedNames()[i], candidates, "Yem Maddeleri Eşleştirme");
    // A choice outside the list (a dialog closed without one) cancels, it never picks an entry.
    if (answer.outcome == NameMatcher::Outcome::Cancelled ||
        (answer.outcome == NameMatcher::Outcome::Matched && answer.position >= candidates.size())) {
        // Cancelling takes back only the changed flags. Renames and deletions already made stay in
        // `p`, and the caller gets Cancelled to stop the load.
        for (const auto part : {ProblemPart::Feeds, ProblemPart::Stock, ProblemPart::Matrix,
                                ProblemPart::Groups, ProblemPart::ManualAmounts})
            p.clearChanged(part);
        return Check::Cancelled;
    }
    if (answer.outcome == NameMatcher::Outcome::Skipped) {
        p.deleteFeed(i);
        return Check::Dropped;
    }
    const std::size_t n = answer.position;
    // The feed takes the bare key as its name, even when the user picked from labels, because
    // takeValues finds the library record by comparing feed names with `keys`.
    p.renameFeed(i, keys[n], inra ? padRight(aRefLabels_[n], 38) : padRight(keys[n], 30));
    return Check::Matched;
}

ReferenceMatrixRebuild::Check ReferenceMatrixRebuild::CHCKBMNAMES(RationProblem& p,
                                                                  const std::vector<std::string>& fields,
                                                                  std::size_t j) {
    // A copy, because the name is still needed for the ratios after deleteNutrient has removed its
    // entry.
    const std::string m = p.nutrientNames()[j];
    const auto answer = matcher_.match(m, fields, "Besin Maddesi Eşleştirme");
    if (answer.outcome == NameMatcher::Outcome::Cancelled ||
        (answer.outcome == NameMatcher::Outcome::Matched && answer.position >= fields.size())) {
        for (const auto part : {ProblemPart::Nutrients, ProblemPart::Ratios, ProblemPart::Matrix})
            p.clearChanged(part);
        return Check::Cancelled;
    }
    if (answer.outcome == NameMatcher::Outcome::Skipped) {
        p.deleteNutrient(j);
        // Ratios refer to nutrients by name, so those that mention the dropped one go with it.
        ORANIDASIL2(p, m);
        return Check::Dropped;
    }
    p.renameNutrient(j, fields[answer.position]);
    return Check::Matched;
}

ReferenceMatrixRebuild::Check ReferenceMatrixRebuild::matchFeeds(RationProblem& p,
                                                                 const std::vector<std::string>& keys,
                                                                 std::vector<std::size_t>& droppedFeeds) {
    // `origin` follows each feed's file position.
    std::vector<std::size_t> origin(p.feedCount());
    for (std::size_t i = 0; i < origin.size(); ++i) origin[i] = i;
    for (std::size_t i = 0; i < p.feedCount();) {
        if (std::find(keys.begin(), keys.end(), p.feedNames()[i]) == keys.end()) {
            const Check c = CHCKYMNAMES(p, keys, i);
            if (c == Check::Cancelled) return c;
            if (c == Check::Dropped) {
                // Records the position in the file, not the current one. With feeds 0 to 3,
                // dropping feed 1 leaves origins 0, 2, 3; dropping the feed now at position 1 then
                // records 2.
                droppedFeeds.push_back(origin[i]);
                origin.erase(origin.begin() + static_cast<std::ptrdiff_t>(i));
                continue;  // the next feed moved to position i
            }
        }
        ++i;
    }
    return Check::Matched;
}

ReferenceMatrixRebuild::Check ReferenceMatrixRebuild::matchNutrients(RationProblem& p) {
    std::vector<std::string> fields;
    GETFLDARROFRM(fields);
    for (std::size_t j = 0; j < p.nutrientCount();) {
        if (p.nutrientNames()[j] != kIntake && nutrientField(p.nutrientNames()[j]) == 0) {
            const Check c = CHCKBMNAMES(p, fields, j);
            if (c == Check::Cancelled) return c;
            // The next nutrient has moved to position j, so j must not advance.
            if (c == Check::Dropped) continue;
        }
        ++j;
    }
    return Check::Matched;
}

void ReferenceMatrixRebuild::takeUnits(RationProblem& p, bool system1) {
    for (std::size_t j = 0; j < p.nutrientCount(); ++j) {
        const std::string name = p.nutrientNames()[j];
        std::string shown;
        std::string stored;
        if (name == kIntake) {
            shown = "Kg/Gün";
            stored = padRight(shown, 11);
        } else if (const std::size_t pos = nutrientField(name)) {
            // The description is found through the field's position in the matrix table, so both
            // tables have to be open here.
            const std::string unit = descriptionUnitOf(servers_, pos);
            if (system1) {
                shown = UNITGOZEL(GETBESUNIT(name, trimText(unit)));
                stored = padRight(shown, 11);
            } else {
                shown = inraRationUnit(name, unit);
                stored = padRight(shown, 11);
            }
        } else {
            continue;
        }
        p.setNutrientUnit(j, stored, shown);
    }
}

void ReferenceMatrixRebuild::takeValues(RationProblem& p, bool system1,
                                        const std::vector<std::uint32_t>& records,
                                        const std::vector<std::string>& keys) {
    auto& matrix = *servers_.oRefMatrixServer;
    // The intake row holds one in every cell.
    const std::string one = padRight(system1 ? "1.0000" : "1.00", 11);
    // Filled apart from the library loop below, so that feeds without a library record get their
    // ones too.
    for (std::size_t j = 0; j < p.nutrientCount(); ++j)
        if (p.nutrientNames()[j] == kIntake)
            for (std::size_t i = 0; i < p.feedCount(); ++i) p.setMatrixCell(j, i, one);

    std::vector<std::string> tooWide;
    for (std::size_t i = 0; i < p.feedCount(); ++i) {
        // When several library records share a key, the first one in record order supplies the
        // values.
        const auto k = std::find(keys.begin(), keys.end(), p.feedNames()[i]);
        if (k == keys.end()) continue;
        // Sets the current record for every read below. CONVERTVALUE is given no record number, so
        // it depends on this move as well.
        matrix.goTo(records[static_cast<std::size_t>(k - keys.begin())]);
        const std::string price = trimText(asString(matrix.fieldGet("FIATI")));
        // A blank library price leaves the price that the ration file held.
        if (!price.empty()) p.setFeedCell(i, FeedColumn::Price, padLeft(price, 11));
        for (std::size_t j = 0; j < p.nutrientCount(); ++j) {
            const std::string& name = p.nutrientNames()[j];
            if (name == kIntake || nutrientField(name) == 0) continue;
            if (system1) {
                const auto v = CONVERTVALUE(servers_, name, p.nutrientUnits()[j], "Y");
                // Only noted here, so that one message after the loop can name all such cells as
                // feed and nutrient. It does not make the rebuild fail.
                if (!v.fits) tooWide.push_back(p.feedNames()[i] + " / " + name);
                p.setMatrixCell(j, i, padLeft(trimText(v.text), 11));
            } else {
                // In this branch the library text goes in as it is, with neither conversion nor
                // padding.
                p.setMatrixCell(j, i, asString(matrix.fieldGet(name)));
            }
        }
    }
    if (!tooWide.empty()) {
        std::string text = "Aşağıdaki değerler 11 karaktere sığmadığı için boş bırakıldı:";
        for (const auto& t : tooWide) text += "\n" + t;
        UYARI(servers_.prompter(), std::nullopt, text);
    }
}

bool ReferenceMatrixRebuild::RMATRISDENOKU(RationProblem& p, std::vector<std::size_t>& droppedFeeds) {
    droppedFeeds.clear();
    pricesUpdated_ = false;
    // With no feeds or no nutrients there is nothing to look up, so the load goes on without
    // opening the library. The dropped list and the price flag are already reset by then.
    if (p.nutrientNames().empty() || p.feedNames().empty()) return true;
    const bool system1 = p.nutrientSystem() == NutrientSystem::Base;
    auto scope = p.batch();
    // The snapshot and the flags must be taken before blankMatrix, since the comparison at the end
    // needs the ration as it was loaded.
    const RationData before = p.data();
    const ChangedParts changedBefore = p.changedParts();

    // Clears the file's values first, so that a cell the library does not fill cannot keep an old
    // figure.
    p.blankMatrix();

    const LibraryType type = system1 ? LibraryType::NQVZ27 : LibraryType::INRA2018;
    if (!servers_.openMatrix(type)) return false;
    // Lives until the function returns, so a cancelled match or a failed opening of the
    // descriptions also closes the tables.
    CloseOnExit closer{servers_};

    std::vector<std::uint32_t> records;
    std::vector<std::string> keys;
    GETYMARROFRM(p.nutrientSystem(), records, keys);
    // Feeds and nutrients the library lacks are matched or dropped.
    if (matchFeeds(p, keys, droppedFeeds) == Check::Cancelled) return false;
    if (matchNutrients(p) == Check::Cancelled) return false;
    if (!servers_.openDescriptions(type)) return false;
    // Units first: each nutrient takes its unit from the library's description, and the values are
    // converted into that unit (not into the one the file held).
    takeUnits(p, system1);
    takeValues(p, system1, records, keys);

    // Renames, units and cells are rewritten even when the library agrees with the file, so flags
    // alone cannot tell whether something changed. Parts already marked before the rebuild keep
    // their mark.
    if (sameRebuiltData(before, p.data())) {
        // The library still holds what the ration held: the edits above changed nothing.
        for (const auto part : kRebuiltParts)
            if (!changedBefore.has(part)) p.clearChanged(part);
    } else {
        for (const auto part : {ProblemPart::Feeds, ProblemPart::Nutrients, ProblemPart::Matrix})
            p.markChanged(part);
        // A feed kept under its name whose price the library changed.
        const std::size_t price = columnIndex(FeedColumn::Price);
        // Stops at the first changed price, as one is enough. A price going from "4.25" to "4.30"
        // counts, one going from "4.25" to "4.2500" does not. DOOPENFILE reads the result through
        // pricesUpdated() to explain in the save question why the data changed.
        for (std::size_t i = 0; i < p.feedCount() && !pricesUpdated_; ++i) {
            // Looked up by name because drops shift positions. A feed renamed to a name the ration
            // did not hold before is not found and is left out of the price check.
            const auto held = std::find(before.aFeedNames.begin(), before.aFeedNames.end(), p.feedNames()[i]);
            const auto k = static_cast<std::size_t>(held - before.aFeedNames.begin());
            if (held != before.aFeedNames.end() && k < before.aFeedRows.size() &&
                !sameCellValue(before.aFeedRows[k][price], p.feedCell(i, FeedColumn::Price)))
                pricesUpdated_ = true;
        }
    }
    return true;
}

}  // namespace navo
