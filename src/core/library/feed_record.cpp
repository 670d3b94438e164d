/*
 * Takes one feed from a library table into an editable form and writes the edited result back.
 * feedFormRows pairs the table's nutrient columns with their descriptions, FeedForm holds those
 * rows with the header fields, and save turns them into a FeedDialogResult that placeFeed writes
 * to a row. Nutrient values travel by position alone, so the order in which the rows were read
 * must survive until they are written. Two flags steer the form: one records unsaved changes, the
 * other says that the values are still as fed and must be converted before they are handed back.
 * For new INRA feeds, InraFeedChoice turns a chosen type or group into a proposed code and puts it
 * into the same form's header.
 */
#include "core/library/feed_record.h"

#include <algorithm>
#include <cmath>

#include "core/common/ascii_case.h"
#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/library/feed_energy.h"

namespace navo {

namespace {

const std::string_view kWarning = "Uyarı...";

// The field that holds a feed's name in each library.
std::string_view nameFieldOf(const LibraryTable& table) {
    return table.layout().nameField;
}

// Field names are compared in upper case, so the skipped fields are recognised however the form
// spells them. A header field for which the table finds no column is passed over silently.
void writeHeader(LibraryTable& table, std::size_t row, const FeedDialogResult& result, bool keepUid) {
    const std::string code = asciiUpper(table.layout().codeField);
    for (const auto& [field, value] : result.header) {
        // The code is the row's number, which the table keeps; a NASEM feed saved in place keeps its UID.
        if (asciiUpper(field) == code || (keepUid && asciiUpper(field) == "UID")) continue;
        if (const auto column = table.columnOf(field)) table.putCell(row, *column, value);
    }
}

// The inverse of the column walk in feedFormRows: value i goes to the i-th column after the lead
// fields. A blank becomes an empty cell text, while any other value is trimmed and right-aligned
// to the number width. Values past the last column are dropped.
void writeValues(LibraryTable& table, std::size_t row, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t column = table.leadFields() + i;
        if (column >= table.columnCount()) break;
        table.putCell(row, column,
                      isBlank(values[i]) ? std::string() : padLeft(trimBlanks(values[i]), kNumberWidth));
    }
}

}  // namespace

std::vector<FeedFormRow> feedFormRows(const LibraryTable& table, std::optional<std::size_t> row) {
    std::vector<FeedFormRow> rows;
    // Walks the nutrient columns separately from the descriptions, because a description without
    // an abbreviation must not use up a column. With 3 lead fields and the abbreviations "A", ""
    // and "B", A reads column 3 and B reads column 4.
    std::size_t next = table.leadFields();
    for (const NutrientDescription& d : table.descriptions()) {
        if (isBlank(d.abbreviation)) continue;
        std::string value;
        if (row && *row < table.rowCount() && next < table.columnCount()) value = table.cellText(*row, next);
        // Advances even when nothing was read, so the pairing does not depend on whether a row was
        // given.
        ++next;
        // A blank is held as a full width of spaces, the same text setValue stores for an emptied
        // value. Clearing a blank row therefore compares equal and does not count as a change.
        if (isBlank(value)) value = std::string(kNumberWidth, ' ');
        rows.push_back({d.number, d.name, d.abbreviation, d.unit,
                        row ? value : std::string(kNumberWidth, ' '), value, d.decimals});
    }
    return rows;
}

std::string copyName(std::string_view name) {
    const std::string trimmed = trimText(name);
    // Cuts by characters rather than bytes, so a Turkish letter is not split. The result has at
    // most 30 characters: "Arpa" gives "Arpa-2", and a 40-character name keeps 28 before the
    // suffix.
    return utf8Left(trimmed, 28) + "-2";
}

