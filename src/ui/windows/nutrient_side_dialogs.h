// The dialogs the nutrient, ratio and matrix windows ask through the core interfaces: the viewers and the
// intake margin, the list choosers, the nutrient pickers with their name question, the requirement
// models and the macro value. The windows make the Qt dialogs by default; tests put fakes in their place.
#pragma once

#include <memory>

#include "core/dialogs/list_choosers.h"
#include "core/dialogs/picker_commands.h"
#include "core/dialogs/ration_viewers.h"
#include "core/entry/matrix_rows.h"
#include "core/entry/requirement_transfer.h"

class QWidget;

namespace navo {

struct Session;

struct NutrientSideDialogs {
    std::unique_ptr<RationViewers> viewers;
    std::unique_ptr<ListChooser> chooser;
    // The pickers of nutrient system 1 and of the INRA names.
    std::unique_ptr<NutrientPicker> basePicker;
    std::unique_ptr<NutrientPicker> inraPicker;
    std::unique_ptr<NameMatcher> matcher;
    std::unique_ptr<RequirementModels> models;
    std::unique_ptr<RequirementModelChoices> choices;
    std::unique_ptr<MacroValueAsker> macroValue;
};

// The Qt dialogs, owned by `owner`, on the session's ration. `owner` is a window on a host: its
// requirement models are those plugged into the host's command registry.
NutrientSideDialogs qtNutrientSideDialogs(QWidget* owner, Session& session);

}  // namespace navo
