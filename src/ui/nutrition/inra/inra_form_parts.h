// What the INRA models' forms share: a number field that keeps only digits, "." and "," and is
// rewritten with its decimals when the focus leaves it (a text that is no number, "1.2.3", stays as
// typed), its range left to the model's check at OK; the check that finds the first blank field; the
// value the model reads from a field; and the box that tells why the inputs are refused.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "ui/nutrition/model_number_edit.h"

class QWidget;

namespace navo {

// A number field of an INRA form with `decimals` decimals; its model checks its range at OK.
ModelNumberEdit* inraNumberEdit(QWidget* parent, unsigned decimals, const QString& tip = {});
// True when every field holds text; otherwise puts the focus on the first blank one (the forms stay open
// on it without a message).
bool allFilled(const std::vector<ModelNumberEdit*>& fields);
// allFilled over the fields the animal as typed reads: `fields[i]` is field i of the form, and `reads`
// (its model's) tells whether the inputs `in` read it. A field it does not read (a dry ewe's milk fat)
// may stay blank.
template <class Field, class Inputs>
bool allReadFilled(const std::vector<ModelNumberEdit*>& fields, bool (*reads)(Field, const Inputs&),
                   const Inputs& in) {
    std::vector<ModelNumberEdit*> required;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (reads(static_cast<Field>(i), in)) required.push_back(fields[i]);
    return allFilled(required);
}
// The field's value as the model reads it (normalised text; 0 when blank; NaN for a text that is no
// number, which the model's range check refuses).
double inraFieldValue(const ModelNumberEdit* field);
// Shows `text` in the forms' "Uyarı..." box and puts the focus on `field`.
void refuseInput(Prompter& prompter, QWidget* field, const std::string& text);
// What a refusal naming the number field `field` says: "<caption> bir sayı olmalıdır: <text>" when the
// field holds a text that is no number and the refusal names its range (`caption` not empty), else
// `text`.
std::string inraRefusalText(const QWidget* field, const std::string& caption, const std::string& text);
template <class Refusal>
std::string inraRefusalText(const QWidget* field, const Refusal& refusal) {
    return inraRefusalText(field, refusal.caption, refusal.text);
}

}  // namespace navo
