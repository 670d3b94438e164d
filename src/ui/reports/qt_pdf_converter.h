// PDF printing of report pages with Qt's own rich-text layout, for machines without a browser. The
// layout runs on a worker thread while the event loop turns, so the wait notice is painted.
#pragma once

#include "core/reports/report_page_output.h"

namespace navo {

class QtPdfConverter final : public PdfConverter {
  public:
    bool available() const override { return true; }
    bool convert(const std::filesystem::path& html, const std::filesystem::path& pdf) override;
};

}  // namespace navo
