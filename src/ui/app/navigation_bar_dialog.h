// `OKOLBARDLG`, the panel in the shell's left pane that holds the navigation bar. It fills the bar
// once with the shell's navigation groups (shell_menu.h), each item in its command's first state,
// keeps the bar sized to itself with a 2-pixel margin, and turns a click on an enabled item into
// `itemCommand` with the item's name, which the shell runs through its command registry.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace navo {

class CommandRegistry;

class NavImageList;
class OUTLOOKBAR;
class OUTLOOKBARHEADER;
class OUTLOOKBARITEM;

class OKOLBARDLG : public QWidget {
    Q_OBJECT
  public:
    // The panel is placed by the shell. The items start in the states of their commands in `commands`
    // (all on without it).
    explicit OKOLBARDLG(QWidget* parent = nullptr, const CommandRegistry* commands = nullptr);

    // The bar (`OOBAR`).
    OUTLOOKBAR* bar() const { return bar_; }
    // Places the bar in the client area with a 2-pixel margin on every side and repaints it.
    void UPDATEBAR();
    // Enables or disables an item by its header's and its own name; false when there is none.
    // (The same as the bar's GETHEADERFROMSYMBOL and the header's GETITEMFROMSYMBOL, then
    // ENABLE or DISABLE.) Call UPDATEBAR after a batch of changes.
    bool setItemEnabled(const QString& headerName, const QString& itemName, bool enabled);
    // Enables or disables the item of that name in whichever group holds it; false when none does.
    bool setItemEnabled(const QString& itemName, bool enabled);
    // Tells the shell the command of a clicked item (`itemCommand`).
    void OLBITEMCLICKED(OUTLOOKBARITEM* item);

    // The 19 pictures of the bar, 32 x 32, in their fixed order.
    static std::shared_ptr<NavImageList> makeImageList();

  signals:
    // Every click on an enabled item of the open group, with the item's name.
    void itemCommand(const QString& command);

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void CREATEOUTLOOKBAR();

    const CommandRegistry* commands_ = nullptr;
    OUTLOOKBAR* bar_;
};

}  // namespace navo
