// Wildcard patterns for searching tables: "*" stands for any run of characters (the empty run too),
// "?" for exactly one; every other character stands for itself, compared byte by byte.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace navo {

// `WILDMATCH`: whether the whole text matches the whole pattern. Runs in time proportional to the
// product of the lengths, however many stars the pattern holds.
bool wildMatch(std::string_view text, std::string_view pattern);

// `WILDPOS`: the 1-based position of the pattern's first "*" or "?", 0 when it holds neither.
std::size_t wildPos(std::string_view pattern);

// A table positioned in the order of its controlling key, as `wildSeek` moves it.
class OrderedCursor {
  public:
    enum class Notification { AboutToMove, RecordChanged };
    virtual ~OrderedCursor() = default;
    virtual void notify(Notification what) = 0;
    virtual void suspendNotification() = 0;
    virtual void resetNotification() = 0;
    // To the first record in order; false when there is none.
    virtual bool goTop() = 0;
    // To the first record in order whose key begins with prefix; false when there is none.
    virtual bool seek(std::string_view prefix) = 0;
    // The current record's key as text.
    virtual std::string orderKeyValue() = 0;
    // True past the last record.
    virtual bool eof() = 0;
    // One record forward in order; false when it did not move.
    virtual bool skip() = 0;
    // Re-reads the current record for the clients.
    virtual void refresh() = 0;
};

// `WILDSEEK`: positions the cursor on the first record, in key order from where the literal part in
// front of the first wildcard seeks to, whose key matches value. A value without wildcards is the
// ordinary seek. The whole move is bracketed in one pair of notifications.
bool wildSeek(OrderedCursor& cursor, std::string_view value);

// `FILTERBLOCK`: binds a data server to a condition, to be evaluated later with that server.
template <typename Server>
class FilterBlock {
  public:
    using Condition = std::function<bool(Server&)>;
    // `INIT`
    FilterBlock(Server* server, Condition condition) : server_(server), condition_(std::move(condition)) {}
    // `EVAL`: the condition's answer for the stored server; false once destroyed.
    bool eval() const { return server_ != nullptr && condition_ ? condition_(*server_) : false; }
    // `DESTROY`: forgets the server and the condition.
    void destroy() {
        server_ = nullptr;
        condition_ = nullptr;
    }
    Server* server() const { return server_; }  // `ODB`

  private:
    Server* server_;
    Condition condition_;
};

}  // namespace navo
