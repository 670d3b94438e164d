// The shell's solution, report and viewer commands: the optimal solution with its report, the list
// reports, the report pad and the page viewers, and their entries in the command registry.
#include <QCoreApplication>
#include <QEventLoop>
#include <ctime>
#include <system_error>

#include "core/app/help.h"
#include "core/app/list_reports.h"
#include "core/common/messages.h"
#include "core/platform/desktop_programs.h"
#include "core/platform/launcher.h"
#include "core/ration/library_reads.h"
#include "core/reports/browser_pdf.h"
#include "core/reports/optimal_report.h"
#include "core/reports/ration_report_text.h"
#include "core/reports/report_page_output.h"
#include "ui/app/shell_commands.h"
#include "ui/app/shell_window.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/host_reports.h"
#include "ui/common/progress_box.h"

namespace navo {

namespace fs = std::filesystem;

void registerReportCommands(CommandRegistry& r) {
    const auto owner = kShellOwner;
    // OPTIMAL_COZUM returns without solving when there is no makeOptimiserReport service, so ready
    // tests that same condition.
    r.add(owner, {.id = "OPTIMAL_COZUM",
                  .caption = "&Optimal",
                  .icon = "RUNMODE",
                  .statusTip = "Optimal çözüm iterasyonlarını başlat ve sonuç raporu hazırla",
                  .enabledAtStart = false,
                  .enabled = whenSolvable,
                  .run = [](CommandContext& c) { shellOf(c).OPTIMAL_COZUM(); },
                  .ready =
                      [](const WindowHost& host) {
                          return static_cast<bool>(shellOf(host).services().makeOptimiserReport);
                      }});
    r.add(owner, {.id = "MANUEL_COZUM",
                  .caption = "&Manuel",
                  .icon = "RUNMODE2",
                  .statusTip = "Manuel çözüm penceresini çağır",
                  .enabledAtStart = false,
                  .enabled = whenSolvable});
    // The sample-ration windows and the requirement models come with their own windows.
    r.add(owner, {.id = "NRCSAMPLEFEED",
                  .caption = "&NRC-2001 Süt",
                  .icon = "COWCOW",
                  .statusTip = "NRC-2001 rasyon değerlendirme sistemi"});
    r.add(owner, {.id = "NASEMSAMFEED",
                  .caption = "N&ASEM-2021 Süt",
                  .icon = "COWCOW",
                  .statusTip = "NASEM-2021 Süt rasyonu değerlendirme sistemi"});

    r.add(owner, {.id = "HMFIATLIST",
                  .caption = "Yem Maddesi &Fiyatları",
                  .statusTip = "Yem maddeleri fiyat raporu hazırla",
                  .run = [](CommandContext& c) { shellOf(c).HMFIATLIST(); }});
    r.add(owner, {.id = "AMATREPORT",
                  .caption = "Aktif &Matris",
                  .statusTip = "Açık veri dosyası matris raporu hazırla",
                  .enabledAtStart = false,
                  // Off without a ration, on with a solvable matrix; otherwise it keeps its state while
                  // the ration stays open.
                  .enabled = [](const CommandState& s) -> std::optional<bool> {
                      if (!s.ration.open) return false;
                      if (s.ration.solvableMatrix) return true;
                      return std::nullopt;
                  },
                  .run = [](CommandContext& c) { shellOf(c).AMATREPORT(); }});
    r.add(owner, {.id = "CURRENTVIEWER",
                  .caption = "&Editör/Gözlem Aracı",
                  .shortcut = "Ctrl+E",
                  .icon = "SPREDIT",
                  .statusTip = "Sonuçları gözle ve yazdır",
                  .run = [](CommandContext& c) { shellOf(c).CURRENTVIEWER(); }});
}

// Writes the text to the file and opens it in the chosen viewer. The viewer calls take no file
// name: REPORTPAD and WNOTEPAD read it from session_.lastReport, which is handed to RFILEANDTEXT
// here along with the text.
void SSHELLWINDOW::writeAndShowListReport(const fs::path& file, const std::string& text) {
    std::error_code ec;
    // With an error code the call reports a failure without throwing a filesystem error. The code
    // is not examined; the result of RFILEANDTEXT decides whether a viewer opens.
    fs::create_directories(file.parent_path(), ec);
    if (!RFILEANDTEXT(prompter_, session_.lastReport, file, text)) return;
    auto& flags = session_.settings.aReportViewerFlags;
    const ReportViewer viewer = GETACTVIEWER(flags);
    // CURRENTVIEWER takes its choice from the settings, so the pad is put there for one call and
    // the user's viewer is put back after it. Without the second SETACTVIEWER the pad would stay
    // the user's choice. The return keeps the report from being opened a second time below.
    if (viewer == ReportViewer::Html || viewer == ReportViewer::Pdf || viewer == ReportViewer::Excel) {
        // The page viewers are for ration reports: a list report opens in the report pad.
        SETACTVIEWER(flags, static_cast<unsigned>(ReportViewer::Pad));
        CURRENTVIEWER();
        SETACTVIEWER(flags, static_cast<unsigned>(viewer));
        return;
    }
    CURRENTVIEWER();
}

void SSHELLWINDOW::HMFIATLIST() {
    const fs::path file = priceListFile(session_.folders, GETACTVIEWER(session_.settings.aReportViewerFlags));
    // Both questions come before the library is read and the file written, so a refusal leaves the
    // old report as it was.
    if (!giveWayToReport(file) || !CLOSEWINDOWSEXIST()) return;
    const auto matrix = readProgramMatrix(libraryServers());
    if (!matrix) return;
    std::vector<std::pair<std::string, std::string>> feeds;
    // Column positions count from 1, and 0 means the field is absent. With YM_ADI at index 2, name
    // becomes 3 and the loop below reads r[2]; an absent column gives an empty string for each
    // feed. The reads rely on a record having a value for each field.
    std::size_t name = 0, price = 0;
    for (std::size_t i = 0; i < matrix->fields.size(); ++i) {
        if (matrix->fields[i] == "YM_ADI") name = i + 1;
        if (matrix->fields[i] == "FIATI") price = i + 1;
    }
    for (const auto& r : matrix->records)
        feeds.emplace_back(name ? r[name - 1] : std::string(), price ? r[price - 1] : std::string());
    writeAndShowListReport(file, priceListText(feeds));
}

// Reports the matrix of the open ration from session_.problem, so unlike HMFIATLIST it reads no
// library. The ration's path serves twice: it helps to choose the output file, and its stem, the
// file name without folder and extension, goes into the text.
void SSHELLWINDOW::AMATREPORT() {
    if (!commands_->isOpen()) return;
    const fs::path ration = commands_->oRationFile().path();
    const fs::path file =
        activeMatrixFile(ration, session_.folders, GETACTVIEWER(session_.settings.aReportViewerFlags));
    if (!giveWayToReport(file) || !CLOSEWINDOWSEXIST()) return;
    writeAndShowListReport(file, activeMatrixText(session_.problem, ration.stem().string()));
}

// The file does not depend on the chosen viewer and the report goes straight to the pad, so the
// viewer switch of writeAndShowListReport is not needed here.
void SSHELLWINDOW::KMMREPORT() {
    const fs::path file = fullMatrixFile(session_.folders);
    if (!giveWayToReport(file) || !CLOSEWINDOWSEXIST()) return;
    const auto matrix = readProgramMatrix(libraryServers());
    if (!matrix) return;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (RFILEANDTEXT(prompter_, session_.lastReport, file, fullMatrixText(*matrix))) REPORTPAD();
}

void SSHELLWINDOW::REPORTPAD(PadChildren children) {
    // The name is copied before any window is closed, so the pad gets the file that was the last
    // report when the call began, even if closing changes the session.
    const std::string file = session_.lastReport.cLastReportFile;
    if (children == PadChildren::Close && !CLOSEWINDOWSEXIST()) return;
    // Without a last report (or when its file is gone) the pad opens an empty "Adsız1".
    if (services_.openReportPad) services_.openReportPad(*this, fs::path(file), children);
}

void SSHELLWINDOW::WNOTEPAD() {
    const std::string& file = session_.lastReport.cLastReportFile;
    const auto command = textEditorCommand(file, systemEnvironment());
    // An empty command counts as a failed start and gives the same message, with a placeholder in
    // place of the name when there is no last report. Without a launch service nothing is started
    // and no message appears.
    if (services_.launch && (command.empty() || !services_.launch(command)))
        UYARI(prompter_, std::nullopt,
              viewerNotStartedText(file.empty() ? fs::path("(metin düzenleyici)") : fs::path(file)));
    ORDEFAULTS(session_.folders);
}

void SSHELLWINDOW::WWORDPAD() {
    // There is no WordPad here: the desktop's program for the file, as for Notepad.
    WNOTEPAD();
}

void SSHELLWINDOW::CURRENTVIEWER() {
    const ReportViewer viewer = GETACTVIEWER(session_.settings.aReportViewerFlags);
    switch (viewer) {
        case ReportViewer::Notepad:
            WNOTEPAD();
            break;
        case ReportViewer::WordPad:
            WWORDPAD();
            break;
        case ReportViewer::Html:
        case ReportViewer::Pdf:
        case ReportViewer::Excel:
            // The break leaves the switch when the service has dealt with the page. A missing
            // service or a false result falls back to the report pad.
            if (services_.showReportPage && services_.showReportPage(*this, viewer)) break;
            REPORTPAD();
            break;
        case ReportViewer::Pad:
        case ReportViewer::None:
            REPORTPAD();
            break;
    }
}

// Makes a page from the current report, or offers an existing one when no report was just made.
// Viewers other than Html and Pdf are treated as Excel. The result is true on both paths, even
// after a cancelled file dialog, so it does not tell whether a page was opened.
bool SSHELLWINDOW::showPageViewer(ReportViewer viewer) {
    XdgOpener opener;
    // OPTIMAL_COZUM and MCOZUM_RPAD raise this flag just around their CURRENTVIEWER call. Opening
    // the viewer from the menu or with Ctrl+E therefore normally comes through this branch.
    if (!session_.lNewRationReport) {
        // No report was just made: an existing page of that kind is offered.
        const fs::path folder = viewer == ReportViewer::Html  ? session_.folders.htmlOutFolder()
                                : viewer == ReportViewer::Pdf ? session_.folders.pdfOutFolder()
                                                              : session_.folders.excelOutFolder();
        const QString filter = viewer == ReportViewer::Html  ? "HTML (*.html *.htm)"
                               : viewer == ReportViewer::Pdf ? "PDF (*.pdf)"
                                                             : "Excel (*.xls)";
        const QString chosen = chooseFileToOpen(this, "Aç...", QString::fromStdString(folder.string()),
                                                {filter}, kHelpReportViewer);
        ORDEFAULTS(session_.folders);
        if (!chosen.isEmpty()) openReportFile(prompter_, opener, chosen.toStdString());
        return true;
    }
    QtProgress notice(this);
    // The program's own converter comes last, after the browsers.
    const std::unique_ptr<PdfConverter> own =
        services_.makeOwnPdfConverter ? services_.makeOwnPdfConverter() : nullptr;
    // This vector and own hold the converters, while out.pdfConverters gets plain pointers to
    // them. Both are declared before out and so outlive it. Growth of the vector moves the
    // unique_ptrs but not the converters they point to, so pointers already handed out stay valid.
    std::vector<std::unique_ptr<BrowserPdfConverter>> browsers;
    ReportOutput out{prompter_, notice, opener, session_.folders.cDataRoot, {}};
    // The notice box stays painted while a browser prints.
    const auto keepPainted = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    // Converters are added in the order in which installedBrowsers returns the browsers. Each gets
    // keepPainted, which leaves user input waiting in the queue, so a click cannot start another
    // command from inside the conversion.
    for (const auto& b : BrowserPdfConverter::installedBrowsers())
        out.pdfConverters.push_back(
            browsers
                .emplace_back(std::make_unique<BrowserPdfConverter>(b, std::chrono::seconds(60), keepPainted))
                .get());
    if (own) out.pdfConverters.push_back(own.get());
    ReportPageInput in;
    in.title = session_.cReportFarmTitle;
    in.animalDesc = session_.problem.animalDesc();
    // The base name is set just when a ration is open; otherwise the field keeps its initial
    // value.
    if (commands_->isOpen()) in.rationFileBase = commands_->oRationFile().path().stem().string();
    in.manualReport = session_.lManualRationReport;
    // The local time is taken once and passed to whichever report function runs. localtime_r fills
    // the caller's own structure, not the shared buffer that localtime uses.
    const std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    if (viewer == ReportViewer::Html)
        HTML_REPORT(out, in, session_.reportSummary, now);
    else if (viewer == ReportViewer::Pdf)
        PDF_REPORT(out, in, session_.reportSummary, now);
    else
        EXCEL_REPORT(out, in, session_.reportSummary, now);
    return true;
}

// Shows the manual solution's report; nothing is solved or written in this method itself. The two
// flags tell showPageViewer to build a page and to mark it as manual. They are lowered again
// straight after the viewer call, since otherwise a later viewer command would build a page again
// when it should offer existing ones.
void SSHELLWINDOW::MCOZUM_RPAD() {
    if (!CLOSEWINDOWSEXIST()) return;
    session_.lNewRationReport = true;
    session_.lManualRationReport = true;
    CURRENTVIEWER();
    session_.lNewRationReport = false;
    session_.lManualRationReport = false;
}

// Solves the open ration, asks for the report parameters, stores the solution, writes the report
// and shows it, in that order. Each step can end the run, and what has been stored by then depends
// on how far it got.
void SSHELLWINDOW::OPTIMAL_COZUM() {
    // The pads showing the report this solve writes give way first: one kept open stops the solve.
    if (commands_->isOpen() && !giveWayToReport(rationReportFile(commands_->oRationFile().path(),
                                                                 session_.settings.aReportViewerFlags,
                                                                 session_.folders.reportFolder())))
        return;
    if (!CLOSEWINDOWSEXIST()) return;
    if (!services_.makeOptimiserReport || !commands_->isOpen()) return;
    RationProblem& problem = session_.problem;
    auto report = services_.makeOptimiserReport(*this);
    QtProgress progress(this);
    const SolveOutcome outcome = solveRation(problem, prompter_, progress);
    // A solve that delivers nothing is still recorded in the problem, and it ends here before any
    // parameters are asked for.
    if (!outcome.delivered()) {
        applySolution(problem, outcome);  // records "H"
        return;
    }
    // Leaving at this point skips applySolution, so after a cancelled parameter dialog the ration
    // rows do not take the new solution although the solve succeeded.
    if (!report || !report->askParameters()) return;
    // The ration rows take the solution with its status once the parameters are confirmed; the
    // windows' result lists stay as they were.
    applySolution(problem, outcome, ResultLists::Keep);
    // By now the solution is already in the problem, so a failed write opens no viewer but does
    // not take the solution back.
    if (!report->write(outcome)) return;
    // The flag makes a page viewer build its page from this solve. It is lowered after the call so
    // that later viewer commands offer existing files.
    session_.lNewRationReport = true;
    CURRENTVIEWER();
    session_.lNewRationReport = false;
    QCoreApplication::processEvents();
}

}  // namespace navo
