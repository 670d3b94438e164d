// The rules of the nutrient property dialog: its four fields (name, abbreviation, unit, decimals), what
// each field becomes when the user leaves it, the change flags and what OK does. The dialog window only
// shows the fields and asks this form.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/prompter.h"
#include "core/library/nutrient_columns.h"

namespace navo {

// `CHRCONTAMPLE`, then `TRENDIRECT2`, then upper case: what a typed abbreviation becomes as a column name.
std::string cleanAbbreviation(std::string_view typed);
// Whether a cleaned abbreviation can name a matrix column: a letter A-Z, then up to nine of A-Z, 0-9, "_".
bool isColumnName(std::string_view abbreviation);

class NutrientPropertyForm {
  public:
    enum Field { Name = 0, Abbreviation = 1, Unit = 2, Decimals = 3 };
    // The longest abbreviation that can be typed: a column name's length.
    static constexpr std::size_t kAbbreviationLength = 10;
    // What the abbreviation box says when more was typed or pasted than it takes.
    static std::string abbreviationLimitText();

    // The four starting texts (name, abbreviation, unit, decimals); empty or blank means no value.
    explicit NutrientPropertyForm(const std::vector<std::string>& values);

    // The text of a field as the edit shows it.
    const std::string& text(Field f) const { return texts_[f]; }
    // The abbreviation can be typed only for a nutrient without one.
    bool abbreviationEditable() const { return abbreviationEditable_; }

    // `EDITCHANGE`: the user changed a field's text.
    void edit(Field f, std::string_view text);
    // `EDITFOCUSCHANGE` on leaving a field: decimals become a whole-number text, the abbreviation a
    // cleaned column name. The field's new text.
    const std::string& leave(Field f);

    bool LADEG() const { return lADeg_; }
    bool LBDEG() const { return lBDeg_; }

    // What OK leads to: stay open with the focus on a field, or end with a result.
    struct OkOutcome {
        std::optional<Field> focus;  // the dialog stays open, this field takes the focus
        int result = 0;              // 1 after a change, 0 otherwise (when it ends)
    };
    // `PB_OK`: the first empty field keeps the dialog open; a new abbreviation that is no column name,
    // or decimals that are no whole number from 0 to 9, are refused with a notice (decimals that are no
    // number at all, "4a5" pasted, as such). Otherwise the result.
    OkOutcome ok(Prompter& prompter);
    // `PB_IPTAL`: clears the texts and both flags.
    void cancel();

    // The change the caller stores after result 1.
    NutrientPropertyChange change() const;

  private:
    std::array<std::string, 4> texts_;
    bool abbreviationEditable_ = true;
    bool lADeg_ = false;
    bool lBDeg_ = false;
};

}  // namespace navo
