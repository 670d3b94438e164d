/*
 * Builds the block of animal description lines and the label type that lets those lines shrink.
 * The constructor has addDescriptionLines fill the group box, keeps the returned labels in lines_,
 * and then calls setLines, which runs its input through SETANIDESCS and writes the results into
 * them. A label keeps its full text; the shortened form is worked out again at each paint or
 * tooltip, so a resize leaves nothing stale.
 */
#include "ui/windows/animal_description_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

#include "core/entry/nutrient_tools.h"
#include "ui/common/dialog_font.h"
#include "ui/common/qt_text.h"

namespace navo {

QSize DescriptionLine::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    // Without this width the hint of a QLabel that doesn't wrap would follow its whole text and
    // stop the layout from narrowing the column.
    return {fontMetrics().horizontalAdvance(QStringLiteral("W…W")) + m.left() + m.right(),
            QLabel::minimumSizeHint().height()};
}

// Painting and the tooltip test both use this, so they agree on whether the text is cut.
QString DescriptionLine::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void DescriptionLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), shownText(), foregroundRole());
}

bool DescriptionLine::event(QEvent* event) {
    // A shortened line shows itself whole under the mouse.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (shownText() != text())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        // Handled here, so QLabel doesn't see the event; a label with its own tooltip takes the
        // normal path below.
        return true;
    }
    return QLabel::event(event);
}

std::vector<QLabel*> addDescriptionLines(QGroupBox* group, int count, const QFont* font) {
    auto* grid = new QGridLayout(group);
    // A gap of two characters keeps the end of one column off the start of the next.
    grid->setHorizontalSpacing(
        2 * QFontMetrics(font ? *font : group->font()).horizontalAdvance(QLatin1Char('W')));
    std::vector<QLabel*> lines;
    for (int i = 0; i < count; ++i) {
        auto* label = new DescriptionLine(group);
        // Names count from 1 and grid cells from 0: i = 4 gives FT_ADESC5 at row 1, column 1.
        label->setObjectName(QStringLiteral("FT_ADESC%1").arg(i + 1));
        if (font) label->setFont(*font);
        // Three to a column, top to bottom.
        grid->addWidget(label, i % 3, i / 3);
        lines.push_back(label);
    }
    return lines;
}

AnimalDescriptionPanel::AnimalDescriptionPanel(QWidget* parent) : QWidget(parent) {
    button_ = new QPushButton(QString::fromUtf8("Hayvan Tanımı"), this);
    button_->setObjectName("PBHTANIMI");
    button_->setToolTip(QString::fromUtf8("Hayvan tanımı"));
    button_->setFont(dialogFont(9, QFont::Bold));

    auto* group = new QGroupBox(QString::fromUtf8("Hayvan Tanımı:"), this);
    group->setObjectName("GB_HTANIMI");
    group->setFont(dialogFont(9));
    group->setStyleSheet("QGroupBox { background: rgb(128, 255, 0); }");
    const QFont lineFont = dialogFont(10, QFont::Bold);
    const auto lines = addDescriptionLines(group, static_cast<int>(lines_.size()), &lineFont);
    // The count passed above is the size of lines_, so the copy fits exactly. The group owns the
    // labels.
    std::copy(lines.begin(), lines.end(), lines_.begin());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button_, 0, Qt::AlignBottom);
    layout->addWidget(group, 1);
    setLines({});
}

void AnimalDescriptionPanel::setLines(const std::vector<std::string>& lines) {
    const auto texts = SETANIDESCS(lines);
    // lines_ is indexed unchecked, so SETANIDESCS must return at most nine texts.
    for (std::size_t i = 0; i < texts.size(); ++i) lines_[i]->setText(qtText(texts[i]));
}

// Gives the full text even when the label paints it shortened, and a null string for an index
// outside 0 to 8.
QString AnimalDescriptionPanel::line(int i) const {
    return i >= 0 && i < 9 ? lines_[static_cast<std::size_t>(i)]->text() : QString();
}

}  // namespace navo
