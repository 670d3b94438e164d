// Shows the program's help page at a topic: in the desktop's program for web pages through its opener,
// or in the program's own reader where the desktop has none, where no opener is installed, and where
// the opener fails. The desktop is asked once, off the GUI thread, when help is first wanted; the
// pointer shows that the program is busy while it waits for that answer or for the opener. What the
// opener writes goes to the program's log.
#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/desktop_programs.h"

class QTimer;
class QWidget;

namespace navo {

class HelpReader;
class Prompter;

struct HelpSettings {
    // The installation, whose "help" folder holds the page.
    std::filesystem::path installFolder;
    // The command that opens a page (a page that moves on to the topic) in the desktop's program for
    // it; empty: the program's own reader shows the page.
    std::function<std::vector<std::string>(const std::string& url)> opener;
    // Whether the desktop has the opener and a program for web pages; empty: taken as present.
    std::function<WebPageProgram()> webPageProgram;
    // How long the opener is given to fail: one still running after it counts as showing the page.
    std::chrono::milliseconds patience{20000};
    // Where the page that moves on to the topic, and the opener's messages until they are logged, are
    // written: the user's runtime folder.
    std::filesystem::path topicFolder;
    // The log the opener's messages go to; empty: the program's log in its state folder.
    std::filesystem::path logFile;
};

class HelpDisplay : public QObject {
    Q_OBJECT
  public:
    // `window`: the reader's owner when no modal dialog is open (may be null), and the display's.
    HelpDisplay(QWidget* window, Prompter& prompter);
    ~HelpDisplay() override;

    // Shows the help at `topic` ("HelpIndex", a window's or a dialog's topic).
    void show(const char* topic, const HelpSettings& settings);
    // The program's own reader while it is open.
    HelpReader* reader() const;
    // Whether the program waits for the desktop's answer or for an opener.
    bool waiting() const { return busy_ > 0; }

  private:
    struct Request {
        QUrl url;                          // the page at its topic, for the reader
        std::vector<std::string> command;  // the opener's command
        HelpSettings settings;
    };
    void serve(const Request& request);
    void watchOpener(const Request& request);
    void showReader(const QUrl& url);
    void setBusy(bool on);

    QWidget* window_;
    Prompter& prompter_;
    QPointer<HelpReader> reader_;
    // The desktop's answer once known, and the question while it runs (with the latest request that
    // waits for it).
    std::optional<WebPageProgram> webPages_;
    std::future<WebPageProgram> asking_;
    std::optional<Request> waitingRequest_;
    QTimer* askTimer_ = nullptr;
    int busy_ = 0;
    int openerRuns_ = 0;
};

}  // namespace navo
