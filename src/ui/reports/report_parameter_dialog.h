// The report parameter dialog "Rapor Verileri" (GRPARMGIR_WIN): number of animals, units, how the
// mixing results are given and the report type, asked before a ration report is written. Its rules
// (defaults, OK, cancel) are core's (core/reports/report_parameters.h).
#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/reports/report_parameters.h"
#include "ui/common/prompting_dialog.h"
#include "ui/common/qv_controls.h"

class QGroupBox;

namespace navo {

class RationProblem;
struct UnitSettings;

class GRPARMGIR_WIN : public PromptingDialog, public CancelHandler {
    Q_OBJECT
  public:
    // Opens with the defaults of `problem` and `units`; a user's edit marks the ration's parameters
    // changed, OK writes them to the ration when so marked. A refused field's message goes to the
    // dialog's prompter (setPrompter; a message box over the dialog by default).
    GRPARMGIR_WIN(QWidget* owner, RationProblem& problem, const UnitSettings& units);

    // 1 after OK, 0 after cancel.
    int RESULT() const { return result(); }
    // The exported values CHAYSAX, CABIRIX, CPBIRIX, NKKAPAX, NRTIPI; meaningful after OK.
    const ReportParameters& values() const { return values_; }

    QVSLE* HAYSAY() const { return HAYSAY_; }
    QVSLE* AGIRBIRIM() const { return AGIRBIRIM_; }
    QVSLE* PARABIRIM() const { return PARABIRIM_; }
    QRadioButton* RB_YUZDE() const { return RB_YUZDE_; }
    QRadioButton* RB_KKAPAS() const { return RB_KKAPAS_; }
    QComboBox* CB_KKAPAS() const { return CB_KKAPAS_; }
    QRadioButton* RB_DETAY() const { return RB_DETAY_; }
    QRadioButton* RB_OZET() const { return RB_OZET_; }
    QPushButton* okButton() const { return PBTAMAM_; }
    QPushButton* cancelButton() const { return PBIPTAL_; }

  public slots:
    void PBTAMAM();
    void PBIPTAL() override;
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QGroupBox* buildGeneralBox();
    QGroupBox* buildMixingBox();
    QGroupBox* buildTypeBox();
    void buildButtons();
    void layOut(QGroupBox* general, QGroupBox* mixing, QGroupBox* type);
    void fillDefaults(const UnitSettings& units);
    void connectControls();
    ReportParameterForm form() const;
    // The box of a field that OK refused.
    QWidget* refusedBox(ReportField field) const;
    // The typed animal count rewritten as leaving its field shows it (three decimals).
    void formatAnimalCountField();

    RationProblem& problem_;
    bool changedBefore_;
    bool animalCountEdited_ = false;
    bool ended_ = false;
    ReportParameters values_;
    QVSLE* HAYSAY_;
    QVSLE* AGIRBIRIM_;
    QVSLE* PARABIRIM_;
    QRadioButton* RB_YUZDE_;
    QRadioButton* RB_KKAPAS_;
    QComboBox* CB_KKAPAS_;
    QRadioButton* RB_DETAY_;
    QRadioButton* RB_OZET_;
    QPushButton* PBTAMAM_;
    QPushButton* PBIPTAL_;
};

// The question the report commands ask: the dialog, modal over `owner`.
class QtReportParameterQuestion final : public ReportParameterQuestion {
  public:
    QtReportParameterQuestion(QWidget* owner, RationProblem& problem, const UnitSettings& units)
        : owner_(owner), problem_(problem), units_(units) {}
    std::optional<ReportParameters> ask() override;

  private:
    QWidget* owner_;
    RationProblem& problem_;
    const UnitSettings& units_;
};

}  // namespace navo