std::optional<std::size_t> placeFeed(LibraryTable& table, std::size_t row, FeedPlacement placement,
                                     const FeedDialogResult& result) {
    std::size_t target = row;
    // Works on a copy because SaveAs renames the feed, and the caller's result must stay as it was
    // handed in.
    FeedDialogResult written = result;
    switch (placement) {
        case FeedPlacement::NewFeed:
            // The NRC 2001 library keeps its feeds in the order of its tables: a new one goes last.
            target =
                table.type() == LibraryType::NRC2001 ? table.rowCount() : std::min(row, table.rowCount());
            // The target was limited to the row count, so a current row past the end, or an empty
            // table, puts the new feed last.
            table.INSBLNKYM(target);
            break;
        case FeedPlacement::SaveAs: {
            // Tested before the table is touched, so a refused copy leaves no inserted row behind.
            if (row >= table.rowCount()) return std::nullopt;
            target = row + 1;
            table.INSBLNKYM(target);
            for (auto& [field, value] : written.header)
                if (asciiUpper(field) == asciiUpper(nameFieldOf(table))) value = copyName(value);
            break;
        }
        case FeedPlacement::Save:
            if (row >= table.rowCount()) return std::nullopt;
            break;
    }
    writeHeader(table, target, written,
                placement == FeedPlacement::Save && table.type() == LibraryType::NASEM21);
    writeValues(table, target, written.values);
    table.RMCHANGE(true);
    return target;
}

// Counts upward from the code's own number until a free code turns up. "FV0099" has the digits
// "0099", so the width is 4 and n is 99; the next number, "100", is padded to "0100" and gives
// "FV0100". The width is only a minimum: "FV999999" would become the 9-character "FV1000000",
// which ends the search with nothing. That length limit also guarantees that the loop stops.
std::optional<std::string> nextInraCode(std::string_view code, const std::vector<std::string>& inUse) {
    const std::string trimmed = trimText(code);
    const std::string prefix = utf8Left(trimmed, 2);
    const std::string digits = utf8Mid(trimmed, 2);
    const std::size_t width = std::max<std::size_t>(digits.size(), 1);
    long long n = 0;
    // Characters other than digits are skipped in the number but still count towards the width.
    for (char c : digits)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    for (;;) {
        std::string next = std::to_string(++n);
        if (next.size() < width) next.insert(0, width - next.size(), '0');
        next = prefix + next;
        if (utf8CharCount(next) > 8) return std::nullopt;
        if (std::find(inUse.begin(), inUse.end(), next) == inUse.end()) return next;
    }
}

// Blank codes are kept, so that index r in the list is row r of the table. SYMGRUP relies on this
// when it turns an index into a position.
std::vector<std::string> inraCodes(const LibraryTable& table) {
    std::vector<std::string> codes;
    if (table.type() != LibraryType::INRA2018) return codes;
    if (const auto column = table.columnOf("INR_FKOD"))
        for (std::size_t r = 0; r < table.rowCount(); ++r)
            codes.push_back(trimText(table.cellText(r, *column)));
    return codes;
}

std::optional<InraCodeProposal> SYMGRUP(const LibraryTable& table, std::string_view prefix) {
    return SYMGRUP(inraCodes(table), prefix);
}

// Looks only at the first unbroken run of the prefix to find the place, but tests the new code
// against the whole list. With FV0010, FV0011, MN0010, FV0012 and the prefix FV, the run ends at
// index 1; FV0012 is taken further down, so the proposal is FV0013 at position 3.
std::optional<InraCodeProposal> SYMGRUP(const std::vector<std::string>& codes, std::string_view prefix) {
    auto prefixOf = [&](std::size_t r) { return utf8Left(codes[r], 2); };
    for (std::size_t r = 0; r < codes.size(); ++r) {
        if (prefixOf(r) != prefix) continue;
        // The group's first run of rows: the proposal follows its last code.
        std::size_t end = r;
        while (end + 1 < codes.size() && prefixOf(end + 1) == prefix) ++end;
        const auto code = nextInraCode(codes[end], codes);
        if (!code) return std::nullopt;
        // The row after the run has index end + 1 counting from 0, hence end + 2 counting from 1.
        return InraCodeProposal{*code, end + 2};
    }
    // A group with no feed in the library yet starts at code 10, placed after the last row (as the
    // vitamins and minerals do), so that no new feed is saved without a code.
    return InraCodeProposal{std::string(prefix) + "0010", codes.size() + 1};
}

