/*
 * Goes through the texts of a ration and builds the Turkish refusal for the first one with a
 * character that Windows-1254 cannot hold. One Finder passes through the feed rows, then the limit
 * rows, then the remaining parameter, description, matrix and model texts, and keeps the first
 * refusal it meets. The order of the checks therefore decides which text the user is told about.
 * Each check pairs a text with the place where it is shown, so the message can be built without
 * looking back at the ration.
 */
#include "core/ration/unheld_ration_text.h"

#include "core/common/shown_character.h"
#include "core/common/utf8_text.h"
#include "core/db/cp1254.h"
#include "core/ration/ration_problem.h"

namespace navo {

namespace {

// The widths of the ration table's text fields: what lies beyond them is cut when written, not refused.
constexpr std::size_t kFeedNameWidth = 30;
constexpr std::size_t kNutrientNameWidth = 15;
// Feed codes are cut to this width too, in checkFeeds.
constexpr std::size_t kUnitWidth = 11;
constexpr std::size_t kGroupNameWidth = 20;

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A row as its window shows it: by the name in its first cell ("Arpa" satırının), or by its number
// when it has none (3. satırın).
std::string rowName(std::string_view cell, std::size_t index) {
    // `index` counts from 0 and the window from 1, so a blank cell at index 2 gives "3. satırın".
    // A cell of blanks alone counts as having no name.
    const std::string name = trimText(cell);
    return name.empty() ? std::to_string(index + 1) + ". satırın" : quoted(name) + " satırının";
}

// The place of a row's cell as a window shows it: "Yem Maddesi Verileri" penceresinde "Arpa" satırının
// Yem maddesi adı (`column`: the column's name, or a column's caption followed by "sütunu").
std::string cellPlace(std::string_view window, std::string_view row, std::string_view column) {
    return quoted(window) + " penceresinde " + std::string(row) + " " + std::string(column);
}

// Holds at most one refusal, which stays once it is set. A new scan therefore needs a new Finder.
class Finder {
  public:
    // Looks at `text` (its first `width` characters when given) unless a refusal was found already.
    void check(const std::string& place, std::string_view text, std::size_t width = std::string::npos,
               std::string_view advice = kUnheldTextAdvice) {
        // Without this return, a later text that the file holds would overwrite the refusal with
        // nothing.
        if (found_) return;
        // The cut comes before the check, so a character that will not be written causes no
        // refusal: with width 11, an unheld character in twelfth place passes.
        const std::string written = width == std::string::npos ? std::string(text) : utf8Left(text, width);
        found_ = unheldTextRefusal(place, trimText(written), advice);
    }
    bool found() const { return found_.has_value(); }
    // Callable on an rvalue alone, because it moves the refusal out; the Finder is finished
    // afterwards.
    std::optional<std::string> result() && { return std::move(found_); }

