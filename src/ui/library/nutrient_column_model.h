// The read-only grid model of the nutrient column editor: one row per description row of the working
// copy, with the columns No, Besin Maddesi Adı, Kısa Adı, Birim and Desimal. Odd records are shaded.
#pragma once

#include "core/library/nutrient_columns.h"
#include "ui/models/grid_table_model.h"

namespace navo {

class NutrientColumnModel : public GridTableModel {
    Q_OBJECT
  public:
    NutrientColumnModel(const DescriptionList& list, QObject* parent = nullptr);

    // Shows the list again after a change of its rows.
    void refresh();
};

}  // namespace navo
