// The Prompter that the GUI passes to core: modal message boxes with the kind's icon and the asked
// buttons. A box closed by its title bar answers Cancel, or No where there is no Cancel. No box is taller
// than its screen: a long list in its text is cut, its question and buttons always shown.
#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>

#include "core/common/prompter.h"

namespace navo {

class QtPrompter final : public Prompter {
  public:
    // `owner` is the window the boxes belong to; without one they belong to the active window, or, while
    // none is active, to the shown main window. A box asked while a modal dialog is open belongs to that
    // dialog.
    explicit QtPrompter(QWidget* owner = nullptr);

    void show(MessageKind kind, std::string_view caption, std::string_view text) override;
    Answer ask(MessageKind kind, std::string_view caption, std::string_view text, Buttons buttons) override;
    // The box of ask(), guarded against keys typed blind (BlindKeyGuard): its buttons take nothing for
    // `blindKeyDelay`, then its default button has the focus.
    Answer askAmidBlindKeys(MessageKind kind, std::string_view caption, std::string_view text,
                            Buttons buttons) override;
    void setBlindKeyDelay(std::chrono::milliseconds delay) { blindKeyDelay_ = delay; }
    void beep() override;
    // Four beeps an eighteenth of a second apart; the system's bell has one pitch only.
    void doneBeep() override;

  private:
    QWidget* parentForBox() const;
    Answer askBox(MessageKind kind, std::string_view caption, std::string_view text, Buttons buttons,
                  bool guarded);
    QPointer<QWidget> owner_;
    std::chrono::milliseconds blindKeyDelay_;
};

}  // namespace navo
