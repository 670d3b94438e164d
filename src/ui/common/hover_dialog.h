// A dialog that tells the control under the mouse pointer when the pointer enters and leaves it: a
// control that is a `HoverAware` receives `MOUSEENTER` and `MOUSEEXIT`; any other is skipped.
#pragma once

#include <QDialog>

#include "ui/common/hover_tracker.h"

namespace navo {

class NEWDIALOGWINDOW : public QDialog {
    Q_OBJECT
  public:
    explicit NEWDIALOGWINDOW(QWidget* owner = nullptr, Qt::WindowFlags flags = {});
    // The object under the pointer at the last check; none at start.
    QObject* OLASTCONTROL() const { return hover_->lastControl(); }

  private:
    HoverTracker* hover_;
};

}  // namespace navo
