// Feedback during long work on the one GUI thread: the progress box with its counter and stop button,
// and the notice box with one line of text. The GUI implements it with a modal progress dialog.
#pragma once

#include <string_view>

namespace navo {

class Progress {
public:
    virtual ~Progress() = default;
    // Shows the box. `stoppable` false leaves out the stop button ("Durdur").
    virtual void open(std::string_view caption, std::string_view text, bool stoppable) = 0;
    // Replaces the line of text.
    virtual void setText(std::string_view text) = 0;
    // One counter step: shows "iterasyon: N" and lets the GUI handle pending events.
    virtual void counter() = 0;
    // True once the user pressed the stop button; never set back.
    virtual bool stopRequested() const = 0;
    // Hides and removes the box.
    virtual void close() = 0;
};

// Progress for runs without a user: counts steps, never stops.
class SilentProgress final : public Progress {
public:
    void open(std::string_view, std::string_view, bool) override {}
    void setText(std::string_view) override {}
    void counter() override { ++count_; }
    bool stopRequested() const override { return false; }
    void close() override {}
    unsigned long count() const { return count_; }

private:
    unsigned long count_ = 0;
};

}  // namespace navo
