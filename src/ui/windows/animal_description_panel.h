// The animal-description block of the nutrient window: the group "Hayvan Tanımı:" with nine lines of the
// last requirement model's description in three columns, and the button that runs the requirement model
// of the ration's nutrient system.
#pragma once

#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QFont;
class QGroupBox;
class QLabel;
class QPushButton;

namespace navo {

// Fills `group` with `count` lines of an animal description ("FT_ADESC1", ...), three to a column, in
// `font` (none: the group's own).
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
