/*
 * Converts the published table in two steps, first rows into library records and then records into
 * the model's feeds. Column positions are resolved once, before any row is read, so a missing
 * column stops the run at once. Blank numbers stay distinguishable from zero in the model values,
 * and the second step refuses a record that lacks a code the model needs.
 */
#include "published_nasem_feeds.h"

#include <charconv>
#include <string>

#include "core/common/utf8_text.h"
#include "shipped_libraries.h"

namespace navo::shipped {

namespace {

// The whole trimmed text must be a number: "12.5 %" parses up to the blank, the end pointer falls
// short and the value is refused. from_chars ignores the locale, so the decimal sign is a point
// everywhere.
std::optional<double> publishedNumber(const CsvTable& csv, std::string_view feed, std::string_view column,
                                      std::string_view text) {
    text = trimBlanks(text);
    if (text.empty()) return std::nullopt;
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        throw GeneratorError(csv.fileName + ": " + std::string(feed) + ", " + std::string(column) + ": \"" +
                             std::string(text) + "\" is no number");
    return v;
}

}  // namespace

std::vector<NasemLibraryRecord> publishedNasemRecords(const CsvTable& csv) {
    // Runs parallel to kFdCodeNames: entry c is the table position of code c, which the loop over
    // the values relies on.
    std::vector<std::size_t> columns;
    for (std::string_view code : kFdCodeNames) columns.push_back(csv.column(nasemPublishedColumn(csv, code)));
    const std::size_t uid = csv.column("UID"), index = csv.column("Fd_Index"), name = csv.column("Fd_Name");
    const std::size_t category = csv.column("Fd_Category"), type = csv.column("Fd_Type");
    const std::size_t conc = csv.column("Fd_Conc");
    std::vector<NasemLibraryRecord> records;
    for (const auto& row : csv.rows) {
        NasemLibraryRecord r;
        r.UID = trimText(row[uid]);
        r.Fd_Name = trimText(row[name]);
        // The name is set before the first number is read, because the error message quotes it. A
        // blank index becomes 0.
        r.Fd_Index = publishedNumber(csv, r.Fd_Name, "Fd_Index", row[index]).value_or(0);
        r.Fd_Categry = nasemCategory(trimText(row[category]));
        // Only the exact text "Forage" gives "Kaba Yem"; every other text, a blank one included,
        // gives "Kesif Yem".
        r.Fd_Type = trimText(row[type]) == "Forage" ? "Kaba Yem" : "Kesif Yem";
        r.Fd_Conc = publishedNumber(csv, r.Fd_Name, "Fd_Conc", row[conc]).value_or(0);
        for (std::size_t c = 0; c < kFdCodeCount; ++c)
            r.values.emplace_back(std::string(kFdCodeNames[c]),
                                  publishedNumber(csv, r.Fd_Name, csv.columns[columns[c]], row[columns[c]]));
        records.push_back(std::move(r));
    }
    return records;
}

std::vector<NasemFeed> publishedNasemFeeds(const CsvTable& csv) {
    std::vector<NasemFeed> feeds;
    for (const NasemLibraryRecord& r : publishedNasemRecords(csv)) {
        auto made = makeNasemFeed(r);
        if (const auto* missing = std::get_if<MissingFeedCode>(&made))
            throw GeneratorError(csv.fileName + ": " + missing->message());
        // The missing-code case has thrown by now, so the variant holds a feed and can be moved
        // from.
        feeds.push_back(std::get<NasemFeed>(std::move(made)));
    }
    return feeds;
}

}  // namespace navo::shipped
