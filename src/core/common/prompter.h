// Questions and messages from core code to the user. Core never opens a window: it asks a Prompter,
// which the GUI answers with message boxes and tests answer from a script.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace navo {

enum class MessageKind { Error, Warning, Information, Question };
// YesNoDefaultNo: Evet and Hayır with Hayır the default, for a question whose Evet loses something;
// YesNoCancelDefaultNo the same with İptal beside them.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, YesNoDefaultNo, YesNoCancelDefaultNo };
enum class Answer { Ok, Cancel, Yes, No, Retry };

class Prompter {
  public:
    virtual ~Prompter() = default;
    // A modal box with one OK button; returns when the user has closed it.
    virtual void show(MessageKind kind, std::string_view caption, std::string_view text) = 0;
    // A modal box with the given buttons; Escape and the title bar's close button answer Cancel (No for
    // YesNo and YesNoDefaultNo, whose "No" must therefore lose nothing).
    virtual Answer ask(MessageKind kind, std::string_view caption, std::string_view text,
                       Buttons buttons) = 0;
    // The same question where keys typed for another window may still be arriving (at the start, around
    // the log-in, where a password is typed blind): a box on the screen takes no key for a moment after
    // it shows and opens with nothing focused. A prompter without a screen asks as ask() does.
    virtual Answer askAmidBlindKeys(MessageKind kind, std::string_view caption, std::string_view text,
                                    Buttons buttons) {
        return ask(kind, caption, text, buttons);
    }
    // The error sound for a refused input.
    virtual void beep() = 0;
    // The sound of a finished job: four short tones, high and low in turn; the error sound where a
    // prompter has no other.
    virtual void doneBeep() { beep(); }
};

// A prompter that shows nothing and answers every question with its most cautious answer
// (Cancel, or No where there is no Cancel). For runs without a user.
class SilentPrompter final : public Prompter {
  public:
    void show(MessageKind, std::string_view, std::string_view) override {}
    Answer ask(MessageKind, std::string_view, std::string_view, Buttons buttons) override {
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo ? Answer::No : Answer::Cancel;
    }
    void beep() override {}
};

// The answer to a question whether changed data is saved before its window or file closes.
enum class SaveBeforeClose {
    Save,     // "Evet": save, then close
    Discard,  // "Hayır": close without saving
    Cancel,   // "İptal", Escape or the title bar's close button: nothing is written, nothing closes
};

// Asks whether to save changed data before closing, with Yes, No and Cancel: a user who steps back
// with Escape keeps the window open with its data instead of losing the changes. A save that deletes
// files asks with `Buttons::YesNoCancelDefaultNo`.
inline SaveBeforeClose askSaveChanges(Prompter& prompter, std::string_view caption, std::string_view text,
                                      Buttons buttons = Buttons::YesNoCancel) {
    switch (prompter.ask(MessageKind::Question, caption, text, buttons)) {
        case Answer::Yes:
            return SaveBeforeClose::Save;
        case Answer::No:
            return SaveBeforeClose::Discard;
        default:
            return SaveBeforeClose::Cancel;
    }
}

// Asks whether to save changed data before closing and runs `save` on Yes; true when the close may go on
// (saved, or not to be saved). Cancel, Escape and a save that failed keep the window open with its data.
inline bool saveBeforeClosing(Prompter& prompter, std::string_view caption, std::string_view text,
                              const std::function<bool()>& save) {
    switch (askSaveChanges(prompter, caption, text)) {
        case SaveBeforeClose::Save:
            return save();
        case SaveBeforeClose::Discard:
            return true;
        case SaveBeforeClose::Cancel:
            return false;
    }
    return false;
}

}  // namespace navo
