/*
 * Reads the farm table and the ration register one after the other and turns their records into
 * captioned lines. The two reads are independent: the half whose table could not be read stays
 * unset, and the other is still filled. URETICIDETAYI needs both halves and sets them side by side
 * in fixed-width rows.
 */
#include "core/farms/report_header.h"

#include <algorithm>

#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"
#include "core/farms/farm_table.h"
#include "core/farms/farm_text.h"
#include "core/farms/ration_register.h"
#include "core/farms/table_io.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

struct Captioned {
    const char* report;
    const char* detail;
};

}  // namespace

FarmRationLines farmRationLines(const Folders& folders, const FarmState& farm, Prompter& prompter,
                                const fs::path& rationFile, HeaderStyle style, std::string* farmTitle) {
    const bool report = style == HeaderStyle::Report;
    FarmRationLines out;

    if (const auto farms = readFarms(folders, prompter)) {
        // The stored, blank-padded values, as the table holds them.
        FarmRecord r;
        // The first record with the current code wins. When none matches, r keeps its default
        // values and the nine lines are still built from it.
        for (const auto& f : *farms)
            if (farms::trimmed(f.OPERCODE) == farm.cFarmCode) {
                r = f;
                break;
            }
        const auto stored = [](const std::string& v, std::size_t width) { return padRight(v, width); };
        // Values keep their full field width here. In URETICIDETAYI's left column of 35 characters
        // "İşletmeci: " takes 11, so 24 of the producer's 35 remain.
        const std::pair<Captioned, std::string> lines[] = {
            {{"İşletme kodu: ", "İşletme Kodu: "}, stored(r.OPERCODE, 15)},
            {{"İşletmeci: ", "İşletmeci: "}, stored(r.PRODUCER, 35)},
            {{"Adres-1: ", "Adres-1: "}, stored(r.ADRESS1, 35)},
            {{"Adres-2: ", "Adres-2: "}, stored(r.ADRESS2, 35)},
            {{"Adres-3: ", "Adres-3: "}, stored(r.ADRESS3, 35)},
            {{"Posta kodu: ", "Posta Kodu: "}, stored(r.POSTCODE, 15)},
            {{"Tel: ", "Tel: "}, stored(r.TELNUMBR, 15)},
            {{"Fax: ", "Fax: "}, stored(r.FAXNUMBR, 15)},
            {{"e-mail: ", "E-Mail: "}, stored(r.EMAIL, 35)},
        };
        out.farm.emplace();
        for (const auto& [caption, value] : lines)
            out.farm->push_back(std::string(report ? caption.report : caption.detail) + value);
        // The code comes from the farm state, not from r, so it stands in the title even when no
        // record matched.
        if (farmTitle)
            *farmTitle = TRUPPER(farm.cFarmCode + " İşletme") + " (" + farms::trimmed(r.PRODUCER) + ")";
    }

    if (const auto records = readRegister(folders, farm, prompter)) {
        out.ration.emplace();
        // The records the code list and the code look-up take for this file, the code's record first.
        for (const RegisterRecord* record :
             recordsNaming(folders, *records, rationFile.filename().string())) {
            const RegisterRecord& r = *record;
            // Each record adds six lines in the report style and five in the detail style, so two
            // records make 12 or 10.
            out.ration->push_back(std::string(report ? "Rasyon kodu: " : "Rasyon Kodu: ") + r.RASCODE);
            out.ration->push_back(std::string(report ? "Rasyon adı: " : "Rasyon Adı: ") + r.RASNAME);
            if (report) out.ration->push_back("Veritabanı tipi: " + r.RASVTYPE);
            out.ration->push_back(std::string(report ? "Başlatma tarihi: " : "Başlatma Tarihi: ") +
                                  registerDateText(r.STRTDATE));
            out.ration->push_back(std::string(report ? "Bitirme tarihi: " : "Bitirme Tarihi: ") +
                                  registerDateText(r.FINIDATE));
            out.ration->push_back(std::string(report ? "Dosya adı: " : "Dosya Adı: ") + r.FILENAME);
        }
        // A register that was read gives at least this line, which keeps a missing record apart
        // from an unset `ration`.
        if (out.ration->empty())
            out.ration->push_back(report ? "Rasyon kodu: Bu rasyonun kaydı yok..."
                                         : "Bu Rasyonun Kaydı Yok...");
    }
    return out;
}

std::vector<std::string> URETICIDETAYI(const Folders& folders, const FarmState& farm, Prompter& prompter,
                                       const fs::path& rationFile, std::string& cReportFarmTitle) {
    // A local takes the title first: farmRationLines sets it even when the register then fails,
    // and cReportFarmTitle must keep its value when the result is empty.
    std::string title;
    const FarmRationLines lines =
        farmRationLines(folders, farm, prompter, rationFile, HeaderStyle::Report, &title);
    if (!lines.farm || !lines.ration) return {};
    cReportFarmTitle = title;
    std::vector<std::string> out;
    // The longer side sets the row count: nine farm lines beside one record's six give 9 rows, the
    // last three blank on the right.
    const std::size_t n = std::max(lines.farm->size(), lines.ration->size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string left = i < lines.farm->size() ? (*lines.farm)[i] : std::string();
        const std::string right = i < lines.ration->size() ? (*lines.ration)[i] : std::string();
        out.push_back(padRight(left, 35) + " " + padRight(right, 45));
    }
    return out;
}

}  // namespace navo
