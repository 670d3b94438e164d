// A single-line edit that edits its text itself, one key at a time: a grouped number with fixed
// decimals ("N") or a ten-character date ("D"); any other edit type is a plain edit. The rules are the
// pure functions of core/common/grouped_number_date_keys.h; this class only hands them its keys.
#pragma once

#include <QLineEdit>

#include "core/common/grouped_number_date_keys.h"

namespace navo {

class KeyByKeyEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit KeyByKeyEdit(QWidget* parent = nullptr, QString editType = QStringLiteral("N"));

    // `SLE_TYPE`: "N..." number, "D..." date, anything else the plain edit.
    void SLE_TYPE(const QString& type) { CEDITTYPE_ = type; }
    const QString& CEDITTYPE() const { return CEDITTYPE_; }
    // `SETLEN`: the whole length and the decimals of a number.
    bool SETLEN(unsigned length = 10, unsigned decimals = 0);
    const NumberEditLength& lengths() const { return length_; }
    // `SETBUFFER`: keeps the text without its "," separators.
    bool SETBUFFER(const QString& text);
    // `CBUFFER`: the shown number without its separators.
    const QString& CBUFFER() const { return CBUFFER_; }
    // The date "*" puts in; today unless a test sets another.
    void setToday(const KeyDate& today) { today_ = today; }

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QString CEDITTYPE_;
    QString CBUFFER_;
    NumberEditLength length_;
    std::optional<KeyDate> today_;
};

}  // namespace navo
