/*
 * Converts ration codes, file names and dates between what the user sees or types and what the
 * register holds. File matching rests on registerFileKey: registerFormsOf puts a file's name,
 * whole and cut, into that form, and the index, the single comparison and the search for
 * unrecorded files work on those forms. A RegisterFileIndex must be filled through addRegisterFile
 * before registeredFileOf is asked, since a cut name is known to be unambiguous only once the
 * whole folder is in.
 */
#include "core/farms/register_rules.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <unordered_set>

#include "core/common/shown_character.h"
#include "core/db/cp1254.h"
#include "core/farms/farm_text.h"
#include "core/platform/file_helpers.h"

namespace navo {

RationCodeItem noRationCodeItem() {
    return {std::string(kNoRationCode), std::string(kNoRationCode)};
}

std::string rationCodeLabel(std::size_t n, std::string_view code) {
    char num[24];
    std::snprintf(num, sizeof num, "%2zu", n);
    return "   " + std::string(num) + ".- " + std::string(code);
}

// The first dash is the one the numbering puts in, so a code may hold dashes itself: "    7.- A-B"
// is trimmed to "7.- A-B", its dash is at 2, and the text from 4 on is "A-B".
std::string codeOfLabel(std::string_view label) {
    const std::string t = farms::trimmed(label);
    const auto dash = t.find('-');
    if (dash == std::string::npos) return {};
    return dash + 2 <= t.size() ? t.substr(dash + 2) : std::string();
}

// An empty code matches the first label without a dash, such as "< Rasyon kodu >", because
// codeOfLabel gives an empty text for it.
std::optional<std::size_t> findCodeItem(const std::vector<RationCodeItem>& items, std::string_view code) {
    const std::string wanted = TRUPPERQV(code);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (TRUPPERQV(codeOfLabel(items[i].label)) == wanted) return i;
    return std::nullopt;
}

std::string fileNameOfPath(std::string_view pathOrName) {
    const auto slash = pathOrName.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? pathOrName : pathOrName.substr(slash + 1));
}

std::string rationFileNameFromTyped(std::string_view typed) {
    std::string name = farms::trimmed(typed);
    // The ending goes before CHRCONT, which would turn its dot into "_": "a.rvd" becomes "a" and
    // then "A.RVD". The count above 4 keeps size() - 4 from wrapping and leaves a bare ".rvd" as
    // the name itself.
    if (utf8CharCount(name) > 4 && TRUPPERQV(name.substr(name.size() - 4)) == ".RVD")
        name.resize(name.size() - 4);
    name = CHRCONT(name);
    if (name.empty()) return {};
    return TRUPPERQV(name + ".RVD");
}

bool fitsRegisterFileName(std::string_view fileName) {
    return utf8CharCount(fileName) <= kRegisterFileNameWidth;
}

std::string registerFileNameTooLong(std::string_view fileName) {
    return "\"" + std::string(fileName) + "\" dosya adı çok uzun (" +
           std::to_string(utf8CharCount(fileName)) +
           " karakter)!\n\nDosya adı, uzantısı ile birlikte en çok " +
           std::to_string(kRegisterFileNameWidth) + " karakter olabilir. Lütfen daha kısa bir ad giriniz...";
}

std::optional<std::string> registerUnheldCharacter(std::string_view text) {
    return cp1254UnheldCharacter(text);
}

std::string registerUnheldRefusal(std::string_view field, std::string_view value) {
    return std::string(field) + " \"" + shownText(value) +
           "\" içinde rasyon kaydına yazılamayan bir karakter var: " +
           registerUnheldCharacter(value).value_or("") +
           "\n\nRasyon kaydı yalnız Türkçe Windows (Windows-1254) karakterlerini tutar. Lütfen bu karakteri "
           "değiştiriniz...";
}

std::string registerFileKey(std::string_view name) {
    return iBlindUpper(trimBlanks(name));
}

// The whole key is at the front and a cut key, if there is one, at the back; addRegisterFile
// relies on both places. A 53-character name gives two forms, unless only trailing blanks lie past
// character 50.
std::vector<std::string> registerFormsOf(std::string_view fileName) {
    std::vector<std::string> forms = {registerFileKey(fileName)};
    if (!fitsRegisterFileName(fileName))
        if (std::string left = registerFileKey(utf8Left(fileName, kRegisterFileNameWidth)); left != forms[0])
            forms.push_back(std::move(left));
    return forms;
}

bool registerNameNames(std::string_view stored, std::string_view fileName) {
    const std::string key = registerFileKey(stored);
    if (key.empty()) return false;
    const std::vector<std::string> forms = registerFormsOf(fileName);
    return std::ranges::find(forms, key) != forms.end();
}

