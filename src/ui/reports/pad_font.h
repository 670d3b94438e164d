// The report pad's font dialog: fixed-pitch fonts with their style and size, and the text colour. The
// pad's own font is `CREATEFONT` (report_font.h).
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QPushButton;

namespace navo {

// The font dialog of the report pad "Font": fixed-pitch fonts with their style and size, and the text
// colour, for the selection.
class PadFontDialog : public QDialog {
    Q_OBJECT
  public:
    PadFontDialog(QWidget* owner, const QFont& font, const QColor& colour);
    QFont chosenFont() const;
    QColor chosenColour() const { return colour_; }
    void setChosenFont(const QFont& font);
    void setChosenColour(const QColor& colour);
    QPushButton* colourButton() const { return colourButton_; }
    QPushButton* okButton() const { return ok_; }

  private:
    void showColour();

    QFontDialog* fonts_;
    QPushButton* colourButton_;
    QPushButton* ok_;
    QColor colour_;
};

}  // namespace navo
