// Return and Enter reach a dialog's default button on every desktop. Under the GNOME, Xfce, MATE and
// Cinnamon themes Qt counts Return and Enter among the keys that press a button: a focused radio button
// or check box takes them as a click (a radio button is chosen, a check box flips) and a group box takes
// them as a press on its own check box, even when it has none, so the key never reaches the dialog. This
// filter, installed on the application, lets that key pass a radio button, a check box and a group box on
// its way up to the dialog, as it does under the other themes. Space still presses them.
#pragma once

#include <QObject>

namespace navo {

class DialogReturnFilter : public QObject {
    Q_OBJECT
  public:
    explicit DialogReturnFilter(QObject* parent = nullptr) : QObject(parent) {}

    // Installs one filter on the running application (again: nothing new).
    static void install();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace navo
