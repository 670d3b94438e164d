/*
 * Builds one caption font and applies it twice; the header rule follows the caller's rules, and
 * arg() fills only that rule's placeholder.
 */
#include "ui/common/grid_style.h"

#include <QFont>
#include <QHeaderView>
#include <QTableView>

#include "ui/common/dialog_font.h"

namespace navo {

void styleGridCaptions(QTableView& view, const QString& viewRules) {
    const QFont captions = dialogFont(8, QFont::Bold);
    view.horizontalHeader()->setFont(captions);
    view.setStyleSheet(viewRules +
                       QStringLiteral(" QHeaderView { font: bold 8pt \"%1\"; }").arg(captions.family()));
}

}  // namespace navo
