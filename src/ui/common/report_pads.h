// The report pads as the shell sees them, and what the pads ask of the shell. The pads' own folder
// implements `ReportPads` and `PadMenu`; the composition root hands the pads to the shell, which gives
// them its `PadShell`, so the shell never includes the pads.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

class QMdiArea;
class QMenuBar;
class QToolBar;
class QWidget;

namespace navo {

// The pad menu's bars, which the shell shows in place of its own while pads are open.
class PadMenu {
  public:
    virtual ~PadMenu() = default;
    // New widgets over the menu's actions; the caller owns them (the shell installs them).
    virtual QMenuBar* createMenuBar(QWidget* parent) const = 0;
    virtual QToolBar* createToolBar(QWidget* parent) const = 0;
};

// What pad mode needs of the shell.
class PadShell {
  public:
    virtual ~PadShell() = default;
    virtual QMdiArea* mdiArea() = 0;
    // Pad mode begins: the shell shows `menu` (its menu bar and toolbar) instead of its main menu.
    virtual void installPadMenu(const PadMenu& menu) = 0;
    // Pad mode ends: the main menu back, items enabled by the program's state, the ration-code band
    // rebuilt with `savedCodeItem` selected.
    virtual void returnToMainMenu(int savedCodeItem) = 0;
    // Closes the shell's child windows other than the pads (the manual ration window writes back).
    virtual void closeDataWindows() = 0;
    // The item number the ration-code combo box shows.
    virtual int rationCodeItem() const = 0;
    virtual void showStatusMessage(const QString& text) = 0;
    // The help file at a topic: "HelpIndex", "HelpContents" or "Rapor Editörü".
    virtual void showHelp(const QString& topic) = 0;
    virtual void showAbout() = 0;
};

// The shell's report pads.
class ReportPads {
  public:
    virtual ~ReportPads() = default;
    // `REPORTPAD`: enters pad mode and shows the last report (an untitled pad when there is none on disk);
    // with `keepWindows` the other child windows stay open beside the new pad.
    virtual void REPORTPAD(bool keepWindows = false) = 0;
    // `DROP`: files dropped on the shell, each in a pad of its own.
    virtual void DROP(const QStringList& files) = 0;
    // Closes every pad through its save question; false when one stays open (its question cancelled),
    // and the pads after it with it.
    virtual bool closeAllPads() = 0;
    // Before a command writes `report` anew: every pad showing that file closes through its save
    // question, whose Evet keeps the pad's text in another file (Farklı Kaydet in the farm folder, never
    // `report`). False when a pad stays open (İptal, or the Farklı Kaydet left without a name): the
    // command stops.
    virtual bool giveWayToReport(const std::filesystem::path& report) = 0;
    // Whether a pad is open.
    virtual bool hasOpenPads() const = 0;
};

}  // namespace navo
