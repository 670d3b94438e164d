#include "core/common/column_arithmetic.h"

#include <algorithm>
#include <array>

#include "core/common/ascii_case.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"

namespace navo {

namespace {

struct LeftOut {
    std::string_view type;
    std::vector<std::string_view> fields;
    bool compareUpper;
};

const std::array<LeftOut, 4>& leftOutFields() {
    static const std::array<LeftOut, 4> table = {{
        {"NQVZ27", {"KOD", "YM_ADI", "FIATI", "GRUBU"}, false},
        {"INRA2018",
         {"KOD", "INR_FKOD", "GRUBU", "YM_ADI", "CUT_PRES", "GR_STAGE", "GS_DETAI", "FIATI"},
         false},
        {"NASEM21", {"UID", "FD_INDEX", "FD_NAME", "FD_CATEGRY", "FD_TYPE", "FD_CONC", "FD_PRICE"}, true},
        {"NRC2001", {"CODE", "FEEDNAME", "CATEGORY", "ENEQCLASS", "FORAGEDESC"}, true},
    }};
    return table;
}

}  // namespace

std::vector<std::string> operandFields(const std::vector<std::string>& fieldNames,
                                       std::string_view matrixType) {
    std::vector<std::string> out;
    for (const auto& entry : leftOutFields()) {
        if (entry.type != matrixType) continue;
        for (const auto& name : fieldNames) {
            const std::string compared = entry.compareUpper ? asciiUpper(name) : name;
            if (std::find(entry.fields.begin(), entry.fields.end(), compared) == entry.fields.end())
                out.push_back(name);
        }
    }
    return out;
}

namespace {

// The operand as width-11 number text with 4 decimals, when it is one number by the one number rule:
// "KM2", a name typed rather than picked, is no 2.
std::optional<std::string> numberOperand(std::string_view text) {
    return typedNumberText(text, 4);
}

}  // namespace

bool ColumnArithmetic::ISFLDNAME(std::string_view text) {
    // A text that names no listed column is a number again, also after a column was recognised.
    const bool listed = std::find(AFIELDS_.begin(), AFIELDS_.end(), text) != AFIELDS_.end();
    CVTYPE_ = LLISTSELECT_ && listed ? "A" : "N";
    return CVTYPE_ == "A";
}

std::string ColumnArithmetic::checkOperand(std::string_view text) {
    const std::string t = trimText(text);
    if (t.empty()) return std::string(text);
    if (ISFLDNAME(t)) return std::string(text);
    // What is no number ("abc", a column name typed, not picked, "4a5", "1.2.3") stays as typed for the
    // operation to refuse by name, never blanked nor cut.
    return numberOperand(t).value_or(std::string(text));
}

std::optional<std::string> ColumnArithmetic::operandRefusal(std::string_view operandText) {
    const std::string v = trimText(operandText);
    if (v.empty() || ISFLDNAME(v) || numberOperand(v)) return std::nullopt;
    return "Seçili kolona uygulanacak değer bir sayı ya da listeden seçilmiş bir kolon olmalıdır: " +
           quotedText(v);
}

bool ColumnArithmetic::operate(std::string_view operation, std::string_view operandText) {
    const std::string v = trimText(operandText);
    if (v.empty() || operandRefusal(v)) return false;
    CVALUEX_ = v;
    COPERAT_ = std::string(operation);
    return true;
}

void ColumnArithmetic::cancel() {
    CVALUEX_.clear();
    COPERAT_.clear();
    CVTYPE_ = "U";
}

}  // namespace navo
