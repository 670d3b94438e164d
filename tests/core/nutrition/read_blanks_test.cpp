// A blank the model reads is no value: the run refuses it by name, as the dialog's OK does, whether it
// comes from the dialog's record or from a stored sample file (".MAK", ".NSM") read as stored; a blank is
// taken only where its meaning is written (the NRC 2001 lactose: not given). A stored NASEM animal of a
// type the dialog does not list is refused by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/nutrition/nasem/nasem_animal_form.h"
#include "core/nutrition/nasem/nasem_model.h"
#include "core/nutrition/nasem/nasem_sample_file.h"
#include "core/nutrition/nrc/beef_pages.h"
#include "core/nutrition/nrc/nrc2001_evaluation.h"
#include "core/nutrition/nrc/nrc2001_run.h"
#include "core/nutrition/nrc/nrc89_run.h"
#include "core/nutrition/nrc/nrc_sample_file.h"
#include "nrc/nrc2001_cow.h"
#include "support/comma_locale.h"
#include "support/nasem_animals.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

using P1 = Nrc2001Page1;
using P2 = Nrc2001Page2;
using P3 = Nrc2001Page3;

constexpr const char* kRuns = "runs";

// ---- NASEM: the run of a described animal on one feed, and the same animal stored in a ".NSM" file
// and read back.

std::string nasemRefusal(const AnimalDescription& animal) {
    const NasemRun run = runNasem(test::nasemOnOneFeed(animal));
    return std::holds_alternative<NasemFailure>(run) ? std::get<NasemFailure>(run).message : kRuns;
}

AnimalDescription storedNasem(const AnimalDescription& animal) {
    test::TempDir dir;
    NasemSample sample;
    sample.descLines = {"Tipi"};
    sample.animal = animal;
    sample.rows = {{12, "Yem", "      8.800", "     100.00", "       0.50"}};
    const auto file = dir.path() / "ORNEK.NSM";
    if (const auto error = writeNasemSampleFile(file, sample)) ADD_FAILURE() << *error;
    const auto read = readNasemSampleFile(file);
    if (const auto* error = std::get_if<std::string>(&read)) ADD_FAILURE() << *error;
    return *std::get<NasemSampleRead>(read).sample.animal;
}

AnimalDescription nasemAnimal(const char* type,
                              std::initializer_list<std::pair<std::size_t, const char*>> set) {
    AnimalDescription a = test::nasemLactatingCow();
    a.set(1, type);
    for (const auto& [item, text] : set) a.set(item, text);
    return a;
}

// A dry cow 220 days pregnant: the cow in milk without her milk and days in milk.
AnimalDescription nasemDryCow(std::initializer_list<std::pair<std::size_t, const char*>> set = {}) {
    AnimalDescription a = nasemAnimal(
        "Kurudaki İnek", {{9, ""}, {11, "220"}, {21, ""}, {24, ""}, {27, ""}, {28, ""}, {31, ""}});
    for (const auto& [item, text] : set) a.set(item, text);
    return a;
}

// ---- NRC 2001: the dialog's pages (the ration's record opens the dialog on them), and the animal array
// of a ".MAK" file written and read back.

Nrc2001PageValues nrc2001Cow(const char* type) {
    auto v = nrc2001DefaultPages();
    v[0][P1::Type] = type;
    for (auto [item, text] : {std::pair{P1::Age, "60"},
                              {P1::Weight, "650"},
                              {P1::DaysPregnant, "200"},
                              {P1::DaysInMilk, "140"},
                              {P1::Lactation, "3"}})
        v[0][item] = text;
    v[1][P2::MatureWeight] = "680";
    v[1][P2::BirthWeight] = "42.0";
    v[1][P2::MilkYield] = "30.0";
    v[1][P2::MilkFat] = "3.50";
    return nrc2001Remembered(v);
}

std::string pagesRefusal(const Nrc2001PageValues& v) {
    const auto refusal = nrc2001CheckPages(v);
    return refusal ? refusal->message : kRuns;
}

