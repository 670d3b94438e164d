// The grid of the NASEM 2021 evaluation window: the sample ration's feeds as a row source (code, name,
// amount, percent, price) and its model on the grid base, with the two-line captions, the three number
// columns typed through `SDAYA2` (3, 2 and 2 decimals), the totals in the footer and every other row
// shaded. The rows and the totals are the sample ration's; the model holds no copy of them.
#pragma once

#include "core/nutrition/nasem/nasem_sample_ration.h"
#include "ui/models/grid_table_model.h"

namespace navo {

// The sample ration's rows as a grid row source: cells read from it, typed cells stored through it, its
// notices passed on.
class NasemRationSource : public GridRowSource {
  public:
    explicit NasemRationSource(NasemSampleRation& ration);
    ~NasemRationSource() override;

    std::size_t rowCount() const override { return ration_.rowCount(); }
    std::string cell(std::size_t row, std::size_t column) const override;
    bool setCell(std::size_t row, std::size_t column, std::string text) override;

  private:
    NasemSampleRation& ration_;
    int listener_ = 0;
};

class NasemRationModel : public GridTableModel {
    Q_OBJECT

  public:
    explicit NasemRationModel(NasemSampleRation& ration, QObject* parent = nullptr);
    ~NasemRationModel() override;

    QString footerText(int column) const override;
    NasemSampleRation& ration() const { return ration_; }

  private:
    NasemSampleRation& ration_;
    int listener_ = 0;
};

}  // namespace navo
