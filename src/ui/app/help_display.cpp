#include "ui/app/help_display.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <utility>

#include "core/app/help.h"
#include "core/common/messages.h"
#include "core/platform/launcher.h"
#include "ui/app/help_reader.h"
#include "ui/common/qt_text.h"

namespace navo {

namespace fs = std::filesystem;

HelpDisplay::HelpDisplay(QWidget* window, Prompter& prompter)
    : QObject(window), window_(window), prompter_(prompter) {}

HelpDisplay::~HelpDisplay() {
    while (busy_ > 0) setBusy(false);
    // A question still running is waited for by the future's own end (a few seconds at most).
}

HelpReader* HelpDisplay::reader() const {
    return reader_;
}

void HelpDisplay::show(const char* topic, const HelpSettings& settings) {
    const auto page = findHelpPage(settings.installFolder);
    if (!page) {
        UYARI(prompter_, std::nullopt,
              "Bu kurulumda yardım dosyası yok.\n\nNAVO_Qvz 2.7 yardım dosyası kurulmamış.");
        return;
    }
    QUrl url = QUrl::fromLocalFile(qtText(page->string()));
    url.setFragment(qtText(helpAnchor(topic)));
    if (!settings.opener) {
        showReader(url);
        return;
    }
    const std::string target = url.toString(QUrl::FullyEncoded).toStdString();
    // The desktop's opener drops a URL's #topic; a small page that moves on to the topic keeps it.
    const auto topicPage = writeHelpTopicPage(settings.topicFolder, target);
    Request request{url, settings.opener(topicPage ? topicPage->string() : target), settings};
    if (!settings.webPageProgram) webPages_ = WebPageProgram::Present;
    if (webPages_) {
        serve(request);
        return;
    }
    // The first help: the desktop is asked off the GUI thread (its query can take a moment), and the
    // latest request waits for the answer.
    const bool asking = waitingRequest_.has_value();
    waitingRequest_ = std::move(request);
    if (asking) return;
    asking_ = std::async(std::launch::async, settings.webPageProgram);
    setBusy(true);
    askTimer_ = new QTimer(this);
    askTimer_->setInterval(10);
    connect(askTimer_, &QTimer::timeout, this, [this] {
        if (asking_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        askTimer_->stop();
        askTimer_->deleteLater();
        askTimer_ = nullptr;
        webPages_ = asking_.get();
        setBusy(false);
        const Request waiting = std::move(*waitingRequest_);
        waitingRequest_.reset();
        serve(waiting);
    });
    askTimer_->start();
}

void HelpDisplay::serve(const Request& request) {
    // No opener, or no program for web pages: the reader at once, the opener not tried.
    if (webPages_ != WebPageProgram::Present) {
        showReader(request.url);
        return;
    }
    watchOpener(request);
}

void HelpDisplay::watchOpener(const Request& request) {
    std::error_code ec;
    fs::path folder = request.settings.topicFolder;
    if (folder.empty()) folder = fs::temp_directory_path(ec);
    fs::create_directories(folder, ec);
    const fs::path output = folder / ("help-opener-" + std::to_string(++openerRuns_) + ".txt");
    fs::remove(output, ec);
    auto watch = std::make_shared<OpenerWatch>(request.settings.patience);
    if (watch->start(request.command, output) == OpenerWatch::Outcome::Failed) {
        fs::remove(output, ec);
        showReader(request.url);
        return;
    }
    // The opener is looked at from the event loop: the program goes on meanwhile, its pointer busy. A
    // generic opener without a browser takes seconds to fail.
    setBusy(true);
    auto* timer = new QTimer(this);
    timer->setInterval(50);
    const QUrl url = request.url;
    const std::string opener = request.command.front();
    const fs::path logFile = request.settings.logFile;
    connect(timer, &QTimer::timeout, this, [this, timer, watch, url, opener, output, logFile] {
        const OpenerWatch::Outcome outcome = watch->look();
        if (outcome == OpenerWatch::Outcome::Waiting) return;
        timer->stop();
        timer->deleteLater();
        setBusy(false);
        const bool failed = outcome == OpenerWatch::Outcome::Failed;
        logOpenerOutput(output, logFile, opener, failed ? "açamadı" : "açtı");
        if (failed) showReader(url);
    });
    timer->start();
}

void HelpDisplay::showReader(const QUrl& url) {
    // Over an open modal dialog the reader is the dialog's window, or the dialog would block it.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = window_;
    if (reader_ && reader_->parentWidget() != owner) {
        reader_->close();  // deleted later
        reader_ = nullptr;
    }
    if (!reader_) reader_ = new HelpReader(owner);
    reader_->showAt(url);
}

void HelpDisplay::setBusy(bool on) {
    if (on) {
        if (busy_++ == 0) QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    } else if (busy_ > 0) {
        if (--busy_ == 0) QApplication::restoreOverrideCursor();
    }
}

}  // namespace navo
