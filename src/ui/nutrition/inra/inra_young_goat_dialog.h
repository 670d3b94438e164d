// `GROW_YGOAT_WIND` "Büyüyen/Genç": the form of the INRA young goat. The four number fields are
// required, the live weight and the adult weight above 0 and the live weight not above the adult
// weight; the sex starts on "Dişi", the breed on "Alpine".
#pragma once

#include <QComboBox>
#include <optional>

#include "core/nutrition/inra/inra_young_goat.h"
#include "ui/nutrition/model_dialog.h"

namespace navo {

class InraYoungGoatDialog : public ModelDialog {
    Q_OBJECT
  public:
    // The number fields, in the order OK checks them.
    using Field = InraYoungGoatField;

    InraYoungGoatDialog(QWidget* owner, Prompter& prompter);
    ModelNumberEdit* field(Field f) const { return fields_[static_cast<std::size_t>(f)]; }
    QComboBox* sexBox() const { return sex_; }
    QComboBox* breedBox() const { return breed_; }
    // What OK confirmed.
    const InraYoungGoatInputs& inputs() const { return inputs_; }

  protected:
    bool accepting() override;

  private:
    std::vector<ModelNumberEdit*> fields_;
    QComboBox* sex_ = nullptr;
    QComboBox* breed_ = nullptr;
    InraYoungGoatInputs inputs_;
};

// Shows the form over `owner`; what it confirmed, or nothing when cancelled.
std::optional<InraYoungGoatInputs> askInraYoungGoat(QWidget* owner, Prompter& prompter);

}  // namespace navo
