// The nutrient rows as a grid model: one row per nutrient of the problem, in its order, with the
// nutrient window's fourteen columns: name, unit, the limit triple, the picture of the limit that holds
// the nutrient after a solve, and the eight result columns. A typed limit keeps the nutrient's own
// decimals (from the library's descriptions); the reserved rows take no typing (the grid says why before
// an editor opens; the model refuses what reaches it anyway).
#pragma once

#include <vector>

#include "core/app/session.h"
#include "core/entry/nutrient_rows.h"
#include "ui/models/ration_table_model.h"

namespace navo {

class NutrientTableModel : public RationTableModel {
    Q_OBJECT

  public:
    // `descriptions` are the decimals of the ration's library; they must outlive the model.
    NutrientTableModel(ProblemNotifier& notifier, const std::vector<NutrientDecimals>& descriptions,
                       NutrientGrid grid = NutrientGrid::Window, QObject* parent = nullptr);

    // The model column that shows a cell of the nutrient row.
    static int columnOf(NutrientColumn c) { return columnBesidePicture(columnIndex(c), kPictureColumn); }
    static constexpr int kPictureColumn = 5;

    // `GETAOFDECS`: the decimals of every nutrient, in the problem's order.
    std::vector<unsigned> decimals() const;
    // Why the row's limits may not be typed (a reserved row), or nothing: by the rules of the grid kind.
    std::optional<std::string_view> limitRefusal(int row) const;
    NutrientGrid gridKind() const { return grid_; }
    void setGridKind(NutrientGrid grid) { grid_ = grid; }
    // The decimals a typed limit of nutrient `row` keeps.
    unsigned rowDecimals(std::size_t row) const;

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  private:
    std::vector<GridColumn> nutrientColumns() const;

    const std::vector<NutrientDecimals>& descriptions_;
    NutrientGrid grid_;
};

}  // namespace navo
