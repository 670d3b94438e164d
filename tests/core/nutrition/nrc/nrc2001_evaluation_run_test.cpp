#include "core/nutrition/nrc/nrc2001_evaluation_run.h"

#include <gtest/gtest.h>

#include "core/common/utf8_text.h"
#include "core/nutrition/nrc/nrc2001_evaluation_report.h"

#include "nrc2001_cow.h"
#include "support/calendar_time.h"

namespace navo {
namespace {

// The named row of the shipped NRC 2001 library with the kg DM eaten, as the window hands it over.
Nrc2001RationRow shipped(std::string_view feedName, double kgdm) {
    DbfTable t;
    EXPECT_TRUE(t.open(std::filesystem::path(NAVO_SHIPPED_DATA_DIR) / "ONRC01KUMAD.DBF", DbShare::Shared,
                       DbAccess::ReadOnly));
    Nrc2001RationRow row{{}, kgdm, 1.5};
    for (t.goTop(); !t.eof(); t.skip()) {
        if (trimText(asString(t.fieldGet("FEEDNAME"))) != feedName) continue;
        for (std::size_t i = 1; i <= t.fieldCount(); ++i) row.cells.push_back(t.fieldGet(i));
        return row;
    }
    ADD_FAILURE() << "no feed " << feedName;
    return row;
}

std::vector<Nrc2001RationRow> cowRation() {
    return {shipped("Corn silage, typical", 9),
            shipped("Alfalfa meal", 4),
            shipped("Corn grain dry, medium grind", 5),
            shipped("Soybean meal, solvent 48CP", 2.5),
            shipped("Limestone", 0.15),
            shipped("Sodium chloride (salt)", 0.1)};
}
constexpr double kCowDm = 20.75;

// A 600 kg Holstein cow in day 140 of her third lactation giving `milk` kg.
std::vector<Nrc2001Element> cowArray(const char* milk = "30") {
    return test::nrc2001CowArray(milk);
}

const std::vector<Nrc2001Element> kCalfArray = {std::string("Young Calf"), std::string("45"),
                                                std::string("15"), std::string("500")};

std::tm fixedTime() {
    return test::calendarTime(2026, 12, 12);
}

// The evaluation the run makes, for comparing with what it hands back.
Nrc2001Evaluation evaluationOf(const std::vector<Nrc2001RationRow>& rows, double dm,
                               const std::vector<Nrc2001Element>& animal) {
    Nrc2001EvaluationInput in;
    for (const auto& r : rows)
        in.feeds.push_back(std::get<Nrc2001Feed>(nrc2001FeedFromCells(r.cells, r.kgdm, r.price)));
    in.nTotDM = dm;
    in.animal = std::get<Nrc2001AnimalDescription>(nrc2001AnimalFromArray(animal));
    return std::get<Nrc2001Evaluation>(evaluateNrc2001(in));
}

TEST(Nrc2001EvaluationRun, RefusalsLeaveEverythingEmpty) {
    std::vector<Nrc2001RationRow> shortRow = cowRation();
    shortRow[1].cells.resize(40);
    std::vector<Nrc2001Element> unknown = cowArray();
    unknown[0] = std::string("Goat");
    struct Case {
        std::vector<Nrc2001RationRow> rows;
        double dm;
        std::vector<Nrc2001Element> animal;
        Nrc2001EvalError code;
    };
    const Case cases[] = {
        {cowRation(), 0, cowArray(), Nrc2001EvalError::NoDryMatter},
        {cowRation(), -1, cowArray(), Nrc2001EvalError::NoDryMatter},
        {{}, kCowDm, cowArray(), Nrc2001EvalError::NoDryMatter},
        {shortRow, kCowDm, cowArray(), Nrc2001EvalError::ShortFeedRow},
        {cowRation(), kCowDm, unknown, Nrc2001EvalError::UnknownAnimal},
    };
    int clockReads = 0;
    const ReportClock clock = [&clockReads] {
        ++clockReads;
        return fixedTime();
    };
    for (const Case& c : cases) {
        const std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        const auto r = NRC_DAIRYCATLE_2001(c.rows, c.dm, c.animal, {}, all, true, clock);
        ASSERT_TRUE(r.refusal.has_value()) << static_cast<int>(c.code);
        EXPECT_EQ(r.refusal->code, c.code);
        EXPECT_EQ(r.SREPORT, "");
        EXPECT_TRUE(r.ABMREQM.rows.empty());
        EXPECT_EQ(r.DMITAHMIN, 0);
    }
    EXPECT_EQ(clockReads, 0);
    EXPECT_EQ(NRC_DAIRYCATLE_2001(cowRation(), 0, cowArray(), {}, {}, false, clock).refusal->message,
              "Kuru madde girişi olmadı...");
}

TEST(Nrc2001EvaluationRun, ReportRowsAndTheIntakeEstimate) {
    const std::vector<std::string> desc = {"Laktasyondaki inek, 600 Kg"};
    const std::vector<int> choices = {1, 9};
    const Nrc2001Evaluation cow = evaluationOf(cowRation(), kCowDm, cowArray());
    auto r = NRC_DAIRYCATLE_2001(cowRation(), kCowDm, cowArray(), desc, choices, false, fixedTime);
    EXPECT_FALSE(r.refusal.has_value());
    EXPECT_EQ(r.SREPORT, REPORT(cow, desc, choices, false, fixedTime()));
    EXPECT_EQ(r.ABMREQM.rows, nrc2001RequirementRows(cow).rows);
    EXPECT_EQ(r.ABMREQM.rows.size(), 21u);
    EXPECT_EQ(r.DMITAHMIN, 0);

    // The intake estimate hands on the cow's predicted intake, and still builds her rows.
    r = NRC_DAIRYCATLE_2001(cowRation(), kCowDm, cowArray(), desc, {}, true, fixedTime);
    EXPECT_GT(cow.dietEvalOne.EvalDMIPred, 0);
    EXPECT_EQ(r.DMITAHMIN, cow.dietEvalOne.EvalDMIPred);
    EXPECT_EQ(r.SREPORT, nrc2001EvaluationHeader(fixedTime()) + REPORTACTUAL(cow));
    EXPECT_EQ(r.ABMREQM.rows.size(), 21u);

    // In her first week she is predicted to eat little: her calcium need passes its upper limit, is cut
    // to it and named.
    std::vector<Nrc2001Element> fresh = cowArray();
    fresh[25] = std::string("7");
    r = NRC_DAIRYCATLE_2001(cowRation(), kCowDm, fresh, desc, {}, true, fixedTime);
    EXPECT_EQ(r.ABMREQM.capped, std::vector<std::string>{"KALSIYUM"});
    EXPECT_LT(r.DMITAHMIN, cow.dietEvalOne.EvalDMIPred);

    // Nothing ticked outside the estimate: no report, the rows all the same.
    r = NRC_DAIRYCATLE_2001(cowRation(), kCowDm, cowArray(), desc, {}, false, fixedTime);
    EXPECT_EQ(r.SREPORT, "");
    EXPECT_EQ(r.ABMREQM.rows.size(), 21u);

    // A calf's intake is not predicted: its estimate leaves DMITAHMIN 0.
    const std::vector<Nrc2001RationRow> calfRation = {shipped("Corn grain dry, medium grind", 0.8)};
    r = NRC_DAIRYCATLE_2001(calfRation, 0.8, kCalfArray, {}, {}, true, fixedTime);
    ASSERT_FALSE(r.refusal.has_value());
    EXPECT_EQ(r.DMITAHMIN, 0);
    EXPECT_EQ(r.ABMREQM.rows.size(), 15u);
    EXPECT_NE(r.SREPORT.find("Sütle kuru madde girişi"), std::string::npos);
}

}  // namespace
}  // namespace navo
