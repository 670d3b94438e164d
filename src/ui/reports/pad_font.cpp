#include "ui/reports/pad_font.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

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

// Qt's font chooser laid inside the pad's dialog. Where it would end itself and hide (Return on its
// lists, Escape), leaving the dialog empty, it tells the dialog instead; Return anywhere in it counts
// as the dialog's "Tamam". Never the desktop's own font dialog: that one would open beside this one.
class EmbeddedFontChooser final : public QFontDialog {
  public:
    EmbeddedFontChooser(const QFont& font, QWidget* parent, std::function<void(bool accepted)> ended)
        : QFontDialog(font, parent), ended_(std::move(ended)) {
        setOptions(QFontDialog::NoButtons | QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
        setWindowFlags(Qt::Widget);
    }

  protected:
    void done(int result) override { ended_(result == Accepted); }
    void keyPressEvent(QKeyEvent* event) override {
        const bool plain = event->modifiers() == Qt::NoModifier ||
                           (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            ended_(true);
            return;
        }
        QFontDialog::keyPressEvent(event);
    }

  private:
    std::function<void(bool)> ended_;
};

}  // namespace

PadFontDialog::PadFontDialog(QWidget* owner, const QFont& font, const QColor& colour)
    : QDialog(owner), colour_(colour), given_(font) {
    setObjectName(QStringLiteral("PadFontDialog"));
    setWindowTitle(QStringLiteral("Yazı Tipi"));
    // Qt's font chooser without its own buttons, inside this dialog beside the colour.
    const QFont shown = fontForChooser(font);
    fonts_ = new EmbeddedFontChooser(shown, this, [this](bool accepted) {
        if (!accepted)
            reject();
        else if (ok_)
            ok_->click();
    });
    fonts_->setCurrentFont(shown);
    // The chooser shows whole points: what it shows now stands for the selection's exact size.
    shownSize_ = fonts_->currentFont().pointSizeF();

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
    QFont font = fonts_->currentFont();
    // A size left as shown keeps the given font's own size, in pixels or points.
    if (font.pointSizeF() == shownSize_) {
        if (given_.pixelSize() > 0)
            font.setPixelSize(given_.pixelSize());
        else if (given_.pointSizeF() > 0)
            font.setPointSizeF(given_.pointSizeF());
    }
    return font;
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
