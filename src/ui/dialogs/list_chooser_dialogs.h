// The two list choosers: `BCHOICE` ("Tamam " with one chosen entry) and `BMARKTOPBOT` (any number of
// marked entries), and the ListChooser that the windows ask through.
#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "core/dialogs/list_choosers.h"
#include "ui/common/dialog_base.h"
#include "ui/dialogs/tick_dialog.h"

namespace navo {

class TickGrid;

// Answers `NSELECTED`: the 1-based position of the chosen entry, 0 when none was chosen or the user
// cancelled (also by the close box).
class BCHOICE : public TickDialog {
    Q_OBJECT
  public:
    BCHOICE(QWidget* owner, const QString& caption, const std::vector<std::string>& items);
    unsigned NSELECTED() const { return nselected_; }

  public slots:
    void PBTAMAM();
    void PBIPTAL();
    // The single-choice rule on a row (a click, or the space bar on the current row).
    void CHKSELECT(int row);

  private:
    unsigned nselected_ = 0;
};

// Answers `ANSELECTED`: the 1-based positions of the marked entries in ascending order, empty when
// none was marked or the user cancelled.
class BMARKTOPBOT : public TickDialog {
    Q_OBJECT
  public:
    BMARKTOPBOT(QWidget* owner, const QString& caption, const std::vector<std::string>& items);
    const std::vector<std::size_t>& ANSELECTED() const { return anselected_; }

  public slots:
    void PBTAMAM();
    void PBIPTAL();
    void CHKSELECT(int row) { toggle(row); }

  private:
    std::vector<std::size_t> anselected_;
};

class QtListChooser final : public ListChooser {
  public:
    explicit QtListChooser(QWidget* owner) : owner_(owner) {}
    std::optional<std::size_t> chooseOne(const std::string& caption,
                                         const std::vector<std::string>& items) override;
    std::vector<std::size_t> markSome(const std::string& caption,
                                      const std::vector<std::string>& items) override;

  private:
    QWidget* owner_;
};

// The numbered rows {number, text} of a chooser list.
std::vector<QStringList> numberedRows(const std::vector<std::string>& items);

}  // namespace navo
