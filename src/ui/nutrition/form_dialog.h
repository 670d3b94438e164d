// What the requirement models' dialogs share: the OK and Cancel buttons in the look each dialog gives
// them (OK runs the dialog's check and closes only when it agrees), Return and Enter that reach the dialog
// from its check boxes, radio buttons and lists on every desktop, the labelled rows of their forms, the
// exclusive choices of their choice dialogs, and showing a dialog to hand on what its OK confirmed.
#pragma once

#include <QDialog>
#include <QString>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

#include "ui/common/dialog_base.h"

class QBoxLayout;
class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace navo {

// The captions and tips of a dialog's OK and Cancel buttons (an empty tip: none), and whether OK is the
// default button.
struct OkCancelLook {
    struct Button {
        const char* caption;
        const char* tip;
    };
    Button ok;
    Button cancel;
    bool okDefault;
};
// "&Tamam", the default button, and "&İptal", without tips.
inline constexpr OkCancelLook kUnderlinedButtons{{"&Tamam", ""}, {"&İptal", ""}, true};
// "Tamam", the default button, and "İptal", each with its caption as its tip.
inline constexpr OkCancelLook kTippedButtons{{"Tamam", "Tamam"}, {"İptal", "İptal"}, true};
// The same without a default button, for forms in which Enter moves on to the next field.
inline constexpr OkCancelLook kTippedFormButtons{{"Tamam", "Tamam"}, {"İptal", "İptal"}, false};

class FormDialog : public NavoDialog {
    Q_OBJECT
  public:
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

  protected:
    // `icon` names the window's icon; null keeps the program icon.
    FormDialog(QWidget* owner, const QString& title, const char* helpTopic, const char* icon = nullptr);
    // Makes the two buttons: OK closes the dialog with result 1 only when `accepting` returns true,
    // Cancel rejects it (as Esc and the close box do).
    void makeOkCancel(const OkCancelLook& look);
    // The two buttons made in `look`, one over the other, with the free room below them when `roomBelow`.
    QVBoxLayout* okCancelColumn(const OkCancelLook& look, bool roomBelow = true);
    // The two buttons made in `look`, side by side in the middle of a row.
    QHBoxLayout* okCancelRow(const OkCancelLook& look);
    // OK's check and collection of the inputs; true lets the dialog close.
    virtual bool accepting() { return true; }
    // Under the GNOME, Xfce, MATE and Cinnamon themes Qt takes Return and Enter as a press on the check box,
    // radio button or list (one that cannot be typed into: the press opens it) that holds the focus. The
    // dialog takes them first, as on every other desktop: they press its default button, or move on to the
    // next control where Enter does so. Space still presses the control.
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// `label` before `field` in `grid` at `row` and `column`, naming the field as its buddy.
QLabel* addLabelledRow(QGridLayout* grid, int row, int column, const QString& label, QWidget* field,
                       Qt::Alignment labelAlignment = {}, Qt::Alignment fieldAlignment = {});

// Tab and Enter go through `order`, one after the other: the order in which a form reads where its
// controls were made in another (the order of its checks).
void chainTabs(std::initializer_list<QWidget*> order);

// A radio button `caption` under the others in `column`, one of `group`'s exclusive choices as `id`.
QRadioButton* addChoice(QButtonGroup* group, QBoxLayout* column, const QString& caption, int id);

namespace detail {
template <class>
struct DialogReader;
template <class D, class R>
struct DialogReader<R (D::*)() const> {
    using Dialog = D;
    using Value = std::decay_t<R>;
};
}  // namespace detail

// Shows the dialog made from `args` modally over its owner; what `read` gives after OK, or nothing when
// the dialog was left otherwise.
template <auto read, class... Args>
std::optional<typename detail::DialogReader<decltype(read)>::Value> confirmed(Args&&... args) {
    typename detail::DialogReader<decltype(read)>::Dialog dialog(std::forward<Args>(args)...);
    if (dialog.execCentred() != QDialog::Accepted) return std::nullopt;
    return (dialog.*read)();
}

}  // namespace navo
