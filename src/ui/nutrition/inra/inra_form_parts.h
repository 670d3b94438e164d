// What the INRA models' forms share: a number field that keeps only digits, "." and "," and is
// rewritten with its decimals when the focus leaves it (a text that is no number, "1.2.3", stays as
// typed), its range left to the model's check at OK; the check that names the first blank field; the
// value the model reads from a field; and the box that tells why the inputs are refused.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/nutrition/inra/inra_frame.h"
#include "ui/common/dialog_base.h"
#include "ui/nutrition/model_number_edit.h"

class QWidget;

namespace navo {

// A number field of an INRA form with `decimals` decimals; its model checks its range at OK.
ModelNumberEdit* inraNumberEdit(QWidget* parent, unsigned decimals, const QString& tip = {});
// Why OK refuses a blank field, or nothing: the first of the model's `fields` (its table, in the order
// of its check) that the animal as typed reads, whose blank is not taken and whose edit `edits[field]`
// is blank, named with its range. A field the animal does not read (a dry ewe's milk fat) may stay
// blank.
template <class Field>
std::optional<InraRefusal<Field>> blankFieldOf(const std::vector<ModelNumberEdit*>& edits,
                                               const InraFields<Field>& fields) {
    return inraBlankRefusal(
        fields, [&edits](Field f) { return edits[static_cast<std::size_t>(f)]->text().trimmed().isEmpty(); });
}
// The field's value as the model reads it (normalised text; 0 when blank; NaN for a text that is no
// number or a number with more decimals than the field holds, which the model's range check refuses).
double inraFieldValue(const ModelNumberEdit* field);
// What a refusal naming the number field `field` says: "<caption> bir sayı olmalıdır: <text>" when the
// field holds a text that is no number and the refusal names its range (`caption` not empty), "<caption>
// en çok 1 ondalık hane alır: 2.755" when it holds more decimals than its own, else `text`.
std::string inraRefusalText(const QWidget* field, const std::string& caption, const std::string& text);
template <class Refusal>
std::string inraRefusalText(const QWidget* field, const Refusal& refusal) {
    return inraRefusalText(field, refusal.caption, refusal.text);
}

}  // namespace navo
