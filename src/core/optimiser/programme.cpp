#include "core/optimiser/programme.h"

#include <cmath>

#include "core/common/messages.h"
#include "core/optimiser/result_text.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"
#include "core/ration/unit_conversion.h"

namespace navo {

namespace {

constexpr double kCoefficientZero = 1e-9;

const std::string& cellOrBlank(const TextRows& rows, std::size_t r, std::size_t c) {
    static const std::string empty;
    if (r >= rows.size() || c >= rows[r].size()) return empty;
    return rows[r][c];
}

// The scaled value of a nutrient number: divided by the factor and, unless 0, kept to 4 decimals.
double scaled(double v, double factor) {
    if (factor == 1.0) return v;
    const double s = v == 0.0 ? 0.0 : v / factor;
    return s == 0.0 ? 0.0 : MROUND(s, 4);
}

std::optional<double> scaled(std::optional<double> v, double factor) {
    if (!v) return v;
    return scaled(*v, factor);
}

// Keeps only the limit of the row's kind: fixed wins over lower and upper.
RowKind kindOf(const Limits& l) {
    return l.fixed ? RowKind::Fixed : l.lower ? RowKind::Lower : l.upper ? RowKind::Upper : RowKind::None;
}

Limits onlyKind(const Limits& l) {
    Limits out;
    switch (kindOf(l)) {
        case RowKind::Fixed:
            out.fixed = l.fixed;
            break;
        case RowKind::Lower:
            out.lower = l.lower;
            break;
        case RowKind::Upper:
            out.upper = l.upper;
            break;
        case RowKind::None:
            break;
    }
    return out;
}

double valueOf(const Limits& l) {
    return l.fixed ? *l.fixed : l.lower ? *l.lower : l.upper ? *l.upper : 0.0;
}

RowSense senseOf(RowKind k) {
    return k == RowKind::Fixed ? RowSense::Equal : k == RowKind::Lower ? RowSense::AtLeast : RowSense::AtMost;
}

// A two-sided entry gives two: its own with fixed or lower, and one with the upper limit alone.
struct Split {
    Limits own;
    std::optional<Limits> upper;
};
Split split(Limits l) {
    if (l.fixed) return {Limits{l.fixed, std::nullopt, std::nullopt}, std::nullopt};
    if (l.lower && l.upper)
        return {Limits{std::nullopt, l.lower, std::nullopt}, Limits{std::nullopt, std::nullopt, l.upper}};
    return {l, std::nullopt};
}

std::string joinLines(std::initializer_list<std::string_view> parts, std::size_t doubleAfter) {
    std::string out;
    std::size_t i = 0;
    for (std::string_view p : parts) {
        if (i > 0) out += i == doubleAfter ? "\n\n" : "\n";
        out += p;
        ++i;
    }
    return out;
}

}  // namespace

std::string_view kindText(RowKind kind) {
    switch (kind) {
        case RowKind::Fixed:
            return "Sabit";
        case RowKind::Lower:
            return "Alt";
        case RowKind::Upper:
            return "Üst";
        case RowKind::None:
            break;
    }
    return "Yok";
}

double nutrientScale(std::string_view name) {
    const std::string_view standard = standardNutrientName(name);
    if (standard == "VIT-A" || standard == "VIT-D") return 1000.0;
    if (name == "HP" || name == "RDP" || name == "RUP") return 100.0;
    return 1.0;
}

namespace {

// A stocked feed as the copy first takes it: its row, price and limits in kg dry matter.
struct StockedFeed {
    std::size_t row;
    std::optional<double> price;
    Limits limits;
};

// The named feeds in stock, in row order. Limits typed as fed become kg dry matter; a feed without a
// fixed amount or lower limit gets the lower limit 0.
std::vector<StockedFeed> stockedFeeds(const RationProblem& p, std::size_t dmNutrient) {
    std::vector<StockedFeed> feeds;
    for (std::size_t i = 0; i < p.feedCount(); ++i) {
        if (isBlank(p.feedCell(i, FeedColumn::Name)) || !p.feedInStock(i)) continue;
        double factor = 1.0;
        if (p.feedEntryMode() == 1 && dmNutrient != kNoRow) {
            if (const auto dm = p.matrixNumber(dmNutrient, i)) factor = *dm / 100.0;
        }
        StockedFeed f{i, p.feedNumber(i, FeedColumn::Price), {}};
        for (auto [col, slot] :
             {std::pair{FeedColumn::Fixed, &f.limits.fixed}, std::pair{FeedColumn::Lower, &f.limits.lower},
              std::pair{FeedColumn::Upper, &f.limits.upper}}) {
            const auto v = p.feedNumber(i, col);
            if (v) *slot = *v * factor;
        }
        if (!f.limits.fixed && !f.limits.lower) f.limits.lower = 0.0;
        feeds.push_back(f);
    }
    return feeds;
}

void tellTooFewPricedFeeds(Prompter& prompter) {
    ERRBEEP(prompter);
    ERRMESS(prompter, std::nullopt,
            joinLines({"Yem maddelerine fiyat verilmedi...",
                       "NOT:  NAVO_Qvz  2.7  çözümleri   En  Düşük  Maliyetli  olarak  ",
                       "yürütmektedir.  Bir  çözüm  elde  edebilmek  için,   en  az  iki ",
                       "yem  maddesine  fiyat  verilmelidir.  Fiyat  verilmeyen  diğer",
                       "yem maddeleri ise hesaplamaya girmez ve sonuç raporunda ", "yer almazlar."},
                      1));
}

// The feed columns: the stocked feeds with a price. False, after the message, when fewer than two
// feeds are in stock or fewer than two of them have a price.
bool copyFeeds(const RationProblem& p, ProblemCopy& c, Prompter& prompter) {
    const std::size_t dmNutrient = p.nutrientPosition(std::string(c.profile.dryMatter())).value_or(kNoRow);
    const std::vector<StockedFeed> feeds = stockedFeeds(p, dmNutrient);
    if (feeds.size() < 2) {
        ERRBEEP(prompter);
        MESS2(prompter, "Çözüm için en az iki yem maddesi stokda olmalı!");
        return false;
    }
    for (const StockedFeed& f : feeds) {
        if (!f.price) continue;
        c.feedSource.push_back(f.row);
        c.feedNames.push_back(f.row < p.feedNames().size() ? p.feedNames()[f.row]
                                                           : trimText(p.feedCell(f.row, FeedColumn::Name)));
        c.feedPrices.push_back(*f.price);
        c.feedLimits.push_back(f.limits);
    }
    if (c.feedSource.size() >= 2) return true;
    tellTooFewPricedFeeds(prompter);
    return false;
}

// A nutrient row's limits; "KMT" (the intake) defaults to 0..30 and an open upper side to 30.
Limits nutrientLimits(const RationProblem& p, std::size_t n, const std::string& name) {
    Limits l{p.nutrientNumber(n, NutrientColumn::Fixed), p.nutrientNumber(n, NutrientColumn::Lower),
             p.nutrientNumber(n, NutrientColumn::Upper)};
    if (name == "KMT") {
        if (!l.fixed && !l.lower && !l.upper)
            l.lower = 0.0, l.upper = 30.0;
        else if (!l.fixed && l.lower && !l.upper)
            l.upper = 30.0;
    }
    return l;
}

// The named nutrients with their scaled limits and matrix rows over the feed columns.
void copyNutrients(const RationProblem& p, ProblemCopy& c) {
    const std::string dmName(c.profile.dryMatter());
    for (std::size_t n = 0; n < p.nutrientCount(); ++n) {
        if (isBlank(p.nutrientCell(n, NutrientColumn::Name))) continue;
        const std::string name = nutrientRowName(p, n);
        const Limits l = nutrientLimits(p, n, name);
        const double f = c.profile.scale(name);
        if (name == dmName && c.dmRow == kNoRow) c.dmRow = c.nutrientNames.size();
        std::vector<double> coeffs;
        for (std::size_t src : c.feedSource) {
            const auto v = p.matrixNumber(n, src);
            coeffs.push_back(v ? scaled(*v, f) : 0.0);
        }
        c.nutrientNames.push_back(name);
        c.nutrientSource.push_back(n);
        c.nutrientLimits.push_back({scaled(l.fixed, f), scaled(l.lower, f), scaled(l.upper, f)});
        c.matrix.push_back(std::move(coeffs));
    }
}

// The ratio rows that name both nutrients.
void copyRatios(const RationProblem& p, ProblemCopy& c) {
    for (std::size_t r = 0; r < p.ratioCount(); ++r) {
        const std::string& numerator = p.ratioCell(r, RatioColumn::Numerator);
        const std::string& denominator = p.ratioCell(r, RatioColumn::Denominator);
        if (isBlank(numerator) || isBlank(denominator)) continue;
        c.ratios.push_back({numerator, denominator,
                            Limits{p.ratioNumber(r, RatioColumn::Fixed), p.ratioNumber(r, RatioColumn::Lower),
                                   p.ratioNumber(r, RatioColumn::Upper)},
                            r});
    }
}

// The named groups with their limits and membership over the feed columns.
void copyGroups(const RationProblem& p, ProblemCopy& c) {
    for (std::size_t g = 0; g < p.groupCount(); ++g) {
        if (isBlank(p.groupCell(g, GroupColumn::Name))) continue;
        c.groupNames.push_back(trimText(p.groupCell(g, GroupColumn::Name)));
        c.groupSource.push_back(g);
        c.groupLimits.push_back({p.groupNumber(g, GroupColumn::Fixed), p.groupNumber(g, GroupColumn::Lower),
                                 p.groupNumber(g, GroupColumn::Upper)});
        std::vector<double> member;
        for (std::size_t src : c.feedSource) {
            const std::string& cell = cellOrBlank(p.groupMatrix(), g, src);
            member.push_back(isBlank(cell) ? 0.0 : cellNumber(cell));
        }
        c.groupMatrix.push_back(std::move(member));
    }
}

// Without the dry-matter row the ration is solved on as-fed prices after a message. A feed without dry
// matter would cost nothing per kg of dry matter: false, after the message, rather than fill the
// ration with it.
bool dryMatterGiven(const ProblemCopy& c, Prompter& prompter) {
    if (c.dmRow == kNoRow) {
        ERRBEEP(prompter);
        ERRMESS(prompter, std::nullopt, c.profile.missingDryMatterText());
        return true;
    }
    const std::string dmName(c.profile.dryMatter());
    for (std::size_t j = 0; j < c.feedDm.size(); ++j)
        if (c.feedDm[j] <= 0.0) {
            ERRBEEP(prompter);
            ERRMESS(prompter, std::nullopt,
                    trimText(c.feedNames[j]) + " yem maddesinin Kuru Madde (" + dmName +
                        ", %) değeri yok...\n\nNOT: Çözüm için yem maddelerinin " + dmName +
                        " oranı verilmelidir. Bu yem maddesinin " + dmName +
                        " değerini giriniz ya da onu stoktan çıkarınız.");
            return false;
        }
    return true;
}

// The values the limits count on that the feed columns lack. A library may leave a nutrient blank in
// every feed (the INRA values, E_NDF of the own library), or in some: a blank is read as 0, so the user
// is told before the solve. The limits are those the copy already holds for the programme.
ValuesMissing valuesMissingOf(const RationProblem& p, const ProblemCopy& c) {
    std::vector<ValueLimit> limits(p.nutrientCount(), ValueLimit::None);
    for (std::size_t i = 0; i < c.nutrientSource.size(); ++i) {
        if (c.nutrientSource[i] >= limits.size()) continue;  // a row of the copy's own, none of the ration's
        const Limits& l = c.nutrientLimits[i];
        limits[c.nutrientSource[i]] = l.fixed || l.upper ? ValueLimit::Capped
                                      : l.lower          ? ValueLimit::Lower
                                                         : ValueLimit::None;
    }
    return findValuesMissing(p, c.feedSource, [&limits](std::size_t n) { return limits[n]; });
}

}  // namespace

std::optional<ProblemCopy> copyProblem(const RationProblem& problem, Prompter& prompter) {
    ProblemCopy c;
    c.profile = profileOf(problem.nutrientSystem());
    if (!copyFeeds(problem, c, prompter)) return std::nullopt;
    copyNutrients(problem, c);
    copyRatios(problem, c);
    c.valuesMissing = valuesMissingOf(problem, c);
    copyGroups(problem, c);
    computeFeedCosts(c);
    if (!dryMatterGiven(c, prompter)) return std::nullopt;
    return c;
}

void computeFeedCosts(ProblemCopy& copy) {
    copy.feedDm.clear();
    copy.feedCosts.clear();
    if (copy.dmRow == kNoRow) {
        copy.feedCosts = copy.feedPrices;
        return;
    }
    for (std::size_t j = 0; j < copy.feedPrices.size(); ++j) {
        const double dm = copy.matrix[copy.dmRow][j];
        const double price = copy.feedPrices[j];
        copy.feedDm.push_back(dm);
        copy.feedCosts.push_back(price == 0.0 || dm == 0.0 ? 0.0 : price / dm * 100.0);
    }
}

std::string GETNTRUNCATED(std::string_view first, std::string_view second) {
    std::string a(first), b(second);
    if (utf8CharCount(a) + 1 + utf8CharCount(b) > 25) {
        if (utf8CharCount(a) > 12) a = padRight(a, 12);
        if (utf8CharCount(b) > 12) b = padRight(b, 12);
    }
    return a + "/" + b;
}

RationProgramme buildProgramme(const ProblemCopy& copy) {
    RationProgramme p;
    p.lp.costs = copy.feedCosts;
    const std::size_t nFeeds = copy.feedCosts.size();

    auto addRow = [&](ProblemRow row, std::vector<double> coefficients, double rhs) {
        if (row.kind != RowKind::None) {
            coefficients.resize(nFeeds, 0.0);
            row.lpRow = p.lp.rows.size();
            p.lp.rows.push_back(LpRow{std::move(coefficients), senseOf(row.kind), rhs});
        }
        p.rows.push_back(std::move(row));
    };

    // The rows of a family (nutrients or groups), then the upper rows of its two-sided entries.
    auto addFamily = [&](Section section, const std::vector<std::string>& names,
                         const std::vector<Limits>& limits, const std::vector<std::vector<double>>& matrix) {
        std::vector<std::size_t> upper;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Split s = split(limits[i]);
            if (s.upper) upper.push_back(i);
            addRow(ProblemRow{section, names[i], kindOf(s.own), onlyKind(s.own), i}, matrix[i],
                   valueOf(s.own));
        }
        for (std::size_t i : upper) {
            ProblemRow r{section, names[i], RowKind::Upper, {std::nullopt, std::nullopt, limits[i].upper}, i};
            r.upperPart = true;
            addRow(r, matrix[i], *limits[i].upper);
        }
    };

