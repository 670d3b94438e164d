/*
 * Keeps the ordered list of nutrient rows behind a matrix's columns and applies the user's edits
 * to it: adding, deleting, moving and renaming. BMEKLE and INSBLNKREC only make room with a blank
 * row; BMEDIT gives it an abbreviation, and BOSKAYSIL drops the rows left blank. A move takes two
 * calls, BMSSEC to choose the row and BMSKAYDIR to place it, and edits in between keep the choice
 * on the same row or clear it. Edits gather in two change flags until markSaved clears them, while
 * takeSavedPair brings the rows' record of the disk up to date.
 */
#include "core/library/nutrient_columns.h"

#include <algorithm>

#include "core/common/ascii_case.h"
#include "core/common/messages.h"
#include "core/common/utf8_text.h"
#include "core/library/reference_matrix.h"

namespace navo {

namespace {

// Case and surrounding blanks do not count, so " ca " equals "CA". Two blank abbreviations are
// equal too.
bool sameAbbreviation(std::string_view a, std::string_view b) {
    return equalsIgnoringAsciiCase(trimBlanks(a), trimBlanks(b));
}

// The abbreviation alone decides whether a row counts as blank, even when its name or unit is
// filled in.
bool hasAbbreviation(const NutrientColumnRow& row) {
    return !isBlank(row.abbreviation);
}

}  // namespace

// The layout holds two spellings for dry matter, one used in the descriptions and one as the
// matrix field; either is accepted.
bool isDryMatterAbbreviation(LibraryType type, std::string_view abbreviation) {
    const LibraryLayout& layout = libraryLayout(type);
    return sameAbbreviation(abbreviation, layout.descDmAbbr) ||
           sameAbbreviation(abbreviation, layout.dmField);
}

// The own type is tested first, so an abbreviation that this type shares with another counts as
// its own and gives false.
bool isOtherDryMatterAbbreviation(LibraryType type, std::string_view abbreviation) {
    if (isDryMatterAbbreviation(type, abbreviation)) return false;
    for (const LibraryType other :
         {LibraryType::NQVZ27, LibraryType::NRC2001, LibraryType::INRA2018, LibraryType::NASEM21})
        if (isDryMatterAbbreviation(other, abbreviation)) return true;
    return false;
}

std::vector<std::string> fixedFieldNames(LibraryType type) {
    const auto fields = matrixFieldList(type);
    const std::size_t lead = libraryLayout(type).leadFields;
    std::vector<std::string> names;
    // The second bound guards against a field list shorter than the layout's lead count.
    for (std::size_t i = 0; i < lead && i < fields.size(); ++i) names.push_back(fields[i].name);
    return names;
}

bool nutrientColumnsFixed(LibraryType type) {
    return type == LibraryType::NRC2001;
}

DescriptionList::DescriptionList(LibraryType type, std::vector<NutrientColumnRow> rows)
    : type_(type), rows_(std::move(rows)) {}

// The chosen row and the blank-row flag outlive a save; only the two change flags are cleared.
void DescriptionList::markSaved() {
    bmChange_ = false;
    alan3Deg_ = false;
}

// The identity is taken after every save, but disk positions change only when the matrix table was
// rebuilt. Rows "A", blank, "B" then get column 1, none and column 2, because a blank row has no
// column in the rebuilt table.
void DescriptionList::takeSavedPair(const PairIdentity& identity, bool rebuilt) {
    readIdentity_ = identity;
    if (!rebuilt) return;
    std::size_t column = 0;
    for (NutrientColumnRow& r : rows_) {
        if (!hasAbbreviation(r)) {
            r.diskColumn.reset();
            r.diskField.clear();
            continue;
        }
        r.diskColumn = ++column;
        r.diskField = asciiUpper(trimBlanks(r.abbreviation));
    }
}

bool DescriptionList::isDryMatter(std::size_t row) const {
    return row < rows_.size() && isDryMatterAbbreviation(type_, rows_[row].abbreviation);
}

// Numbers are one-based: the row at index 0 gets 1. Rows before the given index must already be
// numbered correctly.
void DescriptionList::renumberFrom(std::size_t row) {
    for (std::size_t i = row; i < rows_.size(); ++i) rows_[i].number = static_cast<unsigned>(i + 1);
}

void DescriptionList::insertBlank(std::size_t at) {
    at = std::min(at, rows_.size());
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), NutrientColumnRow{});
    renumberFrom(at);
    // The chosen row keeps being the same row.
    if (nSecKayit_ && *nSecKayit_ >= at) ++*nSecKayit_;
}

