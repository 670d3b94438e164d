/*
 * Line edits that carry a small picture button inside their right edge, for numbers, dates, file
 * names and searches. RIGHTSLE holds the shared part: its field type decides what a key or a
 * double click does, and it keeps the attached button in place as the edit is resized. Number keys
 * go through PROCESSNUM with the edit's text and selection copied in and its result copied back,
 * while pasted text is parsed as a whole. The derived edits create the button and connect its
 * click to a file chooser, the calendar or a search signal.
 */
#include "ui/common/side_button_edits.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QStyle>

#include "core/common/number_entry_rule.h"
#include "ui/common/calendar.h"
#include "ui/common/icons.h"

namespace navo {

// ---------------------------------------------------------------- WMBITMAPBUTTON

WMBITMAPBUTTON::WMBITMAPBUTTON(QWidget* parent, const QIcon& up, const QIcon& down)
    : QToolButton(parent), up_(up), down_icon_(down) {
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
    setAutoRaise(true);
}

// Hides the base class's own setDown: `down_` only chooses which picture is painted.
void WMBITMAPBUTTON::setDown(bool d) {
    down_ = d;
    update();
}

// With `twoState_` the first press latches: it sets `inState_`, so its release leaves the button
// down. The second press finds it already down and changes nothing, and its release lets it up.
void WMBITMAPBUTTON::mousePressEvent(QMouseEvent* e) {
    if (!twoState_) {
        setDown(true);
    } else if (!down_) {
        inState_ = true;
        setDown(true);
    }
    // The base still has to see the press and the release, or clicked() would not be emitted.
    QToolButton::mousePressEvent(e);
}

void WMBITMAPBUTTON::mouseReleaseEvent(QMouseEvent* e) {
    if (!twoState_) {
        setDown(false);
    } else if (inState_) {
        inState_ = false;  // the latching press: the button stays down
    } else {
        setDown(false);
    }
    QToolButton::mouseReleaseEvent(e);
}

void WMBITMAPBUTTON::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int side = std::min(width(), height()) - 4;
    const QRect r((width() - side) / 2, (height() - side) / 2, side, side);
    (down_ ? down_icon_ : up_).paint(&p, r, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

// ---------------------------------------------------------------- RIGHTSLE

RIGHTSLE::RIGHTSLE(QWidget* parent) : QLineEdit(parent) {
    // textEdited is not emitted by setText, so the rewriting done in takePastedNumber does not
    // call it again.
    connect(this, &QLineEdit::textEdited, this, &RIGHTSLE::takePastedNumber);
    // Sunday becomes 1 and Monday 2; any other first day, such as Saturday, becomes 0.
    switch (QLocale::system().firstDayOfWeek()) {
        case Qt::Monday:
            FIRSTDAYOFTHEWEEK = 2;
            break;
        case Qt::Sunday:
            FIRSTDAYOFTHEWEEK = 1;
            break;
        default:
            FIRSTDAYOFTHEWEEK = 0;
            break;
    }
}

void RIGHTSLE::setNumberField(NumberFieldSpec field) {
    type_ = FieldType::Number;
    field_ = field;
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (text().isEmpty()) setText(QString::fromStdString(SETFIELD(field_, "")));
    num_.LWHOLETEXT = true;
}

void RIGHTSLE::setDateField() {
    type_ = FieldType::Date;
}

double RIGHTSLE::numberValue() const {
    return numberFieldValue(text().toStdString());
}

// Text that does not match dateFormat(), empty text included, gives an invalid date, which callers
// test before using it.
QDate RIGHTSLE::dateValue() const {
    return QDate::fromString(text().trimmed(), dateFormat());
}

// An invalid date empties the field. The modified flag is set last because setText clears it.
void RIGHTSLE::setDateValue(const QDate& d) {
    setText(d.isValid() ? d.toString(dateFormat()) : QString());
    setModified(true);
}

// Drops the fraction and pads to the length of the present text: in a plain field "12.50" is five
// characters long and gives "00012".
QString RIGHTSLE::ZEROPAD() const {
    const long long v =
        static_cast<long long>(type_ == FieldType::Number ? numberValue() : text().toDouble());
    return QString::number(v).rightJustified(static_cast<int>(text().size()), QLatin1Char('0'));
}

void RIGHTSLE::INVALIDACTION() {
    QApplication::beep();
}

void RIGHTSLE::ENABLE() {
    setReadOnly(false);
    setEnabled(true);
}

void RIGHTSLE::DISABLE() {
    setReadOnly(true);
    setEnabled(false);
}

// `button` must be a child of this edit, since placeButton positions it in the edit's own
// coordinates.
void RIGHTSLE::attachButton(QAbstractButton* button) {
    button_ = button;
    placeButton();
}

void RIGHTSLE::placeButton() {
    if (!button_) return;
    // An edit of 200 by 26 gives h = 24 and w = 28, so the button starts at x = 171. The right
    // text margin is the same 28, which keeps the text from running under it.
    const int h = height() - 2;
    const int w = std::max(h + 4, 24);
    button_->setGeometry(width() - w - 1, 1, w, h);
    setTextMargins(0, 0, w, 0);
}

void RIGHTSLE::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    placeButton();
}

void RIGHTSLE::CALKEYDOWN(int days) {
    const QDate d = dateValue();
    if (!d.isValid()) return;
    setDateValue(d.addDays(days));
}

void RIGHTSLE::runCommand(int id) {
    if (type_ != FieldType::Date) return;
    if (id == kTodayCommand) setDateValue(QDate::currentDate());
    if (id == kCalendarCommand && !isReadOnly()) SHOWCALENDAR();
}

// Whether a date was chosen is read from DSELECTED, not from the result of exec(); an invalid one
// leaves the text as it was.
void RIGHTSLE::SHOWCALENDAR() {
    if (type_ != FieldType::Date) return;
    DLGPECALENDAR dialog(window(), this);
    dialog.exec();
    if (dialog.DSELECTED().isValid()) setDateValue(dialog.DSELECTED());
    setFocus();
}

// Returns true when the key is used up here, false when QLineEdit should handle it, as with Tab,
// Enter and Ctrl or Alt combinations.
bool RIGHTSLE::processNumberKey(QKeyEvent* e) {
    NumberKeyEvent ev;
    switch (e->key()) {
        case Qt::Key_Backspace:
            ev.key = NumberKey::Backspace;
            break;
        case Qt::Key_Delete:
            ev.key = NumberKey::Delete;
            break;
        case Qt::Key_End:
            ev.key = NumberKey::End;
            break;
        case Qt::Key_Home:
            ev.key = NumberKey::Home;
            break;
        case Qt::Key_Left:
            ev.key = NumberKey::Left;
            break;
        case Qt::Key_Right:
            ev.key = NumberKey::Right;
            break;
        default: {
            const QString t = e->text();
            if (t.size() != 1 || !t[0].isPrint() || t[0].unicode() > 0x7E) return false;
            ev.character = static_cast<char>(t[0].unicode());
            if (ev.character == ',') ev.character = '.';  // a decimal comma typed on a Turkish keyboard
        }
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (isReadOnly()) return ev.key == NumberKey::Character;  // typed characters are ignored
    num_.text = text().toStdString();
    // Without a selection selectionStart() is -1, so both ends are set to the cursor.
    num_.selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    num_.selEnd = hasSelectedText() ? selectionEnd() : cursorPosition();
    const NumberKeyResult r = PROCESSNUM(num_, field_, ev);
    if (r.beep) INVALIDACTION();
    // setText moves the cursor to the end, so the text is replaced only when it differs, and the
    // cursor is set afterwards.
    if (QString::fromStdString(num_.text) != text()) {
        setText(QString::fromStdString(num_.text));
        setModified(true);
    }
    setCursorPosition(num_.selStart);
    return !r.moveCaretAfter;
}

// Text that is not a number is undone with a beep. Blank text is let through and formatted like a
// value.
void RIGHTSLE::takePastedNumber(const QString& text) {
    if (type_ != FieldType::Number) return;
    const TypedNumber n = readTypedNumber(text.toStdString());
    if (!n.ok() && n.status != NumberTextStatus::Blank) {
        if (isUndoAvailable()) undo();
        INVALIDACTION();
        return;
    }
    const QString shown = QString::fromStdString(SETFIELD(field_, n.number));
    if (shown != text) setText(shown);
    setModified(true);
}

void RIGHTSLE::keyPressEvent(QKeyEvent* e) {
    if (type_ == FieldType::Date) {
        // The keypad is tested first because its keys also produce "+" and "-". They move the date
        // by one day, 31 January to 1 February; the same signs from the main keys are swallowed,
        // with a beep when the field holds no valid date.
        const bool keypad = e->modifiers() & Qt::KeypadModifier;
        if (keypad && (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Minus)) {
            if (!isReadOnly()) CALKEYDOWN(e->key() == Qt::Key_Plus ? 1 : -1);
            return;
        }
        if (e->text() == QLatin1String("+") || e->text() == QLatin1String("-")) {
            if (!dateValue().isValid()) INVALIDACTION();
            return;
        }
    } else if (type_ == FieldType::Number) {
        if (processNumberKey(e)) return;
    }
    QLineEdit::keyPressEvent(e);
}

void RIGHTSLE::mouseDoubleClickEvent(QMouseEvent* e) {
    if (type_ == FieldType::Number) {
        setFocus();
        selectAll();
        num_.LWHOLETEXT = true;
        return;
    }
    if (type_ == FieldType::Date) {
        if (e->button() == Qt::LeftButton && !isReadOnly()) SHOWCALENDAR();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(e);
}

// ---------------------------------------------------------------- FILESLE

QString FILESLE::filterText() const {
    if (XFILTER.isEmpty()) return QStringLiteral("All FIles (*.*)");
    QStringList parts;
    for (qsizetype i = 0; i < XFILTER.size(); ++i) {
        // Descriptions pair with patterns by position, and a missing one is replaced by its
        // pattern: "*.txt" and "*.csv" with the single description "Text" give "Text
        // (*.txt);;*.csv (*.csv)".
        const QString desc = i < XFILTERDESC.size() ? XFILTERDESC[i] : XFILTER[i];
        parts << QStringLiteral("%1 (%2)").arg(desc, XFILTER[i]);
    }
    return parts.join(QStringLiteral(";;"));
}

// Type 1 opens a file, 2 picks a folder and any other value saves; `chooser`, when set, replaces
// all three dialogs. An empty answer, as after a cancel, keeps the old text.
void FILESLE::chooseFile() {
    const ChooserRequest req{NDIALOGTYPE, NDIALOGTYPE == 2 ? SFDIALOGCAPTION : QString(), text(),
                             filterText()};
    QString chosen;
    if (chooser) {
        chosen = chooser(window(), req);
    } else if (req.type == 1) {
        chosen = QFileDialog::getOpenFileName(window(), req.caption, req.start, req.filter);
    } else if (req.type == 2) {
        chosen = QFileDialog::getExistingDirectory(this, req.caption, req.start);
    } else {
        chosen = QFileDialog::getSaveFileName(window(), req.caption, req.start, req.filter);
    }
    if (chosen.isEmpty()) return;
    if (req.type == 2 && !SDBFNAME.isEmpty()) {
        // A root such as "C:/" already ends in a slash, so one is added only where it is lacking.
        if (!chosen.endsWith(QLatin1Char('/'))) chosen += QLatin1Char('/');
        chosen += SDBFNAME;
    }
    setText(chosen);
    setModified(true);
}

void FILESLE::mouseDoubleClickEvent(QMouseEvent*) {
    chooseFile();
}

PBFILESLE::PBFILESLE(QWidget* parent) : FILESLE(parent) {
    auto* button = new WMBITMAPBUTTON(this, navoIcon("IBM_MAGNIFUP"), navoIcon("IBM_MAGNIFDN"));
    button->setToolTip(QString::fromUtf8("Seç..."));
    connect(button, &QToolButton::clicked, this, [this] {
        // Read-only does not disable the button, so it is checked at each click.
        if (!isReadOnly()) chooseFile();
    });
    attachButton(button);
}

// ---------------------------------------------------------------- DATESLE

DATESLE::DATESLE(QWidget* parent) : RIGHTSLE(parent) {
    setDateField();
    // Replaces the value the base constructor took from the system locale.
    FIRSTDAYOFTHEWEEK = 1;
    auto* button = new WMBITMAPBUTTON(this, navoIcon("IBM_CALUP"), navoIcon("IBM_CALDN"));
    connect(button, &QToolButton::clicked, this, [this] {
        if (!isReadOnly()) runCommand(kCalendarCommand);
    });
    attachButton(button);
}

// Each action carries its command id as data, so a caller can find it in the menu. The menu
// belongs to `parent`.
QMenu* DATESLE::createDateMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->addAction(QStringLiteral("&Today"), this, [this] { runCommand(kTodayCommand); })
        ->setData(kTodayCommand);
    menu->addAction(QStringLiteral("&Calendar..."), this, [this] { runCommand(kCalendarCommand); })
        ->setData(kCalendarCommand);
    return menu;
}

void DATESLE::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createDateMenu(this);
    menu->exec(e->globalPos());
    // exec() returns after the chosen action has run. Without the delete, each right click would
    // leave another menu alive until the edit is destroyed.
    delete menu;
}

// ---------------------------------------------------------------- SEARCHSLE

SEARCHSLE::SEARCHSLE(QWidget* parent) : RIGHTSLE(parent) {
    auto* button = new WMBITMAPBUTTON(this, navoIcon("IBM_MAGNIFUP"), navoIcon("IBM_MAGNIFDN"));
    connect(button, &QToolButton::clicked, this, [this] {
        if (!isReadOnly()) search();
    });
    attachButton(button);
}

// Only announces the current text, which may be empty; the search itself is up to whoever is
// connected.
void SEARCHSLE::search() {
    emit searchRequested(text());
}

void SEARCHSLE::mouseDoubleClickEvent(QMouseEvent*) {
    search();
}

}  // namespace navo
