// One feed of a library in a form: its header fields and one row per described nutrient with its value,
// the rules by which the feed-record dialogs change, convert and hand back the feed, and the placing of a
// handed-back feed into the editor's table (in place, as a copy after it, or as a new feed).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/prompter.h"
#include "core/library/inra_groups.h"
#include "core/library/library_table.h"

namespace navo {

// One nutrient row of a feed form.
struct FeedFormRow {
    double code = 0;           // KOD: NUM of the description record
    std::string name;          // NAME
    std::string abbreviation;  // ABRRE
    std::string unit;          // UNIT
    std::string original;      // OVALUE: the value as loaded; blank in a new feed
    std::string value;         // AVALUE: the value the user edits
    unsigned decimals = 0;     // DECIM
};

// `GETSERDATA`'s rows: one per description record with an abbreviation, in table order; the k-th of
// them takes the k-th nutrient value of `row` (blank once the values are used up, and for a new feed,
// which has no row). A record without an abbreviation gives no row and takes no value.
std::vector<FeedFormRow> feedFormRows(const LibraryTable& table, std::optional<std::size_t> row);

// What a saved form hands back: the header fields by library field name, the value of each nutrient
// row (value i goes to nutrient field i of the library) and whether it is saved as a new feed.
struct FeedDialogResult {
    std::vector<std::pair<std::string, std::string>> header;
    std::vector<std::string> values;
    bool saveAs = false;
};

// How a handed-back feed enters the table.
enum class FeedPlacement {
    NewFeed,  // a new feed at the current row (appended in the NRC 2001 library)
    SaveAs,   // a copy after the current row, named with "-2"
    Save      // the current row changed in place
};

// Writes a form's result into the table and marks it changed; the row written, or nothing when the
// row does not exist. A copy is named with the first 28 characters of the name and "-2"; the code field
// stays the row's number (a NASEM feed saved in place keeps its `FD_INDEX` so), and a NASEM feed saved
// in place keeps its `UID`. Nutrient fields beyond the handed values keep
// what they held.
std::optional<std::size_t> placeFeed(LibraryTable& table, std::size_t row, FeedPlacement placement,
                                     const FeedDialogResult& result);

// The name of a save-as copy: at most the first 28 characters of the trimmed name, then "-2".
std::string copyName(std::string_view name);

// The code of an INRA feed saved as a copy: the number after the two-letter group prefix plus one,
// keeping the width of the digits ("FV0099" -> "FV0100"), passing over codes in use; nothing when the
// code would not fit the 8 characters of `INR_FKOD`.
std::optional<std::string> nextInraCode(std::string_view code, const std::vector<std::string>& inUse);

// `SYMGRUP` of a new INRA feed: the code proposed for a group prefix and `DWIRECNO`, the position
// (from 1) of the row after the group's first run of rows. The code follows the last code of that run
// (`nextInraCode`); a library without the prefix gets the prefix + "0010" at the end ("VT0010"). None
// when the next code would not fit the code field.
struct InraCodeProposal {
    std::string code;
    std::size_t position = 0;
};
std::optional<InraCodeProposal> SYMGRUP(const LibraryTable& table, std::string_view prefix);
// The same on the trimmed `INR_FKOD` of every row, in row order.
std::optional<InraCodeProposal> SYMGRUP(const std::vector<std::string>& codes, std::string_view prefix);
// The trimmed `INR_FKOD` of every row of an INRA library, in row order (empty for other libraries).
std::vector<std::string> inraCodes(const LibraryTable& table);

// The values of a library field a form's list offers: each non-blank value once, trimmed, in the order
// met (the group list of the base library, the category and class lists of the NRC and NASEM libraries).
std::vector<std::string> libraryValues(const LibraryTable& table, std::string_view field);
// A list as a form shows it: the items sorted, after the prompt when there is one.
std::vector<std::string> listChoices(std::vector<std::string> items, std::string_view prompt = {});
// The code a new feed's form shows (the NASEM index proposal too): the number of the editor row it
// will take, `row` counting from 0.
std::string newFeedCode(std::size_t row);

// The prompts the lists of the new-feed forms show until something is chosen.
inline constexpr char kInraTypePrompt[] = "< Bir YM Tipi Seç >";
inline constexpr char kInraGroupPrompt[] = "< Bir YM Grubu Seç >";
inline constexpr char kNasemCategoryPrompt[] = "< Bir Kategori Seçiniz >";
inline constexpr char kNasemTypePrompt[] = "< Bir Yem Tipi Seçiniz >";

// The rules of a feed form, without its window: the rows, the header fields, the basis of the typed
// values, the change flag and the three ends (save, save as new, cancel).
class FeedForm {
  public:
    // `maxDecimals`: the most decimals a value keeps (base and NRC 4, INRA 2, NASEM edit 3, new 2);
    // `writtenDecimals`: the decimals an as-fed conversion writes; `priceDecimals`: the decimals of a
    // typed price; `dmAbbreviation`: the dry-matter row ("KM", "DM", "Fd_DM").
    struct Rules {
        unsigned maxDecimals = 4;
        unsigned writtenDecimals = 4;
        unsigned priceDecimals = 3;
        std::string dmAbbreviation = "KM";
        std::string dmMessage = "Kuru Madde oranı (% KM) girilmedi...";
        // The fields a new feed must have before "Kaydet" takes it, each with the prompt its list shows
        // (a prompt counts as nothing chosen), and the message when one is missing.
        std::vector<std::pair<std::string, std::string>> required = {};
        std::string missingChoice = {};
        // A copy takes the next free INRA code after the feed's own (`nextInraCode`).
        bool nextCodeOnCopy = false;
        // A feed name keeps no "-" (the INRA libraries): each becomes "_".
        bool dashlessName = false;
    };

