// The NRC 2001 sample ration of the evaluation window: the grid rows {code, name, amount, percent,
// price} with the NRC 2001 library row of each feed kept in step, the basis of the amounts, the described
// animal (its data array and description lines), the three footers and the changed flag. The window's
// grid shows these rows through an adaptor (ui/models/nrc_sample_model.h), so an edit in the grid is an
// edit of this list at once; the list tells its listeners of every change of its rows. The amount,
// percent, cost and basis computations are pure functions over the rows; their messages go through a
// `Prompter`.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/db/dbf_table.h"
#include "core/nutrition/nrc/nrc2001_evaluation.h"
#include "core/nutrition/nrc/nrc2001_run.h"

namespace navo {

class Prompter;

// The cells of a grid row.
enum SampleColumn : std::size_t {
    RYM_CODE,  // RYM_CODE: the feed's library code, as a whole number
    RYM_NAME,  // RYM_NAME: the feed's name
    RYM_MIKT,  // RYM_MIKT: kg a day, width-11 text with 3 decimals, or blanks
    RYM_PERC,  // RYM_PERC: share of the total amount, %, 2 decimals
    RYM_PRIC,  // RYM_PRIC: price as fed, Krş/kg, 2 decimals
    kSampleColumns
};

// A grid row of the sample ration (`aSampleRationRows`).
using SampleRow = std::array<std::string, kSampleColumns>;
// An NRC 2001 library row of a chosen feed (`aSampleFeedRows`): cells 1 to 5 as stored, then numbers.
using SampleFeedRow = std::vector<DbfValue>;

// What changed in the rows. Cells: rows first..first+count-1 (count 0: every row); the shape kinds as a
// grid model needs them (every "about to" is followed by its "done"); Reset: every row was replaced.
struct SampleRowsChange {
    enum class Kind { Cells, AboutToInsert, Inserted, AboutToRemove, Removed, Reset };
    Kind kind = Kind::Reset;
    std::size_t first = 0;
    std::size_t count = 0;
};

// The warnings of the computations.
inline constexpr std::string_view kSampleCaption = "Uyarı...";
inline constexpr std::string_view kEnterAmountsFirst = "Önce yem maddesi miktarlarını giriniz...";
inline constexpr std::string_view kCompletePercents =
    "% Yem maddeleri girişi toplamını 100'e tamamlayınız...";

// ---- The computations of the grid (pure): each takes the rows and the dry matter (% as fed) of each
// row's feed.
// `CALCTOTDM`: the amount total, 11 blanks when it is 0.
std::string CALCTOTDM(const std::vector<SampleRow>& rows);
// `CALCTOTPRC`: the percent total rounded to 2 decimals, 11 blanks when 0.
std::string CALCTOTPRC(const std::vector<SampleRow>& rows);
// `CALCTOTPRIC`: the daily cost: price times the as-fed amount of each priced row (dry matter turned
// into as fed on the dry-matter basis), 11 blanks when 0.
std::string CALCTOTPRIC(const std::vector<SampleRow>& rows, const std::vector<double>& dryMatter,
                        bool dmBase);
// `KAYMIKT`, `KAYYUZDE`: the totals as a rebuild shows them (0 gives 0.000 / 0.00).
std::string KAYMIKT(const std::vector<SampleRow>& rows);
std::string KAYYUZDE(const std::vector<SampleRow>& rows);
// `CALCPRCDM`'s result: each row's percent of `total`, rounded together by the largest remainder so that
// the column adds up to 100.00, and the footer of their sum; nothing when the total is 0.
struct SamplePercents {
    std::vector<std::string> percents;
    std::string footer;
};
std::optional<SamplePercents> samplePercents(const std::vector<SampleRow>& rows, double total);
// `CALCACTDM`'s result: each row's amount, percent / 100 x total, rounded together so that the amounts
// add up to the total.
std::vector<std::string> sampleAmounts(const std::vector<SampleRow>& rows, double total);
// `CONVTODM` / `CONVTOAF`: each amount turned to the other basis, with the footer of the unrounded sum.
struct SampleConversion {
    std::vector<std::string> amounts;
    std::string footer;
};
SampleConversion sampleToDryMatter(const std::vector<SampleRow>& rows, const std::vector<double>& dryMatter);
SampleConversion sampleToAsFed(const std::vector<SampleRow>& rows, const std::vector<double>& dryMatter);

// ---- The animal (the dialog's answers as the window keeps them).
// The animal type told by the first description line; nothing without lines or a known type.
std::optional<Nrc2001Animal> sampleAnimalType(const std::vector<std::string>& lines);
// What `HAYTANIMLARI` keeps of a confirmed dialog: the animal array (4 elements for a calf, 32 for the
// others; list choices as their English keys, ticks as logic values) and its description lines.
struct SampleAnimal {
    std::vector<Nrc2001Element> data;
    std::vector<std::string> lines;
    Nrc2001PageValues pages = {};  // the dialog's pages it was described with, as OK remembers them
};
SampleAnimal sampleAnimalFromPages(const Nrc2001PageValues& pages);
// `DESC_CALF`, `DESC_RHEIFER`, `DESC_LCATLE`, `DESC_DRYCATLE`: the description lines of an animal array.
std::vector<std::string> sampleDescriptionLines(const std::vector<Nrc2001Element>& data);

// The sample ration: the window's own list, shown by its grid.
class NrcSampleRation {
  public:
    using Listener = std::function<void(const SampleRowsChange&)>;

