#include "core/library/feed_record.h"

#include <algorithm>

#include "core/common/ascii_case.h"
#include "core/common/number_text.h"
#include "core/common/utf8_text.h"
#include "core/library/feed_energy.h"

namespace navo {

namespace {

const std::string_view kWarning = "Uyarı...";

// The field that holds a feed's name in each library.
std::string_view nameFieldOf(const LibraryTable& table) {
    return table.layout().nameField;
}

void writeHeader(LibraryTable& table, std::size_t row, const FeedDialogResult& result, bool keepUid) {
    const std::string code = asciiUpper(table.layout().codeField);
    for (const auto& [field, value] : result.header) {
        // The code is the row's number, which the table keeps; a NASEM feed saved in place keeps its UID.
        if (asciiUpper(field) == code || (keepUid && asciiUpper(field) == "UID")) continue;
        if (const auto column = table.columnOf(field)) table.putCell(row, *column, value);
    }
}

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
    std::size_t next = table.leadFields();
    for (const NutrientDescription& d : table.descriptions()) {
        if (isBlank(d.abbreviation)) continue;
        std::string value;
        if (row && *row < table.rowCount() && next < table.columnCount()) value = table.cellText(*row, next);
        ++next;
        if (isBlank(value)) value = std::string(kNumberWidth, ' ');
        rows.push_back({d.number, d.name, d.abbreviation, d.unit,
                        row ? value : std::string(kNumberWidth, ' '), value, d.decimals});
    }
    return rows;
}

std::string copyName(std::string_view name) {
    const std::string trimmed = trimText(name);
    return utf8Left(trimmed, 28) + "-2";
}

std::optional<std::size_t> placeFeed(LibraryTable& table, std::size_t row, FeedPlacement placement,
                                     const FeedDialogResult& result) {
    std::size_t target = row;
    FeedDialogResult written = result;
    switch (placement) {
        case FeedPlacement::NewFeed:
            // The NRC 2001 library keeps its feeds in the order of its tables: a new one goes last.
            target =
                table.type() == LibraryType::NRC2001 ? table.rowCount() : std::min(row, table.rowCount());
            table.INSBLNKYM(target);
            break;
        case FeedPlacement::SaveAs: {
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

std::optional<std::string> nextInraCode(std::string_view code, const std::vector<std::string>& inUse) {
    const std::string trimmed = trimText(code);
    const std::string prefix = utf8Left(trimmed, 2);
    const std::string digits = utf8Mid(trimmed, 2);
    const std::size_t width = std::max<std::size_t>(digits.size(), 1);
    long long n = 0;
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

std::optional<InraCodeProposal> SYMGRUP(const LibraryTable& table, std::string_view prefix) {
    const auto column = table.columnOf("INR_FKOD");
    std::vector<std::string> codes;
    if (column)
        for (std::size_t r = 0; r < table.rowCount(); ++r)
            codes.push_back(trimText(table.cellText(r, *column)));
    auto prefixOf = [&](std::size_t r) { return utf8Left(codes[r], 2); };
    for (std::size_t r = 0; r < codes.size(); ++r) {
        if (prefixOf(r) != prefix) continue;
        // The group's first run of rows: the proposal follows its last code.
        std::size_t end = r;
        while (end + 1 < codes.size() && prefixOf(end + 1) == prefix) ++end;
        const auto code = nextInraCode(codes[end], codes);
        if (!code) return std::nullopt;
        return InraCodeProposal{*code, end + 2};
    }
    if (prefix == "VT" || prefix == "MN")
        return InraCodeProposal{std::string(prefix) + "0010", codes.size() + 1};
    return std::nullopt;
}

FeedForm::FeedForm(Rules rules, std::vector<FeedFormRow> rows,
                   std::vector<std::pair<std::string, std::string>> header)
    : rules_(std::move(rules)), rows_(std::move(rows)), header_(std::move(header)) {}

FeedForm::Rules FeedForm::rulesOf(LibraryType type, bool newFeed) {
    switch (type) {
        case LibraryType::INRA2018:
            return {2, 4, 2, "DM", "Kuru Madde oranı (% DM) girilmedi..."};
        case LibraryType::NASEM21:
            if (newFeed) return {2, 4, 2, "Fd_DM", "Kuru Madde yüzdesi (% DM) girilmedi..."};
            return {3, 3, 2, "Fd_DM", "Kuru Madde oranı (% KM) girilmedi..."};
        case LibraryType::NRC2001:
            return {4, 4, 3, "DM", "Kuru Madde oranı (% KM) girilmedi..."};
        case LibraryType::NQVZ27:
            break;
    }
    return {4, 4, 3, "KM"};
}

std::string FeedForm::headerValue(std::string_view field) const {
    for (const auto& [name, value] : header_)
        if (name == field) return value;
    return {};
}

std::string FeedForm::normaliseValue(std::size_t row, std::string_view typed) const {
    const std::string_view text = trimBlanks(typed);
    if (text.empty() || row >= rows_.size()) return std::string(kNumberWidth, ' ');
    return roundedTypedNumber(text, rows_[row].decimals, rules_.maxDecimals);
}

void FeedForm::setValue(std::size_t row, std::string_view typed) {
    if (row >= rows_.size()) return;
    std::string value = normaliseValue(row, typed);
    if (value == rows_[row].value) return;
    rows_[row].value = std::move(value);
    changed_ = true;
}

std::string FeedForm::normalisePrice(std::string_view typed) const {
    if (isBlank(typed)) return {};
    return SDAYA(trimBlanks(typed), rules_.priceDecimals);
}

std::string FeedForm::normaliseCount(std::string_view typed) const {
    if (isBlank(typed)) return {};
    return SDAYA(trimBlanks(typed), 0);
}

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
        if (!convertToDryMatter(prompter)) return false;
        changed_ = true;
    }
    FeedNutrientRows energyRows;
    for (const FeedFormRow& r : rows_) energyRows.push_back({r.abbreviation, r.unit, r.value, r.decimals});
    const bool estimated = prompter.ask(MessageKind::Question, kWarning,
                                        "Bazı Besin Maddeleri,\nGenel formüller uygulanarak hesaplansın mı?",
                                        Buttons::YesNo) == Answer::Yes;
    if (estimated) estimateEnergyValues(energyRows, groupName);
    estimateFeedDcad(energyRows);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].value != energyRows[i].value) {
            rows_[i].value = energyRows[i].value;
            changed_ = true;
        }
    return estimated;
}

std::optional<FeedDialogResult> FeedForm::save(Prompter& prompter, bool saveAs) {
    if (asFed_ && !convertToDryMatter(prompter)) return std::nullopt;
    FeedDialogResult result;
    for (const auto& [field, value] : header_) result.header.emplace_back(field, trimText(value));
    for (const FeedFormRow& r : rows_) result.values.push_back(r.value);
    result.saveAs = saveAs;
    changed_ = false;
    return result;
}

std::optional<FeedDialogResult> FeedForm::closeQuestion(Prompter& prompter, bool saveAs) {
    if (!changed_) return std::nullopt;
    if (prompter.ask(MessageKind::Question, kWarning,
                     "Seçili Yem Maddesinin içeriği değişti!\n\nKaydetmek istiyor musunuz?",
                     Buttons::YesNo) != Answer::Yes)
        return std::nullopt;
    return save(prompter, saveAs);
}

}  // namespace navo
