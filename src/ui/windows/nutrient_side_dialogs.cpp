#include "ui/windows/nutrient_side_dialogs.h"

#include "core/app/session.h"
#include "ui/common/entry_dialogs.h"
#include "ui/common/qt_name_matcher.h"
#include "ui/common/qt_text.h"
#include "ui/common/window_host.h"
#include "ui/dialogs/list_chooser_dialogs.h"
#include "ui/dialogs/picker_dialogs.h"
#include "ui/dialogs/viewer_dialogs.h"
#include "ui/windows/requirement_models.h"

namespace navo {

namespace {

// `MBM_WIND`: the new value of the macro nutrient; its field's text, the current value on "&İptal".
class QtMacroValueAsker final : public MacroValueAsker {
  public:
    explicit QtMacroValueAsker(QWidget* owner) : owner_(owner) {}
    std::string askValue(const std::string& prompt, const std::string& current) override {
        MBM_WIND dialog(owner_, qtText(prompt), qtText(current));
        dialog.execCentred();
        return dialog.CTXTVAL().toStdString();
    }

  private:
    QWidget* owner_;
};

// The plugged-in models answer as models and as choosers; the window owns one object for both.
class SharedChoices final : public RequirementModelChoices {
  public:
    explicit SharedChoices(RequirementModelChoices& inner) : inner_(inner) {}
    int chooseNrcModel() override { return inner_.chooseNrcModel(); }
    int chooseInraType() override { return inner_.chooseInraType(); }
    int chooseSheepKind() override { return inner_.chooseSheepKind(); }
    int chooseGoatKind() override { return inner_.chooseGoatKind(); }

  private:
    RequirementModelChoices& inner_;
};

// The requirement models plugged into the registry of the owner's host; none for an owner on no host.
const RequirementModelPlugins& hostModels(QWidget* owner) {
    static const RequirementModelPlugins none;
    const WindowHost* host = hostOf(owner);
    return host ? host->commands().requirementModels() : none;
}

}  // namespace

NutrientSideDialogs qtNutrientSideDialogs(QWidget* owner, Session& session) {
    NutrientSideDialogs d;
    d.viewers = std::make_unique<QtRationViewers>(owner, session.problem);
    d.chooser = std::make_unique<QtListChooser>(owner);
    d.basePicker = std::make_unique<QtNutrientPicker>(owner, false);
    d.inraPicker = std::make_unique<QtNutrientPicker>(owner, true);
    d.matcher = std::make_unique<QtNameMatcher>(owner);
    auto models = std::make_unique<QtRequirementModels>(owner, session, hostModels(owner));
    d.choices = std::make_unique<SharedChoices>(*models);
    d.models = std::move(models);
    d.macroValue = std::make_unique<QtMacroValueAsker>(owner);
    return d;
}

}  // namespace navo
