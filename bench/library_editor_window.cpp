// The library editor as a user opens it, on each shipped feed library (offscreen platform): a new home
// starts the program's shell as the program does, the log-in to the base farm enciphers the shipped
// libraries, the library is chosen, and each run times the command "&Matris Yazımı" (`RM_YAZIM`) up to
// the first paint of the editor's grid; the editor is closed again between runs, without timing.
//
// A library that does not open, an editor without its feeds, or any message on the way fails the
// benchmark: the program ends with a failure, not only with a line in the table.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMdiSubWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/application.h"
#include "core/common/progress.h"
#include "core/library/library_encipher.h"
#include "core/platform/environment.h"
#include "ui/app/shell_window.h"
#include "ui/common/first_paint.h"
#include "ui/library/library_editor_window.h"
#include "ui/library/library_grid.h"
#include "ui/models/library_table_model.h"

namespace {

namespace fs = std::filesystem;

bool anyFailed = false;

// Answers "no" to every question (no backup at close) and remembers that a message came.
class BenchPrompter final : public navo::Prompter {
  public:
    void show(navo::MessageKind, std::string_view caption, std::string_view text) override {
        message = std::string(caption) + " " + std::string(text);
    }
    navo::Answer ask(navo::MessageKind, std::string_view, std::string_view, navo::Buttons) override {
        return navo::Answer::No;
    }
    void beep() override {}
    std::string message;
};

// A new home with the program started in it and logged in to the base farm, its libraries enciphered
// as the log-in dialog leaves them.
struct StartedProgram {
    StartedProgram() : home(fs::temp_directory_path() / ("navo-bench-editor-" + std::to_string(::getpid()))) {
        fs::create_directories(home / "ev");
        options.sources.env = navo::fixedEnvironment({{"HOME", (home / "ev").string()}});
        options.sources.executableFolder = fs::path(NAVO_SHIPPED_DATA_DIR).parent_path();
        options.lockFolder = home / "lock";
        options.login = [](navo::Session& s, navo::Prompter& p, navo::StartupWork& w) {
            // The shipped files first, as the log-in dialog waits for them.
            w.finish(p);
            if (!navo::baseFarmLogin(s, p, w)) return false;
            navo::SilentProgress progress;
            navo::CRYPTCONTROL(s.folders.cFarmFolder, p, progress);
            return true;
        };
        shell = navo::startApplication(session, prompter, {"navo-qvz"}, options);
        if (shell) shell->resize(1280, 800);
    }
    ~StartedProgram() {
        shell.reset();
        std::error_code ec;
        fs::remove_all(home, ec);
    }

    fs::path home;
    navo::StartupOptions options;
    BenchPrompter prompter;
    navo::Session session;
    std::unique_ptr<navo::SSHELLWINDOW> shell;
};

void fail(benchmark::State& state, const std::string& why) {
    anyFailed = true;
    std::fprintf(stderr, "library_editor_window: %s\n", why.c_str());
    state.SkipWithError(why.c_str());
}

// Runs the event loop until the widget has been painted once (at most ten seconds).
bool waitForPaint(QWidget& widget) {
    QEventLoop loop;
    bool painted = false;
    new navo::FirstPaintWatch(widget, [&] {
        painted = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    widget.update();
    loop.exec();
    return painted;
}

// Made in main, after the application object.
StartedProgram* started = nullptr;

void openEditor(benchmark::State& state, const char* choice, const char* matrixFile, int leastFeeds) {
    StartedProgram& program = *started;
    if (!program.shell) {
        fail(state, "the program did not start: " + program.prompter.message);
        return;
    }
    // A second choice of the chosen library would clear the choice.
    const QAction* chosen = program.shell->action(choice);
    if (!chosen || (!chosen->isChecked() && !program.shell->runCommand(choice)) ||
        !program.shell->isCommandEnabled("RM_YAZIM")) {
        fail(state, std::string(choice) + " did not choose the library: " + program.prompter.message);
        return;
    }
    const QString name = QStringLiteral("RM_EDIT_WINDOW:") + QString::fromUtf8(matrixFile);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        program.shell->runCommand("RM_YAZIM");
        QMdiSubWindow* sub = program.shell->GETDATAWINDOW(name);
        auto* editor = sub ? qobject_cast<navo::RM_EDIT_WINDOW*>(sub->widget()) : nullptr;
        if (!editor) {
            fail(state, std::string(matrixFile) + " did not open in the editor: " + program.prompter.message);
            return;
        }
        if (!waitForPaint(*editor->grid()->viewport())) {
            fail(state, std::string(matrixFile) + "'s editor was not painted");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (editor->model().rowCount() < leastFeeds || !program.prompter.message.empty()) {
            fail(state, std::string(matrixFile) + " opened with " +
                            std::to_string(editor->model().rowCount()) + " feeds; " +
                            program.prompter.message);
            return;
        }
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

BENCHMARK_CAPTURE(openEditor, Own, "RMSEC_PRG", "MATKUMAD7.DBF", 70)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openEditor, Inra2018, "RMSEC_INRA", "IFUSKUMAD.DBF", 70)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openEditor, Nasem2021, "RMSEC_NASEM", "NASEMKUMAD.DBF", 284)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openEditor, Nrc2001, "RMSEC_NRC", "ONRC01KUMAD.DBF", 267)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        StartedProgram program;
        started = &program;
        benchmark::RunSpecifiedBenchmarks();
        started = nullptr;
    }
    benchmark::Shutdown();
    return anyFailed ? 1 : 0;
}