// Call it once for each file: a long name added twice would mark its own cut form as `several`.
void addRegisterFile(RegisterFileIndex& index, std::string name) {
    std::vector<std::string> forms = registerFormsOf(name);
    if (!forms.front().empty()) {
        const auto [at, added] = index.byKey.try_emplace(std::move(forms.front()), name);
        // Keeps the lowest name in byte order, so the answer does not depend on the order in which
        // files are added.
        if (!added && name < at->second) at->second = name;
    }
    // A name longer than the field also answers to its first characters, as an old register holds it.
    if (forms.size() > 1) {
        const auto [cut, fresh] =
            index.byCut.try_emplace(std::move(forms.back()), RegisterFileIndex::Cut{name});
        if (!fresh) cut->second.several = true;
    }
    index.names.insert(std::move(name));
}

std::optional<std::string> registeredFileOf(const RegisterFileIndex& index, std::string_view stored) {
    if (!isPlainFileName(stored)) return std::nullopt;
    // The exact name comes first because byKey holds one file per key: with "A.RVD" and "a.rvd" in
    // the folder it keeps "A.RVD", yet a record of "a.rvd" must find its own file.
    if (const auto exact = index.names.find(std::string(stored)); exact != index.names.end()) return *exact;
    const std::string key = registerFileKey(stored);
    if (const auto same = index.byKey.find(key); same != index.byKey.end()) return same->second;
    if (utf8CharCount(stored) < kRegisterFileNameWidth) return std::nullopt;
    const auto cut = index.byCut.find(key);
    // Two files fit the cut name: it names neither for sure.
    if (cut == index.byCut.end() || cut->second.several) return std::nullopt;
    return cut->second.name;
}

FilesWithoutRecord filesWithoutRecord(const std::vector<std::string>& registered,
                                      const std::vector<std::string>& files) {
    std::unordered_set<std::string> keys;
    for (const std::string& stored : registered)
        if (std::string key = registerFileKey(stored); !key.empty()) keys.insert(std::move(key));
    FilesWithoutRecord out;
    for (const std::string& file : files) {
        const std::vector<std::string> forms = registerFormsOf(file);
        if (std::ranges::any_of(forms, [&keys](const std::string& form) { return keys.contains(form); }))
            continue;
        // Files with a record have been passed over by now, whatever their length. Testing the
        // characters before the length puts a long name with an unheld character into `unheld`
        // alone.
        if (registerUnheldCharacter(file))
            out.unheld.push_back(file);
        else
            (fitsRegisterFileName(file) ? out.offered : out.tooLong).push_back(file);
    }
    return out;
}

std::string registerDateText(const DbfDate& date) {
    if (date.empty()) return {};
    char out[40];
    std::snprintf(out, sizeof out, "%02u/%02u/%04d", date.day, date.month, date.year);
    return out;
}

std::string registerDateEntryText(const DbfDate& date) {
    if (date.empty()) return {};
    char out[40];
    // The second remainder keeps the result within 0 to 99 for a negative year as well: 2024 gives
    // 24, -1 gives 99.
    std::snprintf(out, sizeof out, "%02u/%02u/%02d", date.day, date.month, ((date.year % 100) + 100) % 100);
    return out;
}

namespace {

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

std::optional<int> number(std::string_view s) {
    const std::string t = farms::trimmed(s);
    if (t.empty() || t.size() > 4) return std::nullopt;
    int v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<DbfDate> registerDateFromText(std::string_view text) {
    std::string t = farms::trimmed(text);
    // Tested before the slashes are counted, so an unfilled field mask means the blank date, not a
    // wrong one.
    if (t.find_first_not_of(" /") == std::string::npos) return DbfDate{};
    const auto a = t.find('/');
    const auto b = a == std::string::npos ? a : t.find('/', a + 1);
    if (b == std::string::npos || t.find('/', b + 1) != std::string::npos) return std::nullopt;
    const std::string_view yearText = std::string_view(t).substr(b + 1);
    const auto d = number(std::string_view(t).substr(0, a));
    const auto m = number(std::string_view(t).substr(a + 1, b - a - 1));
    auto y = number(yearText);
    if (!d || !m || !y) return std::nullopt;
    // The length of the text decides, not its value: "05" is 2005, "49" is 2049 and "50" is 1950,
    // while "5" is refused and "0024" stays year 24.
    const std::size_t yearDigits = farms::trimmed(yearText).size();
    if (yearDigits == 2)
        *y += *y < 50 ? 2000 : 1900;
    else if (yearDigits != 4)
        return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be in range before it indexes kDays. The day is then held to that month's
    // length: 29/02/24 passes with 28 + 1 days, 29/02/23 does not.
    if (*m < 1 || *m > 12 || *d < 1 || *y < 1) return std::nullopt;
    const int days = kDays[*m - 1] + (*m == 2 && leapYear(*y) ? 1 : 0);
    if (*d > days) return std::nullopt;
    return DbfDate{*y, static_cast<unsigned>(*m), static_cast<unsigned>(*d)};
}

}  // namespace navo