// The animal array as a ".MAK" file holding `animal` gives it back.
std::vector<Nrc2001Element> storedMak(const std::vector<Nrc2001Element>& animal) {
    test::TempDir dir;
    NrcSampleRation ration;
    SampleFeedRow feed(95, DbfValue{0.0});
    feed[0] = 1.0;
    feed[1] = std::string("Yem");
    for (std::size_t i = 2; i < 5; ++i) feed[i] = std::string{};
    feed[5] = 88.0;
    ration.addFeeds({feed});
    // The description's first line tells a calf's array from a cow's.
    const bool calf = std::get<std::string>(animal.front()) == "Young Calf";
    ration.setAnimalAsRead({calf ? "Tipi: Buzağı/Dana" : "Tipi: Süt Veren İnek"}, animal);
    const auto file = dir.path() / "ORNEK.MAK";
    if (const auto error = writeSampleFile(file, ration)) ADD_FAILURE() << error->message;
    const auto read = readSampleFile(file);
    if (const auto* error = std::get_if<SampleFileError>(&read)) ADD_FAILURE() << error->message;
    return std::get<SampleFileContent>(read).animal;
}

std::string makRefusal(const std::vector<Nrc2001Element>& animal) {
    const auto run = nrc2001AnimalFromArray(storedMak(animal));
    return std::holds_alternative<Nrc2001EvalFailure>(run) ? std::get<Nrc2001EvalFailure>(run).message
                                                           : kRuns;
}

std::vector<Nrc2001Element> makArray(const char* type, std::size_t blank) {
    std::vector<Nrc2001Element> a = test::nrc2001CowArray();
    if (std::string(type) == "Young Calf")
        a = {std::string("Young Calf"), std::string("45"), std::string("15"), std::string("500")};
    if (std::string(type) == "Replacement Heifer") {
        a.resize(25);
        a[1] = std::string("15");
        a[2] = std::string("400");
        a[23] = std::string("700");
        a[24] = false;
    }
    if (std::string(type) == "Dry Cow") a.resize(23);
    a[0] = std::string(type);
    a[blank - 1] = std::string();
    return a;
}

std::vector<Nrc2001Element> grazingCow(std::size_t blank) {
    std::vector<Nrc2001Element> a = test::nrc2001CowArray();
    a[15] = true;
    a[16] = std::string("Flat Terrain");
    a[17] = std::string("500");
    a[18] = std::string("2");
    a[blank - 1] = std::string();
    return a;
}

// ---- NRC 2000 beef: the pages of a 550 kg cow 180 days pregnant, or of a 350 kg heifer.

