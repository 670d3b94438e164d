// The sample ration of the NASEM 2021 evaluation window, without the window: the feeds with their
// library records and grid cells (code, name, amount, percent, price), the footers, the entry basis
// (dry matter or as fed), the intake totals and the intake source, the described animal with its
// description lines, the changed flags, and every step the window's grid, buttons and intake boxes run
// on them. Views follow it through its change notices; a whole-grid pass sends one reset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/db/dbf_table.h"
#include "core/nutrition/nasem/nasem_animal.h"
#include "core/nutrition/nasem/nasem_animal_form.h"
#include "core/nutrition/nasem/nasem_feed.h"
#include "core/nutrition/number_field.h"

namespace navo {

class FeedPicker;
class Prompter;
class ReferenceMatrixServers;

// The grid's columns, in order.
enum class NasemColumn : std::size_t {
    RYM_CODE,  // feed code (`Fd_Index`)
    RYM_NAME,  // feed name
    RYM_MIKT,  // daily amount, kg, on the entry basis
    RYM_PERC,  // share of the total amount, %
    RYM_PRIC,  // price per kg as fed
};
inline constexpr std::size_t kNasemColumns = 5;

// The texts of the window's messages.
inline constexpr std::string_view kNasemCaption = "Uyarı...";
inline constexpr std::string_view kNasemNoAmounts = "Önce yem maddesi miktarlarını giriniz...";
inline constexpr std::string_view kNasemPercentNot100 =
    "% yem maddesi girişlerini toplamda 100 'e tamamlayınız...";
inline constexpr std::string_view kNasemNoFeedAmounts = "Önce yem miktarlarını giriniz...";
inline constexpr std::string_view kNasemDeleteQuestion = "Seçilen yem maddesi siliniyor!";
inline constexpr std::string_view kNasemNoAnimalYet = "Hayvan tanımları henüz yapılmadı...";
inline constexpr std::string_view kNasemNoFeedsYet = "Yem maddeleri seçimi henüz yapılmadı...";
inline constexpr std::string_view kNasemNoAnimal = "Hayvan tanımları yapılmadı...";
inline constexpr std::string_view kNasemNoFeeds = "Yem hammaddesi seçimi yapılmadı...";
inline constexpr std::string_view kNasemNoIngredients = "Feed ingredients not selected yet!";
inline constexpr std::string_view kNasemNoDryMatter =
    "Rasyonun kuru madde toplamı sıfır! Yem maddelerinin KM değerlerini ve miktarlarını kontrol ediniz...";
// The range of the total typed into the intake box "Toplam KMT (kg/gün)": above 0, at most the 100 kg a
// day the model takes.
const NumberFieldRule& nasemIntakeRule();

// The animal type that the intake estimates serve.
inline constexpr std::string_view kNasemLactatingCow = "Süt Veren İnek";
// The first description line of a lactating cow.
inline constexpr std::string_view kNasemLactatingCowLine = "Tipi: Gebe/Süt Veren İnek";
// The type "Diğer" as the dialog lists it, and the first of its description lines.
inline constexpr std::string_view kNasemOther = "Diğer";
inline constexpr std::string_view kNasemOtherLine = "Tipi: Diğer";

// One feed of the sample ration: its row of `aSampleFeedList` and its grid row of `aSampleRationFeeds`.
struct NasemSampleFeed {
    NasemLibraryRecord record;  // the feed's library record
    std::string code;           // RYM_CODE: the feed code as text
    std::string name;           // RYM_NAME
    std::string amount;         // RYM_MIKT: width 11, 3 decimals, or 11 blanks
    std::string percent;        // RYM_PERC: width 11, 2 decimals, or 11 blanks
    std::string price;          // RYM_PRIC: width 11, 2 decimals, or 11 blanks

