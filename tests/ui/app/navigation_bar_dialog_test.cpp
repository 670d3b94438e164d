/*
 * Google Test cases that build an OKOLBARDLG on the table from programCommands() and check the bar
 * it fills. Clicks go in as synthetic Qt mouse events on the bar and come out as the dialog's
 * itemCommand signal, which a QSignalSpy records. Click points are read from laid-out item areas,
 * so a dialog is sized and shown before its first click, and a newly opened group is laid out
 * again before its items are clicked.
 */
#include "ui/app/navigation_bar_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include "app/program_commands.h"
#include "ui/app/navigation_bar.h"

using namespace navo;

namespace {

// The lookup sees just the open group, so the right header must be open first. ASSERT_NE in a
// helper returns from the helper alone: the failure is recorded and the calling test runs on.
void clickItem(OUTLOOKBAR* bar, const QString& name) {
    const OUTLOOKBARITEM* item = bar->GETITEMFROMSYMBOL(name);
    ASSERT_NE(item, nullptr) << name.toStdString();
    const QPointF pos = toQRect(item->AREA()).center();
    QMouseEvent press(QEvent::MouseButtonPress, pos, bar->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, bar->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
}

void openHeader(OUTLOOKBAR* bar, const QString& name) {
    bar->setActiveHeader(name);
    // Opening a header moves the areas that clickItem aims at, so they are laid out again here.
    bar->RECALC();
}

}  // namespace

TEST(NavigationBarDialog, FillsFiveGroupsWithTheirCommands) {
    OKOLBARDLG dlg(nullptr, &programCommands());
    OUTLOOKBAR* bar = dlg.bar();
    ASSERT_EQ(bar->headerCount(), 5);
    EXPECT_EQ(bar->ACTIVEHEADER(), "AKTIF_PROBLEM_GIRISLERI");
    EXPECT_EQ(bar->header(1)->CAPTION(), "İkili Giriş Pencereleri");
    EXPECT_EQ(bar->STYLE(), NavStyle::QZVSTYLE);
    EXPECT_EQ(bar->ITEMSPACING(), 8);
    EXPECT_EQ(bar->BACKGROUNDCOLOR(), QColor(127, 127, 127));
    EXPECT_EQ(bar->IMAGELIST()->count(), 19);

    QStringList enabled;
    int items = 0;
    for (int i = 0; i < bar->headerCount(); ++i) {
        const OUTLOOKBARHEADER* h = bar->header(i);
        // Headers are numbered from 0 but items from 1, hence the two loop forms.
        for (int n = 1; n <= h->ITEMCOUNT(); ++n, ++items)
            if (h->GETITEM(n)->ISENABLED()) enabled << h->GETITEM(n)->NAMESYM();
    }
    EXPECT_EQ(items, 16);
    EXPECT_EQ(enabled, QStringList({"NRCSAMPLEFEED", "NRC_NUT_REQ_REP", "INRA_NUT_REQ_REP", "HMFIATLIST"}));
    EXPECT_EQ(bar->GETHEADERFROMSYMBOL("COKLU_PENCERELER")->GETITEMFROMSYMBOL("KMPKTPENCERE")->IMAGEINDEX(),
              19);
}

TEST(NavigationBarDialog, KeepsTheBarInsideATwoPixelMargin) {
    OKOLBARDLG dlg(nullptr, &programCommands());
    dlg.resize(100, 300);
    dlg.show();
    // 100 - 2*2 = 96 wide and 300 - 2*2 = 296 high.
    EXPECT_EQ(dlg.bar()->geometry(), QRect(2, 2, 96, 296));
}

TEST(NavigationBarDialog, ItemClicksTellTheShellTheirCommands) {
    OKOLBARDLG dlg(nullptr, &programCommands());
    dlg.resize(160, 480);
    dlg.show();
    QSignalSpy commands(&dlg, &OKOLBARDLG::itemCommand);
    // Rereads the whole spy at each call, so later checks list the earlier commands too.
    auto ran = [&] {
        QStringList names;
        for (const auto& call : commands) names << call[0].toString();
        return names;
    };

    // The open group's items are disabled until a ration is open: nothing runs.
    clickItem(dlg.bar(), "YM_GIRIS");
    EXPECT_TRUE(ran().isEmpty());
    EXPECT_TRUE(dlg.setItemEnabled("AKTIF_PROBLEM_GIRISLERI", "YM_GIRIS", true));
    EXPECT_FALSE(dlg.setItemEnabled("AKTIF_PROBLEM_GIRISLERI", "NOSUCH", true));
    dlg.UPDATEBAR();
    clickItem(dlg.bar(), "YM_GIRIS");
    EXPECT_EQ(ran(), QStringList({"YM_GIRIS"}));

    openHeader(dlg.bar(), "VERI_RAPOR");
    clickItem(dlg.bar(), "HMFIATLIST");
    // A second click on the same item must run its command again, although the selection has not
    // changed.
    clickItem(dlg.bar(), "HMFIATLIST");
    clickItem(dlg.bar(), "AMATREPORT");  // disabled
    openHeader(dlg.bar(), "COZUM");
    clickItem(dlg.bar(), "NRCSAMPLEFEED");
    EXPECT_EQ(ran(), QStringList({"YM_GIRIS", "HMFIATLIST", "HMFIATLIST", "NRCSAMPLEFEED"}));
}

TEST(NavigationBarDialog, ItemsDisabledAtStartRunNothing) {
    OKOLBARDLG dlg(nullptr, &programCommands());
    // clickItem does not scroll, so the height has to leave each group's items within reach.
    dlg.resize(160, 900);
    dlg.show();
    QSignalSpy commands(&dlg, &OKOLBARDLG::itemCommand);
    for (int i = 0; i < dlg.bar()->headerCount(); ++i) {
        const OUTLOOKBARHEADER* h = dlg.bar()->header(i);
        openHeader(dlg.bar(), h->NAMESYM());
        for (int n = 1; n <= h->ITEMCOUNT(); ++n) clickItem(dlg.bar(), h->GETITEM(n)->NAMESYM());
    }
    QStringList ran;
    for (const auto& call : commands) ran << call[0].toString();
    EXPECT_EQ(ran, QStringList({"NRCSAMPLEFEED", "NRC_NUT_REQ_REP", "INRA_NUT_REQ_REP", "HMFIATLIST"}));
}
