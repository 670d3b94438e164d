#include "core/app/list_reports.h"

#include <algorithm>
#include <system_error>

#include "core/common/messages.h"
#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/library/crypt_db_server.h"
#include "core/library/reference_matrix.h"
#include "core/platform/file_helpers.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLineWidth = 100;
constexpr char kFormFeed = '\f';

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

std::string centred(std::string_view s, std::size_t width) {
    return padCentre(s, width);
}

std::string trimmed(std::string_view s) {
    return std::string(trimBlanks(s));
}

// A whole number right-aligned in `width`.
std::string number(long n, std::size_t width) {
    return padLeft(std::to_string(n), width);
}

// The paging of the paged reports: a counter that starts at 99 for each block; a counter above 58 starts
// a new page before a row, after which it is 6 and every row adds one.
struct Pager {
    int counter = 99;
    int page = 0;
    bool newPage() {
        if (counter <= 58) return false;
        ++page;
        counter = 6;
        return true;
    }
};

}  // namespace

std::string reportLine(std::string_view text) {
    return padRight(text, kLineWidth) + "\r\n";
}

std::string pageLabel(int block, int page) {
    return "Sayfa " + number(block, 2) + "." + std::to_string(page);
}

std::string priceListText(const std::vector<std::pair<std::string, std::string>>& feeds) {
    std::string out;
    out += reportLine(blanks(10) + "NAVO_Qvz 2.7 YEM MADDESİ FİYATLARI");
    out += reportLine("");
    out += reportLine(blanks(5) + centred("NO", 5) + centred("YEM MADDESİ ADI", 30) + " " +
                      padLeft("FİYATI", 11));
    const std::string rule = blanks(5) + std::string(47, '-');
    out += reportLine(rule);
    long n = 0;
    for (const auto& [name, price] : feeds)
        out += reportLine(blanks(5) + centred(number(++n, 3), 5) + padRight(trimmed(name), 30) + " " +
                          padLeft(trimmed(price), 11));
    out += reportLine(rule);
    out += reportLine(blanks(5) + centred("<>", 47));
    return out;
}

std::string activeMatrixText(const RationProblem& p, const std::string& rationBaseName) {
    const std::vector<std::string> feeds = p.feedNames();
    const std::vector<std::string> nutrients = p.nutrientNames();
    const TextRows matrix = p.matrix();
    auto cell = [&](std::size_t n, std::size_t f) -> std::string {
        if (n >= matrix.size() || f >= matrix[n].size()) return {};
        return trimmed(matrix[n][f]);
    };
    std::string out;
    std::size_t first = 0;
    for (int block = 1; first < feeds.size(); ++block) {
        const std::size_t slots = block == 1 ? 6 : 7;
        Pager pager;
        for (std::size_t n = 0; n < nutrients.size(); ++n) {
            if (pager.newPage()) {
                if (pager.page > 1) out += kFormFeed;
                out += reportLine("");
                if (block == 1 && pager.page == 1) {
                    out += reportLine(centred("NAVO_Qvz S 2.7 AKTİF MATRİS RAPORU", 100));
                    out += reportLine("");
                    out += reportLine(blanks(2) + padRight(rationBaseName + ".RVD MATRİSİ", 73) +
                                      pageLabel(block, 1));
                } else {
                    out += reportLine(blanks(75) + pageLabel(block, pager.page));
                }
                out += reportLine("");
                if (pager.page == 1) {
                    std::string heads = block == 1 ? blanks(2) + padRight("Besin Maddesi", 15) : blanks(2);
                    for (std::size_t s = 0; s < slots; ++s) {
                        const std::size_t f = first + s;
                        heads += ' ';
                        heads += f < feeds.size() ? padLeft(trimmed(feeds[f]), 11) : blanks(11);
                    }
                    out += reportLine(heads);
                } else {
                    out += reportLine("");
                }
            }
            std::string row = blanks(2) + (block == 1 ? padRight(trimmed(nutrients[n]), 15) : std::string());
            for (std::size_t s = 0; s < slots; ++s) {
                const std::size_t f = first + s;
                row += ' ';
                row += f < feeds.size() ? padLeft(cell(n, f), 11) : blanks(11);
            }
            out += reportLine(row);
            ++pager.counter;
        }
        out += kFormFeed;
        first += slots;
    }
    return out;
}

