#include "ui/reports/qt_pdf_converter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <chrono>
#include <future>
#include <system_error>

#include "core/common/atomic_file.h"
#include "core/reports/text_report.h"

namespace navo {

namespace {

// Lays the page out on A4 and prints it into `temp`. Uses no widget, so it may run off the GUI thread.
bool printPage(const QString& html, const QUrl& base, const QString& temp) {
    QTextDocument doc;
    // Relative references resolve against the page's folder.
    doc.setBaseUrl(base);
    doc.setHtml(html);
    QPdfWriter writer(temp);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("NAVO_Qvz Rapor"));
    doc.print(&writer);
    return true;
}

}  // namespace

bool QtPdfConverter::convert(const std::filesystem::path& html, const std::filesystem::path& pdf) {
    QFile in(QString::fromStdString(html.string()));
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QString page = QString::fromUtf8(in.readAll());
    const QUrl base = QUrl::fromLocalFile(QString::fromStdString(html.parent_path().string()) + "/");

    // The print goes to a file beside the target first, so a failed print leaves nothing half-written.
    const auto temp = newTempFileBeside(pdf);
    if (temp.empty()) return false;
    const QString tempName = QString::fromStdString(temp.string());
    // The layout takes a second or two for a long report: it runs on a worker while the event loop
    // keeps turning, so the notice box is painted and the windows stay drawn.
    auto work = std::async(std::launch::async, printPage, page, base, tempName);
    while (work.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    work.get();

    std::error_code ec;
    if (GETFILESIZE(temp) <= 0) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, pdf, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return GETFILESIZE(pdf) > 0;
}

}  // namespace navo
