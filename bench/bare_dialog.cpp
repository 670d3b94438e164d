// The yardstick of the start-up benchmark: a bare Qt dialog with a label and a button, which prints
// the steady-clock time of its first paint ("painted <nanoseconds>") and quits.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Parola:"), &dialog));
    layout->addWidget(new QPushButton(QStringLiteral("Tamam"), &dialog));
    new navo::FirstPaintWatch(dialog, [&dialog] {
        navo::printPaintTime();
        dialog.reject();
    });
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}
