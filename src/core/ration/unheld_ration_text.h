// Texts a ration file cannot hold: its tables keep Turkish Windows (Windows-1254) characters only. A box
// or grid cell whose text is written into the file refuses such a character when the text is taken, by
// name; and a ration that holds one all the same (from a settings file or a transfer) is refused by the
// save with the place the user sees the text, never with the file's internal field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace navo {

class RationProblem;

// What to do about such a character where no better advice is at hand.
inline constexpr std::string_view kUnheldTextAdvice =
    "Bu karakteri siliniz ya da Türkçe Windows (Windows-1254) karakterleriyle yazınız.";

// The refusal of `value`, the text of the box or cell `field`, for its first character the ration file
// cannot hold: "Para birimi "₺" içinde dosyaya yazılamayan bir karakter var: "₺". TL yazınız." with
// `advice`; nothing when the file holds the text as it is.
std::optional<std::string> unheldTextRefusal(std::string_view field, std::string_view value,
                                             std::string_view advice = kUnheldTextAdvice);

// The first text of `problem` that its save would write into the ration file and that the file cannot
// hold, as the refusal of unheldTextRefusal naming the window, the row and the column or box in which the
// user sees and changes it; nothing when the file holds every text of the ration.
std::optional<std::string> unheldRationTextRefusal(const RationProblem& problem);

}  // namespace navo
