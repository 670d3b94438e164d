/*
 * Draws a month grid by hand, maps between dates and grid cells, and wraps the grid in a dialog
 * that keeps the chosen date. Keys, clicks, the month menu and the year editor all change the day
 * through setCurrentDate, which refuses an invalid date, recomputes the title's click areas and
 * repaints. Painting and hit testing share the cell sizes that layoutGrid sets at each resize. The
 * widget reports a choice or a cancel only by signal, and the dialog turns these into its result.
 */
#include "ui/common/calendar.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/common/icons.h"
#include "ui/common/side_button_edits.h"

namespace navo {

// Qt counts Monday 1 to Sunday 7, so the remainder moves Sunday to the front: Sunday 7 gives 1,
// Monday 1 gives 2, Saturday 6 gives 7.
int dayOfWeekNumber(const QDate& d) {
    return d.dayOfWeek() % 7 + 1;
}

namespace {
QDate firstOfMonth(const QDate& d) {
    return QDate(d.year(), d.month(), 1);
}
QDate lastOfMonth(const QDate& d) {
    return QDate(d.year(), d.month(), d.daysInMonth());
}
// False for an invalid date, so callers can pass the result of a cell mapping unchecked.
bool inMonthOf(const QDate& t, const QDate& d) {
    return t.isValid() && t >= firstOfMonth(d) && t <= lastOfMonth(d);
}
}  // namespace

PECALENDAR::PECALENDAR(QWidget* owner) : QWidget(owner), current_(QDate::currentDate()) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    setMinimumSize(7 * 24, kHeaderHeight + 7 * 16);
    switch (QLocale::system().firstDayOfWeek()) {
        case Qt::Monday:
            firstDay_ = 2;
            break;
        case Qt::Sunday:
            firstDay_ = 1;
            break;
        default:
            firstDay_ = 1;
            break;  // a locale that starts elsewhere gets Sunday
    }
    layoutGrid();
}

// The width is rounded down to whole columns, so the seven cells fill the grid exactly: 300 pixels
// give a grid of 294 and cells of 42, with the rest left blank at the right.
void PECALENDAR::layoutGrid() {
    gridWidth_ = (width() / 7) * 7;
    gridHeight_ = ((height() - kHeaderHeight) / 6) * 6;
    computeLabelRects();
}

void PECALENDAR::resizeEvent(QResizeEvent*) {
    layoutGrid();
}

// A day outside 1 to 7 falls back to Sunday. The value is only stored, without a repaint; the
// dialog sets it before it is shown.
void PECALENDAR::FIRSTDAYOFTHEWEEK(unsigned day) {
    firstDay_ = day >= 1 && day <= 7 ? day : 1;
}

// Shifts the weekday number by the grid's first day and wraps it into 1..7. With Monday first (2),
// Monday gives 2 - 1 = 1, and Sunday gives 1 - 1 = 0, which wraps to 7.
int PECALENDAR::CASTDATE2COLUMN(const QDate& d) const {
    int c = dayOfWeekNumber(d) - (static_cast<int>(firstDay_) - 1);
    if (c < 1) c += 7;
    return c;
}

// Counts from the cell of the 1st, so cells before or after the month give dates of its
// neighbours, and callers must check the month. If the 1st is in column 4, row 2 column 1 is 7 - 3
// = 4 days on, the 5th, while row 1 column 1 lies three days before the 1st.
QDate PECALENDAR::CASTROWCOL2DATE(int row, int column) const {
    const QDate f = firstOfMonth(current_);
    return f.addDays(7 * (row - 1) + (column - CASTDATE2COLUMN(f)));
}

// With the 1st in column 4, day 4 gives (4 + 4 - 2) / 7 + 1 = 1, the last cell of the first row,
// and day 5 gives 7 / 7 + 1 = 2.
int PECALENDAR::CURRENTROWNUMBER() const {
    return (current_.day() + CASTDATE2COLUMN(firstOfMonth(current_)) - 2) / 7 + 1;
}

int PECALENDAR::CURRENTCOLUMNNUMBER() const {
    return CASTDATE2COLUMN(current_);
}

