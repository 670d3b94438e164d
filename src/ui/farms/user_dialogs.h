// The user dialogs over the user table: `NEWPASSWORDDIALOG` adds a user or changes the logged-in
// user's name and password, after that user's current password; `LOGONDIALOG` is a small stand-alone
// log-on (name and password, three tries).
#pragma once

#include <QString>
#include <string>

#include "core/common/prompter.h"
#include "core/platform/folders.h"
#include "ui/common/dialog_base.h"
#include "ui/common/qv_controls.h"
#include "ui/farms/farm_widgets.h"

class QLineEdit;
class QTimer;

namespace navo {

class NEWPASSWORDDIALOG : public NavoDialog, public CancelHandler {
    Q_OBJECT
  public:
    // `currentUserId` is the logged-in user's KULL_ID; a change of name updates it, so that the user
    // stays the logged-in one. `addMode` adds a user instead ("Yeni Kullanıcı Ekle").
    NEWPASSWORDDIALOG(QWidget* owner, const Folders& folders, Prompter& prompter, std::string& currentUserId,
                      const QString& caption, bool addMode);

    QLineEdit* currentBox() const;
    QLineEdit* newBox() const;
    QLineEdit* retypeBox() const;
    QLineEdit* nameBox() const;
    PadlockLabel* padlock() const { return padlock_; }
    bool addMode() const { return addMode_; }

  public slots:
    void PBTAMAM();
    void PBIPTAL() override { done(0); }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // How long the typing pauses before the current password is judged.
    static constexpr int kPadlockPause = 150;  // ms

    // Checks the typed current password and opens the padlock when it is right; with `tell`, a wrong
    // one beeps and shows the tip.
    bool recogniseCurrent(bool tell);
    void setRecognised(bool on);
    void sendFocusTo(QLineEdit* box);

    const Folders& folders_;
    Prompter& prompter_;
    std::string& currentUserId_;
    bool addMode_;
    QVSLE* current_;
    QVSLE* new_;
    QVSLE* retype_;
    QVSLE* name_;
    PadlockLabel* padlock_;
    QTimer* currentCheck_;
    QString recognisedText_;  // the current password as it was recognised
};

// Result 1 only after a matching name and password; 0 after "İptal" or the third failure.
class LOGONDIALOG : public NavoDialog, public CancelHandler {
    Q_OBJECT
  public:
    LOGONDIALOG(QWidget* owner, const Folders& folders, Prompter& prompter, const QString& caption = {});

    bool LOGONOK() const { return logonOk_; }
    // KULL_ID (blank-padded to 20) of the user the last "Tamam" named, also after a wrong password.
    const std::string& LOGONID() const { return logonId_; }
    unsigned tries() const { return tries_; }
    QLineEdit* nameBox() const;
    QLineEdit* passwordBox() const;

  public slots:
    void PBTAMAM();
    void PBIPTAL() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    const Folders& folders_;
    Prompter& prompter_;
    QVSLE* name_;
    QVSLE* password_;
    bool logonOk_ = false;
    std::string logonId_;
    unsigned tries_ = 1;
};

}  // namespace navo