    NrcSampleRation() = default;
    NrcSampleRation(const NrcSampleRation&) = delete;
    NrcSampleRation& operator=(const NrcSampleRation&) = delete;

    // ---- The rows' cells: the code and name cells take no writing; every stored edit marks the ration
    // changed and tells the listeners.
    std::size_t rowCount() const { return rows_.size(); }
    std::string cell(std::size_t row, std::size_t column) const;
    // Stores one amount, percent or price cell; false for another column or a row not there.
    bool setCell(std::size_t row, std::size_t column, std::string text);
    // Deletes rows at .. at+count-1 with their library rows; false when the rows are not there.
    bool removeRows(std::size_t at, std::size_t count);

    // Registers a listener of the rows' changes; the id removes it.
    int addListener(Listener listener);
    void removeListener(int id);

    const std::vector<SampleRow>& rows() const { return rows_; }
    const std::vector<SampleFeedRow>& feedRows() const { return feeds_; }
    // The dry matter, % as fed, of each row's feed (cell 6 of its library row; 0 when missing).
    std::vector<double> dryMatter() const;
    // Appends each feed's library row and a grid row {code, name, blanks}, in order; marks changed.
    void addFeeds(std::vector<SampleFeedRow> feeds);
    // Replaces both lists (a file read): `rows` and `feeds` pair up row by row.
    void load(std::vector<SampleRow> rows, std::vector<SampleFeedRow> feeds);
    // Empties everything: rows, feeds, footers, the animal, the changed flag; the basis becomes dry matter.
    void clear();

    // ---- Footers: the amount total, the percent total and the daily cost.
    const std::string& amountFooter() const { return amountFooter_; }
    const std::string& percentFooter() const { return percentFooter_; }
    const std::string& costFooter() const { return costFooter_; }
    void setAmountFooter(std::string text);
    // A rebuild's footers: from the rows when an animal is described and there are rows, else empty.
    void refreshFooters();
    // The totals after an edit of `column`: the amount total and the daily cost after an amount, the
    // percent total after a percent, the daily cost after a price.
    void totalAfterEdit(std::size_t column);

    // ---- The window's buttons.
    // `CALCPRCDM` ("% 100"): each percent from its amount and the amount footer.
    bool CALCPRCDM(Prompter& prompter);
    // `CALCACTDM` ("KMT %'si"): each amount from its percent and the amount footer; needs 100.00 %.
    bool CALCACTDM(Prompter& prompter);
    // A new total for the amounts ("Top. Mik. Değiştir", the intake estimate): the amount footer takes
    // `total` and `CALCACTDM` spreads it by the percentages; the footer then keeps the given total. When
    // `CALCACTDM` refuses, the footer is the sum of the amounts again, so that it belongs to the amounts
    // shown and a later "% 100" shares out what the grid holds.
    bool distributeTotal(std::string total, Prompter& prompter);
    // The basis radio buttons: every amount converted, the footer and the percents computed again.
    // False when the basis already was that one.
    bool setDmBase(bool dmBase, Prompter& prompter);

    // ---- The basis, the animal and the changed flag.
    // `lDmBase`: the amounts are kg dry matter (else kg as fed).
    bool lDmBase() const { return dmBase_; }
    void setBasisAsRead(bool dmBase) { dmBase_ = dmBase; }
    // `aAniDescLines`: the description lines; empty while no animal is described.
    const std::vector<std::string>& aAniDescLines() const { return lines_; }
    // `aCalfData`, `aAdultData`: the last calf and the last adult array; each kept while the other is used.
    const std::vector<Nrc2001Element>& aCalfData() const { return calf_; }
    const std::vector<Nrc2001Element>& aAdultData() const { return adult_; }
    // The array of the described animal (by the first description line).
    const std::vector<Nrc2001Element>& animalData() const;
    // `lSampleAnimalSet`: an animal is described.
    bool lSampleAnimalSet() const { return animalSet_; }
    // A confirmed description: its array replaces the one of its form, its lines the lines; changed.
    void describe(SampleAnimal animal);
    // The animal as a file gives it: its lines and array (either may be empty); its pages are not known.
    void setAnimalAsRead(std::vector<std::string> lines, std::vector<Nrc2001Element> data);
    // The dialog's pages the animal was described with; all empty when it was read from a file.
    const Nrc2001PageValues& describedPages() const { return pages_; }

    // `VGCHANGE`: the sample ration differs from its file (or was never saved).
    bool VGCHANGE() const { return changed_; }
    void setChanged(bool changed);

    // Called after every change of the state above (footers, flags, animal, basis); the rows' changes
    // go to the grid listeners.
    std::function<void()> onStateChanged;

  private:
    void notify(const SampleRowsChange& change) const;
    void stateChanged();
    void writeColumn(std::size_t column, const std::vector<std::string>& texts);

    std::vector<SampleRow> rows_;
    std::vector<SampleFeedRow> feeds_;
    std::string amountFooter_, percentFooter_, costFooter_;
    bool dmBase_ = true;
    std::vector<std::string> lines_;
    std::vector<Nrc2001Element> calf_, adult_;
    Nrc2001PageValues pages_;
    bool animalSet_ = false;
    bool changed_ = false;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

// The rows of a sample run as the ration takes them: with the sample animal's description lines and its
// record (the pages it was described with, empty pages for an animal read from its file), so that the
// ration's record describes the animal whose rows it then holds.
RequirementSet sampleTransferSet(RequirementSet rows, const NrcSampleRation& ration);

}  // namespace navo
