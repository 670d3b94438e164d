#include "ui/common/hover_dialog.h"

namespace navo {

NEWDIALOGWINDOW::NEWDIALOGWINDOW(QWidget* owner, Qt::WindowFlags flags)
    : QDialog(owner, flags), hover_(new HoverTracker(this)) {}

}  // namespace navo
