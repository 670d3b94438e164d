// The name matching dialog `CB_HSEC` ("Eşleştirme Diyaloğu": pick the counterpart of a name that the
// open feed library lacks, skip it, or cancel the job) and the column arithmetic dialog `COLONMATHS`
// ("Kolon Aritmetiği": an operation and an operand for the selected column of a feed library).
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "core/common/column_arithmetic.h"
#include "core/common/name_matching.h"
#include "ui/common/dialog_base.h"
#include "ui/common/prompting_dialog.h"

class QComboBox;
class QLabel;

namespace navo {

class QVCOMBOBOX;

// Results: 0 cancelled (also by the close box), 1 picked (`NSELECTED` the 1-based position in the
// caller's list), 2 skipped.
class CB_HSEC : public PromptingDialog {
    Q_OBJECT
  public:
    CB_HSEC(QWidget* owner, const QString& unmatchedName, const QStringList& candidates);
    unsigned NSELECTED() const { return nselected_; }
    // True removes the "İptal" button, so that the user can only pick or skip.
    void IPTAL(bool remove);

    QComboBox* combo() const { return combo_; }
    QLabel* nameLabel() const { return nameLabel_; }
    QLabel* warningLabel() const { return warningLabel_; }
    QPushButton* cancelButton() const { return cancel_; }

  public slots:
    void PBTAMAM();
    void PB_ATLA();
    void PBIPTAL();

  private:
    QComboBox* combo_;
    QLabel* nameLabel_;
    QLabel* warningLabel_;
    QPushButton* cancel_;
    std::vector<MatchCandidate> candidates_;
    unsigned nselected_ = 0;
};

// Hands back `COPERAT` ("+", "-", "*", "/", "K"; empty when nothing is to be done), `CVTYPE` ("N" a
// number, "A" a column, "U" cancelled) and `CVALUEX` (the operand).
class COLONMATHS : public PromptingDialog {
    Q_OBJECT
  public:
    // `fieldNames` are the columns of the open feed library in table order.
    COLONMATHS(QWidget* owner, const std::vector<std::string>& fieldNames, const std::string& matrixType);
    QString COPERAT() const { return QString::fromStdString(rules_.COPERAT()); }
    QString CVTYPE() const { return QString::fromStdString(rules_.CVTYPE()); }
    QString CVALUEX() const { return QString::fromStdString(rules_.CVALUEX()); }
    QVCOMBOBOX* combo() const { return combo_; }

  public slots:
    void PBARTI() { operate("+"); }
    void PBEKSI() { operate("-"); }
    void PBCARPI() { operate("*"); }
    void PBBOLU() { operate("/"); }
    void PBKOP() { operate("K"); }
    void PBIPTAL();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void operate(const char* operation);
    void checkOperand();

    ColumnArithmetic rules_;
    QVCOMBOBOX* combo_;
    bool operandChanged_ = false;
};

}  // namespace navo
