// A dialog that tells the control under the mouse pointer when the pointer enters and leaves it: a
// control that is a `HoverAware` receives `MOUSEENTER` and `MOUSEEXIT`; any other is skipped.
#pragma once

#include <QDialog>
#include <QPointer>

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

class NEWDIALOGWINDOW : public QDialog {
    Q_OBJECT
  public:
    explicit NEWDIALOGWINDOW(QWidget* owner = nullptr, Qt::WindowFlags flags = {});
    ~NEWDIALOGWINDOW() override;
    // The object under the pointer at the last check; none at start.
    QObject* OLASTCONTROL() const { return last_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void hoverCheck(QWidget* under);
    QPointer<QObject> last_;
    bool LINDISPATCH_ = false;
};

}  // namespace navo