// Row 0 holds the weekday names, so week row 1 starts one row height below the title band.
QPoint PECALENDAR::cellCentre(int row, int column) const {
    return {(column - 1) * cellWidth() + cellWidth() / 2,
            kHeaderHeight + row * rowHeight() + rowHeight() / 2};
}

void PECALENDAR::setCurrentDate(const QDate& d) {
    if (!d.isValid() || d == current_) return;
    current_ = d;
    computeLabelRects();
    update();
}

void PECALENDAR::MOVEDAYS(int n) {
    setCurrentDate(current_.addDays(n));
}

// A step past either end of the year lands in the neighbouring December or January whatever its
// size, so callers pass one month or a difference that stays within the year. Those two months
// have 31 days and need no clamping; within the year 31 January plus one month becomes the last
// day of February.
void PECALENDAR::MOVEMONTHS(int n) {
    const int y = current_.year(), m = current_.month(), d = current_.day();
    QDate t;
    if (m + n < 1) {
        t = QDate(y - 1, 12, d);
    } else if (m + n > 12) {
        t = QDate(y + 1, 1, d);
    } else {
        t = QDate(y, m + n, d);
        if (!t.isValid()) t = QDate(y, m + n, QDate(y, m + n, 1).daysInMonth());
    }
    setCurrentDate(t);
}

void PECALENDAR::MOVEYEARS(int n) {
    const int y = current_.year() + n;
    int d = current_.day();
    // Only 29 February can be missing in another year, so it is the one day that needs moving.
    if (current_.month() == 2 && d == 29 && !QDate::isLeapYear(y)) d = 28;
    setCurrentDate(QDate(y, current_.month(), d));
}

void PECALENDAR::chooseMonth(int month) {
    if (month >= 1 && month <= 12) MOVEMONTHS(month - current_.month());
}

QString PECALENDAR::titleMonth() const {
    return QLocale::system().standaloneMonthName(current_.month());
}

// Repeats the centring that the title is painted with, so the click areas lie under the drawn
// text. The blank after the month name counts as part of the month. The areas also place the month
// menu and the year editor.
void PECALENDAR::computeLabelRects() {
    const QFontMetrics fm(font());
    const QString month = titleMonth() + QLatin1Char(' ');
    const QString year = QString::number(current_.year()).rightJustified(4, QLatin1Char('0'));
    const int tw = fm.horizontalAdvance(month + year);
    const int x = width() / 2 - tw / 2;
    const int y = 23 / 2 - fm.height() / 2;
    const int mw = fm.horizontalAdvance(month);
    monthRect_ = QRect(QPoint(x, y), QPoint(x + mw, 23));
    yearRect_ = QRect(QPoint(x + mw, y), QPoint(x + mw + fm.horizontalAdvance(year), 23));
}

void PECALENDAR::EDITMONTH() {
    QMenu menu(this);
    for (int i = 1; i <= 12; ++i) menu.addAction(QLocale::system().standaloneMonthName(i))->setData(i);
    if (QAction* a = menu.exec(mapToGlobal(monthRect_.bottomLeft()))) chooseMonth(a->data().toInt());
}

void PECALENDAR::EDITYEAR() {
    // One editor at a time. It takes the focus, and commitYear reads it when the focus comes back
    // to the calendar or the calendar is clicked.
    if (yearEditor_) return;
    auto* editor = new QSpinBox(this);
    editor->setRange(1752, 2999);
    editor->setValue(current_.year());
    editor->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    const int w = std::max(yearRect_.width() + 28, 70);
    editor->setGeometry(yearRect_.left() - 2, 1, w, kHeaderHeight - 2);
    editor->show();
    editor->setFocus();
    editor->selectAll();
    yearEditor_ = editor;
}

void PECALENDAR::commitYear() {
    if (!yearEditor_) return;
    QSpinBox* editor = yearEditor_;
    // Cleared before the editor is hidden, because hiding it can return the focus to the calendar,
    // whose focusInEvent calls this method again; the null pointer ends that second call at once.
    yearEditor_ = nullptr;
    // Takes over text still being typed, which value() might not reflect yet.
    editor->interpretText();
    const int n = editor->value() - current_.year();
    editor->hide();
    editor->deleteLater();
    MOVEYEARS(n);
}

