// What the program's small dialogs share: the program icon, optional Enter-as-Tab keyboard handling,
// F1 for the dialog's help section, Tab out of their grids, and the bold push buttons of their button
// rows.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <initializer_list>

class QHBoxLayout;

namespace navo {

// Tab leaves each grid (table view) inside `dialog` for the dialog's next control instead of moving
// from cell to cell without end.
void letTabLeaveGrids(QWidget& dialog);

class NavoDialog : public QDialog {
    Q_OBJECT
  public:
    explicit NavoDialog(QWidget* owner);

    // Enter moves the focus to the next control, as Tab does (a push button with the focus is pressed).
    void setEnterMovesFocus(bool on) { enterMovesFocus_ = on; }
    // Shows the dialog modally in the middle of its owner and returns its result.
    int execCentred();
    // The help topic F1 opens (null: F1 does nothing); a dialog with pages may name the current page's.
    virtual const char* helpTopic() const { return helpTopic_; }
    void setHelpTopic(const char* topic) { helpTopic_ = topic; }
    // Opens the help at `helpTopic` through the host of the dialog's owner; false when the dialog has no
    // topic or no owner knows the host.
    bool showHelp();

  protected:
    // A push button in the dialogs' bold button font.
    QPushButton* makeButton(const QString& text, bool bold = true);
    // A row of `text`, taking the width, beside `buttons` one under the other at its foot.
    static QHBoxLayout* textBesideButtons(QWidget* text, std::initializer_list<QPushButton*> buttons);
    void keyPressEvent(QKeyEvent* e) override;
    // Lets Tab leave every grid of the dialog for its next control (the arrow keys move between cells),
    // so that the buttons under a grid can be reached by the keyboard.
    void showEvent(QShowEvent* e) override;

  private:
    bool enterMovesFocus_ = false;
    const char* helpTopic_ = nullptr;
};

}  // namespace navo
