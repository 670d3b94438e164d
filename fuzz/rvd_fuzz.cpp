// Opens the fuzz input as a ration file, loads it into a ration problem and, when it loads, solves it:
// a damaged ration must be refused with a message, never crash, and a ration that loads must solve or
// be refused by the optimiser without a fault.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/common/progress.h"
#include "core/common/prompter.h"
#include "core/optimiser/optimiser.h"
#include "core/ration/ration_loader.h"
#include "core/ration/ration_table.h"

namespace {

// Answers every question with its first button and shows nothing.
class SilentPrompter : public navo::Prompter {
  public:
    void show(navo::MessageKind, std::string_view, std::string_view) override {}
    navo::Answer ask(navo::MessageKind, std::string_view, std::string_view, navo::Buttons) override {
        return navo::Answer::Yes;
    }
    void beep() override {}
};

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
    const int fd = memfd_create("rvd_fuzz", MFD_CLOEXEC);
    if (fd < 0) return 0;
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) {
            close(fd);
            return 0;
        }
        done += static_cast<std::size_t>(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    {
        navo::RationFile file;
        std::string error;
        if (file.open(path, error)) {
            SilentPrompter prompter;
            navo::RationProblem problem;
            problem.nNutrientSystem = 1;
            if (navo::APRODIZOLUSTUR(file, problem, prompter).IRET) {
                BoundedProgress progress;
                navo::NQVZ_OPTIMIZER solve(problem, prompter, progress, true);
                (void)solve.RESULT();
            }
        }
    }
    close(fd);
    return 0;
}
