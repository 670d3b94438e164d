#include "core/nutrition/nrc/nrc_sample_ration.h"

#include <algorithm>

#include "core/common/number_cell_text.h"
#include "core/common/prompter.h"
#include "core/common/rounded_shares.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/number_field.h"

namespace navo {

namespace {

double amountOf(const SampleRow& row) {
    return numberTextValue(row[RYM_MIKT]);
}

double columnSum(const std::vector<SampleRow>& rows, std::size_t column) {
    double sum = 0;
    for (const auto& row : rows) sum += numberTextValue(row[column]);
    return sum;
}

double dryMatterOf(const std::vector<double>& dryMatter, std::size_t row) {
    return row < dryMatter.size() ? dryMatter[row] : 0.0;
}

// A total as a footer: 11 blanks when it is 0.
std::string footerText(double total, unsigned decimals) {
    return total == 0 ? kBlankCell : roundedNumberText(total, decimals);
}

}  // namespace

// ---- Computations.

std::string CALCTOTDM(const std::vector<SampleRow>& rows) {
    return footerText(columnSum(rows, RYM_MIKT), 3);
}

std::string CALCTOTPRC(const std::vector<SampleRow>& rows) {
    return footerText(MROUND(columnSum(rows, RYM_PERC), 2), 2);
}

std::string CALCTOTPRIC(const std::vector<SampleRow>& rows, const std::vector<double>& dryMatter,
                        bool dmBase) {
    double total = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (isBlank(rows[i][RYM_PRIC])) continue;
        double asFed = amountOf(rows[i]);
        if (dmBase) {
            const double dm = dryMatterOf(dryMatter, i);
            asFed = dm == 0 ? 0.0 : asFed / (dm / 100);
        }
        total += MROUND(numberTextValue(rows[i][RYM_PRIC]) * asFed, 2);
    }
    if (total != 0) total = MROUND(total, 2);
    return footerText(total, 2);
}

std::string KAYMIKT(const std::vector<SampleRow>& rows) {
    return roundedNumberText(columnSum(rows, RYM_MIKT), 3);
}

std::string KAYYUZDE(const std::vector<SampleRow>& rows) {
    return roundedNumberText(columnSum(rows, RYM_PERC), 2);
}

std::optional<SamplePercents> samplePercents(const std::vector<SampleRow>& rows, double total) {
    if (total == 0) return std::nullopt;
    // Rounded together, so that the column and its footer add up to 100.00 as every share column does.
    std::vector<double> amounts;
    for (const auto& row : rows) amounts.push_back(amountOf(row));
    SamplePercents out;
    double sum = 0;
    for (const double p : sharesOfWhole(amounts, total, 100, 2)) {
        out.percents.push_back(roundedNumberText(p, 2));
        sum += p;
    }
    out.footer = footerText(MROUND(sum, 2), 2);
    return out;
}

std::vector<std::string> sampleAmounts(const std::vector<SampleRow>& rows, double total) {
    std::vector<double> amounts;
    for (const auto& row : rows) amounts.push_back(numberTextValue(row[RYM_PERC]) / 100 * total);
    std::vector<std::string> out;
    for (const double a : partsOfTotal(amounts, total, 3)) out.push_back(roundedNumberText(a, 3));
    return out;
}

SampleConversion sampleToDryMatter(const std::vector<SampleRow>& rows, const std::vector<double>& dryMatter) {
    SampleConversion out;
    double total = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double dm = amountOf(rows[i]) * (dryMatterOf(dryMatter, i) / 100);
        out.amounts.push_back(roundedNumberText(dm, 3));
        total += dm;
    }
    out.footer = roundedNumberText(total, 3);
    return out;
}

SampleConversion sampleToAsFed(const std::vector<SampleRow>& rows, const std::vector<double>& dryMatter) {
    SampleConversion out;
    double total = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double dm = dryMatterOf(dryMatter, i);
        if (dm == 0) {
            out.amounts.push_back(roundedNumberText(0, 3));
            continue;
        }
        const double asFed = amountOf(rows[i]) / (dm / 100);
        out.amounts.push_back(roundedNumberText(asFed, 3));
        total += asFed;
    }
    out.footer = roundedNumberText(total, 3);
    return out;
}

