// The NRC 2001 energy values of one feed: its truly digestible fractions, TDN and DE at maintenance
// intake, the energy discount above maintenance, and the ME and net energies at an intake level. Pure
// functions; the NRC 2001 evaluation applies them to every feed of a ration, and the shipped NRC 2001
// library is computed with them.
#pragma once

#include <optional>
#include <string>

namespace navo {

// The animal an evaluation describes (`AnimalType`): "Young Calf", "Replacement Heifer",
// "Lactating Cow" or "Dry Cow".
enum class Nrc2001Animal { YoungCalf, ReplacementHeifer, LactatingCow, DryCow };

// What the energy step reads of a feed of the NRC 2001 library. Contents are % of dry matter (NDFIP
// and ADFIP in the units of CP), digestibilities are fractions.
struct Nrc2001FeedComposition {
    std::string category;   // CATEGORY, e.g. "Animal Protein", "Fat", "Vitamin/Mineral"
    std::string eneqClass;  // ENEQCLASS: "Forage", "Concentrate", "Fat" or "Fatty Acid"
    double paf = 1;         // PAF: processing adjustment factor of the non-fibre carbohydrate
    double ndf = 0;         // NDF
    double cp = 0;          // CP
    double ndfip = 0;       // NDFIP: protein insoluble in neutral detergent
    double adfip = 0;       // ADFIP: protein insoluble in acid detergent
    double ee = 0;          // EE: ether extract
    double ash = 0;         // ASH
    double cpDigest = 0;    // CPDIGEST: digestibility of the protein of animal-protein feeds
    double ndfDigest = 0;   // NDFDIGEST
    double fatDigest = 0;   // FATDIGEST: digestibility of the fat of fat supplements
};

// The digestibility of non-fibre carbohydrate that the energy step writes into `NFCDIGEST`.
inline constexpr double kNrc2001NfcDigest = 0.98;

// A feed's truly digestible fractions and its energy at maintenance intake.
struct Nrc2001MaintenanceEnergy {
    double nfc = 0;    // non-fibre carbohydrate, % DM
    double tdNfc = 0;  // truly digestible NFC, % DM
    double tdCp = 0;   // truly digestible CP, % DM
    double tdFa = 0;   // truly digestible fatty acids, % DM
    double tdNdf = 0;  // truly digestible NDF, % DM
    double tdn = 0;    // TDN1x, % DM
    double de = 0;     // DE1x, Mcal/kg DM
};

// TDN and DE at maintenance intake of a feed that is no calf feed: the summative equations, the
// animal-protein and fat-supplement forms, the forms without digestible NDF, and no energy for
// vitamins and minerals.
Nrc2001MaintenanceEnergy nrc2001MaintenanceEnergy(const Nrc2001FeedComposition& feed);

// The energy discount (`Discount`) of a diet of `tdnPercent` % TDN eaten at `intakeMultiple` times
// maintenance; 1 means no discount. The discounted TDN never falls below 60 % by the discount.
double nrc2001Discount(double tdnPercent, double intakeMultiple);

// A feed's energy at the intake level that `discount` stands for. Negative values are 0.
struct Nrc2001IntakeEnergy {
    double discountedDe = 0;         // DISCDE, Mcal/kg DM
    double me = 0;                   // MENG
    double nel = 0;                  // NEL
    std::optional<double> meForNeg;  // MEFORNEG; none for a fat supplement, which keeps its own
    double nem = 0;                  // NEM
    double neg = 0;                  // NEG
};

// ME, NEL, NEm and NEg of a feed whose DE at maintenance is `de`, for `animal`. Fat supplements take
// the fat rules; a young calf on a feed under 3 % fat and a replacement heifer take ME = 0.82 x DE.
Nrc2001IntakeEnergy nrc2001IntakeEnergy(const Nrc2001FeedComposition& feed, double de, double discount,
                                        Nrc2001Animal animal);

// The NDF digestibility of a feed from its lignin (a fraction): 0.75 x (NDFn - L) x (1 - (L / NDFn)^0.667)
// / NDF with NDFn = NDF - NDFIP; 0 when NDF is 0 or NDFn is not above L.
double nrc2001NdfDigestibility(double ndf, double ndfip, double lignin);

}  // namespace navo