std::vector<std::string> libraryValues(const LibraryTable& table, std::string_view field) {
    std::vector<std::string> values;
    const auto column = table.columnOf(field);
    if (!column) return values;
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        std::string value = trimText(table.cellText(r, *column));
        // Duplicates are found by exact text after trimming, so spellings that differ in case stay
        // separate entries.
        if (!value.empty() && std::find(values.begin(), values.end(), value) == values.end())
            values.push_back(std::move(value));
    }
    return values;
}

std::vector<std::string> listChoices(std::vector<std::string> items, std::string_view prompt) {
    // Sorting compares bytes, so names beginning with a non-ASCII letter such as "Ç" come after
    // those beginning with "Z" or "z". The prompt is inserted afterwards to keep it at the top.
    std::sort(items.begin(), items.end());
    if (!prompt.empty()) items.insert(items.begin(), std::string(prompt));
    return items;
}

std::string newFeedCode(std::size_t row) {
    return std::to_string(row + 1);
}

FeedForm::FeedForm(Rules rules, std::vector<FeedFormRow> rows,
                   std::vector<std::pair<std::string, std::string>> header)
    : rules_(std::move(rules)), rows_(std::move(rows)), header_(std::move(header)) {}

// The INRA entries name their members and leave writtenDecimals at its default of 4. The other
// entries are positional, so reordering the members of Rules would silently shift their values.
FeedForm::Rules FeedForm::rulesOf(LibraryType type, bool newFeed) {
    switch (type) {
        case LibraryType::INRA2018:
            if (newFeed)
                return {.maxDecimals = 2,
                        .priceDecimals = 2,
                        .dmAbbreviation = "DM",
                        .dmMessage = "Kuru Madde oranı (% DM) girilmedi...",
                        .required = {{"GRUBU", kInraGroupPrompt}, {"YM_ADI", ""}},
                        .missingChoice = "Henüz Yem Tipi/Grubu seçilmedi...",
                        .dashlessName = true};
            return {.maxDecimals = 2,
                    .priceDecimals = 2,
                    .dmAbbreviation = "DM",
                    .dmMessage = "Kuru Madde oranı (% DM) girilmedi...",
                    .nextCodeOnCopy = true,
                    .dashlessName = true};
        case LibraryType::NASEM21:
            if (newFeed)
                return {
                    // In order: maxDecimals, writtenDecimals, priceDecimals, the dry-matter row,
                    // its message, the required fields and the message for a missing choice.
                    2,
                    4,
                    2,
                    "Fd_DM",
                    "Kuru Madde yüzdesi (% DM) girilmedi...",
                    {{"FD_NAME", ""}, {"FD_CATEGRY", kNasemCategoryPrompt}, {"FD_TYPE", kNasemTypePrompt}},
                    "Yem Tipi/Kategorisi seçilmedi..."};
            return {3, 3, 2, "Fd_DM", "Kuru Madde oranı (% KM) girilmedi..."};
        case LibraryType::NRC2001:
            return {4, 4, 3, "DM", "Kuru Madde oranı (% KM) girilmedi..."};
        case LibraryType::NQVZ27:
            break;
    }
    // Reached for NQVZ27; the dry-matter message and all later members keep the defaults of Rules.
    return {4, 4, 3, "KM"};
}

// For a new feed the row number is ignored and all values start blank. Codes in use are collected
// only where a copy needs a new one. A library without a price field leaves the price width at the
// full number width.
FeedForm FeedForm::of(const LibraryTable& table, std::size_t row, bool newFeed) {
    FeedForm form(rulesOf(table.type(), newFeed),
                  feedFormRows(table, newFeed ? std::nullopt : std::optional(row)), {});
    if (form.rules_.nextCodeOnCopy) form.codesInUse_ = inraCodes(table);
    const std::string_view priceField = table.layout().priceField;
    if (const auto column = priceField.empty() ? std::nullopt : table.columnOf(priceField))
        form.priceWidth_ = std::min<unsigned>(table.fields()[*column].width, kNumberWidth);
    return form;
}

