// What the beef walks type into the model's tabbed dialog: a field on its own tab as a user types it, and
// the lactating cow's "Tanım devamı..." page.
#pragma once

#include <QTabWidget>

#include "nrc2001_cow_entry.h"
#include "ui/nutrition/nrc/beef_dialogs.h"

namespace navo::test {

// Shows the tab of `page` and types `text` into its field `item`.
inline void typeBeefField(BeefInputDialog* a, int page, std::size_t item, const QString& text) {
    a->tabs()->setCurrentWidget(a->page(page));
    typeInto(a->field(page, item), text);
}

// A lactating cow's pregnancy and milk page: open, 60 days in milk in her third lactation, a peak of 8 kg
// in week 8 of a 30-week lactation, bred at 15 months, calving every 12 months.
inline void typeBeefCowPage4(BeefInputDialog* a) {
    for (const auto& [item, text] : {std::pair{kP4DaysPregnant, "0"},
                                     {kP4DaysInMilk, "60"},
                                     {kP4Lactations, "3"},
                                     {kP4PeakMilk, "8"},
                                     {kP4PeakWeek, "8"},
                                     {kP4LactationLength, "30"},
                                     {kP4BreedingAge, "15"},
                                     {kP4CalvingInterval, "12"}})
        typeBeefField(a, 4, item, text);
}

}  // namespace navo::test
