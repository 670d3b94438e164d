/*
 * Two modal dialogs that check a user's entry against the user table and end with result 1 on
 * success or 0 otherwise. NEWPASSWORDDIALOG leads the user through current password, new password,
 * its repetition and the name: the event filter holds that order while the focus moves, and
 * PBTAMAM checks it all again before addUser or changeUser writes. The recognised current password
 * is remembered as text, which the padlock, the typing timer, the focus checks and PBTAMAM share
 * through recogniseCurrent and setRecognised. LOGONDIALOG is simpler: PBTAMAM asks logInUser,
 * keeps the outcome for the caller and counts the tries.
 */
#include "ui/farms/user_dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "core/common/messages.h"
#include "core/db/cp1254.h"
#include "core/farms/farm_text.h"
#include "core/farms/user_table.h"
#include "ui/common/qv_controls.h"

namespace navo {

namespace {

// The refusal of a current password that is not the logged-in user's, as the log-in words it.
constexpr std::string_view kWrongCurrentPassword = "Geçersiz parola!";

bool blank(const QLineEdit* e) {
    return e->text().trimmed().isEmpty();
}

// Letters shown in upper case as they are typed (Turkish i and ı included).
void upperAsTyped(QLineEdit* e) {
    // textEdited comes only from the user's editing, not from setText, so the correction below
    // does not call this handler again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString up = QString::fromStdString(TRUPPERQV(t.toStdString()));
        if (up != t) {
            // setText puts the cursor at the end, so its place is kept. With "b" typed between "A"
            // and "C" the cursor stands at 2; without the restore it would jump to 3 and the next
            // letter would land after the "C".
            const int pos = e->cursorPosition();
            e->setText(up);
            e->setCursorPosition(pos);
        }
    });
}

}  // namespace