// ---- The animal.

std::optional<Nrc2001Animal> sampleAnimalType(const std::vector<std::string>& lines) {
    if (lines.empty()) return std::nullopt;
    const std::string& first = lines.front();
    if (first.find("Buzağı/Dana") != std::string::npos) return Nrc2001Animal::YoungCalf;
    if (first.find("Damızlık Düve") != std::string::npos) return Nrc2001Animal::ReplacementHeifer;
    if (first.find("Süt Veren İnek") != std::string::npos) return Nrc2001Animal::LactatingCow;
    if (first.find("Kurudaki İnek") != std::string::npos) return Nrc2001Animal::DryCow;
    return std::nullopt;
}

namespace {

using P1 = Nrc2001Page1;
using P2 = Nrc2001Page2;
using P3 = Nrc2001Page3;

// The English key of a list choice (1-based item), empty outside the list.
template <std::size_t N>
std::string keyOf(const Nrc2001PageValues& v, int page, std::size_t i,
                  const std::array<const char*, N>& keys) {
    const int item = wholeNumberFromText(nrc2001PageText(v, page, i));
    return item >= 1 && item <= static_cast<int>(N) ? keys[static_cast<std::size_t>(item - 1)] : "";
}

constexpr std::array<const char*, 2> kTopographyKeys = {"Flat Terrain", "Hilly"};
constexpr std::array<const char*, 4> kCoatKeys = {"Clean/Dry", "Some Mud", "Wet/Matted",
                                                  "Covered with Snow/Mud"};
constexpr std::array<const char*, 3> kHeatStressKeys = {"None", "Rapid/Shallow", "Open Mouth"};

std::string elementText(const std::vector<Nrc2001Element>& data, std::size_t element) {
    if (element == 0 || element > data.size()) return {};
    const auto* text = std::get_if<std::string>(&data[element - 1]);
    return text ? *text : std::string{};
}

std::string trimmed(const std::vector<Nrc2001Element>& data, std::size_t element) {
    return trimText(elementText(data, element));
}

std::string leftTrimmed(const std::vector<Nrc2001Element>& data, std::size_t element) {
    return std::string(trimLeftBlanks(elementText(data, element)));
}

}  // namespace

SampleAnimal sampleAnimalFromPages(const Nrc2001PageValues& v) {
    SampleAnimal out;
    const auto animal = nrc2001PageAnimal(v).value_or(Nrc2001Animal::LactatingCow);
    if (animal == Nrc2001Animal::YoungCalf) {
        out.data = {std::string("Young Calf"), nrc2001PageText(v, 0, P1::CalfWeight),
                    nrc2001PageText(v, 0, P1::CalfTemperature), nrc2001PageText(v, 0, P1::Gain)};
        out.lines = sampleDescriptionLines(out.data);
        out.pages = nrc2001Remembered(v);
        return out;
    }
    std::vector<Nrc2001Element> a(32, std::string{});
    const auto set = [&a](std::size_t element, Nrc2001Element value) { a[element - 1] = std::move(value); };
    const auto tick = [&v](int page, std::size_t i) { return nrc2001IsTrue(nrc2001PageText(v, page, i)); };
    set(2, nrc2001PageText(v, 0, P1::Age));
    set(3, nrc2001PageText(v, 0, P1::Weight));
    set(4, nrc2001PageText(v, 0, P1::DaysPregnant));
    set(5, nrc2001PageText(v, 0, P1::Condition));
    set(6, nrc2001PageText(v, 0, P1::CalvingAge));
    set(7, nrc2001PageText(v, 0, P1::CalvingInterval));
    set(8, nrc2001PageText(v, 1, P2::MatureWeight));
    set(9, tick(1, P2::MatureFromBreed));
    set(10, nrc2001PageText(v, 1, P2::BirthWeight));
    set(11, tick(1, P2::BirthFromMature));
    set(12, keyOf(v, 1, P2::Breed, kNrc2001Breeds));
    set(13, nrc2001PageText(v, 2, P3::Temperature));
    set(14, nrc2001PageText(v, 2, P3::PrevTemperature));
    set(15, nrc2001PageText(v, 2, P3::WindSpeed));
    const bool grazing = tick(2, P3::Grazing);
    set(16, grazing);
    if (grazing) {
        set(17, keyOf(v, 2, P3::Topography, kTopographyKeys));
        set(18, nrc2001PageText(v, 2, P3::Distance));
        set(19, nrc2001PageText(v, 2, P3::Trips));
    }
    set(20, keyOf(v, 2, P3::Coat, kCoatKeys));
    set(21, keyOf(v, 2, P3::HeatStress, kHeatStressKeys));
    set(22, nrc2001PageText(v, 2, P3::HairDepth));
    // Night cooling: "Hayır" (item 1) is no, every other choice yes.
    set(23, wholeNumberFromText(nrc2001PageText(v, 2, P3::NightCooling)) != 1);
    switch (animal) {
        case Nrc2001Animal::ReplacementHeifer:
            set(1, std::string("Replacement Heifer"));
            set(24, nrc2001PageText(v, 0, P1::Gain));
            set(25, tick(0, P1::GainFromModel));
            break;
        case Nrc2001Animal::LactatingCow:
            set(1, std::string("Lactating Cow"));
            set(26, nrc2001PageText(v, 0, P1::DaysInMilk));
            set(27, nrc2001PageText(v, 0, P1::Lactation));
            set(28, nrc2001PageText(v, 1, P2::MilkYield));
            set(29, nrc2001PageText(v, 1, P2::MilkFat));
            set(30, nrc2001PageText(v, 1, P2::MilkProtein));
            set(31, tick(1, P2::TrueProtein));
            set(32, nrc2001PageText(v, 1, P2::MilkLactose));
            break;
        default:
            set(1, std::string("Dry Cow"));
            break;
    }
    out.data = std::move(a);
    out.lines = sampleDescriptionLines(out.data);
    out.pages = nrc2001Remembered(v);
    return out;
}

