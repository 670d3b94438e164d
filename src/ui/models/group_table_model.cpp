/*
 * Describes the grid of feed groups as a column table over the groups part of a ration problem.
 * Two helpers build the read-only and the typed number columns, groupColumns puts them in display
 * order with the name and the limit picture, and the constructor hands the table to the base
 * model, which does the reading, writing and signalling. The one write step of its own pads short
 * group names to their field width.
 */
#include "ui/models/group_table_model.h"

#include "core/common/utf8_text.h"
#include "core/entry/feed_rules.h"
#include "ui/common/qt_text.h"

namespace navo {

namespace {

// Counted in characters, not bytes, since Turkish letters such as "ı" or "ğ" take two bytes in
// UTF-8.
constexpr std::size_t kGroupNameWidth = 20;

GridColumn shown(GroupColumn source, const char* caption, const char* description, CellRole colour = {}) {
    GridColumn c;
    c.header = fixedHeader(QString::fromUtf8(caption));
    c.source = columnIndex(source);
    c.description = QString::fromUtf8(description);
    c.foreground = std::move(colour);
    return c;
}

// A typed limit: three decimals, no sign, at its place `role` in the limit triple.
GridColumn typed(GroupColumn source, const char* caption, const char* description, TripleRole role) {
    GridColumn c = shown(source, caption, description, inputColour);
    c.editable = Editable::Yes;
    // The parser serves Qt::EditRole and the entry rule below serves kTypedEntryRole. Both use
    // three decimals and must be changed together, or the same text would be stored differently by
    // the two ways.
    c.parse = unsignedNumberParser(3);
    c.entry = numberEntry(KeyFilter::Unsigned, unsignedNormaliser(3), role);
    return c;
}

// The picture column keeps a reference to the problem, so the problem must outlive the model that
// takes these columns.
std::vector<GridColumn> groupColumns(const RationProblem& problem) {
    GridColumn name =
        shown(GroupColumn::Name, "Yem Maddesi\nGrubu Adı", "Yem maddesi grubu adı", inputColour);
    name.editable = Editable::Yes;
    name.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    name.parse = [](const QString& typed) -> std::optional<std::string> { return typed.toStdString(); };
    // The name is free text; typing a new name leaves the shown solution as it is.
    name.entry = textEntry(false, "Yem maddesi grubu adı");

    // The listed cells make the picture redraw when the user edits a limit, as it has no source
    // cell whose change would announce it.
    const GridColumn picture =
        limitPictureColumn({columnIndex(GroupColumn::Fixed), columnIndex(GroupColumn::Lower),
                            columnIndex(GroupColumn::Upper), columnIndex(GroupColumn::OptimalAmount)},
                           [&problem](std::size_t row) { return groupPicture(problem, row); });

    // The position in this list is the column number in the model. Moving the picture or putting a
    // column before it requires kPictureColumn to follow.
    return {
        name,
        typed(GroupColumn::Fixed, "Sabit,\nKg KM", "Sabit, Kg KM", TripleRole::Fixed),
        typed(GroupColumn::Lower, "Alt Sınır,\nKg KM", "Alt sınır, Kg KM", TripleRole::Lower),
        typed(GroupColumn::Upper, "Üst Sınır,\nKg KM", "Üst sınır, Kg KM", TripleRole::Upper),
        picture,
        shown(GroupColumn::OptimalAmount, "Çözüm,\nKg KM", "Çözüm, Kg KM", brokenLimitColour),
        shown(GroupColumn::IntakeShare, "KMT'de\n%", "Kuru madde tüketiminde, %"),
        shown(GroupColumn::ShadowPrice, "Gölge\nFiyat", "Gölge fiyat"),
        shown(GroupColumn::PreviousAmount, "Ö. Çözüm,\nKg KM", "Önceki çözüm, Kg KM", brokenLimitColour),
        shown(GroupColumn::PreviousDifference, "Fark-I,\nKg KM", "Çözüm-önceki çözüm farkı, Kg KM"),
        shown(GroupColumn::SavedAmount, "K. Çözüm,\nKg KM", "Kayıtlı çözüm, Kg KM", brokenLimitColour),
        shown(GroupColumn::SavedDifference, "Fark-II,\nKg KM", "Çözüm-kayıtlı çözüm farkı, Kg KM"),
        shown(GroupColumn::CurrentAmount, "M. Çözüm,\nKg KM", "Mevcut çözüm, Kg KM"),
        shown(GroupColumn::CurrentDifference, "Fark-III,\nKg KM", "Çözüm-mevcut çözüm farkı, Kg KM"),
    };
}

}  // namespace

GroupTableModel::GroupTableModel(ProblemNotifier& notifier, QObject* parent)
    : RationTableModel(notifier, ProblemPart::Groups, parent) {
    setColumns(groupColumns(problem()));
    setPictureColumn(kPictureColumn);
}

void GroupTableModel::writeCell(std::size_t row, std::size_t source, std::string text) {
    // A name keeps the width of its field; other cells are width-11 texts already.
    if (static_cast<GroupColumn>(source) == GroupColumn::Name && utf8CharCount(text) < kGroupNameWidth)
        text = padRight(text, kGroupNameWidth);
    RationTableModel::writeCell(row, source, std::move(text));
}

}  // namespace navo
