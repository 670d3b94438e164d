// The two forms of the INRA growing-finishing model: `INRA_TS_FORM` "Besi/Büyüyen Sığır Tipi Seçimi"
// (one of 14 reference types, exclusive across its three headings) and `GF_ANIDESC_DLG` "Büyüyen/Besi"
// (age, weight and daily gain of the animal; "Tamam" stays on the first blank field, and refuses with a
// message a weight or gain the reference type's growth curve cannot describe).
#pragma once

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <optional>
#include <string>

#include "core/common/prompter.h"
#include "core/nutrition/inra/inra_grow_finish.h"
#include "ui/nutrition/form_dialog.h"
#include "ui/nutrition/model_number_edit.h"

namespace navo {

class InraReferenceTypeDialog : public FormDialog {
    Q_OBJECT
  public:
    explicit InraReferenceTypeDialog(QWidget* owner);
    // ITYPE: the chosen type 1 to 14; 0 until confirmed.
    int ITYPE() const { return type_; }
    // SRADES: the chosen type's caption; empty until confirmed.
    std::string SRADES() const;
    QRadioButton* button(int type) const { return qobject_cast<QRadioButton*>(types_->button(type)); }

  protected:
    bool accepting() override;

  private:
    QButtonGroup* types_ = nullptr;
    int type_ = 0;
};

class InraGrowFinishAnimalDialog : public FormDialog {
    Q_OBJECT
  public:
    InraGrowFinishAnimalDialog(QWidget* owner, Prompter& prompter, int refType, const std::string& caption);
    QLineEdit* referenceField() const { return reference_; }
    ModelNumberEdit* ageField() const { return age_; }
    ModelNumberEdit* weightField() const { return weight_; }
    ModelNumberEdit* gainField() const { return gain_; }
    // What "Tamam" confirmed.
    const InraGrowFinishInputs& inputs() const { return inputs_; }

  protected:
    bool accepting() override;

  private:
    Prompter& prompter_;
    QLineEdit* reference_ = nullptr;
    ModelNumberEdit* age_ = nullptr;
    ModelNumberEdit* weight_ = nullptr;
    ModelNumberEdit* gain_ = nullptr;
    InraGrowFinishInputs inputs_;
};

// Shows both forms over `owner` in turn; the confirmed inputs, or nothing when either was cancelled.
std::optional<InraGrowFinishInputs> askInraGrowFinish(QWidget* owner, Prompter& prompter);

}  // namespace navo
