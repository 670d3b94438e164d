// The grids of the manual ration window. The feed model is a view onto the ration problem (one row per
// feed: name, typed as-fed kg, price, dry matter %, dry matter kg of the last computation, the nutrient
// contents); only the amount takes typing, and it goes into the problem's manual amounts. The result
// model shows the window's three result rows: the computation, the requirements and the differences.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/reports/manual_ration.h"
#include "ui/models/ration_table_model.h"

namespace navo {

// The caption of the dry matter % column of both grids: "KM," in nutrient system 1, else "DM,".
QString manualDryMatterCaption(const RationProblem& problem);

class ManualFeedModel : public RationTableModel {
    Q_OBJECT

  public:
    // The model columns.
    enum Column { kName, kAmount, kPrice, kDryMatterPercent, kDryMatter, kFirstNutrient };

    explicit ManualFeedModel(ProblemNotifier& notifier, QObject* parent = nullptr);

    // The nutrient columns shown, in order.
    const std::vector<ManualColumn>& nutrientColumns() const { return columns_; }
    // The dry matter kg of the last computation, one text per feed.
    const std::vector<std::string>& dryMatter() const { return dryMatter_; }
    void setDryMatter(std::vector<std::string> dryMatter);
    // The feeds of a computation outside their limits: their amount (or, where the limits are on dry
    // matter, their dry matter kg) is drawn in the warning colour.
    void setLimitBreaks(const std::vector<ManualLimitBreak>& feeds, bool onDryMatter);
    // Whether feed `row`'s cell in model column `column` is marked as outside its limits.
    bool outsideLimits(int row, int column) const;
    // Called with the text when a typed or pasted amount is refused.
    std::function<void(const std::string& typed)> onRefused;

  protected:
    std::string cellText(std::size_t row, std::size_t source) const override;
    void writeCell(std::size_t row, std::size_t source, std::string text) override;
    void otherPartChanged(const ProblemChange& change) override;

  private:
    void rebuildColumns();

    std::vector<ManualColumn> columns_;
    std::vector<std::string> dryMatter_;
    std::vector<bool> broken_;  // per feed: outside its limits in the last computation
    bool brokenOnDryMatter_ = false;
};

// The four rows "Hesap Sonuçları:", "BM İhtiyaçları:", "Farklar:" and "BM Üst Sınırları:". Negative
// intake and nutrient values (a shortfall in the differences) and the totals above their upper limits are
// drawn in the warning colour.
class ManualResultModel : public GridTableModel {
    Q_OBJECT

  public:
    enum Column { kLabel, kAsFed, kCost, kDryMatterPercent, kDryMatter, kFirstNutrient };
    enum Row { kComputed, kRequired, kDifference, kUpper };

    explicit ManualResultModel(const RationProblem& problem, QObject* parent = nullptr);

    // New columns, requirement and upper limit rows; the computed and difference rows start blank.
    void reset(std::vector<ManualColumn> columns, ManualRow requirement, ManualRow upper);
    // The rows of a computation and its totals above their upper limits.
    void setResult(const ManualRationResult& result);
    const ManualRow& row(int r) const;

  private:
    // Whether the computed total of model column `column` is above its upper limit.
    bool exceeded(int column) const;

    const RationProblem& problem_;
    std::vector<ManualColumn> columns_;
    std::vector<ManualExcess> excesses_;
};

}  // namespace navo
