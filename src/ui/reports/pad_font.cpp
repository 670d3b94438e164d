#include "ui/reports/pad_font.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace navo {

QFont CREATEFONT(int /*width*/, int height) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
    font.setFixedPitch(true);
    font.setPixelSize(height);
    font.setWeight(QFont::Normal);
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPixelSize(height);
        font.setWeight(QFont::Normal);
    }
    return font;
}

PadFontDialog::PadFontDialog(QWidget* owner, const QFont& font, const QColor& colour)
    : QDialog(owner), colour_(colour) {
    setObjectName(QStringLiteral("PadFontDialog"));
    setWindowTitle(QStringLiteral("Font"));
    // Qt's font chooser without its own buttons, inside this dialog beside the colour.
    fonts_ = new QFontDialog(font, this);
    fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::MonospacedFonts);
    fonts_->setWindowFlags(Qt::Widget);
    fonts_->setCurrentFont(font);

    colourButton_ = new QPushButton(QStringLiteral("&Renk..."), this);
    colourButton_->setObjectName(QStringLiteral("colourButton"));
    connect(colourButton_, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(colour_, this, QStringLiteral("Renk"));
        if (picked.isValid()) setChosenColour(picked);
    });
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(QStringLiteral("Renk:"), this));
    colourRow->addWidget(colourButton_);
    colourRow->addStretch(1);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("&Tamam"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&İptal"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);
    showColour();
}

QFont PadFontDialog::chosenFont() const {
    return fonts_->currentFont();
}

void PadFontDialog::setChosenFont(const QFont& font) {
    fonts_->setCurrentFont(font);
}

void PadFontDialog::setChosenColour(const QColor& colour) {
    colour_ = colour;
    showColour();
}

void PadFontDialog::showColour() {
    colourButton_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; }")
                                     .arg(colour_.name(), colour_.lightness() < 128 ? "white" : "black"));
}

}  // namespace navo
