#include "ui/nutrition/nrc/nrc_commands.h"

#include "core/app/session.h"
#include "core/app/shell_rules.h"
#include "core/nutrition/nrc/beef_run.h"
#include "ui/common/command_registry.h"
#include "ui/common/qt_prompter.h"
#include "ui/common/window_host.h"
#include "ui/nutrition/nrc/beef_dialogs.h"
#include "ui/nutrition/nrc/nrc2001_dialog.h"
#include "ui/nutrition/nrc/nrc89_dialogs.h"
#include "ui/nutrition/nrc/nrc_choice_dialog.h"
#include "ui/windows/requirement_models.h"

namespace navo {

namespace {

// A model's run with its Qt dialogs over an owner window.
using ModelRunWithDialogs = std::optional<RequirementSet> (*)(QWidget*, Prompter&, ModelRunContext&);

// Closes the child windows and runs `run` in report mode; its report opens in the report pad.
void runReportWithDialogs(WindowHost& host, ModelRunWithDialogs run) {
    if (!host.CLOSEWINDOWSEXIST()) return;
    Session& session = host.session();
    Prompter& prompter = host.prompter();
    ModelReportOutput report{prompter, session.lastReport, session.folders.cDataRoot,
                             [&host] { host.REPORTPAD(); }};
    ModelRunContext context{session.problem, ModelMode::Report, report};
    run(host.dialogParent(), prompter, context);
}

// Runs `run` in mode 1 for a nutrient window over `owner`: the rows to transfer, or nothing.
std::optional<RequirementSet> runRowsWithDialogs(QWidget* owner, Session& session, ModelRunWithDialogs run) {
    QtPrompter prompter(owner);
    ModelReportOutput report{prompter, session.lastReport, session.folders.cDataRoot, [] {}};
    ModelRunContext context{session.problem, ModelMode::Rows, report};
    return run(owner, prompter, context);
}

}  // namespace

std::optional<RequirementSet> runNrc89WithDialogs(QWidget* owner, Prompter& prompter,
                                                  ModelRunContext& context) {
    QtNrc89Dialogs dialogs(owner, prompter);
    return runNrc89(context, dialogs);
}

void runNrc89Report(WindowHost& host) {
    runReportWithDialogs(host, runNrc89WithDialogs);
}

std::optional<RequirementSet> runNrc2001WithDialog(QWidget* owner, Prompter& prompter,
                                                   ModelRunContext& context) {
    QtNrc2001Dialogs dialogs(owner, prompter);
    return runNrc2001(context, dialogs);
}

void runNrc2001Report(WindowHost& host) {
    runReportWithDialogs(host, runNrc2001WithDialog);
}

std::optional<RequirementSet> runBeefWithDialogs(QWidget* owner, Prompter& prompter,
                                                 ModelRunContext& context) {
    QtBeefDialogs dialogs(owner, prompter);
    return runBeef(context, dialogs);
}

void runBeefReport(WindowHost& host) {
    runReportWithDialogs(host, runBeefWithDialogs);
}

void runNrcReportChoice(WindowHost& host, bool closeChildrenFirst) {
    if (closeChildrenFirst && !host.CLOSEWINDOWSEXIST()) return;
    const auto command = nrcModelCommand(chooseNrcModel(host.dialogParent()));
    if (!command) return;
    host.runCommand(*command);
}

// The nutrient windows run the NRC models through the program's model plug-ins: the choice dialog, and
// the NRC 1989 and 2001 dairy and NRC 2000 beef models in mode 1 (their boxes belong to the window that
// runs them).
static void plugNrcModels() {
    RequirementModelPlugins& plugins = requirementModelPlugins();
    plugins.chooseNrcModel = [](QWidget* owner) { return chooseNrcModel(owner); };
    plugins.models[RequirementModelId::NrcDairy1989] = [](QWidget* owner, Session& session) {
        return runRowsWithDialogs(owner, session, runNrc89WithDialogs);
    };
    plugins.models[RequirementModelId::NrcDairy2001] = [](QWidget* owner, Session& session) {
        return runRowsWithDialogs(owner, session, runNrc2001WithDialog);
    };
    plugins.models[RequirementModelId::NrcBeef2000] = [](QWidget* owner, Session& session) {
        return runRowsWithDialogs(owner, session, runBeefWithDialogs);
    };
}

void registerNrcCommands(CommandRegistry& r) {
    plugNrcModels();
    const auto owner = kShellOwner;
    r.add(owner, {.id = "NRC_NUT_REQ_REP", .caption = "NRC-BM İht.Tahmini", .run = [](CommandContext& c) {
                      runNrcReportChoice(c.host, true);
                  }});
    r.add(owner, {.id = "NRCSIMULAT",
                  .caption = "&NRC-BM İhtiyaçları Raporu",
                  .statusTip = "NRC BM ihtiyaçları tahmin raporu hazırla",
                  .run = [](CommandContext& c) { runNrcReportChoice(c.host, false); }});
    r.add(owner, {.id = "NRESTOFDC",
                  .caption = "NRC-1989 Süt Sığırı İhtiyaçları",
                  .run = [](CommandContext& c) { runNrc89Report(c.host); }});
    // A requirement report describes its own animal: it needs no open ration.
    r.add(owner, {.id = "NRESTOFDC01",
                  .caption = "NRC-2001 Süt Sığırı İhtiyaçları",
                  .enabled = [](const CommandState&) -> std::optional<bool> { return true; },
                  .run = [](CommandContext& c) { runNrc2001Report(c.host); }});
    r.add(owner, {.id = "NRESTOFBC",
                  .caption = "NRC-2000 Besi Sığırı İhtiyaçları",
                  .enabled = [](const CommandState&) -> std::optional<bool> { return true; },
                  .run = [](CommandContext& c) { runBeefReport(c.host); }});
}

}  // namespace navo
