/*
 * Builds the two variable lookups, one over the live process and one over a captured map; a
 * variable set to empty text stays distinct from a missing one.
 */
#include "core/platform/environment.h"

#include <cstdlib>

namespace navo {

Environment systemEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise, hence the copy.
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

Environment fixedEnvironment(std::map<std::string, std::string, std::less<>> variables) {
    return [vars = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

}  // namespace navo