void PECALENDAR::focusInEvent(QFocusEvent* e) {
    commitYear();
    QWidget::focusInEvent(e);
}

void PECALENDAR::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Right:
            MOVEDAYS(1);
            break;
        case Qt::Key_Left:
            MOVEDAYS(-1);
            break;
        case Qt::Key_Up:
            MOVEDAYS(-7);
            break;
        case Qt::Key_Down:
            MOVEDAYS(7);
            break;
        case Qt::Key_PageUp:
            MOVEMONTHS(-1);
            break;
        case Qt::Key_PageDown:
            MOVEMONTHS(1);
            break;
        case Qt::Key_Home:
            setCurrentDate(firstOfMonth(current_));
            break;
        case Qt::Key_End:
            setCurrentDate(lastOfMonth(current_));
            break;
        case Qt::Key_Escape:
            emit cancelled();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            break;  // the day is taken when the key is released
        default:
            QWidget::keyPressEvent(e);
            return;
    }
    // An accepted key stops here. Without this the dialog around the calendar could act on Escape
    // or Enter by itself.
    e->accept();
}

void PECALENDAR::keyReleaseEvent(QKeyEvent* e) {
    // A held key sends repeated releases; only the real one chooses the day.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
        emit chosen(current_);
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void PECALENDAR::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    // Runs before the current date is read, so that the click is judged against the month of the
    // year just typed.
    commitYear();
    const int x = static_cast<int>(e->position().x());
    const int y = static_cast<int>(e->position().y());
    const QDate old = current_;
    if (y <= kHeaderHeight) {
        if (x < 20)
            MOVEMONTHS(-1);
        else if (x > gridWidth_ - 20)
            MOVEMONTHS(1);
        else if (monthRect_.contains(x, y))
            EDITMONTH();
        else if (yearRect_.contains(x, y))
            EDITYEAR();
        return;
    }
    // A widget squeezed below one cell would make the divisions below divide by zero.
    if (rowHeight() <= 0 || cellWidth() <= 0) return;
    // At the preferred size of 294 by 204 a cell is 42 by 24, so a click at (130, 80) gives row 55
    // / 24 = 2 and column 130 / 42 + 1 = 4. Row 0, the weekday names, is ignored.
    const int row = (y - kHeaderHeight) / rowHeight();
    const int column = x / cellWidth() + 1;
    if (row > 0 && column > 0) {
        const QDate t = CASTROWCOL2DATE(row, column);
        if (inMonthOf(t, old)) setCurrentDate(t);
    }
}

// The first press of the double click has already made the day current, so the current date is
// what gets reported. The cell is tested again only to keep a double click on the band, the
// weekday names or a blank cell from choosing.
void PECALENDAR::mouseDoubleClickEvent(QMouseEvent* e) {
    const int x = static_cast<int>(e->position().x());
    const int y = static_cast<int>(e->position().y());
    if (rowHeight() <= 0 || cellWidth() <= 0) return;
    const int row = (y - kHeaderHeight) / rowHeight();
    const int column = x / cellWidth() + 1;
    if (y > kHeaderHeight + rowHeight() && row > 0 && column > 0 &&
        inMonthOf(CASTROWCOL2DATE(row, column), current_))
        emit chosen(current_);
}

