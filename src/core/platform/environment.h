// Read access to environment variables, passed in so that folder rules can be tested with any
// environment. `systemEnvironment()` reads the process's own variables.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace navo {

// The value of a variable, or nothing when it is not set.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

Environment systemEnvironment();

// An environment that holds exactly the given variables.
Environment fixedEnvironment(std::map<std::string, std::string, std::less<>> variables);

}  // namespace navo
