#include "core/nutrition/nrc/beef_breeds.h"

namespace navo {

const std::vector<BeefBreed>& BMR_AMULTIPLIERS() {
    static const std::vector<BeefBreed> kTable = {
        {"Angus", 1.0, 31, 8.0, "BT"},       {"Braford", 0.95, 36, 7.0, "  "},
        {"Brahman", 0.9, 31, 8.0, "BI"},     {"Brangus", 0.95, 33, 8.0, "  "},
        {"Esmer", 1.2, 39, 12.0, "DA"},      {"Şarole", 1.0, 39, 9.0, "BT"},
        {"Cianina", 1.0, 41, 6.0, "DP"},     {"Devon", 1.0, 32, 8.0, "DP"},
        {"Galloway", 1.0, 36, 8.0, "  "},    {"Gelbvieh", 1.1, 39, 11.5, "DA"},
        {"Hereford", 1.0, 36, 7.0, "BT"},    {"Holstein", 1.2, 43, 15.0, "DA"},
        {"Jersey", 1.2, 31, 12.0, "  "},     {"Limuzin", 1.0, 37, 9.0, "BT"},
        {"Longhorn", 1.0, 33, 5.0, "  "},    {"Mayine Anjou", 1.0, 40, 9.0, "  "},
        {"Nellore", 0.9, 32, 7.0, "BI"},     {"Piedmontese", 1.0, 38, 7.0, "  "},
        {"Pinzgauer", 1.0, 38, 11.0, "  "},  {"Polled Here", 1.0, 33, 7.0, "DP"},
        {"Red Poll", 1.0, 36, 10.0, "DA"},   {"Sahiwal", 0.9, 38, 8.0, "BI"},
        {"Salers", 1.0, 35, 9.0, "  "},      {"S.Getrudis", 0.95, 33, 8.0, "  "},
        {"Shorthorn", 1.0, 37, 8.5, "  "},   {"Simental", 1.2, 39, 12.0, "DP"},
        {"South Devon", 1.0, 33, 8.0, "  "}, {"Tarentaise", 1.0, 33, 9.0, "  "},
        {"Yerli Kara", 1.2, 18, 5.0, "DP"},  {"Boz Irk", 1.2, 22, 8.0, "DP"},
        {"Doğu A.K.", 1.2, 19, 8.0, "DP"},   {"Güney A.K.", 1.2, 20, 10.0, "DP"},
        {"Y.Güney S.", 1.2, 18, 5.0, "DP"},
    };
    return kTable;
}

double MELEZ_DOGAG(double first, double second) {
    return (first + second) / 2 + (first - second) / 10;
}

namespace {

const BeefBreed* breedAt(int number) {
    const auto& table = BMR_AMULTIPLIERS();
    if (number < 1 || number > static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<std::size_t>(number - 1)];
}

// The rows the system uses, in cross order; empty when one of them is not in the table.
std::vector<const BeefBreed*> usedBreeds(const BeefBreedChoice& c) {
    const int count = static_cast<int>(c.system);
    const int numbers[] = {c.breed1, c.breed2, c.breed3};
    std::vector<const BeefBreed*> used;
    for (int i = 0; i < count; ++i) {
        const BeefBreed* b = breedAt(numbers[i]);
        if (!b) return {};
        used.push_back(b);
    }
    return used;
}

bool isHolstein(const BeefBreed* b) {
    return b->name == "Holstein";
}

}  // namespace

std::optional<BeefBreedValues> beefBreedValues(const BeefBreedChoice& choice) {
    const auto b = usedBreeds(choice);
    if (b.empty()) return std::nullopt;
    BeefBreedValues v;
    switch (choice.system) {
        case BeefBreeding::Pure:
            v.nBreedMaintFactor = b[0]->maintenance;
            v.cBreedName = b[0]->name;
            v.nBreedIntakeFactor = isHolstein(b[0]) ? 1.08 : 1.0;
            break;
        case BeefBreeding::TwoBreed:
            v.nBreedMaintFactor = (b[0]->maintenance + b[1]->maintenance) / 2;
            v.cBreedName = b[0]->name + " X " + b[1]->name;
            v.nBreedIntakeFactor = isHolstein(b[0]) || isHolstein(b[1]) ? 1.04 : 1.0;
            break;
        case BeefBreeding::ThreeBreed:
            v.nBreedMaintFactor = (b[0]->maintenance + (b[1]->maintenance + b[2]->maintenance) / 2) / 2;
            v.cBreedName = b[0]->name + " X " + b[1]->name + " X " + b[2]->name;
            v.nBreedIntakeFactor = isHolstein(b[0]) ? 1.04 : 1.0;
            break;
    }
    return v;
}

std::optional<BeefBreedProposal> beefBreedProposal(const BeefBreedChoice& choice) {
    const auto b = usedBreeds(choice);
    if (b.empty()) return std::nullopt;
    switch (choice.system) {
        case BeefBreeding::Pure:
            return BeefBreedProposal{b[0]->calfBirthWeight, b[0]->peakMilk};
        case BeefBreeding::TwoBreed:
            return BeefBreedProposal{MELEZ_DOGAG(b[0]->calfBirthWeight, b[1]->calfBirthWeight),
                                     (b[0]->peakMilk + b[1]->peakMilk) / 2};
        case BeefBreeding::ThreeBreed:
            return BeefBreedProposal{
                MELEZ_DOGAG(b[0]->calfBirthWeight, MELEZ_DOGAG(b[1]->calfBirthWeight, b[2]->calfBirthWeight)),
                (b[0]->peakMilk + (b[1]->peakMilk + b[2]->peakMilk) / 2) / 2};
    }
    return std::nullopt;
}

}  // namespace navo