BeefPageValues beefAnimal(BeefAnimal type) {
    BeefPageValues v;
    v.type = type;
    v.pages = {std::vector<std::string>{"60", "4", "550.0", "5", "600.0", "0.2", "1", ".T.", ".F.", ".F.",
                                        "1", "1", "1"},
               std::vector<std::string>{"1", ".T.", ".F.", "1", "10", "1000", "60", "3", "3", "1", "100",
                                        "70", "10"},
               std::vector<std::string>{"1", "20", "20", "1", "1", "1", "1", "1", "1"},
               std::vector<std::string>{"180", "56", "3", "8.00", "8", "30", "4.01", "3.40", "8.30", "15",
                                        "12.00", "31.00"}};
    if (type == BeefAnimal::BreedingHeifer)
        v.pages[0] = {"15", "3", "350.0", "5", "500.0", "0.6", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
    return v;
}

std::string beefRefusal(BeefAnimal type, std::size_t page, std::size_t blank) {
    BeefPageValues v = beefAnimal(type);
    v.pages[page - 1][blank].clear();
    const auto refusal = beefBlankRefusal(v);
    return refusal ? refusal->message : kRuns;
}

// ---- NRC 1989: a cow giving 30 kg of milk of 3.5 % fat, open, in her second pregnancy.

std::string nrc89CowRefusal(std::size_t blank) {
    std::vector<std::string> items = {"1.00", "600.00", "30.00", "3.50", "0", "2", "", "", "1"};
    items[blank].clear();
    const auto problem = nrc89BlankProblem(Nrc89Animal::Cow, items);
    return problem ? problem->message : kRuns;
}

TEST(ReadBlanks, ABlankTheModelReadsIsRefusedByNameAtTheRun) {
    struct Row {
        const char* form;
        const char* state;
        const char* field;
        std::function<std::string()> refusal;
        std::string message;
    };
    const auto nasem = [](AnimalDescription a) { return [a] { return nasemRefusal(a); }; };
    const auto nsm = [](AnimalDescription a) { return [a] { return nasemRefusal(storedNasem(a)); }; };
    const auto pages = [](Nrc2001PageValues v, int page, std::size_t item) {
        v[static_cast<std::size_t>(page)][item].clear();
        return [v] { return pagesRefusal(v); };
    };
    const auto mak = [](std::vector<Nrc2001Element> a) { return [a] { return makRefusal(a); }; };
    // A heifer of `weight` kg and `age` months gaining 0.7 kg a day, her temperature left blank.
    const auto heifer = [](const char* weight, const char* age) {
        return nasemAnimal("Düve", {{5, age},
                                    {6, weight},
                                    {8, ""},
                                    {9, ""},
                                    {11, "0"},
                                    {12, ""},
                                    {19, "0.7"},
                                    {20, ""},
                                    {21, ""},
                                    {24, ""},
                                    {27, ""},
                                    {28, ""},
                                    {31, ""}});
    };
    const auto withItems = [](AnimalDescription a,
                              std::initializer_list<std::pair<std::size_t, const char*>> set) {
        for (const auto& [item, text] : set) a.set(item, text);
        return a;
    };
    const std::string temperatureBlank =
        "Çevre Sıcaklığı (°C) girilmedi: -50.00 ile 55.00 arasında bir değer giriniz!";
    auto grazingDry = nrc2001Cow("2");
    grazingDry[2][P3::NotGrazing] = ".F.";
    grazingDry[2][P3::Grazing] = ".T.";
    grazingDry[2][P3::Distance] = "1000";
    grazingDry[2][P3::Trips] = "2";
    const Row rows[] = {
        // A "Diğer" animal giving milk reads what a cow in milk reads.
        {"NASEM", "Diğer giving milk", "milk fat", nasem(nasemAnimal("Diğer", {{24, ""}})),
         "Süt Yağı (%) girilmedi: 1.50 ile 9.00 arasında bir değer giriniz!"},
        {"NASEM", "Diğer giving milk", "milk protein", nasem(nasemAnimal("Diğer", {{27, ""}})),
         "Süt Proteini (%) girilmedi: 1.50 ile 7.00 arasında bir değer giriniz!"},
        {"NASEM", "Diğer giving milk", "herd milk protein", nasem(nasemAnimal("Diğer", {{31, ""}})),
         "Süt Proteini DSO (kg/305 gün) girilmedi: 100.00 ile 600.00 arasında bir değer giriniz!"},
        {"NASEM", "Diğer", "condition score", nasem(nasemAnimal("Diğer", {{7, ""}})),
         "Kondüsyon Skoru girilmedi: 1.00 ile 5.00 arasında bir değer giriniz!"},
        {"NASEM", "Diğer", "first-calving age", nasem(nasemAnimal("Diğer", {{10, ""}})),
         "İlkine Buzağılama Yaşı (ay) girilmedi: 18.00 ile 60.00 arasında bir değer giriniz!"},
        {"NASEM", "Diğer", "calf birth weight", nasem(nasemAnimal("Diğer", {{17, ""}})),
         "Buzağı Doğum Ağırlığı (kg) girilmedi: 15.00 ile 80.00 arasında bir değer giriniz!"},
        {"NASEM", "Diğer giving no milk", "milk fat", nasem(nasemAnimal("Diğer", {{21, "0"}, {24, ""}})),
         kRuns},
        {"NASEM", "dry cow", "temperature", nasem(nasemDryCow({{12, ""}})),
         "Çevre Sıcaklığı (°C) girilmedi: -50.00 ile 55.00 arasında bir değer giriniz!"},
        {"NASEM", "dry cow", "first-parity share", nasem(nasemDryCow({{8, ""}})),
         "Yüzde İlk Parite (%) girilmedi: 0.00 ile 100.00 arasında bir değer giriniz!"},
        {"NASEM", "lactating cow", "days pregnant", nasem(nasemAnimal("Süt Veren İnek", {{11, ""}})),
         "Gebelikte Gün (gün) girilmedi: 0.00 ile 300.00 arasında bir değer giriniz!"},
        // A heifer's temperature is read, for her water and, under 100 kg, her cold stress: the 90 kg
        // heifer's blank is refused as the 400 kg one's, also from a file.
        {"NASEM", "heifer", "temperature", nasem(heifer("400", "15")), temperatureBlank},
        {"NASEM", "90 kg heifer", "temperature", nasem(heifer("90", "3")), temperatureBlank},
        {".NSM", "90 kg heifer", "temperature", nsm(heifer("90", "3")), temperatureBlank},
        // A heifer's walk to the parlour is not read: marked grazing in an edited file, she is not held to
        // its range; a text that is no number is still refused.
        {".NSM", "heifer marked grazing", "walk past its range",
         nsm(withItems(heifer("400", "15"), {{12, "20"}, {13, ".T."}, {15, "50"}, {16, "99"}})), kRuns},
        {".NSM", "heifer marked grazing", "walk that is no number",
         nsm(withItems(heifer("400", "15"), {{12, "20"}, {13, ".T."}, {15, "5a"}})),
         "Mera ile Sağım Arası Mesafe (km) bir sayı olmalıdır: 5a"},
        {".NSM", "Diğer giving milk", "milk fat", nsm(nasemAnimal("Diğer", {{24, ""}})),
         "Süt Yağı (%) girilmedi: 1.50 ile 9.00 arasında bir değer giriniz!"},
        {".NSM", "dry cow", "temperature", nsm(nasemDryCow({{12, ""}})),
         "Çevre Sıcaklığı (°C) girilmedi: -50.00 ile 55.00 arasında bir değer giriniz!"},
        // NRC 2001: the dialog's record as the ration's file keeps it.
        {"NRC 2001", "dry cow", "hair depth", pages(nrc2001Cow("2"), 2, P3::HairDepth),
         "Kıl derinliği (cm) girilmedi: 0.00 ile 5.00 arasında bir değer giriniz!"},
        {"NRC 2001", "lactating cow", "hair depth", pages(nrc2001Cow("1"), 2, P3::HairDepth),
         "Kıl derinliği (cm) girilmedi: 0.00 ile 5.00 arasında bir değer giriniz!"},
        {"NRC 2001", "lactating cow", "wind", pages(nrc2001Cow("1"), 2, P3::WindSpeed),
         "Rüzgar hızı (km/saat) girilmedi: 0 ile 100 arasında bir tam sayı giriniz!"},
        {"NRC 2001", "grazing dry cow", "one-way trips", pages(grazingDry, 2, P3::Trips),
         "Tek yönlü gidiş (adet/gün) girilmedi: 0 ile 10 arasında bir tam sayı giriniz!"},
        {"NRC 2001", "dry cow", "condition score", pages(nrc2001Cow("2"), 0, P1::Condition),
         "Kondüsyon skoru girilmedi: 1 ile 5 arasında bir tam sayı giriniz!"},
        {"NRC 2001", "lactating cow", "ration TDN", pages(nrc2001Cow("1"), 2, P3::Tdn),
         "Rasyon TSBM oranı girilmedi: 50.00 ile 90.00 arasında bir değer giriniz!"},
        {"NRC 2001", "lactating cow", "lactose (not given)", pages(nrc2001Cow("1"), 1, P2::MilkLactose),
         kRuns},
        // A ".MAK" file's animal, read as stored.
        {".MAK", "lactating cow", "temperature", mak(makArray("Lactating Cow", 13)),
         "Sıcaklık (°C) girilmedi: -50 ile 55 arasında bir tam sayı giriniz!"},
        {".MAK", "heifer", "previous month", mak(makArray("Replacement Heifer", 14)),
         "Önceki sıcaklık (°C) girilmedi: -40 ile 40 arasında bir tam sayı giriniz!"},
        {".MAK", "lactating cow", "wind", mak(makArray("Lactating Cow", 15)),
         "Rüzgar hızı (km/saat) girilmedi: 0 ile 100 arasında bir tam sayı giriniz!"},
        {".MAK", "dry cow", "hair depth", mak(makArray("Dry Cow", 22)),
         "Kıl derinliği (cm) girilmedi: 0.00 ile 5.00 arasında bir değer giriniz!"},
        {".MAK", "grazing lactating cow", "distance", mak(grazingCow(18)),
         "Mesafe (m) girilmedi: 0 ile 10000 arasında bir tam sayı giriniz!"},
        {".MAK", "dry cow", "days pregnant", mak(makArray("Dry Cow", 4)),
         "Gebelik süresi (gün) girilmedi: 0 ile 300 arasında bir tam sayı giriniz!"},
        {".MAK", "lactating cow", "days in milk", mak(makArray("Lactating Cow", 26)),
         "Süt verim süresi (gün) girilmedi: 0 ile 1000 arasında bir tam sayı giriniz!"},
        {".MAK", "calf", "temperature", mak(makArray("Young Calf", 3)),
         "Buzağı sıcaklığı (°C) girilmedi: -50.0 ile 55.0 arasında bir değer giriniz!"},
        {".MAK", "lactating cow", "lactose (not given)", mak(makArray("Lactating Cow", 32)), kRuns},
        // NRC 2000 beef: the dialog's check, on its record as the ration keeps it.
        {"NRC 2000 beef", "Kurudaki İnek", "Gebelikte süre",
         [] { return beefRefusal(BeefAnimal::DryCow, 4, kP4DaysPregnant); },
         "Gebelikte süre girilmedi: 0 ile 282 arasında bir tam sayı giriniz!"},
        {"NRC 2000 beef", "Damızlık Düve", "Gebelikte süre",
         [] { return beefRefusal(BeefAnimal::BreedingHeifer, 4, kP4DaysPregnant); },
         "Gebelikte süre girilmedi: 0 ile 282 arasında bir tam sayı giriniz!"},
        {"NRC 2000 beef", "Kurudaki İnek", "Kondüsyon skoru",
         [] { return beefRefusal(BeefAnimal::DryCow, 1, kP1Condition); },
         "Kondüsyon skoru girilmedi: 1 ile 9 arasında bir tam sayı giriniz!"},
        {"NRC 2000 beef", "Kurudaki İnek", "Süt verim süresi (not read)",
         [] { return beefRefusal(BeefAnimal::DryCow, 4, kP4DaysInMilk); }, kRuns},
        // NRC 1989: a blank milk is no dry cow, a blank days pregnant no open one.
        {"NRC 1989", "cow", "milk", [] { return nrc89CowRefusal(2); },
         "Süt verimi girilmedi: 0.00 ile 66.00 arasında bir değer giriniz!"},
        {"NRC 1989", "cow giving milk", "fat", [] { return nrc89CowRefusal(3); },
         "Süt yağ testi girilmedi: 1.50 ile 5.50 arasında bir değer giriniz!"},
        {"NRC 1989", "cow", "days pregnant", [] { return nrc89CowRefusal(4); },
         "Gebelikte gün girilmedi: 0 ile 282 arasında bir tam sayı giriniz!"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.refusal(), row.message) << row.form << ", " << row.state << ": " << row.field;
}

// A stored NASEM animal whose type is none of the dialog's (a file edited by hand without the Turkish
// letters, or written in another encoding) is refused by name, not run as "Diğer" without milk.
TEST(ReadBlanks, AStoredNasemAnimalOfAnUnknownTypeIsRefused) {
    const std::string message =
        "Hayvan tipi tanınmadı: \"Kurudaki Inek\". Tip Süt Veren İnek, Kurudaki İnek, Düve, Buzağı ya da "
        "Diğer olmalıdır: hayvanı \"Yeni Hayvan Tanımı\" ile yeniden tanımlayınız.";
    const AnimalDescription stored = storedNasem(nasemDryCow({{1, "Kurudaki Inek"}}));
    EXPECT_EQ(stored.item(1), "Kurudaki Inek");
    const NasemRun run = runNasem(test::nasemOnOneFeed(stored));
    ASSERT_TRUE(std::holds_alternative<NasemFailure>(run));
    EXPECT_EQ(std::get<NasemFailure>(run).error, NasemError::UnknownType);
    EXPECT_EQ(std::get<NasemFailure>(run).message, message);
    for (const char* type : {"", "Cow", "süt veren inek"}) {
        const auto refused = nasemAnimalRefusal(nasemDryCow({{1, type}}));
        ASSERT_TRUE(refused) << type;
        EXPECT_EQ(refused->kind, NasemProblemKind::UnknownType) << type;
    }
    // Each of the five types is known; blanks around the text are no other type.
    EXPECT_EQ(nasemRefusal(nasemDryCow({{1, " Kurudaki İnek "}})), kRuns);
}

// "reads <value>" for a field that the run takes, with the value it reads.
std::string reads(double value) {
    return "reads " + formatGeneral(value);
}

// A stored number field that holds white space alone (a no-break space, a tab, an ideographic space: a
// record edited outside the program, or written by another one) is a blank, refused by name where the
// animal reads it, never run as 0; the same space before or after a number is set aside, and the run
// reads the number its check passed. Each model's reader, on the milk of a cow giving milk (the live
// weight of the beef cow).
TEST(ReadBlanks, WhiteSpaceInAStoredFieldReadsByTheNumberRule) {
    struct Reader {
        const char* form;
        std::function<std::string(const std::string& text)> run;  // the refusal, or reads(value)
        std::string blank;                                        // the refusal of a blank
        bool file;                    // a file of Windows-1254 text, which holds no ideographic space
        const char* number = "30.5";  // a value the field takes, and its value
        double value = 30.5;
        bool comma = true;  // a decimal comma can be stored (sample files keep their values apart by commas)
    };
    const std::string nrc2001Milk = "Süt verimi (kg/gün) girilmedi: 0.1 ile 99.9 arasında bir değer giriniz!";
    const std::string nasemMilk =
        "Süt Verimi (kg/gün) girilmedi: 0.00 ile 100.00 arasında bir değer giriniz!";
    const auto nrc89 = [](const std::string& text) {
        std::vector<std::string> items = {"1.00", "600.00", text, "3.50", "0", "2", "", "", "1"};
        if (const auto p = nrc89BlankProblem(Nrc89Animal::Cow, items)) return p->message;
        if (const auto p = nrc89ItemsProblem(Nrc89Animal::Cow, items)) return p->message;
        return reads(nrc89InputsFromItems(Nrc89Animal::Cow, items).nMilkYield);
    };
    const auto beef = [](const std::string& text) {
        BeefPageValues v = beefAnimal(BeefAnimal::DryCow);
        v.pages[0][kP1LiveWeight] = text;
        if (const auto r = beefBlankRefusal(v)) return r->message;
        if (const auto r = beefRangeRefusal(v)) return r->message;
        return reads(beefInputsFromPages(v).nLiveWeight);
    };
    const auto pages = [](const std::string& text) {
        Nrc2001PageValues v = nrc2001Cow("1");
        v[1][P2::MilkYield] = text;
        if (const auto r = nrc2001CheckPages(v)) return r->message;
        return reads(nrc2001InputsFromPages(v).nMilkYield);
    };
    const auto mak = [](const std::string& text) {
        std::vector<Nrc2001Element> a = test::nrc2001CowArray();
        a[27] = text;
        const auto run = nrc2001AnimalFromArray(storedMak(a));
        if (const auto* failed = std::get_if<Nrc2001EvalFailure>(&run)) return failed->message;
        return reads(std::get<Nrc2001AnimalDescription>(run).MilkYield);
    };
    const auto nasem = [](const AnimalDescription& a) {
        if (const auto p = nasemAnimalRefusal(a)) return p->message;
        return reads(nasemAnimalFrom(a).Trg_MilkProd);
    };
    const Reader readers[] = {
        {"NRC 1989", nrc89, "Süt verimi girilmedi: 0.00 ile 66.00 arasında bir değer giriniz!", false},
        {"NRC 2000 beef", beef, blankFieldRefusal(beefFieldRule(BeefAnimal::DryCow, 1, kP1LiveWeight)), false,
         "550.5", 550.5},
        {"NRC 2001", pages, nrc2001Milk, false},
        {".MAK", mak, nrc2001Milk, true, "30.5", 30.5, false},
        {"NASEM",
         [nasem](const std::string& t) {
             return nasem(nasemAnimal("Süt Veren İnek", {{21, t.c_str()}}));
         },
         nasemMilk, false},
        {".NSM",
         [nasem](const std::string& t) {
             return nasem(storedNasem(nasemAnimal("Süt Veren İnek", {{21, t.c_str()}})));
         },
         nasemMilk, true, "30.5", 30.5, false},
    };
    for (const Reader& r : readers) {
        for (const char* space : {"\u00A0", "\t", "\u3000"}) {
            if (r.file && std::string_view(space) == "\u3000") continue;
            SCOPED_TRACE(std::string(r.form) + ", " + quotedText(space));
            EXPECT_EQ(r.run(space), r.blank);
            EXPECT_EQ(r.run(std::string(space) + space), r.blank);
            const std::string number = r.number;
            const std::string value = reads(r.value);
            EXPECT_EQ(r.run(space + number), value);
            std::string comma = number;
            if (r.comma) comma[comma.find('.')] = ',';
            EXPECT_EQ(r.run(comma + space), value);
        }
    }
}

// A stored milk fat is read alike under every locale: 9.50 % is past the 9 % top, refused, and 1.80 %
// taken, also where the C library's decimal mark is a comma (a Turkish desktop), under which a reader of
// the C library would take "9.50" for 9 and "1.80" for 1.
TEST(ReadBlanks, StoredSampleFilesReadAlikeUnderACommaLocale) {
    NAVO_UNDER_COMMA_LOCALE(turkish);
    const auto mak = [](const char* fat) {
        std::vector<Nrc2001Element> a = test::nrc2001CowArray();
        a[28] = std::string(fat);
        const auto run = nrc2001AnimalFromArray(storedMak(a));
        if (const auto* failed = std::get_if<Nrc2001EvalFailure>(&run)) return failed->message;
        return reads(std::get<Nrc2001AnimalDescription>(run).MilkFat);
    };
    const auto nsm = [](const char* fat) {
        const AnimalDescription a = storedNasem(nasemAnimal("Süt Veren İnek", {{24, fat}}));
        if (const auto p = nasemAnimalRefusal(a)) return p->message;
        return reads(nasemAnimalFrom(a).Trg_MilkFatp);
    };
    EXPECT_EQ(mak("9.50"), "Süt yağı (%) 1.50 ile 9.00 arasında olmalıdır: 9.50");
    EXPECT_EQ(mak("1.80"), reads(1.8));
    EXPECT_EQ(nsm("9.50"), "Süt Yağı (%) 1.50 ile 9.00 arasında olmalıdır: 9.50");
    EXPECT_EQ(nsm("1.80"), reads(1.8));
}

}  // namespace
}  // namespace navo
