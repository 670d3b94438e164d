// Push buttons that carry a picture at their left for each state (up, down, disabled) and their
// caption centred in the rest (`ICONPUSHBUTTON`), and the four ready-made answer buttons with a tick,
// a cross, a prohibition sign and a question mark.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPushButton>

namespace navo {

class ICONPUSHBUTTON : public QPushButton {
    Q_OBJECT
  public:
    explicit ICONPUSHBUTTON(const QString& caption, QWidget* parent = nullptr);

    // `ICONUP` and `ICONDOWN`: the up and the pressed picture; setting one alone sets the other too.
    void ICONUP(const QIcon& icon);
    void ICONDOWN(const QIcon& icon);
    // `ICONDISABLED`: the picture of a disabled button; without one, the up picture is shown greyed.
    void ICONDISABLED(const QIcon& icon);
    // `LEFTICONBORDER`: the picture's distance from the left edge, in pixels.
    int LEFTICONBORDER = 4;
    // `BUTTONTEXTCOLOR`: the caption's colour; an invalid colour is the style's button-text colour.
    QColor BUTTONTEXTCOLOR;

    const QIcon& upIcon() const { return up_; }
    const QIcon& downIcon() const { return down_; }
    const QIcon& disabledIcon() const { return disabled_; }
    // The picture the button shows in its present state, and the mode it is drawn in.
    struct ShownIcon {
        QIcon icon;
        QIcon::Mode mode = QIcon::Normal;
    };
    ShownIcon shownIcon() const;
    // The caption's rectangle in the present state: right of the picture, one pixel further right and
    // down while pressed.
    QRect captionRect() const;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QIcon up_, down_, disabled_;
};

// The answer buttons: the caller gives the caption, the button its pictures.
class OKPUSHBUTTON : public ICONPUSHBUTTON {
    Q_OBJECT
  public:
    explicit OKPUSHBUTTON(const QString& caption, QWidget* parent = nullptr);
};
class CANCELPUSHBUTTON : public ICONPUSHBUTTON {
    Q_OBJECT
  public:
    explicit CANCELPUSHBUTTON(const QString& caption, QWidget* parent = nullptr);
};
class NOPUSHBUTTON : public ICONPUSHBUTTON {
    Q_OBJECT
  public:
    explicit NOPUSHBUTTON(const QString& caption, QWidget* parent = nullptr);
};
class HELPPUSHBUTTON : public ICONPUSHBUTTON {
    Q_OBJECT
  public:
    explicit HELPPUSHBUTTON(const QString& caption, QWidget* parent = nullptr);
};

}  // namespace navo
