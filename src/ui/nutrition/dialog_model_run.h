// A requirement model run with its Qt dialogs, in either mode: for a nutrient window (mode 1, the rows
// to transfer) or as a report (mode 2). The NRC and INRA areas run their models through these two steps.
#pragma once

#include <functional>
#include <optional>

#include "core/nutrition/model_run.h"
#include "ui/common/command_registry.h"

class QWidget;

namespace navo {

class Prompter;
struct Session;

// One model run with its dialogs over `owner`: in mode 1 the requirement set, in mode 2 the report;
// nothing when the user cancelled.
using ModelRunWithDialogs = std::function<std::optional<RequirementSet>(QWidget* owner, Prompter& prompter,
                                                                        ModelRunContext& context)>;

// The plug-in that runs `run` for a nutrient window in mode 1: its boxes belong to the window, and it
// hands back the rows to transfer (nothing when cancelled).
RequirementModelRun rowsModeRun(ModelRunWithDialogs run);

// Runs `run` in mode 2 over `owner`: its report becomes the session's last report and `openPad` shows it.
void runReportMode(QWidget* owner, Session& session, Prompter& prompter, std::function<void()> openPad,
                   const ModelRunWithDialogs& run);

}  // namespace navo
