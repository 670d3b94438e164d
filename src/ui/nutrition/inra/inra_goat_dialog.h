// `DAIRY_GOAT_DWIND` "Süt Veren/Gebe Keçi": the form of the INRA dairy goat. Every number field is
// required; "Otlak (var)" enables and requires the three walking distances; OK refuses, with a message
// and the focus on the field or list, what the model refuses (a live weight outside 20 to 120 kg, milk
// above 12 kg, a lactation week above 104, more than 150 days of pregnancy, days of pregnancy with no
// kids, milk with no pregnancy so far).
#pragma once

#include <QComboBox>
#include <optional>

#include "core/nutrition/inra/inra_goat.h"
#include "ui/nutrition/model_dialog.h"

namespace navo {

class InraDairyGoatDialog : public ModelDialog {
    Q_OBJECT
  public:
    // The number fields, in the order OK checks them, then the two lists.
    using Field = InraDairyGoatField;

    InraDairyGoatDialog(QWidget* owner, Prompter& prompter);
    // One of the thirteen number fields (not the lists).
    ModelNumberEdit* field(Field f) const { return fields_[static_cast<std::size_t>(f)]; }
    // The control a refusal names: a number field, or the kids or the pregnancies list.
    QWidget* widget(Field f) const;
    QComboBox* breedBox() const { return breed_; }
    QComboBox* grazingBox() const { return grazing_; }
    QComboBox* kidsBox() const { return kids_; }
    QComboBox* pregnanciesBox() const { return pregnancies_; }
    // What OK confirmed.
    const InraDairyGoatInputs& inputs() const { return inputs_; }

  protected:
    bool accepting() override;

  private:
    bool grazes() const { return grazing_->currentIndex() == 1; }
    std::vector<ModelNumberEdit*> fields_;
    QComboBox* breed_ = nullptr;
    QComboBox* grazing_ = nullptr;
    QComboBox* kids_ = nullptr;
    QComboBox* pregnancies_ = nullptr;
    InraDairyGoatInputs inputs_;
};

// Shows the form over `owner`; what it confirmed, or nothing when cancelled.
std::optional<InraDairyGoatInputs> askInraDairyGoat(QWidget* owner, Prompter& prompter);

}  // namespace navo
