// Environment variables of the test process set for one scope: each named variable is set (or unset,
// for an empty value) and gets its earlier value, or its absence, back when the scope ends. Libraries
// that read the environment themselves (libcurl's proxy variables) see the change.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace navo::test {

class ScopedEnvironment {
  public:
    explicit ScopedEnvironment(const std::map<std::string, std::string>& variables) {
        for (const auto& [name, value] : variables) {
            const char* was = std::getenv(name.c_str());
            saved_[name] = was ? std::optional<std::string>(was) : std::nullopt;
            if (value.empty())
                ::unsetenv(name.c_str());
            else
                ::setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// No proxy from the environment: every variable libcurl reads for one cleared.
inline std::map<std::string, std::string> withoutProxies(std::map<std::string, std::string> variables = {}) {
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ftp_proxy", "FTP_PROXY",
                             "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
        variables.emplace(name, "");
    return variables;
}

}  // namespace navo::test