std::vector<std::string> sampleDescriptionLines(const std::vector<Nrc2001Element>& d) {
    const std::string type = trimmed(d, 1);
    if (type == "Young Calf")
        return {"Tipi: Buzağı/Dana", "Canlı Ağırlık (Kg): " + trimmed(d, 2),
                "İstenen Ağırlık Artışı (g/Gün): " + trimmed(d, 4), "Çevre Sıcaklığı (oC): " + trimmed(d, 3)};
    if (type == "Replacement Heifer")
        return {"Tipi: Damızlık Düve",
                "Yaş (Ay): " + leftTrimmed(d, 2),
                "Genotipi: " + leftTrimmed(d, 12),
                "Canlı Ağırlık (Kg): " + trimmed(d, 3),
                "Kondüsyon Skoru (KS): " + trimmed(d, 5),
                "İstenen Ağırlık Artışı (g/Gün): " + trimmed(d, 24),
                "Gebelikte Gün Sayısı: " + trimmed(d, 4)};
    if (type == "Lactating Cow")
        return {"Tipi: Gebe/Süt Veren İnek",
                "Yaş (Ay): " + trimmed(d, 2),
                "Genotipi: " + trimmed(d, 12),
                "Canlı Ağırlık (Kg): " + trimmed(d, 3),
                "Kondüsyon Skoru (KS): " + trimmed(d, 5),
                "Süt Verim Süresi (gün): " + trimmed(d, 26),
                "Süt Verimi (Kg/gün): " + trimmed(d, 28),
                "Süt Yağ Testi (%): " + trimmed(d, 29),
                "Gebelikte Gün Sayısı: " + trimmed(d, 4),
                "Laktasyon Sayısı: " + trimmed(d, 27)};
    if (type == "Dry Cow")
        return {"Tipi: Kurudaki İnek",
                "Genotipi: " + leftTrimmed(d, 12),
                "Yaş (Ay): " + leftTrimmed(d, 2),
                "Canlı Ağırlık (Kg): " + trimmed(d, 3),
                "Kondüsyon Skoru (KS): " + trimmed(d, 5),
                "Gebelikte Gün Sayısı: " + trimmed(d, 4)};
    return {};
}

// ---- The sample ration.

