#include "core/nutrition/nasem/nasem_report_text.h"

#include <algorithm>
#include <initializer_list>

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
    void footnotes(std::initializer_list<std::string_view> lines) {
        for (std::string_view line : lines) heading(line);
    }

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

// The animal: its physiological state, the entered performance and, for a lactating cow, the predicted
// production.
void animalSection(NasemReportWriter& w, bool lactating) {
    w.blank();
    w.heading("1.- Hayvan Tanımı");
    w.heading("1.1.- Fizyolojik Durum/Yönetim");
    w.table(Id::AANIMAL_DESCRIP1, 90);
    w.blank();
    w.heading("1.2.- Girilen Performans");
    w.table(Id::AANIMAL_DESCRIP2, 90);
    if (lactating) {
        w.blank();
        w.heading("1.3.- Tahmin Edilen Üretim Değişkenleri");
        w.table(Id::AANIMAL_DESCRIP3, 90);
    }
}

// The diet: its macro nutrients and its feeds.
void dietSection(NasemReportWriter& w) {
    w.blank();
    w.heading("2.- Diyet Özeti (KM Esaslı)");
    w.heading("2.1.- Makro Besin Maddeleri");
    w.table(Id::ADS_MAC_NUTRIENTS, 90);
    w.blank();
    w.heading("2.2.- Diyet Yem Maddeleri");
    w.table(Id::ADS_DIET_INGREDIENTS, 90);
}

// Each feed's share of the macro nutrients.
void feedNutrientSection(NasemReportWriter& w) {
    w.blank();
    w.heading("3.- Yem Madd. Makro Besin Mad. Katkısı (KM Bazlı)");
    w.table(Id::AING_MAC_NUT_CONTRUB, 120);
}

// Energy: its sources, the NE and ME requirements and the nutrients' share of DE.
void energySection(NasemReportWriter& w) {
    w.blank();
    w.heading("4.- Enerji");
    w.heading("4.1.- Enerji Kaynakları");
    w.table(Id::AENERGY_SUPLAY, 90);
    w.blank();
    w.heading("4.2.- NE ve ME İhtiyaçları");
    w.table(Id::ANEL_ME_REQUIR, 90);
    w.blank();
    w.heading("4.3.- DE'ye Besin Maddesi Katkısı");
    w.table(Id::ANUTRI_CONTRIB_DE, 120);
}

// The sources of fatty acids.
void fattyAcidSection(NasemReportWriter& w) {
    w.blank();
    w.heading("5.- Yağ Asiti Kaynakları");
    w.table(Id::AFASCITES_SUPPLY, 90);
}

// Protein and amino acids: supply, use and requirements.
void proteinSection(NasemReportWriter& w, bool lactating) {
    w.blank();
    w.heading("6.- Protein ve Amino Asit Temini ve Gereksinimleri");
    w.heading("6.1.- Protein Supply");
    w.table(Id::APRT_AA_SUPP_REQUIR, 90);
    w.footnotes(
        {"(a) Mullanılan MP ve ME, hedef MP'den NP etkinlikleri kullanılarak ve kullanıcı",
         "tarafından girilen veriler ve üretimle ME'den NE etkinlikleri tahmin edilerek hesaplanır."});
    w.blank();
    w.heading("6.2.- NP, HP ve MP Temini ve Kullanımı, g/d ");
    w.table(Id::APRT_AA_SUPP_REQUIR2, 90);
    w.footnotes(
        {"(a) Sırasıyla, 1 ve 0.33 olan endojen idrar ve gebelik hariç, tüm fonksiyonlar için 0.69'luk "
         "MP",
         "etkinliği kullanılır."});
    if (lactating)
        w.footnotes(
            {"(b) Besin açısından izin verilen süt proteini üretimi için tahmin edilen MP verimliliği",
             "kullanılarak hesaplanır."});
    w.blank();
    w.heading("6.4.- Duodenal AA Akışları, g/d (a)");
    w.table(Id::APRT_AA_SUPP_REQUIR4, 135);
    w.footnotes(
        {"(a) 'Toplam: 24 saatlik Hidr' hariç tüm akışlar, 24 saatlik hidroliz sırasında",
         "AA'nın eksik geri kazanımını hesaba katan bir düzeltme içerir; ",
         "Hedef arz; hedef etkinlikler ve net kullanımı Tablo 6.5'te verilen değerlerle hesaplandı."});
    w.blank();
    w.heading("6.5.- EAA kullanımının Bölümlenmesi (g/gün) ve EAA Kullanımının Verimliliği (a)");
    w.table(Id::APRT_AA_SUPP_REQUIR5, 135);
    w.footnotes({"(a) 24 saatlik hidroliz sırasında AA'nın eksik geri kazanımı nedeniyle düzeltildi.",
                 "(b) Endojen idrar ve gebelik için verimlilikler 1 ve 0.33'tür.",
                 " Diğer işlevler için MP arzıyla hesaplanan birleşik verimlilikler.",
                 " Yarı esensiyellik nedeniyle, Arg için beklenen etkinlik tahmin edilmedi."});
}

// Minerals and vitamins: supply and requirements.
void mineralVitaminSection(NasemReportWriter& w) {
    w.blank();
    w.heading("Report 7.- Mineral ve Vitamin Sağlama ve İhtiyaçları");
    w.heading("7.1.- Mineral");
    w.table(Id::AMIN_WIT_REQ_DENSITY, 120);
    w.footnotes(
        {"(a) S, Co, I ve Se için ihtiyaçları diyet konsantrasyonuna ve emilmeyen miktarlara bağlıdır."});
    w.blank();
    w.heading("7.2.- Vitamin Temini ve İhtiyaçları");
    w.table(Id::AMIN_WIT_REQ_DENSITY2, 90);
}

// The environmental impact: water, volatiles, methane and excretion.
void environmentSection(NasemReportWriter& w) {
    w.blank();
    w.heading("Report 8.- Çevresel Etki");
    w.heading("8.1.-Su, Uçucu Maddeler ve Metan");
    w.table(Id::AENVIRON_IMPACT, 90);
    w.blank();
    w.heading("8.2.- Azot ve Mineral Atılımı");
    w.table(Id::AENVIRON_IMPACT2, 90);
}

// Each feed's share of the macro and trace minerals.
void feedMineralSection(NasemReportWriter& w) {
    w.blank();
    w.heading("9.- Yem Maddeleri Mineral Katkısı");
    w.heading("9.1- Yem Maddeleri Makro Mineral Katkısı");
    w.table(Id::AING_MIN_CONTRUBUTION, 120);
    w.blank();
    w.heading("9.2- Yem Maddeleri Mikro Mineral Katkısı");
    w.table(Id::AING_MIN_CONTRUBUTION2, 120);
}

}  // namespace

std::string nasemReportText(const NasemReport& report, const std::vector<int>& sections,
                            std::string_view animalType, const std::tm& now) {
    const bool lactating = trimBlanks(animalType) == "Süt Veren İnek";
    auto chosen = [&](int n) { return std::find(sections.begin(), sections.end(), n) != sections.end(); };
    NasemReportWriter w(report, now);
    if (chosen(1)) animalSection(w, lactating);
    if (chosen(2)) dietSection(w);
    if (chosen(3)) feedNutrientSection(w);
    if (chosen(4)) energySection(w);
    if (chosen(5)) fattyAcidSection(w);
    if (chosen(6)) proteinSection(w, lactating);
    if (chosen(7)) mineralVitaminSection(w);
    if (chosen(8)) environmentSection(w);
    if (chosen(9)) feedMineralSection(w);
    return w.text();
}

}  // namespace navo
