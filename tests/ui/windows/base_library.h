// A base feed library in the session's data folder for the tests that add feeds to a ration through
// the feed picker: every nutrient field is described in "%", the feeds are the test's.
#pragma once

#include <vector>

#include "../../core/library/library_fixture.h"
#include "core/app/session.h"
#include "core/library/reference_matrix.h"
#include "support/temp_dir.h"

namespace navo::test {

struct BaseLibrary {
    BaseLibrary(Session& session, const std::vector<FeedRecord>& feeds) {
        std::vector<DescRow> desc;
        for (const auto& f : KMM_STRCREATE())
            if (f.name != "KOD" && f.name != "YM_ADI" && f.name != "FIATI" && f.name != "GRUBU")
                desc.push_back({f.name, "%"});
        writeDescriptions(dir.path(), LibraryType::NQVZ27, desc);
        writeMatrix(dir.path(), LibraryType::NQVZ27, feeds);
        session.folders.cDataRoot = dir.path();
    }
    TempDir dir;
};

}  // namespace navo::test
