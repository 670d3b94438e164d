/*
 * Turns a model result into the rows of limits a ration has to meet, together with short lines
 * describing the animal. The animal type selects one of three row builders, and the description is
 * added to the same set afterwards. Every helper appends to the set it is given, so the order of
 * calls is the order of the rows. For cows and heifers, absorbable mineral totals are first
 * converted to dietary amounts. Rows built by the limit helper pass a check that keeps the lower
 * limit from exceeding the upper one, and rows cut by it are also listed by name in the set.
 */
#include "core/nutrition/nrc/nrc2001_rows.h"

#include <utility>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/nrc/nrc2001_ranges.h"
#include "core/nutrition/nrc/nrc2001_run.h"

namespace navo {

namespace {

using enum LimitColumn;
using enum Nrc2001Mineral;

double dietary(const Nrc2001Minerals& m, Nrc2001Mineral row) {
    return nrc2001DietaryRequirement(m, row);
}

// A calf's energy and intake cell: the value to three decimals, written with four as these cells are.
std::string fourDecimalCell(double v) {
    return SDAYA(requirementCell(v), 4);
}

// Shortens the calls of the cow and calf builders. It keeps only a reference, so the set must
// outlive it, and its calls can be mixed freely with the free functions that append to the same
// set.
class RowBuilder {
  public:
    explicit RowBuilder(RequirementSet& set) : set_(set) {}
    // Called with a name and unit alone, it appends a row without limits, as for "KM" and "DCAD".
    void add(const char* name, const char* unit, LimitColumn column = None, double v = 0) {
        set_.rows.push_back(requirementRow(name, unit, column, v));
    }
    // A mineral row with both limits: the requirement, cut to the upper limit where it passes it.
    void limited(const char* name, double requirement, double upper) {
        addNrc2001LimitRow(set_, name, kGDay, requirement, upper, false);
    }

