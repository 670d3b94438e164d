#include "core/nutrition/nasem/nasem_report_text.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/common/utf8_text.h"
#include "core/nutrition/model_report.h"

namespace navo {

namespace {

using Id = NasemTableId;

// The report of one run, written line by line.
class NasemReportWriter {
  public:
    NasemReportWriter(const NasemReport& report, const std::tm& now) : report_(report) {
        text_.head(now, "NASEM-2021 MODÜLÜ, RASYON DEĞERLENDİRME RAPORLARI");
        text_.blank();
    }

    // A line of 80 blanks between the parts of a section.
    void blank() { text_.raw(std::string(80, ' ')); }
    // Headings and footnotes: 3 blanks and the text as it is.
    void heading(std::string_view text) { text_.raw("   " + std::string(text)); }

    // Every row of table `id` as one line of `width` characters after 3 blanks; a row without cells
    // writes nothing. Rule rows are joined without separators, the others with one blank; the
    // underline row of the amino-acid flows joins the group underlines into continuous lines.
    void table(Id id, std::size_t width) {
        const NasemTable& t = report_.table(id);
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            const auto& cells = t.rows[i];
            if (cells.empty()) continue;
            std::string row;
            if (id == Id::APRT_AA_SUPP_REQUIR4 && i == 2 && !t.isRule(i)) {
                const std::size_t m = cells.size();
                for (std::size_t c = 0; c < m; ++c) {
                    row += cells[c];
                    if (c < 2) {
                        row += ' ';
                    } else if (c + 2 < m) {
                        row += '_';
                    }
                }
            } else {
                row = t.joinedRow(i);
            }
            text_.raw("   " + padRight(row, width));
        }
    }

    std::string text() const { return text_.text(); }

