// The register dialog `IRASKODAD_EKLE_DLG` over the ration register of the current farm.
// Completion mode ("Eksik Rasyon Bilgisi Ekle Diyaloğu") lists the ration files of the farm's data
// folder that have no register record, with the nutrient system read from each file; a row is completed
// through the data-file dialog and the completed rows are added to the register. View mode ("Kayıtlı
// Rasyon Bilgileri") lists the register; rows can be deleted, and the save deletes their records from
// the register as it is by then (another program's new record stays) and only then deletes the ration
// files of the deleted rows.
#pragma once

#include <QStandardItemModel>
#include <filesystem>
#include <string>
#include <vector>

#include "core/farms/ration_register.h"
#include "ui/common/dialog_base.h"
#include "ui/farms/farm_widgets.h"

class QTableView;

namespace navo {

// The ration open in the program, as the register dialog must know it: its file, and its nutrient
// system (1 NRC, 2 INRA, 0 when none is open).
struct RegisterOpenRation {
    std::filesystem::path file;
    NutrientSystem nutrientSystem = NutrientSystem::None;
};

class IRASKODAD_EKLE_DLG : public NavoDialog {
    Q_OBJECT
  public:
    // `viewMode` false: completion mode (the shell's "Rasyon Bilgisi Ekle"); true: view mode
    // ("Kayıtlı Rasyonlar").
    // `open` names the ration open in the program: its row cannot be deleted, and its system is taken
    // from the ration (the program holds its file).
    IRASKODAD_EKLE_DLG(QWidget* owner, FarmsContext context, bool viewMode = false,
                       RegisterOpenRation open = {});

    // 1 after a save, else 0.
    int RESULT() const { return result_; }
    // False when set-up ended the dialog (register not opened, or no file without a record); showing
    // it then returns 0 at once.
    bool ready() const { return ready_; }
    int exec() override;
    // The file of the ration open in the program: its row cannot be deleted while it is open.
    void setOpenRationFile(std::filesystem::path file) { openRationFile_ = std::move(file); }

    bool lMissingMode() const { return missingMode_; }
    bool RCHANGE() const { return changed_; }
    const std::vector<std::filesystem::path>& aDeletedFiles() const { return deletedFiles_; }
    // The register codes that the rows hold and that the data-file dialog tests new codes against.
    const std::vector<std::string>& aRegisterCodes() const { return registerCodes_; }

    QTableView* grid() const { return grid_; }
    QStandardItemModel* model() const { return model_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* deleteButton() const { return delete_; }
    // The record of grid row `row`.
    RegisterRecord rowRecord(int row) const;

    enum Column { KOD, RAS_KODU, RAS_VTYPE, RAS_ADI, BAS_TARIH, BIT_TARIH, RAS_FNAME, ColumnCount };

  public slots:
    void PBKAYDET();
    void PBIPTAL();
    void PB_SIL();
    // Completes the current row through the data-file dialog (completion mode).
    void FORMDAEKLE();
    void reject() override { PBIPTAL(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void setUp();
    void addRow(const RegisterRecord& r);
    void setRow(int row, const RegisterRecord& r);
    void renumber();
    // Asks whether to save changed rows; true when the dialog may close.
    bool SONKONT();
    void markChanged();

    FarmsContext ctx_;
    bool viewMode_;
    bool missingMode_ = false;
    bool ready_ = false;
    bool changed_ = false;
    bool rowsDeleted_ = false;
    bool closing_ = false;
    int result_ = 0;
    std::vector<std::filesystem::path> deletedFiles_;
    std::filesystem::path openRationFile_;
    NutrientSystem openRationSystem_ = NutrientSystem::None;
    std::vector<std::string> registerCodes_;
    std::vector<RegisterRecord> rows_;
    // View mode: the records as the dialog read them, and for each row the record it shows.
    std::vector<RegisterRecord> shown_;
    std::vector<std::size_t> rowOrigins_;
    QStandardItemModel* model_;
    QTableView* grid_;
    QPushButton* save_;
    QPushButton* cancel_;
    QPushButton* delete_;
};

// The shell's two register commands; true when the register was saved (the shell then refills its
// list of ration codes).
bool EXDOKODEKLE(QWidget* owner, FarmsContext context);
bool EXDORASBILGOR(QWidget* owner, FarmsContext context);

}  // namespace navo
