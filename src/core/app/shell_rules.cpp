#include "core/app/shell_rules.h"

#include "core/common/version.h"

namespace navo {

namespace {

bool twoFeedsAndNutrients(const RationData& p) {
    return p.aFeedNames.size() >= 2 && p.aNutrientNames.size() >= 2;
}

bool solvableMatrix(const RationData& p) {
    return p.aActiveMatrix.size() >= 2 && p.aActiveMatrix.front().size() >= 2;
}

}  // namespace

void shellCommandRules(bool rationOpen, const RationData& p, const CommandStateSink& set) {
    if (!rationOpen) {
        for (auto c : {"FILECLOSE", "FKAYDET", "KAYDET", "AMATREPORT", "MANUEL_COZUM", "OPTIMAL_COZUM",
                       "BM_GIRIS", "BMO_GIRIS", "AMAT_GIRIS", "YM_GIRIS", "YMG_GIRIS", "YM_BM_GIRIS",
                       "YM_YMG_GIRIS", "BM_BMO_GIRIS", "KMPKTPENCERE"})
            set(c, false);
        return;
    }
    for (auto c : {"FILECLOSE", "KAYDET", "FKAYDET", "YM_GIRIS", "BM_GIRIS"}) set(c, true);
    for (auto c : {"BMO_GIRIS", "AMAT_GIRIS", "YMG_GIRIS", "YM_BM_GIRIS", "YM_YMG_GIRIS", "BM_BMO_GIRIS",
                   "KMPKTPENCERE", "OPTIMAL_COZUM", "MANUEL_COZUM"})
        set(c, false);
    if (twoFeedsAndNutrients(p))
        for (auto c : {"AMAT_GIRIS", "BMO_GIRIS", "YMG_GIRIS", "YM_BM_GIRIS", "BM_BMO_GIRIS", "YM_YMG_GIRIS",
                       "KMPKTPENCERE"})
            set(c, true);
    if (solvableMatrix(p))
        for (auto c : {"OPTIMAL_COZUM", "MANUEL_COZUM", "AMATREPORT"}) set(c, true);
}

void navigationBarRules(bool rationOpen, const RationData& p, const BarStateSink& set) {
    const bool pairs = rationOpen && twoFeedsAndNutrients(p);
    set("AKTIF_PROBLEM_GIRISLERI", "YM_GIRIS", rationOpen);
    set("AKTIF_PROBLEM_GIRISLERI", "BM_GIRIS", rationOpen);
    for (auto c : {"AMAT_GIRIS", "BMO_GIRIS", "YMG_GIRIS"}) set("AKTIF_PROBLEM_GIRISLERI", c, pairs);
    for (auto c : {"YM_BM_GIRIS", "BM_BMO_GIRIS", "YM_YMG_GIRIS"}) set("IKILI_PENCERELER", c, pairs);
    set("COKLU_PENCERELER", "KMPKTPENCERE", pairs);
    // The solution items: enabled by a solvable matrix, disabled by fewer than two matrix rows,
    // otherwise (two rows, a short first row) left as they are.
    std::optional<bool> solve;
    if (!rationOpen || p.aActiveMatrix.size() < 2)
        solve = false;
    else if (solvableMatrix(p))
        solve = true;
    if (solve) {
        set("COZUM", "OPTIMAL_COZUM", *solve);
        set("COZUM", "MANUEL_COZUM", *solve);
        set("VERI_RAPOR", "AMATREPORT", *solve);
    }
    for (auto c : {"NRCSAMPLEFEED", "NRC_NUT_REQ_REP", "INRA_NUT_REQ_REP"}) set("COZUM", c, true);
    set("VERI_RAPOR", "HMFIATLIST", true);
}

std::string idleShellCaption(const std::string& farmCode) {
    return std::string(kProgramTitle) + " - [" + (farmCode.empty() ? std::string("Temel") : farmCode) +
           " İşletme]> Optimal & Manuel Rasyon Hazırlama Programı";
}

std::optional<std::string_view> nrcModelCommand(int choice) {
    switch (choice) {
        case 1:
            return "NRESTOFDC";
        case 2:
            return "NRESTOFDC01";
        case 3:
            return "NRESTOFBC";
        default:
            return std::nullopt;
    }
}

std::optional<std::string_view> inraModelClass(int animalType, int subChoice) {
    switch (animalType) {
        case 1:
            return "INRA_DAIRY_COW";
        case 2:
            return "BEEF_COW";
        case 3:
            return "INRA_GROWFINISH";
        case 4:
            return "CULL_COW";
        case 5:
            if (subChoice == 1) return "DAIRY_SEWE_SYSTEM";
            if (subChoice == 2) return "INRA_LAMB_REQ";
            return std::nullopt;
        case 6:
            if (subChoice == 1) return "DAIRY_GOAT";
            if (subChoice == 2) return "GOAT_GROW";
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace navo
