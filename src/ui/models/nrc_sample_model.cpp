/*
 * Feeds the sample ration's rows to a grid and writes typed cells back to it. The source relays
 * each notice of the ration as a row change, with no kind filtered out, while reads, writes and
 * deletions go straight to the ration. The model adds the columns and asks the ration for the
 * totals when footerText is called.
 */
#include "ui/models/nrc_sample_model.h"

#include "core/common/utf8_text.h"
#include "ui/common/qt_text.h"
#include "ui/models/grid_change_kind.h"

namespace navo {

namespace {

// A number column; the "%" column's shares are typed or pasted as "5" or "5%".
GridColumn numberColumn(SampleColumn source, const char* header, unsigned decimals) {
    const NumberUnit unit = source == RYM_PERC ? NumberUnit::PerCent : NumberUnit::Plain;
    GridColumn c;
    c.header = fixedHeader(QString::fromUtf8(header));
    c.source = source;
    c.editable = Editable::Yes;
    // Parser and entry share the decimals and the unit, so the amount column holds both to 3
    // decimals and the other two columns to 2.
    c.parse = unsignedNumberParser(decimals, unit);
    c.entry = numberEntry(KeyFilter::Unsigned, unsignedNormaliser(decimals), TripleRole::None, false);
    c.entry->unit = unit;
    return c;
}

std::vector<GridColumn> sampleColumns() {
    GridColumn code;
    code.header = fixedHeader("\nKod");
    code.source = RYM_CODE;
    code.alignment = Qt::AlignCenter;
    GridColumn name;
    name.header = fixedHeader("\nYem Maddesi Adı");
    name.source = RYM_NAME;
    name.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // These positions must match the SampleColumn values, because footerText compares a model
    // column with them directly.
    return {code, name, numberColumn(RYM_MIKT, "Miktar,\nKg/gün", 3), numberColumn(RYM_PERC, "\n%", 2),
            numberColumn(RYM_PRIC, "Fiyat,\nKrş/Kg", 2)};
}

}  // namespace

NrcSampleRationSource::NrcSampleRationSource(NrcSampleRation& ration) : ration_(ration) {
    listener_ = ration_.addListener([this](const SampleRowsChange& c) {
        notify({gridChangeKindOf(c.kind), GridAxis::Rows, c.first, c.count});
    });
}

NrcSampleRationSource::~NrcSampleRationSource() {
    // The listener captures this and would be called on a destroyed source if it stayed
    // registered.
    ration_.removeListener(listener_);
}

bool NrcSampleRationSource::setCell(std::size_t row, std::size_t column, std::string text) {
    return ration_.setCell(row, column, std::move(text));
}

NrcSampleGridModel::NrcSampleGridModel(NrcSampleRation& ration, QObject* parent)
    : GridTableModel(std::make_unique<NrcSampleRationSource>(ration), parent), ration_(ration) {
    setColumns(sampleColumns());
}

QString NrcSampleGridModel::footerText(int column) const {
    switch (column) {
        case RYM_CODE:
            return QStringLiteral("#");
        case RYM_NAME:
            return QStringLiteral("Toplam:");
        case RYM_MIKT:
            return qtText(trimBlanks(ration_.amountFooter()));
        case RYM_PERC:
            return qtText(trimBlanks(ration_.percentFooter()));
        case RYM_PRIC:
            return qtText(trimBlanks(ration_.costFooter()));
        default:
            return {};
    }
}

}  // namespace navo
