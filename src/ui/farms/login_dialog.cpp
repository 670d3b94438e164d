#include "ui/farms/login_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "core/app/help.h"
#include "core/common/messages.h"
#include "core/common/version.h"
#include "core/farms/farm_table.h"
#include "core/farms/user_table.h"
#include "core/library/library_encipher.h"
#include "ui/common/busy_pointer.h"
#include "ui/common/first_paint.h"
#include "ui/common/progress_box.h"

namespace navo {

namespace {

bool blank(const QString& s) {
    return s.trimmed().isEmpty();
}

}  // namespace

ISLETMEGIRDLG::ISLETMEGIRDLG(QWidget* owner, FarmsContext context, Progress* progress, StartupWork* startup)
    : NavoDialog(owner), ctx_(context), progress_(progress), startup_(startup) {
    checkPassword = [this](std::string_view name, std::string_view typed) {
        return logInUser(ctx_.folders, ctx_.prompter, name, typed);
    };
    setObjectName("ISLETMEGIRDLG");
    setHelpTopic(kHelpLogIn);
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* root = new QVBoxLayout(frame);
    root->setContentsMargins(12, 12, 12, 12);
    root->setSpacing(10);
    root->addWidget(makePicture(frame));
    root->addWidget(makeBand(frame));

    // The password is checked only when "Tamam" is pressed: a check costs memory and time by design,
    // too much to run while the user types. The padlock opens once the log-in has succeeded.
    connect(password_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (blank(text)) showBalloon(password_, QStringLiteral("Parolayı giriniz!"));
    });

    fillLists();
}

QLabel* ISLETMEGIRDLG::makePicture(QWidget* frame) {
    auto* picture = new QLabel(frame);
    picture->setObjectName("FBMP_MAIN");
    picture->setPixmap(farmPicture(QSize(798, 420)));
    picture->setFrameShape(QFrame::StyledPanel);
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

// The band under the picture: the program's title, the log-in fields, the padlock and the buttons.
QGroupBox* ISLETMEGIRDLG::makeBand(QWidget* frame) {
    auto* band = new QGroupBox(frame);
    band->setObjectName("GB_ISLGIR");
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setSpacing(14);
    bandLayout->addWidget(makeTitle(band), 1);
    bandLayout->addLayout(makeLogInFields(band));
    bandLayout->addLayout(makePadlockAndButtons(band));
    return band;
}

QLabel* ISLETMEGIRDLG::makeTitle(QWidget* band) {
    auto* title = new QLabel(QString::fromUtf8(kProgramTitle) +
                                 QString::fromUtf8(" - En Düşük Maliyetli Rasyon Formülü Hazırlama Programı"),
                             band);
    title->setObjectName("FT_BASLIK");
    title->setWordWrap(true);
    QFont tf(QStringLiteral("Brush Script MT"), 20);
    tf.setStyleHint(QFont::Cursive);
    tf.setBold(true);
    tf.setItalic(true);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color: rgb(0, 128, 64);"));
    title->setMinimumWidth(300);
    return title;
}

// The farm's choice over the "Kimlik denetimi:" group of the user's name and password.
QGridLayout* ISLETMEGIRDLG::makeLogInFields(QWidget* band) {
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->addWidget(new QLabel(QStringLiteral("İşletme seçimi:"), band), 0, 0, Qt::AlignRight);
    farms_ = new QComboBox(band);
    farms_->setObjectName("CB_ISLSEC");
    farms_->setMinimumWidth(160);
    fields->addWidget(farms_, 0, 1);

    auto* auth = new QGroupBox(QStringLiteral("Kimlik denetimi:"), band);
    auth->setObjectName("GB_AUTENT");
    auto* authLayout = new QGridLayout(auth);
    authLayout->addWidget(new QLabel(QStringLiteral("Kullanıcı adı:"), auth), 0, 0, Qt::AlignRight);
    users_ = new QComboBox(auth);
    users_->setObjectName("CB_UNAME");
    users_->setMinimumWidth(160);
    authLayout->addWidget(users_, 0, 1);
    authLayout->addWidget(new QLabel(QStringLiteral("Parola:"), auth), 1, 0, Qt::AlignRight);
    password_ = new QLineEdit(auth);
    password_->setObjectName("SLE_PWORD");
    password_->setEchoMode(QLineEdit::Password);
    password_->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255, 255, 225); }"));
    password_->installEventFilter(this);
    authLayout->addWidget(password_, 1, 1);
    fields->addWidget(auth, 1, 0, 1, 2);
    return fields;
}