    // `FD_DM`: the feed's dry matter, % of the as-fed weight (0 when the record has none).
    double FD_DM() const;
    // A library value by its code; 0 when the record lacks it or holds a blank.
    double value(std::string_view libraryCode) const;
};

// A grid row of a library record: its code and name, amount, percent and price blank.
NasemSampleFeed sampleFeedOf(NasemLibraryRecord record);

// Which intake the model run uses: none ticked, the typed total, or one of the two estimates.
enum class NasemIntakeSource {
    None,
    CB_USERSPECIFIED,  // "Kullanıcı Tanımlı": the total typed or taken from the grid
    CB_UTHIS_ESTIM1,   // estimate 1, from the animal
    CB_UTHIS_ESTIM2,   // estimate 2, from the animal and the ration's fibre
};

// The per-feed arrays a model run hands to the model.
struct NasemFeedArrays {
    std::vector<NasemLibraryRecord> aModelFeedList;  // the feeds' library records, in grid order
    std::vector<double> aFeedDMKg;                   // dry matter fed, kg/d
    std::vector<double> aFeedDMPerc;                 // share of the total dry matter, %
    std::vector<double> aFeedPrices;                 // price per kg as fed
};

// What changed. Cells: rows first..first+count-1 (any column); the shape kinds as a grid model needs
// them; Reset: every row and footer; Footers: the totals; State: the basis, the intake, the animal or a
// changed flag.
struct NasemChange {
    enum class Kind { Cells, AboutToInsert, Inserted, AboutToRemove, Removed, Reset, Footers, State };
    Kind kind = Kind::Reset;
    std::size_t first = 0;
    std::size_t count = 0;
};

// ---- Pure steps.

// `DESC_CALF`, `DESC_DRYCATLE`, `DESC_LCATLE`, `DESC_RHEIFER` and the lines of "Diğer": the description
// lines of an animal; nothing for a type text that is none of the five.
std::optional<std::vector<std::string>> nasemDescriptionLines(const AnimalDescription& animal);

// Estimate 1 (`DMI_ESTIMATE`): the lactating cow's dry-matter intake from its own data, kg/d, rounded
// to 3 decimals.
double nasemIntakeFromAnimal(const AnimalDescription& animal);

// One feed as estimate 2 sees it.
struct NasemFibreFeed {
    double dmKg = 0;    // dry matter fed, kg/d
    double conc = 0;    // `Fd_Conc`: concentrate share, %
    double ndf = 0;     // `Fd_NDF`, % DM
    double adf = 0;     // `Fd_ADF`, % DM
    double dndf48 = 0;  // `Fd_DNDF48`, % of NDF; 0 for none
};
// The fibre figures of a ration, by forage share (1 - Fd_Conc / 100) of every feed.
struct NasemFibre {
    double FNDF = 0;   // forage NDF, % of the ration's DM
    double R = 0;      // ADF / NDF of the ration
    double FNDFD = 0;  // digestibility of the forage NDF at 48 h, %
};
NasemFibre nasemFibre(const std::vector<NasemFibreFeed>& feeds);
// Estimate 2 (`DMI_ESTIMATE2`): the intake from the ration's fibre and the milk yield, kg/d, rounded to
// 3 decimals.
double nasemIntakeFromFibre(const NasemFibre& fibre, double milkYield);

class NasemSampleRation {
  public:
    using Listener = std::function<void(const NasemChange&)>;

    NasemSampleRation() = default;
    NasemSampleRation(const NasemSampleRation&) = delete;
    NasemSampleRation& operator=(const NasemSampleRation&) = delete;

    // ---- Rows and footers.
    // `aSampleFeeds`: `aSampleFeedList` and `aSampleRationFeeds` as one list, in grid order.
    const std::vector<NasemSampleFeed>& aSampleFeeds() const { return d_.feeds; }
    std::size_t rowCount() const { return d_.feeds.size(); }
    const std::string& cell(std::size_t row, NasemColumn column) const;
    static bool editable(NasemColumn column) { return column >= NasemColumn::RYM_MIKT; }
    // The decimals of a number column: 3 for the amount, 2 for the percent and the price.
    static unsigned decimals(NasemColumn column) { return column == NasemColumn::RYM_MIKT ? 3 : 2; }
    // The unit of an editable column's numbers: the "%" column's shares take "5%" as 5.
    static NumberUnit unit(NasemColumn column) {
        return column == NasemColumn::RYM_PERC ? NumberUnit::PerCent : NumberUnit::Plain;
    }
    // The footer under a column: "#", "Toplam:" (35 wide), the amount, percent and cost totals.
    std::string footer(NasemColumn column) const;

