#include "ui/common/grid_style.h"

#include <QFont>
#include <QHeaderView>
#include <QTableView>

namespace navo {

void styleGridCaptions(QTableView& view, const QString& viewRules) {
    QFont captions(QStringLiteral("Arial"), 8);
    captions.setBold(true);
    view.horizontalHeader()->setFont(captions);
    view.setStyleSheet(viewRules + QStringLiteral(" QHeaderView { font: bold 8pt \"Arial\"; }"));
}

}  // namespace navo
