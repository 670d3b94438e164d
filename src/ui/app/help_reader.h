// The program's own reader of its help page, for a desktop that has no program for HTML pages: Qt's
// text browser shows the page at a topic, and the page's links move inside it. It only reads; Escape
// and Ctrl+W close it.
#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace navo {

class HelpReader : public QWidget {
    Q_OBJECT
  public:
    // A window of its own, over `owner`.
    explicit HelpReader(QWidget* owner);
    // Shows the page at `url` (the page's file URL with its topic's #anchor) and brings the window forward.
    void showAt(const QUrl& url);
    QTextBrowser* browser() const { return browser_; }

  private:
    QTextBrowser* browser_;
};

}  // namespace navo
