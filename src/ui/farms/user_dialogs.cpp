#include "ui/farms/user_dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/common/messages.h"
#include "core/farms/farm_text.h"
#include "core/farms/user_table.h"
#include "ui/common/qv_controls.h"

namespace navo {

namespace {

bool blank(const QLineEdit* e) {
    return e->text().trimmed().isEmpty();
}

// Letters shown in upper case as they are typed (Turkish i and ı included).
void upperAsTyped(QLineEdit* e) {
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString up = QString::fromStdString(TRUPPERQV(t.toStdString()));
        if (up != t) {
            const int pos = e->cursorPosition();
            e->setText(up);
            e->setCursorPosition(pos);
        }
    });
}

}  // namespace

NEWPASSWORDDIALOG::NEWPASSWORDDIALOG(QWidget* owner, const Folders& folders, Prompter& prompter,
                                     std::string& currentUserId, const QString& caption, bool addMode)
    : NavoDialog(owner),
      folders_(folders),
      prompter_(prompter),
      currentUserId_(currentUserId),
      addMode_(addMode) {
    setObjectName("NEWPASSWORDDIALOG");
    setWindowTitle(caption);

    auto* box = new QGroupBox(this);
    box->setObjectName("GB_KAPDEG");
    auto* grid = new QGridLayout(box);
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
    connect(current_, &QLineEdit::returnPressed, this, [this] {
        if (recogniseCurrent()) new_->setFocus();
    });
    connect(current_, &QLineEdit::textEdited, this, [this] { setRecognised(false); });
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

void NEWPASSWORDDIALOG::setRecognised(bool on) {
    padlock_->setLocked(!on);
    for (QVSLE* e : {new_, retype_, name_}) e->setEnabled(on);
    recognisedText_ = on ? current_->text() : QString();
}

bool NEWPASSWORDDIALOG::recogniseCurrent() {
    if (!recognisedText_.isNull() && recognisedText_ == current_->text()) return true;
    if (blank(current_)) return false;
    // The password is checked as a whole once it is given, never as it is typed.
    const LoginResult r =
        logInUser(folders_, prompter_, farms::trimmed(currentUserId_), current_->text().toStdString());
    const bool right = r.status == LoginStatus::LoggedIn;
    setRecognised(right);
    if (!right) {
        prompter_.beep();
        showBalloon(current_, QStringLiteral("Mevcut parolayı giriniz!"));
    }
    return right;
}

bool NEWPASSWORDDIALOG::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut && watched == current_ && !blank(current_) && isVisible())
        recogniseCurrent();
    if (e->type() == QEvent::FocusIn) {
        if (watched == current_ && blank(current_))
            showBalloon(current_, QStringLiteral("Mevcut parolayı giriniz!"));
        else if (watched == new_)
            showBalloon(new_, QStringLiteral("Yeni parolayı giriniz!"));
        else if (watched == retype_) {
            if (blank(new_))
                new_->setFocus();
            else
                showBalloon(retype_, QStringLiteral("Yeni parolayı tekrar giriniz!"));
        } else if (watched == name_) {
            if (blank(retype_))
                retype_->setFocus();
            else
                showBalloon(name_, QStringLiteral("Yeni kullanıcı adı giriniz!"));
        }
    }
    return NavoDialog::eventFilter(watched, e);
}

void NEWPASSWORDDIALOG::PBTAMAM() {
    if (!recogniseCurrent()) {
        current_->setFocus();
        return;
    }
    if (blank(new_)) {
        new_->setFocus();
        return;
    }
    if (farms::compareForm(new_->text().toStdString()) != farms::compareForm(retype_->text().toStdString())) {
        retype_->clear();
        new_->setFocus();
        return;
    }
    if (blank(name_)) {
        name_->setFocus();
        return;
    }
    const std::string current = current_->text().toStdString();
    const std::string name = name_->text().toStdString();
    const std::string password = new_->text().toStdString();
    const UserChangeResult r = addMode_
                                   ? addUser(folders_, prompter_, currentUserId_, current, name, password)
                                   : changeUser(folders_, prompter_, currentUserId_, current, name, password);
    switch (r.status) {
        case UserChangeStatus::Done:
            if (!addMode_) currentUserId_ = r.userId;
            done(1);
            return;
        case UserChangeStatus::NameTaken:
            prompter_.show(MessageKind::Information, "Uyarı...", "Aynı isimde bir kullanıcı var!");
            name_->setFocus();
            return;
        case UserChangeStatus::NameTooLong:
            prompter_.show(MessageKind::Information, "Uyarı...",
                           "Kullanıcı adı en çok " + std::to_string(kUserNameWidth) + " karakter olabilir!");
            name_->setFocus();
            return;
        case UserChangeStatus::EmptyName:
            name_->setFocus();
            return;
        case UserChangeStatus::EmptyPassword:
            new_->setFocus();
            return;
        case UserChangeStatus::WrongPassword:
            setRecognised(false);
            current_->setFocus();
            return;
        case UserChangeStatus::TableError:
            return;  // the user table said why; nothing was written and the entry stays
    }
}

LOGONDIALOG::LOGONDIALOG(QWidget* owner, const Folders& folders, Prompter& prompter, const QString& caption)
    : NavoDialog(owner), folders_(folders), prompter_(prompter) {
    setObjectName("LOGONDIALOG");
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
    if (tries_ >= 3) {
        done(0);  // the tries are used up: a failure, never a confirm
        return;
    }
    if (!name.empty() && r.status != LoginStatus::TableError)
        ERRMESS(prompter_, std::nullopt, "Geçersiz giriş teşebbüsü!");
    ++tries_;
    name_->clear();
    password_->clear();
    name_->setFocus();
}

void LOGONDIALOG::PBIPTAL() {
    logonOk_ = false;
    logonId_.clear();
    done(0);
}

}  // namespace navo
