// What the NRC walks type into the model dialogs: a field typed as a user does, and the 2001 dialog's
// lactating cow.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTabWidget>
#include <QTest>

#include "ui/nutrition/model_number_edit.h"
#include "ui/nutrition/nrc/nrc2001_dialog.h"

namespace navo::test {

// Types into a field of an animal dialog as a user does: focus, select all, keys.
inline void typeInto(ModelNumberEdit* f, const QString& text) {
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, text);
}

// Fills the 2001 dialog with the 600 kg cow giving 30 kg of milk with 3.5 % fat, 3.2 % protein and
// 4.8 % lactose on day 140 of her third lactation, and presses OK. Another `milk` yield and `fat`, and a
// `condition` score, may be given. A cow the dialog refuses fails the test and cancels the dialog, so
// that no walk waits on it.
inline void describe2001Cow(Nrc2001Dialog* d, const QString& milk = "30", const QString& fat = "3.5",
                            const QString& condition = {}) {
    const auto edit = [d](int page, std::size_t item) {
        d->tabs()->setCurrentIndex(page);
        return qobject_cast<ModelNumberEdit*>(d->control(page, item));
    };
    typeInto(edit(0, Nrc2001Page1::Age), "48");
    typeInto(edit(0, Nrc2001Page1::Weight), "600");
    typeInto(edit(0, Nrc2001Page1::DaysPregnant), "0");
    typeInto(edit(0, Nrc2001Page1::DaysInMilk), "140");
    typeInto(edit(0, Nrc2001Page1::Lactation), "3");
    if (!condition.isEmpty()) typeInto(edit(0, Nrc2001Page1::Condition), condition);
    d->tabs()->setCurrentIndex(1);
    qobject_cast<QAbstractButton*>(d->control(1, Nrc2001Page2::MatureFromBreed))->click();
    qobject_cast<QAbstractButton*>(d->control(1, Nrc2001Page2::BirthFromMature))->click();
    typeInto(edit(1, Nrc2001Page2::MilkYield), milk);
    typeInto(edit(1, Nrc2001Page2::MilkFat), fat);
    typeInto(edit(1, Nrc2001Page2::MilkProtein), "3.2");
    typeInto(edit(1, Nrc2001Page2::MilkLactose), "4.8");
    d->tamamButton()->click();
    if (d->isVisible()) {
        ADD_FAILURE() << "the dialog refused the cow";
        d->reject();
    }
}

}  // namespace navo::test
