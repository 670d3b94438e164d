#include "core/nutrition/nrc/nrc_sample_file.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/common/array_helpers.h"
#include "core/common/number_cell_text.h"
#include "core/common/prompter.h"
#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"
#include "core/db/table_rewrite.h"
#include "core/dialogs/feed_picker_list.h"
#include "core/dialogs/picker_commands.h"
#include "core/library/crypt_db_server.h"
#include "core/library/reference_matrix.h"
#include "core/nutrition/sample_ration_limits.h"

namespace navo {

namespace {

std::string fileName(const std::filesystem::path& path) {
    return path.filename().string();
}

SampleFileError notSampleFile(const std::filesystem::path& path) {
    return {fileName(path) + " dosyası bir NAVO_Qvz 2.7 örnek rasyon dosyası değil..."};
}

// The characters of a UTF-8 text (the field counts Windows-1254 characters, one byte each).
std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string elementWritten(const Nrc2001Element& e) {
    if (const bool* b = std::get_if<bool>(&e)) return *b ? ".T." : ".F.";
    const auto& text = std::get<std::string>(e);
    return text.empty() ? "nil" : text;
}

// The items of an `ANIMDESC` text: split at "," after trimming.
std::vector<std::string> animDescItems(const DbfValue& value) {
    return QVSTRING2ARRAY(trimBlanks(asString(value)), ",");
}

// Closes the library servers when the reader is done with them.
struct ClosesLibrary {
    ReferenceMatrixServers& servers;
    ~ClosesLibrary() { servers.closeAll(); }
};

// Reads as blank, and names, every feed cell that is no plain number inside its range: the grid and
// the run never see them. The animal is kept as stored, a value past its field's range included: the
// run refuses it by name (nrc2001AnimalFromArray), and a new description replaces it.
void refuseAbsurdCells(SampleFileContent& content) {
    static constexpr std::pair<std::size_t, SampleCell> kCells[] = {
        {RYM_MIKT, SampleCell::Amount}, {RYM_PERC, SampleCell::Percent}, {RYM_PRIC, SampleCell::Price}};
    for (auto& row : content.rows)
        for (const auto& [column, cell] : kCells)
            if (auto problem = sampleCellProblem(cell, row[column])) {
                content.refused.push_back(trimText(row[RYM_NAME]) + ": " + *problem);
                row[column] = kBlankCell;
            }
}

}  // namespace

std::vector<DbfField> sampleFileFields() {
    return {{"FEEDCODE", 'N', 4, 0},  {"FEEDNAME", 'C', 35, 0}, {"FEEDQTY", 'C', 11, 0},
            {"FEEDPERC", 'C', 11, 0}, {"FEEDPRIC", 'C', 11, 0}, {"ANIMDESC", 'C', kAnimDescWidth, 0}};
}

std::optional<SampleFileError> sampleFileNameError(const std::filesystem::path& path) {
    const std::string text = path.string();
    if (text.size() <= 3 || plainUpper(text.substr(text.size() - 4)) != ".MAK") return notSampleFile(path);
    return std::nullopt;
}

std::variant<SampleFileContent, SampleFileError> readSampleFile(const std::filesystem::path& path) {
    if (auto error = sampleFileNameError(path)) return *error;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return SampleFileError{fileName(path) + " dosyası bulunamıyor..."};
    DbfTable table;
    table.setLimits(kSampleRationTableLimits);
    if (!table.open(path, DbShare::Shared, DbAccess::ReadOnly))
        return SampleFileError{fileName(path) + " veri dosyası açılamadı! : " +
                               (table.status() ? table.status()->description : std::string{})};
    const std::size_t code = table.fieldPos("FEEDCODE"), name = table.fieldPos("FEEDNAME"),
                      qty = table.fieldPos("FEEDQTY"), perc = table.fieldPos("FEEDPERC"),
                      price = table.fieldPos("FEEDPRIC"), desc = table.fieldPos("ANIMDESC");
    if (!code || !name || !qty || !perc || !desc) return notSampleFile(path);

    SampleFileContent out;
    out.hasRecords = table.lastRec() > 0;
    if (!out.hasRecords) return out;
    for (table.goTop(); !table.eof(); table.skip()) {
        const double feedCode = asNumber(table.fieldGet(code));
        const std::string feedName = asString(table.fieldGet(name));
        if (feedCode == 0 || isBlank(feedName)) continue;
        if (auto problem = sampleCodeProblem(feedCode)) {
            out.refused.push_back(trimText(feedName) + ": " + *problem);
            continue;
        }
        out.rows.push_back({formatFixed(feedCode, 0), feedName, asString(table.fieldGet(qty)),
                            asString(table.fieldGet(perc)),
                            price ? asString(table.fieldGet(price)) : kBlankCell});
    }
    table.goTo(1);
    out.lines = animDescItems(table.fieldGet(desc));
    if (!out.lines.empty() && (out.lines.front() == ".T." || out.lines.front() == ".F.")) {
        out.dmBase = out.lines.front() == ".T.";
        out.lines.erase(out.lines.begin());
    }
    if (table.lastRec() >= 2) {
        table.goTo(2);
        for (auto& item : animDescItems(table.fieldGet(desc)))
            out.animal.emplace_back(item == "nil" ? std::string{} : item);
    }
    refuseAbsurdCells(out);
    return out;
}

std::variant<std::optional<SampleAnimDesc>, SampleFileError> sampleAnimDesc(const NrcSampleRation& ration) {
    if (ration.aAniDescLines().empty()) return std::optional<SampleAnimDesc>{};
    SampleAnimDesc out;
    std::vector<std::string> first{ration.lDmBase() ? ".T." : ".F."};
    first.insert(first.end(), ration.aAniDescLines().begin(), ration.aAniDescLines().end());
    std::vector<std::string> second;
    for (const auto& e : ration.animalData()) second.push_back(elementWritten(e));
    for (const auto* items : {&first, &second}) {
        std::string& text = items == &first ? out.record1 : out.record2;
        for (const auto& item : *items) {
            if (item.find(',') != std::string::npos)
                return SampleFileError{"Hayvan tanımındaki \"" + item +
                                       "\" değeri virgül içeriyor; örnek rasyon dosyasına yazılamaz."};
            text += item + ",";
        }
        if (characterCount(text) > kAnimDescWidth)
            return SampleFileError{"Hayvan tanımı " + std::to_string(kAnimDescWidth) +
                                   " karakteri aşıyor; örnek rasyon dosyasına yazılamaz."};
    }
    return std::optional<SampleAnimDesc>{std::move(out)};
}

std::optional<SampleFileError> writeSampleFile(const std::filesystem::path& path,
                                               const NrcSampleRation& ration, bool fresh, DbfTable* writer) {
    if (ration.rows().size() > kMaxSampleFeeds)
        return SampleFileError{"Örnek rasyonda en çok " + std::to_string(kMaxSampleFeeds) +
                               " yem maddesi olabilir; dosya yazılmadı."};
    auto desc = sampleAnimDesc(ration);
    if (auto* error = std::get_if<SampleFileError>(&desc)) return *error;
    const auto& animDesc = std::get<std::optional<SampleAnimDesc>>(desc);

    std::vector<DbfField> fields = sampleFileFields();
    std::size_t oldRecords = 0;
    std::string oldDesc[2];
    std::error_code ec;
    if (!fresh && std::filesystem::exists(path, ec)) {
        DbfTable old;
        old.setLimits(kSampleRationTableLimits);
        if (!old.open(path, DbShare::Shared, DbAccess::ReadOnly))
            return SampleFileError{fileName(path) + " veri dosyası açılamadı! : " +
                                   (old.status() ? old.status()->description : std::string{})};
        if (!old.fieldPos("FEEDCODE") || !old.fieldPos("FEEDNAME") || !old.fieldPos("FEEDQTY") ||
            !old.fieldPos("FEEDPERC") || !old.fieldPos("ANIMDESC"))
            return notSampleFile(path);
        fields = old.fields();
        oldRecords = old.lastRec();
        for (std::uint32_t r = 1; r <= 2 && r <= old.lastRec(); ++r) {
            old.goTo(r);
            oldDesc[r - 1] = asString(old.fieldGet("ANIMDESC"));
        }
    }
    const auto pos = [&fields](std::string_view name) -> std::size_t {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (plainUpper(fields[i].name) == name) return i + 1;
        return 0;
    };
    const std::size_t code = pos("FEEDCODE"), name = pos("FEEDNAME"), qty = pos("FEEDQTY"),
                      perc = pos("FEEDPERC"), price = pos("FEEDPRIC"), anim = pos("ANIMDESC");
    const auto& rows = ration.rows();
    const std::size_t count = std::max({oldRecords, rows.size(), std::size_t{2}});
    std::vector<std::vector<DbfValue>> records(count, std::vector<DbfValue>(fields.size()));
    for (std::size_t r = 0; r < count; ++r) {
        auto& rec = records[r];
        const bool feed = r < rows.size();
        rec[code - 1] = feed ? numberTextValue(rows[r][RYM_CODE]) : 0.0;
        rec[name - 1] = feed ? rows[r][RYM_NAME] : std::string{};
        rec[qty - 1] = feed ? rows[r][RYM_MIKT] : std::string{};
        rec[perc - 1] = feed ? rows[r][RYM_PERC] : std::string{};
        if (price) rec[price - 1] = feed ? rows[r][RYM_PRIC] : std::string{};
        if (r < 2) {
            const std::string& written =
                animDesc ? (r == 0 ? animDesc->record1 : animDesc->record2) : oldDesc[r];
            rec[anim - 1] = written;
        }
    }
    DbStatus error;
    if (!rewriteTable(path, fields, records, error, writer))
        return SampleFileError{fileName(path) + " dosyasına kaydedilemedi! : " + error.description};
    return std::nullopt;
}

std::optional<SampleFileError> createSampleFile(const std::filesystem::path& path) {
    DbStatus error;
    if (!DbfTable::create(path, sampleFileFields(), &error))
        return SampleFileError{fileName(path) + " dosyası oluşturulamadı..."};
    return std::nullopt;
}

SampleFeedRow sampleFeedRowOfRecord(DbfTable& library) {
    SampleFeedRow row;
    const std::size_t fields = library.fieldCount();
    row.reserve(fields);
    for (std::size_t pos = 1; pos <= fields; ++pos) {
        if (pos <= 5)
            row.push_back(library.fieldGet(pos));
        else
            row.emplace_back(library.fieldNumber(pos).value_or(0.0));
    }
    return row;
}

std::optional<SampleLibraryRows> READFMATERIAL(ReferenceMatrixServers& servers, std::vector<SampleRow> rows,
                                               Prompter& prompter) {
    if (!servers.NRCFLIBOPEN()) return std::nullopt;
    const ClosesLibrary closes{servers};
    DbfTable& library = *servers.oRefMatrixServer;

    // The record of every code the grid names: the first record that holds it.
    std::map<long, std::uint32_t> wanted;
    for (const auto& row : rows) wanted.emplace(std::lround(numberTextValue(row[RYM_CODE])), 0);
    std::size_t found = 0;
    const std::size_t codePos = library.fieldPos("CODE"), namePos = library.fieldPos("FEEDNAME");
    for (library.goTop(); found < wanted.size() && !library.eof(); library.skip()) {
        auto it = wanted.find(std::lround(asNumber(library.fieldGet(codePos))));
        if (it == wanted.end() || it->second != 0) continue;
        it->second = library.recNo();
        ++found;
    }

    SampleLibraryRows out;
    std::vector<std::string> dropped;
    for (auto& row : rows) {
        const std::uint32_t record = wanted[std::lround(numberTextValue(row[RYM_CODE]))];
        if (record == 0) {
            dropped.push_back(trimText(row[RYM_NAME]));
            out.changed = true;
            continue;
        }
        library.goTo(record);
        const std::string libraryName = asString(library.fieldGet(namePos));
        if (padRight(row[RYM_NAME], 20) != padRight(libraryName, 20)) {
            row[RYM_NAME] = libraryName;
            out.changed = true;
        }
        out.feeds.push_back(sampleFeedRowOfRecord(library));
        out.rows.push_back(std::move(row));
    }
    if (!dropped.empty()) {
        std::string text = "NRC-2001 yem kütüphanesinde bulunmayan yem maddeleri listeden çıkarıldı:";
        for (const auto& name : dropped) text += "\n" + name;
        prompter.show(MessageKind::Warning, kSampleCaption, text);
    }
    return out;
}

int addSampleFeeds(NrcSampleRation& ration, ReferenceMatrixServers& servers, FeedPicker& picker) {
    if (!servers.NRCFLIBOPEN()) return 0;
    const ClosesLibrary closes{servers};
    DbfTable& library = *servers.oRefMatrixServer;
    const auto records =
        picker.pickFeeds(readLibraryFeeds(library, PickerMode::Nrc2001), PickerMode::Nrc2001);
    std::vector<SampleFeedRow> feeds;
    for (const std::uint32_t record : records)
        if (library.goTo(record)) feeds.push_back(sampleFeedRowOfRecord(library));
    if (feeds.empty()) return 0;
    ration.addFeeds(std::move(feeds));
    return 1;
}

}  // namespace navo
