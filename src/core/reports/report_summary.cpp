/*
 * Readies one ReportSummary for the next report, so an earlier report's tables, notes and
 * NotASolution mark cannot carry over.
 */
#include "core/reports/report_summary.h"

namespace navo {

void SETOZET(ReportSummary& s, bool summary) {
    s.nReportSummaryMode = summary ? 1 : 0;
    for (auto& rows : s.aReportSummaryHeads) rows.clear();
    for (auto& rows : s.aReportSummaryRows) rows.clear();
    s.aSolveStatusLines.clear();
    s.aNutrientNotes.clear();
    s.reportMix = ReportMix::Solution;
}

}  // namespace navo
