#include "ui/reports/qt_pdf_converter.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <system_error>

#include "core/common/atomic_file.h"
#include "core/common/regular_file.h"
#include "core/reports/html_report.h"
#include "core/reports/text_report.h"

namespace navo {

namespace {

// Lays the page out on A4 and prints it into `temp`, one page at a time. QTextDocument and QPdfWriter
// belong to the GUI thread (their timers and fonts do), so the work stays here; between pages the
// event loop turns, so the notice box is painted and the windows stay drawn during a long report.
bool printPages(const QString& html, const QUrl& base, const QString& temp) {
    QPdfWriter writer(temp);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("NAVO_Qvz Rapor"));

    QTextDocument doc;
    // Fonts are measured at the writer's resolution, so point sizes print at their size.
    doc.documentLayout()->setPaintDevice(&writer);
    // Relative references resolve against the page's folder.
    doc.setBaseUrl(base);
    doc.setHtml(html);
    const QSizeF body = writer.pageLayout().paintRectPixels(writer.resolution()).size();
    doc.setPageSize(body);

    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const int pages = doc.pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !writer.newPage()) return false;
        const qreal top = page * body.height();
        painter.save();
        painter.translate(0, -top);
        doc.drawContents(&painter, QRectF(QPointF(0, top), body));
        painter.restore();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return painter.end();
}

}  // namespace

bool QtPdfConverter::convert(const std::filesystem::path& html, const std::filesystem::path& pdf) {
    const RegularFileRead read = readRegularFile(html, kMostReportPageBytes);
    if (!read.ok()) return false;
    const QString page = QString::fromStdString(read.bytes);
    const QUrl base = QUrl::fromLocalFile(QString::fromStdString(html.parent_path().string()) + "/");

    // The print goes to a file beside the target first, so a failed print leaves nothing half-written.
    auto temp = newTempFileBeside(pdf);
    if (temp.empty()) return false;
    const QString tempName = QString::fromStdString(temp.path().string());
    if (!printPages(page, base, tempName)) {
        std::error_code ec;
        std::filesystem::remove(temp.path(), ec);
        return false;
    }

    std::error_code ec;
    if (GETFILESIZE(temp.path()) <= 0) {
        std::filesystem::remove(temp.path(), ec);
        return false;
    }
    if (!temp.renameTo(pdf, ec)) std::filesystem::remove(temp.path(), ec);
    return GETFILESIZE(pdf) > 0;
}

}  // namespace navo
