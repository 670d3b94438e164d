// The program's about box "Hakkında...": the product name and version on a coloured band, the
// two-line subtitle, the credit lines, the usage terms and one "Tamam" button.
#pragma once

#include "ui/common/dialog_base.h"

class QLabel;

namespace navo {

class NQVZHAKKINDA : public NavoDialog {
    Q_OBJECT
  public:
    explicit NQVZHAKKINDA(QWidget* owner = nullptr);
    QLabel* termsLabel() const { return terms_; }

  public slots:
    void PBTAMAM() { done(1); }

  private:
    QLabel* terms_;
};

// The usage terms: four lines, each begun by a line feed and three blanks.
QString usageTermsText();

}  // namespace navo
