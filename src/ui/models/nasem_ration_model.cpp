/*
 * Sits between the sample ration and the grid, in two layers that each listen to the ration on
 * their own. NasemRationSource answers cell reads, sends typed text to typeCell and turns row
 * notices into grid changes. NasemRationModel lays out five columns over it and announces when the
 * footer texts must be read again. Both keep a reference to the ration, which must outlive them
 * because their destructors still call it.
 */
#include "ui/models/nasem_ration_model.h"

#include <QColor>

#include "core/common/utf8_text.h"
#include "ui/common/qt_text.h"
#include "ui/models/grid_change_kind.h"

namespace navo {

namespace {

// Every other row from the first on a grey background.
QVariant shadedRow(const GridCell& cell) {
    if (cell.row % 2 == 0) return QColor(128, 128, 128);
    return {};
}

GridColumn textColumn(const char* caption, NasemColumn column, int width) {
    GridColumn c;
    c.header = fixedHeader(QString::fromUtf8(caption));
    c.source = static_cast<std::size_t>(column);
    c.alignment = column == NasemColumn::RYM_NAME ? Qt::AlignLeft | Qt::AlignVCenter
                                                  : Qt::AlignRight | Qt::AlignVCenter;
    c.width = width;
    c.background = shadedRow;
    return c;
}

// Parser and entry share one decimals count and one unit, so both ways into the cell agree.
GridColumn numberColumn(const char* caption, NasemColumn column) {
    GridColumn c = textColumn(caption, column, 84);
    const unsigned decimals = NasemSampleRation::decimals(column);
    c.editable = Editable::Yes;
    c.parse = unsignedNumberParser(decimals, NasemSampleRation::unit(column));
    c.entry = numberEntry(KeyFilter::Unsigned, unsignedNormaliser(decimals), TripleRole::None, false);
    c.entry->unit = NasemSampleRation::unit(column);
    return c;
}

}  // namespace

NasemRationSource::NasemRationSource(NasemSampleRation& ration) : ration_(ration) {
    listener_ = ration_.addListener([this](const NasemChange& c) {
        // Footers and State notices stop here and do not become a row change; the model's own
        // listener picks up Footers.
        if (c.kind == NasemChange::Kind::Footers || c.kind == NasemChange::Kind::State) return;
        notify({gridChangeKindOf(c.kind), GridAxis::Rows, c.first, c.count});
    });
}

NasemRationSource::~NasemRationSource() {
    ration_.removeListener(listener_);
}

std::string NasemRationSource::cell(std::size_t row, std::size_t column) const {
    if (row >= ration_.rowCount() || column >= kNasemColumns) return {};
    return ration_.cell(row, static_cast<NasemColumn>(column));
}

bool NasemRationSource::setCell(std::size_t row, std::size_t column, std::string text) {
    if (column >= kNasemColumns) return false;
    return ration_.typeCell(row, static_cast<NasemColumn>(column), text);
}

NasemRationModel::NasemRationModel(NasemSampleRation& ration, QObject* parent)
    : GridTableModel(std::make_unique<NasemRationSource>(ration), parent), ration_(ration) {
    // The order matters: footerText casts a model column straight to NasemColumn, so each position
    // must equal its enumerator.
    setColumns({
        textColumn("\nKod", NasemColumn::RYM_CODE, 48),
        textColumn("\nYem Maddesi Adı", NasemColumn::RYM_NAME, 230),
        numberColumn("Miktar,\nkg/gün", NasemColumn::RYM_MIKT),
        numberColumn("\n%", NasemColumn::RYM_PERC),
        numberColumn("Fiyat,\nTL/kg", NasemColumn::RYM_PRIC),
    });
    listener_ = ration_.addListener([this](const NasemChange& c) {
        // Reset and Removed refresh the footers even without a separate Footers notice.
        if (c.kind == NasemChange::Kind::Footers || c.kind == NasemChange::Kind::Reset ||
            c.kind == NasemChange::Kind::Removed)
            emit footersChanged();
    });
}

NasemRationModel::~NasemRationModel() {
    // The callback captures this, so it must be gone before the model is.
    ration_.removeListener(listener_);
}

QString NasemRationModel::footerText(int column) const {
    if (column < 0 || column >= static_cast<int>(kNasemColumns)) return {};
    return qtText(trimBlanks(ration_.footer(static_cast<NasemColumn>(column))));
}

}  // namespace navo
