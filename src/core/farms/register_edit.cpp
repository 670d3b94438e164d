#include "core/farms/register_edit.h"

#include <algorithm>
#include <system_error>

#include "core/common/messages.h"
#include "core/db/dbf_table.h"
#include "core/farms/farm_text.h"
#include "core/farms/table_io.h"
#include "core/platform/file_helpers.h"
#include "core/ration/ration_file_format.h"

namespace navo {

namespace fs = std::filesystem;

std::vector<std::string> rationFilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && TRUPPERQV(name.substr(name.size() - 4)) == ".RVD") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

int GETPRMSADESC(const std::vector<std::string>& items) {
    if (items.size() < 8) return 0;
    return items[7] == "2" ? 2 : 1;
}

std::string GETVTYPE(const fs::path& file, Prompter& prompter) {
    DbfTable t;
    if (!t.open(file, DbShare::Exclusive, DbAccess::ReadOnly)) {
        ERRMESS(prompter, std::nullopt, file.filename().string() + " veri dosyası açılamadı...");
        return {};
    }
    std::vector<std::string> items;
    const std::size_t pos = t.fieldPos("YMBMAT");
    if (pos != 0) {
        for (t.goTop(); !t.eof(); t.skip()) {
            if (farms::trimmed(asString(t.fieldGet(pos))) != kParamsMarker) continue;
            t.skip();
            if (!t.eof()) items = splitItems(asString(t.fieldGet(pos)));
            break;
        }
    }
    for (auto& item : items) item = restoreItem(item);
    return GETPRMSADESC(items) == 1 ? "NRC" : "INRA";
}

namespace {

farms::TableRow rowOf(const std::vector<DbfField>& fields, const RegisterRecord& r) {
    farms::TableRow row(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& n = fields[i].name;
        if (n == "RASCODE")
            row[i] = r.RASCODE;
        else if (n == "RASNAME")
            row[i] = r.RASNAME;
        else if (n == "RASVTYPE")
            row[i] = r.RASVTYPE;
        else if (n == "STRTDATE")
            row[i] = r.STRTDATE;
        else if (n == "FINIDATE")
            row[i] = r.FINIDATE;
        else if (n == "FILENAME")
            row[i] = r.FILENAME;
        else if (fields[i].type == 'D')
            row[i] = DbfDate{};
        else
            row[i] = std::string();
    }
    return row;
}

bool writeRecords(const Folders& folders, const FarmState& farm, Prompter& prompter,
                  const std::vector<RegisterRecord>& records, bool keepOld) {
    const fs::path file = rationRegisterPath(folders, farm);
    FACLEARRO(file);
    DbStatus err;
    auto t = farms::readTable(file, DbShare::Exclusive, err);
    if (!t) {
        MESS2(prompter, GETFILENAME2(file) + " rasyon kontrol veritabanı açılamadı! : " + err.description);
        return false;
    }
    if (!keepOld) t->rows.clear();
    for (const auto& r : records) t->rows.push_back(rowOf(t->fields, r));
    if (farms::writeTable(file, t->fields, t->rows, err)) return true;
    MESS2(prompter, GETFILENAME2(file) + " rasyon kontrol veritabanına yazılamadı! : " + err.description);
    return false;
}

}  // namespace

bool appendRegisterRecords(const Folders& folders, const FarmState& farm, Prompter& prompter,
                           const std::vector<RegisterRecord>& records) {
    return writeRecords(folders, farm, prompter, records, true);
}

bool replaceRegister(const Folders& folders, const FarmState& farm, Prompter& prompter,
                     const std::vector<RegisterRecord>& records) {
    return writeRecords(folders, farm, prompter, records, false);
}

}  // namespace navo