  private:
    const NasemReport& report_;
    ModelReport text_{kModelReportWidth};
};

// One part of a section: its heading (none: the table follows the section's heading at once), its table
// at its width, the footnotes under it and those written only for a lactating cow. A part shown only for
// a lactating cow is left out for the others.
struct ReportPart {
    std::string_view heading;
    Id table;
    std::size_t width = 90;
    std::vector<std::string_view> footnotes{};
    std::vector<std::string_view> lactatingFootnotes{};
    bool lactatingOnly = false;
};

// A section of the report: the number the user chooses it by, its heading and its parts.
struct ReportSection {
    int number;
    std::string_view heading;
    std::vector<ReportPart> parts;
};

const std::vector<ReportSection>& reportSections() {
    static const std::vector<ReportSection> sections = {
        // The animal: its physiological state, the entered performance and, for a lactating cow, the
        // predicted production.
        {1,
         "1.- Hayvan Tanımı",
         {{"1.1.- Fizyolojik Durum/Yönetim", Id::AANIMAL_DESCRIP1},
          {"1.2.- Girilen Performans", Id::AANIMAL_DESCRIP2},
          {.heading = "1.3.- Tahmin Edilen Üretim Değişkenleri",
           .table = Id::AANIMAL_DESCRIP3,
           .lactatingOnly = true}}},
        // The diet: its macro nutrients and its feeds.
        {2,
         "2.- Diyet Özeti (KM Esaslı)",
         {{"2.1.- Makro Besin Maddeleri", Id::ADS_MAC_NUTRIENTS},
          {"2.2.- Diyet Yem Maddeleri", Id::ADS_DIET_INGREDIENTS}}},
        // Each feed's share of the macro nutrients.
        {3, "3.- Yem Madd. Makro Besin Mad. Katkısı (KM Bazlı)", {{"", Id::AING_MAC_NUT_CONTRUB, 120}}},
        // Energy: its sources, the NE and ME requirements and the nutrients' share of DE.
        {4,
         "4.- Enerji",
         {{"4.1.- Enerji Kaynakları", Id::AENERGY_SUPLAY},
          {"4.2.- NE ve ME İhtiyaçları", Id::ANEL_ME_REQUIR},
          {"4.3.- DE'ye Besin Maddesi Katkısı", Id::ANUTRI_CONTRIB_DE, 120}}},
        // The sources of fatty acids.
        {5, "5.- Yağ Asiti Kaynakları", {{"", Id::AFASCITES_SUPPLY}}},
        // Protein and amino acids: supply, use and requirements.
        {6,
         "6.- Protein ve Amino Asit Temini ve Gereksinimleri",
         {{"6.1.- Protein Supply",
           Id::APRT_AA_SUPP_REQUIR,
           90,
           {"(a) Mullanılan MP ve ME, hedef MP'den NP etkinlikleri kullanılarak ve kullanıcı",
            "tarafından girilen veriler ve üretimle ME'den NE etkinlikleri tahmin edilerek hesaplanır."}},
          {"6.2.- NP, HP ve MP Temini ve Kullanımı, g/d ",
           Id::APRT_AA_SUPP_REQUIR2,
           90,
           {"(a) Sırasıyla, 1 ve 0.33 olan endojen idrar ve gebelik hariç, tüm fonksiyonlar için 0.69'luk "
            "MP",
            "etkinliği kullanılır."},
           {"(b) Besin açısından izin verilen süt proteini üretimi için tahmin edilen MP verimliliği",
            "kullanılarak hesaplanır."}},
          {"6.4.- Duodenal AA Akışları, g/d (a)",
           Id::APRT_AA_SUPP_REQUIR4,
           135,
           {"(a) 'Toplam: 24 saatlik Hidr' hariç tüm akışlar, 24 saatlik hidroliz sırasında",
            "AA'nın eksik geri kazanımını hesaba katan bir düzeltme içerir; ",
            "Hedef arz; hedef etkinlikler ve net kullanımı Tablo 6.5'te verilen değerlerle hesaplandı."}},
          {"6.5.- EAA kullanımının Bölümlenmesi (g/gün) ve EAA Kullanımının Verimliliği (a)",
           Id::APRT_AA_SUPP_REQUIR5,
           135,
           {"(a) 24 saatlik hidroliz sırasında AA'nın eksik geri kazanımı nedeniyle düzeltildi.",
            "(b) Endojen idrar ve gebelik için verimlilikler 1 ve 0.33'tür.",
            " Diğer işlevler için MP arzıyla hesaplanan birleşik verimlilikler.",
            " Yarı esensiyellik nedeniyle, Arg için beklenen etkinlik tahmin edilmedi."}}}},
        // Minerals and vitamins: supply and requirements.
        {7,
         "Report 7.- Mineral ve Vitamin Sağlama ve İhtiyaçları",
         {{"7.1.- Mineral",
           Id::AMIN_WIT_REQ_DENSITY,
           120,
           {"(a) S, Co, I ve Se için ihtiyaçları diyet konsantrasyonuna ve emilmeyen miktarlara bağlıdır."}},
          {"7.2.- Vitamin Temini ve İhtiyaçları", Id::AMIN_WIT_REQ_DENSITY2}}},
        // The environmental impact: water, volatiles, methane and excretion.
        {8,
         "Report 8.- Çevresel Etki",
         {{"8.1.-Su, Uçucu Maddeler ve Metan", Id::AENVIRON_IMPACT},
          {"8.2.- Azot ve Mineral Atılımı", Id::AENVIRON_IMPACT2}}},
        // Each feed's share of the macro and trace minerals.
        {9,
         "9.- Yem Maddeleri Mineral Katkısı",
         {{"9.1- Yem Maddeleri Makro Mineral Katkısı", Id::AING_MIN_CONTRUBUTION, 120},
          {"9.2- Yem Maddeleri Mikro Mineral Katkısı", Id::AING_MIN_CONTRUBUTION2, 120}}},
    };
    return sections;
}

// A section: a blank line and its heading, then each part after a blank line of its own (the first
// part follows the heading at once).
void writeSection(NasemReportWriter& w, const ReportSection& section, bool lactating) {
    w.blank();
    w.heading(section.heading);
    bool first = true;
    for (const ReportPart& part : section.parts) {
        if (part.lactatingOnly && !lactating) continue;
        if (!first) w.blank();
        first = false;
        if (!part.heading.empty()) w.heading(part.heading);
        w.table(part.table, part.width);
        for (std::string_view line : part.footnotes) w.heading(line);
        if (lactating)
            for (std::string_view line : part.lactatingFootnotes) w.heading(line);
    }
}

}  // namespace

std::string nasemReportText(const NasemReport& report, const std::vector<int>& sections,
                            std::string_view animalType, const std::tm& now) {
    const bool lactating = trimBlanks(animalType) == "Süt Veren İnek";
    auto chosen = [&](int n) { return std::find(sections.begin(), sections.end(), n) != sections.end(); };
    NasemReportWriter w(report, now);
    for (const ReportSection& section : reportSections())
        if (chosen(section.number)) writeSection(w, section, lactating);
    return w.text();
}

}  // namespace navo