int NrcSampleRation::addListener(Listener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void NrcSampleRation::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void NrcSampleRation::notify(const SampleRowsChange& change) const {
    const auto listeners = listeners_;  // a listener may remove itself
    for (const auto& [id, listener] : listeners) listener(change);
}

std::string NrcSampleRation::cell(std::size_t row, std::size_t column) const {
    if (row >= rows_.size() || column >= kSampleColumns) return {};
    return rows_[row][column];
}

bool NrcSampleRation::setCell(std::size_t row, std::size_t column, std::string text) {
    if (row >= rows_.size() || column < RYM_MIKT || column >= kSampleColumns) return false;
    if (rows_[row][column] == text) return true;
    rows_[row][column] = std::move(text);
    notify({SampleRowsChange::Kind::Cells, row, 1});
    changed_ = true;
    totalAfterEdit(column);
    return true;
}

void NrcSampleRation::totalAfterEdit(std::size_t column) {
    if (column == RYM_MIKT) amountFooter_ = CALCTOTDM(rows_);
    if (column == RYM_PERC) percentFooter_ = CALCTOTPRC(rows_);
    // The cost is that of the amounts shown: a typed, cut or pasted amount changes it as a price does.
    if (column == RYM_MIKT || column == RYM_PRIC) costFooter_ = CALCTOTPRIC(rows_, dryMatter(), dmBase_);
    stateChanged();
}

bool NrcSampleRation::removeRows(std::size_t at, std::size_t count) {
    if (count == 0 || at + count > rows_.size()) return false;
    notify({SampleRowsChange::Kind::AboutToRemove, at, count});
    const auto first = static_cast<std::ptrdiff_t>(at);
    const auto last = static_cast<std::ptrdiff_t>(at + count);
    rows_.erase(rows_.begin() + first, rows_.begin() + last);
    if (at < feeds_.size())
        feeds_.erase(feeds_.begin() + first,
                     feeds_.begin() + std::min<std::ptrdiff_t>(last, std::ssize(feeds_)));
    notify({SampleRowsChange::Kind::Removed, at, count});
    // A deletion is a change of the ration, whatever follows it.
    changed_ = true;
    amountFooter_ = CALCTOTDM(rows_);
    costFooter_ = CALCTOTPRIC(rows_, dryMatter(), dmBase_);
    stateChanged();
    return true;
}

std::vector<double> NrcSampleRation::dryMatter() const {
    std::vector<double> out;
    out.reserve(feeds_.size());
    for (const auto& feed : feeds_) out.push_back(feed.size() > 5 ? asNumber(feed[5]) : 0.0);
    return out;
}

void NrcSampleRation::addFeeds(std::vector<SampleFeedRow> feeds) {
    if (feeds.empty()) return;
    const std::size_t at = rows_.size();
    notify({SampleRowsChange::Kind::AboutToInsert, at, feeds.size()});
    for (auto& feed : feeds) {
        SampleRow row{"", "", kBlankCell, kBlankCell, kBlankCell};
        if (!feed.empty()) row[RYM_CODE] = formatFixed(asNumber(feed[0]), 0);
        if (feed.size() > 1) row[RYM_NAME] = asString(feed[1]);
        rows_.push_back(std::move(row));
        feeds_.push_back(std::move(feed));
    }
    notify({SampleRowsChange::Kind::Inserted, at, rows_.size() - at});
    changed_ = true;
    refreshFooters();
}

void NrcSampleRation::load(std::vector<SampleRow> rows, std::vector<SampleFeedRow> feeds) {
    rows_ = std::move(rows);
    feeds_ = std::move(feeds);
    notify({SampleRowsChange::Kind::Reset});
    refreshFooters();
}

void NrcSampleRation::clear() {
    rows_.clear();
    feeds_.clear();
    notify({SampleRowsChange::Kind::Reset});
    amountFooter_.clear();
    percentFooter_.clear();
    costFooter_.clear();
    lines_.clear();
    pages_ = {};
    animalSet_ = false;
    dmBase_ = true;
    changed_ = false;
    stateChanged();
}

void NrcSampleRation::setAmountFooter(std::string text) {
    amountFooter_ = std::move(text);
    stateChanged();
}

void NrcSampleRation::refreshFooters() {
    if (animalSet_ && !rows_.empty()) {
        amountFooter_ = KAYMIKT(rows_);
        percentFooter_ = KAYYUZDE(rows_);
        costFooter_ = CALCTOTPRIC(rows_, dryMatter(), dmBase_);
    } else {
        amountFooter_.clear();
        percentFooter_.clear();
        costFooter_.clear();
    }
    stateChanged();
}

void NrcSampleRation::writeColumn(std::size_t column, const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < rows_.size() && i < texts.size(); ++i) rows_[i][column] = texts[i];
    if (!rows_.empty()) notify({SampleRowsChange::Kind::Cells, 0, 0});
}

