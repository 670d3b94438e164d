// Single-line edits that can carry a button at their right end and that edit numbers and dates key by
// key by their field type: `RIGHTSLE` and its file, date and search variants, with the bitmap push
// button `WMBITMAPBUTTON` that their side buttons are made of. The button sits inside the edit's frame,
// so an edit with its button is one widget in a layout.
#pragma once

#include <QDate>
#include <QLineEdit>
#include <QStringList>
#include <QToolButton>
#include <functional>

#include "core/common/calculator_number_keys.h"

class QMenu;

namespace navo {

// A push button drawn from an up and a down picture; `LTWOSTATE` makes it latch.
class WMBITMAPBUTTON : public QToolButton {
    Q_OBJECT
  public:
    WMBITMAPBUTTON(QWidget* parent, const QIcon& up, const QIcon& down);
    bool LDOWN() const { return down_; }
    bool LTWOSTATE() const { return twoState_; }
    void setTwoState(bool on) { twoState_ = on; }

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    void setDown(bool down);
    QIcon up_, down_icon_;
    bool down_ = false;
    bool twoState_ = false;
    bool inState_ = false;
};

// Command ids of the date context menu.
inline constexpr int kTodayCommand = 7754;
inline constexpr int kCalendarCommand = 7755;

class RIGHTSLE : public QLineEdit {
    Q_OBJECT
  public:
    enum class FieldType { Plain, Number, Date };

    explicit RIGHTSLE(QWidget* parent = nullptr);

    // The kind of field: a number field with its picture, a date field, or a plain edit.
    void setNumberField(NumberFieldSpec field);
    void setDateField();
    FieldType fieldType() const { return type_; }

    QAbstractButton* OBUTTON() const { return button_; }
    bool LALIGNCALENDARLEFT = true;
    unsigned FIRSTDAYOFTHEWEEK = 0;  // 1 Sunday, 2 Monday, 0 not set
    bool LWHOLETEXT() const { return num_.LWHOLETEXT; }

    // The numeric value of a number field, the date of a date field (invalid when the text is none).
    double numberValue() const;
    QDate dateValue() const;
    void setDateValue(const QDate& d);
    // The value as zero-padded digits as long as the text.
    QString ZEROPAD() const;

    // Runs a command of the date context menu (7754 today, 7755 calendar).
    void runCommand(int id);
    // Opens the calendar for a date field and takes the chosen day.
    void SHOWCALENDAR();
    // The standard beep of a refused key.
    void INVALIDACTION();
    void ENABLE();
    void DISABLE();

    // The date text format of date fields.
    static QString dateFormat() { return QStringLiteral("dd/MM/yyyy"); }

  protected:
    void attachButton(QAbstractButton* button);
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void CALKEYDOWN(int days);

  private:
    bool processNumberKey(QKeyEvent* e);
    // A paste or a drop into a number field (its keys go through PROCESSNUM): one number by the one
    // number rule becomes the field's text; any other text is undone, with the error sound.
    void takePastedNumber(const QString& text);
    void placeButton();

    FieldType type_ = FieldType::Plain;
    NumberFieldSpec field_;
    NumberEditState num_;
    QAbstractButton* button_ = nullptr;
};

// An edit for a file or folder name; a double click opens the chooser of `NDIALOGTYPE`.
class FILESLE : public RIGHTSLE {
    Q_OBJECT
  public:
    explicit FILESLE(QWidget* parent = nullptr) : RIGHTSLE(parent) {}

    QString SDBFNAME;         // a file name appended to a chosen folder; empty: the folder alone
    int NDIALOGTYPE = 1;      // 1 open-file chooser, 2 folder chooser, else save-as chooser
    QString SFDIALOGCAPTION;  // the folder chooser's caption
    QStringList XFILTER;      // file patterns; empty: "*.*" as "All FIles"
    QStringList XFILTERDESC;  // their descriptions

    // What the chooser is asked and answers; replaceable, so that tests need no file dialog.
    struct ChooserRequest {
        int type;
        QString caption;
        QString start;
        QString filter;
    };
    std::function<QString(QWidget* owner, const ChooserRequest&)> chooser;

    // Opens the chooser and puts the chosen name into the edit; read-only or not.
    void chooseFile();
    QString filterText() const;

  protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// A file edit with a magnifier button that opens the same chooser, unless the edit is read-only.
class PBFILESLE : public FILESLE {
    Q_OBJECT
  public:
    explicit PBFILESLE(QWidget* parent = nullptr);
};

// A date edit with a calendar button and the context menu "&Today", "&Calendar...".
class DATESLE : public RIGHTSLE {
    Q_OBJECT
  public:
    explicit DATESLE(QWidget* parent = nullptr);
    // The context menu of the edit, built new each time it is asked for.
    QMenu* createDateMenu(QWidget* parent);

  protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
};

// A search edit with a magnifier button: a double click, or the button on a writable edit, asks its
// window to search (`searchRequested`) with the text as it stands.
class SEARCHSLE : public RIGHTSLE {
    Q_OBJECT
  public:
    explicit SEARCHSLE(QWidget* parent = nullptr);
    // Emits `searchRequested` with the edit's text.
    void search();

  signals:
    void searchRequested(const QString& text);

  protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

}  // namespace navo