void PECALENDAR::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor face = palette().color(QPalette::Button);
    const QColor grey(128, 128, 128);
    p.fillRect(rect(), face);
    const int gridRight = gridWidth_;
    const int gridTop = kHeaderHeight;
    const int rowH = rowHeight();
    const int cellW = cellWidth();

    // Title band with a raised edge.
    p.setPen(Qt::white);
    p.drawLine(0, 24, 0, 0);
    p.drawLine(0, 0, gridRight, 0);
    p.setPen(grey);
    p.drawLine(gridRight, 0, gridRight, 24);
    p.drawLine(gridRight, 24, 0, 24);
    p.setPen(palette().color(QPalette::WindowText));
    const QString title = titleMonth() + QLatin1Char(' ') +
                          QString::number(current_.year()).rightJustified(4, QLatin1Char('0'));
    p.drawText(QRect(0, 0, width(), 23), Qt::AlignCenter, title);

    // Separator lines.
    for (int i = 1; i <= 6; ++i) {
        const int y = gridTop + i * rowH;
        p.setPen(Qt::white);
        p.drawLine(0, y, gridRight, y);
        p.setPen(grey);
        p.drawLine(0, y + 1, gridRight, y + 1);
        const int x = i * cellW;
        p.setPen(Qt::white);
        p.drawLine(x, gridTop, x, gridTop + gridHeight_);
        p.setPen(grey);
        p.drawLine(x + 1, gridTop, x + 1, gridTop + gridHeight_);
    }

    // Weekday names: the first and the last column in red.
    const QDate sunday(1996, 10, 20);
    for (int j = 0; j < 7; ++j) {
        // Counts on from a known Sunday to the first column's weekday: with firstDay_ 2 the names
        // run from Monday to Sunday.
        const QDate d = sunday.addDays(static_cast<int>(firstDay_) - 1 + j);
        const QString name = QLocale::system().dayName(d.dayOfWeek(), QLocale::LongFormat).left(3);
        p.setPen(j == 0 || j == 6 ? QColor(255, 0, 0) : QColor(0, 0, 0));
        p.drawText(QRect(j * cellW, gridTop + 1, cellW, rowH), Qt::AlignHCenter | Qt::AlignVCenter, name);
    }

    // Day numbers, the current day highlighted.
    const QDate f = firstOfMonth(current_);
    int row = 1, column = CASTDATE2COLUMN(f);
    // At worst the 1st sits in column 7 and the month has 31 days; that takes 6 + 31 = 37 cells,
    // which still fit six rows.
    for (int day = 1; day <= current_.daysInMonth(); ++day) {
        const QRect cell((column - 1) * cellW, gridTop + row * rowH, cellW, rowH);
        if (day == current_.day()) {
            // The inset keeps the highlight off the separator lines, which are two pixels wide at
            // the cell's left and top.
            p.fillRect(cell.adjusted(2, 2, -1, -1), palette().color(QPalette::Highlight));
            p.setPen(palette().color(QPalette::HighlightedText));
        } else {
            p.setPen(QColor(0, 0, 0));
        }
        p.drawText(cell.adjusted(0, 1, 0, 0), Qt::AlignCenter, QString::number(day));
        if (column == 7) {
            column = 1;
            ++row;
        } else {
            ++column;
        }
    }

    // Arrows.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    // Both arrows lie within the outer 20 pixels of the grid that mousePressEvent takes as their
    // click zones.
    const QPointF left[] = {{10, 13}, {14, 9}, {14, 17}};
    const QPointF right[] = {{gridRight - 10.0, 13}, {gridRight - 14.0, 9}, {gridRight - 14.0, 17}};
    p.drawPolygon(left, 3);
    p.drawPolygon(right, 3);
}

DLGPECALENDAR::DLGPECALENDAR(QWidget* owner, RIGHTSLE* field) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Calendar"));
    setWindowIcon(programIcon());
    calendar_ = new PECALENDAR(this);
    calendar_->setObjectName(QStringLiteral("CALENDAR"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(calendar_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The date is stored before accept() ends the dialog; after Escape selected_ stays the invalid
    // date it started as.
    connect(calendar_, &PECALENDAR::chosen, this, [this](const QDate& d) {
        selected_ = d;
        accept();
    });
    connect(calendar_, &PECALENDAR::cancelled, this, &QDialog::reject);

    if (field) {
        const QDate d = field->dateValue();
        // A field without a valid date opens the calendar on today.
        calendar_->setCurrentDate(d.isValid() ? d : QDate::currentDate());
        calendar_->FIRSTDAYOFTHEWEEK(field->FIRSTDAYOFTHEWEEK);
        const int x = field->LALIGNCALENDARLEFT ? 0 : field->width();
        move(field->mapToGlobal(QPoint(x, field->height())));
    }
    calendar_->setFocus();
}

}  // namespace navo
