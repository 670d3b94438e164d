// Numbers of the requirement models as text: the fixed-width report number N(w,d), its trimmed form
// T(w,d) and the width-11 cell of a requirement row.
#pragma once

#include <string>

namespace navo {

// N(w,d): `v` rounded to `d` decimals, right-aligned in `w` characters, "." as the decimal point and a
// leading minus for negative values. When the whole part leaves room for fewer decimals, as many as fit
// are kept, then the whole number without a point; only when the whole part itself does not fit, `w`
// asterisks.
std::string modelNumber(double v, unsigned w, unsigned d);
// T(w,d): N(w,d) without its blanks.
std::string modelNumberTrimmed(double v, unsigned w, unsigned d);
// `v` with at most `d` decimals and no trailing zeros (5, 5.1, -0.12): a value in a message or a value as
// it was typed into a list.
std::string modelNumberShort(double v, unsigned d = 2);
// The cell of a requirement row: `v` rounded to three decimals, right-aligned in 11 characters. The row
// carries the model's value to the cell's own precision, whatever decimals the report prints, so that a
// ration meets the need itself and not a figure rounded below it.
std::string requirementCell(double v);
// A report's number N(w,d) as a requirement row's cell: written with exactly three decimals in 11
// characters. A whole part too wide for `w` is written in full instead of asterisks, so a cell never
// loses its value.
std::string reportNumberCell(double v, unsigned w, unsigned d);

}  // namespace navo