// Folders, prompter and user id are held by reference, so the caller's objects must outlive the
// dialog. The id is also written back after a successful change.
NEWPASSWORDDIALOG::NEWPASSWORDDIALOG(QWidget* owner, const Folders& folders, Prompter& prompter,
                                     std::string& currentUserId, const QString& caption, bool addMode)
    : NavoDialog(owner),
      folders_(folders),
      prompter_(prompter),
      currentUserId_(currentUserId),
      addMode_(addMode) {
    setObjectName("NEWPASSWORDDIALOG");
    setHelpTopic(addMode ? kHelpNewUser : kHelpChangeUser);
    setWindowTitle(caption);

    auto* box = new QGroupBox(this);
    box->setObjectName("GB_KAPDEG");
    auto* grid = new QGridLayout(box);
    // `edit` is a reference to the member pointer, so each call fills one of current_, new_,
    // retype_ and name_. The filter installed here is what brings the boxes' focus events to
    // eventFilter.
    auto addRow = [&](int row, const char* label, QVSLE*& edit, const char* name, const char* description) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), box), row, 0);
        edit = new QVSLE(box);
        edit->setObjectName(name);
        edit->setAccessibleDescription(QString::fromUtf8(description));
        edit->setMinimumWidth(190);
        edit->installEventFilter(this);
        grid->addWidget(edit, row, 1);
    };
    addRow(0, "Mevcut parolayı gir.....:", current_, "CURRENTPASSWORDSLE", "Aktif parolayı gir");
    addRow(1, "Yeni parola gir............:", new_, "NEWPASSWORDSLE", "Yeni kullanıcı parolasını gir");
    addRow(2, "Yeni parolayı tekrar gir:", retype_, "RETYPEPASSWORDSLE",
           "Yeni kullanıcı parolasını tekrar gir");
    addRow(3, "Yeni kullanıcı adı gir....:", name_, "SLENEWUSER", "Yeni kullanıcı adını gir");
    for (QVSLE* e : {current_, new_, retype_}) e->setEchoMode(QLineEdit::Password);
    // Only the new password and its repetition are turned to upper case while typed; the current
    // password and the name stay as entered.
    upperAsTyped(new_);
    upperAsTyped(retype_);
    name_->setMaxLength(static_cast<int>(kUserNameWidth));
    padlock_ = new PadlockLabel(box);
    grid->addWidget(padlock_, 0, 2, Qt::AlignCenter);

    auto* ok = makeButton(QStringLiteral("&Tamam"));
    ok->setDefault(true);
    auto* cancel = makeButton(QStringLiteral("&İptal"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(box, 1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &NEWPASSWORDDIALOG::PBTAMAM);
    connect(cancel, &QPushButton::clicked, this, &NEWPASSWORDDIALOG::PBIPTAL);
    // The current password is judged as it is typed (once the typing pauses: a check takes a moment);
    // the right one opens the padlock and moves on to the new password without a key press.
    currentCheck_ = new QTimer(this);
    // Each start() restarts the running timer, so only a pause triggers the check: with keys at 0,
    // 100 and 200 ms and a pause of 150 ms, it runs once, at 350 ms.
    currentCheck_->setSingleShot(true);
    currentCheck_->setInterval(kPadlockPause);
    connect(currentCheck_, &QTimer::timeout, this, [this] {
        // The check is silent here, since a password still being typed is wrong at nearly every
        // pause. The focus moves on only if the user has not left the box meanwhile.
        if (recogniseCurrent(false) && current_->hasFocus()) new_->setFocus(Qt::TabFocusReason);
    });
    connect(current_, &QLineEdit::textEdited, this, [this] {
        // Any edit ends the earlier recognition at once, so the padlock does not stay open over a
        // changed text until the timer fires.
        setRecognised(false);
        if (blank(current_)) {
            currentCheck_->stop();
            showBalloon(current_, QStringLiteral("Mevcut parolayı giriniz!"));
        } else {
            currentCheck_->start();
        }
    });
    // Enter does not wait for the pause: it checks at once and, unlike the timer, reports a wrong
    // password.
    connect(current_, &QLineEdit::returnPressed, this, [this] {
        if (recogniseCurrent(true)) new_->setFocus(Qt::TabFocusReason);
    });
    setTabOrder(current_, new_);
    setTabOrder(new_, retype_);
    setTabOrder(retype_, name_);
    setTabOrder(name_, ok);
    setTabOrder(ok, cancel);
    setRecognised(false);
    current_->setFocus();
}

QLineEdit* NEWPASSWORDDIALOG::currentBox() const {
    return current_;
}
QLineEdit* NEWPASSWORDDIALOG::newBox() const {
    return new_;
}
QLineEdit* NEWPASSWORDDIALOG::retypeBox() const {
    return retype_;
}
QLineEdit* NEWPASSWORDDIALOG::nameBox() const {
    return name_;
}

// The padlock and the remembered text change together here. A null string means that nothing is
// recognised.
void NEWPASSWORDDIALOG::setRecognised(bool on) {
    padlock_->setLocked(!on);
    recognisedText_ = on ? current_->text() : QString();
}

bool NEWPASSWORDDIALOG::recogniseCurrent(bool tell) {
    // A text already found right is not checked against the table again, which keeps repeated
    // calls from focus changes and Tamam quick. Comparing the text also catches a change that came
    // without textEdited.
    if (!recognisedText_.isNull() && recognisedText_ == current_->text()) return true;
    currentCheck_->stop();
    if (blank(current_)) return false;
    const bool right =
        isUserPassword(folders_, farms::trimmed(currentUserId_), current_->text().toStdString());
    // A wrong password is not remembered, so the same wrong text is checked anew at the next call.
    setRecognised(right);
    if (!right && tell) {
        prompter_.beep();
        showBalloon(current_, QStringLiteral("Mevcut parolayı giriniz!"));
    }
    return right;
}

// Moves the focus to `box` once the focus change under way has ended; moving it inside that change
// could leave no box with the focus.
void NEWPASSWORDDIALOG::sendFocusTo(QLineEdit* box) {
    // The box is also the timer's context object: if it is destroyed before the event loop gets
    // here, the call is dropped.
    QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
}

// For example, with the right current password, a new password and an empty repetition, a click
// into name_ passes the first checks and sends the focus to retype_, whose own FocusIn then shows
// its tip. Focus events from before the dialog is visible are left out.
bool NEWPASSWORDDIALOG::eventFilter(QObject* watched, QEvent* e) {
    // The entry goes in order: a box is used only once the boxes before it are filled. A box entered
    // too early sends the focus back to the first one missing; nothing typed is emptied.
    if (e->type() == QEvent::FocusIn && isVisible()) {
        if (watched == current_) {
            if (blank(current_)) showBalloon(current_, QStringLiteral("Mevcut parolayı giriniz!"));
        } else if (watched == new_ || watched == retype_ || watched == name_) {
            if (!recogniseCurrent(true))
                sendFocusTo(current_);
            else if (watched == new_)
                showBalloon(new_, QStringLiteral("Yeni parolayı giriniz!"));
            else if (blank(new_))
                sendFocusTo(new_);
            else if (watched == retype_)
                showBalloon(retype_, QStringLiteral("Yeni parolayı tekrar giriniz!"));
            else if (blank(retype_))
                sendFocusTo(retype_);
            else
                showBalloon(name_, QStringLiteral("Yeni kullanıcı adı giriniz!"));
        }
    }
    return NavoDialog::eventFilter(watched, e);
}

void NEWPASSWORDDIALOG::PBTAMAM() {
    // Each box is checked in the order of the entry; the first one refused is named.
    if (blank(current_)) {
        refuseBlankField(prompter_, current_, "Mevcut parola");
        return;
    }
    // Asked without `tell`, because refuseInput reports the error on the next line; otherwise the
    // user would be told twice.
    if (!recogniseCurrent(false)) {
        refuseInput(prompter_, current_, kWrongCurrentPassword);
        return;
    }
    if (blank(new_)) {
        refuseBlankField(prompter_, new_, "Yeni parola");
        return;
    }
    if (blank(retype_)) {
        refuseBlankField(prompter_, retype_, "Yeni parola tekrarı");
        return;
    }
    // The two entries are compared in the form compareForm gives them, not letter by letter as
    // typed. On a difference only the repetition is cleared here.
    if (farms::compareForm(new_->text().toStdString()) != farms::compareForm(retype_->text().toStdString())) {
        retype_->clear();
        refuseInput(prompter_, new_, "Yeni parola ile tekrarı aynı değil!");
        return;
    }
    if (blank(name_)) {
        refuseBlankField(prompter_, name_, "Yeni kullanıcı adı");
        return;
    }
    const std::string current = current_->text().toStdString();
    const std::string name = name_->text().toStdString();
    const std::string password = new_->text().toStdString();
    const UserChangeResult r = addMode_
                                   ? addUser(folders_, prompter_, currentUserId_, current, name, password)
                                   : changeUser(folders_, prompter_, currentUserId_, current, name, password);
    // Only Done closes the dialog; the other results leave it open so that the entry can be
    // corrected.
    switch (r.status) {
        case UserChangeStatus::Done:
            // Set before done(1), so the caller already holds the new id when exec() returns. In
            // add mode the logged-in user stays the same.
            if (!addMode_) currentUserId_ = r.userId;
            done(1);
            return;
        case UserChangeStatus::NameTaken:
            prompter_.show(MessageKind::Information, "Uyarı...", "Aynı isimde bir kullanıcı var!");
            selectRefusedBox(name_);
            return;
        case UserChangeStatus::NameTooLong:
            prompter_.show(MessageKind::Information, "Uyarı...",
                           "Kullanıcı adı en çok " + std::to_string(kUserNameWidth) + " karakter olabilir!");
            selectRefusedBox(name_);
            return;
        case UserChangeStatus::NameUnheld:
            prompter_.show(MessageKind::Information, "Uyarı...",
                           cp1254UnheldRefusal("Kullanıcı adı", name, "kullanıcı tablosuna"));
            selectRefusedBox(name_);
            return;
        case UserChangeStatus::EmptyName:
            refuseBlankField(prompter_, name_, "Yeni kullanıcı adı");
            return;
        case UserChangeStatus::EmptyPassword:
            refuseBlankField(prompter_, new_, "Yeni parola");
            return;
        case UserChangeStatus::WrongPassword:
            // The remembered text must be dropped, or recogniseCurrent would go on accepting it
            // without asking the table.
            setRecognised(false);
            refuseInput(prompter_, current_, kWrongCurrentPassword);
            return;
        case UserChangeStatus::TableError:
            return;  // the user table said why; nothing was written and the entry stays
    }
}

LOGONDIALOG::LOGONDIALOG(QWidget* owner, const Folders& folders, Prompter& prompter, const QString& caption)
    : NavoDialog(owner), folders_(folders), prompter_(prompter) {
    setObjectName("LOGONDIALOG");
    setHelpTopic(kHelpLogIn);
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Giriş") : caption);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Kullanıcı adı:"), this), 0, 0);
    name_ = new QVSLE(this);
    name_->setObjectName("NAME");
    grid->addWidget(name_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Parola.........:"), this), 1, 0);
    password_ = new QVSLE(this);
    password_->setObjectName("PASSWORD");
    password_->setEchoMode(QLineEdit::Password);
    upperAsTyped(password_);
    grid->addWidget(password_, 1, 1);
    for (QVSLE* e : {name_, password_}) {
        e->setMinimumWidth(140);
        e->installEventFilter(this);
    }
    auto* ok = makeButton(QStringLiteral("&Tamam"));
    ok->setDefault(true);
    auto* cancel = makeButton(QStringLiteral("&İptal"));
    grid->addWidget(ok, 0, 2);
    grid->addWidget(cancel, 1, 2);
    setLayout(grid);
    connect(ok, &QPushButton::clicked, this, &LOGONDIALOG::PBTAMAM);
    connect(cancel, &QPushButton::clicked, this, &LOGONDIALOG::PBIPTAL);
    name_->setFocus();
}

