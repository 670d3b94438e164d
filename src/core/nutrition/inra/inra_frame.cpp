#include "core/nutrition/inra/inra_frame.h"

#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"

namespace navo {

void inraReportHead(ModelReport& report, const std::tm& now, std::string_view programTitle) {
    report.head(now, programTitle)
        .blank()
        .left("INRA-2018 BESİN MADDESİ İHTİYAÇ RAPORU", 5)
        .blank()
        .left("§ HAYVAN TANIMI", 5);
}

void inraRequirementsHead(ModelReport& report) {
    report.blank().left("§ BESİN MADDESİ İHTİYAÇLARI", 5);
}

void inraValueLine(ModelReport& report, std::string_view label, double value, unsigned w, unsigned d,
                   std::string_view unit) {
    report.left(padRight(label, 37) + padLeft(modelNumber(value, w, d), 8) + " (" + std::string(unit) + ")",
                7);
}

}  // namespace navo
