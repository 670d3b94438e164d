/*
 * Loads the user's settings at start-up and stores them again one group at a time. Loading opens
 * the store in the located settings folder, fills blank fields from the registry values of the
 * previous version, then copies the fields into a `Settings`. Each writer goes through
 * `withStore`, which opens the store, writes and closes it within the one call, so the exclusively
 * opened table is held only briefly. Writers that also update a `Settings` do so after the store
 * has reported success, which keeps memory and disk in step.
 */
#include "core/settings/settings.h"

#include <charconv>

#include "core/common/array_helpers.h"
#include "core/common/messages.h"
#include "core/common/utf8_text.h"

namespace navo {

namespace fs = std::filesystem;
namespace sf = settingfield;

namespace {

const char* flagText(bool on) {
    return on ? "1" : "0";
}

// Opens the store, runs `write`, and closes it; tells the user when the values did not reach the disk.
template <class Write>
bool withStore(const Folders& folders, Prompter& prompter, Write write) {
    // A store that did not open was reported while it was being constructed, so no second message
    // is shown here. KAPAT is called explicitly because the destructor would discard the result of
    // the commit.
    REGFREECONTROL store(folders.cSettingsFolder, kSettingsStoreName, prompter);
    if (!store.RESULT()) return false;
    const bool written = write(store);
    const bool saved = store.KAPAT();
    if (!written || !saved) {
        MESS2(prompter, store.fileName().filename().string() + " dosyasına yazılamadı...");
        return false;
    }
    return true;
}

// A switch is on only when its field is exactly "1"; blank or other text turns it off.
void readSettings(REGFREECONTROL& store, Settings& s) {
    s.lReadyMatrixSource = store.GETSTR(sf::ORrmdo) == "1";
    s.lSaveWindowSize = store.GETSTR(sf::ORSakla) == "1";

    const std::string viewer = store.GETSTR(sf::ORRapEd);
    // Text that is not a single digit from 1 to 6 leaves the viewer flags as they were. For
    // example "3" clears them and sets index 2.
    if (viewer.size() == 1 && viewer[0] >= '1' && viewer[0] <= '6') {
        s.aReportViewerFlags.fill(false);
        s.aReportViewerFlags[static_cast<std::size_t>(viewer[0] - '1')] = true;
    }

    s.aUnitSettings.currency = store.GETSTR(sf::ORParBir);
    s.aUnitSettings.weightUnit = store.GETSTR(sf::ORAgrBir);
    s.aUnitSettings.mixerCapacity = store.GETSTR(sf::ORMixCapa);

    // Each piece between the commas names a section, the last one included; a trailing comma adds none.
    for (const std::string& piece : QVSTRING2ARRAY(store.GETSTR(sf::ORRapFor), ",")) {
        // "2, 5," gives sections 2 and 5, that is indexes 1 and 4; pieces such as "7" or "12" are
        // passed over.
        const std::string_view section = trimBlanks(piece);
        if (section.size() == 1 && section[0] >= '1' && section[0] <= '6')
            s.aReportSectionFlags[static_cast<std::size_t>(section[0] - '1')] = true;
    }

    s.lUpdateAtStart = store.GETSTR(sf::ORPrgUpd) == "1";
}

}  // namespace

bool AYARLARIOKU(Folders& folders, Settings& settings, Prompter& prompter, const FolderSources& sources,
                 RetryClock& clock) {
    // Work is done on copies, `found` here and `loaded` below, so that an early return leaves the
    // caller's folders and settings untouched.
    Folders found = folders;
    if (!locateFolders(found, prompter, sources)) return false;

    REGFREECONTROL store(found.cSettingsFolder, kSettingsStoreName, prompter, clock);
    if (!store.RESULT()) return false;
    CLASS_HKLM previous(registryFileOf(sources));
    previous.WORKING_SUBKEY(kSettingsRegistryKey);
    // The take-over must come before the install defaults: both fill only blank fields, so in the
    // other order a default would keep out the user's earlier choice.
    ONCEKIVERILER(store, previous);
    if (store.CREATED()) PUTINSTALLDEFAULTS(store);

    Settings loaded = settings;
    readSettings(store, loaded);
    store.KAPAT();  // the taken-over values are in memory either way; they are stored again next start

    folders = found;
    settings = loaded;
    ORDEFAULTS(folders);
    return true;
}

// Trimming first makes a unit of nothing but blanks count as none stored. The same holds for the
// currency below.
std::string effectiveWeightUnit(const UnitSettings& units) {
    const std::string_view stored = trimBlanks(units.weightUnit);
    return std::string(stored.empty() ? kDefaultWeightUnit : stored);
}

std::string effectiveCurrency(const UnitSettings& units) {
    const std::string_view stored = trimBlanks(units.currency);
    return std::string(stored.empty() ? kDefaultCurrency : stored);
}

void PUTINSTALLDEFAULTS(REGFREECONTROL& store) {
    if (store.GETSTR(sf::ORRapEd).empty()) store.PUTSTR(sf::ORRapEd, "1");
    if (store.GETSTR(sf::ORRapFor).empty()) store.PUTSTR(sf::ORRapFor, "1,2,3,4,5,6,");
}

// Runs at every start, not just the first, and stops changing a field once it holds a value. The
// names serve both as store fields and as registry value names, so they must stay the same on both
// sides.
void ONCEKIVERILER(REGFREECONTROL& store, CLASS_REGISTRY& previous) {
    static constexpr std::string_view order[] = {sf::ORScrPos, sf::ORrmdo,   sf::ORSakla,
                                                 sf::ORRapEd,  sf::ORRapFor, sf::ORPrgUpd,
                                                 sf::ORParBir, sf::ORAgrBir, sf::ORMixCapa};
    for (std::string_view name : order) {
        if (!store.GETSTR(name).empty()) continue;
        const std::string value(trimBlanks(previous.GETSTRING("", name)));
        if (!value.empty()) store.PUTSTR(name, value);  // refuses a value wider than its field
    }
}

// Counts characters, not bytes, after trimming: "10000.00" has 8 and fits, "100000.00" has 9 and
// is refused. The limit has to match the width of ORMixCapa in GETDBFSTRUCT.
std::optional<std::string> storableMixerCapacity(std::string_view text) {
    const std::string_view trimmed = trimBlanks(text);
    if (utf8CharCount(trimmed) > 8) return std::nullopt;
    return std::string(trimmed);
}

// The trailing comma is kept on the last number too. All six sections give 12 characters, which
// fits the 13 of ORRapFor.
std::string reportSectionText(const std::array<bool, kReportSections>& checked) {
    std::string text;
    for (std::size_t i = 0; i < checked.size(); ++i)
        if (checked[i]) text += std::to_string(i + 1) + ",";
    return text;
}

bool ACTMATKAYCONT(const Folders& folders, Prompter& prompter, bool readyMatrix) {
    return withStore(folders, prompter,
                     [&](REGFREECONTROL& s) { return s.PUTSTR(sf::ORrmdo, flagText(readyMatrix)); });
}

// The flag in memory changes only after the store has been saved, so a failed save leaves the old
// value in effect.
bool CIKISEBSAKLA(const Folders& folders, Settings& settings, Prompter& prompter, bool save) {
    if (!withStore(folders, prompter,
                   [&](REGFREECONTROL& s) { return s.PUTSTR(sf::ORSakla, flagText(save)); }))
        return false;
    settings.lSaveWindowSize = save;
    return true;
}

bool SETREPORTVIEWER(const Folders& folders, Prompter& prompter, int viewerCode) {
    // The same range that readSettings accepts; the code is stored as its single digit.
    if (viewerCode < 1 || viewerCode > 6) return false;
    return withStore(folders, prompter,
                     [&](REGFREECONTROL& s) { return s.PUTSTR(sf::ORRapEd, std::to_string(viewerCode)); });
}

bool RAPFORMATKAYDET(const Folders& folders, Prompter& prompter, std::string_view sectionText) {
    return withStore(folders, prompter,
                     [&](REGFREECONTROL& s) { return s.PUTSTR(sf::ORRapFor, sectionText); });
}

bool UNITSSAKLA(const Folders& folders, Settings& settings, Prompter& prompter, const UnitSettings& units) {
    // Checked before the store is opened, so a capacity that is too long is refused without
    // touching the file.
    const auto capacity = storableMixerCapacity(units.mixerCapacity);
    if (!capacity) {
        UYARI2(prompter, "Karıştırıcı kapasitesi en çok 8 karakter olabilir: " +
                             std::string(trimBlanks(units.mixerCapacity)));
        return false;
    }
    // Aggregate initialisation follows the member order of UnitSettings: weight unit, capacity,
    // currency. All three are strings, so a changed order would still compile and mix up the
    // values.
    UnitSettings stored{std::string(trimBlanks(units.weightUnit)), *capacity,
                        std::string(trimBlanks(units.currency))};
    if (!withStore(folders, prompter, [&](REGFREECONTROL& s) {
            return s.PUTSTR(sf::ORParBir, stored.currency) && s.PUTSTR(sf::ORAgrBir, stored.weightUnit) &&
                   s.PUTSTR(sf::ORMixCapa, stored.mixerCapacity);
        }))
        return false;
    settings.aUnitSettings = stored;
    return true;
}

bool GUNCELLESAKLA(const Folders& folders, Settings& settings, Prompter& prompter, bool update) {
    if (!withStore(folders, prompter,
                   [&](REGFREECONTROL& s) { return s.PUTSTR(sf::ORPrgUpd, flagText(update)); }))
        return false;
    settings.lUpdateAtStart = update;
    return true;
}

// Accepts four integers separated by commas with optional spaces around each: "10, 20 ,800,600"
// gives {10, 20, 800, 600}. "10,20,800" fails at the missing comma and "10,20,800,600x" at the
// text left over.
std::optional<std::array<int, 4>> readWindowRect(const Folders& folders, Prompter& prompter) {
    REGFREECONTROL store(folders.cSettingsFolder, kSettingsStoreName, prompter);
    if (!store.RESULT()) return std::nullopt;
    const std::string text = store.GETSTR(sf::ORScrPos);
    // `text` is a copy of the field, so the store can be closed before parsing starts.
    store.KAPAT();
    if (text.empty()) return std::nullopt;
    std::array<int, 4> rect{};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < 4; ++i) {
        while (p < end && *p == ' ') ++p;
        // from_chars does not skip leading blanks, hence the loops around it. It also reports a
        // number too large for int, which rejects the whole text.
        auto [next, ec] = std::from_chars(p, end, rect[i]);
        if (ec != std::errc()) return std::nullopt;
        p = next;
        while (p < end && *p == ' ') ++p;
        if (i < 3) {
            if (p == end || *p != ',') return std::nullopt;
            ++p;
        }
    }
    if (p != end) return std::nullopt;
    return rect;
}

// ORScrPos holds 20 characters. "-8,-8,1936,1056" takes 15; a longer text is refused by PUTSTR,
// not cut, and the user is told that the save failed.
bool writeWindowRect(const Folders& folders, Prompter& prompter, const std::array<int, 4>& rect) {
    const std::string text = std::to_string(rect[0]) + "," + std::to_string(rect[1]) + "," +
                             std::to_string(rect[2]) + "," + std::to_string(rect[3]);
    return withStore(folders, prompter, [&](REGFREECONTROL& s) { return s.PUTSTR(sf::ORScrPos, text); });
}

}  // namespace navo
