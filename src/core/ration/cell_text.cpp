#include "core/ration/cell_text.h"

#include <cmath>
#include <cstdlib>

#include "core/common/number_cell_text.h"

namespace navo {

double cellNumber(std::string_view cell) {
    std::size_t i = 0;
    while (i < cell.size() && (cell[i] == ' ' || cell[i] == '*')) ++i;
    std::string number;
    if (i < cell.size() && cell[i] == '-') number += cell[i++];
    bool point = false;
    for (; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c >= '0' && c <= '9') {
            number += c;
        } else if (c == '.' && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    return numberTextValue(number);
}

bool cellNumberIsSound(std::string_view cell) {
    std::size_t i = 0;
    while (i < cell.size() && (cell[i] == ' ' || cell[i] == '*')) ++i;
    std::string_view rest = cell.substr(i);
    std::string_view unsigned_ = rest;
    if (!unsigned_.empty() && (unsigned_.front() == '-' || unsigned_.front() == '+'))
        unsigned_.remove_prefix(1);
    // Words that a number reader would take for a number that is not one.
    std::string word;
    for (char c : unsigned_.substr(0, 8)) word += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (word.starts_with("nan") || word.starts_with("inf")) return false;
    // The digits and the point that cellNumber reads; then no exponent may follow.
    std::size_t end = 0;
    bool point = false, digits = false;
    for (; end < unsigned_.size(); ++end) {
        const char c = unsigned_[end];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return true;  // no number: reads as 0, as stored files expect
    if (end < unsigned_.size() && (unsigned_[end] == 'e' || unsigned_[end] == 'E')) return false;
    // Digits before the point, leading zeros aside: no more than a cell can ever need.
    std::size_t wholeDigits = 0;
    for (const char c : unsigned_.substr(0, end)) {
        if (c == '.') break;
        if (c == '0' && wholeDigits == 0) continue;
        ++wholeDigits;
    }
    return wholeDigits <= kMaxCellWholeDigits;
}

std::string priceEntryRefusal(std::string_view typed) {
    if (!cellNumberIsSound(typed)) return "Fiyat bir sayı olmalı.";
    if (cellNumber(typed) < 0) return "Yem fiyatı negatif olamaz.";
    return {};
}

std::string numberText(double value, unsigned width, unsigned decimals) {
    if (!std::isfinite(value)) return std::string(width, '*');
    std::string text = formatFixed(value, decimals);
    // A value that rounds to zero is written without a sign.
    if (text.front() == '-' && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
    if (text.size() > width) return std::string(width, '*');
    return padLeft(text, width);
}

}  // namespace navo
