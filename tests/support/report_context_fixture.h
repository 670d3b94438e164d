// What a ration report command works with in tests: a data root with its farm data folder, the farm,
// the settings, the last report, the summary tables, a scripted prompter and a scripted parameter
// question, and a clock that reads 12/12/2026 at the given hour.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "core/farms/farm_state.h"
#include "core/platform/folders.h"
#include "core/reports/ration_report_text.h"
#include "core/reports/report_parameters.h"
#include "core/settings/settings.h"
#include "support/calendar_time.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo::test {

// Answers the report parameter question from a script (nothing: cancelled) and counts the questions.
struct ScriptedParameters final : ReportParameterQuestion {
    std::optional<ReportParameters> answer = ReportParameters{};
    int asked = 0;
    std::optional<ReportParameters> ask() override {
        ++asked;
        return answer;
    }
};

struct ReportContextFixture {
    TempDir dir;
    Folders folders;
    FarmState farm;
    Settings settings;
    LastReport last;
    ReportSummary summary;
    std::string farmTitle;
    bool split = false;
    ScriptedParameters question;
    ScriptedPrompter prompter;

    ReportContextFixture() {
        folders.cDataRoot = dir.path() / "root";
        folders.cFarmFolder = folders.cDataRoot;
        folders.cFarmDataFolder = folders.cDataRoot / "Data";
        std::filesystem::create_directories(folders.cFarmDataFolder);
    }
    RationReportContext context(RationProblem& problem, const std::filesystem::path& rationFile,
                                RoughageSource* roughage, int hour) {
        return {prompter,
                question,
                problem,
                roughage,
                folders,
                farm,
                settings,
                rationFile,
                last,
                summary,
                farmTitle,
                split,
                [hour] { return calendarTime(2026, 12, 12, hour); }};
    }
};

}  // namespace navo::test
