#include "ui/common/progress_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/common/icons.h"
#include "ui/common/qt_text.h"

namespace navo {

namespace {
QLabel* makeLine(QWidget* parent, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setMinimumWidth(320);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 11.0 / 9.0);
    label->setFont(f);
    return label;
}
}  // namespace

WorkBox::WorkBox(QWidget* owner)
    : NEWDIALOGWINDOW(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(programIcon());
}

void WorkBox::showCentred() {
    adjustSize();
    QRect area;
    if (QWidget* p = parentWidget(); p && p->isVisible())
        area = QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    else if (QScreen* s = screen())
        area = s->availableGeometry();
    if (area.isValid()) move(area.center() - rect().center());
    show();
    QApplication::processEvents();
}

void WorkBox::closeEvent(QCloseEvent* e) {
    e->ignore();
}

ACTALERT::ACTALERT(QWidget* owner) : WorkBox(owner) {
    setWindowTitle(QString::fromUtf8(kActAlertCaption));
    counter_ = makeLine(this, kActAlertText);
    stop_ = new QPushButton(QStringLiteral("Durdur"), this);
    QFont bold = stop_->font();
    bold.setBold(true);
    stop_->setFont(bold);
    stop_->setAutoDefault(false);
    connect(stop_, &QPushButton::clicked, this, [this] { stopped_ = true; });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(stop_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(counter_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ACTALERT::CAPANDMESSCHANGE() {
    setWindowTitle(QString::fromUtf8(kFileReadingCaption));
    counter_->setText(QString::fromUtf8(kFileReadingText));
}

void ACTALERT::DDESTROY() {
    if (stop_) {
        stop_->hide();
        delete stop_;
    }
}

void ACTALERT::COUNTER() {
    ++count_;
    counter_->setText(QStringLiteral("iterasyon: %1").arg(count_));
    QApplication::processEvents();
}

void ACTALERT::setLine(const QString& text) {
    counter_->setText(text);
}

ALERT::ALERT(QWidget* owner) : WorkBox(owner) {
    setWindowTitle(QString::fromUtf8(kAlertCaption));
    message_ = makeLine(this, kAlertText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ALERT::AMESS(const QString& text) {
    message_->setText(text);
    if (isVisible()) message_->repaint();
}

QtProgress::~QtProgress() {
    close();
}

void QtProgress::open(std::string_view caption, std::string_view text, bool stoppable) {
    close();
    stopped_ = false;
    box_ = new ACTALERT(owner_);
    box_->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!caption.empty()) box_->setWindowTitle(qtText(caption));
    if (!text.empty()) box_->setLine(qtText(text));
    if (!stoppable) box_->DDESTROY();
    box_->showCentred();
}

void QtProgress::setText(std::string_view text) {
    if (!box_) return;
    box_->setLine(qtText(text));
    QApplication::processEvents();
}

void QtProgress::counter() {
    if (box_) box_->COUNTER();
}

bool QtProgress::stopRequested() const {
    return box_ ? box_->LDURDUR() : stopped_;
}

QtNotice::~QtNotice() {
    close();
}

void QtNotice::open(std::string_view caption, std::string_view text, bool) {
    close();
    box_ = new ALERT(owner_);
    box_->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!caption.empty()) box_->setWindowTitle(qtText(caption));
    if (!text.empty()) box_->AMESS(qtText(text));
    box_->showCentred();
    ++shown_;
    if (pauseMs_ > 0) {
        // The program stays painted while the user reads the notice.
        QEventLoop wait;
        QTimer::singleShot(pauseMs_, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

void QtNotice::setText(std::string_view text) {
    if (box_) box_->AMESS(qtText(text));
    QApplication::processEvents();
}

void QtNotice::counter() {
    QApplication::processEvents();
}

void QtNotice::close() {
    if (!box_) return;
    box_->hide();
    delete box_.data();
}

void QtProgress::close() {
    if (!box_) return;
    stopped_ = box_->LDURDUR();
    box_->hide();
    delete box_.data();
}

}  // namespace navo
