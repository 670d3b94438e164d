// The ration data-file dialog `DATAFILE_DETAY`: code, database type, name, start and end dates and the
// data file's name of one ration. New-file mode ("Yeni Veri Dosyası Aç") serves the new-ration command;
// list mode (`SETDFILE`) completes the register data of an existing file for the register dialog, with
// the file name and type fixed and codes tested against the register dialog's code list.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "core/farms/ration_register.h"
#include "ui/common/dialog_base.h"
#include "ui/farms/farm_widgets.h"

class QComboBox;
class QLineEdit;

namespace navo {

class DATAFILE_DETAY : public NavoDialog {
    Q_OBJECT
  public:
    DATAFILE_DETAY(QWidget* owner, FarmsContext context, const QString& caption = {});

    // The dialog's values: the caller's input in list mode, the confirmed values after "Tamam".
    QString SRKODU, SRADI, SVTYPE, SBATARIH, SBITARIH, SDATAFILE;

    // List mode: shows the public fields, fixes type and file name, and tests codes against
    // `registerCodes` (trimmed and in Turkish upper case, as the register compares codes), adding the code
    // it accepts.
    void SETDFILE(std::vector<std::string>& registerCodes);
    bool listMode() const { return registerCodes_ != nullptr; }
    // The nutrient system of the confirmed type: 1 for "NRC", 2 for "INRA". The caller gives it to a
    // new ration once that ration is created; the open ration keeps its own.
    NutrientSystem nutrientSystem() const {
        return SVTYPE == QLatin1String("NRC") ? NutrientSystem::Base : NutrientSystem::Inra;
    }
    // The confirmed values as a request of the new-ration command.
    NewRationRequest request() const;
    // New-file mode: "Tamam" hands the confirmed values to `create` and closes only when it created
    // the ration; after a refusal (its own message) the dialog stays open with what was typed.
    void setCreator(NewRationCreator create) { create_ = std::move(create); }
    // The new ration the creator made; `created` is false while nothing was created.
    const NewRationResult& created() const { return created_; }

    QLineEdit* farmBox() const { return farm_; }
    QLineEdit* codeBox() const { return code_; }
    QComboBox* typeList() const { return type_; }
    QLineEdit* nameBox() const { return name_; }
    QLineEdit* startBox() const { return start_; }
    QLineEdit* endBox() const { return end_; }
    QLineEdit* fileBox() const { return file_; }

  public slots:
    void PBTAMAM();
    void PBIPTAL();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // The code test: true when the code may be used; else the notice, the field blanked and focused.
    bool checkCode();
    bool checkFileName();
    bool codeTaken(const std::string& code);
    // True when the register can hold the box's text; else the notice names the field and the character,
    // and the box keeps its text, selected, and the focus.
    bool refuseUnheld(QLineEdit* box, const char* field);

    FarmsContext ctx_;
    QLineEdit* farm_;
    QLineEdit* code_;
    QComboBox* type_;
    QLineEdit* name_;
    QLineEdit* start_;
    QLineEdit* end_;
    QLineEdit* file_;
    std::vector<std::string>* registerCodes_ = nullptr;
    std::string acceptedCode_;  // the code this form added to the register codes (list mode)
    NewRationCreator create_;
    NewRationResult created_;
    bool checking_ = false;  // a field test is showing its notice
};

// The "Yeni" command's dialog: new-file mode, where each "Tamam" asks `create` to register the ration
// and create its empty file; the dialog closes once a ration was created, or at "İptal" with nothing
// created.
NewRationResult YENIDOSYAGIR(QWidget* owner, FarmsContext context, const NewRationCreator& create);

}  // namespace navo