    FeedForm(Rules rules, std::vector<FeedFormRow> rows,
             std::vector<std::pair<std::string, std::string>> header);

    static Rules rulesOf(LibraryType type, bool newFeed);
    // The form of row `row` of the table (a new feed's form when `newFeed`): the library's rules, the
    // rows paired with the descriptions, and the codes in use a copy's code must pass. The header fields
    // are the window's to fill.
    // The price field's width is that of the table's price field.
    static FeedForm of(const LibraryTable& table, std::size_t row, bool newFeed);

    const std::vector<FeedFormRow>& rows() const { return rows_; }
    const std::vector<std::pair<std::string, std::string>>& header() const { return header_; }
    std::string headerValue(std::string_view field) const;
    const Rules& rules() const { return rules_; }

    // `YYCHANGE`: something changed since the form opened or was saved.
    bool changed() const { return changed_; }
    void setChanged(bool changed) { changed_ = changed; }
    // The basis of the typed values: false dry matter ("KM Esasında"), true as fed ("Havada Kuru").
    bool asFed() const { return asFed_; }
    void setAsFed(bool asFed) { asFed_ = asFed; }

    // `CELLEDIT`: stores a typed value, read by the one number rule (readTypedNumber), rounded once to the
    // row's DECIM (at most the form's decimals) and written with the form's decimals (nutrientValueText);
    // blank for an emptied value. Sets the change flag when the value changed. False, the value as it
    // was, for a text that is no number ("1.2.3", "10<TAB>20"), one the value's text cannot hold, or one
    // with a fraction in a row of 0 decimals ("2,5").
    bool setValue(std::size_t row, std::string_view typed);
    // `FDELETE`: blanks the value.
    void clearValue(std::size_t row) { setValue(row, ""); }
    // A typed price as number text with the form's price decimals (decimals beyond them cut, a comma read
    // as the point); blank stays blank. Nothing for a text that is no number ("1.2.3"), a negative price
    // or one above highestPrice(): such a text is never cut to fit.
    std::optional<std::string> normalisePrice(std::string_view typed) const;
    // The largest price the library's price field holds with the form's price decimals (99999.99 in the
    // 8 characters of an INRA price).
    double highestPrice() const;
    // The refusal of a typed price, naming the field by `caption` with the text as typed: a text that is
    // no number as such ("Fiyatı bir sayı olmalıdır: 1.234,5"), any other with the range ("Fiatı 0 ile
    // 99999.99 arasında olmalıdır: -3").
    std::string priceRefusal(std::string_view caption, std::string_view typed) const;
    // A typed feed name as the library keeps it.
    std::string normaliseName(std::string_view typed) const;
    // A typed concentration (the concentrate share of a NASEM feed, %) as number text without decimals;
    // blank stays blank. Nothing for a text that is no whole number from 0 to 100 ("1.2.3", "1,5", "-3",
    // "150"): a fraction is never cut away.
    std::optional<std::string> normaliseCount(std::string_view typed) const;
    // The refusal of a typed concentration: "Konsantrasyon 0 ile 100 arasında bir tam sayı olmalıdır: 1,5",
    // or for a text that is no number "Konsantrasyon bir sayı olmalıdır: 4a5".
    static std::string countRefusal(std::string_view caption, std::string_view typed);
    // Stores a header field's text; sets the change flag when it changed.
    void setHeader(std::string_view field, std::string text);
    // The check before a new feed is saved: false, after the form's message, when a required field is
    // blank or still shows its prompt.
    bool checkChoices(Prompter& prompter) const;

