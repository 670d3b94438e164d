#include "core/nutrition/nasem/nasem_sample_file.h"

#include <algorithm>
#include <system_error>

#include "core/common/array_helpers.h"
#include "core/common/ascii_case.h"
#include "core/common/file_names.h"
#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"
#include "core/db/table_rewrite.h"
#include "core/nutrition/nasem/nasem_library.h"
#include "core/nutrition/sample_ration_limits.h"
#include "core/platform/file_helpers.h"

namespace navo {

namespace {

// The basis flag and every description line, each followed by ",".
std::string basisText(const NasemSample& s) {
    std::string text = s.dmBasis ? ".T.," : ".F.,";
    for (const auto& line : s.descLines) text += trimText(line) + ",";
    return text;
}

// The description lines of a record-1 text as stored, each followed by ",", without the basis flag
// before them, and only the whole lines that fit in `room` characters.
std::string linesAfterFlag(std::string_view stored, std::size_t room) {
    std::string text = trimText(stored);
    if (text.starts_with(".T.,") || text.starts_with(".F.,"))
        text.erase(0, 4);
    else if (text == ".T." || text == ".F.")
        text.clear();
    if (utf8CharCount(text) <= room) return text;
    text = utf8Left(text, room);
    const std::size_t comma = text.rfind(',');
    return comma == std::string::npos ? std::string() : text.substr(0, comma + 1);
}

// Every item of the animal record followed by ","; a missing item "nil".
std::string animalText(const AnimalDescription& animal) {
    std::string text;
    for (const auto& item : animal.items) text += (item ? trimText(*item) : std::string("nil")) + ",";
    return text;
}

std::string fileError(const std::filesystem::path& file, const std::optional<DbStatus>& status) {
    std::string text = GETFILENAME2(file) + " veri dosyası açılamadı! : ";
    if (status) text += status->description.empty() ? status->caption : status->description;
    return text;
}

// Reads as blank, and names, every grid cell that is no plain number inside its range: the grid's sums
// and the model never see them. The animal's numbers are read as stored: the run refuses one past its
// box's range by name (nasemAnimalProblems), and a new description replaces them.
void refuseAbsurdCells(NasemSampleRead& read) {
    for (auto& row : read.sample.rows)
        for (auto [cell, text] :
             {std::pair{SampleCell::Amount, &row.amount}, std::pair{SampleCell::Percent, &row.percent},
              std::pair{SampleCell::Price, &row.price}})
            if (auto problem = sampleCellProblem(cell, *text)) {
                read.refused.push_back(trimText(row.name) + ": " + *problem);
                *text = std::string(11, ' ');
            }
}

}  // namespace

std::vector<DbfField> nasemSampleFields() {
    return {{"FEEDCODE", 'N', 4, 0},  {"FEEDNAME", 'C', 35, 0}, {"FEEDQTY", 'C', 11, 0},
            {"FEEDPERC", 'C', 11, 0}, {"FEEDPRIC", 'C', 11, 0}, {"ANIMDESC", 'C', 320, 0}};
}

std::optional<std::string> nasemSampleWriteProblem(const NasemSample& sample) {
    if (sample.rows.size() > kMaxSampleFeeds)
        return "Örnek rasyonda en çok " + std::to_string(kMaxSampleFeeds) +
               " yem maddesi olabilir; dosya yazılmadı.";
    auto withComma = [](std::string_view item) -> std::optional<std::string> {
        if (item.find(',') == std::string_view::npos) return std::nullopt;
        return "Hayvan tanımındaki \"" + trimText(item) +
               "\" virgül (,) içeriyor; dosya yazılmadı.\nLütfen virgül yerine nokta kullanınız.";
    };
    for (const auto& line : sample.descLines)
        if (auto problem = withComma(line)) return problem;
    if (sample.animal)
        for (const auto& item : sample.animal->items)
            if (item)
                if (auto problem = withComma(*item)) return problem;
    const bool tooLong = utf8CharCount(basisText(sample)) > kNasemAnimalTextWidth ||
                         (sample.animal && utf8CharCount(animalText(*sample.animal)) > kNasemAnimalTextWidth);
    if (tooLong)
        return "Hayvan tanımı dosyadaki " + std::to_string(kNasemAnimalTextWidth) +
               " karakterlik alana sığmıyor; dosya yazılmadı.";
    return std::nullopt;
}

std::optional<std::string> createNasemSampleFile(const std::filesystem::path& file) {
    DbStatus error;
    if (DbfTable::create(file, nasemSampleFields(), &error)) return std::nullopt;
    return GETFILENAME(file.string()) + " dosya oluşturulamadı..";
}

std::optional<std::string> writeNasemSampleFile(const std::filesystem::path& file, const NasemSample& sample,
                                                DbfTable* writer) {
    if (auto problem = nasemSampleWriteProblem(sample)) return problem;
    // What the old file keeps: its record count and, for a sample without lines, its description lines
    // and animal record. The basis flag is always the sample's own: amounts written on one basis read
    // back on it.
    std::size_t records = 2;
    std::string oldLines, oldAnimal;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        DbfTable old;
        old.setLimits(kSampleRationTableLimits);
        if (!old.open(file, DbShare::Shared, DbAccess::ReadOnly)) return fileError(file, old.status());
        records = std::max<std::size_t>(records, old.lastRec());
        if (old.fieldPos("ANIMDESC") != 0) {
            if (old.goTo(1)) oldLines = asString(old.fieldGet("ANIMDESC"));
            if (old.goTo(2)) oldAnimal = trimText(asString(old.fieldGet("ANIMDESC")));
        }
        old.close();
    }
    records = std::max(records, sample.rows.size());
    const bool described = !sample.descLines.empty();
    std::vector<std::vector<DbfValue>> rows(records);
    for (std::size_t i = 0; i < records; ++i) {
        auto& r = rows[i];
        if (i < sample.rows.size()) {
            const auto& feed = sample.rows[i];
            r = {feed.code, feed.name, feed.amount, feed.percent, feed.price, std::monostate{}};
        } else {
            r = {0.0, std::string(), std::string(), std::string(), std::string(), std::monostate{}};
        }
    }
    std::string first = basisText(sample);
    if (!described) first += linesAfterFlag(oldLines, kNasemAnimalTextWidth - utf8CharCount(first));
    rows[0][5] = std::move(first);
    rows[1][5] = described && sample.animal ? animalText(*sample.animal) : oldAnimal;
    DbStatus error;
    if (rewriteTable(file, nasemSampleFields(), rows, error, writer)) return std::nullopt;
    return "Dosyaya kaydederken hata oluştu!\n" + GETFILENAME2(file) + ": " +
           (error.description.empty() ? error.caption : error.description);
}

