// The NASEM tests' animals, described as the animal dialog describes them.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/nutrition/nasem/nasem_animal.h"
#include "core/nutrition/nasem/nasem_feed.h"
#include "core/nutrition/nasem/nasem_model.h"

namespace navo::test {

// A description with the items `items` (number, text) and every other item empty.
inline AnimalDescription nasemAnimal(std::initializer_list<std::pair<std::size_t, const char*>> items) {
    AnimalDescription a;
    for (std::size_t n = 1; n <= AnimalDescription::kItems; ++n) a.set(n, "");
    for (const auto& [n, text] : items) a.set(n, text);
    return a;
}

// The lactating cow of the window tests: a Holstein of 650 kg in condition 3, 50 months old and maturing
// at 700 kg, first calved at 24 months, in a herd of older cows only, 100 days in milk and open, at 0 °C,
// neither growing nor repleting reserves, giving 35 kg of milk with 3.8 % fat, 3.2 % protein and 4.8 %
// lactose, a calf of 44 kg, in a herd averaging 396 kg of true protein in 305 days (which the dialog
// always gives): every number her run reads, so that the run and her intake estimates take her.
inline AnimalDescription nasemLactatingCow() {
    return nasemAnimal({{1, "Süt Veren İnek"},
                        {2, "Holstein"},
                        {3, "700"},
                        {5, "50"},
                        {6, "650"},
                        {7, "3.00"},
                        {8, "0"},
                        {9, "100"},
                        {10, "24"},
                        {11, "0"},
                        {12, "0"},
                        {17, "44"},
                        {19, "0"},
                        {20, "0"},
                        {21, "35"},
                        {24, "3.80"},
                        {27, "3.20"},
                        {28, "4.80"},
                        {31, "396.00"}});
}

// The run's input of `animal` on 20 kg of one feed, free: what its checks refuse of the animal, and
// what the animal's numbers make of a plain ration.
inline NasemInput nasemOnOneFeed(const AnimalDescription& animal) {
    NasemInput in;
    in.animal = animal;
    in.intake = 20;
    in.feeds.resize(1);
    in.shares = {1};
    in.prices = {0};
    return in;
}

// A feed of the NASEM library named `name`, with `dryMatter` % dry matter and nothing else.
inline NasemLibraryRecord nasemFeed(std::string name, double dryMatter) {
    NasemLibraryRecord r;
    r.Fd_Name = std::move(name);
    r.Fd_Index = 3;
    r.values.emplace_back("Fd_DM", dryMatter);
    return r;
}

}  // namespace navo::test
