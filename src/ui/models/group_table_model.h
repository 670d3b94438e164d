// The feed groups as a grid model: one row per group with the group window's fourteen columns: the
// name and the limit triple (typed), the picture of the limit the solution holds, and the solution,
// its share of the intake, the shadow price, the previous, saved and current-ration amounts with their
// differences.
#pragma once

#include "ui/models/ration_table_model.h"

namespace navo {

class GroupTableModel : public RationTableModel {
    Q_OBJECT

  public:
    explicit GroupTableModel(ProblemNotifier& notifier, QObject* parent = nullptr);

    // The model column of the picture (`YMICON`).
    static constexpr int kPictureColumn = 4;
    // The model column that shows a cell of the group row.
    static int columnOf(GroupColumn c) { return columnBesidePicture(columnIndex(c), kPictureColumn); }

  protected:
    void writeCell(std::size_t row, std::size_t source, std::string text) override;
};

}  // namespace navo