// Matches the field name exactly, including case. A field that was never set reads the same as one
// set to empty text.
std::string FeedForm::headerValue(std::string_view field) const {
    for (const auto& [name, value] : header_)
        if (name == field) return value;
    return {};
}

// Validates before storing, so a refused text leaves both the row and the change flag alone. A row
// index past the end is refused as well.
bool FeedForm::setValue(std::size_t row, std::string_view typed) {
    if (row >= rows_.size()) return false;
    // A value may be negative (a feed's NE_K); a text that is no number, a number the value cannot hold
    // or a fraction in a whole-number row is refused.
    std::string value = std::string(kNumberWidth, ' ');
    if (readTypedNumber(typed).status != NumberTextStatus::Blank) {
        auto number =
            nutrientValueText(typed, rows_[row].decimals, rules_.maxDecimals, numberUnitOf(rows_[row].unit));
        if (!number) return false;
        value = std::move(*number);
    }
    // The comparison is between the written texts, not the numbers. Typing a value that comes out
    // as the same text succeeds without marking the form changed.
    if (value == rows_[row].value) return true;
    rows_[row].value = std::move(value);
    changed_ = true;
    return true;
}

std::optional<std::string> FeedForm::normalisePrice(std::string_view typed) const {
    if (readTypedNumber(typed).status == NumberTextStatus::Blank) return std::string();
    // A price has no sign, and is never wider than its field once written with its decimals.
    std::optional<std::string> price = typedNumberText(typed, rules_.priceDecimals, NumberSign::Unsigned);
    // Its decimals kept: "12345678.00" fits 11 characters, but not the own library's 3 decimals.
    const double halfStep = 0.5 * std::pow(10.0, -static_cast<double>(rules_.priceDecimals));
    // highestPrice comes from floating-point powers, so the limit gets half a step of tolerance.
    // With a limit of 99999.99 the comparison is against 99999.995: the limit itself passes and
    // 100000.00 is refused.
    if (price && numberTextValue(trimBlanks(*price)) > highestPrice() + halfStep) return std::nullopt;
    return price;
}

double FeedForm::highestPrice() const {
    // The whole digits left beside the point and the decimals, all nines.
    const unsigned decimals = rules_.priceDecimals;
    // The width must also hold the point. Width 8 with 2 decimals leaves 5 whole digits, giving
    // 100000 - 0.01 = 99999.99. A field too narrow for that still counts as one whole digit, and
    // the test keeps the unsigned subtraction from wrapping round.
    const unsigned whole = priceWidth_ > decimals + 1 ? priceWidth_ - decimals - (decimals > 0 ? 1 : 0) : 1;
    return std::pow(10.0, whole) - std::pow(10.0, -static_cast<double>(decimals));
}

std::string FeedForm::priceRefusal(std::string_view caption, std::string_view typed) const {
    return boxRefusal(caption, typed,
                      std::string(caption) + " 0 ile " + formatFixed(highestPrice(), rules_.priceDecimals) +
                          " arasında olmalıdır: " + quotedText(trimBlanks(typed)));
}

