#include "ui/reports/fitted_print.h"

#include <QFontInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <memory>
#include <system_error>

#include "core/reports/html_report.h"

namespace navo {

namespace {

// The layout of a document without a paint device measures at 96 dots per inch.
constexpr double kLayoutDpi = 96.0;

// The largest character size of the document, in layout pixels.
double largestFontPixels(const QTextDocument& doc) {
    double largest = QFontInfo(doc.defaultFont()).pixelSize();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QFont f = it.fragment().charFormat().font();
            const double px = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * kLayoutDpi / 72.0;
            largest = std::max(largest, px);
        }
    return largest;
}

}  // namespace

void printFitted(const QTextDocument& source, QPagedPaintDevice& printer) {
    std::unique_ptr<QTextDocument> doc(source.clone());
    // Margins of at least 12 mm all round: a print to a file has almost none by default.
    const QMarginsF given = printer.pageLayout().margins(QPageLayout::Millimeter);
    const QMarginsF least(std::max(given.left(), 12.0), std::max(given.top(), 12.0),
                          std::max(given.right(), 12.0), std::max(given.bottom(), 12.0));
    if (least != given) printer.setPageMargins(least, QPageLayout::Millimeter);
    const QPageLayout layout = printer.pageLayout();
    const QRectF paper = layout.paintRect(QPageLayout::Point);
    if (paper.width() <= 0 || paper.height() <= 0) return;

    // Unwrapped, the document is as wide as its widest line.
    doc->setTextWidth(-1);
    const double textWidth = std::max(1.0, doc->idealWidth());
    const double paperWidth = paper.width() * kLayoutDpi / 72.0;  // in layout pixels
    double scale = paperWidth / textWidth;
    const double fontPixels = largestFontPixels(*doc);
    if (fontPixels > 0) scale = std::min(scale, kLargestPrintPoints * kLayoutDpi / 72.0 / fontPixels);

    // A page of the layout, in layout pixels, that the print stretches over the printable area; the
    // layout breaks pages between lines.
    const double pageWidth = paperWidth / scale;
    doc->setPageSize(QSizeF(pageWidth, pageWidth * paper.height() / paper.width()));
    doc->print(&printer);
}

std::filesystem::path printFileTarget(const std::filesystem::path& dataRoot, const QString& documentName) {
    const std::filesystem::path folder = dataRoot / "PDF_Out";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path name = documentName.isEmpty()
                                     ? std::filesystem::path("Rapor")
                                     : std::filesystem::path(documentName.toStdString()).filename();
    return folder / (freeReportName(name.stem().string(), {{folder, ".pdf"}}) + ".pdf");
}

}  // namespace navo
