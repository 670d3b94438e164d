// The published NASEM 2021 feed library (the generator's source table) read as the NASEM model's
// library records, with the names as published, the categories in the library's Turkish texts and the
// feed types "Kaba Yem" / "Kesif Yem". Tests and the model's evaluator take their feeds from here.
#pragma once

#include <string_view>
#include <vector>

#include "core/nutrition/nasem/nasem_feed.h"
#include "csv_table.h"

namespace navo::shipped {

// One record per published feed, in table order; every model code gets its published column's value
// (a blank one as blank). A value that is no number or a missing column stops the generator.
std::vector<NasemLibraryRecord> publishedNasemRecords(const CsvTable& feeds);

// The model's feeds of every published record; a record the model cannot use stops the generator.
std::vector<NasemFeed> publishedNasemFeeds(const CsvTable& feeds);

}  // namespace navo::shipped
