// The hover check that the program's hover-tracking windows share: it watches which control of one
// window lies under the mouse pointer, and tells a control that is a `HoverAware` when the pointer
// enters and leaves it; any other control is skipped, but still counts as the one under the pointer.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace navo {

// A control that wants to know when the mouse pointer enters and leaves it.
class HoverAware {
  public:
    virtual ~HoverAware() = default;
    // The pointer entered the control.
    virtual void MOUSEENTER() = 0;
    // The pointer left the control.
    virtual void MOUSEEXIT() = 0;
};

class HoverTracker : public QObject {
    Q_OBJECT
  public:
    // Watches the pointer over `window` and its controls.
    explicit HoverTracker(QWidget* window);
    ~HoverTracker() override;
    // The object under the pointer at the last check; none at start.
    QObject* lastControl() const { return last_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void hoverCheck(QWidget* under);
    QWidget* window_;
    QPointer<QObject> last_;
    bool busy_ = false;  // a check is running: MOUSEENTER and MOUSEEXIT may cause further pointer events
};

}  // namespace navo
