#include "ui/windows/animal_description_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "core/entry/nutrient_tools.h"
#include "ui/common/dialog_font.h"
#include "ui/common/qt_text.h"

namespace navo {

std::vector<QLabel*> addDescriptionLines(QGroupBox* group, int count, const QFont* font) {
    auto* grid = new QGridLayout(group);
    std::vector<QLabel*> lines;
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(group);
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
    std::copy(lines.begin(), lines.end(), lines_.begin());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button_, 0, Qt::AlignBottom);
    layout->addWidget(group, 1);
    setLines({});
}

void AnimalDescriptionPanel::setLines(const std::vector<std::string>& lines) {
    const auto texts = SETANIDESCS(lines);
    for (std::size_t i = 0; i < texts.size(); ++i) lines_[i]->setText(qtText(texts[i]));
}

QString AnimalDescriptionPanel::line(int i) const {
    return i >= 0 && i < 9 ? lines_[static_cast<std::size_t>(i)]->text() : QString();
}

}  // namespace navo
