/*
 * Words the program's notices and passes them to the caller's Prompter, which shows the box or
 * plays the sound; no state is kept here. The box helpers differ only in the message kind and in
 * whether the caller may replace the caption. The functions that build text return it and show
 * nothing.
 */
#include "core/common/messages.h"

#include <string>

#include "core/common/number_cell_text.h"

namespace navo {

namespace {
constexpr std::string_view kErrorCaption = "Hata...";
constexpr std::string_view kWarningCaption = "Uyarı...";
constexpr std::string_view kMessageCaption = "Mesaj...";
}  // namespace

void ERRMESS(Prompter& p, std::optional<std::string_view> caption, std::string_view text) {
    p.show(MessageKind::Error, caption.value_or(kErrorCaption), text);
}

void UYARI(Prompter& p, std::optional<std::string_view> caption, std::string_view text) {
    p.show(MessageKind::Warning, caption.value_or(kWarningCaption), text);
}

void MESS2(Prompter& p, std::string_view text) {
    p.show(MessageKind::Error, kErrorCaption, text);
}

void UYARI2(Prompter& p, std::string_view text) {
    p.show(MessageKind::Warning, kWarningCaption, text);
}

void MESS(Prompter& p, std::string_view text) {
    p.show(MessageKind::Information, kMessageCaption, text);
}

// The value gets formatGeneral's default of six significant digits, so 1234567 shows as
// "1.23457e+06".
void MESS(Prompter& p, double value) {
    MESS(p, formatGeneral(value));
}

namespace {
// "<field> girilmedi": the start of every refusal of a blank required field.
std::string notGiven(std::string_view field) {
    return std::string(field) + " girilmedi";
}
}  // namespace

std::string blankFieldRefusal(std::string_view field) {
    return notGiven(field) + "!";
}

// `low` and `high` go into the sentence as given, neither parsed nor compared with each other.
std::string blankFieldRefusal(std::string_view field, std::string_view low, std::string_view high,
                              bool whole) {
    return notGiven(field) + ": " + std::string(low) + " ile " + std::string(high) +
           (whole ? " arasında bir tam sayı giriniz!" : " arasında bir değer giriniz!");
}

std::string joinLines(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) {
        // The break goes in front of an item, and only once there is text, so a single item gets
        // none.
        if (!out.empty()) out += '\n';
        out += item;
    }
    return out;
}

void ERRBEEP(Prompter& p) {
    p.beep();
}

void DONEBEEP(Prompter& p) {
    p.doneBeep();
}

}  // namespace navo
