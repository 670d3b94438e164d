// Without a desktop icon theme every toolbar button still shows a picture, never its text: the
// standard pictures fall back to the program's own drawings.
#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QToolBar>

#include <memory>
#include <string>
#include <vector>

#include "../../core/app/ration_fixture.h"
#include "../windows/fake_window_host.h"
#include "support/temp_dir.h"
#include "ui/app/shell_menu.h"
#include "ui/common/icons.h"
#include "ui/library/library_editor_menu.h"
#include "ui/library/library_editor_window.h"
#include "ui/nutrition/nasem/nasem_window.h"
#include "ui/nutrition/nrc/nrc_sample_window.h"
#include "ui/reports/manual_window.h"
#include "ui/reports/pad_mode.h"
#include "ui/windows/combined_window.h"
#include "ui/windows/compact_window.h"
#include "ui/windows/comparison_window.h"
#include "ui/windows/feed_window.h"
#include "ui/windows/group_window.h"
#include "ui/windows/matrix_window.h"
#include "ui/windows/nutrient_window.h"
#include "ui/windows/ratio_window.h"

namespace navo {
namespace {

// An icon theme that has no pictures, for as long as it lives: a desktop without an icon theme.
class NoIconTheme {
  public:
    // Icon theme settings in QIcon belong to the whole process, so the initializers read the
    // current ones before the body replaces them. The destructor needs these copies to put the
    // settings back.
    NoIconTheme()
        : name_(QIcon::themeName()),
          paths_(QIcon::themeSearchPaths()),
          fallbackName_(QIcon::fallbackThemeName()),
          fallbackPaths_(QIcon::fallbackSearchPaths()) {
        // Nothing is written into this directory, so a theme lookup finds no picture there. The
        // fallback path and name are replaced as well, because QIcon tries the fallback theme
        // after the main one.
        const QString empty = QString::fromStdString(dir_.path().string());
        QIcon::setThemeSearchPaths({empty});
        QIcon::setFallbackSearchPaths({empty});
        QIcon::setThemeName(QStringLiteral("navo-no-theme"));
        QIcon::setFallbackThemeName(QStringLiteral("navo-no-theme"));
    }
    // The body runs before the members are destroyed, so the search paths stop naming the
    // temporary directory before dir_ goes. Without the restore, later tests in the same process
    // would also run without a theme.
    ~NoIconTheme() {
        QIcon::setThemeSearchPaths(paths_);
        QIcon::setFallbackSearchPaths(fallbackPaths_);
        QIcon::setThemeName(name_);
        QIcon::setFallbackThemeName(fallbackName_);
    }

  private:
    test::TempDir dir_;
    QString name_;
    QStringList paths_;
    QString fallbackName_;
    QStringList fallbackPaths_;
};

// One pixel with alpha above 0 in the 22 by 22 rendering is enough. A null icon gives a null image
// of height 0, so the loops do not run and the answer is false.
bool painted(const QIcon& icon) {
    const QImage image = icon.pixmap(22, 22).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) return true;
    return false;
}

// Every button of `toolbar` has a drawn picture.
void expectPictures(const QToolBar& toolbar, const std::string& owner) {
    // Counted so that a toolbar without buttons fails below instead of passing with nothing
    // checked.
    int buttons = 0;
    for (QAction* a : toolbar.actions()) {
        // A separator has no picture to check, and it must not count as a button either.
        if (a->isSeparator()) continue;
        ++buttons;
        EXPECT_TRUE(painted(a->icon()))
            << owner << ": " << a->objectName().toStdString() << " " << a->toolTip().toStdString();
    }
    EXPECT_GT(buttons, 0) << owner;
}

// The toolbar a window's menu layout gives in the frame.
void expectPictures(const CommandRegistry& registry, std::string_view owner,
                    const std::vector<MenuEntry>& menu, const std::vector<ToolbarEntry>& buttons) {
    QMenuBar bar;
    QToolBar toolbar;
    // The handler does nothing because no command is triggered here. Bar and toolbar live only for
    // this call, so the pictures are checked before it returns.
    buildCommandMenu(registry, owner, menu, &bar, buttons, &toolbar, [](const Command&) {});
    expectPictures(toolbar, std::string(owner));
}

// With the theme gone, each listed name has to yield the program's own drawing. The unknown name
// must give a null icon, so a blanket placeholder for any name would not pass.
TEST(ToolbarIcons, OurOwnDrawingOfEveryStandardPicture) {
    NoIconTheme none;
    for (std::string_view name : themeIconNames()) EXPECT_TRUE(painted(themeIcon(name))) << name;
    EXPECT_TRUE(themeIcon("no-such-picture").isNull());
}

// Toolbars come from three sources: shell layouts built directly, windows that describe their
// layout through WindowMenu, and two classes that hand over a finished toolbar.
TEST(ToolbarIcons, EveryToolbarButtonHasAPictureWithoutADesktopTheme) {
    // Declared first, so the theme is already gone when the windows create their icons, and it
    // comes back only after they are destroyed.
    NoIconTheme none;
    test::FakeWindowHost host;
    host.data.problem.replaceData(test::threeFeedProblem());
    const CommandRegistry& registry = host.commands();

    expectPictures(registry, kShellOwner, emptyShellMenuLayout(), emptyShellToolbar());
    expectPictures(registry, RM_EDIT_WINDOW::kOwner, STANDARDSHELLMENU(), STANDARDSHELLMENU_TOOLBAR());

    // Declared after host, so the windows are destroyed before the host they were built with.
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<BYM_GIR_WIN>(host));
    windows.push_back(std::make_unique<BYM_GRUBU_WIN>(host));
    windows.push_back(std::make_unique<BBM_GIR_WIN>(host));
    windows.push_back(std::make_unique<BBMO_GIR_WIN>(host));
    windows.push_back(std::make_unique<BAMAT_GIR_WIN>(host));
    windows.push_back(std::make_unique<BYM_YMG_WIN>(host));
    windows.push_back(std::make_unique<BBM_BMO_WIN>(host));
    windows.push_back(std::make_unique<NQVZ_COMPACT_WIN>(host));
    windows.push_back(std::make_unique<MAIN_ALGEBRAIC_WINDOW>(host));
    windows.push_back(std::make_unique<ORNEK_COZ_WIND>(host));
    windows.push_back(std::make_unique<NAS_SAMPLE_DWINDOW>(host));
    for (const auto& w : windows) {
        // The list holds plain QWidget pointers, so the layout interface is reached by a cast at
        // run time. A window that does not implement it stops the test here instead of leading to
        // a null dereference below.
        const auto* menu = dynamic_cast<const WindowMenu*>(w.get());
        ASSERT_NE(menu, nullptr);
        expectPictures(registry, menu->menuOwner(), menu->menuLayout(), menu->toolbarLayout());
    }

    // No layout is passed for this window; its finished toolbar goes straight to the other
    // overload.
    NQVZ_MAN_DWINDOW manual(host, host.prompts);
    expectPictures(*manual.toolbar(), "NQVZ_MAN_DWINDOW");
    STANDARDPADMENU pad;
    // Made without a parent, so the unique_ptr is the one owner and deletes it.
    std::unique_ptr<QToolBar> padToolbar(pad.createToolBar(nullptr));
    expectPictures(*padToolbar, "STANDARDPADMENU");
}

}  // namespace
}  // namespace navo