QVBoxLayout* ISLETMEGIRDLG::makePadlockAndButtons(QWidget* band) {
    padlock_ = new PadlockLabel(band);
    padlock_->setObjectName("LOCKEDBMP");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(padlock_, 0, Qt::AlignHCenter);
    buttons->addStretch();
    auto* ok = makeButton(QStringLiteral("Tamam"));
    ok->setToolTip(QStringLiteral("Tamam"));
    ok->setDefault(true);
    auto* cancel = makeButton(QStringLiteral("İptal"));
    cancel->setToolTip(QStringLiteral("İptal"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &ISLETMEGIRDLG::PBTAMAM);
    connect(cancel, &QPushButton::clicked, this, &ISLETMEGIRDLG::PBIPTAL);
    return buttons;
}

void ISLETMEGIRDLG::showEvent(QShowEvent* e) {
    NavoDialog::showEvent(e);
    // The start-up's copy and password hash begin once the window has been painted, so they do not
    // compete with its start; the password check launches them itself if they have not begun.
    if (startup_ && !startup_->launched())
        new FirstPaintWatch(*this, [startup = startup_] { startup->launch(); });
    // The box has the focus from the start; its tip shows once the dialog is on the screen.
    if (blank(password_->text()))
        QTimer::singleShot(0, this, [this] {
            if (password_->hasFocus() && blank(password_->text()))
                showBalloon(password_, QStringLiteral("Parolayı giriniz!"));
        });
}

ISLETMEGIRDLG::~ISLETMEGIRDLG() = default;

void ISLETMEGIRDLG::fillLists() {
    failedTries_ = 0;
    if (const auto codes = loginFarmCodes(ctx_.folders, ctx_.prompter)) {
        for (const auto& c : *codes) farms_->addItem(QString::fromStdString(c));
        if (farms_->count() > 0) farms_->setCurrentIndex(0);
        // A user table that the start-up is still writing holds the default user alone.
        const auto names = startup_ && startup_->makesUserTable()
                               ? std::optional(std::vector{std::string(kDefaultUserName)})
                               : userNames(ctx_.folders, ctx_.prompter);
        if (names) {
            for (const auto& n : *names) users_->addItem(QString::fromStdString(n));
            if (users_->count() > 0) users_->setCurrentIndex(0);
        }
    }
    padlock_->setLocked(true);
    password_->setFocus();
}

bool ISLETMEGIRDLG::eventFilter(QObject* watched, QEvent* e) {
    if (watched == password_ && e->type() == QEvent::FocusIn && blank(password_->text()))
        showBalloon(password_, QStringLiteral("Parolayı giriniz!"));
    return NavoDialog::eventFilter(watched, e);
}

void ISLETMEGIRDLG::PBTAMAM() {
    if (outcome_ != Outcome::Open) return;
    if (blank(password_->text())) {
        refuseBlankField(ctx_.prompter, password_, "Parola");
        return;
    }
    // Without a farm or a user there is nothing to log in to; the lists' openers told why.
    if (farms_->count() == 0 || users_->count() == 0) {
        ctx_.prompter.beep();
        return;
    }
    const std::string name = users_->currentText().trimmed().toStdString();
    const std::string typed = password_->text().toStdString();
    if (startup_) {
        {
            const BusyPointer busy;
            startup_->wait();
        }
        startup_->finish(ctx_.prompter);
    }
    LoginResult r;
    {
        // The check costs its time by design.
        const BusyPointer busy;
        r = checkPassword(name, typed);
    }
    if (r.status == LoginStatus::TableError || r.status == LoginStatus::HashRefused) {
        password_->setFocus();
        return;  // reported by the user table; no try counted
    }
    if (r.status != LoginStatus::LoggedIn) {
        logonOk_ = false;
        if (failedTries_ >= 3) {
            finish(Outcome::TooManyWrongPasswords);
            return;
        }
        padlock_->setLocked(true);
        ERRMESS(ctx_.prompter, std::nullopt, "Geçersiz parola!");
        ++failedTries_;
        // Emptied for the next try (blanks in a masked box would look like a typed password).
        password_->clear();
        selectRefusedBox(password_);
        return;
    }

    // The farm first: a stored code that cannot name a folder keeps the dialog open.
    if (!logInFarm(ctx_.folders, ctx_.farm, ctx_.prompter, farms_->currentText().toStdString())) return;
    logonOk_ = true;
    logonId_ = r.userId;
    padlock_->setLocked(false);

    std::unique_ptr<QtProgress> own;
    Progress* progress = progress_;
    if (!progress) {
        own = std::make_unique<QtProgress>(this);
        progress = own.get();
    }
    CRYPTCONTROL(ctx_.folders.cFarmFolder, ctx_.prompter, *progress);
    finish(Outcome::LoggedIn);
}

void ISLETMEGIRDLG::PBIPTAL() {
    if (outcome_ != Outcome::Open) return;
    logonOk_ = false;
    finish(Outcome::Cancelled);
}

void ISLETMEGIRDLG::finish(Outcome outcome) {
    outcome_ = outcome;
    if (outcome == Outcome::LoggedIn) {
        done(1);
        return;
    }
    done(0);
    emit programEndRequested();
}

}  // namespace navo
