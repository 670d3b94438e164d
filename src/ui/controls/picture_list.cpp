/*
 * Keeps nodes of text and picture and shows them as rows. The model holds the records in ascending
 * ID order and, apart from them, the row order as a list of IDs; a row is resolved by taking its
 * ID and searching the records for it. The list gives out growing IDs, so a new record can be
 * appended without sorting. The delegate reads the record itself when it paints, so a direct
 * change to a node shows at the next repaint.
 */
#include "ui/controls/picture_list.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

namespace navo {

// A binary search with 1-based bounds, which leaves 0 free for "not found". Seeking 5 in the IDs
// 2, 3, 5, 9 looks at position 2 (ID 3), moves low to 3 and finds 5 there, giving 3. In an empty
// list high is 0 and the loop does not run.
int TREESEEK(const std::vector<PictureNode>& nodes, int id) {
    int low = 1, high = static_cast<int>(nodes.size());
    while (low <= high) {
        const int mid = low + ((high - low) >> 1);
        const int at = nodes[static_cast<std::size_t>(mid - 1)].id;
        if (at == id) return mid;
        if (at < id)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return 0;
}

// ---------------------------------------------------------------- model

int PictureNodeModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// The row number of an invalid index is -1 and gives null here. The pointer leads into the vector,
// so it must not be kept across adding or removing nodes.
const PictureNode* PictureNodeModel::nodeAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return nullptr;
    const int pos = TREESEEK(nodes_, rows_[static_cast<std::size_t>(row)]);
    return pos > 0 ? &nodes_[static_cast<std::size_t>(pos - 1)] : nullptr;
}

int PictureNodeModel::idAt(int row) const {
    // The list issues IDs from 2 up, so a search for -1 finds none of them.
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return -1;
    return rows_[static_cast<std::size_t>(row)];
}

int PictureNodeModel::rowOf(int id) const {
    // A plain scan, since the row order need not follow the IDs.
    const auto it = std::find(rows_.begin(), rows_.end(), id);
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

QVariant PictureNodeModel::data(const QModelIndex& index, int role) const {
    const PictureNode* node = nodeAt(index.row());
    if (!node) return {};
    if (role == Qt::DisplayRole) return node->text;
    if (role == kNodeIdRole) return node->id;
    return {};
}

void PictureNodeModel::insertNode(PictureNode node, int row) {
    // With three rows, -1 and 4 both become 3, the end.
    if (row < 0 || static_cast<std::size_t>(row) > rows_.size()) row = static_cast<int>(rows_.size());
    beginInsertRows({}, row, row);
    rows_.insert(rows_.begin() + row, node.id);
    // Appending keeps the records sorted only if the new ID is above those already held;
    // `TREESEEK` depends on that order.
    nodes_.push_back(std::move(node));
    endInsertRows();
}

void PictureNodeModel::removeNode(int id) {
    const int pos = TREESEEK(nodes_, id);
    if (pos == 0) return;
    // The row is looked up first because the view must be told of the removal before the data
    // changes. A record without a row is erased without any notice to the view.
    const int row = rowOf(id);
    if (row >= 0) beginRemoveRows({}, row, row);
    nodes_.erase(nodes_.begin() + (pos - 1));
    if (row >= 0) {
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
    }
}

void PictureNodeModel::clear() {
    // A reset also clears the view's current index, so no row is active afterwards.
    beginResetModel();
    nodes_.clear();
    rows_.clear();
    endResetModel();
}

// ---------------------------------------------------------------- drawing

namespace {

// A picture file read once for each path and modification time.
QPixmap filePicture(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return {};
    // The modification time is part of the key, so a changed file is looked up under a new key and
    // read again.
    const QString key = QStringLiteral("navo-list:") + info.absoluteFilePath() + QLatin1Char(':') +
                        QString::number(info.lastModified().toMSecsSinceEpoch());
    QPixmap pixmap;
    // The file is loaded only when the cache has no entry. A failed load is not stored, so the
    // next paint tries again.
    if (!QPixmapCache::find(key, &pixmap) && pixmap.load(path)) QPixmapCache::insert(key, pixmap);
    return pixmap;
}

}  // namespace

PictureRowDelegate::PictureRowDelegate(BITMAPLISTBOX* list) : QStyledItemDelegate(list), list_(list) {}

QSize PictureRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), list_->NBITMAPHEIGHT};
}

void PictureRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const PictureNode* node = list_->nodeModel().nodeAt(index.row());
    if (!node) return;
    const bool highlight = option.state & QStyle::State_Selected;
    // The application's palette is used because the list's own base colour is the light grey meant
    // for the area below the rows.
    const QPalette& pal = QApplication::palette();
    painter->save();
    painter->fillRect(option.rect, highlight ? pal.highlight() : pal.base());

    // With a cell 20 wide, the text starts 22 pixels from the row's left edge.
    const QRect textRect = option.rect.adjusted(list_->NBITMAPWIDTH + 2, 0, 0, 0);
    painter->setPen(highlight ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    painter->setFont(option.font);
    if (list_->MULTILINE) {
        // The line breaks go into a copy; the node keeps its semicolons.
        QString text = node->text;
        text.replace(QLatin1Char(';'), QLatin1Char('\n'));
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    } else {
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, node->text);
    }
    if ((option.state & QStyle::State_HasFocus) && list_->hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(list_);
        focus.rect = option.rect;
        focus.backgroundColor = highlight ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base);
        list_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, list_);
    }

    const QRect cell(option.rect.topLeft(), QSize(list_->NBITMAPWIDTH, list_->NBITMAPHEIGHT));
    switch (node->kind) {
        case PictureKind::Pixmap:
            // The source rectangle has the size of the cell, so a larger pixmap is cropped, not
            // scaled: of 32 by 32 pixels a 20 by 16 cell shows the top-left part.
            painter->drawPixmap(cell.topLeft(), node->pixmap, QRect(QPoint(0, 0), cell.size()));
            break;
        case PictureKind::Icon:
            node->icon.paint(painter, cell);
            break;
        case PictureKind::File: {
            const QPixmap pixmap = filePicture(node->file);
            if (!pixmap.isNull())
                painter->drawPixmap(cell.topLeft(), pixmap, QRect(QPoint(0, 0), cell.size()));
            break;
        }
        case PictureKind::None:
            break;
    }
    painter->restore();
}

