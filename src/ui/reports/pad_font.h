// The report pad's font dialog: fixed-pitch fonts with their style and size, and the text colour. The
// pad's own font is `CREATEFONT` (report_font.h).
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>
#include <vector>

class QFontDialog;
class QPushButton;

namespace navo {

// One style of a font face as the font database describes it.
struct FontStyleFacts {
    QString name;  // "Book", "Bold Oblique"
    int weight;    // QFont::Weight
    bool slanted;  // italic or oblique by the database
};

// The face's upright style of normal weight: the first of `styles` whose name holds neither "Oblique"
// nor "Italic" and that is neither slanted nor of another weight ("Book" of "Oblique", "Book",
// "Bold Oblique", "Bold"). Empty when the face has none.
QString uprightStyle(const std::vector<FontStyleFacts>& styles);

// The font dialog of the report pad "Font": fixed-pitch fonts with their style and size, and the text
// colour, for the selection. Return in the font lists presses "Tamam", Escape "İptal". The chooser shows
// whole points; a size left as shown is the given font's exact size (the pad's font is sized in pixels).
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

    QFontDialog* fonts_ = nullptr;
    QPushButton* colourButton_ = nullptr;
    QPushButton* ok_ = nullptr;
    QColor colour_;
    QFont given_;
    double shownSize_ = 0;
};

}  // namespace navo
