// A prompter for fuzz targets: answers every question with Yes and shows nothing.
#pragma once

#include <string_view>

#include "core/common/prompter.h"

namespace navo::fuzz {

class SilentPrompter : public Prompter {
  public:
    void show(MessageKind, std::string_view, std::string_view) override {}
    Answer ask(MessageKind, std::string_view, std::string_view, Buttons) override { return Answer::Yes; }
    void beep() override {}
};

}  // namespace navo::fuzz