// ---------------------------------------------------------------- the list

BITMAPLISTBOX::BITMAPLISTBOX(QWidget* parent) : QListView(parent) {
    // The view does not own its model; here the model is a member of the list. The delegate is
    // freed as the list's child.
    setModel(&model_);
    setItemDelegate(new PictureRowDelegate(this));
    // The view may measure one row for all of them, which holds because `sizeHint` gives each row
    // the same height.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The light-grey background below the rows belongs to this list alone.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::lightGray);
    setPalette(pal);
}

int BITMAPLISTBOX::ADDNODE(const QString& text, const QVariant& value, const QVariant& picture,
                           PictureKind kind, const QString& file, std::optional<int> row) {
    PictureNode node{++lastId_, text, value, {}, {}, kind, file};
    // The variant's type decides which field is filled, but `kind` decides what is painted, so the
    // two must agree. An icon passed with `PictureKind::Pixmap` leaves the pixmap empty and no
    // picture appears.
    if (picture.typeId() == QMetaType::QPixmap) node.pixmap = picture.value<QPixmap>();
    if (picture.typeId() == QMetaType::QIcon) node.icon = picture.value<QIcon>();
    // The ID is saved before the node is moved into the model.
    const int id = node.id;
    model_.insertNode(std::move(node), row.value_or(-1));
    if (!currentIndex().isValid()) setCurrentIndex(model_.index(0));  // the first row is the active one
    return id;
}

void BITMAPLISTBOX::REMOVENODE(std::optional<int> id) {
    // The ID is fixed before the callback runs, so the same node is meant even if the callback
    // changes the active row. Without an active row it is -1, which is not found, and the callback
    // is not asked.
    const int which = id.value_or(GETACTIVEID());
    if (EMPTY() || TREESEEK(model_.nodes(), which) == 0) return;
    if (BONDELETE && BONDELETE(*this)) return;
    model_.removeNode(which);
}

void BITMAPLISTBOX::LISTCLEAR() {
    // `BONDELETE` is not asked here, and `lastId_` is left alone so that old IDs do not come back.
    model_.clear();
}

const PictureNode* BITMAPLISTBOX::nodeOfRow(int row) const {
    return model_.nodeAt(row);
}

PictureNode* BITMAPLISTBOX::activeNode() {
    const int pos = TREESEEK(model_.nodes(), GETACTIVEID());
    return pos > 0 ? &model_.nodes()[static_cast<std::size_t>(pos - 1)] : nullptr;
}

int BITMAPLISTBOX::GETACTIVEID() const {
    return model_.idAt(currentIndex().row());
}

QVariant BITMAPLISTBOX::GETACTIVEVALUE() const {
    const PictureNode* node = nodeOfRow(currentIndex().row());
    // A missing node gives an empty string, not an invalid variant.
    return node ? node->value : QVariant(QString());
}

void BITMAPLISTBOX::SETACTIVETEXT(const QString& text) {
    // The record is changed without a model signal; call `REFRESH` to have the new text drawn.
    if (PictureNode* node = activeNode()) node->text = text;
}

void BITMAPLISTBOX::SETACTIVEVALUE(const QVariant& value) {
    if (PictureNode* node = activeNode()) node->value = value;
}

int BITMAPLISTBOX::GETDROPPEDID() const {
    // `NDROPINDEX` is a row number, not an ID; it starts at 0, the first row.
    return model_.idAt(NDROPINDEX);
}

QVariant BITMAPLISTBOX::GETDROPPEDVALUE() const {
    const PictureNode* node = nodeOfRow(NDROPINDEX);
    return node ? node->value : QVariant(QString());
}

void BITMAPLISTBOX::REDRAW(bool on) {
    setUpdatesEnabled(on);
}

void BITMAPLISTBOX::REFRESH() {
    viewport()->update();
}

void BITMAPLISTBOX::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Delete) {
        REMOVENODE();
        // The key is accepted even if nothing was removed, so Delete does not go on to the parent
        // widget.
        e->accept();
        return;
    }
    QListView::keyPressEvent(e);
}

void BITMAPLISTBOX::mouseDoubleClickEvent(QMouseEvent* e) {
    // The base class handles the click first, so the current row is read after anything that
    // handling changes.
    QListView::mouseDoubleClickEvent(e);
    // The active row's node, not necessarily the row under the pointer.
    if (const PictureNode* node = nodeOfRow(currentIndex().row()); node && BONMOUSEDBLCLK)
        BONMOUSEDBLCLK(*this, node->value);
}

}  // namespace navo
