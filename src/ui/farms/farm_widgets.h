// What the farm, user and log-in dialogs share: the objects they work on, the padlock picture, the
// farm picture of the log-in and the balloon tips that guide the entry.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

#include "core/common/prompter.h"
#include "core/farms/farm_state.h"
#include "core/platform/folders.h"

namespace navo {

// The session's folders, current farm and prompter, which the dialogs read and change.
struct FarmsContext {
    Folders& folders;
    FarmState& farm;
    Prompter& prompter;
};

// The closed or open padlock, drawn at `side` pixels.
QPixmap padlockPixmap(bool locked, int side = 32);
// A farm seen from the air: fields, a farmyard with its buildings, a road and trees.
QPixmap farmPicture(QSize size);

// A label that shows the closed or the open padlock.
class PadlockLabel : public QLabel {
    Q_OBJECT
  public:
    explicit PadlockLabel(QWidget* parent = nullptr);
    void setLocked(bool locked);
    bool isLocked() const { return locked_; }

  private:
    bool locked_ = true;
};

// A tip shown under an entry box, as the dialogs guide the entry without message boxes.
void showBalloon(QWidget* box, const QString& text);

}  // namespace navo
