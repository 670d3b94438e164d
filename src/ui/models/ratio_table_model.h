// The nutrient-ratio rows as a grid model: one row per ratio, in the problem's order, with the ratio
// window's fourteen columns: numerator, denominator, the limit triple (typed with its sign), the picture
// of the limit that holds the ratio after a solve, and the eight result columns.
#pragma once

#include "ui/models/ration_table_model.h"

namespace navo {

class RatioTableModel : public RationTableModel {
    Q_OBJECT

  public:
    explicit RatioTableModel(ProblemNotifier& notifier, QObject* parent = nullptr);

    // The model column that shows a cell of the ratio row.
    static int columnOf(RatioColumn c) { return columnBesidePicture(columnIndex(c), kPictureColumn); }
    static constexpr int kPictureColumn = 5;

    // The captions of a ratio pane: the numerator and denominator named "Adı-Pay" and "Adı-Payda".
    void usePaneCaptions();
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  private:
    bool paneCaptions_ = false;
};

}  // namespace navo
