// The entry rules of every nutrient grid (the nutrient window, the nutrient panes of the combined,
// compact and comparison windows): which rows refuse typing and deletion, how many decimals a typed
// limit keeps, how a nutrient is deleted with the ratios that name it, and which of the nutrient
// window's commands a ration's state allows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/session.h"
#include "core/entry/feed_picture.h"

namespace navo {

class RationProblem;

// The nutrient grids whose rules differ: the nutrient window (and the comparison window's pane), the
// nutrient pane of the combined window, and the nutrient pane of the compact four-pane window.
enum class NutrientGrid { Window, Pane, Compact };

inline constexpr std::string_view kDryMatterRowWarning =
    "KM havada kuru miktarların hesabı içindir. Sınırlık vermeye çalışmayınız!";
inline constexpr std::string_view kWaterRowWarning = "SU kontrol amaçlıdır. Sınırlık vermeye çalışmayınız!";
inline constexpr std::string_view kPaneDryMatterRowWarning =
    "Rasyonda KM; havada kuru miktarların hesabı içindir.\r\nSınırlık vermeyiniz!";
inline constexpr std::string_view kReservedRowSuffix = " rezerve değişken. Silmeye çalışmayınız!";
inline constexpr std::string_view kDeleteNutrientQuestion = "Seçili besin maddesi siliniyor!";
inline constexpr std::string_view kNotSolvedYet = "Henüz çözüm yapılmadı!";
inline constexpr std::string_view kDryMatterNotALimit = "KM çözüm sınırlığı değil!";

// Why the limits of the row named `name` may not be typed, cut, pasted or cleared: the dry-matter row
// ("KM", and "DM" in nutrient system 2) in the window and the combined pane, "KM" alone in the compact
// pane; the water row "SU" in the window and the compact pane. Nothing when the row takes limits.
std::optional<std::string_view> limitEntryRefusal(std::string_view name, NutrientSystem nutrientSystem,
                                                  NutrientGrid grid);

// Why the row named `name` may not be deleted: the intake row "KMT" and the dry-matter rows ("KM" and
// "DM" in the window and the compact pane; in the combined pane the one of the ration's nutrient
// system). Nothing when it may be.
std::optional<std::string> deleteRefusal(std::string_view name, NutrientSystem nutrientSystem,
                                         NutrientGrid grid);

// The decimals a typed value of a nutrient without a description keeps.
inline constexpr unsigned kDefaultNutrientDecimals = 4;
// `GETAOFDECS`: the decimals of each nutrient, in the order of `names`: 4, the intake row "KMT" 1, and
// the library's description wherever one names the nutrient, trimmed and without regard to the case of
// its Latin letters ("VitA" describes a row "VITA"); a description of the exact name wins over one in
// another case, and a later one over an earlier one of the same kind.
std::vector<unsigned> GETAOFDECS(const std::vector<std::string>& names,
                                 const std::vector<NutrientDecimals>& descriptions);

// A typed nutrient limit as stored: cut to the row's decimals, rounded to at most 3 and written with 3.
// 11 blanks when the text holds no number.
std::string nutrientLimitText(std::string_view typed, unsigned rowDecimals);

// `PBSIL` after the question: deletes nutrient n (its row, name, unit and matrix row) and every ratio
// that names it (`ORANIDASIL`). Returns the number of ratios deleted.
std::size_t deleteNutrientAndRatios(RationProblem& problem, std::size_t n);
// `ORANIDASIL`: deletes the ratios whose numerator or denominator is `name` (trimmed, exact).
std::size_t deleteRatiosNaming(RationProblem& problem, std::string_view name);

// `HYMADKATILIYOR`: why the feed shares of nutrient n cannot be shown, or nothing when they can.
std::optional<std::string_view> feedSharesRefusal(const RationProblem& problem, std::size_t n);

// `GETPIX` of a nutrient, ratio or group row from its fixed, lower, upper and solution cells: only after a
// solve that found an optimum and with a solution, the down arrow on the fixed value or the lower limit,
// the up arrow on the upper limit (which wins when both limits are given); "on" within 0.0005.
LimitPicture limitRowPicture(const RationProblem& problem, std::string_view fixed, std::string_view lower,
                             std::string_view upper, std::string_view solution);

// The nutrient window's commands that its menus enable by the ration's state.
struct NutrientMenuState {
    bool nrcModels = false;     // "&NRC-BM İhtiyaç Tahminleri": a ration in nutrient system 1
    bool inraModels = false;    // "&INRA-BM İhtiyaç Tahminleri": a ration in another system
    bool animalDesc = false;    // "&Hayvan Tanımı": the ration has an animal description
    bool feedShares = false;    // "Yem Mad. Katılım &Oranları": after a solve
    bool rationRatios = false;  // "&Rasyon Düzeltme Verileri": after a solve under NRC 2001 or 2000 beef
    bool intakeMargin = false;  // "&KMT Emniyet Marjları": the intake row holds a value
    bool solve = false;         // "&Çözüm": the ration can be solved
    bool operator==(const NutrientMenuState&) const = default;
};
// The menu state when the window opens, and after every solve or requirement transfer. A pane offers
// the requirement models whether or not a ration file is open, and the ration ratios only in nutrient
// system 1.
NutrientMenuState nutrientMenuState(const RationProblem& problem, bool rationOpen,
                                    NutrientGrid grid = NutrientGrid::Window);

}  // namespace navo
