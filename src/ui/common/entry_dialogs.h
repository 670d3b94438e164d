// Three small modal dialogs that each ask for one text: the name of a new data file
// (`YENIDOSYAWINDOW`), a new value of a macro nutrient (`MBM_WIND`) and a folder for the backup or
// restore of the feed-library tables (`QVFOLDERDIALOGWINDOW`). Each hands its answer back in a field
// that the caller reads after showing it.
#pragma once

#include <QString>

#include "ui/common/dialog_base.h"
#include "ui/common/prompting_dialog.h"
#include "ui/common/qv_controls.h"

class QLabel;

namespace navo {

class PBFILESLE;

// "Yeni...": result 1 with `CDOSYA` the typed name without surrounding blanks, or 0 and an empty name.
class YENIDOSYAWINDOW : public PromptingDialog, public CancelHandler {
    Q_OBJECT
  public:
    explicit YENIDOSYAWINDOW(QWidget* owner = nullptr);
    const QString& CDOSYA() const { return cdosya_; }
    QVSLE* edit() const { return edit_; }

  public slots:
    void PBTAMAM();
    void PBIPTAL() override;

  private:
    QVSLE* edit_;
    QString cdosya_;
};

// "Makro BM Yeni Değer Girişi": the label and the current value come from the caller; `CTXTVAL` is the
// initial value, or the confirmed value as width-11 number text with 4 decimals. "&Tamam" keeps the
// dialog open, the field's text selected, while the field holds no number or one it cannot hold.
class MBM_WIND : public PromptingDialog, public CancelHandler {
    Q_OBJECT
  public:
    MBM_WIND(QWidget* owner, const QString& label, const QString& value);
    const QString& CTXTVAL() const { return ctxtval_; }
    QVSLE* edit() const { return edit_; }
    QLabel* label() const { return label_; }

  public slots:
    void PBTAMAM();
    void PBIPTAL() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // The edited value rewritten with its 4 decimals; false, the text left as typed, when it is no number
    // or one the field's 11 characters cannot hold.
    bool normalise();
    QLabel* label_;
    QVSLE* edit_;
    QString ctxtval_;
};

// "RM Dosyası (dBF) Yedekleme/Alma": a folder typed or chosen with the folder chooser; `SFFTXTVAL` is
// the folder (with the file name appended when one was given) or empty when cancelled.
class QVFOLDERDIALOGWINDOW : public PromptingDialog {
    Q_OBJECT
  public:
    // `backupFolder` is the start folder, `fileName` a file name to append (may be empty).
    QVFOLDERDIALOGWINDOW(QWidget* owner, const QString& backupFolder, const QString& fileName);
    // As above, with the dialog's own caption.
    QVFOLDERDIALOGWINDOW(QWidget* owner, const QString& backupFolder, const QString& fileName,
                         const QString& caption);
    const QString& SFFTXTVAL() const { return sfftxtval_; }
    PBFILESLE* edit() const { return edit_; }

  public slots:
    void PBTAMAM();
    void PBIPTAL();

  private:
    void build(const QString& backupFolder, const QString& fileName);
    PBFILESLE* edit_ = nullptr;
    QString sfftxtval_;
};

}  // namespace navo
