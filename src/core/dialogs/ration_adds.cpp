/*
 * Plans how library feeds or nutrients join a ration, reading values through a FeedLibraryReader
 * and asking a NameMatcher when a name has no counterpart. The planners work on copies of the
 * ration's names and return new rows, renames and drops, or nothing when the user cancels; the
 * ration itself is not touched. Positions of existing rows in a plan refer to the ration before
 * the add. planNutrientAdd also needs the lists of readNutrientLibrary, whose positions the ticks
 * refer to.
 */
#include "core/dialogs/ration_adds.h"

#include <algorithm>
#include <set>

#include "core/common/ascii_case.h"
#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"
#include "core/library/reference_matrix.h"
#include "core/ration/library_reads.h"
#include "core/ration/ration_problem.h"
#include "core/ration/unit_conversion.h"

namespace navo {

namespace {

// Renamed ratio cells are padded to this width too, which gives them the same form as a nutrient's
// name cell.
constexpr std::size_t kNutrientNameWidth = 15;
constexpr std::size_t kUnitWidth = 11;

std::optional<std::size_t> positionIn(const std::vector<std::string>& list, std::string_view name) {
    const auto it = std::find(list.begin(), list.end(), name);
    if (it == list.end()) return std::nullopt;
    return static_cast<std::size_t>(it - list.begin());
}

// A nutrient name meets a field name as the table finds its fields: without regard to letter case
// ("Ca" is the INRA library's field CA).
std::optional<std::size_t> fieldPositionIn(const std::vector<std::string>& fields, std::string_view name) {
    const auto it = std::find_if(fields.begin(), fields.end(),
                                 [name](const std::string& f) { return equalsIgnoringAsciiCase(f, name); });
    if (it == fields.end()) return std::nullopt;
    return static_cast<std::size_t>(it - fields.begin());
}

// The library field of a ration nutrient: the field of its name, else the field of the same standard
// name (the ration's "VIT-A" reads the library's VITA).
std::optional<std::size_t> nutrientFieldIn(const std::vector<std::string>& fields, std::string_view name) {
    // The nutrient's own name goes first, so a library that has both spellings yields the field
    // spelled like the ration's.
    if (const auto field = fieldPositionIn(fields, name)) return field;
    // Both sides are put in upper case before and after standardNutrientName, so letter case
    // cannot decide the comparison.
    const std::string standard = asciiUpper(standardNutrientName(asciiUpper(name)));
    const auto it = std::find_if(fields.begin(), fields.end(), [&standard](const std::string& f) {
        return asciiUpper(standardNutrientName(asciiUpper(f))) == standard;
    });
    if (it == fields.end()) return std::nullopt;
    return static_cast<std::size_t>(it - fields.begin());
}

TextRow nutrientRow(std::string_view name, std::string_view unit, std::size_t cells) {
    // cells must be at least 2, since the name and the unit are written without a check.
    TextRow row(cells, kBlankCell);
    row[0] = padRight(name, kNutrientNameWidth);
    row[1] = padRight(unit, kUnitWidth);
    return row;
}

// The dry-matter intake cell of a new feed: every kilogram of feed dry matter counts once.
std::string intakeCell(bool inra) {
    return padCentre(inra ? "1.00" : "1.0000", kNumberWidth);
}

std::string feedNameCell(std::string_view code, std::string_view name, bool inra) {
    // Code "X1" and name "Arpa" give "X1-Arpa", padded to 38 characters; outside INRA the code is
    // not used.
    if (inra) return padRight(std::string(trimBlanks(code)) + "-" + std::string(trimBlanks(name)), 38);
    return padRight(trimBlanks(name), 30);
}

}  // namespace

// ---------------------------------------------------------------- the library through the servers

std::vector<std::string> ServerFeedLibrary::nutrientFields() {
    std::vector<std::string> names;
    auto& m = *servers_.oRefMatrixServer;
    // Field positions count from 1 and the leading fields are no nutrients: with 5 lead fields the
    // list starts at position 6, and the last field is included.
    for (std::size_t pos = servers_.nMatrixLeadFields + 1; pos <= m.fieldCount(); ++pos)
        names.push_back(m.fieldName(pos));
    return names;
}

bool ServerFeedLibrary::goTo(std::uint32_t record) {
    return servers_.oRefMatrixServer->goTo(record);
}

std::string ServerFeedLibrary::stored(std::string_view field) {
    // fieldGet takes no record number, so the value comes from the record goTo last reached;
    // callers must move there first.
    return asString(servers_.oRefMatrixServer->fieldGet(field));
}

std::string ServerFeedLibrary::converted(std::string_view field, std::string_view rationUnit,
                                         std::string_view flag) {
    return CONVERTVALUE(servers_, field, rationUnit, flag).text;
}

std::string shownUnitOf(const NutrientLibrary& lib, std::size_t row) {
    // Falls back to the description unit when the library was filled without shownUnits, and to
    // empty text past the end of both lists.
    if (row < lib.shownUnits.size()) return lib.shownUnits[row];
    return row < lib.units.size() ? lib.units[row] : std::string();
}

std::string repeatedRowsNotice(const NutrientAddPlan& plan) {
    if (plan.repeatedRows.empty()) return {};
    std::string text = "Listede aynı adla daha önce yer aldıkları için şu satırlar eklenmedi: ";
    for (std::size_t i = 0; i < plan.repeatedRows.size(); ++i) text += (i ? ", " : "") + plan.repeatedRows[i];
    return text + ".";
}

NutrientLibrary readNutrientLibrary(ReferenceMatrixServers& servers, bool inra) {
    NutrientLibrary lib;
    auto& desc = *servers.oNutrientDescServer;
    for (desc.goTop(); !desc.eof(); desc.skip()) {
        if (desc.deleted()) continue;
        std::string name = trimText(asString(desc.fieldGet("ABRRE")));
        if (name.empty()) continue;
        // names, units and shownUnits grow together so that one position addresses all three. The
        // skips for deleted and nameless records must therefore stay above the first push.
        lib.names.push_back(std::move(name));
        lib.units.push_back(trimText(asString(desc.fieldGet("UNIT"))));
        // Uses the name and unit just pushed, so this push has to come last.
        lib.shownUnits.push_back(inra ? inraRationUnit(lib.names.back(), lib.units.back())
                                      : lib.units.back());
    }
    auto& m = *servers.oRefMatrixServer;
    for (m.goTop(); !m.eof(); m.skip()) {
        if (m.deleted()) continue;
        // Feeds are keyed by code for INRA and by name otherwise. planFeedAdd chooses its keys the
        // same way, so planNutrientAdd can find a ration feed in this list.
        std::string key = trimText(asString(m.fieldGet(inra ? "INR_FKOD" : "YM_ADI")));
        if (key.empty()) continue;
        lib.feedKeys.push_back(std::move(key));
        // Skipped records make list positions and record numbers drift apart, so the number is
        // kept beside the key for a later goTo.
        lib.feedRecords.push_back(m.recNo());
    }
    return lib;
}

// ---------------------------------------------------------------- feeds

namespace {

// A nutrient of the ration while the feed add is planned.
struct PlannedNutrient {
    std::optional<std::size_t> original;  // position before the add; none for a seeded row
    std::string name, unit;
    std::vector<std::string> cells;  // one per new feed
};

// names[0] is the numerator and names[1] the denominator; original is the ratio's row before the
// add, which stays right when other ratios are erased.
struct PlannedRatio {
    std::size_t original;
    std::string names[2];
    bool renamed[2] = {false, false};
};

// The nutrients and ratios of a feed add as it goes: renamed, or dropped with what uses them.
struct FeedAddWork {
    std::vector<PlannedNutrient> nutrients;
    std::vector<PlannedRatio> ratios;
    std::vector<std::size_t> droppedNutrients, droppedRatios;
    std::vector<std::string> droppedNames;
};

// The ration's nutrients, or the intake and dry matter a ration without nutrients is seeded with.
std::vector<PlannedNutrient> startingNutrients(const RationLists& ration, bool inra, FeedAddPlan& plan) {
    std::vector<PlannedNutrient> nutrients;
    if (ration.nutrientNames.empty()) {
        for (const auto& [name, unit] :
             {std::pair{"KMT", inra ? "kg/Gün" : "Kg/Gün"}, std::pair{inra ? "DM" : "KM", "%"}}) {
            // The plan gets the padded row, while the working entry keeps the bare name because
            // fields are looked up by it.
            plan.seededNutrients.push_back(nutrientRow(name, unit, kFullRowCells));
            nutrients.push_back({std::nullopt, name, unit, {}});
        }
    } else {
        for (std::size_t n = 0; n < ration.nutrientNames.size(); ++n)
            nutrients.push_back({n,
                                 ration.nutrientNames[n],
                                 n < ration.nutrientUnits.size() ? ration.nutrientUnits[n] : std::string(),
                                 {}});
    }
    return nutrients;
}

std::vector<PlannedRatio> startingRatios(const RationLists& ration) {
    std::vector<PlannedRatio> ratios;
    for (std::size_t r = 0; r < ration.ratioRows.size(); ++r) {
        const TextRow& row = ration.ratioRows[r];
        PlannedRatio pr{r, {}, {}};
        // Trimmed so that it can equal a nutrient name; finishFeedAdd pads a renamed one again. A
        // short row gives empty names.
        for (std::size_t c = 0; c < 2; ++c) pr.names[c] = c < row.size() ? trimText(row[c]) : std::string();
        ratios.push_back(std::move(pr));
    }
    return ratios;
}

// The ratios that name `from` name `to` instead.
void renameInRatios(std::vector<PlannedRatio>& ratios, const std::string& from, const std::string& to) {
    for (auto& r : ratios)
        for (std::size_t c = 0; c < 2; ++c)
            if (r.names[c] == from) {
                r.names[c] = to;
                r.renamed[c] = true;
            }
}

// The nutrient `n` leaves the ration, with every ratio that uses it.
void dropNutrient(FeedAddWork& work, std::size_t n) {
    const PlannedNutrient& nut = work.nutrients[n];
    for (auto it = work.ratios.begin(); it != work.ratios.end();) {
        if (it->names[0] == nut.name || it->names[1] == nut.name) {
            work.droppedRatios.push_back(it->original);
            // erase returns the ratio after the removed one, so the iterator is not advanced in
            // this branch.
            it = work.ratios.erase(it);
        } else {
            ++it;
        }
    }
    if (nut.original) work.droppedNutrients.push_back(*nut.original);
    // nut refers into work.nutrients, so its name must be copied before the erase below.
    work.droppedNames.push_back(nut.name);
    work.nutrients.erase(work.nutrients.begin() + static_cast<long>(n));
}

// Fills the cells of feed `column` for every nutrient from the library's nutrient `fields`; a nutrient
// without a field of its name (in any letter case) is matched by the user or dropped. False when the
// user cancelled.
template <typename CellOf>
bool fillFeedCells(FeedAddWork& work, std::size_t column, const std::vector<std::string>& fields,
                   NameMatcher& matcher, bool inra, const CellOf& cellOf) {
    // Earlier feeds' cells stay, and the new cell is blank until it is filled. Nutrients dropped
    // before are already gone, so the remaining ones hold equally many cells.
    for (auto& n : work.nutrients) n.cells.resize(column + 1, kBlankCell);
    // n moves on only when the nutrient stays. After nutrient 2 is dropped, the former nutrient 3
    // stands at position 2 and must be looked at next.
    for (std::size_t n = 0; n < work.nutrients.size();) {
        PlannedNutrient& nut = work.nutrients[n];
        if (const auto field = nutrientFieldIn(fields, nut.name)) {
            nut.cells[column] = cellOf(fields[*field], nut.unit);
        } else if (nut.name == "KMT") {
            // Reached when the library has no field for the intake; a field of that name would
            // take precedence.
            nut.cells[column] = intakeCell(inra);
        } else {
            // Questions arise only for the first new feed: the fields are the same for all feeds,
            // and after that feed each nutrient left has a field or is the intake.
            const auto answer = matcher.match(nut.name, fields);
            if (answer.outcome == NameMatcher::Outcome::Cancelled) return false;
            // A position past the end of the fields is treated like a skipped nutrient and leads
            // to the drop.
            if (answer.outcome == NameMatcher::Outcome::Matched && answer.position < fields.size()) {
                const std::string& chosen = fields[answer.position];
                // Must run before nut.name changes, because nut.name is the old name the ratios
                // are searched for.
                renameInRatios(work.ratios, nut.name, chosen);
                nut.name = chosen;
                // The unit stays that of the ration's row, so outside INRA the chosen field's
                // value is converted to it.
                nut.cells[column] = cellOf(chosen, nut.unit);
            } else {
                dropNutrient(work, n);
                continue;
            }
        }
        ++n;
    }
    return true;
}

// What the work leaves for the plan: renamed nutrients, each feed's cells, renamed ratio cells and the
// dropped rows in order.
void finishFeedAdd(FeedAddPlan& plan, FeedAddWork& work, const RationLists& ration) {
    for (const auto& nut : work.nutrients) {
        // Recorded only when the name differs from the ration's, so untouched nutrients do not
        // appear in the plan.
        if (nut.original && nut.name != ration.nutrientNames[*nut.original])
            plan.renamedNutrients.push_back({*nut.original, nut.name});
    }
    // Cells were gathered by nutrient and are turned round to lie by feed: nutrient cells {1, 2}
    // and {3, 4} become {1, 3} for feed 0 and {2, 4} for feed 1.
    for (std::size_t f = 0; f < plan.feeds.size(); ++f)
        for (const auto& nut : work.nutrients) plan.feeds[f].cells.push_back(nut.cells[f]);
    // Dropped ratios are no longer in the work list, so a ratio renamed first and dropped later
    // yields no renamed cell.
    for (const auto& r : work.ratios)
        for (std::size_t c = 0; c < 2; ++c)
            if (r.renamed[c])
                plan.renamedRatioCells.push_back({r.original,
                                                  c == 0 ? RatioColumn::Numerator : RatioColumn::Denominator,
                                                  padRight(r.names[c], kNutrientNameWidth)});
    // Ratios are dropped nutrient by nutrient, not in row order: if the first dropped nutrient
    // uses ratio 2 and the next one ratio 0, the list is {2, 0} until it is sorted.
    std::sort(work.droppedNutrients.begin(), work.droppedNutrients.end());
    std::sort(work.droppedRatios.begin(), work.droppedRatios.end());
    plan.droppedNutrients = std::move(work.droppedNutrients);
    plan.droppedRatios = std::move(work.droppedRatios);
    plan.droppedNutrientNames = std::move(work.droppedNames);
}

}  // namespace

std::optional<FeedAddPlan> planFeedAdd(const RationLists& ration, FeedLibraryReader& library,
                                       NameMatcher& matcher, const std::vector<std::uint32_t>& records,
                                       bool inra) {
    FeedAddPlan plan;
    const std::vector<std::string> fields = library.nutrientFields();
    FeedAddWork work;
    work.nutrients = startingNutrients(ration, inra, plan);
    work.ratios = startingRatios(ration);

    // Starts with the ration's feeds and grows with each new one, so a feed already present and a
    // key picked twice are both skipped.
    std::vector<std::string> keys = ration.feedNames;
    const auto cellOf = [&](std::string_view field, std::string_view unit) {
        // INRA values go in as stored; the others are converted to the unit of the ration's
        // nutrient.
        return inra ? library.stored(field) : library.converted(field, unit, "Y");
    };
    for (const std::uint32_t record : records) {
        // A record that cannot be reached is passed over, and the other picks still go in.
        if (!library.goTo(record)) continue;
        const std::string name = trimText(library.stored("YM_ADI"));
        const std::string code = inra ? trimText(library.stored("INR_FKOD")) : std::string();
        const std::string key = inra ? code : name;
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        keys.push_back(key);
        FeedAddPlan::Feed feed;
        feed.key = key;
        feed.row = TextRow(kFeedColumns, kBlankCell);
        feed.row[columnIndex(FeedColumn::Name)] = feedNameCell(code, name, inra);
        feed.row[columnIndex(FeedColumn::Price)] = library.stored("FIATI");
        // Taken before the push, so it is the index of this feed and also of its cell in each
        // nutrient.
        const std::size_t column = plan.feeds.size();
        plan.feeds.push_back(std::move(feed));
        // cellOf reads the current record, so the reader must not be moved between goTo above and
        // this call.
        if (!fillFeedCells(work, column, fields, matcher, inra, cellOf)) return std::nullopt;
    }
    finishFeedAdd(plan, work, ration);
    return plan;
}

std::string droppedNutrientsNotice(const FeedAddPlan& plan) {
    // Empty text tells the caller that there is nothing to show.
    if (plan.droppedNutrientNames.empty()) return {};
    std::string text = "Şu besin maddeleri sınırlarıyla birlikte rasyondan çıkarıldı: ";
    for (std::size_t i = 0; i < plan.droppedNutrientNames.size(); ++i)
        text += (i ? ", " : "") + plan.droppedNutrientNames[i];
    return text + ".";
}

// ---------------------------------------------------------------- nutrients

namespace {

struct PlannedFeed {
    // Position in the ration's feed list before the add; it stays right when other feeds are
    // erased from the working list.
    std::size_t original;
    std::string key;
    std::string nameCell;  // set when the feed takes a library key
};

}  // namespace

std::optional<NutrientAddPlan> planNutrientAdd(const RationLists& ration, const NutrientLibrary& lib,
                                               FeedLibraryReader& library, NameMatcher& matcher,
                                               const std::vector<std::size_t>& ticked, bool inra) {
    NutrientAddPlan plan;
    std::vector<PlannedFeed> feeds;
    for (std::size_t i = 0; i < ration.feedNames.size(); ++i) feeds.push_back({i, ration.feedNames[i], {}});
    std::vector<std::size_t> dropped;
    // Holds the ration's names and, through addRow, the added ones, so that a nutrient is not
    // added twice.
    std::vector<std::string> names = ration.nutrientNames;

    // Fills one cell per feed of a new nutrient (cells indexed by the feed's position before the add).
    // A feed the library lacks is matched by the user or dropped; false when the user cancelled.
    const auto fillCells = [&](std::vector<std::string>& cells, const std::string& field,
                               const std::string& unit) -> bool {
        for (std::size_t i = 0; i < feeds.size();) {
            PlannedFeed& feed = feeds[i];
            const auto pos = positionIn(lib.feedKeys, feed.key);
            // A key that is listed but whose record cannot be reached is handled like a missing
            // feed: the user is asked.
            if (pos && library.goTo(lib.feedRecords[*pos])) {
                // Indexed by the old position, not by i. Once feed 1 is dropped, feed 2 stands at
                // i = 1 but still fills cell 2, in line with the nutrients filled earlier.
                cells[feed.original] = inra ? library.stored(field) : library.converted(field, unit, "B");
                ++i;
                continue;
            }
            const auto answer = matcher.match(feed.key, lib.feedKeys);
            if (answer.outcome == NameMatcher::Outcome::Cancelled) return false;
            if (answer.outcome == NameMatcher::Outcome::Matched && answer.position < lib.feedKeys.size()) {
                // The library key also serves the nutrients after this one, whose lookup then
                // finds the feed in the list.
                feed.key = lib.feedKeys[answer.position];
                library.goTo(lib.feedRecords[answer.position]);
                // Needs the goTo above: for INRA the name is read from the record, elsewhere the
                // key is itself the name.
                feed.nameCell = feedNameCell(feed.key, inra ? library.stored("YM_ADI") : feed.key, inra);
                cells[feed.original] = inra ? library.stored(field) : library.converted(field, unit, "B");
                ++i;
            } else {
                dropped.push_back(feed.original);
                // i stays, because the next feed has moved into this position. The dropped feed is
                // not looked up for later nutrients.
                feeds.erase(feeds.begin() + static_cast<long>(i));
            }
        }
        return true;
    };
    // The returned reference lasts until the next addRow, which may move the nutrients in memory.
    // The row starts with one blank cell for each feed the ration had before the add.
    const auto addRow = [&](const std::string& name, const std::string& unit) -> NutrientAddPlan::Nutrient& {
        names.push_back(name);
        plan.nutrients.push_back({nutrientRow(name, unit, kFullRowCells),
                                  std::vector<std::string>(ration.feedNames.size(), kBlankCell)});
        return plan.nutrients.back();
    };

    const std::string dmName = inra ? "DM" : "KM";
    std::vector<std::size_t> wanted = ticked;
    // A ration without nutrients first gets its intake and dry-matter rows, whatever was ticked.
    if (ration.nutrientNames.empty()) {
        auto& intake = addRow("KMT", "Kg/Kg");
        std::fill(intake.cells.begin(), intake.cells.end(), padCentre("1.0000", kNumberWidth));
        if (!feeds.empty()) {
            addRow(dmName, "%");
            // If the dry matter was ticked as well, the loop below passes it over, since addRow
            // has already listed its name.
            if (!fillCells(plan.nutrients.back().cells, dmName, "%")) return std::nullopt;
        } else {
            // Without feeds there are no cells to fill, so the dry matter goes through the loop
            // below. It is put in front of the ticks, or keeps its place among them if it was
            // ticked.
            const auto dmPos = positionIn(lib.names, dmName);
            const bool dmTicked = dmPos && std::find(wanted.begin(), wanted.end(), *dmPos) != wanted.end();
            if (dmPos && !dmTicked) wanted.insert(wanted.begin(), *dmPos);
            // A description table without the dry-matter nutrient still gives the ration its row.
            if (!dmPos) addRow(dmName, "%");
        }
    }

    for (const std::size_t t : wanted) {
        if (t >= lib.names.size()) continue;
        const std::string& name = lib.names[t];
        const std::string descUnit = t < lib.units.size() ? lib.units[t] : std::string();
        // A ration holds one row of a name, read from the library's first field of that name: a later
        // row of the list under the same name (the g/kg LysDI after the %PDI one) is not added.
        if (const auto first = fieldPositionIn(lib.names, name); first && *first < t) {
            // This applies even when the first row was not ticked: with one name at rows 4 and 9,
            // ticking 9 alone adds nothing and reports row 9.
            plan.repeatedRows.push_back(name + " (" + shownUnitOf(lib, t) + ")");
            continue;
        }
        // A nutrient the ration already has is skipped without a notice; letter case does not
        // matter.
        if (fieldPositionIn(names, name)) continue;
        // upperUnit is what the conversion gets, while rationUnit is the text written in the new
        // row.
        const std::string upperUnit = inra ? descUnit : GETBESUNIT(name, descUnit);
        const std::string rationUnit = inra ? inraRationUnit(name, descUnit) : UNITGOZEL(upperUnit);
        auto& nutrient = addRow(name, rationUnit);
        // fillCells adds no nutrient rows, so the reference from addRow stays valid during the
        // call.
        if (!fillCells(nutrient.cells, name, upperUnit)) return std::nullopt;
    }

    // nameCell is set only for a feed the user matched. A feed matched and later dropped is no
    // longer in the list and is not reported as rekeyed.
    for (const auto& feed : feeds)
        if (!feed.nameCell.empty()) plan.rekeyedFeeds.push_back({feed.original, feed.key, feed.nameCell});
    std::sort(dropped.begin(), dropped.end());
    const std::set<std::size_t> droppedSet(dropped.begin(), dropped.end());
    // Until here the cells follow the old feed positions. With feed 1 of 3 dropped, {a, b, c}
    // becomes {a, c}, the order of the feeds that remain.
    for (auto& nutrient : plan.nutrients) {
        std::vector<std::string> kept;
        for (std::size_t i = 0; i < nutrient.cells.size(); ++i)
            if (!droppedSet.count(i)) kept.push_back(std::move(nutrient.cells[i]));
        nutrient.cells = std::move(kept);
    }
    plan.droppedFeeds = std::move(dropped);
    return plan;
}

}  // namespace navo
