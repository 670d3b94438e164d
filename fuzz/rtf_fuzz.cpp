// Reads the fuzz input as an RTF file of the report pad and writes what it read back: damaged RTF must
// be refused or read, never crash, and what was read must survive its own round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/reports/rtf_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const auto doc = navo::readRtf(in);
    if (!doc) return 0;
    const auto back = navo::readRtf(navo::writeRtf(*doc));
    if (!back || back->plainText() != doc->plainText()) std::abort();
    return 0;
}
