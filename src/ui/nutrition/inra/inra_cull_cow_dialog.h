// `CULL_COW_FORM` "Iskarta İnek": six lists describe the cull cow; choosing the breed type refills the
// weight, gain and age lists with that type's items (the first one chosen), and "Tamam" hands on the
// chosen values with the energy need of the type's tables.
#pragma once

#include <QComboBox>
#include <optional>

#include "core/nutrition/inra/inra_cull_cow.h"
#include "ui/nutrition/form_dialog.h"

namespace navo {

class InraCullCowDialog : public FormDialog {
    Q_OBJECT
  public:
    explicit InraCullCowDialog(QWidget* owner);
    QComboBox* typeBox() const { return type_; }
    QComboBox* weightBox() const { return weight_; }
    QComboBox* gainBox() const { return gain_; }
    QComboBox* conditionBox() const { return condition_; }
    QComboBox* ageBox() const { return age_; }
    QComboBox* sizeBox() const { return size_; }
    // The values "Tamam" handed on.
    const InraCullCowInputs& inputs() const { return inputs_; }

  protected:
    bool accepting() override;

  private:
    void fillBreedLists(bool beef);
    QComboBox* type_ = nullptr;
    QComboBox* weight_ = nullptr;
    QComboBox* gain_ = nullptr;
    QComboBox* condition_ = nullptr;
    QComboBox* age_ = nullptr;
    QComboBox* size_ = nullptr;
    InraCullCowInputs inputs_;
};

// Shows the form over `owner`; the chosen values, or nothing when cancelled.
std::optional<InraCullCowInputs> askInraCullCow(QWidget* owner);

}  // namespace navo