// The first blank row anywhere in the list is reused before a new one is appended, so repeated
// calls do not pile up blanks.
std::optional<std::size_t> DescriptionList::BMEKLE() {
    if (structureFixed()) return std::nullopt;
    lBosKayit_ = true;
    const auto blank =
        std::find_if(rows_.begin(), rows_.end(), [](const auto& r) { return !hasAbbreviation(r); });
    if (blank != rows_.end()) return static_cast<std::size_t>(blank - rows_.begin());
    insertBlank(rows_.size());
    return rows_.size() - 1;
}

std::optional<std::size_t> DescriptionList::INSBLNKREC(std::size_t current) {
    if (rows_.empty() || structureFixed()) return std::nullopt;
    lBosKayit_ = true;
    current = std::min(current, rows_.size() - 1);
    // The blank goes in front of the current row, except that dry matter is never pushed down:
    // with dry matter at index 0 as the current row, the blank lands at 1.
    const std::size_t at = isDryMatter(current) ? current + 1 : current;
    insertBlank(at);
    return at;
}

std::optional<std::size_t> DescriptionList::BMDELETE(Prompter& prompter, std::size_t current) {
    if (rows_.empty() || current >= rows_.size() || structureFixed()) return std::nullopt;
    if (isDryMatter(current)) {
        ERRMESS(prompter, std::nullopt, trimText(rows_[current].abbreviation) + " reserve BM, silmeyiniz!");
        return std::nullopt;
    }
    if (prompter.ask(MessageKind::Question, "Uyarı...", "Seçili besin maddesi siliniyor!",
                     Buttons::YesNoDefaultNo) != Answer::Yes)
        return std::nullopt;
    const bool described = hasAbbreviation(rows_[current]);
    if (described && prompter.ask(MessageKind::Question, "Uyarı...",
                                  "Seçili besin maddesi silinirse, bu alan\nReferans Matris'den de "
                                  "kaldırılacak!\n\nYaptığınız işlemden emin misisniz?",
                                  Buttons::YesNoDefaultNo) != Answer::Yes)
        return std::nullopt;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(current));
    if (described) {
        bmChange_ = true;
        alan3Deg_ = true;
    }
    // Erasing shifts the later rows up, so a choice at 4 becomes 3 when row 2 goes; deleting the
    // chosen row itself ends the choice.
    if (nSecKayit_) {
        if (*nSecKayit_ == current)
            nSecKayit_.reset();
        else if (*nSecKayit_ > current)
            --*nSecKayit_;
    }
    if (rows_.empty()) return std::nullopt;
    // The last row was deleted, so no later row needs a new number and the cursor moves to the new
    // last row.
    if (current >= rows_.size()) return rows_.size() - 1;
    renumberFrom(current);
    return current;
}

bool DescriptionList::BMSSEC(Prompter& prompter, std::size_t current) {
    if (current >= rows_.size() || structureFixed()) return false;
    if (isDryMatter(current)) {
        prompter.show(MessageKind::Information, "Uyarı...",
                      trimText(rows_[current].abbreviation) + " rezerve alan, kaydırmaya çalışmayınız...");
        return false;
    }
    nSecKayit_ = current;
    return true;
}

std::optional<std::size_t> DescriptionList::BMSKAYDIR(std::size_t current) {
    if (!nSecKayit_ || rows_.empty()) return std::nullopt;
    const std::size_t source = *nSecKayit_;
    // The choice is used up even when the row turns out to stay in place, so another move needs
    // BMSSEC again.
    nSecKayit_.reset();
    current = std::min(current, rows_.size() - 1);
    // The row goes in front of the current one, never above the dry-matter row.
    const std::size_t destination = isDryMatter(current) ? current + 1 : current;
    // In front of itself or of the row after it, it stays where it is.
    if (destination == source || destination == source + 1) return std::nullopt;
    NutrientColumnRow moved = std::move(rows_[source]);
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(source));
    // The destination was counted with the source still in the list. In A B C D, moving index 0 in
    // front of index 3 inserts at 2 after the erase, giving B C A D.
    const std::size_t at = destination > source ? destination - 1 : destination;
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(moved));
    renumberFrom(0);
    bmChange_ = true;
    alan3Deg_ = true;
    return at;
}

