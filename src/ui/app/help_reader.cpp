#include "ui/app/help_reader.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/common/icons.h"

namespace navo {

HelpReader::HelpReader(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("HelpReader"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("NAVO_Qvz 2.7 Yardım"));
    setProgramIcon(this);
    browser_ = new QTextBrowser(this);
    // Links to other sites go to the desktop; the page's own links move inside the reader.
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // Escape and Ctrl+W close the reader as they close a browser's page.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);
    resize(820, 640);
}

void HelpReader::showAt(const QUrl& url) {
    // The page already shown is not read again; the browser only moves to the topic.
    browser_->setSource(url);
    show();
    raise();
    activateWindow();
}

}  // namespace navo
