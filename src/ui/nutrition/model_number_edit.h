// The number field of every requirement model's dialogs: typing keeps digits, "." and "," (and "-"
// where signed; a pasted minus stays everywhere, a pasted text that is no number stays whole), and a
// letter typed over the number gives the field its number back (keepTypedNumber); leaving the field
// rewrites a number with its decimals, an emptied field as its rule says (`emptyText`), and keeps a text
// that is no number the field holds ("1.2.3", "4a5", "-3" without sign, a number too long for the
// field's 11 characters) exactly as typed, never cut; the dialog refuses such a text and checks the range
// at OK (ModelDialog).
#pragma once

#include <QLineEdit>
#include <optional>

#include "core/nutrition/number_field.h"

namespace navo {

class ModelNumberEdit : public QLineEdit {
    Q_OBJECT
  public:
    ModelNumberEdit(NumberFieldRule rule, QWidget* parent = nullptr);
    const NumberFieldRule& rule() const { return rule_; }
    // The text normalised as leaving the field writes it (what OK takes and remembers); a text that is
    // no number as it stands.
    QString normalisedText() const;
    // The number the text holds as typed; nothing for a blank text or one that is no number.
    std::optional<double> number() const;
    // Sets the text through the typing filter, as a restored value is shown.
    void setFieldText(const QString& text);

  protected:
    void focusOutEvent(QFocusEvent* e) override;

  private:
    void filter();
    NumberFieldRule rule_;
    bool filterOn_ = true;  // off while the filter writes its own result back
};

}  // namespace navo
