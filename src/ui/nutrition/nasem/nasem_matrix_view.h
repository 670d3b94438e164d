// The read-only feed matrix of a NASEM sample ration: one row per feed with its descriptive library
// fields and every nutrient value of the NASEM feed library, captioned with code and unit.
#pragma once

#include <QDialog>

#include <vector>

#include "core/nutrition/nasem/nasem_feed.h"

class QTableView;

namespace navo {

class GridTableModel;
class ReferenceMatrixServers;

// `NSM_OMAT_SHOW_WIND`: the dialog "NASEM Rasyon Yem Maddeleri Matrisi". It shows a copy of the records it
// was given and changes nothing; "&Tamam" closes it.
class NSM_OMAT_SHOW_WIND : public QDialog {
    Q_OBJECT

  public:
    explicit NSM_OMAT_SHOW_WIND(QWidget* owner);

    // `POSTINIT`: fills the grid with `records` and the nutrient columns of the description table read
    // through `servers` (only the descriptive columns, after the opener's message, when it does not open).
    void POSTINIT(const std::vector<NasemLibraryRecord>& records, ReferenceMatrixServers& servers);

    QTableView* grid() const { return grid_; }

  private:
    QTableView* grid_ = nullptr;
    GridTableModel* model_ = nullptr;
};

// Shows the feed matrix of `records` modally over `owner`.
void showNasemFeedMatrix(QWidget* owner, const std::vector<NasemLibraryRecord>& records,
                         ReferenceMatrixServers& servers);

}  // namespace navo
