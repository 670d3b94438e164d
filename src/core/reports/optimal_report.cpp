#include "core/reports/optimal_report.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/farms/ration_register.h"
#include "core/farms/report_header.h"
#include "core/optimiser/result_text.h"
#include "core/platform/file_helpers.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"
#include "core/ration/values_missing.h"
#include "core/reports/html_report.h"
#include "core/settings/settings.h"

namespace navo {
namespace {

std::string trimmed(std::string_view s) {
    return std::string(trimBlanks(s));
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The values every report of a solve starts from.
struct Working {
    std::size_t feeds = 0;
    std::vector<double> x;  // kg DM per animal, 0 for a feed left out
    bool hasDm = false;
    double animals = 0.0;      // N
    bool percent = true;       // mixing in percent (capacity 100) or in kg of a mixer load
    double mixTotal = 100;     // uMixTotal
    unsigned mixDecimals = 2;  // the mixing column's decimals
    std::string m1, m2, m3;    // the mixing column's captions
    double D = 0.0, C = 0.0;
};

Working workingValues(const SolveOutcome& solve, const OptimalReportInput& in) {
    Working w;
    const ProblemCopy& copy = solve.copy;
    w.feeds = copy.feedNames.size();
    w.x.assign(w.feeds, 0.0);
    for (std::size_t j = 0; j < w.feeds && j < solve.amounts.size(); ++j)
        if (solve.amounts[j] > 0.0) w.x[j] = solve.amounts[j];
    w.hasDm = copy.dmRow != kNoRow && copy.feedDm.size() == w.feeds;
    w.animals = numberTextValue(trimBlanks(in.parameters.CHAYSAX));
    w.mixTotal = in.parameters.NKKAPAX;
    const MixerHeading heading = mixerHeading(w.mixTotal);
    w.percent = heading.percent;
    w.mixDecimals = mixingDecimals(w.mixTotal);
    w.m1 = heading.line1;
    w.m2 = heading.line2;
    w.m3 = heading.line3;
    for (double v : w.x) w.D += v;
    w.C = solve.cost;
    return w;
}

// The daily as-fed amount of the herd for `dm` kg DM of feed j; 0 without the dry-matter row.
double herdAsFed(const Working& w, const ProblemCopy& copy, std::size_t j, double dm) {
    if (!w.hasDm || dm == 0.0) return 0.0;
    return RDIV(dm, copy.feedDm[j]) * 100.0 * w.animals;
}

std::string costSentence(double cost, const std::string& currency) {
    return "Günlük Maliyet = " + trimmed(reportNumber(cost, 11, 3)) + " HB " + currency + "/Gün";
}

// The status lines of a solve: the status, the advice of a solve without an optimum and, as the notice
// before the solve named them, the nutrients no feed has a value of and the feeds lacking a value the
// limits count on. Empty after an optimum whose feeds lack nothing.
std::vector<std::string> solveStatusLines(const SolveOutcome& solve) {
    const ValuesMissing& missing = solve.copy.valuesMissing;
    if (solve.optimum() && missing.empty()) return {};
    std::vector<std::string> lines;
    if (solve.optimum()) {
        lines.push_back("ÇÖZÜM DURUMU: Optimum Çözüm Bulundu.");
    } else {
        lines.push_back("ÇÖZÜM DURUMU: Optimum Çözüm Bulunamadı.");
        lines.push_back("Sınırlık ve verileri kontrol ediniz...");
    }
    if (!missing.inEveryFeed.empty()) {
        std::string names;
        for (const std::string& n : missing.inEveryFeed) names += (names.empty() ? "" : ", ") + n;
        lines.push_back("Yem maddelerinde değeri olmayan besin maddeleri: " + names + ".");
    }
    for (std::string& l : feedValuesMissingSentences(missing)) lines.push_back(std::move(l));
    return lines;
}

// Fills the summary's status lines and the kind of its mix; returns the lines.
const std::vector<std::string>& takeSolveStatus(ReportSummary& s, const SolveOutcome& solve) {
    s.aSolveStatusLines = solveStatusLines(solve);
    s.reportMix = solve.optimum() ? ReportMix::Solution : ReportMix::NotASolution;
    return s.aSolveStatusLines;
}

// The heading of the solution's table; a solve without an optimum says its mix is no solution.
std::string solutionHeading(const SolveOutcome& solve) {
    return kReportIndent5 + "§ " + (solve.optimum() ? std::string("MEVCUT ÇÖZÜM:") : kNotASolutionHeading);
}

void titleBlock(ReportText& t, const OptimalReportInput& in, bool detailed) {
    reportTitle(t, detailed ? "OPTİMAL & MANUEL RASYON HAZIRLAMA PROGRAMI" : "", {in.date, in.time},
                detailed ? "OPTİMAL ÇÖZÜM RAPORU-DETAY" : "OPTIMAL ÇÖZÜM RAPORU-ÖZET");
}

// The name the report gives feed column j, in its text lines and its table rows alike: the feed row's
// label in an INRA ration (the code and the name), else the feed name.
const std::string& lineName(const OptimalReportInput& in, const ProblemCopy& copy, std::size_t j) {
    return copy.profile.inra() && j < in.feedLabels.size() ? in.feedLabels[j] : copy.feedNames[j];
}

// A feed column is a roughage when its name, or its key in the reference matrix, is in the list.
bool isRoughage(const OptimalReportInput& in, const ProblemCopy& copy, std::size_t j) {
    auto listed = [&](const std::string& s) {
        return std::find(in.roughageList.begin(), in.roughageList.end(), s) != in.roughageList.end();
    };
    return listed(copy.feedNames[j]) || (j < in.feedKeys.size() && listed(in.feedKeys[j]));
}

// A chosen feed's figures, as both reports of the solve (and their HTML, PDF and spreadsheet forms)
// print them.
struct FeedFigures {
    std::size_t j = 0;
    double asFed = 0;  // the herd's daily as-fed kg, unrounded: the rows' order and the block shares
    double x = 0;      // dry matter per animal, kg, rounded on its own
    double g = 0;      // the herd's daily as-fed kg, rounded on its own
    double s = 0;      // share of the dry matter, %: the shares add up to 100.00
    double m = 0;      // mixing share: % adding up to 100.00, or kg adding up to the mixer's load
};

// The chosen feeds in column order, and the totals printed under them: the sums of the printed rows.
struct SolutionFigures {
    std::vector<FeedFigures> feeds;
    double D = 0, S = 0, M = 0, G = 0;
};

// Computes the figures of the chosen feeds once, by one rule: an amount is its own value rounded to
// the three decimals printed, a total of amounts the sum of the printed rows, and the shares are
// rounded together so that they add up to their whole.
SolutionFigures solutionFigures(const ProblemCopy& copy, const Working& w) {
    SolutionFigures out;
    std::vector<double> dm, asFed;
    for (std::size_t j = 0; j < w.feeds; ++j) {
        if (w.x[j] <= 0.0) continue;
        FeedFigures f;
        f.j = j;
        f.asFed = herdAsFed(w, copy, j, w.x[j]);
        out.feeds.push_back(f);
        dm.push_back(w.x[j]);
        asFed.push_back(f.asFed);
    }
    double dmWhole = 0.0, asFedWhole = 0.0;
    for (std::size_t k = 0; k < dm.size(); ++k) {
        dmWhole += dm[k];
        asFedWhole += asFed[k];
    }
    const RoundedColumn x = roundedEach(dm, 3);
    const RoundedColumn g = roundedEach(asFed, 3);
    const std::vector<double> s = sharesOfWhole(dm, dmWhole, 100.0, 2);
    const std::vector<double> m = sharesOfWhole(asFed, asFedWhole, w.mixTotal, w.mixDecimals);
    for (std::size_t k = 0; k < out.feeds.size(); ++k) {
        FeedFigures& f = out.feeds[k];
        f.x = x.rows[k];
        f.g = g.rows[k];
        f.s = s[k];
        f.m = m[k];
        out.S += f.s;
        out.M += f.m;
    }
    out.D = x.total;
    out.G = g.total;
    return out;
}

// ---- Detailed report: feed part -----------------------------------------------------------------

void chosenFeedsSection(ReportText& t, const SolveOutcome& solve, const OptimalReportInput& in,
                        const Working& w, const std::string& unitText, const std::string& weightUnit,
                        ReportSummary& s) {
    const ProblemCopy& copy = solve.copy;
    const SolutionFigures figures = solutionFigures(copy, w);

    t.line(kReportIndent7 + "a) Seçilen Yem Maddeleri:");
    t.line(kReportIndent7 + padCentre("Yem Maddesi", 30) + " " + repeated(' ', 10) + " " +
           padCentre("Aktüel", 11) + " " + padCentre("Toplam", 11) + " " + padCentre(w.m1, 11) + " " +
           herdHeading(w.animals, 12));
    t.line(kReportIndent7 + padCentre("Adı", 30) + " " + padCentre("Fiyat,", 10) + " " +
           padCentre("KM Girişi,", 11) + " " + padCentre("KM'de,", 11) + " " + padCentre(w.m2, 11) + " " +
           padCentre("GVM,", 12));
    t.line(kReportIndent7 + repeated('-', 30) + " " + padCentre(unitText, 10, '-') +
           " ---Kg/Kg--- -----%----- " + padCentre(w.m3, 11) + " ---Kg/Kg----");
    const std::string m3plain = withoutMinus(w.m3);
    auto& heads = s.aReportSummaryHeads[0];
    heads.push_back({padCentre("Yem Maddesi", 30), repeated(' ', 10), padCentre("Aktüel", 11),
                     padCentre("Toplam", 11), padCentre(w.m1, 11), herdHeading(w.animals, 12)});
    heads.push_back({padCentre("Adı", 30), padCentre("Fiyat,", 10), padCentre("KM Girişi,", 11),
                     padCentre("KM'de,", 11), padCentre(w.m2, 11), padCentre("GVM,", 12)});
    heads.push_back({repeated(' ', 30), padCentre(unitText, 10), padCentre("Kg/Kg", 11), padCentre("%", 11),
                     padCentre(m3plain, 11), padCentre("Kg/Kg", 11)});

    const auto mixText = [&](double v) { return reportNumber(v, 11, w.mixDecimals); };
    std::vector<KeyedRow> roughages, concentrates;
    for (const FeedFigures& f : figures.feeds) {
        KeyedRow r;
        r.key = f.asFed;
        r.cells = {padRight(lineName(in, copy, f.j), 30),
                   reportNumber(copy.feedPrices[f.j], 10, 3),
                   reportNumber(f.x, 11, 3),
                   reportNumber(f.s, 11, 2),
                   mixText(f.m),
                   reportNumber(f.g, 11, 3)};
        r.line = kReportIndent7;
        for (std::size_t c = 0; c < r.cells.size(); ++c) r.line += (c ? " " : "") + r.cells[c];
        (in.registered && isRoughage(in, copy, f.j) ? roughages
         : in.registered                            ? concentrates
                                                    : roughages)
            .push_back(std::move(r));
    }
    auto& rows = s.aReportSummaryRows[0];
    if (in.registered)
        roughageAndConcentrateRows(t, rows, std::move(roughages), std::move(concentrates), 5);
    else
        writeSortedRows(t, rows, std::move(roughages));
    pricedTableTotal(t, rows, weightUnit,
                     {reportNumber(figures.D, 11, 3), reportNumber(figures.S, 11, 2), mixText(figures.M),
                      reportNumber(figures.G, 11, 3)});
}

void feedsLeftOutSection(ReportText& t, const SolveOutcome& solve, const OptimalReportInput& in,
                         const Working& w, const std::string& unitText, ReportSummary& s) {
    const ProblemCopy& copy = solve.copy;
    const std::vector<double>& reduced = solve.feedReducedCosts;
    t.blank();
    t.line(kReportIndent7 + "b) Seçilmeyen Yem Maddeleri:");
    t.line(kReportIndent7 + padCentre("Yem Maddesi", 30) + " " + repeated(' ', 10) + repeated(' ', 17) +
           padCentre("Azami**", 11));
    t.line(kReportIndent7 + padCentre("Adı", 30) + " " + padCentre("Fiyat,", 10) + " " +
           padCentre("GİMFD*", 15) + " " + padCentre("Fiyat", 11));
    t.line(kReportIndent7 + repeated('-', 30) + " " + padCentre(unitText, 10, '-') + " " + repeated('-', 15) +
           " " + repeated('-', 11));
    s.aReportSummaryHeads[1].push_back(
        {padCentre("Yem Maddesi", 30), padCentre("Fiyat,", 10), repeated(' ', 15), padCentre("Azami**", 11)});
    s.aReportSummaryHeads[1].push_back(
        {padCentre("Adı", 30), padCentre(unitText, 10), padCentre("GİMFD*", 15), padCentre("Fiyat", 11)});

    std::vector<KeyedRow> rows;
    for (std::size_t j = 0; j < w.feeds; ++j) {
        if (w.x[j] > 0.0) continue;
        KeyedRow r;
        std::string change = padLeft("-   ", 15), maxPrice = padLeft("-   ", 11);
        if (solve.optimum()) {
            // The price must fall by the reduced cost, turned from per kg DM into per kg as fed.
            const double d = reduced[j];
            const double v = std::abs(w.hasDm ? RDIV(d, 100.0) * copy.feedDm[j] : d);
            const double q = copy.feedPrices[j] - v;
            change = padLeft(reportNumber(v, 15, 3), 15);
            maxPrice = entryPriceText(q);
            r.key = q;
        }
        r.cells = {padRight(lineName(in, copy, j), 30), reportNumber(copy.feedPrices[j], 10, 3), change,
                   maxPrice};
        r.line = kReportIndent7 + r.cells[0] + " " + r.cells[1] + " " + r.cells[2] + " " + r.cells[3];
        rows.push_back(std::move(r));
    }
    writeSortedRows(t, s.aReportSummaryRows[1], std::move(rows));
}

// ---- Detailed report: limit part ----------------------------------------------------------------

// Σ content × amount over the feeds of a nutrient, in the ration's unit.
double contentSum(const SolveOutcome& solve, const Working& w, std::size_t nutrient) {
    const ProblemCopy& copy = solve.copy;
    const double f = copy.profile.scale(copy.nutrientNames[nutrient]);
    double v = 0.0;
    for (std::size_t j = 0; j < w.feeds; ++j) {
        const double c = copy.matrix[nutrient][j];
        if (w.x[j] != 0.0 && c != 0.0) v += MROUND(c * f * w.x[j], 12);
    }
    return v;
}

const std::vector<std::string> kLimitCaption1{padCentre("Sınırlık", 30), padCentre("Sınırlık", 8),
                                              padCentre("İstenen", 11), padCentre("Hesaplanan", 11),
                                              padCentre("Gölge***", 11)};
const std::vector<std::string> kLimitCaption2{padCentre("Adı", 30), padCentre("Tipi", 8),
                                              padCentre("Değer", 11), padCentre("Değer", 11),
                                              padCentre("Fiyat", 11)};

// The required value of nutrient problem row i in the ration's unit: the ration's own limit of the row's
// kind, so that it prints as the ration holds it (the programme keeps a scaled nutrient to four decimals
// of its scaled value: 241.244 g of HP is 2.4124 there, 241.240 scaled back), else the programme's scaled
// back (the intake's default limits, which the ration does not hold).
std::optional<double> nutrientRequired(const SolveOutcome& solve, const OptimalReportInput& in,
                                       std::size_t i) {
    const ProblemCopy& copy = solve.copy;
    const ProblemRow& row = solve.programme.rows[i];
    const std::optional<double> required = solve.ACTSINVALUE(i);
    if (!required) return required;
    if (row.source < copy.nutrientSource.size() &&
        copy.nutrientSource[row.source] < in.nutrientLimits.size()) {
        const Limits& own = in.nutrientLimits[copy.nutrientSource[row.source]];
        const Limits& given = row.given;
        const std::optional<double> v = given.fixed ? own.fixed : given.lower ? own.lower : own.upper;
        if (v) return v;
    }
    return *required * copy.profile.scale(row.name);
}

// One limit row: label, kind, the required value (none for a row without a limit), the computed
// value and the row's shadow price in the user's unit.
void limitRow(ReportText& t, ReportSummary::Rows& rows, const SolveOutcome& solve, std::size_t i,
              const std::string& label, std::optional<double> required, double computed,
              const std::string& computedText, const std::string& noLimitShadow) {
    const ProblemRow& row = solve.programme.rows[i];
    std::string mark = kNoMark, requiredText = padLeft("-   ", 11), shadow = noLimitShadow;
    if (required) {
        requiredText = padLeft(reportNumber(*required, 11, 3), 11);
        shadow = shadowPriceText(solve.shadowPrice(i));
        mark = solve.ISARETVARMI(i, computed, *required, 3);
    }
    ReportSummary::Row cells{mark + padRight(label, 30), padCentre(kindText(row.kind), 8), requiredText,
                             padLeft(computedText, 11), shadow};
    t.line(cells[0] + " " + cells[1] + " " + cells[2] + " " + cells[3] + " " + cells[4]);
    rows.push_back(std::move(cells));
}

void limitSections(ReportText& t, const SolveOutcome& solve, const OptimalReportInput& in, const Working& w,
                   ReportSummary& s) {
    const ProblemCopy& copy = solve.copy;
    const auto& prows = solve.programme.rows;
    const auto& flags = in.sectionFlags;
    auto hasSection = [&](Section sec) {
        return std::any_of(prows.begin(), prows.end(), [&](const ProblemRow& r) { return r.section == sec; });
    };
    auto captions = [&](int k) {
        s.aReportSummaryHeads[k].push_back(kLimitCaption1);
        s.aReportSummaryHeads[k].push_back(kLimitCaption2);
    };
    const std::string noLimit = padLeft("-   ", 11);

    if (flags[2]) {
        captions(2);
        std::string c1 = kReportIndent7, c2 = kReportIndent7;
        for (std::size_t c = 0; c < 5; ++c) {
            c1 += (c ? " " : "") + kLimitCaption1[c];
            c2 += (c ? " " : "") + kLimitCaption2[c];
        }
        t.line(c1);
        t.line(c2);
        t.line(kReportIndent7 + repeated('-', 30) + " " + repeated('-', 8) + " " + repeated('-', 11) + " " +
               repeated('-', 11) + " " + repeated('-', 11));
        t.line(kReportIndent7 + "Besin Maddesi:");
        // The ration's dry-matter percent from the chosen feeds' as-fed amounts.
        double asFed = 0.0;
        for (std::size_t j = 0; j < w.feeds; ++j)
            if (w.hasDm && w.x[j] > 0.0) asFed += RDIV(w.x[j] * 100.0, copy.feedDm[j]);
        const double dmPercent = RDIV(w.D, asFed) * 100.0;
        for (std::size_t i = 0; i < prows.size(); ++i) {
            const ProblemRow& row = prows[i];
            if (row.section != Section::Nutrient || startsWith(row.name, "NE_T")) continue;
            double c = 0.0;
            if (row.name == copy.profile.dryMatter())
                c = dmPercent;
            else if (!copy.profile.moisture().empty() && row.name == copy.profile.moisture())
                c = dmPercent != 0.0 ? 100.0 - dmPercent : 0.0;
            else
                c = contentSum(solve, w, row.source);
            const std::optional<double> required = nutrientRequired(solve, in, i);
            std::string label = row.name;
            const auto at = std::find(in.nutrientNames.begin(), in.nutrientNames.end(), row.name);
            if (at != in.nutrientNames.end()) {
                const auto k = static_cast<std::size_t>(at - in.nutrientNames.begin());
                if (k < in.nutrientUnits.size()) label += "," + in.nutrientUnits[k];
            }
            limitRow(t, s.aReportSummaryRows[2], solve, i, label, required, c,
                     reportNumber(MROUND(c, 3), 11, 3), noLimit);
        }
    }
    if (flags[3] && hasSection(Section::Ratio)) {
        captions(3);
        t.raw("");
        t.raw(kReportIndent7 + "Besin Maddesi Oranı:");
        for (std::size_t i = 0; i < prows.size(); ++i) {
            const ProblemRow& row = prows[i];
            if (row.section != Section::Ratio) continue;
            double c = RDIV(contentSum(solve, w, row.numerator), contentSum(solve, w, row.denominator));
            if (c != 0.0) c = MROUND(c, 3);
            limitRow(t, s.aReportSummaryRows[3], solve, i, row.name, solve.ACTSINVALUE(i), c,
                     reportNumber(c, 11, 3), noLimit);
        }
    }
    if (flags[4] && hasSection(Section::Feed)) {
        captions(4);
        t.blank();
        t.line(kReportIndent7 + "Yem Maddesi:");
        for (std::size_t i = 0; i < prows.size(); ++i) {
            const ProblemRow& row = prows[i];
            if (row.section != Section::Feed || startsWith(row.name, "Denge KMT")) continue;
            const double c = row.source < w.feeds ? w.x[row.source] : 0.0;
            limitRow(t, s.aReportSummaryRows[4], solve, i,
                     row.source < w.feeds ? lineName(in, copy, row.source) : row.name, solve.ACTSINVALUE(i),
                     c, reportNumber(MROUND(c, 3), 11, 3), noLimit);
        }
    }
    if (flags[5] && hasSection(Section::Group)) {
        captions(5);
        t.blank();
        t.line(kReportIndent7 + "Yem Maddesi Grubu:");
        for (std::size_t i = 0; i < prows.size(); ++i) {
            const ProblemRow& row = prows[i];
            if (row.section != Section::Group) continue;
            double c = 0.0;
            for (std::size_t j = 0; j < w.feeds; ++j) {
                const double m = copy.groupMatrix[row.source][j];
                if (m != 0.0 && w.x[j] != 0.0) c += MROUND(m * w.x[j], 14);
            }
            limitRow(t, s.aReportSummaryRows[5], solve, i, row.name, solve.ACTSINVALUE(i), c,
                     reportNumber(MROUND(c, 3), 11, 3), padLeft("-    ", 11));
        }
    }
}

// ---- Summary report ------------------------------------------------------------------------------

// A block of the summary table (roughages, concentrates, or every feed without the split) with its
// sums, and each feed's share of the block's as-fed kg (%).
struct SummaryGroup {
    std::vector<FeedFigures> feeds;
    std::vector<double> q;
    double D = 0, S = 0, M = 0, G = 0, Q = 0;  // the sums of DM, DM share, mixing, as fed, block share
};

// The chosen feeds in their blocks and the totals over all of them.
struct SummaryFeeds {
    SummaryGroup groups[2];  // roughages (or every feed without the split), concentrates
    double D = 0.0, G = 0.0, S = 0.0, M = 0.0;
};

// The summary splits its feeds into roughages and concentrates when the program is registered.
bool splitSummary(const OptimalReportInput& in) {
    return in.registered;
}

// The summary's blocks over the figures the detailed report prints too; each block's shares of its
// as-fed kg add up to 100.00.
SummaryFeeds summaryFeeds(const ProblemCopy& copy, const OptimalReportInput& in, const Working& w) {
    const SolutionFigures figures = solutionFigures(copy, w);
    SummaryFeeds all;
    all.D = figures.D;
    all.S = figures.S;
    all.M = figures.M;
    all.G = figures.G;
    const bool split = splitSummary(in);
    for (const FeedFigures& f : figures.feeds) {
        SummaryGroup& grp = all.groups[split && !isRoughage(in, copy, f.j) ? 1 : 0];
        grp.feeds.push_back(f);
        grp.D += f.x;
        grp.S += f.s;
        grp.M += f.m;
        grp.G += f.g;
    }
    for (SummaryGroup& grp : all.groups) {
        std::vector<double> asFed;
        double whole = 0.0;
        for (const FeedFigures& f : grp.feeds) {
            asFed.push_back(f.asFed);
            whole += f.asFed;
        }
        grp.q = sharesOfWhole(asFed, whole, 100.0, 2);
        for (double q : grp.q) grp.Q += q;
    }
    return all;
}

// The cells of a row joined as a text line shows them.
std::string joinedCells(const ReportSummary::Row& row) {
    std::string text;
    for (std::size_t c = 0; c < row.size(); ++c) text += (c ? " " : "") + row[c];
    return text;
}

// Writes the summary report: its text lines and the rows of its tables.
class SummaryReport {
  public:
    SummaryReport(ReportText& t, ReportSummary& s, const ProblemCopy& copy, const OptimalReportInput& in,
                  const Working& w)
        : t_(t),
          s_(s),
          rows_(s.aReportSummaryRows[0]),
          copy_(copy),
          in_(in),
          w_(w),
          split_(splitSummary(in)),
          sixth_(split_ || !w.percent) {}

    // The title, the ration, the animal, the status of a solve without an optimum and the cost, down
    // to the solution's heading.
    void opening(const SolveOutcome& solve) {
        titleBlock(t_, in_, false);
        // A base ration says so when unregistered; an INRA one when the ration file's own values were solved.
        if (copy_.profile.inra() ? !in_.readyMatrixSource : !split_)
            t_.centred("(Veri Kaynağı->Dosya çözümü)");
        t_.blank();
        t_.line(kReportIndent5 + "§ RASYON: ");
        t_.line(kReportIndent7 + rationCodeLine(in_.header));
        t_.blank();
        animalBlock(t_, in_.animalDesc);
        // The mix of a solve without an optimum is no ration, and feeds lacking values may break a limit
        // shown as met: the status says so before the cost.
        if (const auto& status = takeSolveStatus(s_, solve); !status.empty()) {
            headedNotes(t_, status);
            t_.blank();
        }
        t_.line(kReportIndent5 + "§ MALİYET DURUMU: " + costSentence(w_.C, in_.parameters.CPBIRIX));
        s_.cReportCostLine = costSentence(w_.C, in_.parameters.CPBIRIX);
        t_.blank();
        t_.line(solutionHeading(solve));
    }

    // The feed table's three caption lines, in the text and in the table.
    void tableHeads() {
        // A count wider than the heading's 11 characters takes what it needs from the blanks of the
        // group column's heading beside it, so that the columns stay in line.
        const std::string herd = herdHeading(w_.animals, 11);
        t_.line(kReportIndent7 + padCentre("Yem Maddesi", 30) + " " + padCentre("Aktüel", 11) + " " +
                padCentre("Toplam", 11) + " " + padCentre(w_.m1, 11) + " " + herd +
                (split_ ? " " + padCentre("Alt", 22 - std::min<std::size_t>(utf8CharCount(herd), 19)) : ""));
        // The INRA report's text heads end in commas, as its table cells do.
        const std::string dmHead = copy_.profile.inra() ? "KM Girişi," : "KM Girişi";
        const std::string asFedHead = copy_.profile.inra() ? "GVM," : "GVM";
        t_.line(kReportIndent7 + padCentre("Adı", 30) + " " + padCentre(dmHead, 11) + " " +
                padCentre("KM'de", 11) + " " + padCentre(w_.m2, 11) + " " + padCentre(asFedHead, 11) +
                (sixth_ ? " " + padCentre(asFedHead, 11) : ""));
        t_.line(kReportIndent7 + repeated('-', 30) + " ---Kg/Kg--- -----%----- " + padCentre(w_.m3, 11) +
                " ---Kg/Kg---" + (sixth_ ? " -----%-----" : ""));
        const std::string m3plain = withoutMinus(w_.m3);
        auto& heads = s_.aReportSummaryHeads[0];
        heads.push_back({padCentre("Yem Maddesi", 30), padCentre("Aktüel", 11), padCentre("Toplam", 10),
                         padCentre(w_.m1, 11), herd, split_ ? padCentre("Alt", 11) : kReportBlank11});
        heads.push_back({padCentre("Adı", 30), padCentre("KM Girişi,", 11), padCentre("KM'de,", 11),
                         padCentre(w_.m2, 11), padCentre("GVM,", 11),
                         sixth_ ? padCentre("GVM,", 11) : kReportBlank11});
        heads.push_back({repeated(' ', 30), padCentre("Kg/Kg", 11), padCentre("%", 11),
                         padCentre(m3plain, 11), padCentre("Kg/Kg", 11),
                         sixth_ ? padCentre("%", 11) : kReportBlank11});
    }

    // The feeds' rows: in two headed blocks with their subtotals when split, else in one.
    void feedBlocks(const SummaryFeeds& feeds) {
        if (!split_) {
            feedRows(feeds.groups[0]);
            return;
        }
        heading("KABA YEMLER:", "KABA YEMLER:");
        feedRows(feeds.groups[0]);
        subtotal(feeds.groups[0]);
        t_.line(rule(true));
        heading("KESİF YEMLER:", "KESIF YEMLER:");
        feedRows(feeds.groups[1]);
        subtotal(feeds.groups[1]);
    }

    // The total row between two rules.
    void total(const SummaryFeeds& feeds) {
        t_.line(rule(sixth_));
        const std::string last = split_        ? padLeft("-  ", 11)
                                 : !w_.percent ? reportNumber(feeds.groups[0].Q, 11, 2)
                                               : std::string();
        ReportSummary::Row total{padRight("TOPLAM (" + trimmed(in_.parameters.CABIRIX) + ")", 30),
                                 padLeft(reportNumber(feeds.D, 11, 3), 11),
                                 padLeft(reportNumber(feeds.S, 11, 2), 11),
                                 padLeft(mixText(feeds.M), 11),
                                 padLeft(reportNumber(feeds.G, 11, 3), 11),
                                 last};
        t_.line(kReportIndent7 + joinedCells(total));
        rows_.push_back(std::move(total));
        t_.line(rule(sixth_));
    }

  private:
    std::string mixText(double v) const { return reportNumber(v, 11, w_.mixDecimals); }

    // The dashes under the table's columns; the sixth column's only when `sixthColumn`.
    static std::string rule(bool sixthColumn) {
        return kReportIndent7 + repeated('-', 30) + " " + repeated('-', 11) + " " + repeated('-', 11) + " " +
               repeated('-', 11) + " " + repeated('-', 11) + " " + (sixthColumn ? repeated('-', 11) : "");
    }

    // A block's feed rows, largest as-fed amount first.
    void feedRows(const SummaryGroup& grp) {
        std::vector<KeyedRow> list;
        for (std::size_t k = 0; k < grp.feeds.size(); ++k) {
            const FeedFigures& f = grp.feeds[k];
            KeyedRow r;
            r.key = f.asFed;
            r.cells = {padRight(lineName(in_, copy_, f.j), 30),
                       reportNumber(f.x, 11, 3),
                       reportNumber(f.s, 11, 2),
                       mixText(f.m),
                       reportNumber(f.g, 11, 3),
                       sixth_ ? reportNumber(grp.q[k], 11, 2) : kReportBlank11};
            r.line = kReportIndent7 + r.cells[0];
            for (std::size_t c = 1; c < 5; ++c) r.line += " " + r.cells[c];
            if (sixth_) r.line += " " + r.cells[5];
            list.push_back(std::move(r));
        }
        writeSortedRows(t_, rows_, std::move(list));
    }

    // A block's heading; its table cell may spell it otherwise than its text line ("KESIF YEMLER:").
    void heading(const std::string& caption, const std::string& cell) {
        t_.line(kReportIndent7 + padRight(caption, kReportLineWidth));
        ReportSummary::Row row{padRight(cell, 30)};
        for (int c = 0; c < 5; ++c) row.push_back(kReportBlank11);
        rows_.push_back(std::move(row));
    }

    void subtotal(const SummaryGroup& grp) {
        t_.line(rule(true));
        ReportSummary::Row row{padRight("Alt Toplam:", 30), reportNumber(grp.D, 11, 3),
                               reportNumber(grp.S, 11, 2),  mixText(grp.M),
                               reportNumber(grp.G, 11, 3),  reportNumber(grp.Q, 11, 2)};
        t_.line(kReportIndent7 + padRight(joinedCells(row), kReportLineWidth));
        rows_.push_back(std::move(row));
    }

    ReportText& t_;
    ReportSummary& s_;
    ReportSummary::Rows& rows_;
    const ProblemCopy& copy_;
    const OptimalReportInput& in_;
    const Working& w_;
    const bool split_;
    const bool sixth_;  // the column of the group's as-fed share
};

}  // namespace

std::string detailedReportText(const SolveOutcome& solve, const OptimalReportInput& in, ReportSummary& s) {
    SETOZET(s, false);
    const Working w = workingValues(solve, in);
    const int chosen =
        static_cast<int>(std::count_if(w.x.begin(), w.x.end(), [](double v) { return v > 0.0; }));

    ReportText t;
    titleBlock(t, in, true);
    t.blank();
    producerOrFileBlock(t, in.header, in.rationFile);
    animalBlock(t, in.animalDesc);
    if (const auto& status = takeSolveStatus(s, solve); !status.empty())
        headedNotes(t, status);
    else
        t.line(kReportIndent5 + "§ ÇÖZÜM DURUMU: Optimum Çözüm Bulundu.");
    t.blank();
    const std::string& currency = in.parameters.CPBIRIX;
    t.line(kReportIndent5 + "§ MALİYET DURUMU: " + costSentence(w.C, currency));
    s.cReportCostLine = costSentence(w.C, currency);
    t.blank();
    t.line(solutionHeading(solve));
    // The units are cut to four characters for the table captions and the total line.
    const std::string currency4 = utf8Left(currency, 4), weight4 = utf8Left(in.parameters.CABIRIX, 4);
    const std::string unitText = currency4 + "/" + weight4;

    if (in.sectionFlags[0]) chosenFeedsSection(t, solve, in, w, unitText, weight4, s);
    if (in.sectionFlags[1] && chosen != static_cast<int>(w.feeds))
        feedsLeftOutSection(t, solve, in, w, unitText, s);
    t.blank();
    if (in.sectionFlags[2] || in.sectionFlags[3] || in.sectionFlags[4] || in.sectionFlags[5]) {
        t.line(kReportIndent5 + "§ SINIRLIKLAR:");
        limitSections(t, solve, in, w, s);
    }
    s.nReportChosenFeeds = chosen;
    s.nReportProblemFeeds = static_cast<int>(w.feeds);
    if (chosen != static_cast<int>(w.feeds)) {
        t.blank();
        t.line(kReportIndent7 + "*Giriş İçin Marjinal Fiyat Değişikliği.");
        t.line(kReportIndent7 +
               "**Bir yem maddesinin, formüle girebilmesi için, satın alınabileceği maksimum fiyat.");
    } else {
        t.blank();
    }
    t.line(kReportIndent7 +
           "***Sınırlık değerinde bir birim değişikliğe karşılık formül maliyetindeki değişiklik.");
    t.line(kReportIndent7 + padRight("GVM: Günde Verilen Miktar", kReportLineWidth));
    t.blank();
    t.centred("<>");
    return t.text();
}

std::string summaryReportText(const SolveOutcome& solve, const OptimalReportInput& in, ReportSummary& s) {
    SETOZET(s, true);
    const Working w = workingValues(solve, in);
    const SummaryFeeds feeds = summaryFeeds(solve.copy, in, w);
    ReportText t;
    SummaryReport report(t, s, solve.copy, in, w);
    report.opening(solve);
    report.tableHeads();
    report.feedBlocks(feeds);
    report.total(feeds);
    t.line(kReportIndent7 + padRight("GVM: Günde Verilen Miktar", kReportLineWidth));
    t.blank();
    t.centred("<>");
    return t.text();
}

bool OptimalReportWriter::askParameters() {
    parameters_ = c_.question.ask();
    return parameters_.has_value();
}

std::vector<Limits> rationNutrientLimits(const RationProblem& p) {
    std::vector<Limits> limits;
    for (std::size_t n = 0; n < p.nutrientCount(); ++n)
        limits.push_back({p.nutrientNumber(n, NutrientColumn::Fixed),
                          p.nutrientNumber(n, NutrientColumn::Lower),
                          p.nutrientNumber(n, NutrientColumn::Upper)});
    return limits;
}

bool OptimalReportWriter::write(const SolveOutcome& solve) {
    if (!parameters_) return false;
    OptimalReportInput in;
    in.parameters = *parameters_;
    RationProblem& p = c_.problem;
    in.animalDesc = p.animalDesc();
    in.nutrientNames = p.nutrientNames();
    in.nutrientUnits = p.nutrientUnits();
    in.nutrientLimits = rationNutrientLimits(p);
    in.rationFile = c_.rationFile;
    in.sectionFlags = c_.settings.aReportSectionFlags;
    in.header = URETICIDETAYI(c_.folders, c_.farm, c_.prompter, c_.rationFile, c_.cReportFarmTitle);
    in.registered = ISRFKAYITLI(c_.folders, c_.farm, c_.prompter, PROBFILENAME(c_.rationFile) + ".RVD");
    // The split needs the library's roughage list: without it (no library, or one that cannot be
    // opened) every feed would be called a concentrate, so the report makes no split at all.
    if (in.registered && p.roughageList().empty())
        in.registered = c_.roughage && p.FGETKABAYEMLIST(*c_.roughage);
    in.roughageList = p.roughageList();
    for (std::size_t source : solve.copy.feedSource)
        in.feedKeys.push_back(source < p.feedNames().size() ? trimmed(p.feedNames()[source]) : std::string());
    for (std::size_t source : solve.copy.feedSource)
        in.feedLabels.push_back(trimmed(p.feedCell(source, FeedColumn::Name)));
    in.readyMatrixSource = c_.settings.lReadyMatrixSource;
    c_.lRoughageSplit = in.registered;

    const ReportStamp stamp = reportStamp(c_.clock);
    in.date = stamp.date;
    in.time = stamp.time;

    const std::string text = in.parameters.summary() ? summaryReportText(solve, in, c_.summary)
                                                     : detailedReportText(solve, in, c_.summary);
    const bool wordPad = c_.settings.aReportViewerFlags[2];
    file_ = rationReportFile(c_.rationFile, c_.settings.aReportViewerFlags, c_.folders.reportFolder());
    return writeRationReport(c_.prompter, c_.last, file_, wordPad, text);
}

}  // namespace navo
