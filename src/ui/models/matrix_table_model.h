// The composition matrix as a grid model: one row per nutrient, a label column made from the nutrient's
// name and unit (computed, never stored, never current), then one column per feed captioned in two
// lines from the feed's name. A typed cell keeps the nutrient's decimals, at most 4.
#pragma once

#include <vector>

#include "core/app/session.h"
#include "ui/models/ration_table_model.h"

namespace navo {

class MatrixTableModel : public RationTableModel {
    Q_OBJECT

  public:
    // `descriptions` are the decimals of the ration's library; they must outlive the model.
    MatrixTableModel(ProblemNotifier& notifier, const std::vector<NutrientDecimals>& descriptions,
                     QObject* parent = nullptr);

    // The model column of feed i, and the feed of a model column (none for the label column).
    static int columnOfFeed(std::size_t i) { return static_cast<int>(i) + 1; }
    static std::optional<std::size_t> feedOfColumn(int column);

    // The decimals a typed cell of nutrient `row` keeps.
    unsigned rowDecimals(std::size_t row) const;

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  protected:
    void otherPartChanged(const ProblemChange& change) override;

  private:
    std::vector<GridColumn> buildColumns() const;

    const std::vector<NutrientDecimals>& descriptions_;
};

}  // namespace navo
