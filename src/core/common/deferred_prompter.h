// A prompter for work done under a lock that other programs wait for: the messages shown to it are kept
// and shown to the user by `replay`, once the lock is let go, so that no message box keeps the lock
// while it waits for the user. Questions and sounds go to the user at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/common/prompter.h"

namespace navo {

class DeferredPrompter final : public Prompter {
  public:
    explicit DeferredPrompter(Prompter& user) : user_(user) {}

    void show(MessageKind kind, std::string_view caption, std::string_view text) override {
        kept_.push_back({kind, std::string(caption), std::string(text)});
    }
    Answer ask(MessageKind kind, std::string_view caption, std::string_view text, Buttons buttons) override {
        return user_.ask(kind, caption, text, buttons);
    }
    void beep() override { user_.beep(); }
    void doneBeep() override { user_.doneBeep(); }

    // Shows the kept messages to the user in the order they came, each once.
    void replay() {
        std::vector<Kept> kept;
        kept.swap(kept_);
        for (const Kept& k : kept) user_.show(k.kind, k.caption, k.text);
    }

  private:
    struct Kept {
        MessageKind kind;
        std::string caption;
        std::string text;
    };
    Prompter& user_;
    std::vector<Kept> kept_;
};

}  // namespace navo
