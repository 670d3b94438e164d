// Start to the log-in window, as a user waits for it: each run starts the program as a new process and
// takes the wall time from just before the start to the first paint of its log-in window (the program
// prints that moment when NAVO_BENCH_QUIT_AT_LOGIN_PAINT is set, and then ends as if the log-in was
// cancelled). A bare Qt dialog built beside this benchmark (bare_dialog) is started the same way, in
// turns with the program, so that both see the same load of the machine.
//
//   ExistingHome: a home whose first start is over (data copied, user table made).
//   FreshHome:    a new, empty home for every start: the first start's copy and default user included.
//
// The counters are medians over the runs: bare_ms, navo_ms and ratio = navo_ms / bare_ms. The platform
// is the one in QT_QPA_PLATFORM; when none is set, xcb where DISPLAY names an X server (what a user
// waits for: the window's first paint follows its mapping), offscreen elsewhere. The platform is
// printed in the run's context.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 15;

// Set when a start failed: the program then ends with a failure, not only a line in the table.
bool anyFailed = false;

void fail(benchmark::State& state, const std::string& why) {
    anyFailed = true;
    std::fprintf(stderr, "startup_login: %s\n", why.c_str());
    state.SkipWithError(why.c_str());
}

// The Qt platform the programs start on.
std::string platform() {
    if (const char* set = std::getenv("QT_QPA_PLATFORM"); set && *set) return set;
    if (const char* display = std::getenv("DISPLAY"); display && *display) return "xcb";
    return "offscreen";
}

// A home of its own for the started programs: HOME, the XDG folders and the instance lock's folder.
class BenchHome {
  public:
    BenchHome() {
        char pattern[] = "/tmp/navo-bench-home-XXXXXX";
        if (const char* made = ::mkdtemp(pattern)) root_ = made;
        fs::create_directories(root_ / "run");
        fs::permissions(root_ / "run", fs::perms::owner_all, fs::perm_options::replace);
    }
    ~BenchHome() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

    bool valid() const { return !root_.empty(); }

    // The environment of a start: this process's, with the home's folders and the benchmark's variable.
    std::vector<std::string> environment() const {
        std::map<std::string, std::string> vars;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            const auto eq = entry.find('=');
            if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
        vars["HOME"] = root_.string();
        vars["XDG_CONFIG_HOME"] = (root_ / ".config").string();
        vars["XDG_DATA_HOME"] = (root_ / ".local/share").string();
        vars["XDG_CACHE_HOME"] = (root_ / ".cache").string();
        vars["XDG_RUNTIME_DIR"] = (root_ / "run").string();
        vars["XDG_DOCUMENTS_DIR"] = (root_ / "Documents").string();
        vars["NAVO_BENCH_QUIT_AT_LOGIN_PAINT"] = "1";
        vars["QT_QPA_PLATFORM"] = platform();
        std::vector<std::string> out;
        for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
        return out;
    }

  private:
    fs::path root_;
};

long long steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Starts `program` and answers the milliseconds from just before the start to the paint it printed;
// nothing (with `why`) when it did not start, printed no paint or failed.
std::optional<double> millisecondsToPaint(const char* program, const BenchHome& home, std::string& why) {
    std::vector<std::string> env = home.environment();
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string name(program);
    char* argv[] = {name.data(), nullptr};

    int out[2];
    if (::pipe(out) != 0) {
        why = "no pipe";
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The platform's notes on stderr would fill the table; a failed start still shows by its status.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const long long start = steadyNanoseconds();
    const int spawned = ::posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        why = std::string(program) + " did not start: " + std::strerror(spawned);
        return std::nullopt;
    }
    std::string printed;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto at = printed.find("painted ");
    if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = std::string(program) + " printed no paint (exit status " + std::to_string(status) +
              "): " + printed;
        return std::nullopt;
    }
    const long long painted = std::atoll(printed.c_str() + at + 8);
    return static_cast<double>(painted - start) / 1e6;
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Each iteration starts the bare dialog and then the program; the time of an iteration is the
// program's. `freshHome` gives every start of the program a new home.
void startToLogin(benchmark::State& state, bool freshHome) {
    std::vector<double> bare, navo;
    std::optional<BenchHome> existing;
    std::string why;
    if (!freshHome) {
        existing.emplace();
        // The first start of this home, not counted.
        if (!existing->valid() || !millisecondsToPaint(NAVO_PROGRAM, *existing, why)) {
            fail(state, "the first start failed: " + why);
            return;
        }
    }
    BenchHome bareHome;
    for (auto _ : state) {
        const auto b = millisecondsToPaint(NAVO_BARE_DIALOG, bareHome, why);
        std::optional<BenchHome> fresh;
        if (freshHome) fresh.emplace();
        const auto n = millisecondsToPaint(NAVO_PROGRAM, freshHome ? *fresh : *existing, why);
        if (!b || !n) {
            fail(state, why);
            return;
        }
        bare.push_back(*b);
        navo.push_back(*n);
        state.SetIterationTime(*n / 1e3);
    }
    state.counters["bare_ms"] = median(bare);
    state.counters["navo_ms"] = median(navo);
    state.counters["ratio"] = median(navo) / median(bare);
}

BENCHMARK_CAPTURE(startToLogin, ExistingHome, false)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startToLogin, FreshHome, true)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("platform", platform());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return anyFailed ? 1 : 0;
}
