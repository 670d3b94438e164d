// `YMFIAKAYDET`: the prices typed into a ration's feed rows written back into the farm's feed library
// (the base library in nutrient system 1, the INRA library in system 2), so that the next ration built
// from the library starts with them. Only `FIATI` is written, and only where the number differs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace navo {

class Prompter;
class RationProblem;
class ReferenceMatrixServers;

// The question before the prices are written (a Yes/No box, caption "Uyarı...").
inline constexpr const char* kPriceSaveQuestion =
    "\nYem maddesi fiyatları değişti!\nTemel matrise kaydedilsin mi?";

// One library record as the price save sees it.
struct LibraryPriceRecord {
    std::uint32_t record = 0;  // the record number in the table
    std::string name;          // `YM_ADI`, trimmed
    std::string code;          // `INR_FKOD`, trimmed (INRA library)
    std::string price;         // `FIATI` as stored
};

struct PriceWrite {
    std::uint32_t record = 0;
    std::string text;  // the new `FIATI`
};

struct PricePlan {
    std::vector<PriceWrite> writes;
    std::vector<std::string> tooWide;  // feeds whose price does not fit the field
};

// Which records take which price. Nutrient system 1: the first record whose name equals the row's
// trimmed name. System 2: every record with the row's INRA code whose code, "-" and name give the row's
// name. A price is written as the row's price cell shows it, right-aligned in the field's width, only
// when its number differs from the record's; a price whose text does not fit the width is not written
// and its feed is named.
PricePlan planPriceSave(const RationProblem& problem, const std::vector<LibraryPriceRecord>& library,
                        unsigned priceWidth);

enum class PriceSaveResult {
    Written,    // the library holds the prices (or had them already)
    NotOpened,  // the library could not be opened (its opener told the user)
    Held,       // another program holds the library, or a change it left could not be ended: nothing
                // was written, the user was told
    Refused,    // a price does not fit: nothing was written, the notice named the feeds
    Failed      // the write failed: the library is as it was, the notice told why
};

// Writes the plan into a copy of the library table, which is then renamed over it, so an interrupted
// save leaves the library as it was. The library's pair is held from the read to the rename, and a
// change another program left waiting is ended first, as an open ends it.
PriceSaveResult saveFeedPrices(const RationProblem& problem, ReferenceMatrixServers& servers,
                               Prompter& prompter);

}  // namespace navo
