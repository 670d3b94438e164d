// The user's settings as the program reads them (`Settings`), the start-up step that locates the
// folders and loads the settings (`AYARLARIOKU`), the take-over of the previous version's settings
// (`ONCEKIVERILER`), and the writers that store one setting each (used by the settings dialog).
// Every writer opens the settings store, writes, closes it, and tells the user when the store fails.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/prompter.h"
#include "core/platform/folders.h"
#include "core/platform/registry.h"
#include "core/settings/settings_store.h"

namespace navo {

// Sections of the optimal-solution report, 1 to 6: feeds in the solution, feeds not in it, nutrients
// of the solution, nutrient ratios, feed limits, feed groups.
inline constexpr std::size_t kReportSections = 6;

struct UnitSettings {
    std::string weightUnit;     // "Kg" or "Ton"
    std::string mixerCapacity;  // a number text such as "1000.00"
    std::string currency;       // "Krş", "TL", "Cent" or "$"
    bool operator==(const UnitSettings&) const = default;
};

// The units a new ration takes while the settings hold none.
inline constexpr std::string_view kDefaultWeightUnit = "Kg";
inline constexpr std::string_view kDefaultCurrency = "TL";
// The weight unit in effect: the stored one, or "Kg" while none is stored.
std::string effectiveWeightUnit(const UnitSettings& units);
// The currency in effect: the stored one, or "TL" while none is stored.
std::string effectiveCurrency(const UnitSettings& units);

// The setting values the program works with; all false or empty until loaded.
struct Settings {
    bool lReadyMatrixSource = false;           // ration data, prices included, from the farm's ready matrix
    bool lSaveWindowSize = false;              // store the main window's rectangle on exit
    std::array<bool, 6> aReportViewerFlags{};  // pad, Notepad, WordPad, HTML, PDF, Excel
    std::array<bool, kReportSections> aReportSectionFlags{};
    UnitSettings aUnitSettings;
    bool lUpdateAtStart = false;  // look for a newer setup program at start
    bool operator==(const Settings&) const = default;
};

// Store field names.
namespace settingfield {
inline constexpr std::string_view ORrmdo = "ORrmdo";
inline constexpr std::string_view ORScrPos = "ORScrPos";
inline constexpr std::string_view ORSakla = "ORSakla";
inline constexpr std::string_view ORRapEd = "ORRapEd";
inline constexpr std::string_view ORRapFor = "ORRapFor";
inline constexpr std::string_view ORPrgUpd = "ORPrgUpd";
inline constexpr std::string_view ORParBir = "ORParBir";
inline constexpr std::string_view ORAgrBir = "ORAgrBir";
inline constexpr std::string_view ORMixCapa = "ORMixCapa";
}  // namespace settingfield

// The start-up step: locates the folders (installation, settings folder, data root), makes the
// settings folder current, opens the store, takes over blank settings from the previous version and
// reads every setting into `settings`. False (after telling the user) ends the program before the
// log-in; `folders` and `settings` are then unchanged.
bool AYARLARIOKU(Folders& folders, Settings& settings, Prompter& prompter, const FolderSources& sources,
                 RetryClock& clock = RetryClock::system());

// Fills every blank setting of the open store from the text value of the same name under the registry
// object's working sub-key. A setting the store holds is never replaced; an empty value or one wider
// than its field is not taken.
void ONCEKIVERILER(REGFREECONTROL& store, CLASS_REGISTRY& previous);

// The settings a new installation starts with, where neither the store nor the previous version
// holds them: reports open in the report pad and show all six sections of the optimal solution.
// Without them the first optimal-solution report would show no section at all.
void PUTINSTALLDEFAULTS(REGFREECONTROL& store);

// The mixer capacity as the store keeps it: without blanks at either end. Nothing when it does not fit
// the 8-character field (a cut would turn it into another number).
std::optional<std::string> storableMixerCapacity(std::string_view text);

// The ORRapFor text of the checked sections ("2,5," for sections 2 and 5).
std::string reportSectionText(const std::array<bool, kReportSections>& checked);

// Writers of the settings dialog. Each returns false when the store could not be opened or saved (the
// user has been told); the global it names changes only on success.
bool ACTMATKAYCONT(const Folders& folders, Prompter& prompter, bool readyMatrix);              // ORrmdo only
bool CIKISEBSAKLA(const Folders& folders, Settings& settings, Prompter& prompter, bool save);  // ORSakla
// ORRapEd := the viewer's code; the viewer flags are the caller's (a code outside 1..6 writes nothing).
bool SETREPORTVIEWER(const Folders& folders, Prompter& prompter, int viewerCode);
// ORRapFor := the section text; the section flags are the caller's.
bool RAPFORMATKAYDET(const Folders& folders, Prompter& prompter, std::string_view sectionText);
// ORParBir, ORAgrBir, ORMixCapa and `aUnitSettings`. A mixer capacity that does not fit is refused
// with a message and nothing is written.
bool UNITSSAKLA(const Folders& folders, Settings& settings, Prompter& prompter, const UnitSettings& units);
bool GUNCELLESAKLA(const Folders& folders, Settings& settings, Prompter& prompter, bool update);  // ORPrgUpd

// The main window's saved rectangle {x, y, width, height} (ORScrPos), or nothing when none is saved,
// the text is not four whole numbers, or the store cannot be opened.
std::optional<std::array<int, 4>> readWindowRect(const Folders& folders, Prompter& prompter);
bool writeWindowRect(const Folders& folders, Prompter& prompter, const std::array<int, 4>& rect);

}  // namespace navo
