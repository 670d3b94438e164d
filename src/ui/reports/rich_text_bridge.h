// Between the pad's Qt text document and the RTF document of its files. Lengths: the document's
// pixels are 1/96 inch, RTF's twips 1/1440 inch.
#pragma once

#include "core/reports/rtf_document.h"

class QTextDocument;

namespace navo {

inline constexpr int kTwipsPerPixel = 15;

RtfDocument rtfFromTextDocument(const QTextDocument& doc);
// Replaces the document's content; runs without a face keep the document's default font.
void textDocumentFromRtf(const RtfDocument& rtf, QTextDocument& doc);

}  // namespace navo