std::string FeedForm::normaliseName(std::string_view typed) const {
    std::string name(typed);
    if (rules_.dashlessName) std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

std::optional<std::string> FeedForm::normaliseCount(std::string_view typed) const {
    return concentrationText(typed);
}

std::string FeedForm::countRefusal(std::string_view caption, std::string_view typed) {
    return boxRefusal(
        caption, typed,
        std::string(caption) + " 0 ile 100 arasında bir tam sayı olmalıdır: " + quotedText(trimBlanks(typed)),
        NumberUnit::PerCent);
}

// A field not yet in the header is appended and counts as a change, even when its text is empty.
void FeedForm::setHeader(std::string_view field, std::string text) {
    for (auto& [name, value] : header_)
        if (name == field) {
            if (value == text) return;
            value = std::move(text);
            changed_ = true;
            return;
        }
    header_.emplace_back(std::string(field), std::move(text));
    changed_ = true;
}

// Stops at the first missing field, and the message is the same whichever one it is. An entry with
// an empty prompt only has to be non-blank. Forms whose rules require nothing pass without a
// message.
bool FeedForm::checkChoices(Prompter& prompter) const {
    for (const auto& [field, prompt] : rules_.required) {
        const std::string value = trimText(headerValue(field));
        if (value.empty() || value == prompt) {
            prompter.show(MessageKind::Information, kWarning, rules_.missingChoice);
            return false;
        }
    }
    return true;
}

// Converts a separate copy of the rows and takes the values back only on success, matching them by
// index. It does not look at the basis itself, so callers test asFed first; a second run would
// convert values that are already dry matter. The change flag is left to the caller.
bool FeedForm::convertToDryMatter(Prompter& prompter) {
    FeedNutrientRows energyRows;
    for (const FeedFormRow& r : rows_) energyRows.push_back({r.abbreviation, r.unit, r.value, r.decimals});
    if (!HKTODM_CALC(energyRows, rules_.writtenDecimals, rules_.dmAbbreviation)) {
        prompter.show(MessageKind::Information, kWarning, rules_.dmMessage);
        return false;
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i].value = energyRows[i].value;
    asFed_ = false;
    return true;
}

bool FeedForm::estimate(Prompter& prompter, std::string_view groupName) {
    const bool allBlank =
        std::all_of(rows_.begin(), rows_.end(), [](const FeedFormRow& r) { return isBlank(r.value); });
    if (allBlank) {
        prompter.show(MessageKind::Information, kWarning, "Henüz veriler girilmedi...");
        return false;
    }
    if (asFed_) {
        // The conversion comes before the question, so it stays in the form even when the user
        // then declines the estimate.
        if (!convertToDryMatter(prompter)) return false;
        changed_ = true;
    }
    // Copied only now, so that the estimates work on dry-matter values.
    FeedNutrientRows energyRows;
    for (const FeedFormRow& r : rows_) energyRows.push_back({r.abbreviation, r.unit, r.value, r.decimals});
    const bool estimated = prompter.ask(MessageKind::Question, kWarning,
                                        "Bazı Besin Maddeleri,\nGenel formüller uygulanarak hesaplansın mı?",
                                        Buttons::YesNo) == Answer::Yes;
    if (estimated) estimateEnergyValues(energyRows, groupName);
    estimateFeedDcad(energyRows);
    // Copies back only the values that differ, so a run that fills in nothing does not mark the
    // form changed by itself.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].value != energyRows[i].value) {
            rows_[i].value = energyRows[i].value;
            changed_ = true;
        }
    return estimated;
}

// The copy's code is settled before the conversion, so a code that does not fit leaves the values
// on their as-fed basis. After a successful save of as-fed values the form itself holds dry
// matter.
std::optional<FeedDialogResult> FeedForm::save(Prompter& prompter, bool saveAs) {
    std::optional<std::string> copyCode;
    if (saveAs && rules_.nextCodeOnCopy) {
        // The copy takes the next free code of the feed's group; the form keeps the feed's own.
        copyCode = nextInraCode(headerValue("INR_FKOD"), codesInUse_);
        if (!copyCode) {
            prompter.show(MessageKind::Information, kWarning,
                          "Yeni yem maddesi kodu 8 karakteri aşıyor! Kod verilemedi.");
            return std::nullopt;
        }
    }
    if (asFed_ && !convertToDryMatter(prompter)) return std::nullopt;
    FeedDialogResult result;
    for (const auto& [field, value] : header_)
        result.header.emplace_back(field, copyCode && field == "INR_FKOD" ? *copyCode : trimText(value));
    // Every row is handed over, blanks included, because writeValues finds the column from the
    // position in this list.
    for (const FeedFormRow& r : rows_) result.values.push_back(r.value);
    result.saveAs = saveAs;
    changed_ = false;
    return result;
}

