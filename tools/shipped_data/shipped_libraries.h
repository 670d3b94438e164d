// The shipped feed libraries, built from the published feed-composition figures: the NASEM 2021
// library as published, and the NRC 2001 library derived from the same figures. Each library is a
// matrix table and its nutrient-description table, written plain through the program's own DBF layer;
// the program enciphers a matrix table at its first use.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/dbf_table.h"
#include "csv_table.h"

namespace navo::shipped {

// One table to write: its file name, fields and records (values in field order; nothing is blank).
struct ShippedTable {
    std::string fileName;
    std::vector<DbfField> fields;
    std::vector<std::vector<DbfValue>> records;
};

// The date every shipped table carries in its header, so that the files come out the same byte for
// byte whenever they are made.
inline constexpr DbfDate kShippedTableDate{2026, 12, 1};

// The source files in the sources folder.
inline constexpr std::string_view kNasemFeedsFile = "nasem2021_feed_library.csv";
inline constexpr std::string_view kNasemDescriptionsFile = "nasem2021_descriptions.csv";
inline constexpr std::string_view kNrcDescriptionsFile = "nrc2001_descriptions.csv";
inline constexpr std::string_view kOwnFeedsFile = "own_feeds.csv";
inline constexpr std::string_view kOwnDescriptionsFile = "nqvz_descriptions.csv";
inline constexpr std::string_view kInraDescriptionsFile = "inra2018_descriptions.csv";

// TSBM (% of dry matter) holds this many Mcal of digestible energy per kg per percent.
inline constexpr double kDigestibleEnergyPerTdn = 0.04409;

// "NASEMKUMAD.DBF" and "NASEMBMDESC.DBF": the published feeds in index order.
std::vector<ShippedTable> buildNasemLibrary(const CsvTable& feeds, const CsvTable& descriptions);
// "ONRC01KUMAD.DBF" and "ONRC01BMDESC.DBF": the feeds that are not for calves only, with the NRC 2001
// digestibilities and energy values computed from their composition.
std::vector<ShippedTable> buildNrcLibrary(const CsvTable& feeds, const CsvTable& descriptions);
// "MATKUMAD7.DBF" and "NQVZBMDESC7.DBF": the own library's feeds (`own`) with the figures of their
// published feeds, the energy values estimated from the digestible energy.
std::vector<ShippedTable> buildOwnLibrary(const CsvTable& nasem, const CsvTable& own,
                                          const CsvTable& descriptions);
// "IFUSKUMAD.DBF" and "IFUSBMDESC.DBF": the same feeds in INRA group order with the composition their
// published feeds give; the values of the INRA feed evaluation stay blank.
std::vector<ShippedTable> buildInraLibrary(const CsvTable& nasem, const CsvTable& own,
                                           const CsvTable& descriptions);
// All four libraries from the source files of `sources`.
std::vector<ShippedTable> buildShippedTables(const std::filesystem::path& sources);

// Writes each table into `folder` (created when missing), each as a whole new file renamed into
// place, with the fixed header date.
void writeShippedTables(const std::vector<ShippedTable>& tables, const std::filesystem::path& folder);

// A published name longer than the 35 characters of the name fields, shortened: "X (Fed to calves
// only)" becomes "X (calves)", and "high starch", "low starch", "med starch" become "high st.",
// "low st.", "med st.". A name that fits is returned as it is.
std::string shortFeedName(std::string_view name);
// The Turkish category text of a published category, which the NASEM model tests; stops the
// generator for a category it does not know.
std::string nasemCategory(std::string_view published);
// The published column that holds the values of a NASEM model code ("Fd_CPARU_A" -> "Fd_CPARU",
// "Fd_RUP_CP" -> "Fd_RUP_base"): the column the library generator fills that code's field from. Stops
// the generator when `feeds` has no such column.
std::string nasemPublishedColumn(const CsvTable& feeds, std::string_view code);
// Whether a published feed is for calves only, which the NRC 2001 library leaves out.
bool isCalfOnlyFeed(std::string_view category, std::string_view name);

}  // namespace navo::shipped
