// A feed of the NASEM 2021 dairy model: the library values the model reads, by code, with the feed's
// descriptive fields, and the making of such a feed from a library record's {code -> value or blank}.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace navo {

// The library codes the model's stages read, in the order of the model's feed list. Each is a value
// per kg of feed dry matter (% of DM unless the code says otherwise: _CP % of crude protein, _FA % of
// fatty acids, trace minerals mg/kg, vitamins per kg, dc and ac digestibilities and coefficients).
enum class FdCode : std::size_t {
    Fd_DM,       // dry matter, % as fed
    Fd_CP,       // crude protein
    Fd_NDF,      // neutral detergent fibre
    Fd_ADF,      // acid detergent fibre
    Fd_Lg,       // lignin
    Fd_St,       // starch
    Fd_WSC,      // water-soluble carbohydrates
    Fd_CFat,     // crude fat
    Fd_FA,       // fatty acids
    Fd_Ash,      // ash
    Fd_DE_base,  // base digestible energy, Mcal/kg DM
    Fd_DNDF48,   // in-vitro NDF digestibility at 48 h, % of NDF
    Fd_NDFIP,    // NDF-insoluble protein
    Fd_NPN_CP,   // non-protein N as crude protein, % of CP
    Fd_CPARU_A,  // protein fraction A, % of CP
    Fd_CPBRU_B,  // protein fraction B, % of CP
    Fd_CPCRU_C,  // protein fraction C, % of CP
    Fd_KdRUP,    // degradation rate of fraction B, %/h
    Fd_dcRUP,    // intestinal digestibility of undegraded protein, %
    Fd_RUP_CP,   // undegraded protein, % of CP
    Fd_dcSt,     // total-tract starch digestibility, %
    Fd_dcFA,     // fatty-acid digestibility, % (blank: missing, see NasemFeed::dcFAMissing)
    Fd_C120_FA,  // fatty-acid profile, % of fatty acids: C12:0 ...
    Fd_C140_FA,
    Fd_C160_FA,
    Fd_C161_FA,
    Fd_C180_FA,
    FdC181t_FA,
    FdC181c_FA,
    Fd_C182_FA,
    Fd_C183_FA,
    Fd_OFA_FA,  // ... and the other fatty acids
    Fd_Arg_CP,  // essential amino acids, % of CP: Arg ...
    Fd_His_CP,
    Fd_Ile_CP,
    Fd_Leu_CP,
    Fd_Lys_CP,
    Fd_Met_CP,
    Fd_Phe_CP,
    Fd_Thr_CP,
    Fd_Trp_CP,
    Fd_Val_CP,  // ... Val
    Fd_Ca,      // macro minerals, % DM
    Fd_P,
    Fd_Pinor_P,  // inorganic share of P
    Fd_Porg_P,   // organic share of P
    Fd_Na,
    Fd_Cl,
    Fd_K,
    Fd_Mg,
    Fd_S,
    Fd_Co,  // trace minerals, mg/kg DM
    Fd_Cr,
    Fd_Cu,
    Fd_Fe,
    Fd_I,
    Fd_Mn,
    Fd_Mo,
    Fd_Se,
    Fd_Zn,
    Fd_VitA,  // vitamins, per kg DM
    Fd_VitD,
    Fd_VitE,
    Fd_Choline,
    Fd_Biotin,
    Fd_Niacin,
    Fd_BCarotn,
    Fd_acCa,  // absorption coefficients of minerals
    Fd_acPtot,
    Fd_acNa,
    Fd_acCl,
    Fd_acK,
    Fd_acMg,
    Fd_acCu,
    Fd_acFe,
    Fd_acMn,
    Fd_acZn,
};
inline constexpr std::size_t kFdCodeCount = static_cast<std::size_t>(FdCode::Fd_acZn) + 1;

// The code texts, in FdCode order.
extern const std::array<std::string_view, kFdCodeCount> kFdCodeNames;

// The ten essential amino acids, always in this order.
enum class AminoAcid : std::size_t { Arg, His, Ile, Leu, Lys, Met, Phe, Thr, Trp, Val };
inline constexpr std::size_t kAminoAcidCount = 10;
inline constexpr std::array<std::string_view, kAminoAcidCount> kAminoAcidNames = {
    "Arg", "His", "Ile", "Leu", "Lys", "Met", "Phe", "Thr", "Trp", "Val"};

// The fatty acids of a feed's profile, in the order of the library's profile codes.
enum class FattyAcid : std::size_t { C120, C140, C160, C161, C180, C181t, C181c, C182, C183, OtherFA };
inline constexpr std::size_t kFattyAcidCount = 10;
// The part of each fatty acid's intake names ("Fd_C120In", "Dt_OtherFAIn" ...).
inline constexpr std::array<std::string_view, kFattyAcidCount> kFattyAcidNames = {
    "C120", "C140", "C160", "C161", "C180", "C181t", "C181c", "C182", "C183", "OtherFA"};

// The feed categories the model tells apart (`Fd_Categry`, tested as a trimmed prefix).
enum class FeedCategory {
    CalfLiquid,           // "Buzağı Sıvı Yemi"
    Pasture,              // "Otlak"
    AnimalProtein,        // "Hayvansal Protein"
    FatSupplement,        // "Yağ Ek Yemi"
    FattyAcidSupplement,  // "Yağ Asidi Ek Yemi"
    Sugar,                // "Şeker/Şeker Alkolü"
    VitaminMineral,       // "Vitamin/Mineral"
    Other,
};
// The category of a category text: the first of the model's texts the trimmed text begins with.
FeedCategory feedCategoryOf(std::string_view categoryText);

struct NasemFeed {
    std::string UID;                            // library key
    double Fd_Index = 0;                        // library index
    std::string Fd_Name;                        // feed name
    std::string Fd_Categry;                     // category text, as stored
    std::string Fd_Type;                        // "Kaba Yem" (forage) or "Kesif Yem" (concentrate), as stored
    double Fd_Conc = 0;                         // concentrate share of the feed, %
    double Fd_Price = 0;                        // price per kg (the ration's price replaces the library's)
    std::array<double, kFdCodeCount> values{};  // library values by FdCode; a blank is 0
    bool dcFAMissing = true;                    // `Fd_dcFA` was blank in the library (0 in `values`)
    FeedCategory category = FeedCategory::Other;  // from Fd_Categry
    bool concentrate = false;                     // Fd_Type is "Kesif Yem"

    double& operator[](FdCode c) { return values[static_cast<std::size_t>(c)]; }
    double operator[](FdCode c) const { return values[static_cast<std::size_t>(c)]; }
};

// A library record as the model's reader hands it on: the descriptive lead fields and every nutrient
// value by its code, blank ones as nothing.
struct NasemLibraryRecord {
    std::string UID;
    double Fd_Index = 0;
    std::string Fd_Name;
    std::string Fd_Categry;
    std::string Fd_Type;
    double Fd_Conc = 0;
    double Fd_Price = 0;
    std::vector<std::pair<std::string, std::optional<double>>> values;  // code -> value or blank
};

// Why a feed could not be made: the code the model reads that the record lacks.
struct MissingFeedCode {
    std::string feedName;
    std::string code;
    std::string message() const;  // "<feed>: <code> değeri yok"
};

// The model's feed from a library record. Codes the model does not read are ignored; a code it reads
// that the record lacks is an error naming it.
std::variant<NasemFeed, MissingFeedCode> makeNasemFeed(const NasemLibraryRecord& record);

}  // namespace navo
