#include "ui/nutrition/nrc/nrc_commands.h"

#include <utility>

#include "core/app/session.h"
#include "core/app/shell_rules.h"
#include "core/nutrition/nrc/beef_run.h"
#include "ui/common/command_registry.h"
#include "ui/common/window_host.h"
#include "ui/nutrition/dialog_model_run.h"
#include "ui/nutrition/nrc/beef_dialogs.h"
#include "ui/nutrition/nrc/nrc2001_dialog.h"
#include "ui/nutrition/nrc/nrc89_dialogs.h"
#include "ui/nutrition/nrc/nrc_choice_dialog.h"

namespace navo {

namespace {

// The NRC model `model` run with its Qt dialogs `Dialogs` over `owner`.
template <typename Dialogs, auto model>
std::optional<RequirementSet> runWithDialogs(QWidget* owner, Prompter& prompter, ModelRunContext& context) {
    Dialogs dialogs(owner, prompter);
    return model(context, dialogs);
}

constexpr auto runNrc89WithDialogs = runWithDialogs<QtNrc89Dialogs, runNrc89>;
constexpr auto runNrc2001WithDialog = runWithDialogs<QtNrc2001Dialogs, runNrc2001>;
constexpr auto runBeefWithDialogs = runWithDialogs<QtBeefDialogs, runBeef>;

// The action of a report command: closes the child windows and runs `run` in report mode; its report
// opens in the report pad.
CommandAction reportCommand(ModelRunWithDialogs run) {
    return [run = std::move(run)](CommandContext& c) {
        WindowHost& host = c.host;
        if (!host.CLOSEWINDOWSEXIST()) return;
        runReportMode(
            host.dialogParent(), host.session(), host.prompter(), [&host] { host.REPORTPAD(); }, run);
    };
}

// The nutrient windows run the NRC models through the registry's model plug-ins: the choice dialog, and
// the NRC 1989 and 2001 dairy and NRC 2000 beef models in mode 1 (their boxes belong to the window that
// runs them).
void plugNrcModels(RequirementModelPlugins& plugins) {
    plugins.chooseNrcModel = [](QWidget* owner) { return chooseNrcModel(owner); };
    plugins.models[RequirementModelId::NrcDairy1989] = rowsModeRun(runNrc89WithDialogs);
    plugins.models[RequirementModelId::NrcDairy2001] = rowsModeRun(runNrc2001WithDialog);
    plugins.models[RequirementModelId::NrcBeef2000] = rowsModeRun(runBeefWithDialogs);
}

// A requirement report describes its own animal: it needs no open ration.
std::optional<bool> always(const CommandState&) {
    return true;
}

}  // namespace

void runNrcReportChoice(WindowHost& host, bool closeChildrenFirst) {
    if (closeChildrenFirst && !host.CLOSEWINDOWSEXIST()) return;
    const auto command = nrcModelCommand(chooseNrcModel(host.dialogParent()));
    if (!command) return;
    host.runCommand(*command);
}

void registerNrcCommands(CommandRegistry& r) {
    plugNrcModels(r.requirementModels());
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
                  .run = reportCommand(runNrc89WithDialogs)});
    r.add(owner, {.id = "NRESTOFDC01",
                  .caption = "NRC-2001 Süt Sığırı İhtiyaçları",
                  .enabled = always,
                  .run = reportCommand(runNrc2001WithDialog)});
    r.add(owner, {.id = "NRESTOFBC",
                  .caption = "NRC-2000 Besi Sığırı İhtiyaçları",
                  .enabled = always,
                  .run = reportCommand(runBeefWithDialogs)});
}

}  // namespace navo
