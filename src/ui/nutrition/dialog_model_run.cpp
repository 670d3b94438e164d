/*
 * Runs a requirement model with its dialogs on the session's problem; both entry points pass
 * through one helper and differ in mode, prompter and what is done with the result.
 */
#include "ui/nutrition/dialog_model_run.h"

#include <utility>

#include "core/app/session.h"
#include "ui/common/qt_prompter.h"

namespace navo {

namespace {

// Runs `run` over `owner` in `mode` on the session's problem; a report goes to the session's last report.
std::optional<RequirementSet> runInMode(QWidget* owner, Session& session, Prompter& prompter, ModelMode mode,
                                        std::function<void()> openPad, const ModelRunWithDialogs& run) {
    ModelReportOutput report{prompter, session.lastReport, session.folders.cDataRoot, std::move(openPad)};
    ModelRunContext context{session.problem, mode, report, session.reportModelInputs};
    return run(owner, prompter, context);
}

}  // namespace

RequirementModelRun rowsModeRun(ModelRunWithDialogs run) {
    // The closure owns its copy of the run, so it can be stored and called long after this
    // function returned.
    return [run = std::move(run)](QWidget* owner, Session& session) {
        QtPrompter prompter(owner);
        return runInMode(
            owner, session, prompter, ModelMode::Rows, [] {}, run);
    };
}

void runReportMode(QWidget* owner, Session& session, Prompter& prompter, std::function<void()> openPad,
                   const ModelRunWithDialogs& run) {
    // The returned set is dropped, so a cancelled run looks the same to the caller as a finished
    // one.
    runInMode(owner, session, prompter, ModelMode::Report, std::move(openPad), run);
}

}  // namespace navo
