#include "ui/library/nutrient_column_model.h"

#include <string>

#include "ui/models/library_table_model.h"

namespace navo {

namespace {

enum Column { Number, Name, Abbreviation, Unit, Decimals };

// The description rows of the working copy, read only; the editor changes them through the list's own
// steps and then refreshes the grid.
class DescriptionRows final : public GridRowSource {
  public:
    explicit DescriptionRows(const DescriptionList& list) : list_(list) {}

    std::size_t rowCount() const override { return list_.size(); }
    std::string cell(std::size_t row, std::size_t column) const override {
        if (row >= list_.size()) return {};
        const NutrientColumnRow& r = list_.rows()[row];
        const std::string cells[] = {std::to_string(r.number), r.name, r.abbreviation, r.unit,
                                     r.decimals ? std::to_string(*r.decimals) : std::string()};
        return column < std::size(cells) ? cells[column] : std::string();
    }
    bool setCell(std::size_t, std::size_t, std::string) override { return false; }
    void tellReset() const { notify({GridChangeKind::Reset, GridAxis::Rows, 0, 0}); }

  private:
    const DescriptionList& list_;
};

std::vector<GridColumn> descriptionColumns() {
    const auto column = [](Column c, const char* caption, Qt::Alignment alignment) {
        // Records 1, 3, 5 ... shaded, as the matrix editor shades them.
        return libraryListColumn(static_cast<std::size_t>(c), QString::fromUtf8(caption), alignment);
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    GridColumn number = column(Number, "No", Qt::AlignCenter);
    // No is shown only; the other cells can be selected, none edited.
    number.selectable = false;
    return {number, column(Name, "Besin Maddesi Adı", left), column(Abbreviation, "Kısa Adı", left),
            column(Unit, "Birim", left), column(Decimals, "Desimal", Qt::AlignRight | Qt::AlignVCenter)};
}

}  // namespace

NutrientColumnModel::NutrientColumnModel(const DescriptionList& list, QObject* parent)
    : GridTableModel(std::make_unique<DescriptionRows>(list), parent) {
    setColumns(descriptionColumns());
}

void NutrientColumnModel::refresh() {
    static_cast<DescriptionRows&>(source()).tellReset();
}

}  // namespace navo
