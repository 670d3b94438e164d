// What the program's small dialogs share: the program icon, optional Enter-as-Tab keyboard handling,
// F1 for the help (the dialog's own section, else its owner's, else the index), Tab out of their grids,
// and the bold push buttons of their button rows.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <initializer_list>
#include <string_view>

#include "core/common/prompter.h"
#include "ui/common/help_key.h"

class QHBoxLayout;
class QRect;
class QScreen;

namespace navo {

// Tab leaves each grid (table view) inside `dialog` for the dialog's next control instead of moving
// from cell to cell without end.
void letTabLeaveGrids(QWidget& dialog);

// `topLeft` moved so that a window of `size` lies inside the screen's area for windows (without panels);
// a window larger than the area keeps its top-left corner inside it. Unchanged without a screen.
QPoint insideScreen(QPoint topLeft, QSize size, const QScreen* screen);

// The room a window's frame (title bar and borders) takes beside its contents, counted before the
// window manager has framed the window: what a dialog must leave of a screen's area for windows.
inline constexpr QSize kWindowFrameAllowance{16, 40};

// Makes `dialog` fit `area`, a screen's area for windows, with its frame (kWindowFrameAllowance). A dialog
// whose contents fit keeps its layout, made smaller where it is larger than the area; one whose contents
// cannot fit shows them in a scroll area as large as the area allows, so that every box and both buttons
// stay reachable, and the control that takes the focus is scrolled into view. Returns whether the
// contents are in such a scroll area (put there now or before).
bool fitDialogIntoArea(QDialog& dialog, const QRect& area);

// Where the focus goes once a box's text has been refused (its message shown): into `field` (a line edit,
// an editable list or a spin box) with its whole text selected, the refused text or the one the box gave
// back, so that the next figure typed replaces it instead of joining it ("30" then "100" reads 100, not
// 30100). Every refusal of a box ends here; none: the focus stays.
void selectRefusedBox(QWidget* field);
// How a dialog refuses what its OK cannot take: `text` in a warning box captioned "Uyarı...", then
// selectRefusedBox(`field`).
void refuseInput(Prompter& prompter, QWidget* field, std::string_view text);
// refuseInput for a required field left blank, named `label` as the dialog labels it ("İşletme kodu
// girilmedi!").
void refuseBlankField(Prompter& prompter, QWidget* field, std::string_view label);

class NavoDialog : public QDialog, public HelpTopicOwner {
    Q_OBJECT
  public:
    explicit NavoDialog(QWidget* owner);

    // Enter moves the focus to the next control, as Tab does (a push button with the focus is pressed).
    void setEnterMovesFocus(bool on) { enterMovesFocus_ = on; }
    // Shows the dialog modally in the middle of its owner, inside its screen (fitted to it:
    // fitDialogIntoArea), and returns its result.
    int execCentred();
    // The dialog's own help topic (null: none, F1 opens its owner's section or the index); a dialog with
    // pages may name the current page's.
    const char* helpTopic() const override { return helpTopic_; }
    void setHelpTopic(const char* topic) { helpTopic_ = topic; }
    // Opens the help for F1 here (`openDialogHelp`); false when no owner knows the host and the program
    // has no help for dialogs without one.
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
    // fitDialogIntoArea on the dialog's screen; true when that changed the dialog's size.
    bool fitToScreen();

    bool enterMovesFocus_ = false;
    const char* helpTopic_ = nullptr;
};

}  // namespace navo
