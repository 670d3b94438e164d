// The hover check that the program's hover-tracking windows share: it watches which control of one
// window lies under the mouse pointer, and tells a control with the slots `MOUSEENTER()` and
// `MOUSEEXIT()` when the pointer enters and leaves it; any other control is skipped, but still counts
// as the one under the pointer.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace navo {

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
