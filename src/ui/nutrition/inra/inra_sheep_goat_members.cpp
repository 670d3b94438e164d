/*
 * Registers the sheep and goat models and their choosers in the tables the commands work from.
 * Each member entry pairs a model with the function that asks for its inputs and hands both to
 * runInraModel, so the forms and the models stay unaware of each other.
 */
#include "ui/nutrition/inra/inra_sheep_goat_members.h"

#include "ui/common/command_registry.h"
#include "ui/nutrition/inra/inra_ewe_dialog.h"
#include "ui/nutrition/inra/inra_goat_dialog.h"
#include "ui/nutrition/inra/inra_kind_chooser.h"
#include "ui/nutrition/inra/inra_lamb_dialog.h"
#include "ui/nutrition/inra/inra_young_goat_dialog.h"

namespace navo {

void addInraSheepGoatMembers(InraMemberRuns& m) {
    using M = RequirementModelId;
    // The outer function captures nothing and can be kept in the map; the inner one captures the
    // call's parameters by reference and is valid only during that call.
    m[M::InraDairyEwe] = [](QWidget* owner, Prompter& prompter, ModelRunContext& context) {
        return runInraModel(context, inraEweModel(), [&] { return askInraEwe(owner, prompter); });
    };
    // The lamb form picks from lists and has no entry to refuse, so the prompter goes unused.
    m[M::InraLamb] = [](QWidget* owner, Prompter&, ModelRunContext& context) {
        return runInraModel(context, inraLambModel(), [&] { return askInraLamb(owner); });
    };
    m[M::InraDairyGoat] = [](QWidget* owner, Prompter& prompter, ModelRunContext& context) {
        return runInraModel(context, inraDairyGoatModel(), [&] { return askInraDairyGoat(owner, prompter); });
    };
    m[M::InraYoungGoat] = [](QWidget* owner, Prompter& prompter, ModelRunContext& context) {
        return runInraModel(context, inraYoungGoatModel(), [&] { return askInraYoungGoat(owner, prompter); });
    };
}

void plugInraSheepGoatChoosers(RequirementModelPlugins& plugins) {
    plugins.chooseSheepKind = [](QWidget* owner) { return chooseSheepKind(owner); };
    plugins.chooseGoatKind = [](QWidget* owner) { return chooseGoatKind(owner); };
}

}  // namespace navo
