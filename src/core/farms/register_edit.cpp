#include "core/farms/register_edit.h"

#include <algorithm>
#include <system_error>

#include "core/common/messages.h"
#include "core/db/dbf_table.h"
#include "core/farms/farm_text.h"
#include "core/platform/file_helpers.h"
#include "core/ration/ration_file_format.h"
#include "core/ration/ration_table.h"

namespace navo {

namespace fs = std::filesystem;

std::optional<std::vector<std::string>> rationFilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return std::nullopt;
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        // An entry whose type cannot be read (a dangling link) is skipped; it does not end the listing.
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && TRUPPERQV(name.substr(name.size() - 4)) == ".RVD") names.push_back(name);
    }
    if (ec) return std::nullopt;
    std::sort(names.begin(), names.end());
    return names;
}

int GETPRMSADESC(const std::vector<std::string>& items) {
    if (items.size() < 8) return 0;
    return items[7] == "2" ? 2 : 1;
}

std::string GETVTYPE(const fs::path& file, Prompter& prompter) {
    DbfTable t;
    t.setLimits(kRationTableLimits);
    // Read shared: a ration another program has open is read as its last save left it (every save
    // replaces the file whole).
    if (!t.open(file, DbShare::Shared, DbAccess::ReadOnly)) {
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

}  // namespace navo
