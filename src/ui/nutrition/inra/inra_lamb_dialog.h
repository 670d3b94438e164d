// `LAMB_GFINISH_DLG` "Büyüyen/Besi ": the form of the INRA lamb. Two lists pick the live weight and the
// daily gain; the gains follow the weight, so only the pairs of the lamb table can be picked.
#pragma once

#include <QComboBox>
#include <optional>

#include "core/nutrition/inra/inra_lamb.h"
#include "ui/nutrition/form_dialog.h"

namespace navo {

class InraLambDialog : public FormDialog {
    Q_OBJECT
  public:
    explicit InraLambDialog(QWidget* owner);
    QComboBox* weightBox() const { return weight_; }
    QComboBox* gainBox() const { return gain_; }
    // The pair the two lists show.
    InraLambInputs inputs() const;

  private:
    void fillGains();
    QComboBox* weight_ = nullptr;
    QComboBox* gain_ = nullptr;
};

// Shows the form over `owner`; the chosen pair, or nothing when cancelled.
std::optional<InraLambInputs> askInraLamb(QWidget* owner);

}  // namespace navo