  private:
    std::optional<std::string> found_;
};

void checkFeeds(const RationProblem& p, Finder& f) {
    // Stopping at the first refusal saves building places for rows that check() would ignore
    // anyway.
    for (std::size_t i = 0; i < p.feeds().size() && !f.found(); ++i) {
        const std::string& name = p.feedCell(i, FeedColumn::Name);
        f.check(cellPlace("Yem Maddesi Verileri", rowName(name, i), "Yem maddesi adı"), name, kFeedNameWidth);
        // The code is checked for INRA rations alone. The list of codes has its own length, so a
        // row beyond its end is skipped rather than read out of range.
        if (p.nutrientSystem() == NutrientSystem::Inra && i < p.feedNames().size())
            f.check(cellPlace("Yem Maddesi Verileri", rowName(name, i), "Yem maddesi kodu"), p.feedNames()[i],
                    kUnitWidth);
    }
}

void checkLimitRows(const RationProblem& p, Finder& f) {
    const auto& nutrients = p.limitRows(ProblemPart::Nutrients);
    for (std::size_t i = 0; i < nutrients.size() && !f.found(); ++i) {
        const std::string& name =
            p.limitRowCell(ProblemPart::Nutrients, i, columnIndex(NutrientColumn::Name));
        // Both cells of the row are placed by the nutrient's name, so a refused unit is reported
        // beside the name the user sees.
        const std::string row = rowName(name, i);
        f.check(cellPlace("Besin Maddesi Verileri", row, "Besin maddesi adı"), name, kNutrientNameWidth);
        f.check(cellPlace("Besin Maddesi Verileri", row, "Birim"),
                p.limitRowCell(ProblemPart::Nutrients, i, columnIndex(NutrientColumn::Unit)), kUnitWidth);
    }
    const auto& ratios = p.limitRows(ProblemPart::Ratios);
    for (std::size_t i = 0; i < ratios.size() && !f.found(); ++i) {
        // A ratio row has no name cell of its own, so the empty cell makes rowName fall back to
        // the number: index 0 gives "1. satırın".
        const std::string row = rowName({}, i);
        f.check(cellPlace("Besin Maddesi Oran Verileri Girişi", row, "Bölünen besin maddesi"),
                p.limitRowCell(ProblemPart::Ratios, i, columnIndex(RatioColumn::Numerator)),
                kNutrientNameWidth);
        f.check(cellPlace("Besin Maddesi Oran Verileri Girişi", row, "Bölen besin maddesi"),
                p.limitRowCell(ProblemPart::Ratios, i, columnIndex(RatioColumn::Denominator)),
                kNutrientNameWidth);
    }
    const auto& groups = p.limitRows(ProblemPart::Groups);
    // Groups are placed by row number, as the name is itself the text being checked.
    for (std::size_t i = 0; i < groups.size() && !f.found(); ++i)
        f.check(cellPlace("Yem Maddesi Grupları", rowName({}, i), "Yem maddesi grubu adı"),
                p.limitRowCell(ProblemPart::Groups, i, columnIndex(GroupColumn::Name)), kGroupNameWidth);
}

// Passes no width, so these texts are checked whole.
void checkLines(const RationProblem& p, Finder& f) {
    const auto& params = p.rationParams();
    const std::string report = quoted("Rapor Verileri") + " penceresinin ";
    // The two units are checked before the loop over all parameters, which meets them again. In
    // the other order the general place and advice would win over the box's name and "TL
    // yazınız.".
    if (params.size() > 2) f.check(report + "Para birimi", params[2], std::string::npos, "TL yazınız.");
    if (params.size() > 3) f.check(report + "Ağırlık birimi", params[3], std::string::npos, "Kg yazınız.");
    for (const std::string& item : params) f.check("Rasyonun rapor verileri", item);
    for (const std::string& item : p.animalDesc()) f.check("Rasyonun hayvan tanımı", item);
    for (std::size_t n = 0; n < p.matrix().size(); ++n)
        for (std::size_t i = 0; i < p.matrix()[n].size(); ++i) {
            // The matrix is bounded by its own sizes, not by the name lists, hence the two range
            // checks. A nutrient without a name leaves the row to be placed by its number.
            const std::string nutrient = n < p.nutrientNames().size() ? p.nutrientNames()[n] : std::string();
            const std::string feed = i < p.feeds().size() ? p.feedCell(i, FeedColumn::Name) : std::string();
            f.check(
                cellPlace("Aktif Matris Yazımı", rowName(nutrient, n), quoted(trimText(feed)) + " sütunu"),
                p.matrix()[n][i]);
        }
    for (const auto& row : p.groupMatrix())
        for (const std::string& cell : row) f.check("Yem maddesi gruplarının tanımı", cell);
    const ModelInputs& m = p.modelInputs();
    // A generic lambda, so the three page lists need not share one type.
    const auto checkPages = [&f](const auto& pages) {
        for (const auto& page : pages)
            for (const std::string& item : page) f.check("Gereksinim modelinin girdileri", item);
    };
    checkPages(m.aNrc89Inputs);
    checkPages(m.aBeefPageInputs);
    checkPages(m.aNrc01PageInputs);
}

}  // namespace

// cp1254UnheldCharacter gives the offending character, which is quoted after the whole value.
// `field` opens the sentence as it is, so it must read well directly before the quoted text.
std::optional<std::string> unheldTextRefusal(std::string_view field, std::string_view value,
                                             std::string_view advice) {
    const std::optional<std::string> character = cp1254UnheldCharacter(value);
    if (!character) return std::nullopt;
    return std::string(field) + " " + quoted(shownText(value)) +
           " içinde dosyaya yazılamayan bir karakter var: " + *character + ". " + std::string(advice);
}

std::optional<std::string> unheldRationTextRefusal(const RationProblem& problem) {
    Finder f;
    checkFeeds(problem, f);
    checkLimitRows(problem, f);
    checkLines(problem, f);
    // result() needs an rvalue, hence the move; it is the last use of `f`.
    return std::move(f).result();
}

}  // namespace navo