    // `HKTODM_CALC` on the form's rows: every non-blank value but the dry-matter row's becomes its
    // dry-matter value; blanks stay blank. False, after the dry-matter message, when the dry-matter value
    // is missing or 0; then nothing changes. Afterwards the basis is dry matter.
    bool convertToDryMatter(Prompter& prompter);

    // The "&Hesapla" run of a new own-library feed: refuses an all-blank feed ("Henüz veriler
    // girilmedi..."), converts as-fed values (stopping when there is no dry matter), asks whether the
    // energies are to be estimated and fills the blank energy rows and NFC, then estimates the DCAD
    // whatever the answer. True when the energies were estimated.
    bool estimate(Prompter& prompter, std::string_view groupName);

    // `DOKAYDET` / `DOFKAYDET`: the feed to hand back (as-fed values converted first), or nothing when
    // the conversion failed; clears the change flag on success. An INRA copy goes back with the next
    // free code of its group; when that code would not fit, a message and nothing.
    std::optional<FeedDialogResult> save(Prompter& prompter, bool saveAs);
    // `SONKONT`: when something changed, asks whether to save. `closes` is false when the question was
    // cancelled or the save failed (the form stays open as it is); `saved` is the feed to hand back.
    struct CloseAnswer {
        bool closes = true;
        std::optional<FeedDialogResult> saved;
    };
    CloseAnswer closeQuestion(Prompter& prompter, bool saveAs);

  private:
    Rules rules_;
    std::vector<FeedFormRow> rows_;
    std::vector<std::pair<std::string, std::string>> header_;
    std::vector<std::string> codesInUse_;
    unsigned priceWidth_ = kNumberWidth;  // the characters of the library's price field
    bool changed_ = false;
    bool asFed_ = false;
};

// The feed type and group lists of a new INRA feed and what a choice in them makes of its form: the
// group list offered, the code proposed for the group (`SYMGRUP`) with `DWIRECNO`, the group handed
// back, and whether the descriptive fields (form, growth stage, its detail) can be typed. Every choice
// sets the form's change flag; a new type clears the code and the group first.
class InraFeedChoice {
  public:
    InraFeedChoice(const LibraryTable& table, FeedForm& form);

    // The type list: the prompt, "Kaba yem", "Konsantre yem", "Mineral", "Vitamin".
    static std::vector<std::string> types();
    void chooseType(std::string_view type);
    void chooseGroup(std::string_view group);

    // The group list: the prompt and the groups of a roughage or concentrate type; empty (and the list
    // off) for no type, minerals and vitamins.
    const std::vector<std::string>& groups() const { return groups_; }
    // Whether form, growth stage and detail can be typed: only for roughages; a prompt leaves it.
    bool describedEnabled() const { return described_; }
    // The proposed code (the form's `INR_FKOD`), blank while there is none.
    std::string code() const { return form_.headerValue("INR_FKOD"); }
    // `DWIRECNO`: the position (from 1) after the chosen group's first run of rows; 0 until a proposal.
    std::size_t position() const { return position_; }
    // The last choice proposed a code (the name is then next to type).
    bool proposed() const { return proposed_; }

  private:
    void propose(std::string_view prefix);

    FeedForm& form_;
    std::vector<std::string> codes_;
    std::string type_;
    std::vector<std::string> groups_;
    bool described_ = true;
    std::size_t position_ = 0;
    bool proposed_ = false;
};

}  // namespace navo
