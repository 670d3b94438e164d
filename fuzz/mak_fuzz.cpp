// Reads the fuzz input as an NRC 2001 sample-ration file (".MAK"), reads its animal as the evaluation
// does, puts the rows into a sample ration, computes its footers and percentages, writes it back whole
// and reads that again: a damaged file must be refused or read, never crash, and what was written must
// read back with the same rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/common/utf8_text.h"
#include "core/nutrition/nrc/nrc2001_evaluation.h"
#include "core/nutrition/nrc/nrc_sample_file.h"
#include "fuzz_folder.h"
#include "silent_prompter.h"

namespace {

// A library row of a feed with 90 % dry matter, as the sample ration's conversions read it.
navo::SampleFeedRow feedRow() {
    navo::SampleFeedRow row(95, navo::DbfValue(0.0));
    row[5] = 90.0;
    return row;
}

// A text as a character field of `width` holds it, without the blanks that pad it.
std::string fitted(const std::string& text, std::size_t width) {
    return std::string(navo::trimRightBlanks(navo::utf8Left(text, width)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = navo::fuzz::inputFile("mak_fuzz", "ORNEK.MAK", data, size);
    auto read = navo::readSampleFile(file);
    auto* content = std::get_if<navo::SampleFileContent>(&read);
    if (!content) return 0;
    (void)navo::nrc2001AnimalFromArray(content->animal);

    navo::NrcSampleRation ration;
    ration.load(content->rows, std::vector<navo::SampleFeedRow>(content->rows.size(), feedRow()));
    ration.setBasisAsRead(content->dmBase.value_or(true));
    ration.setAnimalAsRead(content->lines, content->animal);
    navo::fuzz::SilentPrompter prompter;
    ration.refreshFooters();
    (void)ration.CALCPRCDM(prompter);

    const auto copy = navo::fuzz::fuzzFolder("mak_fuzz") / "KOPYA.MAK";
    if (navo::writeSampleFile(copy, ration, true)) return 0;
    auto again = navo::readSampleFile(copy);
    auto* back = std::get_if<navo::SampleFileContent>(&again);
    const auto& written = ration.rows();
    if (!back || back->rows.size() != written.size()) std::abort();
    // A new file has the program's own field widths: what was read comes back cut to them.
    for (std::size_t i = 0; i < written.size(); ++i)
        for (std::size_t c = 0; c < navo::kSampleColumns; ++c) {
            const std::size_t width = c == navo::RYM_NAME ? 35 : 11;
            if (fitted(back->rows[i][c], width) != fitted(written[i][c], width)) std::abort();
        }
    return 0;
}
