/*
 * Builds the shell's navigation panel and then acts as a relay for its bar. The constructor loads
 * the pictures, turns the groups from shellNavigationBar into headers and items, and sizes the
 * bar. Afterwards a resize leads to UPDATEBAR and a click on an item leaves as itemCommand. An
 * item's name is its command's name, and that shared name ties together the registry lookup,
 * setItemEnabled and the emitted signal.
 */
#include "ui/app/navigation_bar_dialog.h"

#include <QMetaObject>

#include "ui/app/navigation_bar.h"
#include "ui/app/shell_menu.h"
#include "ui/common/command_registry.h"
#include "ui/common/icons.h"
#include "ui/common/qt_text.h"

namespace navo {

std::shared_ptr<NavImageList> OKOLBARDLG::makeImageList() {
    // Positions are the items' picture numbers; 13, 15 and 18 are not shown but keep their places.
    static const char* const names[] = {
        "ICON_DEPENSE", "ICON_COMPTES", "HALICO",   "ICON_AA",  "ICON_RECETTE", "YmBm",     "BmBmo",
        "YmYmg",        "RUNMODE",      "RUNMODE2", "RUNMODE3", "RUNMODE4",     "RUNMODE5", "RUNMODE6",
        "RUNMODE7",     "REPORT1",      "REPORT2",  "REPORT3",  "DORTLUP"};
    auto list = std::make_shared<NavImageList>(QSize(32, 32));
    for (const char* name : names) list->add(navoIcon(name));
    return list;
}

OKOLBARDLG::OKOLBARDLG(QWidget* parent, const CommandRegistry* commands)
    : QWidget(parent), commands_(commands), bar_(new OUTLOOKBAR(this)) {
    setObjectName(QStringLiteral("OKOLBARDLG"));
    bar_->setObjectName(QStringLiteral("OOBAR"));
    connect(bar_, &OUTLOOKBAR::OLBITEMCLICKED, this, &OKOLBARDLG::OLBITEMCLICKED);
    resize(166, 309);
    CREATEOUTLOOKBAR();
    UPDATEBAR();
}

void OKOLBARDLG::CREATEOUTLOOKBAR() {
    bar_->setImageList(makeImageList());
    // The groups and items of the shell's navigation bar; each item starts in its command's state.
    for (const NavBarGroup& group : shellNavigationBar()) {
        auto header = std::make_unique<OUTLOOKBARHEADER>(qtText(group.name), qtText(group.caption));
        for (const NavBarItem& i : group.items) {
            auto item = std::make_unique<OUTLOOKBARITEM>(qtText(i.command), qtText(i.caption), i.image);
            const Command* command = commands_ ? commands_->lookup(kShellOwner, i.command) : nullptr;
            // Without a registry the item starts on. With one, an item whose command is not
            // registered starts off.
            item->setEnabled(!commands_ || (command && command->enabledAtStart));
            header->ADDITEM(std::move(item));
        }
        bar_->ADDHEADER(std::move(header));
    }
    bar_->setActiveHeader(QStringLiteral("AKTIF_PROBLEM_GIRISLERI"));
    // The style comes before the spacing and colours because setNavStyle assigns colours, and in
    // one style the spacing, itself; called last it could overwrite them.
    bar_->setNavStyle(NavStyle::QZVSTYLE);
    bar_->setItemSpacing(8);
    bar_->setBackgroundColor(QColor(127, 127, 127));
    bar_->setHiliteBackgroundColor(QColor(127, 127, 127));
}

void OKOLBARDLG::UPDATEBAR() {
    // A panel of 166 x 309 gives a bar of 162 x 305 at (2, 2). A panel narrower or lower than 4
    // pixels gives size 0, not a negative one.
    bar_->setGeometry(2, 2, std::max(0, width() - 4), std::max(0, height() - 4));
    bar_->RECALC();
    bar_->update();
}

bool OKOLBARDLG::setItemEnabled(const QString& headerName, const QString& itemName, bool enabled) {
    OUTLOOKBARHEADER* h = bar_->GETHEADERFROMSYMBOL(headerName);
    OUTLOOKBARITEM* item = h ? h->GETITEMFROMSYMBOL(itemName) : nullptr;
    if (!item) return false;
    item->setEnabled(enabled);
    return true;
}

// Headers are searched in display order and the first match ends the search, so a same-named item
// in a later group keeps its state.
bool OKOLBARDLG::setItemEnabled(const QString& itemName, bool enabled) {
    for (int i = 0; i < bar_->headerCount(); ++i)
        if (OUTLOOKBARITEM* item = bar_->header(i)->GETITEMFROMSYMBOL(itemName)) {
            item->setEnabled(enabled);
            return true;
        }
    return false;
}

void OKOLBARDLG::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    UPDATEBAR();
}

void OKOLBARDLG::OLBITEMCLICKED(OUTLOOKBARITEM* item) {
    if (!item) return;
    emit itemCommand(item->NAMESYM());
}

}  // namespace navo