    addFamily(Section::Nutrient, copy.nutrientNames, copy.nutrientLimits, copy.matrix);

    // Ratios: first − r × second against 0, in the units the user entered.
    struct RatioPart {
        std::size_t entry;
        Limits limits;
        bool upper;
    };
    std::vector<RatioPart> parts, upperParts;
    for (std::size_t e = 0; e < copy.ratios.size(); ++e) {
        const Split s = split(copy.ratios[e].limits);
        parts.push_back({e, s.own, false});
        if (s.upper) upperParts.push_back({e, *s.upper, true});
    }
    parts.insert(parts.end(), upperParts.begin(), upperParts.end());
    auto findNutrient = [&](const std::string& name) {
        for (std::size_t i = 0; i < copy.nutrientNames.size(); ++i)
            if (copy.nutrientNames[i] == name) return i;
        return kNoRow;
    };
    for (const RatioPart& part : parts) {
        const ProblemCopy::Ratio& ratio = copy.ratios[part.entry];
        const std::string num = trimText(ratio.first), den = trimText(ratio.second);
        const std::size_t a = findNutrient(num), b = findNutrient(den);
        if (a == kNoRow || b == kNoRow) {
            if (!part.upper) p.skippedRatios.push_back(part.entry);
            continue;
        }
        ProblemRow r{Section::Ratio,      GETNTRUNCATED(num, den),
                     kindOf(part.limits), onlyKind(part.limits),
                     part.entry,          part.upper};
        r.numerator = a;
        r.denominator = b;
        const double value = valueOf(part.limits);
        std::vector<double> coeffs(nFeeds, 0.0);
        const double fa = copy.profile.scale(num), fb = copy.profile.scale(den);
        for (std::size_t j = 0; j < nFeeds; ++j) {
            const double v = copy.matrix[a][j] * fa - value * copy.matrix[b][j] * fb;
            coeffs[j] = std::abs(v) < kCoefficientZero ? 0.0 : v;
        }
        addRow(r, std::move(coeffs), 0.0);
    }

    // Feeds: the fixed amounts, then the lower limits, then the upper limits.
    for (RowKind kind : {RowKind::Fixed, RowKind::Lower, RowKind::Upper})
        for (std::size_t j = 0; j < nFeeds; ++j) {
            Limits l = copy.feedLimits[j];
            if (l.fixed) l.lower.reset(), l.upper.reset();
            const std::optional<double> v = kind == RowKind::Fixed   ? l.fixed
                                            : kind == RowKind::Lower ? l.lower
                                                                     : l.upper;
            if (!v) continue;
            Limits given;
            (kind == RowKind::Fixed ? given.fixed : kind == RowKind::Lower ? given.lower : given.upper) = v;
            std::vector<double> unit(nFeeds, 0.0);
            unit[j] = 1.0;
            addRow(ProblemRow{Section::Feed, copy.feedNames[j], kind, given, j}, std::move(unit), *v);
        }

    addFamily(Section::Group, copy.groupNames, copy.groupLimits, copy.groupMatrix);
    return p;
}

}  // namespace navo
