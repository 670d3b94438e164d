// The start-up farm log-in `ISLETMEGIRDLG`: the user picks a farm and a user name and types the
// password. The padlock opens as soon as the typed text is the user's password; "Tamam" (or Enter)
// checks it again and logs in: a right one makes the farm current
// (its code and folders), has its feed libraries enciphered and ends the dialog with 1. "İptal", or a
// fourth wrong password, ends it with 0 and asks the program to end (`programEndRequested`). The
// password check shows the busy pointer; it first waits for the start-up's work (the shipped files and
// the default user's table) when the dialog is given one that is still running.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/startup_work.h"
#include "core/common/progress.h"
#include "core/farms/user_table.h"
#include "ui/common/dialog_base.h"
#include "ui/farms/farm_widgets.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;
class QVBoxLayout;

namespace navo {

class ISLETMEGIRDLG : public NavoDialog {
    Q_OBJECT
  public:
    enum class Outcome { Open, LoggedIn, Cancelled, TooManyWrongPasswords };

    // `progress` shows the enciphering of the feed libraries; the dialog's own progress box when null.
    // `startup`, when given, is the start-up's work that the log-in waits for.
    ISLETMEGIRDLG(QWidget* owner, FarmsContext context, Progress* progress = nullptr,
                  StartupWork* startup = nullptr);
    ~ISLETMEGIRDLG() override;

    bool LOGONOK() const { return logonOk_; }
    // KULL_ID of the logged-in user as stored (blank-padded to 20); empty until a log-in.
    const std::string& LOGONID() const { return logonId_; }
    Outcome outcome() const { return outcome_; }
    // The password check of "Tamam" (the user table's); tests may watch it.
    std::function<LoginResult(std::string_view name, std::string_view typed)> checkPassword;
    unsigned failedTries() const { return failedTries_; }

    QComboBox* farmList() const { return farms_; }
    QComboBox* userList() const { return users_; }
    QLineEdit* passwordBox() const { return password_; }
    PadlockLabel* padlock() const { return padlock_; }

  signals:
    // The log-in ended without a user: the program is to end.
    void programEndRequested();

  public slots:
    void PBTAMAM();
    void PBIPTAL();
    void reject() override { PBIPTAL(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    // The steps that build the dialog, in the order its controls are made (which is the tab order).
    QLabel* makePicture(QWidget* frame);
    QGroupBox* makeBand(QWidget* frame);
    QLabel* makeTitle(QWidget* band);
    QGridLayout* makeLogInFields(QWidget* band);
    QVBoxLayout* makePadlockAndButtons(QWidget* band);

    void fillLists();
    void finish(Outcome outcome);

    FarmsContext ctx_;
    Progress* progress_;
    StartupWork* startup_;
    QComboBox* farms_;
    QComboBox* users_;
    QLineEdit* password_;
    PadlockLabel* padlock_;
    unsigned failedTries_ = 0;
    bool logonOk_ = false;
    std::string logonId_;
    Outcome outcome_ = Outcome::Open;
};

}  // namespace navo
