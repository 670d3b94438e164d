/*
 * Repeats the table's append until it succeeds or the user cancels, taking the time and the pauses
 * from the clock it was given and the failure text from the table's status.
 */
#include "core/db/dbserverr.h"

#include <string>
#include <thread>

namespace navo {
namespace {

class SystemRetryClock final : public RetryClock {
  public:
    std::chrono::steady_clock::time_point now() override { return std::chrono::steady_clock::now(); }
    void sleep(std::chrono::milliseconds d) override { std::this_thread::sleep_for(d); }
};

}  // namespace

RetryClock& RetryClock::system() {
    static SystemRetryClock clock;
    return clock;
}

DBSERVERR::DBSERVERR(Prompter& prompter, RetryClock& clock) : prompter_(prompter), clock_(clock) {}

bool DBSERVERR::append() {
    using namespace std::chrono_literals;
    // Set once and not moved by a Retry, so past it each failed attempt asks again; a Retry still
    // sleeps 100 ms before the next attempt.
    const auto deadline = clock_.now() + 5s;
    for (;;) {
        if (tryAppend()) return true;
        if (clock_.now() > deadline) {
            std::string reason = "?";
            if (const auto& s = status()) reason = "Hata: " + s->caption + "\n" + s->description;
            const Answer a = prompter_.ask(MessageKind::Error, description(), "Kayıt Ekleme:\n\n" + reason,
                                           Buttons::RetryCancel);
            if (a != Answer::Retry) return false;
        }
        clock_.sleep(100ms);
    }
}

}  // namespace navo
