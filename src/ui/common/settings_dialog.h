// The settings dialog "Ayarlar Diyalogu": shows the settings, keeps track of whether the user changed
// anything, and on "Kaydet" writes every setting into the settings store; all settings but the data
// source also take effect at once in `Settings`. Closing it after a change asks whether to save.
#pragma once

#include <QButtonGroup>
#include <array>
#include <functional>
#include <initializer_list>

#include "core/common/prompter.h"
#include "core/platform/folders.h"
#include "core/settings/settings.h"
#include "ui/common/dialog_base.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace navo {

class AYARLAR_DLG_WIND : public NavoDialog {
    Q_OBJECT
  public:
    // `hasWordPad` answers whether the WordPad viewer exists on this system.
    AYARLAR_DLG_WIND(QWidget* owner, const Folders& folders, Settings& settings, Prompter& prompter,
                     std::function<bool()> hasWordPad = HASWORDPADDEFAULT());

    bool changed() const { return changed_; }

    // Controls, by their names.
    QCheckBox* CB_GUNCELLE;
    QCheckBox* CB_GUNCELLEME;
    // The update address the start-up check uses, beside "Güncelle": shown without its account; a text
    // stored that the check would not use is not shown. An empty box removes the stored address.
    QLineEdit* SLE_GUNCELLEURL;
    QCheckBox* CB_RMATRIS;
    QCheckBox* CB_VDOSYASI;
    QCheckBox* CBSAKLA;
    QCheckBox* CBSAKMA;
    QComboBox* CB_AGRBIR;
    QComboBox* CB_PARABIR;
    QComboBox* CBE_MIXCAPA;
    std::array<QRadioButton*, 6>
        viewerButtons;  // RB_OEDITOR, RB_WNOTEPAD, RB_WWORDPAD, RB_HTML, RB_PDF, RB_EXCEL
    std::array<QCheckBox*, 6> sectionBoxes;  // CB_CGIRYM ... CB_YMGRUP
    QPushButton* PB_HSEC_BUTTON;
    QPushButton* PB_HKALDIR_BUTTON;
    QPushButton* KAYDET_BUTTON;
    QPushButton* IPTAL_BUTTON;
    QLabel* FT_ACIKLAMA;

    static std::function<bool()> HASWORDPADDEFAULT();

  public slots:
    void PBTAMAM();
    void PBIPTAL();
    void PB_HSEC();
    void PB_HKALDIR();
    // The window's close box and Escape: asks whether to save when something was changed.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // The steps that build the dialog, in the order its controls are made (which is the tab order).
    QGroupBox* makeStartGroup();
    QGroupBox* makeUnitsGroup();
    QGroupBox* makeViewerGroup();
    QGroupBox* makeSectionsGroup();
    void makeDescriptionAndButtons();
    void arrangeGroups(std::initializer_list<QGroupBox*> left, std::initializer_list<QGroupBox*> right,
                       QGroupBox* sections);
    void connectControls();

    void POSTINIT();
    void pairClicked(QCheckBox* clicked, QCheckBox* partner);
    void viewerClicked(int code);
    void normaliseCapacity();
    // Writes everything; false when the dialog must stay open (a value that cannot be stored).
    bool save();
    // Stores or removes a changed update address; false, with nothing written, when it is refused or
    // cannot be written.
    bool saveUpdateAddress();

    const Folders& folders_;
    Settings& settings_;
    Prompter& prompter_;
    std::function<bool()> hasWordPad_;
    QButtonGroup viewerGroup_;
    bool changed_ = false;
    QString shownUpdateUrl_;  // what the address box showed when the dialog opened
};

}  // namespace navo
