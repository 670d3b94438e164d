// `DAIRY_GOAT`: the daily needs of one lactating and/or pregnant goat by the INRA 2018 system: intake,
// intake capacity in UEL, energy in UFL, protein in PDI, minerals and vitamins; its 19 requirement rows,
// its description lines and its report.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "core/nutrition/inra/inra_frame.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

// The reference breeds of the goat models.
enum class InraGoatBreed { Alpine, Saanen };
// The breed's name as the forms and reports show it.
const char* inraGoatBreedName(InraGoatBreed breed);
// The dairy goat's grazing as the form lists it and the texts print it: "Otlak (var)" or "İçeride (yok)".
const char* inraGoatGrazingName(bool grazing);

// Days in a month of age.
inline constexpr double kInraGoatDaysPerMonth = 30.416;

// What the form `DAIRY_GOAT_DWIND` confirms, as numbers (an empty field is 0).
struct InraDairyGoatInputs {
    double nAgeMonths = 0;                         // age, months
    double nLiveWeight = 0;                        // BW: live weight, kg
    double nDailyGain = 0;                         // live-weight gain, kg/d
    double nMilkYield = 0;                         // MY: milk, kg/d
    double nMilkFat = 0;                           // milk fat, g/kg
    double nMilkProtein = 0;                       // milk protein, g/kg
    double nUpDist = 0;                            // vertical distance walked upwards, km (grazing only)
    double nDownDist = 0;                          // vertical distance walked downwards, km (grazing only)
    double nHorizDist = 0;                         // horizontal distance walked, km (grazing only)
    double nGestDays = 0;                          // DG: days of pregnancy
    int nGestNo = 0;                               // pregnancies so far, 0 to 3 (3: three or more)
    InraGoatBreed cBreed = InraGoatBreed::Alpine;  // reference breed
    bool lGrazing = false;                         // the goat grazes
    double nLactWeek = 0;                          // week of lactation
    double nConcentrate = 0;                       // concentrate in the ration, kg DM/d
    double nRationCP = 0;                          // crude protein of the ration, g/kg DM
    int nLitterSize = 0;                           // kids carried, 0 to 3
};

// The form's thirteen number fields, in the order of its OK check, then its two lists; a refusal names
// one of them.
enum class InraDairyGoatField {
    Age,
    LiveWeight,
    DailyGain,
    MilkYield,
    MilkFat,
    MilkProtein,
    LactationWeek,
    UpDistance,
    DownDistance,
    HorizontalDistance,
    GestationDays,
    Concentrate,
    RationProtein,
    LitterSize,  // the kids list, "Doğ. oğlak sayısı (adet)"
    Pregnancies  // the pregnancies list, "Gebelik sayısı"
};
// The names of the form's two lists in its messages.
inline constexpr const char* kInraDairyGoatLitterSizeName = "Doğ. oğlak sayısı (adet)";
inline constexpr const char* kInraDairyGoatPregnanciesName = "Gebelik sayısı";

// The ranges of the form's number fields: wide enough for every dairy goat, narrow enough to refuse what
// no goat is (a goat walking 100 km a day).
// The ages the form takes: from a doe in her first pregnancy to an old goat.
inline constexpr InraRange kInraDairyGoatAgeRange{"Yaş (ay)", 6, 180};
// The live weights the form takes, the weights of goats ("6o" typed for 60 kg reads as 6).
inline constexpr InraRange kInraDairyGoatWeightRange{"Canlı ağırlık (kg)", 20, 120};
inline constexpr InraRange kInraDairyGoatGainRange{"CA artışı (kg/gün)", 0, 0.5};
// Milk fat and protein in grams a kilogram: below the range lies a percentage typed for g/kg. A protein
// of 0 stands for one not known, which the milk energy then leaves out.
inline constexpr InraRange kInraDairyGoatFatRange{"Süt yağ testi (g/kg)", 15, 90,
                                                  "Bu alan g/kg cinsindendir: %3.8 = 38 g/kg."};
inline constexpr InraRange kInraDairyGoatProteinRange{
    "Süt protein testi (g/kg)", 15, 70, "Bu alan g/kg cinsindendir: %3.4 = 34 g/kg; bilinmiyorsa 0 giriniz."};
