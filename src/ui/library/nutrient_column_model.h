// The read-only grid model of the nutrient column editor: one row per description row of the working
// copy, with the columns No, Besin Maddesi Adı, Kısa Adı, Birim and Desimal. Odd records are shaded.
#pragma once

#include <QAbstractTableModel>

#include "core/library/nutrient_columns.h"

namespace navo {

class NutrientColumnModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    NutrientColumnModel(const DescriptionList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Shows the list again after a change of its rows.
    void refresh();

  private:
    const DescriptionList& list_;
};

}  // namespace navo
