#include "ui/library/nutrient_column_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "ui/common/qt_text.h"

namespace navo {

namespace {

enum Column { Number, Name, Abbreviation, Unit, Decimals, ColumnCount };

}  // namespace

NutrientColumnModel::NutrientColumnModel(const DescriptionList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

int NutrientColumnModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.size());
}

int NutrientColumnModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant NutrientColumnModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= list_.size()) return {};
    const NutrientColumnRow& r = list_.rows()[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case Number:
                    return r.number;
                case Name:
                    return qtText(r.name);
                case Abbreviation:
                    return qtText(r.abbreviation);
                case Unit:
                    return qtText(r.unit);
                case Decimals:
                    return r.decimals ? QVariant(*r.decimals) : QVariant();
                default:
                    return {};
            }
        case Qt::TextAlignmentRole:
            if (index.column() == Number) return Qt::AlignCenter;
            if (index.column() == Decimals) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // Records 1, 3, 5 ... shaded, as the matrix editor shades them.
            if (index.row() % 2 == 0) return QBrush(QColor(235, 240, 250));
            return {};
        default:
            return {};
    }
}

QVariant NutrientColumnModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const captions[] = {"No", "Besin Maddesi Adı", "Kısa Adı", "Birim", "Desimal"};
    return section >= 0 && section < ColumnCount ? QVariant(qtText(captions[section])) : QVariant();
}

Qt::ItemFlags NutrientColumnModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // No is shown only; the other cells can be selected, none edited.
    if (index.column() == Number) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void NutrientColumnModel::refresh() {
    beginResetModel();
    endResetModel();
}

}  // namespace navo
