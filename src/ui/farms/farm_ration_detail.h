// The dialog `ISLETME_RASYON_DETAY` ("İşletme-Rasyon Detayı"): the logged-in farm's record and the
// register record of the open ration file, read-only, side by side in a three-column list.
#pragma once

#include <filesystem>

#include "ui/common/dialog_base.h"
#include "ui/farms/farm_widgets.h"

class QTreeWidget;

namespace navo {

class ISLETME_RASYON_DETAY : public NavoDialog {
    Q_OBJECT
  public:
    ISLETME_RASYON_DETAY(QWidget* owner, FarmsContext context, const std::filesystem::path& rationFile);
    QTreeWidget* list() const { return list_; }

  public slots:
    void PBTAMAM() { done(1); }

  private:
    void POSTINIT();

    FarmsContext ctx_;
    std::filesystem::path rationFile_;
    QTreeWidget* list_;
};

}  // namespace navo
