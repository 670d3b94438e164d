// Small control subclasses the program's dialogs share: an edit and a list box that hand Escape to
// their dialog's cancel handler (`PBIPTAL`), the combo box of the column arithmetic dialog, the
// column fitting of list views and the checked-state query of menus.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

class QMenu;
class QTreeView;

namespace navo {

// Runs the cancel handler of the dialog that holds `control`: its slot `PBIPTAL` when it has one,
// else the dialog's reject.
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

// An editable combo box; Escape closes a dropped-down list as usual.
class QVCOMBOBOX : public QComboBox {
    Q_OBJECT
  public:
    explicit QVCOMBOBOX(QWidget* parent = nullptr);
};

// Every column as wide as the wider of its contents and its header.
void AUTOSIZE(QTreeView* view);

// Whether the menu's item with the command id (its action's data) is checked; false for an id that is
// not in the menu.
bool ISCHECKED(const QMenu* menu, int id);

}  // namespace navo
