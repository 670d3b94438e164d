// Opens the fuzz input as a ration file, loads it into a ration problem and, when it loads, solves it:
// a damaged ration must be refused with a message, never crash, and a ration that loads must solve or
// be refused by the optimiser without a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/common/progress.h"
#include "core/optimiser/solve.h"
#include "core/ration/ration_loader.h"
#include "core/ration/ration_table.h"
#include "memory_file.h"
#include "silent_prompter.h"

namespace {

// Stops a solve after a bounded number of simplex steps, so that one input cannot run for long.
class BoundedProgress : public navo::Progress {
  public:
    void open(std::string_view, std::string_view, bool) override {}
    void setText(std::string_view) override {}
    void counter() override { ++steps_; }
    bool stopRequested() const override { return steps_ > 5000; }
    void close() override {}

  private:
    unsigned long steps_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = navo::fuzz::memoryFileOf(data, size, "rvd_fuzz");
    if (fd < 0) return 0;
    const std::string path = navo::fuzz::memoryFileName(fd);
    {
        navo::RationFile file;
        std::string error;
        if (file.open(path, error)) {
            navo::fuzz::SilentPrompter prompter;
            navo::RationProblem problem;
            problem.setNutrientSystem(navo::NutrientSystem::Base);
            if (navo::APRODIZOLUSTUR(file, problem, prompter).IRET) {
                BoundedProgress progress;
                navo::applySolution(problem, navo::solveRation(problem, prompter, progress));
            }
        }
    }
    close(fd);
    return 0;
}