// An unchanged form and a discarded one both give the default answer, which closes with nothing to
// hand back. Discarding does not reset the change flag.
FeedForm::CloseAnswer FeedForm::closeQuestion(Prompter& prompter, bool saveAs) {
    if (!changed_) return {};
    switch (askSaveChanges(prompter, kWarning,
                           "Seçili Yem Maddesinin içeriği değişti!\n\nKaydetmek istiyor musunuz?")) {
        case SaveBeforeClose::Save: {
            auto saved = save(prompter, saveAs);
            // A save that was refused keeps the form open, so the user can supply what was
            // missing.
            const bool closes = saved.has_value();
            return {closes, std::move(saved)};
        }
        case SaveBeforeClose::Discard:
            return {};
        case SaveBeforeClose::Cancel:
            break;
    }
    return {false, std::nullopt};
}

// ---- The type and group lists of a new INRA feed.

InraFeedChoice::InraFeedChoice(const LibraryTable& table, FeedForm& form)
    : form_(form), codes_(inraCodes(table)) {}

std::vector<std::string> InraFeedChoice::types() {
    return {kInraTypePrompt, "Kaba yem", "Konsantre yem", "Mineral", "Vitamin"};
}

// Code and group are cleared before anything is proposed, since propose writes the new code into
// the same header. The position is not reset, so proposed() tells whether it belongs to the
// current choice.
void InraFeedChoice::chooseType(std::string_view type) {
    // Set explicitly because setHeader raises the flag only when a text differs, while every
    // choice here counts as a change.
    form_.setChanged(true);
    type_ = trimText(type);
    proposed_ = false;
    groups_.clear();
    form_.setHeader("INR_FKOD", "");
    form_.setHeader("GRUBU", "");
    if (type_ == kInraTypePrompt) return;
    // Only roughages have form, growth stage and its detail; what was typed there stays all the same.
    described_ = type_ == "Kaba yem";
    // These two types have no group list: the type itself is stored as the group, whether or not a
    // code could be proposed.
    if (type_ == "Mineral" || type_ == "Vitamin") {
        propose(type_ == "Mineral" ? "MN" : "VT");
        form_.setHeader("GRUBU", type_);
        return;
    }
    bool known = false;
    for (const InraGroup& g : inraGroups())
        if (g.type == type_ && g.group != type_) {
            // The prompt goes in with the first matching group, so a type without groups leaves
            // the list empty rather than showing a prompt alone.
            if (!known) groups_.push_back(kInraGroupPrompt);
            known = true;
            groups_.emplace_back(g.group);
        }
}

void InraFeedChoice::chooseGroup(std::string_view group) {
    form_.setChanged(true);
    proposed_ = false;
    const std::string chosen = trimText(group);
    // The code of another group never stays with this one.
    form_.setHeader("INR_FKOD", "");
    if (chosen == kInraGroupPrompt) {
        form_.setHeader("GRUBU", "");
        return;
    }
    // Only a group of the list the chosen type offers counts.
    for (const InraGroup& g : inraGroups())
        if (g.type == type_ && g.group == chosen) {
            form_.setHeader("GRUBU", chosen);
            propose(g.prefix);
            return;
        }
}

// Both callers clear the code and the proposed flag first. When no code fits, returning early
// therefore leaves the code blank and the choice unproposed. The codes searched were read when
// this object was built, so rows added to the table later are not considered.
void InraFeedChoice::propose(std::string_view prefix) {
    const auto proposal = SYMGRUP(codes_, prefix);
    if (!proposal) return;
    form_.setHeader("INR_FKOD", proposal->code);
    position_ = proposal->position;
    proposed_ = true;
}

}  // namespace navo
