// The NRC 1989 dairy model's dialogs: the animal type and report kind (`STIPISECW`) and the three animal
// descriptions (`GROWCATLEDW`, `LACTCATLEDW`, `MATBULDW`), and the Qt answer to the model's dialog
// interface that shows them.
#pragma once

#include <QButtonGroup>
#include <QRadioButton>
#include <optional>
#include <string>
#include <vector>

#include "core/nutrition/nrc/nrc89_run.h"
#include "ui/nutrition/model_dialog.h"

namespace navo {

// `STIPISECW` "Sığır Tipi". Mode 1 starts at the preselected type with both report buttons off; mode 2
// at the growing animal and "Özet", and choosing the bull sets "Özet" and locks the report kind.
class Nrc89TypeDialog : public FormDialog {
    Q_OBJECT
  public:
    Nrc89TypeDialog(QWidget* owner, ModelMode mode, int preselected);
    // NSTIPI and NRTIPI: the choice at OK; type 0 when cancelled or nothing was chosen.
    Nrc89Dialogs::TypeChoice choice() const { return choice_; }
    QRadioButton* typeButton(int type) const { return types_[type - 1]; }
    QRadioButton* summaryButton() const { return summary_; }
    QRadioButton* detailedButton() const { return detailed_; }

  protected:
    bool accepting() override;

  private:
    QRadioButton* types_[3] = {};
    QRadioButton* summary_ = nullptr;
    QRadioButton* detailed_ = nullptr;
    Nrc89Dialogs::TypeChoice choice_;
};

// The three animal dialogs: fields in item order, refilled from remembered items; OK checks the
// ranges and gives the normalised items.
class Nrc89AnimalDialog : public ModelDialog {
    Q_OBJECT
  public:
    Nrc89AnimalDialog(QWidget* owner, Prompter& prompter, Nrc89Animal type,
                      const std::vector<std::string>& remembered);
    // The items at OK: the field texts, then the button code (growing animal and cow).
    const std::vector<std::string>& items() const { return items_; }
    ModelNumberEdit* field(std::size_t item) const { return fields_[item]; }
    // The class (growing animal) or intake-state (cow) button `code`, 1 based.
    QRadioButton* choiceButton(int code) const;

  protected:
    bool accepting() override;

  private:
    void buildGrowing();
    void buildCow();
    void buildBull();
    void restore(const std::vector<std::string>& remembered);
    void intakeStateChosen(int state);
    int pressedCode() const;

    Nrc89Animal type_;
    std::vector<ModelNumberEdit*> fields_;
    QButtonGroup* choices_ = nullptr;
    std::vector<std::string> items_;
};

// The model's dialogs shown over `owner`, their messages in boxes over it.
class QtNrc89Dialogs final : public Nrc89Dialogs {
  public:
    QtNrc89Dialogs(QWidget* owner, Prompter& prompter) : owner_(owner), prompter_(prompter) {}
    TypeChoice chooseType(ModelMode mode, int preselected) override;
    std::optional<std::vector<std::string>> describeAnimal(
        Nrc89Animal type, const std::vector<std::string>& remembered) override;

  private:
    QWidget* owner_;
    Prompter& prompter_;
};

}  // namespace navo
