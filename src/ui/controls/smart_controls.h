// Small controls for fast entry and attention: an edit whose first key replaces its text and whose
// Enter moves on to the next such edit (`SMARTSLE`), a window's controls in tab order (`AXCONTROLS`),
// a text and an edit that blink (`BLINKINGFIXEDTEXT`, `BLINKINGSLE`), and a tab widget whose tabs can
// be barred from clicks and which ignores the keyboard (`XTABCONTROL`).
#pragma once

#include <QBasicTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimerEvent>
#include <algorithm>
#include <vector>

namespace navo {

// The controls of `window` in its tab order (the focus chain), the window itself left out.
std::vector<QWidget*> AXCONTROLS(QWidget* window);

class SMARTSLE : public QLineEdit {
    Q_OBJECT
  public:
    explicit SMARTSLE(QWidget* parent = nullptr) : QLineEdit(parent) {}
    // `LEMPTIED`: the first typed character has replaced the old text.
    bool LEMPTIED = false;
    // `NEXTSLE`: the control after `control` in the window's tab order (the first after the last)
    // gets the focus with its text selected, when it is a `SMARTSLE`; otherwise the focus stays.
    void NEXTSLE(QWidget* control);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// A control that is alternately hidden and shown on a timer, keeping its place in the layout while
// hidden. The interval starts at 333 ms and is never below 200 ms while blinking.
template <class Base>
class Blinking : public Base {
  public:
    explicit Blinking(QWidget* parent = nullptr) : Base(parent) {
        QSizePolicy policy = this->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        this->setSizePolicy(policy);
    }
    // `BLINKING`: starts (with a new interval when it is not 0) or stops blinking; a stopped control
    // stays as it was, hidden or shown.
    void BLINKING(bool on = false, int interval = 0) {
        if (interval != 0) interval_ = interval;
        if (on) {
            interval_ = std::max(interval_, 200);
            hidden_ = false;
            timer_.start(interval_, this);
        } else {
            timer_.stop();
        }
    }
    int interval() const { return interval_; }
    bool isBlinking() const { return timer_.isActive(); }
    // The control is in the hidden half of its blink.
    bool blinkHidden() const { return hidden_; }

  protected:
    void timerEvent(QTimerEvent* e) override {
        if (e->timerId() != timer_.timerId()) {
            Base::timerEvent(e);
            return;
        }
        hidden_ = !hidden_;
        this->setVisible(!hidden_);
    }

  private:
    QBasicTimer timer_;
    int interval_ = 333;
    bool hidden_ = false;
};

// A fixed text that blinks from the moment it is made.
class BLINKINGFIXEDTEXT : public Blinking<QLabel> {
  public:
    explicit BLINKINGFIXEDTEXT(const QString& text, QWidget* parent = nullptr) : Blinking<QLabel>(parent) {
        setText(text);
        BLINKING(true);
    }
};

// A single-line edit that blinks from the moment it is made.
class BLINKINGSLE : public Blinking<QLineEdit> {
  public:
    explicit BLINKINGSLE(QWidget* parent = nullptr) : Blinking<QLineEdit>(parent) { BLINKING(true); }
};

// A tab widget in which single tabs can be barred: a click on a barred tab changes nothing, and no
// key changes the tab (Ctrl+Tab included). The program's own selection is not barred.
class XTABCONTROL : public QTabWidget {
    Q_OBJECT
  public:
    explicit XTABCONTROL(QWidget* parent = nullptr);
    // `APPENDTAB`: adds a page whose tab may be selected.
    int APPENDTAB(QWidget* page, const QString& caption, const QIcon& icon = {});
    // `PREVENTSELECTION` and `ALLOWSELECTION`: bar and free the tab at a zero-based position.
    void PREVENTSELECTION(int tab);
    void ALLOWSELECTION(int tab);
    bool isAllowed(int tab) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    std::vector<bool> allowed_;
};

}  // namespace navo