std::optional<MatrixTable> readProgramMatrix(ReferenceMatrixServers& servers) {
    if (!servers.RMDATAFOPEN()) return std::nullopt;
    CRYPTDBSERVER& server = *servers.oRefMatrixServer;
    MatrixTable table;
    for (std::size_t i = 1; i <= server.fieldCount(); ++i) table.fields.push_back(server.fieldName(i));
    for (server.goTop(); !server.eof(); server.skip()) {
        std::vector<std::string> record;
        for (std::size_t i = 1; i <= server.fieldCount(); ++i) {
            const DbfValue v = server.fieldGet(i);
            if (const auto* s = std::get_if<std::string>(&v))
                record.push_back(trimmed(*s));
            else if (const auto* d = std::get_if<double>(&v)) {
                std::string t = formatFixed(*d, 6);
                t.erase(t.find_last_not_of('0') + 1);
                if (!t.empty() && t.back() == '.') t.pop_back();
                record.push_back(t);
            } else if (const auto* b = std::get_if<bool>(&v))
                record.push_back(*b ? "T" : "F");
            else
                record.push_back({});
        }
        table.records.push_back(std::move(record));
    }
    server.close();
    return table;
}

std::string fullMatrixText(const MatrixTable& m) {
    std::string out;
    const std::size_t nameField = [&] {
        for (std::size_t i = 0; i < m.fields.size(); ++i)
            if (m.fields[i] == "YM_ADI") return i;
        return std::size_t(1);
    }();
    auto value = [&](std::size_t r, std::size_t f) -> std::string {
        return f < m.records[r].size() ? m.records[r][f] : std::string();
    };
    for (std::size_t first = 0, block = 1; first < m.fields.size(); first += 7, ++block) {
        Pager pager;
        bool ranToEnd = false;
        for (std::size_t r = 0; r < m.records.size(); ++r) {
            if (pager.newPage()) {
                if (pager.page > 1) out += kFormFeed;
                out += reportLine("");
                out += reportLine("");
                if (block == 1 && pager.page == 1) {
                    out += reportLine(centred("NAVO_Qvz S 2.7 KURU MADDE TEMEL MATRİS'i", 100));
                    out += reportLine("");
                }
                out += reportLine(blanks(75) + pageLabel(static_cast<int>(block), pager.page));
                out += reportLine("");
                std::string heads = blanks(2);
                if (block == 1) {
                    heads +=
                        padRight(m.fields[0], 3) + " " + padRight(m.fields.size() > 1 ? m.fields[1] : "", 30);
                    for (std::size_t f = 2; f < 7; ++f) {
                        heads += ' ';
                        heads += padLeft(f < m.fields.size() ? m.fields[f] : "", 11);
                    }
                } else {
                    for (std::size_t s = 0; s < 7; ++s) {
                        if (s) heads += " ";
                        heads += padLeft(first + s < m.fields.size() ? m.fields[first + s] : "", 11);
                    }
                }
                out += reportLine(heads);
            }
            std::string row = blanks(2);
            if (block == 1) {
                row += number(static_cast<long>(r + 1), 3) + " " + padRight(value(r, nameField), 30);
                for (std::size_t f = 2; f < 7; ++f) {
                    row += ' ';
                    row += padLeft(value(r, f), 11);
                }
            } else {
                for (std::size_t s = 0; s < 7; ++s) {
                    if (s) row += " ";
                    row += padLeft(value(r, first + s), 11);
                }
            }
            out += reportLine(row);
            ++pager.counter;
            if (r + 1 == m.records.size())
                ranToEnd = true;
            else if (isBlank(value(r + 1, nameField)))
                break;
        }
        if (ranToEnd) out += kFormFeed;
    }
    return out;
}

fs::path priceListFile(const Folders& folders, ReportViewer viewer) {
    const fs::path usual = folders.tempDataFolder() / "Yem Maddesi Fiyat Listesi.TXT";
    return viewer == ReportViewer::WordPad ? wordPadReportPath(folders.reportFolder(), usual) : usual;
}

fs::path activeMatrixFile(const fs::path& rationFile, const Folders& folders, ReportViewer viewer) {
    // "-AM" keeps it apart from the optimal report, which is named <ration>.TXT.
    const fs::path usual = fs::path(PROBFILEBASE(rationFile) + "-AM.TXT");
    return viewer == ReportViewer::WordPad ? wordPadReportPath(folders.reportFolder(), usual) : usual;
}

fs::path fullMatrixFile(const Folders& folders) {
    return folders.tempDataFolder() / "KM Referans Matris.TXT";
}

}  // namespace navo
