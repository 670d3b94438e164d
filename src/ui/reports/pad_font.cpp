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

QString uprightStyle(const std::vector<FontStyleFacts>& styles) {
    for (const FontStyleFacts& style : styles) {
        if (style.slanted || style.weight != QFont::Normal) continue;
        if (style.name.contains(QStringLiteral("Oblique"), Qt::CaseInsensitive) ||
            style.name.contains(QStringLiteral("Italic"), Qt::CaseInsensitive))
            continue;
        return style.name;
    }
    return {};
}

namespace {

// The font as the font chooser should show it: a size in points (the pad sizes its font in pixels,
// which the chooser cannot show) and, for an upright normal font, the family's own name of its regular
// style, which the chooser would otherwise miss and open on another style. Qt counts only italic
// styles as italic, so an oblique one ("DejaVu Sans Mono Oblique") is told by its name and its style.
QFont fontForChooser(QFont font) {
    if (font.pixelSize() > 0) font.setPointSizeF(QFontInfo(font).pointSizeF());
    if (font.weight() == QFont::Normal && font.style() == QFont::StyleNormal) {
        const QString family = QFontInfo(font).family();
        std::vector<FontStyleFacts> styles;
        for (const QString& style : QFontDatabase::styles(family))
            styles.push_back({style, QFontDatabase::weight(family, style),
                              QFontDatabase::italic(family, style) ||
                                  QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal});
        const QString upright = uprightStyle(styles);
        if (!upright.isEmpty()) {
            font.setFamily(family);
            font.setStyleName(upright);
        }
    }
    return font;
}

}  // namespace

PadFontDialog::PadFontDialog(QWidget* owner, const QFont& font, const QColor& colour)
    : QDialog(owner), colour_(colour) {
    setObjectName(QStringLiteral("PadFontDialog"));
    setWindowTitle(QStringLiteral("Yazı Tipi"));
    // Qt's font chooser without its own buttons, inside this dialog beside the colour.
    const QFont shown = fontForChooser(font);
    fonts_ = new QFontDialog(shown, this);
    fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::MonospacedFonts);
    fonts_->setWindowFlags(Qt::Widget);
    fonts_->setCurrentFont(shown);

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
