// The requirement models of the program as the nutrient grids run them. Each model registers itself
// here, with its dialogs and computation, and the choosers that pick a model register theirs; a grid
// asks through the core interfaces, so the commands run the same with fakes in tests.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "core/app/session.h"
#include "core/entry/requirement_transfer.h"

class QWidget;

namespace navo {

// What a model registers: its run, with the window that owns its dialogs and the session it reads and
// writes (the model's inputs and its requirement-system tag). Nothing when the user cancelled.
using RequirementModelRun = std::function<std::optional<RequirementResult>(QWidget* owner, Session& session)>;
// What a chooser registers: its dialog's number, 0 when cancelled.
using RequirementChooserRun = std::function<int(QWidget* owner)>;

struct RequirementModelPlugins {
    std::map<RequirementModelId, RequirementModelRun> models;
    RequirementChooserRun chooseNrcModel;   // `NRC_REPORT_DLG`
    RequirementChooserRun chooseInraType;   // `INRA_TYPE_SELECT_DLG`
    RequirementChooserRun chooseSheepKind;  // `DAIRY_OR_GFINS_DLG`
    RequirementChooserRun chooseGoatKind;   // `SVEREN_GROW_DLG`
};
// The program's one set of plugged-in models: the models register here.
RequirementModelPlugins& requirementModelPlugins();
// The set the windows run: the innermost living `ScopedRequirementModelPlugins`, else the program's.
RequirementModelPlugins& activeRequirementModelPlugins();

// Stands in for the program's set of plug-ins while it lives, so that windows opened meanwhile run
// only what is plugged in here (a test that wants no models, whatever was registered before it).
class ScopedRequirementModelPlugins {
  public:
    explicit ScopedRequirementModelPlugins(RequirementModelPlugins plugins = {});
    ~ScopedRequirementModelPlugins();
    ScopedRequirementModelPlugins(const ScopedRequirementModelPlugins&) = delete;
    ScopedRequirementModelPlugins& operator=(const ScopedRequirementModelPlugins&) = delete;

  private:
    RequirementModelPlugins plugins_;
    RequirementModelPlugins* previous_;
};

// The plugged-in models and choosers for one window.
class QtRequirementModels final : public RequirementModels, public RequirementModelChoices {
  public:
    QtRequirementModels(QWidget* owner, Session& session,
                        const RequirementModelPlugins& plugins = activeRequirementModelPlugins())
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