std::variant<NasemSampleRead, std::string> readNasemSampleFile(const std::filesystem::path& file) {
    DbfTable t;
    t.setLimits(kSampleRationTableLimits);
    if (!t.open(file, DbShare::Shared, DbAccess::ReadOnly)) return fileError(file, t.status());
    for (const auto& field : nasemSampleFields())
        if (t.fieldPos(field.name) == 0)
            return GETFILENAME(file.string()) + " dosyası bir NAVO_Qvz 2.7 örnek rasyon dosyası değil...";
    NasemSampleRead read;
    NasemSample& s = read.sample;
    for (t.goTop(); !t.eof(); t.skip()) {
        NasemSampleFileRow row;
        row.code = asNumber(t.fieldGet("FEEDCODE"));
        row.name = asString(t.fieldGet("FEEDNAME"));
        if (row.code == 0 || isBlank(row.name)) continue;
        if (auto problem = sampleCodeProblem(row.code)) {
            read.refused.push_back(trimText(row.name) + ": " + *problem);
            continue;
        }
        row.amount = asString(t.fieldGet("FEEDQTY"));
        row.percent = asString(t.fieldGet("FEEDPERC"));
        row.price = asString(t.fieldGet("FEEDPRIC"));
        s.rows.push_back(std::move(row));
    }
    std::string first, second;
    if (t.goTo(1)) first = trimText(asString(t.fieldGet("ANIMDESC")));
    if (t.goTo(2)) second = trimText(asString(t.fieldGet("ANIMDESC")));
    t.close();

    s.descLines = QVSTRING2ARRAY(first, ",");
    if (!s.descLines.empty() && (s.descLines.front() == ".T." || s.descLines.front() == ".F.")) {
        s.dmBasis = s.descLines.front() == ".T.";
        s.descLines.erase(s.descLines.begin());
    } else {
        // A file without the flag opens on the dry-matter basis and is rewritten by the next save. A file
        // that holds nothing yet (made by "Yeni..." before an animal was described) has nothing to
        // rewrite: it opens unchanged.
        s.dmBasis = true;
        read.basisMissing = !first.empty() || !s.rows.empty();
    }
    // Files written before a slip in the lactating cow's first line was mended hold "Varen": the line
    // is shown as it now reads, and a save writes it so. Nothing else reads the lines.
    for (auto& line : s.descLines)
        if (line == "Tipi: Gebe/Süt Varen İnek") line = kNasemLactatingCowLine;
    if (!second.empty()) s.animal = animalDescriptionFromText(second);
    // A "Diğer" animal was once saved under the lines of the animal described before it (a dry cow, say,
    // while the report runs a cow in milk): it opens with its own lines, those of the animal the report
    // runs. The lines of the other types were always built from their own record.
    if (s.animal && !s.descLines.empty() && trimBlanks(s.animal->item(1)) == kNasemOther)
        s.descLines = *nasemDescriptionLines(*s.animal);
    refuseAbsurdCells(read);
    return read;
}

