// The tip-of-the-day dialog (`WINTIPOFDAY`): a white panel with a light bulb, the tip's heading and
// text, buttons to step through the tips, a button for more information on tips that have it, and a
// check box asking for the dialog at start. The caller hands it a tip source and keeps the position
// shown last and the check box's state; the dialog stores nothing itself.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/dialogs/tip_source.h"
#include "ui/common/dialog_base.h"

namespace navo {

// A picture read from a file (`GXBITMAPFROMDISK`); a null pixmap when the file cannot be read.
QPixmap pictureFromFile(const QString& path);

class WINTIPOFDAY : public NavoDialog {
    Q_OBJECT
  public:
    explicit WINTIPOFDAY(QWidget* owner = nullptr);

    // `TIP`: the tip source, the caller's; none (or one without tips) shows the dialog's own texts.
    TipSource* TIP = nullptr;
    // `LASTTIP`: the position of the tip shown; 0 before the first. `SHOW` starts at the one after it.
    std::size_t LASTTIP = 0;
    // `CLOSESERVER`: let go of the tip source when the dialog ends.
    bool CLOSESERVER = true;

    bool SHOWONSTARTUP() const { return ODCSHOWONSTARTUP->isChecked(); }
    void setSHOWONSTARTUP(bool on) { ODCSHOWONSTARTUP->setChecked(on); }

    // `SHOW`: the next tip, the focus on "&Kapat", then the dialog runs until it is closed.
    int SHOW();
    void NEXTTIP();
    void PREVIOUSTIP();
    // `LOADTIP`: shows the tip at `LASTTIP` and sets the buttons.
    void LOADTIP();

    QFrame* ODCBACKDROP;
    QPushButton* OCCPBPREVIOUS;
    QPushButton* OCCPBNEXT;
    QPushButton* OCCPBCLOSE;
    QPushButton* OCCPBMORE;
    QCheckBox* ODCSHOWONSTARTUP;
    QLabel* ODCTIPHEADING;
    QPlainTextEdit* ODCTIPTEXT;

  public slots:
    void PBPREVIOUS() { PREVIOUSTIP(); }
    void PBNEXT() { NEXTTIP(); }
    void PBCLOSE() { accept(); }
    void PBMORE() { MOREINFO(); }
    void done(int result) override;

  protected:
    // `MOREINFO`: shows more about the current tip; nothing here, a subclass says what.
    virtual void MOREINFO() {}

  private:
    std::size_t tipCount() const;
};

}  // namespace navo
