/*
 * Keeps one constant table of feed groups, built on the first call and shared by reference with
 * later callers.
 */
#include "core/library/inra_groups.h"

namespace navo {

const std::vector<InraGroup>& inraGroups() {
    // Initialised once, even if several threads make the first call together. The rows' views
    // point at string literals, which last as long as the program, so a copied row stays valid.
    static const std::vector<InraGroup> groups{
        {"Kaba yem", "Taze yem", "FV"},
        {"Kaba yem", "Silajlar", "FE"},
        {"Kaba yem", "Kuru ot", "FF"},
        {"Kaba yem", "Saman, koçan ve kabuk", "FP"},
        {"Kaba yem", "Kök ve yumrular", "FR"},
        {"Konsantre yem", "Kuru kaba yem", "CD"},
        {"Konsantre yem", "Dane yemler", "CC"},
        {"Konsantre yem", "Tahıl yan ürünleri", "CS"},
        {"Konsantre yem", "Baklagil/Yağlı tohumlar", "CN"},
        {"Konsantre yem", "Yağlı tohum küspeleri", "CX"},
        {"Konsantre yem", "Diğer bitki yan ürünleri", "CP"},
        {"Konsantre yem", "Sütcülük ürünleri", "CL"},
        {"Konsantre yem", "Yağlar", "CG"},
        {"Konsantre yem", "Diğer ürünler", "CV"},
        {"Mineral", "Mineral", "MN"},
        {"Vitamin", "Vitamin", "VT"},
    };
    return groups;
}

}  // namespace navo