void DescriptionList::BOSKAYSIL() {
    const auto firstBlank =
        std::find_if(rows_.begin(), rows_.end(), [](const auto& r) { return !hasAbbreviation(r); });
    if (firstBlank != rows_.end()) {
        // The disk columns must be looked at before the erase below, which discards that knowledge
        // along with the rows.
        for (auto it = firstBlank; it != rows_.end(); ++it) {
            // A blank row read from the table stands for a column on disk: without it the columns after
            // it would lose their description, so the matrix table is rebuilt without that column.
            if (!hasAbbreviation(*it) && it->diskColumn) {
                bmChange_ = true;
                alan3Deg_ = true;
            }
        }
        // Removing several rows can shift any position, so the choice is dropped rather than
        // adjusted.
        nSecKayit_.reset();
        std::erase_if(rows_, [](const auto& r) { return !hasAbbreviation(r); });
        renumberFrom(0);
    }
    lBosKayit_ = false;
}

bool DescriptionList::ALANSEEK(std::string_view abbreviation) const {
    return std::any_of(rows_.begin(), rows_.end(),
                       [&](const auto& r) { return sameAbbreviation(r.abbreviation, abbreviation); });
}

// Both checks of a new abbreviation come before any write, so a refusal also leaves the name, unit
// and decimals of the same change unapplied.
bool DescriptionList::BMEDIT(Prompter& prompter, std::size_t row, const NutrientPropertyChange& change) {
    if (row >= rows_.size()) return false;
    if (change.LADEG) {
        // The matrix's leading fields have no row in this list, so ALANSEEK alone would miss a
        // clash with them.
        const auto fixed = fixedFieldNames(type_);
        const bool taken =
            ALANSEEK(change.SKISALTMA) || std::any_of(fixed.begin(), fixed.end(), [&](const std::string& f) {
                return sameAbbreviation(f, change.SKISALTMA);
            });
        if (taken) {
            prompter.show(MessageKind::Information, "Uyarı...",
                          "Girilen besin maddesi Referans Matriste mevcut!");
            return false;
        }
        // Another library type reserves that abbreviation for its dry matter: a nutrient of that name
        // here would be mistaken for dry matter.
        if (isOtherDryMatterAbbreviation(type_, change.SKISALTMA)) {
            prompter.show(MessageKind::Information, "Uyarı...",
                          trimText(change.SKISALTMA) +
                              " başka bir kütüphane türünde Kuru Madde'nin kısaltmasıdır; yeni bir besin "
                              "maddesine verilemez. Başka bir kısaltma giriniz.");
            return false;
        }
    }
    NutrientColumnRow& r = rows_[row];
    if (change.LADEG) {
        // The row's disk column and field stay as they were; they name the old column until
        // takeSavedPair follows a rebuild.
        r.abbreviation = trimText(change.SKISALTMA);
        alan3Deg_ = true;
        bmChange_ = true;
    }
    if (change.LBDEG) {
        r.name = change.SBMADI;
        r.unit = change.SBRIM;
        r.decimals = change.decimals;
        bmChange_ = true;
    }
    return change.LADEG || change.LBDEG;
}

// A row past the end yields blank values of the same widths. Unset decimals also give blanks,
// which keeps them distinct from a stored 0.
std::vector<std::string> DescriptionList::dialogValues(std::size_t row) const {
    if (row >= rows_.size()) return {padRight("", 30), padRight("", 15), padRight("", 11), padRight("", 5)};
    const NutrientColumnRow& r = rows_[row];
    return {padRight(r.name, 30), padRight(r.abbreviation, 15), padRight(r.unit, 11),
            r.decimals ? padLeft(std::to_string(*r.decimals), 5) : padRight("", 5)};
}

}  // namespace navo
