// The busy pointer over the whole program while its owner lives: for work the user waits for on the
// GUI thread.
#pragma once

#include <QApplication>

namespace navo {

class BusyPointer {
  public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace navo
