#include "core/nutrition/nasem/nasem_sample_ration.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/common/messages.h"
#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/prompter.h"
#include "core/common/rounded_shares.h"
#include "core/common/utf8_text.h"
#include "core/dialogs/picker_commands.h"
#include "core/library/reference_matrix.h"
#include "core/nutrition/nasem/nasem_animal_form.h"
#include "core/nutrition/nasem/nasem_library.h"
#include "core/nutrition/sample_ration_limits.h"

namespace navo {

namespace {

// The value of a number text; 0 for blanks.
double val(std::string_view text) {
    return numberTextValue(text);
}

// `Str`(x, 11, d): x right-aligned in 11 characters with d decimals.
std::string text(double x, unsigned d) {
    return roundedNumberText(x, d);
}

// A footer of a total: blank when the total is zero.
std::string totalText(double total, unsigned d) {
    return total == 0 ? kBlankCell : text(total, d);
}

void inform(Prompter& prompter, std::string_view message) {
    prompter.show(MessageKind::Information, kNasemCaption, message);
}

}  // namespace

// ---- Feeds

double NasemSampleFeed::FD_DM() const {
    return value("Fd_DM");
}

double NasemSampleFeed::value(std::string_view libraryCode) const {
    for (const auto& [c, v] : record.values)
        if (c == libraryCode) return v.value_or(0.0);
    return 0;
}

NasemSampleFeed sampleFeedOf(NasemLibraryRecord record) {
    NasemSampleFeed f;
    f.code = std::to_string(static_cast<long long>(std::llround(record.Fd_Index)));
    f.name = record.Fd_Name;
    f.amount = f.percent = f.price = kBlankCell;
    f.record = std::move(record);
    return f;
}

// ---- Description lines and the estimates

std::optional<std::vector<std::string>> nasemDescriptionLines(const AnimalDescription& a) {
    const auto both = [&](std::size_t n) { return std::string(trimBlanks(a.item(n))); };
    const auto left = [&](std::size_t n) { return std::string(trimLeftBlanks(a.item(n))); };
    const std::string type(trimBlanks(a.item(1)));
    if (type == "Buzağı")
        return std::vector<std::string>{"Type: Calf", "Buzağı Doğum Ağırlığı (Kg): " + both(17),
                                        "Çevre Sıcaklığı (oC): " + both(12)};
    if (type == "Kurudaki İnek")
        return std::vector<std::string>{"Tipi: Kurudaki İnek",
                                        "Genotip: " + left(2),
                                        "Yaş (Ay): " + left(5),
                                        "Canlı Ağırlık (Kg): " + both(6),
                                        "Kondisyon Skoru (KS): " + both(7),
                                        "Gebelikte Gün Sayısı: " + both(11)};
    // A cow in milk, and "Diğer" (a grown animal of no fixed state that the report runs with everything a
    // cow in milk reads), under their own first line.
    const auto milkLines = [&](std::string_view first) {
        return std::vector<std::string>{std::string(first),
                                        "Genotip: " + both(2),
                                        "Yaş (ay): " + both(5),
                                        "Canlı Ağırlık (Kg): " + both(6),
                                        "Kondisyon Skoru (KS): " + both(7),
                                        "Süt Verim. Gün (gün): " + both(9),
                                        "Süt Verimi (Kg/gün): " + both(21),
                                        "Süt Yağı (%): " + both(24),
                                        "Gebelikte Gün: " + both(11)};
    };
    if (type == kNasemLactatingCow) return milkLines(kNasemLactatingCowLine);
    if (type == "Düve")
        return std::vector<std::string>{"Tip: Düve",
                                        "Yaş (ay): " + left(5),
                                        "Genotip: " + left(2),
                                        "Canlı Ağırlık (Kg): " + both(6),
                                        "Kondisyo Skoru (CS): " + both(7),
                                        "Gebelikte Gün: " + both(11)};
    // "Diğer" has its own lines, with its growth, never those of the animal described before it.
    if (type == kNasemOther) {
        auto lines = milkLines(kNasemOtherLine);
        lines.push_back("Büyüme Hızı (Kg/gün): " + both(19));
        return lines;
    }
    return std::nullopt;
}

double nasemIntakeFromAnimal(const AnimalDescription& animal) {
    // The model's inputs: true protein (crude protein x 0.95) and the parity of the herd (1 for first
    // calvers only, 2 for none), of which the equation takes parity - 1.
    const NasemAnimal a = nasemAnimalFrom(animal);
    const double P = std::clamp(a.An_Parity_rl - 1, 0.0, 1.0);
    const double NEmilk = a.Trg_MilkLacp == 0
                              ? 0.36 + 0.0969 * a.Trg_MilkFatp
                              : 0.0929 * a.Trg_MilkFatp + 0.0585 * a.Trg_MilkTPp + 0.0395 * a.Trg_MilkLacp;
    const double MilkE = NEmilk * a.Trg_MilkProd;
    const double dmi = (3.7 + 5.7 * P + 0.305 * MilkE + 0.022 * a.An_BW + (-0.689 - 1.87 * P) * a.An_BCS) *
                       (1 - (0.212 + 0.136 * P) * std::exp(-0.053 * a.An_LactDay));
    return MROUND(dmi, 3);
}

NasemFibre nasemFibre(const std::vector<NasemFibreFeed>& feeds) {
    // A feed's digestibility of NDF at 48 h when the library has none.
    constexpr double kUsualDNDF48 = 48.3;
    double dm = 0, ndf = 0, adf = 0, forageNdf = 0, forageDigestedNdf = 0;
    for (const NasemFibreFeed& f : feeds) {
        const double forage = 1 - f.conc / 100;
        const double feedNdf = f.ndf / 100 * f.dmKg;
        dm += f.dmKg;
        ndf += feedNdf;
        adf += f.adf / 100 * f.dmKg;
        forageNdf += forage * feedNdf;
        forageDigestedNdf += forage * feedNdf * (f.dndf48 == 0 ? kUsualDNDF48 : f.dndf48) / 100;
    }
    NasemFibre r;
    r.FNDF = dm == 0 ? 0 : forageNdf / dm * 100;
    r.R = ndf == 0 ? 0 : adf / ndf;
    r.FNDFD = forageNdf == 0 ? 0 : forageDigestedNdf / forageNdf * 100;
    return r;
}

double nasemIntakeFromFibre(const NasemFibre& f, double MY) {
    const double dmi = 12.0 - 0.107 * f.FNDF + 8.17 * f.R + 0.0253 * f.FNDFD -
                       0.328 * (f.R - 0.602) * (f.FNDFD - 48.3) + 0.225 * MY +
                       0.0039 * (f.FNDFD - 48.3) * (MY - 33.1);
    return MROUND(dmi, 3);
}

// ---- Notices

NasemSampleRation::Batch::~Batch() {
    if (--r_.batchDepth_ == 0 && r_.batchPending_) {
        r_.batchPending_ = false;
        r_.notify({NasemChange::Kind::Reset});
    }
}

int NasemSampleRation::addListener(Listener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void NasemSampleRation::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void NasemSampleRation::notify(NasemChange change) {
    if (batchDepth_ > 0) {
        batchPending_ = true;
        return;
    }
    const auto listeners = listeners_;  // a listener may remove itself
    for (const auto& [id, listener] : listeners) listener(change);
}

bool NasemSampleRation::trial(const std::function<bool()>& step) {
    Data saved = d_;
    const Batch batch(*this);
    batchPending_ = true;
    if (step()) return true;
    d_ = std::move(saved);
    return false;
}

// ---- Cells and flags

const std::string& NasemSampleRation::cell(std::size_t row, NasemColumn column) const {
    const NasemSampleFeed& f = d_.feeds.at(row);
    switch (column) {
        case NasemColumn::RYM_CODE:
            return f.code;
        case NasemColumn::RYM_NAME:
            return f.name;
        case NasemColumn::RYM_MIKT:
            return f.amount;
        case NasemColumn::RYM_PERC:
            return f.percent;
        case NasemColumn::RYM_PRIC:
            break;
    }
    return f.price;
}

std::string& NasemSampleRation::cellRef(std::size_t row, NasemColumn column) {
    return const_cast<std::string&>(cell(row, column));
}

std::string NasemSampleRation::footer(NasemColumn column) const {
    switch (column) {
        case NasemColumn::RYM_CODE:
            return "#";
        case NasemColumn::RYM_NAME:
            return padRight("Toplam:", 35);
        case NasemColumn::RYM_MIKT:
            return d_.amountFooter.empty() ? kBlankCell : d_.amountFooter;
        case NasemColumn::RYM_PERC:
            return d_.percentFooter.empty() ? kBlankCell : d_.percentFooter;
        case NasemColumn::RYM_PRIC:
            break;
    }
    return d_.costFooter.empty() ? kBlankCell : d_.costFooter;
}

void NasemSampleRation::setVGCHANGE(bool changed) {
    d_.lDataChanged = changed;
    notifyState();
}

void NasemSampleRation::SONKONT() {
    if (!d_.GIRDEG) return;
    d_.lDataChanged = true;
    d_.GIRDEG = false;
    notifyState();
}

void NasemSampleRation::setSampleFile(std::filesystem::path file) {
    d_.sampleFile = std::move(file);
    notifyState();
}

void NasemSampleRation::describeAnimal(const AnimalDescription& animal) {
    d_.lDataChanged = true;
    d_.animal = animal;
    if (auto lines = nasemDescriptionLines(animal)) d_.descLines = std::move(*lines);
    if (!d_.descLines.empty()) d_.animalDefined = true;
    notifyState();
}

void NasemSampleRation::clear() {
    const Batch batch(*this);
    d_.feeds.clear();
    d_.descLines.clear();
    d_.sampleFile.clear();
    d_.amountFooter = d_.percentFooter = d_.costFooter = kBlankCell;
    notify({NasemChange::Kind::Reset});
}

void NasemSampleRation::load(std::vector<NasemSampleFeed> feeds, bool dmBasis,
                             std::optional<AnimalDescription> animal, std::vector<std::string> descLines,
                             std::filesystem::path file, bool changed) {
    const Batch batch(*this);
    d_.feeds = std::move(feeds);
    d_.lDMBasis = dmBasis;
    if (animal) d_.animal = std::move(animal);
    d_.descLines = std::move(descLines);
    d_.animalDefined = d_.animal.has_value() && !d_.descLines.empty();
    d_.sampleFile = std::move(file);
    d_.lDataChanged = changed;
    d_.GIRDEG = false;
    d_.amountFooter = d_.percentFooter = d_.costFooter = kBlankCell;
    // The file keeps no intake source: the previous file's choice does not carry over, the set-up ticks
    // the user's total, and an estimate that the stored amounts were scaled to is recognised.
    d_.source = NasemIntakeSource::None;
    // Estimates of an animal the run refuses show nothing, not figures computed from a value past its
    // range.
    if (refusedAnimal()) {
        d_.estimate1.clear();
        d_.estimate2.clear();
    }
    notify({NasemChange::Kind::Reset});
    rebuild();
    recogniseIntakeSource();
}

void NasemSampleRation::recogniseIntakeSource() {
    if (d_.source != NasemIntakeSource::CB_USERSPECIFIED || !lactatingCow() || refusedAnimal()) return;
    const std::vector<double> dmKg = feedDryMatter();
    double total = 0;
    for (double kg : dmKg) total += kg;
    // A run scales the amounts to the estimate and rounds each to 3 decimals, and a switch to the as-fed
    // basis rounds them once more: the stored total lies within a unit of the last decimal per feed of it.
    const double tolerance = static_cast<double>(dmKg.size()) * 0.001 + 1e-9;
    const auto matches = [&](double estimate) {
        return estimate > 0 && std::abs(total - estimate) <= tolerance;
    };
    const double fromAnimal = nasemIntakeFromAnimal(*d_.animal);
    if (matches(fromAnimal)) {
        d_.source = NasemIntakeSource::CB_UTHIS_ESTIM1;
        d_.estimate1 = text(fromAnimal, 3);
        notifyState();
        return;
    }
    const double fromFibre = intakeFromFibre(dmKg);
    if (matches(fromFibre)) {
        d_.source = NasemIntakeSource::CB_UTHIS_ESTIM2;
        d_.estimate2 = text(fromFibre, 3);
        notifyState();
    }
}

std::optional<NasemAnimalProblem> NasemSampleRation::refusedAnimal() const {
    if (!d_.animal) return std::nullopt;
    return nasemAnimalRefusal(*d_.animal);
}

bool NasemSampleRation::estimateRefused(std::string& estimate, Prompter& prompter) {
    const auto refused = refusedAnimal();
    if (!refused) return false;
    estimate.clear();
    notifyState();
    prompter.show(MessageKind::Error, kNasemCaption, refused->message);
    return true;
}

bool NasemSampleRation::lactatingCow() const {
    return d_.animalDefined && d_.animal && trimBlanks(d_.animal->item(1)) == kNasemLactatingCow;
}

std::vector<double> NasemSampleRation::feedDryMatter() const {
    std::vector<double> dmKg;
    for (const NasemSampleFeed& f : d_.feeds)
        dmKg.push_back(d_.lDMBasis ? val(f.amount) : val(f.amount) * (f.FD_DM() / 100));
    return dmKg;
}

double NasemSampleRation::intakeFromFibre(const std::vector<double>& dmKg) const {
    std::vector<NasemFibreFeed> feeds;
    for (std::size_t i = 0; i < d_.feeds.size() && i < dmKg.size(); ++i) {
        const NasemSampleFeed& f = d_.feeds[i];
        feeds.push_back(
            {dmKg[i], f.record.Fd_Conc, f.value("Fd_NDF"), f.value("Fd_ADF"), f.value("Fd_DNDF48")});
    }
    return nasemIntakeFromFibre(nasemFibre(feeds), nasemAnimalFrom(*d_.animal).Trg_MilkProd);
}

void NasemSampleRation::markSaved() {
    d_.lDataChanged = false;
    d_.GIRDEG = false;
    notifyState();
}

void NasemSampleRation::closeFile() {
    const Batch batch(*this);
    // Nothing of the closed file stays behind: its animal would otherwise be taken by a file read later
    // that holds description lines without one, and its intake totals and source would still show.
    d_ = Data{};
    d_.amountFooter = d_.percentFooter = d_.costFooter = kBlankCell;
    notify({NasemChange::Kind::Reset});
}

// ---- The grid's steps

bool NasemSampleRation::typeCell(std::size_t row, NasemColumn column, std::string_view typed) {
    if (!editable(column) || row >= d_.feeds.size()) return false;
    const TypedNumber n = readTypedNumber(typed, NumberSign::Unsigned);
    std::string cell = kBlankCell;
    if (n.status != NumberTextStatus::Blank) {
        // No number, a sign or a whole part too long for the cell: nothing is stored.
        const std::optional<std::string> number =
            typedNumberText(typed, decimals(column), NumberSign::Unsigned, unit(column));
        if (!number) return false;
        cell = *number;
    }
    cellRef(row, column) = std::move(cell);
    d_.GIRDEG = true;
    notify({NasemChange::Kind::Cells, row, 1});
    columnTotal(column);
    notifyState();
    return true;
}

void NasemSampleRation::columnTotal(NasemColumn column) {
    if (column == NasemColumn::RYM_MIKT) CALCTOTMAD();
    if (column == NasemColumn::RYM_PERC) CALCTOTPRC();
    // The cost is that of the amounts shown: a typed, cut, pasted or cleared amount changes it as a
    // price does.
    if (column == NasemColumn::RYM_MIKT || column == NasemColumn::RYM_PRIC) CALCTOTPRIC();
}

bool NasemSampleRation::setBasis(bool dryMatter, Prompter& prompter) {
    if (dryMatter == d_.lDMBasis) return false;
    const Batch batch(*this);
    d_.lDMBasis = dryMatter;
    if (dryMatter)
        CONVTODM(prompter);
    else
        CONVTOAF(prompter);
    d_.lDataChanged = true;
    notifyState();
    return true;
}

void NasemSampleRation::CONVTODM(Prompter& prompter) {
    if (d_.feeds.empty()) return;
    {
        const Batch batch(*this);
        double total = 0;
        for (NasemSampleFeed& f : d_.feeds) {
            const double d = val(f.amount) * f.FD_DM() / 100;
            f.amount = text(MROUND(d, 3), 3);
            total += d;
        }
        d_.amountFooter = text(MROUND(total, 3), 3);
        d_.GIRDEG = true;
        notify({NasemChange::Kind::Reset});
    }
    CALCPRCDM(prompter);
}

void NasemSampleRation::CONVTOAF(Prompter& prompter) {
    if (d_.feeds.empty()) return;
    {
        const Batch batch(*this);
        double total = 0;
        for (NasemSampleFeed& f : d_.feeds) {
            if (f.FD_DM() == 0) {
                f.amount = text(0, 3);
                continue;
            }
            const double a = val(f.amount) / (f.FD_DM() / 100);
            f.amount = text(MROUND(a, 3), 3);
            total += a;
        }
        total = MROUND(total, 3);
        d_.amountFooter = text(total, 3);
        // With no as-fed total the ration's dry-matter share cannot be told: 0 rather than a division
        // by zero.
        if (d_.TDMFED != 0) d_.RDMPERC = total == 0 ? 0 : d_.TDMFED / total * 100;
        d_.TAFFED = total;
        d_.GIRDEG = true;
        notify({NasemChange::Kind::Reset});
    }
    CALCPRCAF(prompter);
}

bool NasemSampleRation::CALCACTDM(Prompter& prompter) {
    double base = val(d_.amountFooter);
    if (base == 0) base = d_.TDMFED;
    if (base == 0) {
        inform(prompter, kNasemNoAmounts);
        return false;
    }
    // Percentages typed or computed to 2 decimals seldom add up to exactly 100 (3 x 33.33): a total
    // within half a unit of the last decimal per row counts, and the amounts follow the shares of it.
    const double percentTotal = val(d_.percentFooter);
    const double tolerance = static_cast<double>(d_.feeds.size()) * 0.005 + 1e-9;
    if (percentTotal == 0 || std::abs(percentTotal - 100) > tolerance) {
        inform(prompter, kNasemPercentNot100);
        return false;
    }
    const Batch batch(*this);
    // The amounts are parts of the total rounded together, so that they add up to it.
    std::vector<double> amounts;
    for (const NasemSampleFeed& f : d_.feeds) amounts.push_back(val(f.percent) / percentTotal * base);
    amounts = partsOfTotal(amounts, base, 3);
    for (std::size_t i = 0; i < d_.feeds.size(); ++i) d_.feeds[i].amount = text(amounts[i], 3);
    // The daily cost is that of the new amounts (an intake applied by a run rescales them).
    CALCTOTPRIC();
    d_.GIRDEG = true;
    notify({NasemChange::Kind::Reset});
    return true;
}

void NasemSampleRation::percentagesOf(double base) {
    const Batch batch(*this);
    // Rounded together, so that the column adds up to 100.00 as every share column does.
    std::vector<double> amounts;
    for (const NasemSampleFeed& f : d_.feeds) amounts.push_back(val(f.amount));
    const std::vector<double> shares = sharesOfWhole(amounts, base, 100, 2);
    double sum = 0;
    for (std::size_t i = 0; i < d_.feeds.size(); ++i) {
        d_.feeds[i].percent = text(shares[i], 2);
        sum += shares[i];
    }
    d_.percentFooter = totalText(MROUND(sum, 2), 2);
    d_.GIRDEG = true;
    notify({NasemChange::Kind::Reset});
}

void NasemSampleRation::CALCPRCDM(Prompter& prompter) {
    double base = val(d_.amountFooter);
    if (base == 0) base = d_.TDMFED;
    if (base == 0)
        for (const NasemSampleFeed& f : d_.feeds) base += val(f.amount);
    if (base == 0) {
        inform(prompter, kNasemNoFeedAmounts);
        return;
    }
    percentagesOf(base);
}

void NasemSampleRation::CALCPRCAF(Prompter& prompter) {
    double base = val(d_.amountFooter);
    if (base == 0) base = d_.TDMFED;
    if (base == 0) base = d_.TAFFED;
    if (base == 0) {
        inform(prompter, kNasemNoFeedAmounts);
        return;
    }
    percentagesOf(base);
}

void NasemSampleRation::CALCTOTMAD() {
    double total = 0;
    for (const NasemSampleFeed& f : d_.feeds) total += val(f.amount);
    total = MROUND(total, 3);
    d_.amountFooter = totalText(total, 3);
    notify({NasemChange::Kind::Footers});
    SETTOTINTAKE(text(total, 3));
}

void NasemSampleRation::CALCTOTPRC() {
    double total = 0;
    for (const NasemSampleFeed& f : d_.feeds) total += val(f.percent);
    d_.percentFooter = totalText(MROUND(total, 2), 2);
    notify({NasemChange::Kind::Footers});
}

void NasemSampleRation::CALCTOTPRIC() {
    double total = 0;
    for (const NasemSampleFeed& f : d_.feeds) {
        if (isBlank(f.price)) continue;
        double asFed = val(f.amount);
        if (d_.lDMBasis) asFed = f.FD_DM() == 0 ? 0 : val(f.amount) / (f.FD_DM() / 100);
        total += MROUND(val(f.price) * asFed, 2);
    }
    d_.costFooter = totalText(MROUND(total, 2), 2);
    notify({NasemChange::Kind::Footers});
}

std::string NasemSampleRation::KAYMIKT() const {
    double total = 0;
    for (const NasemSampleFeed& f : d_.feeds) total += val(f.amount);
    return text(MROUND(total, 3), 3);
}

std::string NasemSampleRation::KAYYUZDE() const {
    double total = 0;
    for (const NasemSampleFeed& f : d_.feeds) total += val(f.percent);
    return text(MROUND(total, 2), 2);
}

void NasemSampleRation::SETTOTINTAKE(const std::string& total) {
    if (d_.lDMBasis) {
        d_.intakeText = total;
        d_.TDMFED = val(total);
        d_.TAFFED = 0;
    } else {
        d_.TAFFED = val(total);
        d_.TDMFED = 0;
    }
    notifyState();
}

void NasemSampleRation::rebuild() {
    const Batch batch(*this);
    notify({NasemChange::Kind::Reset});
    if (!d_.animalDefined || d_.feeds.empty()) return;
    d_.amountFooter = KAYMIKT();
    SETTOTINTAKE(d_.amountFooter);
    d_.percentFooter = KAYYUZDE();
    CALCTOTPRIC();
    // `CHKUSPESIFIED`: the user's total, unless a source was chosen already (a rebuild after feeds were
    // added keeps the user's choice).
    if (d_.source == NasemIntakeSource::None) d_.source = NasemIntakeSource::CB_USERSPECIFIED;
}

void NasemSampleRation::PBYYUZ(Prompter& prompter) {
    if (!d_.animalDefined) return inform(prompter, kNasemNoAnimalYet);
    if (d_.feeds.empty()) return inform(prompter, kNasemNoFeedsYet);
    if (d_.lDMBasis)
        CALCPRCDM(prompter);
    else
        CALCPRCAF(prompter);
}

void NasemSampleRation::PBKMTYUZ(Prompter& prompter) {
    if (!d_.animalDefined) return inform(prompter, kNasemNoAnimalYet);
    if (d_.feeds.empty()) return inform(prompter, kNasemNoFeedsYet);
    if (d_.lDMBasis) CALCACTDM(prompter);
}

// ---- Intake

const std::string& NasemSampleRation::typeIntake(std::string_view typed) {
    if (!d_.intakeBeforeTyping) d_.intakeBeforeTyping = d_.intakeText;
    // The box's own typing rule (pastedNumberText): a minus stays (a pasted "-3"), and so does a pasted
    // text that is no number ("4a5"), for leaving the box to refuse it by name rather than take 3 or 45.
    d_.intakeText = pastedNumberText(typed);
    notifyState();
    return d_.intakeText;
}

void NasemSampleRation::switchToDryMatter(Prompter& prompter) {
    if (d_.lDMBasis) return;
    d_.lDMBasis = true;
    CONVTODM(prompter);
}

const NumberFieldRule& nasemIntakeRule() {
    // A total above 0 (a total of 0 would leave the amounts as they were) and at most what the model
    // takes as a day's intake.
    static const NumberFieldRule rule{"Toplam KMT (kg/gün)", 0.001, 100, 3};
    return rule;
}

bool NasemSampleRation::leaveIntake(Prompter& prompter) {
    const std::optional<std::string> before = std::exchange(d_.intakeBeforeTyping, std::nullopt);
    if (isBlank(d_.intakeText)) return true;
    const auto refuse = [&] {
        if (before) {
            d_.intakeText = *before;
            notifyState();
        }
        return false;
    };
    // A text that is no number ("1.2.3") or no total the grid can take is refused by name, never cut.
    if (const auto problem = typedTotalProblem(nasemIntakeRule(), d_.intakeText)) {
        inform(prompter, *problem);
        return refuse();
    }
    d_.intakeText = SDAYA(readTypedNumber(d_.intakeText).number, 3);
    notifyState();
    if (TDMI_DEGIS(prompter)) return true;
    return refuse();
}

bool NasemSampleRation::TDMI_DEGIS(Prompter& prompter) {
    if (!d_.animalDefined) {
        inform(prompter, kNasemNoAnimal);
        return false;
    }
    if (d_.feeds.empty()) {
        inform(prompter, kNasemNoFeeds);
        return false;
    }
    const std::string typed = d_.intakeText;
    return trial([&] {
        switchToDryMatter(prompter);
        d_.amountFooter = typed;
        if (!CALCACTDM(prompter)) return false;
        d_.lDataChanged = true;
        return true;
    });
}

void NasemSampleRation::chooseIntakeSource(NasemIntakeSource source, Prompter& prompter) {
    if (source == d_.source) return;
    d_.source = source;
    notifyState();
    if (!lactatingCow()) return;
    if (source == NasemIntakeSource::CB_UTHIS_ESTIM1) DMI_ESTIMATE(prompter);
    if (source == NasemIntakeSource::CB_UTHIS_ESTIM2) DMI_ESTIMATE2(prompter);
}

void NasemSampleRation::DMI_ESTIMATE(Prompter& prompter) {
    if (!d_.animalDefined || !d_.animal) return;
    if (estimateRefused(d_.estimate1, prompter)) return;
    d_.estimate1 = text(nasemIntakeFromAnimal(*d_.animal), 3);
    notifyState();
}

void NasemSampleRation::DMI_ESTIMATE2(Prompter& prompter) {
    if (d_.feeds.empty()) {
        prompter.show(MessageKind::Error, "Hata...", kNasemNoIngredients);
        return;
    }
    if (!d_.animal) return;
    if (estimateRefused(d_.estimate2, prompter)) return;
    const auto arrays = DM_AF_PRI_ARR_CALC(prompter);
    if (!arrays) return;
    d_.estimate2 = text(intakeFromFibre(arrays->aFeedDMKg), 3);
    notifyState();
}

std::optional<NasemFeedArrays> NasemSampleRation::DM_AF_PRI_ARR_CALC(Prompter& prompter) {
    NasemFeedArrays a;
    for (const NasemSampleFeed& f : d_.feeds) {
        a.aModelFeedList.push_back(f.record);
        a.aFeedPrices.push_back(val(f.price));
    }
    if (d_.lDMBasis) {
        if (const double footer = val(d_.amountFooter); footer != 0) d_.TDMFED = footer;
        for (const NasemSampleFeed& f : d_.feeds) {
            a.aFeedDMKg.push_back(val(f.amount));
            a.aFeedDMPerc.push_back(val(f.percent));
        }
        notifyState();
        return a;
    }
    double total = 0;
    for (const NasemSampleFeed& f : d_.feeds) {
        const double dm = val(f.amount) * (f.FD_DM() / 100);
        total += dm;
        a.aFeedDMKg.push_back(dm);
    }
    // No dry matter at all: the shares would be undefined.
    if (total == 0) {
        inform(prompter, kNasemNoDryMatter);
        return std::nullopt;
    }
    d_.TDMFED = total;
    for (double dm : a.aFeedDMKg) a.aFeedDMPerc.push_back(dm / total * 100);
    notifyState();
    return a;
}

bool NasemSampleRation::applyIntake(Prompter& prompter) {
    switchToDryMatter(prompter);
    d_.amountFooter = text(d_.TDMFED, 3);
    if (!CALCACTDM(prompter)) return false;
    CALCPRCDM(prompter);
    // The total box shows the total the amounts now have, as after any other change of them.
    SETTOTINTAKE(d_.amountFooter);
    return true;
}

void NasemSampleRation::estimateAtRun() {
    if (d_.source != NasemIntakeSource::CB_UTHIS_ESTIM1 && d_.source != NasemIntakeSource::CB_UTHIS_ESTIM2)
        return;
    std::string& field = d_.source == NasemIntakeSource::CB_UTHIS_ESTIM1 ? d_.estimate1 : d_.estimate2;
    std::string estimate;
    if (lactatingCow()) {
        if (d_.source == NasemIntakeSource::CB_UTHIS_ESTIM1) {
            estimate = text(nasemIntakeFromAnimal(*d_.animal), 3);
        } else {
            const std::vector<double> dmKg = feedDryMatter();
            // A ration without dry matter has no fibre to estimate from.
            if (std::any_of(dmKg.begin(), dmKg.end(), [](double kg) { return kg != 0; }))
                estimate = text(intakeFromFibre(dmKg), 3);
        }
    }
    if (field == estimate) return;
    field = std::move(estimate);
    notifyState();
}

void NasemSampleRation::percentagesFollowAmounts() {
    double base = val(d_.amountFooter);
    if (base == 0)
        for (const NasemSampleFeed& f : d_.feeds) base += val(f.amount);
    if (base == 0) return;
    // Percentages that already were those of the amounts leave the ration unchanged.
    unchangedWhenSame([&] {
        percentagesOf(base);
        return true;
    });
}

bool NasemSampleRation::unchangedWhenSame(const std::function<bool()>& step) {
    // What a save writes of the grid: the basis and each feed's amount and percent.
    const auto saved = [this] {
        std::vector<std::string> cells;
        for (const NasemSampleFeed& f : d_.feeds) {
            cells.push_back(f.amount);
            cells.push_back(f.percent);
        }
        return std::pair{d_.lDMBasis, std::move(cells)};
    };
    const auto before = saved();
    const bool girdeg = d_.GIRDEG;
    const bool done = step();
    if (d_.GIRDEG != girdeg && saved() == before) {
        d_.GIRDEG = girdeg;
        notifyState();
    }
    return done;
}

bool NasemSampleRation::USEDMIESTIMATION(Prompter& prompter) {
    // An estimate reads the animal: a cow the run refuses (a stored value past its box's range) would
    // have the grid scaled to the intake of an animal that is not evaluated.
    const bool estimated =
        d_.source == NasemIntakeSource::CB_UTHIS_ESTIM1 || d_.source == NasemIntakeSource::CB_UTHIS_ESTIM2;
    const bool fromAnimal = d_.source == NasemIntakeSource::CB_UTHIS_ESTIM1;
    if (estimated && lactatingCow() && estimateRefused(fromAnimal ? d_.estimate1 : d_.estimate2, prompter))
        return false;
    estimateAtRun();
    std::optional<double> intake;
    switch (d_.source) {
        case NasemIntakeSource::CB_USERSPECIFIED:
            if (!isBlank(d_.intakeText) && val(d_.amountFooter) != val(d_.intakeText))
                intake = val(d_.intakeText);
            break;
        case NasemIntakeSource::CB_UTHIS_ESTIM1:
            if (!isBlank(d_.estimate1)) intake = val(d_.estimate1);
            break;
        case NasemIntakeSource::CB_UTHIS_ESTIM2:
            if (!isBlank(d_.estimate2)) intake = val(d_.estimate2);
            break;
        case NasemIntakeSource::None:
            break;
    }
    if (!intake) {
        // The model evaluates the amounts as they stand: the percent column shows their shares, not
        // those of the last "%100'e Ayarla".
        percentagesFollowAmounts();
        return true;
    }
    // Every refusal is found before anything stays changed: the grid keeps its basis and amounts then.
    // Amounts that already were those of the intake (a file whose amounts a run scaled to the ticked
    // estimate) leave the ration unchanged.
    return unchangedWhenSame([&] {
        return trial([&] {
            d_.TDMFED = *intake;
            return applyIntake(prompter);
        });
    });
}

// ---- Commands

void NasemSampleRation::addFeeds(std::vector<NasemLibraryRecord> records) {
    if (records.empty()) return;
    const std::size_t first = d_.feeds.size();
    notify({NasemChange::Kind::AboutToInsert, first, records.size()});
    for (auto& r : records) d_.feeds.push_back(sampleFeedOf(std::move(r)));
    d_.GIRDEG = true;
    notify({NasemChange::Kind::Inserted, first, records.size()});
    rebuild();
    notifyState();
}

std::optional<std::size_t> NasemSampleRation::deleteFeed(std::size_t row, Prompter& prompter) {
    if (row >= d_.feeds.size()) return std::nullopt;
    notify({NasemChange::Kind::AboutToRemove, row, 1});
    d_.feeds.erase(d_.feeds.begin() + static_cast<std::ptrdiff_t>(row));
    d_.GIRDEG = true;
    notify({NasemChange::Kind::Removed, row, 1});
    CALCTOTMAD();
    CALCTOTPRIC();
    PBYYUZ(prompter);
    notifyState();
    if (d_.feeds.empty()) return row;
    return std::min(row, d_.feeds.size() - 1);
}

bool NasemSampleRation::COPY(std::size_t row, NasemColumn column, DbfValue& clipboard) const {
    if (!editable(column) || row >= d_.feeds.size()) return false;
    clipboard = cell(row, column);
    return true;
}

bool NasemSampleRation::CUT(std::size_t row, NasemColumn column, DbfValue& clipboard) {
    if (!COPY(row, column, clipboard)) return false;
    return FDELETE(row, column);
}

bool NasemSampleRation::PASTE(std::size_t row, NasemColumn column, const DbfValue& clipboard,
                              Prompter& prompter) {
    if (!editable(column) || row >= d_.feeds.size()) return false;
    const std::string pasted = asString(clipboard);
    if (readTypedNumber(pasted).status == NumberTextStatus::Blank) return false;
    // The clipboard read by the one number rule: a sign (a negative value copied in another window,
    // "-0.3" too), a text that is no number ("1.2.3", "10<TAB>20", a feed's name) or a number too large
    // for the cell with its decimals is refused as every grid refuses it, never pasted as another number.
    const std::optional<std::string> cell =
        typedNumberText(pasted, decimals(column), NumberSign::Unsigned, unit(column));
    if (!cell) {
        ERRMESS(prompter, std::nullopt, kMismatchError);
        return false;
    }
    return typeCell(row, column, *cell);
}

bool NasemSampleRation::FDELETE(std::size_t row, NasemColumn column) {
    if (!editable(column) || row >= d_.feeds.size()) return false;
    cellRef(row, column) = kBlankCell;
    d_.GIRDEG = true;
    notify({NasemChange::Kind::Cells, row, 1});
    columnTotal(column);
    notifyState();
    return true;
}

int addNasemFeeds(NasemSampleRation& ration, ReferenceMatrixServers& servers, FeedPicker& picker) {
    auto records = readChosenNasemRecords(servers, [&](DbfTable& library) {
        return picker.pickFeeds(readLibraryFeeds(library, PickerMode::Nasem), PickerMode::Nasem);
    });
    servers.closeAll();
    if (!records || records->empty()) return 0;
    ration.addFeeds(std::move(*records));
    return 1;
}

}  // namespace navo
