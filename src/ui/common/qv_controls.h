// Small control subclasses the program's dialogs share: an edit and a list box that hand Escape to
// their dialog's cancel handler (`PBIPTAL`), the editable number and name lists, the combo box of the
// column arithmetic dialog, the column fitting of list views, a toolbar, a list view whose boxes toggle
// only on the box, and the checked-state query of menus.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QToolBar>
#include <QTreeWidget>

class QMenu;
class QTreeView;

namespace navo {

// A dialog whose cancel handler (`PBIPTAL`) does more than reject: Escape in its edits and list boxes
// runs that handler.
class CancelHandler {
  public:
    virtual ~CancelHandler() = default;
    // The dialog's cancel button.
    virtual void PBIPTAL() = 0;
};

// Runs the cancel handler of the dialog that holds `control`: its `PBIPTAL` when it is a
// `CancelHandler`, else the dialog's reject.
void runCancelHandler(QWidget* control);

class QVSLE : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class QVLISTBOX : public QListWidget {
    Q_OBJECT
  public:
    using QListWidget::QListWidget;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// Makes `box` an editable list of numbers: a typed number stays as typed, never filled in place to a
// listed entry that begins with it ("500" stays 500 beside "5000.00"); a list entry is chosen with the
// arrow keys or the mouse. Typing never adds to the list, and keeps only ".,0123456789": a letter typed
// over the number gives the box its number back (keepTypedNumber).
void makeNumberBox(QComboBox* box);
// Makes `box` an editable list of names: while the user types, the names that begin with the text are
// offered in a popup list; the field itself holds only what was typed until a name is chosen.
void makeNameBox(QComboBox* box);

// An editable combo box for a typed number or a listed name; Escape closes a dropped-down list as usual.
class QVCOMBOBOX : public QComboBox {
    Q_OBJECT
  public:
    explicit QVCOMBOBOX(QWidget* parent = nullptr);
};

// A toolbar of the program's windows; it adds nothing to Qt's.
class QVTOOLBAR : public QToolBar {
    Q_OBJECT
  public:
    using QToolBar::QToolBar;
};

// `_LSTVIEW`: a list view whose items' check boxes toggle on a click (or double click) on the box
// itself, never on the item's text. Items show a box when they hold a check state.
class LSTVIEW : public QTreeWidget {
    Q_OBJECT
  public:
    using QTreeWidget::QTreeWidget;
    // `_GETCHECKBOXATPOSITION`: whether `point` (in the viewport's coordinates) lies on an item's box.
    bool checkBoxAt(const QPoint& point) const;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    void toggleAt(const QPoint& point);
};

// Every column as wide as the wider of its contents and its header.
void AUTOSIZE(QTreeView* view);

// Whether the menu's item with the command id (its action's data) is checked; false for an id that is
// not in the menu.
bool ISCHECKED(const QMenu* menu, int id);

}  // namespace navo
