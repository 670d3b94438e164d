// The requirement models of the program as the nutrient grids run them: the models and choosers that
// the model areas plugged into the command registry, asked through the core interfaces, so the commands
// run the same with fakes in tests.
#pragma once

#include <optional>

#include "core/app/session.h"
#include "core/entry/requirement_transfer.h"
#include "ui/common/command_registry.h"

class QWidget;

namespace navo {

// The plugged-in models and choosers for one window; a model or chooser not plugged in runs nothing.
class QtRequirementModels final : public RequirementModels, public RequirementModelChoices {
  public:
    QtRequirementModels(QWidget* owner, Session& session, const RequirementModelPlugins& plugins)
        : owner_(owner), session_(session), plugins_(plugins) {}

    std::optional<RequirementResult> run(RequirementModelId model) override;
    int chooseNrcModel() override { return ask(plugins_.chooseNrcModel); }
    int chooseInraType() override { return ask(plugins_.chooseInraType); }
    int chooseSheepKind() override { return ask(plugins_.chooseSheepKind); }
    int chooseGoatKind() override { return ask(plugins_.chooseGoatKind); }

  private:
    int ask(const RequirementChooserRun& chooser) const { return chooser ? chooser(owner_) : 0; }

    QWidget* owner_;
    Session& session_;
    const RequirementModelPlugins& plugins_;
};

}  // namespace navo
