// The grid of the NRC 2001 sample-ration window: the sample ration's rows as a row source (code, name,
// amount, percent, price) and its model on the grid base, with the two-line captions, the three number
// columns typed through `SDAYA2` (3, 2 and 2 decimals) and the totals in the footer. The rows and the
// totals are the sample ration's; the model holds no copy of them.
#pragma once

#include "core/nutrition/nrc/nrc_sample_ration.h"
#include "ui/models/grid_table_model.h"

namespace navo {

// The sample ration's rows as a grid row source: cells read from it, typed cells stored through it,
// deletions passed to it, its notices passed on.
class NrcSampleRationSource : public GridRowSource {
  public:
    explicit NrcSampleRationSource(NrcSampleRation& ration);
    ~NrcSampleRationSource() override;

    std::size_t rowCount() const override { return ration_.rowCount(); }
    std::string cell(std::size_t row, std::size_t column) const override { return ration_.cell(row, column); }
    bool setCell(std::size_t row, std::size_t column, std::string text) override;
    bool removeRows(std::size_t at, std::size_t count) override { return ration_.removeRows(at, count); }

  private:
    NrcSampleRation& ration_;
    int listener_ = 0;
};

// The window's grid: code, name, amount, percent and price of each feed, the totals in the footer.
class NrcSampleGridModel : public GridTableModel {
    Q_OBJECT
  public:
    explicit NrcSampleGridModel(NrcSampleRation& ration, QObject* parent = nullptr);
    QString footerText(int column) const override;

  private:
    NrcSampleRation& ration_;
};

}  // namespace navo
