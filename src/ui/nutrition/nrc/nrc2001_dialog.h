// `NRDCATLE2001` "Süt Sığırı BM İhtiyaçları Tahmini": the NRC 2001 dairy model's dialog with its three
// tabs, the animal (`TABCONTROL1_PAGE1`), yield and breed (`TABCONTROL1_PAGE2`) and management and
// environment (`TABCONTROL1_PAGE3`); and the Qt answer to the model's dialog interface. The dialog takes
// and returns page values; the animal type decides which controls are open and their defaults.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QString>
#include <QTabWidget>
#include <array>
#include <utility>
#include <vector>

#include "core/nutrition/nrc/nrc2001_run.h"
#include "ui/nutrition/model_dialog.h"

namespace navo {

class Nrc2001Dialog : public ModelDialog {
    Q_OBJECT
  public:
    // Opens on `remembered`: each page restores its own values when it holds any.
    Nrc2001Dialog(QWidget* owner, Prompter& prompter, const Nrc2001PageValues& remembered);
    // Every page value at OK.
    const Nrc2001PageValues& values() const { return values_; }
    // The values the controls hold now.
    Nrc2001PageValues currentValues() const;

    QTabWidget* tabs() const { return tabs_; }
    QPushButton* tamamButton() const { return okButton(); }
    QPushButton* iptalButton() const { return cancelButton(); }
    // The control of a page's element (Nrc2001Page1/2/3 items).
    QWidget* control(int page, std::size_t item) const { return controls_[page][item]; }
    // The pages as whole windows, for the calf's disabled pages.
    QWidget* page(int index) const { return pages_[static_cast<std::size_t>(index)]; }
    QLabel* distanceLabel() const { return distanceLabel_; }
    // The help section of the page shown.
    const char* helpTopic() const override;

  protected:
    bool accepting() override;

  private:
    void buildAnimalPage();
    void buildYieldPage();
    void buildManagementPage();
    ModelNumberEdit* edit(int page, std::size_t item, unsigned decimals, bool sign = false);
    QComboBox* combo(int page, std::size_t item, const QStringList& texts, bool editable = false);
    // A check box or radio button captioned `text` in `parent`, standing for the page's `item`.
    template <class Button>
    Button* button(int page, std::size_t item, QWidget* parent, const QString& text = {}) {
        auto* b = new Button(text, parent);
        controls_[static_cast<std::size_t>(page)][item] = b;
        return b;
    }
    ModelNumberEdit* numberAt(int page, std::size_t item) const;
    QComboBox* comboAt(int page, std::size_t item) const;
    QAbstractButton* buttonAt(int page, std::size_t item) const;

    void restoreAnimal(const std::vector<std::string>& v);
    void restoreYield(const std::vector<std::string>& v);
    void restoreManagement(const std::vector<std::string>& v);
    // `ATYPESELECTED` (values false) and `ATYPESELECTED2` (values true).
    void applyType(bool values);
    // The deferred handling of a new animal type.
    void typeChosen();
    // `HIRKISELECT`: the derived weights after a new breed.
    void breedChosen();
    void grazingChosen(bool grazing);
    QString typeText() const;

    QTabWidget* tabs_ = nullptr;
    std::array<QWidget*, 3> pages_{};
    std::array<std::vector<QWidget*>, 3> controls_;
    QLabel* distanceLabel_ = nullptr;
    Nrc2001PageValues remembered_;
    int currentType_ = 1;  // nCurrentType: the type whose layout the pages show
    int openingType_ = 1;  // nOpeningType: the type shown when the dialog opened
    Nrc2001PageValues values_;
};

// The model's dialog shown over `owner`, its messages in boxes over it.
class QtNrc2001Dialogs final : public Nrc2001Dialogs {
  public:
    QtNrc2001Dialogs(QWidget* owner, Prompter& prompter) : owner_(owner), prompter_(prompter) {}
    // The dialog captioned `caption` instead of its own (the sample-ration window's animal dialog).
    QtNrc2001Dialogs(QWidget* owner, Prompter& prompter, QString caption)
        : owner_(owner), prompter_(prompter), caption_(std::move(caption)) {}
    std::optional<Nrc2001PageValues> describeAnimal(const Nrc2001PageValues& remembered) override;

  private:
    QWidget* owner_;
    Prompter& prompter_;
    QString caption_;
};

}  // namespace navo
