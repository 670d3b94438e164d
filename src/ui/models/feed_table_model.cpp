#include "ui/models/feed_table_model.h"

#include <vector>

#include "core/common/utf8_text.h"
#include "core/entry/feed_picture.h"
#include "core/entry/feed_rules.h"
#include "ui/common/qt_text.h"

namespace navo {

namespace {

// The unit of prices: currency and weight unit of the ration parameters, e.g. "Krş/Kg".
QString priceUnit(const RationProblem& p) {
    const auto item = [&](std::size_t k) {
        return k < p.rationParams().size() ? qtText(trimBlanks(p.rationParams()[k])) : QString();
    };
    return item(2) + "/" + item(3);
}

// The unit of the typed amounts, which follows the entry mode.
QString amountUnit(const RationProblem& p) {
    return p.feedEntryMode() == 1 ? QStringLiteral("Kg") : QStringLiteral("Kg KM");
}

GridColumn shown(FeedColumn source, HeaderText header, const char* description, CellRole colour = {}) {
    GridColumn c;
    c.header = std::move(header);
    c.source = columnIndex(source);
    c.description = QString::fromUtf8(description);
    c.foreground = std::move(colour);
    return c;
}

// A typed number column: `decimals` decimals, no sign; `role` its place in the limit triple.
GridColumn typed(FeedColumn source, HeaderText header, const char* description,
                 TripleRole role = TripleRole::None, bool marksUnsolved = true, unsigned decimals = 3) {
    GridColumn c = shown(source, std::move(header), description, inputColour);
    c.editable = Editable::Yes;
    c.parse = unsignedNumberParser(decimals);
    c.entry = numberEntry(KeyFilter::Unsigned, unsignedNormaliser(decimals), role, marksUnsolved);
    return c;
}

// Prices keep the four decimals of the feed library and the ration file, typed or loaded alike.
constexpr unsigned kPriceDecimals = 4;

// A caption of two lines, the second being the unit that `unit` gives.
HeaderText withUnit(const RationProblem& problem, const char* firstLine,
                    QString (*unit)(const RationProblem&)) {
    return [&problem, first = QString::fromUtf8(firstLine), unit] { return first + "\n" + unit(problem); };
}

std::vector<GridColumn> feedColumns(const RationProblem& problem) {
    GridColumn name = shown(
        FeedColumn::Name,
        [&problem] {
            return problem.nutrientSystem() == NutrientSystem::Base
                       ? QStringLiteral("Yem Maddesi\nAdı")
                       : QStringLiteral("Yem Maddesi Kodu\nve Adı");
        },
        "Yem maddesi adı");
    name.alignment = Qt::AlignLeft | Qt::AlignVCenter;

    const GridColumn picture =
        limitPictureColumn({columnIndex(FeedColumn::Fixed), columnIndex(FeedColumn::Lower),
                            columnIndex(FeedColumn::Upper), columnIndex(FeedColumn::OptimalAmount),
                            columnIndex(FeedColumn::AsFedAmount), columnIndex(FeedColumn::MaximumPrice)},
                           [&problem](std::size_t row) { return GETPIX(problem, row); });
    const auto unitHeader = [&problem](const char* firstLine, QString (*unit)(const RationProblem&)) {
        return withUnit(problem, firstLine, unit);
    };

    return {
        name,
        typed(FeedColumn::Price, unitHeader("Fiyatı,", priceUnit), "Yem maddesi fiyatı", TripleRole::None,
              true, kPriceDecimals),
        typed(FeedColumn::Fixed, unitHeader("Sabit,", amountUnit), "Sabit", TripleRole::Fixed),
        typed(FeedColumn::Lower, unitHeader("Alt Sınır,", amountUnit), "Alt sınır", TripleRole::Lower),
        typed(FeedColumn::Upper, unitHeader("Üst Sınır,", amountUnit), "Üst sınır", TripleRole::Upper),
        picture,
        shown(FeedColumn::OptimalAmount, fixedHeader("Çözüm,\nKg KM"), "Çözüm, Kg KM", brokenLimitColour),
        shown(FeedColumn::DryMatterShare, fixedHeader("Toplam\nKM'de, %"), "Toplam kuru maddede, %"),
        shown(FeedColumn::AsFedAmount, fixedHeader("Gün. Ver.\nMikt., Kg"), "Günde verilecek miktar, Kg"),
        shown(FeedColumn::MaximumPrice, unitHeader("A. Fiyat,", priceUnit), "Azami fiyat"),
        shown(FeedColumn::PreviousAmount, fixedHeader("Ö. Çözüm,\nKg KM"), "Önceki çözüm, Kg KM",
              brokenLimitColour),
        shown(FeedColumn::PreviousDifference, fixedHeader("Fark-I,\nKg KM"),
              "Çözüm-önceki çözüm farkı, Kg KM"),
        shown(FeedColumn::SavedAmount, fixedHeader("K. Çözüm,\nKg KM"), "Kayıtlı çözüm, Kg KM",
              brokenLimitColour),
        shown(FeedColumn::SavedDifference, fixedHeader("Fark-II,\nKg KM"),
              "Çözüm-kayıtlı çözüm farkı, Kg KM"),
        // A typed current-ration amount leaves the shown solution as it is.
        typed(FeedColumn::CurrentAmount, fixedHeader("M. Çözüm,\nMikt. Kg"), "Mevcut çözüm, HK giriş, Kg",
              TripleRole::None, false),
        shown(FeedColumn::CurrentDifference, fixedHeader("Fark-III,\nMikt. Kg"),
              "Günde ver. mikt.-mevcut çözüm farkı, Kg"),
    };
}

}  // namespace

FeedTableModel::FeedTableModel(ProblemNotifier& notifier, QObject* parent)
    : RationTableModel(notifier, ProblemPart::Feeds, parent) {
    setColumns(feedColumns(problem()));
    keepOutOfStockFeeds();
    shownPictures_ = picturesShown();
}

QString FeedTableModel::footerText(int column) const {
    if (column == kPictureColumn) return QStringLiteral("# ");
    if (column < 0 || column >= columnCount() || !this->column(column).source) return {};
    const auto text =
        feedFooter(problem(), static_cast<FeedColumn>(*this->column(column).source), footerRule_);
    return text ? qtText(*text) : QString();
}

void FeedTableModel::setFooterRule(FeedGrid grid) {
    footerRule_ = grid;
    emit footersChanged();
}

void FeedTableModel::SORTYMGIR() {
    setRowOrder(feedDisplayOrder(problem()));
}

bool FeedTableModel::picturesShown() const {
    const SolveResults& r = problem().results();
    return r.nSolveCount > 0 && r.cSolveStatus == "E";
}

void FeedTableModel::rowsRefreshed(int first, int last) {
    if (first <= 0 && last >= rowCount() - 1) shownPictures_ = picturesShown();
}

void FeedTableModel::otherPartChanged(const ProblemChange& change) {
    switch (change.part) {
        case ProblemPart::Stock:
            // The colour and the editability of the feeds' rows follow their stock flags.
            refreshProblemRows(change.first, change.count);
            break;
        case ProblemPart::Params:
            refreshHeaders();  // the price unit, the name caption of the nutrient system
            break;
        case ProblemPart::EntryMode:
            refreshHeaders();  // the amount unit
            refreshColumn(kPictureColumn);
            shownPictures_ = picturesShown();
            break;
        case ProblemPart::Results:
            // A solve's rows have been redrawn by its feed notice; only a change of the solve state
            // that came without one (a solve that found nothing) redraws the pictures.
            if (picturesShown() != shownPictures_) {
                shownPictures_ = picturesShown();
                refreshColumn(kPictureColumn);
            }
            break;
        default:
            break;
    }
}

}  // namespace navo
