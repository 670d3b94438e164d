#include "ui/windows/animal_description_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/entry/nutrient_tools.h"
#include "ui/common/qt_text.h"

namespace navo {

AnimalDescriptionPanel::AnimalDescriptionPanel(QWidget* parent) : QWidget(parent) {
    button_ = new QPushButton(QString::fromUtf8("Hayvan Tanımı"), this);
    button_->setObjectName("PBHTANIMI");
    button_->setToolTip(QString::fromUtf8("Hayvan tanımı"));
    QFont buttonFont("Microsoft Sans Serif", 9);
    buttonFont.setBold(true);
    button_->setFont(buttonFont);

    auto* group = new QGroupBox(QString::fromUtf8("Hayvan Tanımı:"), this);
    group->setObjectName("GB_HTANIMI");
    group->setFont(QFont("Microsoft Sans Serif", 9));
    group->setStyleSheet("QGroupBox { background: rgb(128, 255, 0); }");
    auto* grid = new QGridLayout(group);
    QFont lineFont("Calibri", 10);
    lineFont.setBold(true);
    for (int i = 0; i < 9; ++i) {
        auto* label = new QLabel(group);
        label->setObjectName(QStringLiteral("FT_ADESC%1").arg(i + 1));
        label->setFont(lineFont);
        // Three columns, top to bottom.
        grid->addWidget(label, i % 3, i / 3);
        lines_[static_cast<std::size_t>(i)] = label;
    }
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
