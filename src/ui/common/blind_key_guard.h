// Keeps keys typed blind away from a dialog that may come up under them: a log-in typed before the
// window showed, or typed on while the window before it went. From the moment it is made until a
// moment after it first shows, the dialog takes no key: its controls are disabled, so that nothing in
// it has the focus and no button takes Return, Space or its letter, and every key that reaches the
// dialog itself (Escape among them) is dropped. Then the controls take keys again and the dialog's
// `taken` step puts the focus where it belongs. The start-up's dialogs and questions share it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <vector>

namespace navo {

class BlindKeyGuard final : public QObject {
    Q_OBJECT
  public:
    // How long after it shows a guarded dialog takes no key, unless told otherwise.
    static constexpr std::chrono::milliseconds kDelay{500};

    // Guards `dialog` (and is owned by it); `controls` are what is disabled while it takes no key.
    BlindKeyGuard(QWidget& dialog, std::vector<QWidget*> controls, std::function<void()> taken = {});
    void setDelay(std::chrono::milliseconds delay) { delay_ = delay; }
    // Lets the dialog take keys now; its timer does so when the delay is over.
    void release();
    bool released() const { return released_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& dialog_;
    std::vector<QPointer<QWidget>> controls_;
    std::function<void()> taken_;
    std::chrono::milliseconds delay_ = kDelay;
    bool shown_ = false;
    bool released_ = false;
};

}  // namespace navo
