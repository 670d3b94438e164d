// The farm record dialog `ISLETME_DETAY_DLG` ("Yeni İşletme Aç" / "Temel İşletme Bilgileri") and the two
// commands of the "Dosya" menu that use it: a new farm with its folders, register and feed libraries,
// and the base farm's record shown and changed.
#pragma once

#include <QString>
#include <array>

#include "core/farms/farm_table.h"
#include "ui/common/dialog_base.h"
#include "ui/farms/farm_widgets.h"

class QLineEdit;

namespace navo {

class ISLETME_DETAY_DLG : public NavoDialog {
    Q_OBJECT
  public:
    // `baseFarm` false: a new farm, empty fields; true: the first record of the farm table, its code
    // read-only.
    ISLETME_DETAY_DLG(QWidget* owner, FarmsContext context, bool baseFarm = false);

    // The confirmed record, texts without trailing blanks; empty after "İptal".
    const FarmRecord& record() const { return record_; }
    QString SISL_KODU() const { return QString::fromStdString(record_.OPERCODE); }
    QString SADSOYAD() const { return QString::fromStdString(record_.PRODUCER); }

    // The edits in the order of the record's fields (code, producer, three address lines, post code,
    // telephone, fax, e-mail).
    QLineEdit* edit(std::size_t field) const { return edits_[field]; }
    bool baseFarm() const { return baseFarm_; }

  public slots:
    void PBTAMAM();
    void PBIPTAL();

  private:
    void POSTINIT();
    FarmRecord typed() const;

    FarmsContext ctx_;
    bool baseFarm_;
    std::array<QLineEdit*, 9> edits_{};
    FarmRecord record_;
};

// "Yeni İşletme Aç": creates the farm the dialog describes and makes it current. True when it was made.
bool YENIISLETMEAC(QWidget* owner, FarmsContext context);
// "Temel İşletme Bilgileri": rewrites the base farm's record. True when it was written.
bool TEMELISLBILDEG(QWidget* owner, FarmsContext context);

}  // namespace navo