    // ---- The entry basis and the intake totals.
    // `DMBASE`: amounts are dry matter (true) or as fed.
    bool DMBASE() const { return d_.lDMBasis; }
    double TDMFED() const { return d_.TDMFED; }    // total dry matter fed, kg/d
    double TAFFED() const { return d_.TAFFED; }    // total as fed, kg/d
    double RDMPERC() const { return d_.RDMPERC; }  // dry matter of the ration, %

    // ---- Changed flags.
    // `VGCHANGE`: the ration or the animal changed since it was opened, saved or closed.
    bool VGCHANGE() const { return d_.lDataChanged; }
    void setVGCHANGE(bool changed);
    // `GIRDEG`: the grid rows changed since the last end check.
    bool GIRDEG() const { return d_.GIRDEG; }
    // Whether anything is unsaved (the end check would set VGCHANGE).
    bool changed() const { return d_.lDataChanged || d_.GIRDEG; }
    // `SONKONT` of the grid: a change of the rows becomes the window's changed flag.
    void SONKONT();

    // ---- The animal.
    // `aNasemAnimalData`: the described animal, nothing before the first description.
    const std::optional<AnimalDescription>& aNasemAnimalData() const { return d_.animal; }
    // `aAnimalDescLines`.
    const std::vector<std::string>& aAnimalDescLines() const { return d_.descLines; }
    // `lSampleAnimalDefined`.
    bool lSampleAnimalDefined() const { return d_.animalDefined; }
    // `HAYVAN_TANIMLARI` after a confirmed dialog: the animal replaces the old one and marks the ration
    // changed; its lines replace the old ones unless its type has none.
    void describeAnimal(const AnimalDescription& animal);

    // ---- The open sample-ration file (".NSM"); empty while none is open.
    const std::filesystem::path& sampleFile() const { return d_.sampleFile; }
    void setSampleFile(std::filesystem::path file);

    // ---- Intake.
    // `SLE_TINTAKE`: the total intake as its box shows it.
    const std::string& SLE_TINTAKE() const { return d_.intakeText; }
    // The box's text while typing (`EDITCHANGE`), by the number boxes' rule (pastedNumberText); returns
    // what it holds.
    const std::string& typeIntake(std::string_view typed);
    // Leaving the box with a changed, non-blank text (`EDITFOCUSCHANGE`): the text becomes `SDAYA`(3) and
    // `TDMI_DEGIS` applies it. A text that is no number, or a total outside nasemIntakeRule or with more
    // than its 3 decimals, is refused with the rule's message naming the box (typedTotalProblem), never
    // cut. False when it was refused; the box then shows again what it showed before the typing, so that
    // no refused total stays on view or is taken by the next run.
    bool leaveIntake(Prompter& prompter);
    // `TDMI_DEGIS`: the typed total becomes the grid's dry-matter total and the amounts follow the
    // percentages (the grid goes to the dry-matter basis first). False after a message, with the grid,
    // its basis and its totals as they were.
    bool TDMI_DEGIS(Prompter& prompter);
    // `SLE_EINTBONANIM` and `SLE_ESTINT_BON_ANIMAL_FIBER`: the estimates as shown, blank before one ran.
    const std::string& SLE_EINTBONANIM() const { return d_.estimate1; }
    const std::string& SLE_ESTINT_BON_ANIMAL_FIBER() const { return d_.estimate2; }
    NasemIntakeSource intakeSource() const { return d_.source; }
    // A click on an intake box: it is ticked and the others not; a newly ticked estimate box runs its
    // estimate for a described lactating cow.
    void chooseIntakeSource(NasemIntakeSource source, Prompter& prompter);
    // `DMI_ESTIMATE`, `DMI_ESTIMATE2`. An animal the model run refuses (nasemAnimalRefusal: a stored
    // value past its box's range, a number it needs left blank) has no estimate: the field shows nothing
    // and the run's message names the box. Estimate 1 also reads the condition score: a blank one gives
    // no estimate 1 either, and is named.
    void DMI_ESTIMATE(Prompter& prompter);
    void DMI_ESTIMATE2(Prompter& prompter);
    // `USEDMIESTIMATION`: applies the ticked source to the grid; false, with nothing changed, when the
    // amounts cannot be scaled to it. A ticked estimate is computed again first from the animal and the
    // grid as they are (blank for an animal other than a lactating cow, which so keeps its grid); it wins
    // over a total typed into `SLE_TINTAKE` since it was ticked. When no source applies, the percentages
    // are computed from the amounts, which the run then evaluates. A ticked estimate of a cow the run
    // refuses (nasemAnimalRefusal) is refused first, by the run's message, with its field blank and the
    // grid as it was.
    bool USEDMIESTIMATION(Prompter& prompter);
    // `DM_AF_PRI_ARR_CALC`: the per-feed arrays of the model run, and `TDMFED`; nothing after a message
    // when the ration holds no dry matter on the as-fed basis.
    std::optional<NasemFeedArrays> DM_AF_PRI_ARR_CALC(Prompter& prompter);

