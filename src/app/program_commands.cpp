#include "app/program_commands.h"

#include "ui/app/shell_commands.h"
#include "ui/library/library_editor_window.h"
#include "ui/library/nutrient_column_editor.h"
#include "ui/nutrition/inra/inra_commands.h"
#include "ui/nutrition/nasem/nasem_commands.h"
#include "ui/nutrition/nrc/nrc_commands.h"
#include "ui/nutrition/nrc/nrc_sample_window.h"
#include "ui/reports/manual_window.h"
#include "ui/update/update_window.h"
#include "ui/windows/combined_window.h"
#include "ui/windows/compact_window.h"
#include "ui/windows/comparison_window.h"
#include "ui/windows/feed_window.h"
#include "ui/windows/group_window.h"
#include "ui/windows/nutrient_side_commands.h"

namespace navo {

const CommandRegistry& programCommands() {
    static const CommandRegistry registry = [] {
        CommandRegistry r;
        registerShellCommands(r);
        registerEntryWindowCommands(r);
        registerReportCommands(r);
        registerFeedWindowCommands(r);
        registerGroupWindowCommands(r);
        registerCombinedWindowCommands(r);
        registerCompactWindowCommands(r);
        registerComparisonWindowCommands(r);
        registerNrcCommands(r);
        registerNrcSampleCommands(r);
        registerNasemCommands(r);
        registerInraCommands(r);
        registerLibraryEditorCommands(r);
        registerNutrientColumnCommands(r);
        registerManualWindowCommands(r);
        registerNutrientSideWindowCommands(r);
        registerUpdateWindowCommands(r);
        return r;
    }();
    return registry;
}

}  // namespace navo
