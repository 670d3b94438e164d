// A dialog that tells the control under the mouse pointer when the pointer enters and leaves it: a
// control with the slots `MOUSEENTER()` and `MOUSEEXIT()` receives them; any other is skipped.
#pragma once

#include <QDialog>
#include <QPointer>

namespace navo {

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