    // ---- The grid's steps.
    // `CELLEDIT`: a text typed into an editable cell, read by the one number rule and stored as `SDAYA2`
    // with the column's decimals (blank for a blank text), then the column's total. False, nothing
    // stored, for a column that takes no typing or a text that is no number the cell takes (a sign,
    // "1.2.3", a whole part too long).
    bool typeCell(std::size_t row, NasemColumn column, std::string_view typed);
    // The basis buttons: a new basis converts the amounts (`CONVTODM`, `CONVTOAF`) and marks the ration
    // changed; the basis in force changes nothing. True when it changed.
    bool setBasis(bool dryMatter, Prompter& prompter);
    void CONVTODM(Prompter& prompter);
    void CONVTOAF(Prompter& prompter);
    // Amounts from the percentages and the total; false after a message.
    bool CALCACTDM(Prompter& prompter);
    void CALCPRCDM(Prompter& prompter);
    void CALCPRCAF(Prompter& prompter);
    void CALCTOTMAD();
    void CALCTOTPRC();
    void CALCTOTPRIC();
    std::string KAYMIKT() const;
    std::string KAYYUZDE() const;
    // `SETTOTINTAKE`: the grid's amount total handed to the intake totals.
    void SETTOTINTAKE(const std::string& total);
    // `PBYYUZ` ("%100'e Ayarla") and `PBKMTYUZ` ("KMT %'si").
    void PBYYUZ(Prompter& prompter);
    void PBKMTYUZ(Prompter& prompter);
    // The grid built again over the rows (after an add or a file read): with an animal described and
    // rows in the grid, the footers from the rows, the intake total and the user source ticked unless
    // a source is chosen already.
    void rebuild();

    // ---- Commands of the grid.
    // The picked library records appended in pick order (a feed may stand twice), then rebuild.
    void addFeeds(std::vector<NasemLibraryRecord> records);
    // `DELETEFEEDING` after its question: removes the row, refreshes the amount total and recomputes
    // the percentages (`PBYYUZ`). Returns the row to make current, nothing when no row was deleted.
    std::optional<std::size_t> deleteFeed(std::size_t row, Prompter& prompter);
    // The one-cell clipboard on an editable cell (others do nothing and answer false).
    bool COPY(std::size_t row, NasemColumn column, DbfValue& clipboard) const;
    bool CUT(std::size_t row, NasemColumn column, DbfValue& clipboard);
    // A paste is typed as its number; a clipboard of white space alone pastes nothing, one that is no
    // number or whose number the cell does not take (a sign, "1.2.3", "10<TAB>20", a name, a number too
    // large for the cell) is refused with kMismatchError (core/common/messages.h).
    bool PASTE(std::size_t row, NasemColumn column, const DbfValue& clipboard, Prompter& prompter);
    // `FDELETE`: blanks the cell.
    bool FDELETE(std::size_t row, NasemColumn column);

    // The window closes: the feeds and the description lines go, the file with them.
    void clear();

