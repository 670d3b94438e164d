#include "core/entry/price_save.h"

#include <filesystem>

#include "core/common/atomic_file.h"
#include "core/common/messages.h"
#include "core/common/utf8_text.h"
#include "core/entry/feed_rules.h"
#include "core/library/crypt_db_server.h"
#include "core/library/pair_identity.h"
#include "core/library/reference_matrix.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"

namespace navo {

namespace fs = std::filesystem;

PricePlan planPriceSave(const RationProblem& problem, const std::vector<LibraryPriceRecord>& library,
                        unsigned priceWidth) {
    PricePlan plan;
    const bool inra = problem.nutrientSystem() == NutrientSystem::Inra;
    for (std::size_t i = 0; i < problem.feedCount(); ++i) {
        const std::string name = trimText(problem.feedCell(i, FeedColumn::Name));
        const std::string& priceCell = problem.feedCell(i, FeedColumn::Price);
        const double price = cellNumber(priceCell);
        // The price goes in as the grid shows it, decimals and all, right-aligned in the field.
        const std::string shown = trimText(priceCell);
        const bool fits = utf8CharCount(shown) <= priceWidth;
        const std::string code = feedKeyOfName(name, problem.nutrientSystem());
        bool tooWide = false;
        for (const LibraryPriceRecord& r : library) {
            const bool match = inra ? r.code == code && r.code + "-" + r.name == name : r.name == name;
            if (!match) continue;
            if (cellNumber(r.price) != price) {
                if (fits)
                    plan.writes.push_back({r.record, padLeft(shown, priceWidth)});
                else
                    tooWide = true;
            }
            if (!inra) break;
        }
        if (tooWide) plan.tooWide.push_back(name);
    }
    return plan;
}

namespace {

// The library's records and the width of its price field, read through the shared opener.
bool readLibrary(ReferenceMatrixServers& servers, bool inra, std::vector<LibraryPriceRecord>& records,
                 unsigned& width, fs::path& file) {
    if (!(inra ? servers.FUSRMDFOPEN() : servers.RMDATAFOPEN())) return false;
    CRYPTDBSERVER& t = *servers.oRefMatrixServer;
    file = t.path();
    const std::size_t pricePos = t.fieldPos("FIATI");
    width = pricePos > 0 ? t.fields()[pricePos - 1].width : 11;
    const std::size_t codePos = t.fieldPos("INR_FKOD");
    for (t.goTop(); !t.eof(); t.skip()) {
        LibraryPriceRecord r;
        r.record = t.recNo();
        r.name = trimText(asString(t.fieldGet("YM_ADI")));
        if (codePos > 0) r.code = trimText(asString(t.fieldGet(codePos)));
        r.price = asString(t.fieldGet("FIATI"));
        records.push_back(std::move(r));
    }
    servers.closeAll();
    return pricePos > 0;
}

// The servers' openers leave the held pair to its holder while the object lives.
class HeldPairOpens {
  public:
    HeldPairOpens(ReferenceMatrixServers& servers, LibraryType type) : servers_(servers) {
        servers_.setHeldPair(type);
    }
    ~HeldPairOpens() { servers_.setHeldPair(std::nullopt); }
    HeldPairOpens(const HeldPairOpens&) = delete;
    HeldPairOpens& operator=(const HeldPairOpens&) = delete;

  private:
    ReferenceMatrixServers& servers_;
};

}  // namespace

PriceSaveResult saveFeedPrices(const RationProblem& problem, ReferenceMatrixServers& servers,
                               Prompter& prompter) {
    const bool inra = problem.nutrientSystem() == NutrientSystem::Inra;
    // The library is held from its read to the rename of its copy: another program's restore or rebuild
    // waits, and this save never puts back a table that was replaced after it was read.
    const LibraryType type = inra ? LibraryType::INRA2018 : LibraryType::NQVZ27;
    const auto hold = holdPairForSave(prompter, servers.farmFolder(), type, std::nullopt);
    if (!hold) return PriceSaveResult::Held;
    const HeldPairOpens opens(servers, type);
    std::vector<LibraryPriceRecord> records;
    unsigned width = 11;
    fs::path file;
    if (!readLibrary(servers, inra, records, width, file)) return PriceSaveResult::NotOpened;
    const PricePlan plan = planPriceSave(problem, records, width);
    if (!plan.tooWide.empty()) {
        UYARI(prompter, std::nullopt,
              "Fiyatı temel matrisin FIATI alanına (" + std::to_string(width) +
                  " karakter) sığmayan yem maddeleri:\n" + joinLines(plan.tooWide) +
                  "\n\nFiyatlar kaydedilmedi.");
        return PriceSaveResult::Refused;
    }
    if (plan.writes.empty()) return PriceSaveResult::Written;

    // The prices go into a copy beside the library, created exclusively under a fresh name (a link
    // planted beside the library is never written through), which then takes the library's place.
    ReplacementFile work(file);
    const auto fail = [&](const std::string& why) {
        work.discard();
        MESS2(prompter, file.filename().string() + " dosyası kaydedilemedi! : " + why);
        return PriceSaveResult::Failed;
    };
    if (!work.created() || !work.copyFrom(file)) return fail(work.error());
    {
        SilentPrompter quiet;
        CRYPTDBSERVER copy(quiet);
        copy.setLibraryType(type);
        if (!copy.open(work.tempPath(), DbShare::Exclusive, DbAccess::ReadWrite))
            return fail(copy.status() ? copy.status()->description : std::string());
        for (const PriceWrite& w : plan.writes)
            if (!copy.goTo(w.record) || !copy.fieldPut("FIATI", w.text))
                return fail(copy.status() ? copy.status()->description : std::string());
        if (!copy.commit()) return fail(copy.status() ? copy.status()->description : std::string());
        copy.close();
    }
    if (!work.commit()) return fail(work.error());
    return PriceSaveResult::Written;
}

}  // namespace navo
