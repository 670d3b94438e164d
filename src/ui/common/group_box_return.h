// Return and Enter in a dialog reach its default button on every desktop. Under the GNOME, Xfce, MATE
// and Cinnamon themes Qt counts Return and Enter among the keys that press a button, and a group box
// takes them as a press on its own check box, even when it has none: the Return a line edit inside the
// box leaves to its dialog stops at the box. This filter, installed on the application, lets that key
// pass a group box on its way up to the dialog.
#pragma once

#include <QObject>

namespace navo {

class GroupBoxReturnFilter : public QObject {
    Q_OBJECT
  public:
    explicit GroupBoxReturnFilter(QObject* parent = nullptr) : QObject(parent) {}

    // Installs one filter on the running application (again: nothing new).
    static void install();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace navo