    // ---- The sample-ration file.
    // A file read whole: its feeds, basis, lines and (when it holds one) animal replace the ration's,
    // `file` becomes the open file and the ration is marked changed when `changed`. The grid is built
    // again over the rows. The intake source is the user's total, or the estimate of a lactating cow
    // that the stored dry-matter total equals (a run scaled the amounts to it), shown in its field.
    void load(std::vector<NasemSampleFeed> feeds, bool dmBasis, std::optional<AnimalDescription> animal,
              std::vector<std::string> descLines, std::filesystem::path file, bool changed);
    // The ration was written to its file: nothing is unsaved.
    void markSaved();
    // `FILECLOSE`'s emptying: the ration as a new window holds it (no file, no feeds, no animal, no
    // intake totals nor source, nothing changed, the dry-matter basis).
    void closeFile();

    // ---- Notices.
    int addListener(Listener listener);
    void removeListener(int id);

  private:
    struct Data {
        std::vector<NasemSampleFeed> feeds;
        std::string amountFooter, percentFooter, costFooter;
        bool lDMBasis = true;
        double TDMFED = 0, TAFFED = 0, RDMPERC = 0;
        bool lDataChanged = false;
        bool GIRDEG = false;
        std::optional<AnimalDescription> animal;
        std::vector<std::string> descLines;
        bool animalDefined = false;
        std::filesystem::path sampleFile;
        std::string intakeText, estimate1, estimate2;
        // What the total box showed when the user began typing in it; none while no typing is pending.
        std::optional<std::string> intakeBeforeTyping;
        NasemIntakeSource source = NasemIntakeSource::None;
    };

    // Notices sent inside a batch become one reset at its end.
    class Batch {
      public:
        explicit Batch(NasemSampleRation& r) : r_(r) { ++r_.batchDepth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        NasemSampleRation& r_;
    };

    void notify(NasemChange change);
    void notifyState() { notify({NasemChange::Kind::State}); }
    // Each feed's amount as a percentage of `base` and their total (the last step of `CALCPRCDM` and
    // `CALCPRCAF`).
    void percentagesOf(double base);
    std::string& cellRef(std::size_t row, NasemColumn column);
    // The total of a column's change after a cell changed.
    void columnTotal(NasemColumn column);
    // Runs `step` on the ration; when it answers false everything is put back as it was.
    bool trial(const std::function<bool()>& step);
    // Runs `step` on the ration; when it leaves the basis, the amounts and the percentages as they were
    // (what a save would write), the grid's changed flag is as it was before.
    bool unchangedWhenSame(const std::function<bool()>& step);
    // The ticked estimate computed again at a run and shown in its field.
    void estimateAtRun();
    // Each feed's share of the amount footer (of the amounts' sum when it is blank); nothing without
    // amounts.
    void percentagesFollowAmounts();
    // Applying `TDMFED` to the grid (`USEDMIESTIMATION`'s last step).
    bool applyIntake(Prompter& prompter);
    void switchToDryMatter(Prompter& prompter);
    // A described lactating cow: the animal the intake estimates serve.
    bool lactatingCow() const;
    // Each feed's dry matter, kg/d, from its amount on the entry basis.
    std::vector<double> feedDryMatter() const;
    // Estimate 2 for the feeds fed at `dmKg`, kg/d, rounded to 3 decimals.
    double intakeFromFibre(const std::vector<double>& dmKg) const;
    // After a file read: the estimate whose value the stored dry-matter total equals becomes the source.
    void recogniseIntakeSource();
    // Why the model run refuses the window's animal, or nothing (also without an animal): the estimates
    // read what the run reads (estimate 1 the condition score, which the run refuses blank too).
    std::optional<NasemAnimalProblem> refusedAnimal() const;
    // When the animal is refused: `estimate` shows nothing and the message names the box; true then.
    bool estimateRefused(std::string& estimate, Prompter& prompter);

    Data d_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
    int batchDepth_ = 0;
    bool batchPending_ = false;
};

// `ADDSAMPLEFEED`: the picker in its NASEM mode over the farm's NASEM library; the picked records
// become feeds of the ration. The picker's `RESULT`: 1 when feeds were added, 0 when nothing was picked
// or the library could not be opened (its opener said why).
int addNasemFeeds(NasemSampleRation& ration, ReferenceMatrixServers& servers, FeedPicker& picker);

}  // namespace navo
