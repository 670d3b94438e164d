// Printing a report text so that its widest line fills the printable width of the page. Reports are
// fixed-width text of up to 100 columns in a font sized in screen pixels; printed as they are they
// come out tiny in a corner of the page. Here the whole text is scaled alike, capped at a readable
// size for short lines, and the pages break between lines.
#pragma once

#include <QString>
#include <filesystem>

class QPagedPaintDevice;
class QTextDocument;

namespace navo {

// Largest type size of a fitted print, in points: a text of a few short lines is not blown up.
inline constexpr double kLargestPrintPoints = 12.0;

// Prints a copy of `source` on `printer`, scaled to the page width.
void printFitted(const QTextDocument& source, QPagedPaintDevice& printer);

// Where a print to a file goes by default: <data root>/PDF_Out/<document name>.pdf, or <document
// name>_2.pdf, _3, ... when that file is there already, so that a print never replaces an earlier one
// (the folder is made when missing).
std::filesystem::path printFileTarget(const std::filesystem::path& dataRoot, const QString& documentName);

}  // namespace navo
