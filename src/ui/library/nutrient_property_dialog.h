// `BM_EKLE_DLG`: the modal dialog "Besin Maddesi Özellik Yazımı" in which the user types a nutrient's
// name, abbreviation, unit and decimals. Its rules (cleaning on leaving a field, the change flags, what
// OK accepts) are NutrientPropertyForm's; the dialog shows the fields and asks the form.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/library/nutrient_property_form.h"
#include "ui/common/dialog_base.h"

class QLabel;
class QLineEdit;

namespace navo {

class BM_EKLE_DLG : public NavoDialog {
    Q_OBJECT
  public:
    // `values`: name, abbreviation, unit and decimals; empty or blank texts leave their edit empty.
    BM_EKLE_DLG(QWidget* owner, const std::vector<std::string>& values, Prompter& prompter);

    QLineEdit* edit(NutrientPropertyForm::Field f) const { return edits_[f]; }
    // The notice under the abbreviation box that more was typed or pasted than it takes.
    QLabel* abbreviationLimitNotice() const { return limitNotice_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    const NutrientPropertyForm& form() const { return form_; }

    // `PB_OK`, `PB_IPTAL`.
    void PB_OK();
    void PB_IPTAL();

    // The name edit takes the focus and `text` in place of the name, as if the user had typed it.
    void startTyping(const QString& text);

    // Runs the dialog (the name starting as `typed` when that is not empty); the change after result 1,
    // nothing otherwise.
    static std::optional<NutrientPropertyChange> ask(QWidget* owner, const std::vector<std::string>& values,
                                                     Prompter& prompter, const QString& typed = {});

    void setVisible(bool visible) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void leave(NutrientPropertyForm::Field f);
    void keepAbbreviationLength(QLineEdit& box);

    NutrientPropertyForm form_;
    Prompter& prompter_;
    std::array<QLineEdit*, 4> edits_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* limitNotice_ = nullptr;
    bool typing_ = false;  // the name holds typed text: showing keeps the cursor behind it
};

}  // namespace navo
