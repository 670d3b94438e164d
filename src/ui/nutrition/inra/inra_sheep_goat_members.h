// The INRA sheep and goat members with their forms, and their two choosers, as the frame's commands
// plug them in.
#pragma once

#include "ui/nutrition/inra/inra_commands.h"

namespace navo {

// Adds the ewe, lamb, dairy goat and young goat to `runs`.
void addInraSheepGoatMembers(InraMemberRuns& runs);
// Plugs the sheep and goat choosers into `plugins`.
void plugInraSheepGoatChoosers(RequirementModelPlugins& plugins);

}  // namespace navo
