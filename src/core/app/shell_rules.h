// The shell's rules that need no window: which commands and navigation-bar items a ration enables,
// the caption without a ration, and which requirement model a model choice runs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/ration/ration_problem.h"

namespace navo {

// Receives one command state: the command's name and whether it is enabled.
using CommandStateSink = std::function<void(std::string_view command, bool enabled)>;

// `MI_ENADISABLE`, the menu part: applies the rules in their order to the shell's ration commands.
// Commands a rule does not name keep their state (Aktif Matris while a ration stays open, for one).
void shellCommandRules(bool rationOpen, const RationData& problem, const CommandStateSink& set);

// Receives one navigation-bar item state: header, item, enabled.
using BarStateSink = std::function<void(std::string_view header, std::string_view item, bool enabled)>;

// `MI_ENADISABAR`: the states of the navigation-bar items.
void navigationBarRules(bool rationOpen, const RationData& problem, const BarStateSink& set);

// The caption of the shell while no ration is open.
std::string idleShellCaption(const std::string& farmCode);

// The NRC model a choice of the model dialog runs (1 dairy 1989, 2 dairy 2001, 3 beef), as its command.
std::optional<std::string_view> nrcModelCommand(int choice);

// The INRA model of an animal type (1 to 6) and, for sheep and goats, the sub-chooser's answer (0 when
// it was closed without a choice). Nothing when nothing is to run: an unknown type, or a sub-chooser
// closed without a choice.
std::optional<std::string_view> inraModelClass(int animalType, int subChoice);

}  // namespace navo
