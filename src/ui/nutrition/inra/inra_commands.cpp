/*
 * Connects the INRA models to their two uses, the nutrient windows and the report command. One map
 * from model to run serves both: registration wraps each run for the windows, and the report looks
 * up the chosen model and runs it in report mode. The report takes its choosers from the same
 * registry that registration fills, so registration has to come first.
 */
#include "ui/nutrition/inra/inra_commands.h"

#include "core/app/session.h"
#include "ui/common/command_registry.h"
#include "ui/common/window_host.h"
#include "ui/nutrition/inra/inra_beef_cow_dialog.h"
#include "ui/nutrition/inra/inra_cull_cow_dialog.h"
#include "ui/nutrition/inra/inra_dairy_cow_dialog.h"
#include "ui/nutrition/inra/inra_grow_finish_dialogs.h"
#include "ui/nutrition/inra/inra_sheep_goat_members.h"
#include "ui/nutrition/inra/inra_type_dialog.h"
#include "ui/windows/requirement_models.h"

namespace navo {

const InraMemberRuns& inraMemberRuns() {
    // Built once, on the first call, and constant afterwards; the reference stays valid for the
    // rest of the program, which lets it serve as a default argument.
    static const InraMemberRuns runs = [] {
        using M = RequirementModelId;
        InraMemberRuns m;
        // The form is passed on as a callable, so nothing opens on this line; an empty answer from
        // it means the user cancelled.
        m[M::InraDairyCow] = [](QWidget* owner, Prompter& prompter, ModelRunContext& context) {
            return runInraModel(context, inraDairyCowModel(),
                                [&] { return askInraDairyCow(owner, prompter); });
        };
        m[M::InraGrowFinish] = [](QWidget* owner, Prompter& prompter, ModelRunContext& context) {
            return runInraModel(context, inraGrowFinishModel(),
                                [&] { return askInraGrowFinish(owner, prompter); });
        };
        // The prompter goes unused because this form consists of lists only and refuses nothing.
        m[M::InraCullCow] = [](QWidget* owner, Prompter&, ModelRunContext& context) {
            return runInraModel(context, inraCullCowModel(), [&] { return askInraCullCow(owner); });
        };
        m[M::InraBeefCow] = [](QWidget* owner, Prompter& prompter, ModelRunContext& context) {
            return runInraModel(context, inraBeefCowModel(), [&] { return askInraBeefCow(owner, prompter); });
        };
        // Has to add its members before the map is returned, since callers see it as const.
        addInraSheepGoatMembers(m);
        return m;
    }();
    return runs;
}

void runInraReport(QWidget* owner, Session& session, Prompter& prompter, std::function<void()> openPad,
                   const RequirementModelPlugins& choosers, const InraMemberRuns& members) {
    QtRequirementModels choices(owner, session, choosers);
    const auto model = chooseRequirementModel(NutrientSystem::Inra, choices);
    // Without a choice no model runs and `openPad` is never called.
    if (!model) return;
    // Every choice has its member (a test checks it); a run handed fewer members runs nothing.
    const auto member = members.find(*model);
    if (member == members.end()) return;
    runReportMode(owner, session, prompter, std::move(openPad), member->second);
}

// The nutrient windows run the members in mode 1 through the registry's model plug-ins.
static void plugInraModels(RequirementModelPlugins& plugins) {
    plugins.chooseInraType = [](QWidget* owner) { return chooseInraType(owner); };
    plugInraSheepGoatChoosers(plugins);
    // Each plug-in gets its own copy of the run, and a run already stored under the same model is
    // replaced.
    for (const auto& [id, run] : inraMemberRuns()) plugins.models[id] = rowsModeRun(run);
}

void registerInraCommands(CommandRegistry& r) {
    plugInraModels(r.requirementModels());
    r.add(kShellOwner, {.id = "INRA_NUT_REQ_REP",
                        .caption = "&INRA-BM İhtiyaçları Raporu",
                        .statusTip = "INRA 2018 BM ihtiyaçları tahmin raporu hazırla",
                        .run = [](CommandContext& c) {
                            WindowHost& host = c.host;
                            // A false answer ends the command before any chooser is shown.
                            if (!host.CLOSEWINDOWSEXIST()) return;
                            // The choosers are fetched when the command runs, not at registration,
                            // so those plugged in later are found too. The pad callback refers to
                            // the host itself, not to the command's context.
                            runInraReport(
                                host.dialogParent(), host.session(), host.prompter(),
                                [&host] { host.REPORTPAD(); }, host.commands().requirementModels());
                        }});
}

}  // namespace navo
