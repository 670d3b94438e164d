/*
 * Finds the feed values that a ration's limits rely on but that are blank in its matrix, and words
 * them for the user. findValuesMissing sorts the gaps into nutrients blank in every given feed,
 * gaps under an upper or fixed limit, and gaps in limited ratios. The sentence functions turn that
 * result into Turkish text, valuesMissingNotice joins the sentences into paragraphs, and
 * tellValuesMissing shows them. The ration is read and never changed.
 */
#include "core/ration/values_missing.h"

#include <algorithm>

#include "core/common/messages.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"

namespace navo {

namespace {

// A ratio with a limit, by the rows of its two nutrients.
struct LimitedRatio {
    std::string name;  // "Ca/P"
    // Nutrient row positions, used as indexes into the per-nutrient vectors of findValuesMissing.
    // They are equal when a ratio names one nutrient twice.
    std::size_t first = 0, second = 0;
};

// Keeps the ratios that have at least one of the three limits and two named nutrients, both found
// in the ration, in row order.
std::vector<LimitedRatio> limitedRatios(const RationProblem& p) {
    std::vector<LimitedRatio> ratios;
    for (std::size_t r = 0; r < p.ratioCount(); ++r) {
        if (!p.ratioNumber(r, RatioColumn::Fixed) && !p.ratioNumber(r, RatioColumn::Lower) &&
            !p.ratioNumber(r, RatioColumn::Upper))
            continue;
        const std::string first = trimText(p.ratioCell(r, RatioColumn::Numerator));
        const std::string second = trimText(p.ratioCell(r, RatioColumn::Denominator));
        if (first.empty() || second.empty()) continue;
        const auto a = p.nutrientPosition(first), b = p.nutrientPosition(second);
        // A ratio of a nutrient the ration lacks is left out of the solve altogether.
        if (!a || !b) continue;
        ratios.push_back({first + "/" + second, *a, *b});
    }
    return ratios;
}

// The separator goes in front of an item once `out` has text, so none trails: "UEM" and "P" with
// ", " give "UEM, P", and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : std::string(separator)) + s;
    return out;
}

// "Yonca Kuru Otu (UEM), Arpa (UEM, P)".
std::string feedList(const std::vector<FeedValuesMissing>& feeds) {
    std::vector<std::string> items;
    for (const FeedValuesMissing& f : feeds) items.push_back(f.feed + " (" + joined(f.values, ", ") + ")");
    return joined(items, ", ");
}

}  // namespace

std::string nutrientRowName(const RationProblem& p, std::size_t n) {
    return n < p.nutrientNames().size() ? p.nutrientNames()[n]
                                        : trimText(p.nutrientCell(n, NutrientColumn::Name));
}

// Fixed and upper limits are tested first, so a row with both a lower and an upper limit is
// Capped, the stricter reading.
ValueLimit ownValueLimit(const RationProblem& p, std::size_t n) {
    if (p.nutrientNumber(n, NutrientColumn::Fixed) || p.nutrientNumber(n, NutrientColumn::Upper))
        return ValueLimit::Capped;
    return p.nutrientNumber(n, NutrientColumn::Lower) ? ValueLimit::Lower : ValueLimit::None;
}

