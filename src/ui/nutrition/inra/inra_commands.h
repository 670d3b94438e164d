// The INRA 2018 requirement models in the program: the members with their Qt forms, the animal-type
// chooser and the models plugged into the nutrient windows' requirement commands (mode 1), and the
// shell's report command `INRA_NUT_REQ_REP` (mode 2).
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "core/entry/requirement_transfer.h"
#include "ui/nutrition/dialog_model_run.h"

class QWidget;

namespace navo {

class CommandRegistry;
struct Session;

// One member run with its forms over `owner`: mode 1 the requirement set, otherwise the report; nothing
// when the user cancelled.
using InraMemberRun = ModelRunWithDialogs;
using InraMemberRuns = std::map<RequirementModelId, InraMemberRun>;

// The members the program has built, by model.
const InraMemberRuns& inraMemberRuns();

// `INRA_NUT_REQ_REP` once the child windows are closed: the animal-type chooser of `choosers` (and, for
// sheep and goats, their own), then the chosen member in report mode. `openPad` shows the report just
// written.
void runInraReport(QWidget* owner, Session& session, Prompter& prompter, std::function<void()> openPad,
                   const RequirementModelPlugins& choosers, const InraMemberRuns& members = inraMemberRuns());

// Plugs the choosers and the members into the registry's requirement models and gives the shell's
// `INRA_NUT_REQ_REP` its action.
void registerInraCommands(CommandRegistry& registry);

}  // namespace navo
