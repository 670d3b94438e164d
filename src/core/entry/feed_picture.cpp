#include "core/entry/feed_picture.h"

#include <cmath>

#include "core/ration/ration_problem.h"

namespace navo {

bool onLimit(double value, double limit) {
    return std::fabs(value - limit) <= 0.0005 + 1e-9;
}

FeedPicture GETPIX(const RationProblem& problem, std::size_t i) {
    const SolveResults& results = problem.results();
    if (results.nSolveCount <= 0 || results.cSolveStatus != "E" || i >= problem.feedCount())
        return FeedPicture::None;
    // Emptiness is decided on the cell text, the comparisons on the cells' numbers.
    const auto blank = [&](FeedColumn c) { return isBlank(problem.feedCell(i, c)); };
    const auto value = [&](FeedColumn c) { return cellNumber(problem.feedCell(i, c)); };

    if (blank(FeedColumn::OptimalAmount))
        return value(FeedColumn::MaximumPrice) > 0 ? FeedPicture::Down : FeedPicture::None;

    const double amount =
        value(problem.feedEntryMode() == 1 ? FeedColumn::AsFedAmount : FeedColumn::OptimalAmount);
    // In as-fed entry the amount is computed back from dry matter and may miss a typed limit by rounding.
    const auto at = [&](FeedColumn limit) { return onLimit(amount, value(limit)); };
    if (!blank(FeedColumn::Fixed)) return at(FeedColumn::Fixed) ? FeedPicture::Down : FeedPicture::None;
    const bool lower = !blank(FeedColumn::Lower), upper = !blank(FeedColumn::Upper);
    if (upper && at(FeedColumn::Upper)) return FeedPicture::Up;
    if (lower && at(FeedColumn::Lower)) return FeedPicture::Down;
    return FeedPicture::None;
}

}  // namespace navo
