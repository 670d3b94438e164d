// The log-in's question over register records whose files are gone, asked in a real message box: a
// farm copied without its ration files has 300 of them. The box fits the screen with its question and
// buttons, and the Enter of a user who cannot read the list keeps every record.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <string>
#include <vector>

#include "../common/dialog_driver.h"
#include "core/farms/farm_fixture.h"
#include "core/farms/ration_register.h"
#include "ui/common/qt_prompter.h"

namespace navo {
namespace {

class StaleRegister : public test::FarmFixture {};

TEST_F(StaleRegister, EnterOnALongListOfGoneFilesKeepsEveryRecord) {
    logInBaseFarm();
    std::vector<std::vector<DbfValue>> records;
    for (int i = 1; i <= 300; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "R%03d", i);
        records.push_back({std::string(code), std::string("İnek"), std::string("NRC"), DbfDate{}, DbfDate{},
                           std::string(code) + ".RVD"});
    }
    const auto file = rationRegisterPath(folders, farm);
    test::writeTextTable(file, IRASKDBFSTRUCT(), records);

    QRect screen, frame;
    QString shown;
    bool buttonsOnScreen = true;
    test::whenModal<QMessageBox>([&](QMessageBox* box) {
        screen = box->screen()->availableGeometry();
        frame = box->frameGeometry();
        shown = box->text();
        for (auto* b : box->buttons())
            buttonsOnScreen =
                buttonsOnScreen && screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
        QTest::keyClick(box, Qt::Key_Return);
    });
    QtPrompter boxes;
    EXPECT_EQ(GETRASKODLIST(folders, farm, boxes), std::vector<RationCodeItem>{noRationCodeItem()});
    EXPECT_TRUE(screen.contains(frame)) << frame.height() << " on " << screen.height();
    EXPECT_TRUE(buttonsOnScreen);
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(
        "Bu rasyon kayıtlarının veri dosyası yok veya bilgisi eksik:\n\nR001: R001.RVD\n")));
    EXPECT_TRUE(shown.contains(QString::fromUtf8(" satır daha\n\nBu kayıtlar silinsin mi?")));
    EXPECT_EQ(test::columnOf(file, "RASCODE").size(), 300u);
}

}  // namespace
}  // namespace navo