bool NrcSampleRation::CALCPRCDM(Prompter& prompter) {
    const auto percents = samplePercents(rows_, numberTextValue(amountFooter_));
    if (!percents) {
        prompter.show(MessageKind::Information, kSampleCaption, kEnterAmountsFirst);
        return false;
    }
    writeColumn(RYM_PERC, percents->percents);
    percentFooter_ = percents->footer;
    changed_ = true;
    stateChanged();
    return true;
}

bool NrcSampleRation::CALCACTDM(Prompter& prompter) {
    const double total = numberTextValue(amountFooter_);
    if (total == 0) {
        prompter.show(MessageKind::Information, kSampleCaption, kEnterAmountsFirst);
        return false;
    }
    if (MROUND(numberTextValue(percentFooter_), 2) != 100.0) {
        prompter.show(MessageKind::Information, kSampleCaption, kCompletePercents);
        return false;
    }
    writeColumn(RYM_MIKT, sampleAmounts(rows_, total));
    // The cost belongs to the amounts shown: rescaled amounts cost what they cost when read again.
    costFooter_ = CALCTOTPRIC(rows_, dryMatter(), dmBase_);
    changed_ = true;
    stateChanged();
    return true;
}

bool NrcSampleRation::distributeTotal(std::string total, Prompter& prompter) {
    amountFooter_ = std::move(total);
    if (CALCACTDM(prompter)) return true;
    amountFooter_ = CALCTOTDM(rows_);
    stateChanged();
    return false;
}

bool NrcSampleRation::setDmBase(bool dmBase, Prompter& prompter) {
    if (dmBase == dmBase_) return false;
    dmBase_ = dmBase;
    changed_ = true;
    if (!rows_.empty()) {
        const SampleConversion c =
            dmBase ? sampleToDryMatter(rows_, dryMatter()) : sampleToAsFed(rows_, dryMatter());
        writeColumn(RYM_MIKT, c.amounts);
        amountFooter_ = c.footer;
        CALCPRCDM(prompter);
    }
    stateChanged();
    return true;
}

const std::vector<Nrc2001Element>& NrcSampleRation::animalData() const {
    return sampleAnimalType(lines_) == Nrc2001Animal::YoungCalf ? calf_ : adult_;
}

void NrcSampleRation::describe(SampleAnimal animal) {
    if (!animal.data.empty()) {
        const auto* key = std::get_if<std::string>(&animal.data.front());
        (key && *key == "Young Calf" ? calf_ : adult_) = std::move(animal.data);
    }
    lines_ = std::move(animal.lines);
    pages_ = std::move(animal.pages);
    animalSet_ = !lines_.empty();
    changed_ = true;
    refreshFooters();
}

void NrcSampleRation::setAnimalAsRead(std::vector<std::string> lines, std::vector<Nrc2001Element> data) {
    animalSet_ = !lines.empty() && !data.empty();
    lines_ = std::move(lines);
    pages_ = {};
    if (!data.empty()) {
        const auto* key = std::get_if<std::string>(&data.front());
        (key && *key == "Young Calf" ? calf_ : adult_) = std::move(data);
    }
    stateChanged();
}

void NrcSampleRation::setChanged(bool changed) {
    if (changed_ == changed) return;
    changed_ = changed;
    stateChanged();
}

void NrcSampleRation::stateChanged() {
    if (onStateChanged) onStateChanged();
}

RequirementSet sampleTransferSet(RequirementSet rows, const NrcSampleRation& ration) {
    rows.lines = ration.aAniDescLines();
    rows.record = Nrc2001Record{ration.describedPages()};
    return rows;
}

}  // namespace navo