NasemSampleFeeds matchNasemSampleFeeds(const std::vector<NasemSampleFileRow>& rows,
                                       const std::vector<NasemLibraryRecord>& library) {
    NasemSampleFeeds out;
    for (const auto& row : rows) {
        const NasemLibraryRecord* found = nullptr;
        for (const auto& record : library)
            if (record.Fd_Index == row.code) {
                found = &record;
                break;
            }
        if (!found) {
            out.dropped.push_back(trimText(row.name));
            continue;
        }
        NasemSampleFileRow kept = row;
        // The file's name is padded to its field, the library's may not be: the first 20 characters
        // are compared without the padding, so a file just written does not read as renamed.
        if (trimRightBlanks(utf8Left(row.name, 20)) != trimRightBlanks(utf8Left(found->Fd_Name, 20))) {
            kept.name = padRight(found->Fd_Name, 35);
            out.renamed = true;
        }
        out.rows.push_back(std::move(kept));
        out.records.push_back(*found);
    }
    return out;
}

std::string nasemDroppedFeedsNotice(const std::vector<std::string>& dropped) {
    std::string text = "NASEM yem kütüphanesinde bulunamayan yem maddeleri rasyondan çıkarıldı:";
    for (const auto& name : dropped) text += "\n" + name;
    return text;
}

std::optional<NasemOpenFailure> nasemSampleNameCheck(const std::filesystem::path& file) {
    const std::string name = file.string();
    if (utf8CharCount(name) < 4 || asciiUpper(utf8Right(name, 4)) != ".NSM")
        return NasemOpenFailure{
            NasemOpenError::NotSampleFile,
            GETFILENAME(name) + " dosyası bir NAVO_Qvz 2.7 örnek rasyon dosyası değil..."};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return NasemOpenFailure{NasemOpenError::Missing, GETFILENAME(name) + " file cannot be found..."};
    return std::nullopt;
}

std::variant<NasemSampleOpen, NasemOpenFailure> openNasemSample(const std::filesystem::path& file,
                                                                ReferenceMatrixServers& servers) {
    if (auto failure = nasemSampleNameCheck(file)) return *failure;
    auto read = readNasemSampleFile(file);
    if (auto* error = std::get_if<std::string>(&read))
        return NasemOpenFailure{NasemOpenError::Unreadable, *error};
    auto& [sample, basisMissing, refused] = std::get<NasemSampleRead>(read);
    NasemSampleOpen open;
    open.refused = std::move(refused);
    if (!sample.rows.empty()) {
        // Without the library the feeds cannot be listed: the open is refused rather than half done.
        const auto library = readNasemLibrary(servers);
        if (!library) return NasemOpenFailure{NasemOpenError::NoLibrary, {}};
        auto feeds = matchNasemSampleFeeds(sample.rows, *library);
        sample.rows = std::move(feeds.rows);
        open.records = std::move(feeds.records);
        open.dropped = std::move(feeds.dropped);
        // The library's names replace the file's on view without marking the ration changed: the
        // file's feeds are the same, and the names reach the file with the next save made for another
        // reason. A dropped feed is a change of the ration.
        open.changed = !open.dropped.empty();
    }
    open.changed = open.changed || basisMissing || !open.refused.empty();
    open.sample = std::move(sample);
    return open;
}

NasemSample nasemSampleOf(const NasemSampleRation& ration) {
    NasemSample s;
    s.dmBasis = ration.DMBASE();
    s.descLines = ration.aAnimalDescLines();
    s.animal = ration.aNasemAnimalData();
    for (const NasemSampleFeed& f : ration.aSampleFeeds())
        s.rows.push_back({f.record.Fd_Index, f.name, f.amount, f.percent, f.price});
    return s;
}

void loadNasemSample(NasemSampleRation& ration, NasemSampleOpen open, const std::filesystem::path& file) {
    std::vector<NasemSampleFeed> feeds;
    for (std::size_t i = 0; i < open.sample.rows.size() && i < open.records.size(); ++i) {
        NasemSampleFeed feed = sampleFeedOf(std::move(open.records[i]));
        const NasemSampleFileRow& row = open.sample.rows[i];
        feed.name = trimText(row.name);
        feed.amount = row.amount;
        feed.percent = row.percent;
        feed.price = row.price;
        feeds.push_back(std::move(feed));
    }
    ration.load(std::move(feeds), open.sample.dmBasis, std::move(open.sample.animal),
                std::move(open.sample.descLines), file, open.changed);
}

std::optional<std::string> nasemSampleNewName(std::string_view typed) {
    std::string name = trimText(typed);
    if (utf8CharCount(name) > 4 && asciiUpper(utf8Right(name, 4)) == ".NSM")
        name = utf8Left(name, utf8CharCount(name) - 4);
    name = CHRCONT(name);
    if (name.empty()) return std::nullopt;
    return name + ".NSM";
}

}  // namespace navo
