// Test entry for the core tests: the C library's locale is taken from the environment, as QApplication
// takes it when the program starts, so that a run under LANG=tr_TR.UTF-8 checks the core as it runs on a
// Turkish desktop.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
