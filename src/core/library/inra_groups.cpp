#include "core/library/inra_groups.h"

namespace navo {

const std::vector<InraGroup>& inraGroups() {
    static const std::vector<InraGroup> groups{
        {"Kaba yem", "Taze yem", "FV"},
        {"Kaba yem", "Silajlar", "FE"},
        {"Kaba yem", "Kuru ot", "FF"},
        {"Kaba yem", "Saman, koçan ve kabuk", "FP"},
        {"Kaba yem", "Kök ve yumrular", "FR"},
        {"Konsante yem", "Kuru kaba yem", "CD"},
        {"Konsante yem", "Dane yemler", "CC"},
        {"Konsante yem", "Tahıl yan ürünleri", "CS"},
        {"Konsante yem", "Baklagil/Yağlı tohumlar", "CN"},
        {"Konsante yem", "Yağlı tohum küspeleri", "CX"},
        {"Konsante yem", "Diğer bitki yan ürünleri", "CP"},
        {"Konsante yem", "Sütcülük ürünleri", "CL"},
        {"Konsante yem", "Yağlar", "CG"},
        {"Konsante yem", "Diğer ürünler", "CV"},
        {"Mineral", "Mineral", "MN"},
        {"Vitamin", "Vitamin", "VT"},
    };
    return groups;
}

}  // namespace navo