// Works in two passes: the first settles which nutrients are blank in all the given feeds, the
// second lists the gaps feed by feed and leaves those nutrients out.
ValuesMissing findValuesMissing(const RationProblem& p, const std::vector<std::size_t>& feeds,
                                const std::function<ValueLimit(std::size_t nutrient)>& limitOf) {
    ValuesMissing out;
    // all_of is true for an empty range, so without this return every limited nutrient would be
    // reported as blank in every feed.
    if (feeds.empty()) return out;
    const std::size_t nutrients = p.nutrientCount();
    std::vector<ValueLimit> limits(nutrients, ValueLimit::None);
    std::vector<bool> inRatio(nutrients, false), blankEverywhere(nutrients, false);
    // Rows without a name keep None, and limitOf is not called for them.
    for (std::size_t n = 0; n < nutrients; ++n)
        if (!isBlank(p.nutrientCell(n, NutrientColumn::Name))) limits[n] = limitOf(n);
    const std::vector<LimitedRatio> ratios = limitedRatios(p);
    for (const LimitedRatio& r : ratios) inRatio[r.first] = inRatio[r.second] = true;

    const auto noValue = [&](std::size_t n, std::size_t feed) { return !p.matrixNumber(n, feed); };
    for (std::size_t n = 0; n < nutrients; ++n) {
        // A nutrient under a lower limit alone goes on from here: it is harmless when some feeds
        // lack it, but is named when all of them do.
        if (limits[n] == ValueLimit::None && !inRatio[n]) continue;
        blankEverywhere[n] =
            std::all_of(feeds.begin(), feeds.end(), [&](std::size_t i) { return noValue(n, i); });
        if (!blankEverywhere[n]) continue;
        out.inEveryFeed.push_back(nutrientRowName(p, n));
        // A nutrient with just a lower limit and no limited ratio is listed without setting this
        // flag, so it does not bring on the warning that blanks count as 0.
        if (limits[n] == ValueLimit::Capped || inRatio[n]) out.cappedInEveryFeed = true;
    }
    // A nutrient no feed has a value of is named once, above; here only the feeds that lack what others have.
    const auto lacks = [&](std::size_t n, std::size_t feed) {
        // Relies on the loop above having finished for all nutrients. Rows it skipped still read
        // false here, so ask this just for nutrients with a limit or in a limited ratio.
        return !blankEverywhere[n] && noValue(n, feed);
    };

    for (std::size_t i : feeds) {
        const std::string feed = trimText(p.feedCell(i, FeedColumn::Name));
        // Both entries start with the feed's name and are stored below if they gained a value. A
        // nutrient that is capped and also in a ratio can appear in both.
        FeedValuesMissing capped{feed, {}}, ratioValues{feed, {}};
        for (std::size_t n = 0; n < nutrients; ++n)
            if (limits[n] == ValueLimit::Capped && lacks(n, i))
                capped.values.push_back(nutrientRowName(p, n));
        for (const LimitedRatio& r : ratios) {
            std::vector<std::string> lacking;
            if (lacks(r.first, i)) lacking.push_back(nutrientRowName(p, r.first));
            // The second test keeps a ratio of a nutrient to itself from naming it twice.
            if (lacks(r.second, i) && r.second != r.first) lacking.push_back(nutrientRowName(p, r.second));
            // For Ca/P, a feed lacking P gives "Ca/P oranında P", and one lacking both gives "Ca/P
            // oranında Ca ve P".
            if (!lacking.empty())
                ratioValues.values.push_back(r.name + " oranında " + joined(lacking, " ve "));
        }
        if (!capped.values.empty()) out.underUpperLimits.push_back(std::move(capped));
        if (!ratioValues.values.empty()) out.inRatios.push_back(std::move(ratioValues));
    }
    return out;
}

// Expects at least one nutrient, as the sentence would otherwise end with nothing after its colon;
// valuesMissingNotice checks this first.
std::string inEveryFeedSentence(const std::vector<std::string>& nutrients) {
    return "Rasyondaki yem maddelerinde şu besin maddelerinin değeri yok: " + joined(nutrients, ", ") + ".";
}

std::vector<std::string> feedValuesMissingSentences(const ValuesMissing& missing) {
    std::vector<std::string> lines;
    if (!missing.underUpperLimits.empty())
        lines.push_back("Şu yem maddelerinde üst ya da sabit sınırı olan besin maddelerinin değeri yok: " +
                        feedList(missing.underUpperLimits) + ".");
    if (!missing.inRatios.empty())
        lines.push_back("Şu yem maddelerinde sınırı olan oranların besin maddelerinin değeri yok: " +
                        feedList(missing.inRatios) + ".");
    // Added once, after whichever sentences came before. It stands alone when the only gap is a
    // capped or ratio nutrient blank in every feed.
    if (!lines.empty() || missing.cappedInEveryFeed)
        lines.push_back(
            "Boş değer 0 sayılır: karşılanmış görünen bir sınır aşılmış ya da karşılanmamış olabilir.");
    return lines;
}

std::string valuesMissingNotice(const ValuesMissing& missing) {
    if (missing.empty()) return {};
    std::vector<std::string> paragraphs;
    if (!missing.inEveryFeed.empty()) paragraphs.push_back(inEveryFeedSentence(missing.inEveryFeed));
    // The returned vector lives until the loop ends, so its strings can be moved out.
    for (std::string& s : feedValuesMissingSentences(missing)) paragraphs.push_back(std::move(s));
    paragraphs.push_back(
        "Değerlerini Referans Matrisler > Matris İşlemleri > Matris Yazımı penceresinde giriniz.");
    // A blank line separates the paragraphs. If the only gap is a lower-limited nutrient blank in
    // every feed, there are two: its name and where to enter the value.
    return joined(paragraphs, "\n\n");
}

void tellValuesMissing(Prompter& prompter, const ValuesMissing& missing) {
    if (!missing.empty()) UYARI(prompter, std::nullopt, valuesMissingNotice(missing));
}

}  // namespace navo
