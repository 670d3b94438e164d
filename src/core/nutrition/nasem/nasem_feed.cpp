/*
 * Turns a library record, whose nutrients come as pairs of code text and optional value, into a
 * feed with a fixed array indexed by FdCode. The code names link the two: their position in the
 * table is the array index. Category and feed type are derived once from their texts, so the
 * model's stages can test an enum and a flag. A blank value is accepted as 0, while an absent code
 * stops the making of the feed.
 */
#include "core/nutrition/nasem/nasem_feed.h"

#include "core/common/utf8_text.h"

namespace navo {

// Position is meaning here: two swapped names would compile and silently store each value under
// the other's code.
const std::array<std::string_view, kFdCodeCount> kFdCodeNames = {
    "Fd_DM",      "Fd_CP",      "Fd_NDF",     "Fd_ADF",     "Fd_Lg",      "Fd_St",      "Fd_WSC",
    "Fd_CFat",    "Fd_FA",      "Fd_Ash",     "Fd_DE_base", "Fd_DNDF48",  "Fd_NDFIP",   "Fd_NPN_CP",
    "Fd_CPARU_A", "Fd_CPBRU_B", "Fd_CPCRU_C", "Fd_KdRUP",   "Fd_dcRUP",   "Fd_RUP_CP",  "Fd_dcSt",
    "Fd_dcFA",    "Fd_C120_FA", "Fd_C140_FA", "Fd_C160_FA", "Fd_C161_FA", "Fd_C180_FA", "FdC181t_FA",
    "FdC181c_FA", "Fd_C182_FA", "Fd_C183_FA", "Fd_OFA_FA",  "Fd_Arg_CP",  "Fd_His_CP",  "Fd_Ile_CP",
    "Fd_Leu_CP",  "Fd_Lys_CP",  "Fd_Met_CP",  "Fd_Phe_CP",  "Fd_Thr_CP",  "Fd_Trp_CP",  "Fd_Val_CP",
    "Fd_Ca",      "Fd_P",       "Fd_Pinor_P", "Fd_Porg_P",  "Fd_Na",      "Fd_Cl",      "Fd_K",
    "Fd_Mg",      "Fd_S",       "Fd_Co",      "Fd_Cr",      "Fd_Cu",      "Fd_Fe",      "Fd_I",
    "Fd_Mn",      "Fd_Mo",      "Fd_Se",      "Fd_Zn",      "Fd_VitA",    "Fd_VitD",    "Fd_VitE",
    "Fd_Choline", "Fd_Biotin",  "Fd_Niacin",  "Fd_BCarotn", "Fd_acCa",    "Fd_acPtot",  "Fd_acNa",
    "Fd_acCl",    "Fd_acK",     "Fd_acMg",    "Fd_acCu",    "Fd_acFe",    "Fd_acMn",    "Fd_acZn",
};

FeedCategory feedCategoryOf(std::string_view categoryText) {
    // "Yağ Asidi Ek Yemi" does not begin with "Yağ Ek Yemi", so the order of the two does not matter.
    static constexpr std::pair<std::string_view, FeedCategory> kTexts[] = {
        {"Buzağı Sıvı Yemi", FeedCategory::CalfLiquid},
        {"Otlak", FeedCategory::Pasture},
        {"Hayvansal Protein", FeedCategory::AnimalProtein},
        {"Yağ Ek Yemi", FeedCategory::FatSupplement},
        {"Yağ Asidi Ek Yemi", FeedCategory::FattyAcidSupplement},
        {"Şeker/Şeker Alkolü", FeedCategory::Sugar},
        {"Vitamin/Mineral", FeedCategory::VitaminMineral},
    };
    // Only the beginning has to match, so text after the category name does no harm; the
    // comparison is exact in case and spelling.
    const std::string_view text = trimBlanks(categoryText);
    for (const auto& [prefix, category] : kTexts)
        if (text.starts_with(prefix)) return category;
    return FeedCategory::Other;
}

std::string MissingFeedCode::message() const {
    return feedName + ": " + code + " değeri yok";
}

std::variant<NasemFeed, MissingFeedCode> makeNasemFeed(const NasemLibraryRecord& record) {
    NasemFeed feed;
    feed.UID = record.UID;
    feed.Fd_Index = record.Fd_Index;
    feed.Fd_Name = record.Fd_Name;
    feed.Fd_Categry = record.Fd_Categry;
    feed.Fd_Type = record.Fd_Type;
    feed.Fd_Conc = record.Fd_Conc;
    feed.Fd_Price = record.Fd_Price;
    feed.category = feedCategoryOf(record.Fd_Categry);
    feed.concentrate = trimBlanks(record.Fd_Type).starts_with("Kesif Yem");
    std::array<bool, kFdCodeCount> found{};
    // A code outside the table matches nothing and is dropped. If a code occurs twice, the later
    // value wins.
    for (const auto& [code, value] : record.values) {
        for (std::size_t c = 0; c < kFdCodeCount; ++c) {
            if (kFdCodeNames[c] != code) continue;
            found[c] = true;
            feed.values[c] = value.value_or(0.0);
            // Keeps a blank apart from a real 0, since both are stored as 0; nasemFattyAcidStage
            // puts its default digestibility only in place of a blank.
            if (static_cast<FdCode>(c) == FdCode::Fd_dcFA) feed.dcFAMissing = !value.has_value();
            break;
        }
    }
    // Reports the first absent code in FdCode order, so a record lacking several names just one at
    // a time.
    for (std::size_t c = 0; c < kFdCodeCount; ++c)
        if (!found[c]) return MissingFeedCode{trimText(record.Fd_Name), std::string(kFdCodeNames[c])};
    return feed;
}

}  // namespace navo
