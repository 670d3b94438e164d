#include "core/app/help.h"

#include <system_error>
#include <utility>

#include "core/common/atomic_file.h"
#include "core/platform/file_helpers.h"

namespace navo {

namespace {

constexpr std::string_view kContentsAnchor = "icindekiler";

}  // namespace

std::string helpAnchor(std::string_view topic) {
    static constexpr std::pair<std::string_view, std::string_view> anchors[] = {
        {"HelpIndex", "dizin"},
        {"HelpContents", "icindekiler"},
        {"Rapor Editörü", "rapor-editoru"},
        {"Referans Matris", "referans-matris"},
        {"Yem Maddesi Verileri", "yem-maddesi"},
        {"Yem Maddesi Grupları", "ym-grubu"},
        {"Besin Maddesi Verileri", "besin-maddeleri"},
        {"Besin Maddesi Oranları", "bm-oranlari"},
        {"Aktif Matris Yazımı", "aktif-matris"},
        {"İkili Veri Giriş Pencereleri", "ikili-giris"},
        {"Dörtlü Veri Giriş Penceresi", "dortlu-pencere"},
        {"Yem Maddesi + Besin Maddesi Veri Girişi", "ym-bm-pencere"},
        {"Süt Sığırı-2001", "nrc-2001"},
        {"NRC-2001 Süt", "nrc-2001-sut"},
        {"Besi Sığırı-2000", "besi-sigiri-2000"},
        {"NASEM Hayvan Tanımı", "nasem-hayvan-tanimi"},
        {"NASEM-2021 Kullanımı", "nasem-2021-sut"},
        {"Programı Güncelle", "program-guncelle"},
        {"Besin Maddesi Ekle-Sil", "besin-maddesi-ekle-sil"},
        {"Manuel Çözüm Penceresi", "manuel-cozum"},
        {kHelpNrcModelChoice, "nrc-model-secimi"},
        {kHelpNrc89Type, "nrc-1989-tip"},
        {kHelpNrc89Animal, "nrc-1989-hayvan"},
        {kHelpNrc2001Animal, "nrc-2001-hayvan"},
        {kHelpNrc2001Yield, "nrc-2001-verim"},
        {kHelpNrc2001Management, "nrc-2001-menajman"},
        {kHelpBeefAnimal, "besi-hayvan-tanimi"},
        {kHelpBeefPregnancyMilk, "besi-tanim-devami"},
        {kHelpBeefManagement, "besi-manejman"},
        {kHelpBeefEnvironment, "besi-cevre-sartlari"},
        {kHelpBeefWeightEstimate, "besi-canli-agirlik-tahmini"},
        {kHelpInraType, "inra-tip-secimi"},
        {kHelpInraDairyCow, "inra-sutcu-inek"},
        {kHelpInraBeefCow, "inra-etci-inek"},
        {kHelpInraGrowFinish, "inra-buyuyen-besi"},
        {kHelpInraCullCow, "inra-iskarta-inek"},
        {kHelpInraSheepKind, "inra-koyun-secimi"},
        {kHelpInraGoatKind, "inra-keci-secimi"},
        {kHelpInraEwe, "inra-sut-koyun"},
        {kHelpInraLamb, "inra-kuzu"},
        {kHelpInraDairyGoat, "inra-sut-keci"},
        {kHelpInraYoungGoat, "inra-genc-keci"},
        {kHelpNasemProduction, "nasem-uretim"},
        {kHelpLogIn, "baslangic"},
        {kHelpOpenFile, "ac"},
        {kHelpSaveAs, "farkli-kaydet"},
        {kHelpSettings, "ayarlar"},
        {kHelpReportData, "rapor-verileri"},
        {kHelpRegisterView, "kayitli-rasyonlar"},
        {kHelpRegisterAdd, "rasyon-bilgisi-ekle"},
        {kHelpNewDataFile, "yeni-veri-dosyasi"},
        {kHelpBaseFarm, "temel-isletme"},
        {kHelpNewFarm, "yeni-isletme"},
        {kHelpUnlistedFarm, "listede-olmayan-isletme"},
        {kHelpNewUser, "yeni-kullanici"},
        {kHelpChangeUser, "ad-parola"},
        {kHelpAbout, "hakkinda"},
        {kHelpNutrientProperty, "besin-maddesi-ekle-sil"},
        {kHelpStartupUpdate, "guncelleme-baslangic"},
        {kHelpMatrixBackup, "referans-matrisler"},
        {kHelpReportViewer, "sonuc"},
        {kHelpPadFiles, "rapor-editoru-dosya"},
        {kHelpNrcSampleFiles, "nrc-2001-sut-dosya"},
        {kHelpNasemFiles, "nasem-2021-sut-dosya"},
    };
    for (const auto& [name, anchor] : anchors)
        if (name == topic) return std::string(anchor);
    return std::string(kContentsAnchor);
}

bool hasHelpSection(std::string_view topic) {
    return topic == "HelpContents" || helpAnchor(topic) != kContentsAnchor;
}

std::optional<std::filesystem::path> findHelpPage(const std::filesystem::path& installFolder) {
    return findFileNoCase(installFolder / "help", kHelpFileName);
}

namespace {

// `text` as an HTML attribute value between double quotes.
std::string attributeText(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<std::filesystem::path> writeHelpTopicPage(const std::filesystem::path& folder,
                                                        std::string_view targetUrl) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path page = folder / "help-topic.html";
    const std::string url = attributeText(targetUrl);
    std::string text = "<!DOCTYPE html>\n<html lang=\"tr\"><head><meta charset=\"utf-8\">\n";
    text += "<meta http-equiv=\"refresh\" content=\"0; url=" + url + "\">\n";
    text += "<title>NAVO_Qvz 2.7 Yardım</title></head>\n";
    text += "<body><p><a href=\"" + url + "\">NAVO_Qvz 2.7 Yardım</a></p></body></html>\n";
    if (!writeFileAtomically(page, text)) return std::nullopt;
    return page;
}

}  // namespace navo
