// The boxes shown while long work runs on the GUI thread: the progress box `ACTALERT` with its counter
// line and stop button "Durdur", the notice box `ALERT` with one line of text, and `QtProgress`, the
// Progress that core receives. Both boxes are application-modal: the program stays painted and the
// stop button answers, but no other command can start while the work runs. Neither has a close box.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <cstdint>

#include "core/common/progress.h"
#include "ui/common/hover_dialog.h"

class QLabel;

namespace navo {

inline constexpr const char* kActAlertCaption = "İşlemler yürütülüyor. Lütfen bekleyiniz!";
inline constexpr const char* kActAlertText = "Hazırlanıyor...";
inline constexpr const char* kFileReadingCaption = "İşlem mesajı...";
inline constexpr const char* kFileReadingText = "Dosya verileri okunuyor. Lütfen bekleyiniz!";
inline constexpr const char* kAlertCaption = "İşlem Mesajı...";
inline constexpr const char* kAlertText = "İşlemler yürütülüyor. Lütfen Bekleyiniz...";

// A box that the user cannot close: no close button, Escape and Alt+F4 do nothing.
class WorkBox : public NEWDIALOGWINDOW {
    Q_OBJECT
  public:
    explicit WorkBox(QWidget* owner);
    // Shows the box centred over its owner and lets it paint before the work starts.
    void showCentred();
    void reject() override {}

  protected:
    void closeEvent(QCloseEvent* e) override;
};

class ACTALERT final : public WorkBox {
    Q_OBJECT
  public:
    explicit ACTALERT(QWidget* owner = nullptr);
    // Caption and line for reading a data file.
    void CAPANDMESSCHANGE();
    // Removes the stop button, for work that cannot be stopped.
    void DDESTROY();
    // One counter step: "iterasyon: N", then every pending event is processed.
    void COUNTER();
    void setLine(const QString& text);
    bool LDURDUR() const { return stopped_; }
    std::uint32_t NCOUNT() const { return count_; }
    QLabel* counterLabel() const { return counter_; }
    QPushButton* stopButton() const { return stop_; }

  private:
    QLabel* counter_;
    QPointer<QPushButton> stop_;
    std::uint32_t count_ = 0;
    bool stopped_ = false;
};

class ALERT final : public WorkBox {
    Q_OBJECT
  public:
    explicit ALERT(QWidget* owner = nullptr);
    // Replaces the message line at once, also while the box is shown.
    void AMESS(const QString& text);
    QLabel* messageLabel() const { return message_; }

  private:
    QLabel* message_;
};

// Progress for core: one ACTALERT per open()/close() pair.
class QtProgress final : public Progress {
  public:
    explicit QtProgress(QWidget* owner = nullptr) : owner_(owner) {}
    ~QtProgress() override;
    QtProgress(const QtProgress&) = delete;
    QtProgress& operator=(const QtProgress&) = delete;

    void open(std::string_view caption, std::string_view text, bool stoppable) override;
    void setText(std::string_view text) override;
    void counter() override;
    bool stopRequested() const override;
    void close() override;

    ACTALERT* box() const { return box_; }

  private:
    QPointer<QWidget> owner_;
    QPointer<ACTALERT> box_;
    bool stopped_ = false;
};

// Progress for core work that only tells the user to wait: one notice box ALERT per open()/close()
// pair, shown for `pauseMs` before the work goes on so that it can be read; nothing to stop.
class QtNotice final : public Progress {
  public:
    explicit QtNotice(QWidget* owner = nullptr, int pauseMs = 500) : owner_(owner), pauseMs_(pauseMs) {}
    ~QtNotice() override;
    QtNotice(const QtNotice&) = delete;
    QtNotice& operator=(const QtNotice&) = delete;

    void open(std::string_view caption, std::string_view text, bool stoppable) override;
    void setText(std::string_view text) override;
    void counter() override;
    bool stopRequested() const override { return false; }
    void close() override;

    ALERT* box() const { return box_; }
    // How many boxes were shown so far.
    int shown() const { return shown_; }

  private:
    QPointer<QWidget> owner_;
    int pauseMs_;
    QPointer<ALERT> box_;
    int shown_ = 0;
};

}  // namespace navo
