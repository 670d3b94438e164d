// `SEWE_SD_DLG` "Süt Veren/Emziren Koyun": the form of the INRA ewe. Every number field she reads is
// required, and a field she does not read is greyed ("Fazla" in the grazing list enables and requires the
// two distances); OK refuses, with a message and the focus on the field, what the model refuses (a live
// weight of 0, a condition score outside 0 to 5, weeks to lambing outside 0 to 21, inputs giving an
// intake capacity at or below 0).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <optional>

#include "core/nutrition/inra/inra_ewe.h"
#include "ui/nutrition/model_dialog.h"

namespace navo {

class InraEweDialog : public ModelDialog {
    Q_OBJECT
  public:
    // The number fields, in the order OK checks them.
    using Field = InraEweField;

    InraEweDialog(QWidget* owner, Prompter& prompter);
    ~InraEweDialog() override;
    ModelNumberEdit* field(Field f) const { return fields_[static_cast<std::size_t>(f)]; }
    QComboBox* grazingBox() const { return grazing_; }
    QCheckBox* weanedBox() const { return weaned_; }
    // What OK confirmed.
    const InraEweInputs& inputs() const { return inputs_; }

  protected:
    bool accepting() override;

  private:
    // Greys the boxes that no figure of the ewe as typed reads (her mature weight without a gain, her
    // days in milk when she is neither milked nor suckling, her milk's fat and protein when she neither
    // gives milk nor suckles, the distances unless "Fazla"); not required, they keep what they hold.
    void greyUnread();
    // The inputs as the boxes hold them.
    InraEweInputs typedInputs() const;

    std::vector<ModelNumberEdit*> fields_;
    QComboBox* grazing_ = nullptr;
    QCheckBox* weaned_ = nullptr;
    InraEweInputs inputs_;
};

// Shows the form over `owner`; what it confirmed, or nothing when cancelled.
std::optional<InraEweInputs> askInraEwe(QWidget* owner, Prompter& prompter);

}  // namespace navo
