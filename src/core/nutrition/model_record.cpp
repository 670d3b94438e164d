/*
 * Builds a ration's model inputs from an empty `ModelInputs`, into which a visitor writes the one
 * alternative the record holds. Nothing from an earlier animal can therefore survive, and no
 * record gives the empty inputs.
 */
#include "core/nutrition/model_record.h"

namespace navo {

namespace {

struct Recorder {
    ModelInputs& inputs;
    void operator()(const Nrc89Record& r) const {
        inputs.cRequirementSystem = kNrc89Tag;
        inputs.nNrc89AnimalType = r.nNrc89AnimalType;
        // The type is also the 1-based slot. A type outside 1 to 3 keeps its tag and number but
        // drops its items, as the index would leave the array.
        if (r.nNrc89AnimalType >= 1 && r.nNrc89AnimalType <= 3)
            inputs.aNrc89Inputs[static_cast<std::size_t>(r.nNrc89AnimalType - 1)] = r.items;
    }
    void operator()(const BeefRecord& r) const {
        inputs.cRequirementSystem = kBeefTag;
        inputs.nBeefAnimalType = r.nBeefAnimalType;
        inputs.aBeefPageInputs = r.aBeefPageInputs;
        inputs.nBeefDailyGain = r.nBeefDailyGain;
    }
    void operator()(const Nrc2001Record& r) const {
        inputs.cRequirementSystem = kNrc2001Tag;
        inputs.aNrc01PageInputs = r.aNrc01PageInputs;
    }
};

}  // namespace

ModelInputs recordModelInputs(const std::optional<ModelRecord>& record) {
    ModelInputs inputs;
    if (record) std::visit(Recorder{inputs}, *record);
    return inputs;
}

}  // namespace navo
