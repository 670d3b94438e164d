// Imports the fuzz input as fixed-width and as delimited text into an in-memory table, exports what was
// read and imports that again: any text must be read or refused with its line named, never crash;
// every number read must fit its field (so that it is written back as read, never as stars), and an
// export must import again with as many rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "core/db/array_server.h"
#include "fuzz_folder.h"

namespace {

const std::vector<navo::DbfField> kFields = {{"AD", 'C', 10, 0}, {"FIYAT", 'N', 8, 2}, {"TARIH", 'D', 8, 0},
                                             {"VAR", 'L', 1, 0}, {"ADET", 'N', 4, 0},  {"NOT", 'M', 10, 0}};

// Stops the run when a number of the table does not fit its field.
void checkNumbers(const navo::ArrayServer& table) {
    for (const auto& row : table.data())
        for (std::size_t i = 0; i < kFields.size(); ++i)
            if (kFields[i].type == 'N') {
                const double* n = std::get_if<double>(&row[i]);
                if (!n || table.usual2String(*n, i + 1).find('*') != std::string::npos) std::abort();
            }
}

void roundTrip(const navo::ArrayServer& table, bool delimited) {
    navo::ArrayServer copy(kFields, table.data());
    const auto file = navo::fuzz::fuzzFolder("table_import_fuzz") / "KOPYA.TXT";
    if (!(delimited ? copy.copyDelimited(file) : copy.copySdf(file))) return;
    navo::ArrayServer back(kFields, {});
    if (!(delimited ? back.appendDelimited(file) : back.appendSdf(file))) std::abort();
    if (back.recCount() != table.recCount()) std::abort();
    checkNumbers(back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = navo::fuzz::inputFile("table_import_fuzz", "TABLO.TXT", data, size);
    navo::ArrayServer sdf(kFields, {});
    if (sdf.appendSdf(file)) roundTrip(sdf, false);
    checkNumbers(sdf);
    navo::ArrayServer csv(kFields, {});
    const char* delimiter = size > 0 && data[0] == ';' ? ";" : ",";
    if (csv.appendDelimited(file, delimiter)) roundTrip(csv, true);
    checkNumbers(csv);
    return 0;
}
