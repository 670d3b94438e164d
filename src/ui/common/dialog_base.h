// What the program's small dialogs share: the program icon, optional Enter-as-Tab keyboard handling,
// and the bold push buttons of their button rows.
#pragma once

#include <QDialog>
#include <QPushButton>

namespace navo {

class NavoDialog : public QDialog {
    Q_OBJECT
  public:
    explicit NavoDialog(QWidget* owner);

    // Enter moves the focus to the next control, as Tab does (a push button with the focus is pressed).
    void setEnterMovesFocus(bool on) { enterMovesFocus_ = on; }
    // Shows the dialog modally in the middle of its owner and returns its result.
    int execCentred();

  protected:
    // A push button in the dialogs' bold button font.
    QPushButton* makeButton(const QString& text, bool bold = true);
    void keyPressEvent(QKeyEvent* e) override;

  private:
    bool enterMovesFocus_ = false;
};

}  // namespace navo
