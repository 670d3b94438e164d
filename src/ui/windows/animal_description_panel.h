// The animal-description block of the nutrient window: the group "Hayvan Tanımı:" with nine lines of the
// last requirement model's description in three columns, and the button that runs the requirement model
// of the ration's nutrient system.
#pragma once

#include <QLabel>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QFont;
class QGroupBox;
class QPushButton;

namespace navo {

// One line of an animal description. It keeps to one line and, where its column is narrower than
// the text, shortens the text in the middle with "…" (the start of the label and the value stay), so
// that two columns never run together; the whole line is then its tooltip.
class DescriptionLine : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
    // As narrow as a few characters: the band may give the line less than its text.
    QSize minimumSizeHint() const override;
    // The text as the line paints it: whole, or shortened to its width.
    QString shownText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

// Fills `group` with `count` lines of an animal description ("FT_ADESC1", ...), three to a column, in
// `font` (none: the group's own), with a gap between the columns.
std::vector<QLabel*> addDescriptionLines(QGroupBox* group, int count, const QFont* font = nullptr);

class AnimalDescriptionPanel : public QWidget {
    Q_OBJECT
  public:
    explicit AnimalDescriptionPanel(QWidget* parent = nullptr);

    // `SETANIDESCS`: shows the first nine lines (or that there is no description).
    void setLines(const std::vector<std::string>& lines);
    QString line(int i) const;
    QPushButton* modelButton() const { return button_; }

  private:
    std::array<QLabel*, 9> lines_{};
    QPushButton* button_;
};

}  // namespace navo
