/*
 * Shows the farm's lines and the ration's lines next to each other in a read-only list. The
 * constructor builds the list and its single button, then `POSTINIT` fetches both sets of lines in
 * one call and fills the rows once. The dialog offers no editing.
 */
#include "ui/farms/farm_ration_detail.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/farms/report_header.h"
#include "ui/common/icons.h"
#include "ui/common/qv_controls.h"

namespace navo {

ISLETME_RASYON_DETAY::ISLETME_RASYON_DETAY(QWidget* owner, FarmsContext context,
                                           const std::filesystem::path& rationFile)
    : NavoDialog(owner), ctx_(context), rationFile_(rationFile) {
    setObjectName("ISLETME_RASYON_DETAY");
    setWindowTitle(QStringLiteral("İşletme-Rasyon Detayı"));
    list_ = new QTreeWidget(this);
    list_->setObjectName("LV_ISLRDETAY");
    list_->setRootIsDecorated(false);
    // Sorting and header clicks stay off because a row's number and its two texts belong together
    // only by their position in the fetched lines.
    list_->setSortingEnabled(false);
    list_->header()->setSectionsClickable(false);
    list_->setHeaderLabels({QStringLiteral("No"), QStringLiteral("İşletme"), QStringLiteral("Rasyon")});
    list_->setMinimumSize(560, 280);
    auto* ok = makeButton(QStringLiteral("Tamam"));
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &ISLETME_RASYON_DETAY::PBTAMAM);
    POSTINIT();
}

void ISLETME_RASYON_DETAY::POSTINIT() {
    const FarmRationLines lines =
        farmRationLines(ctx_.folders, ctx_.farm, ctx_.prompter, rationFile_, HeaderStyle::Detail);
    // A missing farm leaves its column empty, while a missing ration gives a single notice line,
    // so at least that row appears.
    const std::vector<std::string> farm = lines.farm.value_or(std::vector<std::string>{});
    const std::vector<std::string> ration =
        lines.ration.value_or(std::vector<std::string>{"Bu Rasyonun Kaydı Yok..."});
    // The longer list sets the row count and the shorter one is padded with empty cells: 9 farm
    // lines and 12 ration lines give 12 rows, the last three without farm text.
    const std::size_t n = std::max(farm.size(), ration.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto* item = new QTreeWidgetItem(list_);
        // Width 2 pads single digits on the left, so " 9" lines up with "10".
        item->setText(0, QStringLiteral("%1").arg(i + 1, 2));
        item->setText(1, i < farm.size() ? QString::fromStdString(farm[i]) : QString());
        item->setText(2, i < ration.size() ? QString::fromStdString(ration[i]) : QString());
    }
    // The background picture behind the rows.
    QPalette pal = list_->viewport()->palette();
    // The picture is a texture brush, which repeats when the viewport grows beyond 600 by 300.
    pal.setBrush(QPalette::Base, QBrush(backgroundPixmap(QSize(600, 300))));
    list_->viewport()->setPalette(pal);
    list_->viewport()->setAutoFillBackground(true);
    AUTOSIZE(list_);
}

}  // namespace navo
