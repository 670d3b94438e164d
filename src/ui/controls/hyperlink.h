// Hyperlinks made of fixed text (`FIXEDTEXTHYPERLINK`) and the two hover-tracking windows that tell
// them when the mouse pointer enters and leaves: a data dialog (`NEWDATADIALOG`) and an MDI data window
// (`NEWDATAWINDOW`), with the same hover check as the program's progress boxes.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QUrl>
#include <functional>

#include "ui/common/hover_tracker.h"

namespace navo {

// A dialog that tells the control under the pointer when the pointer enters and leaves it.
class NEWDATADIALOG : public QDialog {
    Q_OBJECT
  public:
    explicit NEWDATADIALOG(QWidget* owner = nullptr);
    // The object under the pointer at the last check; none at start.
    QObject* lastControl() const { return hover_->lastControl(); }

  private:
    HoverTracker* hover_;
};

// An MDI child window that tells the control under the pointer when the pointer enters and leaves it.
class NEWDATAWINDOW : public QWidget {
    Q_OBJECT
  public:
    explicit NEWDATAWINDOW(QWidget* owner = nullptr);
    QObject* lastControl() const { return hover_->lastControl(); }

  private:
    HoverTracker* hover_;
};

// Blue text on white that opens its target on a left press: `LINK`, or the caption when `LINK` is
// empty. Only web (http, https) and mail (mailto) targets are opened; any other target beeps. While the
// pointer is over it on a hover-tracking window it shows the hand pointer.
class FIXEDTEXTHYPERLINK : public QLabel, public HoverAware {
    Q_OBJECT
  public:
    explicit FIXEDTEXTHYPERLINK(const QString& caption, QWidget* owner = nullptr);

    QString LINK;  // the target; empty: the caption
    // Opens a target; by default the desktop's opener (`QDesktopServices`). Tests give their own.
    std::function<bool(const QUrl&)> opener;
    // The target as the text would open it; an invalid URL for a target it refuses.
    QUrl target() const;

    // The hand pointer while the mouse is over the text.
    void MOUSEENTER() override;
    void MOUSEEXIT() override;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
};

}  // namespace navo
