/*
 * Keeps a list of registrations and, on each tick, first adds time to those switched on and then
 * calls the clients that are due. Both steps work on the same vector, which a called method may
 * change, so the serving loop holds copies rather than references across a call.
 */
#include "core/common/timed_method.h"

namespace navo {

namespace {
// Added tenths of a second do not sum exactly; a period is reached within this margin.
constexpr double kSlack = 1e-9;
}  // namespace

bool TimedMethod::isTimeToSend() {
    // Ten additions of 0.1 give 0.9999999999999999; with the slack a period of 1.0 is still
    // reached on the tenth tick.
    if (!onOff || elapsed + kSlack < frequency) return false;
    // The time beyond the period is not carried over: a period of 0.25 s is served on every third
    // tick.
    elapsed = 0.0;
    return true;
}

bool TimedMethodContainer::registerClient(const std::shared_ptr<TimedClient>& client,
                                          std::optional<std::string> method, std::optional<double> frequency,
                                          std::optional<bool> onOff) {
    if (!client) return false;
    TimedMethod record;
    if (method) record.methodName = std::move(*method);
    if (frequency) record.frequency = *frequency;
    if (onOff) record.onOff = *onOff;
    // The same client and method may be registered twice; each entry keeps its own time, but
    // lookups find the earlier one.
    entries_.push_back(Entry{client, client.get(), std::move(record)});
    return true;
}

std::size_t TimedMethodContainer::objectElement(const TimedClient* client, std::string_view method) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].identity == client && entries_[i].method.methodName == method) return i + 1;
    return 0;
}

void TimedMethodContainer::enableTimer(const TimedClient* client, std::string_view method, bool onOff) {
    if (const std::size_t at = objectElement(client, method)) entries_[at - 1].method.onOff = onOff;
}

double TimedMethodContainer::countdown(const TimedClient* client, std::string_view method) const {
    const std::size_t at = objectElement(client, method);
    return at == 0 ? 0.0 : entries_[at - 1].method.countdown();
}

bool TimedMethodContainer::unregisterClient(const TimedClient* client, std::string_view method) {
    const std::size_t at = objectElement(client, method);
    if (at == 0) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at - 1));
    return true;
}

void TimedMethodContainer::tick() {
    for (auto& entry : entries_)
        if (entry.method.onOff) entry.method.elapsed += TimedMethod::kTickSeconds;
    // The size is read again on every pass: a called method may change the registrations.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].method.isTimeToSend()) continue;
        // The lock keeps the client alive during the call, and the name is copied because the call
        // may reallocate the entries.
        const std::shared_ptr<TimedClient> client = entries_[i].client.lock();
        const std::string method = entries_[i].method.methodName;
        if (client && client->callTimedMethod(method)) continue;
        // Find the entry again: the failed call may have moved it.
        if (i < entries_.size() && entries_[i].client.lock() == client &&
            entries_[i].method.methodName == method) {
            // For a client that is gone, both sides of the comparison above are null, so its entry
            // is dropped as well.
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            // At position 0 this wraps around, and the loop's increment brings it back to 0.
            --i;
        }
    }
}

}  // namespace navo