// The distances of a grazing goat's day: each vertical one, and the horizontal one.
inline constexpr InraRange kInraDairyGoatUpRange{"Dikey mesafe, yukarı (km)", 0, 2};
inline constexpr InraRange kInraDairyGoatDownRange{"Dikey mesafe, aşağı (km)", 0, 2};
inline constexpr InraRange kInraDairyGoatHorizontalRange{"Yatay mesafe (km)", 0, 20};
// The concentrate a goat eats in a day, and the ration's crude protein (0 when not known).
inline constexpr InraRange kInraDairyGoatConcentrateRange{"Konsantre mikt. (kg KM/gün)", 0, 4};
inline constexpr InraRange kInraDairyGoatRationProteinRange{"HP (g/kg KM)", 0, 350};
// The milk yields the form takes: past them no goat's milk (99 l in week 500 asks 40 kg of dry matter).
inline constexpr InraRange kInraDairyGoatMilkRange{"Süt verimi (kg/gün)", 0, 12};
// The weeks of lactation the form takes: two years.
inline constexpr InraRange kInraDairyGoatLactationWeekRange{"Laktasyonda (hafta)", 0, 104};
// The days of pregnancy the form takes, up to the model's gestation: past it the intake factor of a goat
// in milk collapses (3 kids, 1.5 l: 1.43 UEL at 150 days, 0.37 at 155) and the pregnancy energy grows
// without bound (300 days with 3 kids ask 292 UFL). An overdue goat is entered at 150.
inline constexpr InraRange kInraDairyGoatGestationRange{"Gebelik süresi (gün)", 0, 150,
                                                        "Doğumu geciken keçi için 150 giriniz."};

// Whether the goat as typed reads the field: the milk's fat and protein only when she gives milk, the
// three distances only while she grazes; every other field always.
bool inraDairyGoatReads(InraDairyGoatField field, const InraDairyGoatInputs& in);
// The form's thirteen number fields for the goat as typed (inraDairyGoatReads); a milk protein of 0 is
// taken.
InraFields<InraDairyGoatField> inraDairyGoatFields(const InraDairyGoatInputs& in);

using InraDairyGoatRefusal = InraRefusal<InraDairyGoatField>;
// Why OK refuses the inputs, or nothing: the first field she reads (inraDairyGoatReads), in the order of
// the OK check, outside its range (a milk protein of 0 is taken); days of pregnancy with no kids, named by
// the kids list; milk with no pregnancy so far, named by the pregnancies list (it counts her kiddings, and
// a goat in milk has kidded); inputs inside them that still give a magnesium absorption coefficient of 0
// or less (a gain whose potassium outruns the intake), named in the message.
std::optional<InraDairyGoatRefusal> inraDairyGoatInputsMessage(const InraDairyGoatInputs& in);

struct InraDairyGoatResult {
    InraDairyGoatInputs in;
    double nAgeDays = 0;         // t: age, days
    double nWeeksToKidding = 0;  // (148 - DG) / 7, one decimal
    double nDMI = 0;             // KMT, kg DM/d, as the protein step leaves it
    // UFL/d; a dry open goat has only her maintenance, the floor of her age curve.
    double nUFLMaint = 0, nUFLMilk = 0, nUFLActivity = 0, nUFLGrowth = 0, nUFLPreg = 0;
    double nStdMilk = 0;  // standard milk of the capacity: the milk's energy at 0.389 UFL a kg, kg/d
    double nUFL = 0;      // UFL/d
    double nPDIFaecal = 0, nPDIUrinary = 0, nPDIScurf = 0, nPDIMaint = 0;
    double nPDIMilk = 0, nPDIGrowth = 0, nPDIPreg = 0;
    double nPDI = 0;                                // g PDI/d
    double nCaAbs = 0, nCa = 0, nPAbs = 0, nP = 0;  // g/d
    double nMgAbs = 0, nMgAbsCoef = 0, nMg = 0;     // g/d
    double nK = 0, nNa = 0, nCl = 0, nS = 0;        // g/d
    double nVitA = 0, nVitD = 0, nVitE = 0;         // IU/d
    double nUEL = 0;                                // UEL/d
};

// DMI_CALC, ENERGY_REQ, PROT_REQ, MIN_VIT_REQ and IC_CALC, in that order, on the confirmed inputs.
InraDairyGoatResult computeInraDairyGoat(const InraDairyGoatInputs& in);
// NREQ_KECI and DESC_KECI: the 19 rows and the description lines (three more for a grazing goat).
RequirementSet inraDairyGoatRequirementSet(const InraDairyGoatResult& r);
// OUTPUT: the report written at `now`.
std::string inraDairyGoatReport(const InraDairyGoatResult& r, const std::tm& now);

// The member as the frame runs it.
const InraModel<InraDairyGoatInputs, InraDairyGoatResult>& inraDairyGoatModel();

}  // namespace navo
