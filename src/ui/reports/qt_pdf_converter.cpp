#include "ui/reports/qt_pdf_converter.h"

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <system_error>

#include "core/common/atomic_file.h"
#include "core/reports/text_report.h"

namespace navo {

bool QtPdfConverter::convert(const std::filesystem::path& html, const std::filesystem::path& pdf) {
    QFile in(QString::fromStdString(html.string()));
    if (!in.open(QIODevice::ReadOnly)) return false;
    QTextDocument doc;
    // Relative references (none today) resolve against the page's folder.
    doc.setBaseUrl(QUrl::fromLocalFile(QString::fromStdString(html.parent_path().string()) + "/"));
    doc.setHtml(QString::fromUtf8(in.readAll()));

    // The print goes to a file beside the target first, so a failed print leaves nothing half-written.
    const auto temp = newTempFileBeside(pdf);
    if (temp.empty()) return false;
    {
        QPdfWriter writer(QString::fromStdString(temp.string()));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("NAVO_Qvz Rapor"));
        doc.print(&writer);
    }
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
