// The program's help: one HTML page in Turkish in the installation's "help" folder, with a section per
// window and command group. A help command opens the page at the anchor of its topic.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace navo {

inline constexpr std::string_view kHelpFileName = "NAVO_Qvz27.html";

// The help topics of the requirement models' dialogs (F1 in the dialog), each with its own section; a
// dialog with pages has one per page.
inline constexpr const char* kHelpNrcModelChoice = "Tahmin Modeli Seçimi";
inline constexpr const char* kHelpNrc89Type = "Sığır Tipi-1989";
inline constexpr const char* kHelpNrc89Animal = "Hayvan Tanımı-1989";
inline constexpr const char* kHelpNrc2001Animal = "Süt Sığırı-2001 Hayvan Tanımı";
inline constexpr const char* kHelpNrc2001Yield = "Süt Sığırı-2001 Verim";
inline constexpr const char* kHelpNrc2001Management = "Süt Sığırı-2001 Menajman/Çevre";
inline constexpr const char* kHelpBeefType = "Besi Sığırı-2000";
inline constexpr const char* kHelpBeefAnimal = "Besi Sığırı-2000 Hayvan Tanımı";
inline constexpr const char* kHelpBeefPregnancyMilk = "Besi Sığırı-2000 Tanım Devamı";
inline constexpr const char* kHelpBeefManagement = "Besi Sığırı-2000 Manejman";
inline constexpr const char* kHelpBeefEnvironment = "Besi Sığırı-2000 Çevre Şartları";
inline constexpr const char* kHelpBeefWeightEstimate = "Canlı Ağırlık Tahmini";
inline constexpr const char* kHelpInraType = "INRA Hayvan Tipi Seçimi";
inline constexpr const char* kHelpInraDairyCow = "INRA Sütçü İnek";
inline constexpr const char* kHelpInraBeefCow = "INRA Etçi İnek";
inline constexpr const char* kHelpInraGrowFinish = "INRA Büyüyen/Besi Sığırı";
inline constexpr const char* kHelpInraCullCow = "INRA Iskarta İnek";
inline constexpr const char* kHelpInraSheepKind = "INRA Koyun Seçimi";
inline constexpr const char* kHelpInraGoatKind = "INRA Keçi Seçimi";
inline constexpr const char* kHelpInraEwe = "INRA Süt Veren/Emziren Koyun";
inline constexpr const char* kHelpInraLamb = "INRA Büyüyen/Besi Kuzu";
inline constexpr const char* kHelpInraDairyGoat = "INRA Süt Veren/Gebe Keçi";
inline constexpr const char* kHelpInraYoungGoat = "INRA Büyüyen/Genç Keçi";
inline constexpr const char* kHelpNasemAnimal = "NASEM Hayvan Tanımı";
inline constexpr const char* kHelpNasemProduction = "NASEM Üretim";

// The help topics of the program's own dialogs (F1 in the dialog), each with its own section or item.
inline constexpr const char* kHelpLogIn = "İşletme Girişi";
inline constexpr const char* kHelpOpenFile = "Aç...";
inline constexpr const char* kHelpSaveAs = "Farklı Kaydet";
inline constexpr const char* kHelpSettings = "Ayarlar Diyalogu";
inline constexpr const char* kHelpReportData = "Rapor Verileri";
inline constexpr const char* kHelpRegisterView = "Kayıtlı Rasyon Bilgileri";
inline constexpr const char* kHelpRegisterAdd = "Rasyon Bilgisi Ekle";
inline constexpr const char* kHelpNewDataFile = "Yeni Veri Dosyası Aç";
inline constexpr const char* kHelpBaseFarm = "Temel İşletme Bilgileri";
inline constexpr const char* kHelpNewFarm = "Yeni İşletme Aç";
inline constexpr const char* kHelpUnlistedFarm = "İşletmeyi Listeye Ekle";
inline constexpr const char* kHelpNewUser = "Yeni Kullanıcı Ekle";
inline constexpr const char* kHelpChangeUser = "Ad ve Parola Değiştir";
inline constexpr const char* kHelpAbout = "Hakkında";
inline constexpr const char* kHelpNutrientProperty = "Besin Maddesi Özellik Yazımı";
inline constexpr const char* kHelpStartupUpdate = "Başlangıçta Güncelleme Denetimi";
inline constexpr const char* kHelpMatrixBackup = "Referans Matrisler";  // the backup and restore folder
inline constexpr const char* kHelpReportViewer = "Rapor Gözlem Aracı";  // its "Aç..." of a saved page
// The file dialogs ("Aç...", "Farklı Kaydet") of the windows that keep files of their own.
inline constexpr const char* kHelpPadFiles = "Rapor Editörü Dosyaları";
inline constexpr const char* kHelpNrcSampleFiles = "NRC-2001 Örnek Rasyon Dosyaları";
inline constexpr const char* kHelpNasemFiles = "NASEM-2021 Örnek Rasyon Dosyaları";

// The anchor of a help topic: "HelpIndex" the index, "HelpContents" the contents, "Rapor Editörü" the
// report pad, "Referans Matris" the feed-library editor, a window's or a dialog's topic its section; any
// other topic opens at the contents.
std::string helpAnchor(std::string_view topic);
// Whether the topic has a section of its own (not the contents it falls back to).
bool hasHelpSection(std::string_view topic);

// The help page of the installation (found without regard to case); nothing when it is not installed.
std::optional<std::filesystem::path> findHelpPage(const std::filesystem::path& installFolder);

// Writes the small page "help-topic.html" into `folder` that moves on at once to `targetUrl` (the help
// page's URL with its #topic): the desktop's opener drops the topic of a URL it is given, a browser
// keeps the one a page moves to. The page's path; nothing when it could not be written.
std::optional<std::filesystem::path> writeHelpTopicPage(const std::filesystem::path& folder,
                                                        std::string_view targetUrl);

}  // namespace navo
