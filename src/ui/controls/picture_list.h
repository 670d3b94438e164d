// A list of nodes, one row per node, each row a small picture followed by a text (`BITMAPLISTBOX`):
// a list view over a node model, drawn by its own delegate. Nodes have growing IDs that are never
// reused; the current row is the active one. Delete removes the active node unless the delete callback
// vetoes it; a double click hands the active node's value to the double-click callback.
#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <QListView>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace navo {

// What a node's picture is.
enum class PictureKind {
    None = 0,
    Pixmap = 1,  // the node's pixmap, drawn from its top-left corner into the picture cell
    Icon = 2,    // the node's icon, drawn in the picture cell
    File = 4,    // a picture file, read once per path and modification time
};

// One node: its ID, text, the caller's value and its picture.
struct PictureNode {
    int id = 0;
    QString text;
    QVariant value;
    QPixmap pixmap;
    QIcon icon;
    PictureKind kind = PictureKind::None;
    QString file;
};

// `TREESEEK`: the 1-based position of the node with that ID in a list sorted by ID, or 0.
int TREESEEK(const std::vector<PictureNode>& nodes, int id);

class BITMAPLISTBOX;

// The rows of the list: each row shows one node; rows and nodes may be in different orders.
class PictureNodeModel : public QAbstractListModel {
    Q_OBJECT
  public:
    static constexpr int kNodeIdRole = Qt::UserRole + 1;
    explicit PictureNodeModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    std::vector<PictureNode>& nodes() { return nodes_; }
    const std::vector<PictureNode>& nodes() const { return nodes_; }
    // The node a row shows; none for a row that names no node.
    const PictureNode* nodeAt(int row) const;
    int idAt(int row) const;
    int rowOf(int id) const;
    void insertNode(PictureNode node, int row);
    void removeNode(int id);
    void clear();

  private:
    std::vector<PictureNode> nodes_;  // ascending IDs
    std::vector<int> rows_;           // the node ID of each row
};

// Paints a row: the fill, the picture cell at the left, the text beside it, the focus frame.
class PictureRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit PictureRowDelegate(BITMAPLISTBOX* list);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    BITMAPLISTBOX* list_;
};

class BITMAPLISTBOX : public QListView {
    Q_OBJECT
  public:
    explicit BITMAPLISTBOX(QWidget* parent = nullptr);

    // `ADDNODE`: a new node with the next ID; its row goes to `row`, or to the end. The first ID is 2.
    int ADDNODE(const QString& text, const QVariant& value = {}, const QVariant& picture = {},
                PictureKind kind = PictureKind::None, const QString& file = {}, std::optional<int> row = {});
    // `REMOVENODE`: removes the row and the record of node `id` (the active node when none is given),
    // unless `BONDELETE` vetoes it; an unknown ID removes nothing.
    void REMOVENODE(std::optional<int> id = {});
    // `LISTCLEAR`: no nodes and no rows; IDs go on growing.
    void LISTCLEAR();
    bool EMPTY() const { return model_.nodes().empty(); }
    // `ALISTBOX`: the nodes themselves, in ID order; call `REFRESH` after changing them.
    std::vector<PictureNode>& ALISTBOX() { return model_.nodes(); }

    // The active (current) row's node ID, -1 when there is none; its value, "" when there is none.
    int GETACTIVEID() const;
    QVariant GETACTIVEVALUE() const;
    void SETACTIVETEXT(const QString& text);
    void SETACTIVEVALUE(const QVariant& value);
    // The same for the dropped row `NDROPINDEX`.
    int NDROPINDEX = 0;
    int GETDROPPEDID() const;
    QVariant GETDROPPEDVALUE() const;

    // `REDRAW`: turns drawing off and on; `REFRESH`: draws every row again.
    void REDRAW(bool on);
    void REFRESH();

    // Asked before a node is removed; true keeps it.
    std::function<bool(BITMAPLISTBOX&)> BONDELETE;
    // Called on a double click with the active node's value.
    std::function<void(BITMAPLISTBOX&, const QVariant&)> BONMOUSEDBLCLK;
    // Kept for the control's users; the control itself does not act on them.
    std::function<void(BITMAPLISTBOX&)> BONMOUSEDROP;
    std::function<void(BITMAPLISTBOX&)> BONMOVENODE;
    bool LCANACTIVATE = true;
    bool LDRAGDROPON = true;

    int NBITMAPHEIGHT = 16;  // height of the picture cell and of every row
    int NBITMAPWIDTH = 20;   // width of the picture cell
    bool MULTILINE = false;  // texts break into lines at ";", the lines centred as a block

    const PictureNodeModel& nodeModel() const { return model_; }

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    const PictureNode* nodeOfRow(int row) const;
    PictureNode* activeNode();
    PictureNodeModel model_;
    int lastId_ = 1;
};

}  // namespace navo
