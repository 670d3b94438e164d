#include "ui/common/qt_name_matcher.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QPushButton>

#include "dialog_driver.h"
#include "ui/common/matching_dialogs.h"

namespace navo {
namespace {

using test::childWithText;

// The dialog is shown with the rebuild's caption, and its answer comes back as a position in the
// caller's own (unsorted) list.
TEST(QtNameMatcher, AsksThroughTheMatchingDialogAndMapsTheAnswerBack) {
    QtNameMatcher matcher(nullptr);
    const std::vector<std::string> candidates{"Yonca", "Arpa", "Buğday"};
    struct Case {
        const char* button;
        NameMatcher::Outcome outcome;
        std::size_t position;
    };
    const Case cases[] = {{"Tamam", NameMatcher::Outcome::Matched, 2},
                          {"Atla...", NameMatcher::Outcome::Skipped, 0},
                          {"İptal", NameMatcher::Outcome::Cancelled, 0}};
    for (const Case& c : cases) {
        QString caption, shownName;
        matcher.show = [&](CB_HSEC& d) {
            caption = d.windowTitle();
            d.show();
            d.combo()->setCurrentIndex(1);  // sorted: Arpa, Buğday, Yonca
            childWithText<QPushButton>(&d, QString::fromUtf8(c.button))->click();
            return d.result();
        };
        const auto answer = matcher.match("Mısır", candidates, "Yem Maddeleri Eşleştirme");
        EXPECT_EQ(caption, QString::fromUtf8("Yem Maddeleri Eşleştirme"));
        EXPECT_EQ(answer.outcome, c.outcome) << c.button;
        EXPECT_EQ(answer.position, c.position) << c.button;
    }
}

}  // namespace
}  // namespace navo
