// `DAIRY_OR_GFINS_DLG` and `SVEREN_GROW_DLG`: the two-button choosers between the dairy and the growing
// model of sheep and of goats. They have no title bar, close box or cancel: one of the two buttons is the
// only way out, so Esc and closing the window are ignored.
#pragma once

#include <QPushButton>

#include "ui/common/dialog_base.h"

namespace navo {

class InraKindChooser : public NavoDialog {
    Q_OBJECT
  public:
    // `first` and `second` caption the buttons, each with its tooltip (empty for none); F1 opens `helpTopic`.
    InraKindChooser(QWidget* owner, const QString& first, const QString& firstTip, const QString& second,
                    const QString& secondTip, const char* helpTopic);
    // IKTYPE / ITYPE: 1 after the first button, 2 after the second, 0 before either.
    int kind() const { return kind_; }
    QPushButton* firstButton() const { return first_; }
    QPushButton* secondButton() const { return second_; }

    void reject() override {}  // Esc and closing: the dialog stays open

  private:
    QPushButton* first_ = nullptr;
    QPushButton* second_ = nullptr;
    int kind_ = 0;
};

// The sheep chooser: "Süt Veren / Emziren" 1, "Büyüyen / Besi" 2.
InraKindChooser* makeSheepKindChooser(QWidget* owner);
// The goat chooser: "Süt Veren/Gebe" 1, "Büyüyen/Damızlık" 2.
InraKindChooser* makeGoatKindChooser(QWidget* owner);
// Shows the chooser modally over `owner` and returns its choice.
int chooseSheepKind(QWidget* owner);
int chooseGoatKind(QWidget* owner);

}  // namespace navo