QLineEdit* LOGONDIALOG::nameBox() const {
    return name_;
}
QLineEdit* LOGONDIALOG::passwordBox() const {
    return password_;
}

// A FocusIn on the password box is answered with its tip only when a name is present; with a blank
// name the focus goes back to the name box.
bool LOGONDIALOG::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        if (watched == name_) {
            showBalloon(name_, QStringLiteral("Kullanıcı adını giriniz!"));
        } else if (watched == password_) {
            if (blank(name_))
                name_->setFocus();
            else
                showBalloon(password_, QStringLiteral("Parolayı giriniz!"));
        }
    }
    return NavoDialog::eventFilter(watched, e);
}

void LOGONDIALOG::PBTAMAM() {
    const std::string name = farms::trimmed(name_->text().toStdString());
    LoginResult r;
    // A blank name never reaches logInUser; this preset status sends it down the failure path,
    // where it uses up a try like any other failure.
    r.status = LoginStatus::UnknownUser;
    if (!name.empty()) r = logInUser(folders_, prompter_, name, password_->text().toStdString());
    logonOk_ = r.status == LoginStatus::LoggedIn;
    if (logonOk_)
        logonId_ = r.userId;
    else if (r.status == LoginStatus::WrongPassword)
        logonId_ = padRight(TRUPPERQV(name), kUserNameWidth);
    if (logonOk_) {
        done(1);
        return;
    }
    // tries_ starts at 1 and numbers the try under way: the first failure makes it 2, the second
    // 3, and the third finds 3 and closes the dialog without a message.
    if (tries_ >= 3) {
        done(0);  // the tries are used up: a failure, never a confirm
        return;
    }
    if (name.empty())
        UYARI(prompter_, std::nullopt, blankFieldRefusal("Kullanıcı adı"));
    else if (r.status != LoginStatus::TableError && r.status != LoginStatus::HashRefused)
        ERRMESS(prompter_, std::nullopt, "Geçersiz giriş teşebbüsü!");
    ++tries_;
    name_->clear();
    password_->clear();
    name_->setFocus();
}

void LOGONDIALOG::PBIPTAL() {
    // Cancelling also wipes an id left by an earlier wrong password, so the caller finds no user
    // named after İptal.
    logonOk_ = false;
    logonId_.clear();
    done(0);
}

}  // namespace navo
