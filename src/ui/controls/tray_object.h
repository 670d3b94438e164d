// One icon with a tooltip in the desktop's notification area on behalf of a window (`QZVTRAYOBJECT`).
// Activations reach the window as the signal `activated(message, mouse message)`: a left click is
// 0x0202, a double click 0x0203 and a context request 0x0205.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

namespace navo {

inline constexpr unsigned kTrayDefaultMessage = 0x8002;
inline constexpr unsigned kTrayLeftButtonUp = 0x0202;
inline constexpr unsigned kTrayLeftDoubleClick = 0x0203;
inline constexpr unsigned kTrayRightButtonUp = 0x0205;

class QZVTRAYOBJECT : public QObject {
    Q_OBJECT
  public:
    // Takes the window's icon and caption when no icon or tooltip is given; not shown until `SHOW`.
    explicit QZVTRAYOBJECT(QWidget* window, const QIcon& icon = {}, const QString& tooltip = {},
                           unsigned message = kTrayDefaultMessage);

    QWidget* WINDOW() const { return window_; }
    // A new window; none hides the icon.
    void setWINDOW(QWidget* window);
    const QIcon& ICON() const { return icon_; }
    void setICON(const QIcon& icon);
    const QString& TOOLTIP() const { return tooltip_; }
    // The tooltip, cut to its first 63 characters.
    void setTOOLTIP(const QString& tooltip);
    unsigned MESSAGE() const { return message_; }
    void setMESSAGE(unsigned message) { message_ = message; }
    // True only while the desktop really shows the icon.
    bool ISVISIBLE() const { return visible_; }

    void SHOW();
    void HIDE();
    // Brings the shown icon up to date; nothing while hidden (the next `SHOW` does it).
    void REFRESH();

    // The desktop's icon underneath.
    QSystemTrayIcon& trayIcon() { return tray_; }

  signals:
    void activated(unsigned message, unsigned mouseMessage);

  private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    QPointer<QWidget> window_;
    QIcon icon_;
    QString tooltip_;
    unsigned message_ = kTrayDefaultMessage;
    bool visible_ = false;
    QSystemTrayIcon tray_;
};

}  // namespace navo
