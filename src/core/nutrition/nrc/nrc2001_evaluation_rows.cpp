// The requirement rows of an evaluated ration's animal, in the program's nutrient names.
#include "core/nutrition/nrc/nrc2001_evaluation.h"
#include "core/nutrition/nrc/nrc2001_rows.h"

namespace navo {

namespace {

using enum LimitColumn;

class Rows {
  public:
    Rows(const Nrc2001Evaluation& e, RequirementSet& set, double intake)
        : e_(e), set_(set), intake_(intake) {}

    void add(const char* name, const char* unit, LimitColumn column = None, double v = 0) {
        set_.rows.push_back(requirementRow(name, unit, column, v));
    }
    // A lower and an upper limit; a lower limit above the upper is cut to it and the row named.
    void both(const char* name, const char* unit, double lower, double upper) {
        addNrc2001LimitRow(set_, name, unit, lower, upper, false);
    }
    // The mineral and vitamin rows, their upper limits shares of the intake.
    void minerals(double calciumShare) {
        addNrc2001MineralRows(set_, e_.mineralRequirements, e_.animal.AnimalType, intake_, calciumShare);
    }

  private:
    const Nrc2001Evaluation& e_;
    RequirementSet& set_;
    double intake_;
};

double totalEnergy(const Nrc2001Evaluation& e) {
    return dietEvalCell(e.aDietEval, 2, 8).value_or(0.0);
}

void cowRows(const Nrc2001Evaluation& e, RequirementSet& set) {
    const bool lactating = e.animal.AnimalType == Nrc2001Animal::LactatingCow;
    const auto& f = e.fibre;
    const auto& one = e.dietEvalOne;
    Rows b(e, set, e.DMI_Pred);
    addNrc2001IntakeEnergyRows(set, e.DMI_Pred, "NE_L", totalEnergy(e));
    b.add("NDF", kKgDay, Lower, f.nNdfRequirement);
    b.add("ADF", kKgDay, Lower, f.nAdfRequirement);
    if (lactating) {
        b.both("NFC", kKgDay, f.nNfcMin, f.nNfcMax);
        addNrc2001FatRow(set, f.nFatMin, f.nFatMax);
    } else {
        if (f.nNfcMin < f.nNfcMax)
            b.both("NFC", kKgDay, f.nNfcMin, f.nNfcMax);
        else
            b.add("NFC", kKgDay, Upper, f.nNfcMax);
        b.add("HY", kGDay);
    }
    addNrc2001ProteinRows(set, one.RDPReq + one.RUPReq, one.RDPReq, one.RUPReq);
    b.minerals(lactating ? 0.01 : 0.018);
}

void heiferRows(const Nrc2001Evaluation& e, RequirementSet& set) {
    const auto& one = e.dietEvalOne;
    Rows b(e, set, e.DMI_Pred);
    addNrc2001IntakeEnergyRows(set, e.DMI_Pred, "ME_RU", totalEnergy(e));
    b.add("HY", kGDay);
    addNrc2001ProteinRows(set, one.RDPReq + one.RUPReq, one.RDPReq, one.RUPReq);
    b.minerals(0.018);
}

// The calf's intake and mineral upper limits come from the ration it is fed: the intake prediction
// does not run for a calf.
void calfRows(const Nrc2001Evaluation& e, RequirementSet& set) {
    const auto& c = e.calf;
    Rows b(e, set, e.DMI);
    b.add("KMT", kKgDay, Fixed, e.DMI);
    b.add("KM", "%");
    b.add("NE_Y", kMcalDay, Lower, c.requirement.nCalfNEm);
    b.add("NE_K", kMcalDay, Lower, c.requirement.nCalfNEg);
    b.add("HP", kGDay, Lower, c.CalfCP_Maint + c.CalfCP_Gain);
    b.minerals(0.018);
}

}  // namespace

RequirementSet nrc2001RequirementRows(const Nrc2001Evaluation& e) {
    RequirementSet set;
    switch (e.animal.AnimalType) {
        case Nrc2001Animal::YoungCalf:
            calfRows(e, set);
            break;
        case Nrc2001Animal::ReplacementHeifer:
            heiferRows(e, set);
            break;
        case Nrc2001Animal::LactatingCow:
        case Nrc2001Animal::DryCow:
            cowRows(e, set);
            break;
    }
    return set;
}

}  // namespace navo
