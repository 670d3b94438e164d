// The feed list as a grid model: one row per feed, in the problem's order, with the feed window's
// sixteen columns: the fifteen cells of the feed row and, after the upper limit, the picture that
// shows which limit holds the feed after a solve. Price, fixed amount, limits and current-ration
// amount take typed numbers; a feed out of stock is greyed and takes no typing.
#pragma once

#include "core/entry/feed_rules.h"
#include "ui/models/ration_table_model.h"

namespace navo {

class FeedTableModel : public RationTableModel {
    Q_OBJECT

  public:
    explicit FeedTableModel(ProblemNotifier& notifier, QObject* parent = nullptr);

    // The model column of the picture (`YMICON`).
    static constexpr int kPictureColumn = 5;
    // The model column that shows a cell of the feed row.
    static int columnOf(FeedColumn c) { return columnBesidePicture(columnIndex(c), kPictureColumn); }

    // The footer totals of the solve (empty where the solve state gives them no meaning), by the footer
    // rule of the grid (the feed window's unless set).
    QString footerText(int column) const override;
    void setFooterRule(FeedGrid grid);
    // `SORTYMGIR`: shows the feeds by the solution (or the saved solution), largest first.
    void SORTYMGIR();

  protected:
    void otherPartChanged(const ProblemChange& change) override;
    void rowsRefreshed(int first, int last) override;

  private:
    // Whether rows may show pictures at all: the last solve found an optimum.
    bool picturesShown() const;

    bool shownPictures_ = false;  // picturesShown() when the picture column was last drawn whole
    FeedGrid footerRule_ = FeedGrid::Window;
};

}  // namespace navo
