// The INRA model frame: a cancelled form changes nothing, mode 1 hands back the rows and writes no file,
// mode 2 writes the member's own report file and hands back no rows; the shared report lines and cells.
#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "core/nutrition/inra/inra_frame.h"
#include "core/nutrition/model_number.h"
#include "support/calendar_time.h"
#include "support/report_lines.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

std::tm fixedClock() {
    return test::calendarTime(2026, 6, 1);
}

struct Figures {
    double need = 0;
};

// A member of one row and a report of one value line.
const InraModel<double, Figures> kProbe{
    "Deneme_Raporu.TXT", [](const double& typed) { return Figures{typed * 2}; },
    [](const Figures& f) {
        RequirementSet set;
        set.rows.push_back(requirementRow("UFL", "UFL/Gün", LimitColumn::Lower, f.need));
        set.lines.push_back("TİPİ: DENEME");
        return set;
    },
    [](const Figures& f, const std::tm& now) {
        ModelReport r;
        inraReportHead(r, now);
        r.left("DENEME: ", 7);
        inraRequirementsHead(r);
        inraValueLine(r, "NET ENERJİ: ", f.need, 8, 2, "UFL/Gün");
        r.endMark();
        return r.text();
    }};

struct Fixture {
    test::TempDir root;
    test::ScriptedPrompter prompter;
    LastReport last;
    int padOpened = 0;
    RationProblem problem;
    ReportModelInputs reportInputs;
    ModelReportOutput report{prompter, last, root.path(), [this] { ++padOpened; }, fixedClock};
};

TEST(InraFrame, CancelledFormEndsWithNothing) {
    for (const ModelMode mode : {ModelMode::Rows, ModelMode::Report}) {
        Fixture f;
        ModelRunContext context{f.problem, mode, f.report, f.reportInputs};
        int computed = 0;
        InraModel<double, Figures> counted = kProbe;
        counted.compute = [&computed](const double&) {
            ++computed;
            return Figures{};
        };
        EXPECT_FALSE(runInraModel(context, counted, [] { return std::optional<double>{}; }));
        EXPECT_EQ(computed, 0);
        EXPECT_EQ(f.padOpened, 0);
        EXPECT_FALSE(std::filesystem::exists(f.root / "Temp_Data"));
    }
}

TEST(InraFrame, RowsModeHandsBackTheSetAndWritesNoFile) {
    Fixture f;
    ModelInputs tagged;
    tagged.cRequirementSystem = "NRC_DC_89";
    f.problem.setModelInputs(tagged);
    ModelRunContext context{f.problem, ModelMode::Rows, f.report, f.reportInputs};
    const auto set = runInraModel(context, kProbe, [] { return std::optional<double>{3.25}; });
    ASSERT_TRUE(set);
    EXPECT_EQ(set->rows[0].lower, "      6.500");
    EXPECT_EQ(set->lines, std::vector<std::string>{"TİPİ: DENEME"});
    EXPECT_EQ(f.padOpened, 0);
    EXPECT_FALSE(std::filesystem::exists(f.root / "Temp_Data"));
    EXPECT_EQ(f.problem.modelInputs().cRequirementSystem, "NRC_DC_89");  // the tag is left as it was
}

TEST(InraFrame, ReportModeWritesTheMembersOwnFile) {
    Fixture f;
    ModelRunContext context{f.problem, ModelMode::Report, f.report, f.reportInputs};
    EXPECT_FALSE(runInraModel(context, kProbe, [] { return std::optional<double>{1.5}; }));
    EXPECT_EQ(f.padOpened, 1);
    const auto file = f.root / "Temp_Data" / "Deneme_Raporu.TXT";
    EXPECT_EQ(f.last.cLastReportFile, file.string());
    EXPECT_FALSE(std::filesystem::exists(f.root / "Temp_Data" / kModelReportFileName));
    std::ifstream in(file, std::ios::binary);
    const auto lines = test::linesOf(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[1].find("OPTİMAL & MANUEL RASYON HAZIRLAMA PROGRAMI"), 29u);
    EXPECT_NE(lines[2].find("Tarih: 01/06/2026  Saat: 00:00:00"), std::string::npos);
    EXPECT_EQ(lines[4].rfind("     INRA-2018 BESİN MADDESİ İHTİYAÇ RAPORU ", 0), 0u);
    EXPECT_EQ(lines[6].rfind("     § HAYVAN TANIMI ", 0), 0u);
    EXPECT_EQ(lines[9].rfind("     § BESİN MADDESİ İHTİYAÇLARI ", 0), 0u);
    // 7 blanks, the label in 37, the value in 8, the unit in brackets.
    EXPECT_EQ(lines[10].rfind("       NET ENERJİ: " + std::string(25, ' ') + "    3.00 (UFL/Gün) ", 0), 0u);
}

TEST(InraFrame, CellsOfZeroAndOtherValues) {
    const std::pair<double, const char*> cases[] = {
        {0, "      0.000"},  // a need of 0 is a limit of 0, not a blank cell
        {4.4, "      4.400"},
        {14.2, "     14.200"},
    };
    for (const auto& [v, cell] : cases) EXPECT_EQ(requirementCell(v), cell) << v;
}

}  // namespace
}  // namespace navo