  private:
    RequirementSet& set_;
};

// The minerals are listed here one by one instead of through the shared mineral function, because
// the cows' order differs: potassium and sodium swap places with the type, sulphur comes before
// magnesium, and "DCAD" stands ahead of the vitamins.
void cowRows(const Nrc2001Result& r, RequirementSet& set) {
    const auto& m = r.minerals;
    const auto& t = r.totals;
    const double dmi = r.intake.nDmi;
    const bool lactating = r.in.cAnimalType == Nrc2001Animal::LactatingCow;
    RowBuilder b(set);
    addNrc2001IntakeEnergyRows(set, dmi, "NE_L", t.nNelRequirement);
    b.add("NDF", kKgDay, Lower, t.nNdfRequirement);
    b.add("ADF", kKgDay, Lower, t.nAdfRequirement);
    // The only row that asks for the margin of a tenth.
    addNrc2001LimitRow(set, "NFC", kKgDay, t.nNfcMin, t.nNfcMax, true);
    addNrc2001FatRow(set, t.nFatMin, t.nFatMax);
    addNrc2001ProteinRows(set, t.nCpRequirement, t.nRdpRequirement, t.nRupRequirement);
    // A mineral requirement at or past its upper limit makes the upper limit the lower one too, not a
    // tenth below the requirement: a lower limit that fell as the requirement rose (a fresh cow's calcium
    // at 22 kg of milk below hers at 21) would ask less of the ration the more the cow gives.
    b.limited("KALSIYUM", dietary(m, Ca), dmi * (lactating ? 0.01 : 0.018) * 1000);
    // Upper limits are a share of the intake, and the factor 1000 turns kg into g: at an intake of
    // 20 kg, phosphorus may reach 20 * 0.01 * 1000 = 200 g.
    b.limited("FOSFOR", dietary(m, P), dmi * 0.01 * 1000);
    // Potassium and sodium are held as lambdas so that each limit is written once while the type
    // decides which row comes first. Nothing is appended until they are called.
    const auto potassium = [&] { b.limited("POTASYUM", dietary(m, K), dmi * 0.03 * 1000); };
    const auto sodium = [&] { b.limited("SODYUM", dietary(m, Na), dmi * 0.01 * 1000); };
    if (lactating) {
        potassium();
        sodium();
    } else {
        sodium();
        potassium();
    }
    // Chlorine has no upper limit, so it skips the limit check and can never be listed as capped.
    b.add("KLOR", kGDay, Lower, dietary(m, Cl));
    b.limited("SULFUR", dietary(m, S), dmi * 0.004 * 1000);
    b.limited("MAGNEZYUM", dietary(m, Mg), dmi * 0.004 * 1000);
    b.add("DCAD", "mEq/Gün");
    addNrc2001VitaminRows(set, m);
}

void heiferRows(const Nrc2001Result& r, RequirementSet& set) {
    const auto& m = r.minerals;
    const auto& t = r.totals;
    const double dmi = r.intake.nDmi;
    addNrc2001IntakeEnergyRows(set, dmi, "ME_RU", t.nHeiferMe);
    // The heifer's fat row carries no limits, yet it is still appended to hold its place in the
    // list.
    set.rows.push_back(requirementRow("HY", kGDay, None));
    addNrc2001ProteinRows(set, t.nCpRequirement, t.nRdpRequirement, t.nRupRequirement);
    addNrc2001MineralRows(set, m, Nrc2001Animal::ReplacementHeifer, dmi, 0.018);
}

// Builds its opening rows itself because their cells carry four decimals. The calf has no rows for
// "TSBM", fat, "RDP" or "RUP".
void calfRows(const Nrc2001Result& r, RequirementSet& set) {
    const auto& m = r.minerals;
    const auto& c = r.calf;
    const double dmi = c.nDmi;
    RowBuilder b(set);
    // Created without a value and then filled by hand, since the usual call would write the cell
    // in its own format. The cell must be set before the row is appended, because the set receives
    // a copy.
    auto fixedRow = requirementRow("KMT", kKgDay, None);
    fixedRow.fixed = fourDecimalCell(dmi);
    set.rows.push_back(fixedRow);
    b.add("KM", "%");
    // These rows are also created without a limit, but the value then goes into the lower cell, so
    // they do act as minimum requirements.
    for (const auto& [name, value] :
         {std::pair{"ME_RU", c.nCalfMe}, std::pair{"NE_Y", c.nCalfNEm}, std::pair{"NE_K", c.nCalfNEg}}) {
        auto row = requirementRow(name, kMcalDay, None);
        row.lower = fourDecimalCell(value);
        set.rows.push_back(row);
    }
    b.add("HP", kGDay, Lower, c.nCalfCp);
    // The calf's table gives dietary amounts per kg of its intake, so they are not divided by the
    // absorption coefficients again. A lower limit above its upper one would still be cut to it, so
    // that the ration stays solvable.
    const auto total = [&m](Nrc2001Mineral row) { return mineral(m, row).total; };
    // The factors are grams per kg of intake, the same shares as in the shared mineral function:
    // 18 here equals 0.018 * 1000 there. At an intake of 0.5 kg the calcium limit is 9 g. A change
    // to a share has to be made in both places.
    b.limited("KALSIYUM", total(Ca), dmi * 18);
    b.limited("FOSFOR", total(P), dmi * 10);
    b.limited("MAGNEZYUM", total(Mg), dmi * 4);
    b.limited("POTASYUM", total(K), dmi * 30);
    b.limited("SODYUM", total(Na), dmi * 10);
    b.add("KLOR", kGDay, Lower, total(Cl));
    b.limited("SULFUR", total(S), dmi * 4);
    addNrc2001VitaminRows(set, m);
}

}  // namespace

// Dividing by the absorbed fraction gives what must be fed: 20.1 g of absorbable phosphorus needs
// 20.1 / 0.67 = 30 g in the diet. Totals that are already dietary, such as the calf's, must not be
// passed through here, or they would be raised a second time.
double nrc2001DietaryRequirement(const Nrc2001Minerals& m, Nrc2001Mineral row) {
    using enum Nrc2001Mineral;
    const double total = mineral(m, row).total;
    switch (row) {
        case Ca:
            return total / 0.4;
        case P:
            return total / 0.67;
        case Mg:
            return total / 0.294;
        case Cl:
        case K:
        case Na:
            return total / 0.9;
        default:
            return total;
    }
}

void addNrc2001LimitRow(RequirementSet& set, const char* name, const char* unit, double requirement,
                        double upper, bool margin) {
    const Nrc2001Limit limit = nrc2001Limit(requirement, upper, margin);
    // The row is created with one limit filled, so the upper cell is added separately. Both come
    // from the checked limits, not from the arguments.
    RequirementRow row = requirementRow(name, unit, Lower, limit.lower);
    row.upper = requirementCell(limit.upper);
    set.rows.push_back(row);
    if (limit.capped) set.capped.emplace_back(name);
}

// Shared by cows, who pass "NE_L", and heifers, who pass "ME_RU".
void addNrc2001IntakeEnergyRows(RequirementSet& set, double dmi, const char* energyName, double energy) {
    set.rows.push_back(requirementRow("KMT", kKgDay, Fixed, dmi));
    set.rows.push_back(requirementRow("KM", "%", None));
    set.rows.push_back(requirementRow("TSBM", kKgDay, None));
    set.rows.push_back(requirementRow(energyName, kMcalDay, Lower, energy));
}

void addNrc2001ProteinRows(RequirementSet& set, double cp, double rdp, double rup) {
    set.rows.push_back(requirementRow("HP", kGDay, Lower, cp));
    set.rows.push_back(requirementRow("RDP", kGDay, Lower, rdp));
    set.rows.push_back(requirementRow("RUP", kGDay, Lower, rup));
}

void addNrc2001FatRow(RequirementSet& set, double lower, double upper) {
    RequirementRow row = requirementRow("HY", kGDay, None);
    // Each side is tested by itself, so a row may have just one limit. Zero means no limit, and
    // writing it as an upper cell would read as a ban on fat. The two limits are not compared with
    // each other here.
    if (lower != 0) row.lower = requirementCell(lower);
    if (upper != 0) row.upper = requirementCell(upper);
    set.rows.push_back(row);
}

void addNrc2001MineralRows(RequirementSet& set, const Nrc2001Minerals& m, Nrc2001Animal animal, double intake,
                           double calciumShare) {
    // An empty share means the mineral has a lower limit only. The parameter is not called
    // "mineral" because that would hide the function of that name used in the body.
    const auto row = [&](const char* name, Nrc2001Mineral mineralRow, std::optional<double> upperShare) {
        // A calf's table gives dietary amounts already; only absorbable ones are divided.
        const double lower = animal == Nrc2001Animal::YoungCalf ? mineral(m, mineralRow).total
                                                                : nrc2001DietaryRequirement(m, mineralRow);
        if (upperShare)
            addNrc2001LimitRow(set, name, kGDay, lower, intake * *upperShare * 1000, false);
        else
            set.rows.push_back(requirementRow(name, kGDay, Lower, lower));
    };
    // Exactly one of the two tests on this flag succeeds, so chlorine is appended once, either
    // before potassium or after sodium.
    const bool chlorineFirst = animal == Nrc2001Animal::ReplacementHeifer;
    row("KALSIYUM", Ca, calciumShare);
    row("FOSFOR", P, 0.01);
    row("MAGNEZYUM", Mg, 0.004);
    if (chlorineFirst) row("KLOR", Cl, std::nullopt);
    row("POTASYUM", K, 0.03);
    row("SODYUM", Na, 0.01);
    if (!chlorineFirst) row("KLOR", Cl, std::nullopt);
    row("SULFUR", S, 0.004);
    addNrc2001VitaminRows(set, m);
}

// The totals of A and D are kept in thousands, so 75 becomes 75000 IU, while E is already in IU
// and is not multiplied.
void addNrc2001VitaminRows(RequirementSet& set, const Nrc2001Minerals& m) {
    set.rows.push_back(requirementRow("VIT-A", kIuDay, Lower, mineral(m, VitA).total * 1000));
    set.rows.push_back(requirementRow("VIT-D", kIuDay, Lower, mineral(m, VitD).total * 1000));
    set.rows.push_back(requirementRow("VIT-E", kIuDay, Lower, mineral(m, VitE).total));
}

// Only the lower limit is ever moved; the upper one is returned as given. A requirement equal to
// its upper limit, say 200 against 200 without the margin, stays as it is and does not count as
// capped.
Nrc2001Limit nrc2001Limit(double requirement, double upper, bool margin) {
    Nrc2001Limit limit{requirement, upper, false};
    // The margin is applied before the cap, and the cap may still follow. A requirement of 10
    // against 9.5 drops to 9 and is not capped; against 8 it also drops to 9, which is still too
    // high, so it is cut to 8 and marked.
    if (margin && requirement >= upper) limit.lower = requirement - 0.1 * requirement;
    // The values themselves are compared: a lower limit a hair above the upper one would become an
    // infeasible row once both cells carry their three decimals.
    if (limit.lower > upper) {
        limit.lower = upper;
        limit.capped = true;
    }
    return limit;
}

double nrc2001ShownHeiferGain(const Nrc2001Result& r) {
    // A typed gain of 0 counts as none typed. The target is in kg, so 0.75 becomes 750; if the
    // target is 0 as well, the result is 0.
    if (r.in.nTargetGain == 0 && r.targets.nTargetAdg != 0) return r.targets.nTargetAdg * 1000;
    return r.in.nTargetGain;
}

// The lines, their order and some formats differ from those of the full report, so a change to one
// does not carry over to the other.
std::vector<std::string> nrc2001Description(const Nrc2001Result& r) {
    const Nrc2001Inputs& in = r.in;
    const std::string breed = trimText(in.cBreed);
    switch (in.cAnimalType) {
        case Nrc2001Animal::LactatingCow:
            return {"TİPİ: GEBE/SÜT VEREN İNEK",
                    descriptionLine("YAŞ (Ay): ", in.nAgeMonths, 5, 0),
                    "GENOTİPİ: " + breed,
                    descriptionLine("CANLI AĞIRLIK (Kg): ", in.nBodyWeight, 5, 0),
                    nrc2001FieldLine("SÜT ÜRETİMİ (Kg): ", in.nMilkYield, 1, Nrc2001Page2::MilkYield),
                    descriptionLine("SÜT YAĞ TESTİ (%): ", in.nMilkFat, 5, 2),
                    descriptionLine("GEBELİKTE GÜN SAYISI (Gün): ", in.nDaysPregnant, 5, 0),
                    descriptionLine("LAKTASYON SAYISI: ", in.nLactationNumber, 2, 0)};
        case Nrc2001Animal::DryCow:
            return {"TİPİ: KURUDAKİ İNEK", descriptionLine("YAŞ (Ay): ", in.nAgeMonths, 5, 0),
                    descriptionLine("CANLI AĞIRLIK (Kg): ", in.nBodyWeight, 5, 0),
                    descriptionLine("GEBELİKTE GÜN SAYISI: ", in.nDaysPregnant, 5, 0), "GENOTİPİ: " + breed};
        case Nrc2001Animal::ReplacementHeifer:
            return {"TİPİ: DAMIZLIK DÜVE",
                    descriptionLine("YAŞ (Ay): ", in.nAgeMonths, 5, 0),
                    "GENOTİPİ: " + breed,
                    descriptionLine("CANLI AĞIRLIK (Kg): ", in.nBodyWeight, 5, 0),
                    descriptionLine("GEBELİKTE GÜN SAYISI: ", in.nDaysPregnant, 5, 0),
                    descriptionLine("CANLI AĞIRLIK ARTIŞI (g/Gün): ", nrc2001ShownHeiferGain(r), 5, 0)};
        // The gain is the typed figure as it stands; the fallback to a computed target applies to
        // the heifer only.
        case Nrc2001Animal::YoungCalf:
            return {"TİPİ: BUZAĞI/DANA",
                    nrc2001FieldLine("CANLI AĞIRLIK (Kg): ", in.nCalfWeight, 0, Nrc2001Page1::CalfWeight),
                    descriptionLine("CANLI AĞIRLIK ARTIŞI (g/Gün): ", in.nTargetGain, 5, 0)};
    }
    // Reached only when the type holds a value outside the four cases, since each of them returns.
    return {};
}

// The capped names need no step of their own, as they are collected while the rows are appended. A
// type outside the four cases would give a set without rows or description lines.
RequirementSet nrc2001RequirementSet(const Nrc2001Result& r) {
    RequirementSet set;
    switch (r.in.cAnimalType) {
        case Nrc2001Animal::LactatingCow:
        case Nrc2001Animal::DryCow:
            cowRows(r, set);
            break;
        case Nrc2001Animal::ReplacementHeifer:
            heiferRows(r, set);
            break;
        case Nrc2001Animal::YoungCalf:
            calfRows(r, set);
            break;
    }
    set.lines = nrc2001Description(r);
    return set;
}

}  // namespace navo
