// The header of the windows that show a whole ration at once (the compact and the comparison window):
// the cost and status bar (the status button, the cost boxes and, when asked, the roughage and
// concentrate shares), the feed entry-basis combo, the "Üretici Detayı" button and the
// animal-description lines in columns of three. The window says how many animal lines and cost boxes
// it shows; it acts on the combo and the button through the header's signals.
//
// With seven cost boxes the cost bar stands over the combo, the button and the animal lines. With three
// the header is the compact window's: "Maliyetler->" and the three boxes over the combo, the button, the
// two shares and the yellow status button, beside them the magenta "Hayvan tanımı:" box with bold lines.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace navo {

class CostStatusBar;
class RationProblem;

// What a window's header holds.
struct RationHeaderShape {
    // Animal-description lines, filled three to a column.
    int animalLines = 12;
    // 3: the solution, previous and difference boxes (the compact header); 7: also the saved and
    // current-ration boxes.
    int costBoxes = 7;
    // The roughage and concentrate shares stand in the cost bar (otherwise the window places them; the
    // compact header places them itself).
    bool sharesInBar = true;
    // The object name of the producer-detail button.
    const char* detailsName = "PBUDETAY";
    // The caption over the entry-basis combo and the combo's tooltip.
    const char* modeCaption = "Yem Mad. giriş modu:";
    const char* modeTip = "Yem maddesi giriş modunu seç";
    // The captions and tooltips of the shares that stand apart from the cost bar.
    const char* roughageCaption = "Kaba Yem (%):";
    const char* roughageTip = "KM'de % Kaba yem oranı:";
    const char* concentrateCaption = "Kesif Yem (%):";
    const char* concentrateTip = "KM'de % Kesif yem oranı";
};

class RationHeader : public QWidget {
    Q_OBJECT
  public:
    explicit RationHeader(const RationHeaderShape& shape, QWidget* parent = nullptr);

    CostStatusBar* costBar() const { return costBar_; }
    QComboBox* modeCombo() const { return modeCombo_; }
    QPushButton* detailsButton() const { return details_; }
    // The roughage and concentrate shares when they stand apart from the cost bar, for the window to
    // place (null when they stand in the bar).
    QWidget* sharesPanel() const { return shares_; }
    // Fills the shares that stand apart from the cost bar from the problem's last solve (as the cost
    // bar fills its own).
    void showShares(const RationProblem& problem);
    // Shows `lines` on the animal lines, one each, as far as there are lines; the rest keep their text.
    void showAnimalLines(const std::vector<std::string>& lines);
    // The text of animal line i (0-based), empty outside the lines.
    QString animalLine(int i) const;

  signals:
    // The user chose an entry basis in the combo (1 as fed, 2 dry matter).
    void entryModeChosen(int mode);
    // The producer-detail button was clicked.
    void detailsRequested();

  private:
    // The shares that stand apart from the cost bar: captions over boxes, one under the other or side by
    // side.
    void makeShares(const RationHeaderShape& shape, bool sideBySide);
    QWidget* makeAnimalBox(const RationHeaderShape& shape, bool compact);

    CostStatusBar* costBar_ = nullptr;
    QComboBox* modeCombo_ = nullptr;
    QPushButton* details_ = nullptr;
    QWidget* shares_ = nullptr;
    std::vector<QLabel*> animalLines_;
};

}  // namespace navo
