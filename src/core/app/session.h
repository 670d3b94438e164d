// The state of one running program: the folders, the settings, the logged-in user and farm, the active
// ration problem, the chosen reference matrix and the last report. The application owns one Session
// and hands it by reference to the windows and commands that need it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/farms/farm_state.h"
#include "core/library/reference_matrix.h"
#include "core/nutrition/model_memory.h"
#include "core/platform/folders.h"
#include "core/ration/ration_problem.h"
#include "core/reports/report_summary.h"
#include "core/reports/text_report.h"
#include "core/settings/settings.h"

namespace navo {

enum class NasemIntakeSource;  // which intake a NASEM sample ration is evaluated at

// One nutrient of the library's descriptions with an abbreviation: how many decimals its values show.
struct NutrientDecimals {
    int number = 0;            // NUM
    std::string abbreviation;  // ABRRE, trimmed
    int decimals = 0;          // DECIM
    bool operator==(const NutrientDecimals&) const = default;
};

struct Session {
    Folders folders;
    Settings settings;
    FarmState farm;              // the farm's folders are in `folders`
    std::string cCurrentUserId;  // KULL_ID of the user who logged in
    RationProblem problem;
    // The NRC report dialogs' own last inputs, kept apart from the ration's record for the program's run.
    ReportModelInputs reportModelInputs;
    LastReport lastReport;
    // The reference matrix chosen for the matrix commands: "", "NQVZ27", "INRA2018", "NRC2001", "NASEM21".
    std::string cRefMatrixType;
    // The shared library servers: the open reference matrix, its nutrient descriptions and the lead-field
    // count. The shell makes them with its prompter; every user opens, works and closes.
    std::unique_ptr<ReferenceMatrixServers> libraryServers;
    // `uCellClipboard`: the last grid cell copied or cut in any window, read by every paste.
    DbfValue uCellClipboard;
    // `aNutrientDecimals`: the display decimals of the nutrients of the open ration's library, in
    // description order; empty when none were read, and the windows keep their own formats.
    std::vector<NutrientDecimals> aNutrientDecimals;
    // True only while a viewer shows a report that a command has just written, and while it shows the
    // manual-ration report.
    bool lNewRationReport = false;
    bool lManualRationReport = false;
    // The summary tables of the last ration report, from which its HTML, PDF and spreadsheet forms are
    // made, with the farm title and whether roughages were split out.
    ReportSummary reportSummary;
    std::string cReportFarmTitle;
    bool lRoughageSplit = false;
    // The intake source chosen for each NASEM sample-ration file written in this run, by its absolute
    // path: the file has no field for it, and a file opened again comes back with it.
    std::map<std::filesystem::path, NasemIntakeSource> nasemIntakeSources;
    // The start-up's clean-up of stale temporary files, still running on its worker after the log-in;
    // the program's end waits for it.
    std::future<std::size_t> startupCleanup;
};

// The folder of the farm's tables; the data root before a farm is chosen.
inline std::filesystem::path farmTablesFolder(const Session& session) {
    return session.folders.cFarmFolder.empty() ? session.folders.cDataRoot : session.folders.cFarmFolder;
}

}  // namespace navo
