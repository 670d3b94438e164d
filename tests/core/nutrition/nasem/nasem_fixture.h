// Hand-made feeds and states for the NASEM model's tests, and the published feed library.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/nutrition/nasem/nasem_model.h"
#include "core/nutrition/nasem/nasem_stages.h"
#include "published_nasem_feeds.h"

namespace navo::test {

using Values = std::vector<std::pair<FdCode, double>>;

// A feed of this category and type with these library values (all others 0, Fd_dcFA given or blank).
inline NasemFeed nasemFeed(std::string_view category, double conc, const Values& values,
                           std::string_view type = "Kesif Yem") {
    NasemFeed f;
    f.Fd_Name = "Yem";
    f.Fd_Categry = std::string(category);
    f.category = feedCategoryOf(category);
    f.Fd_Type = std::string(type);
    f.concentrate = type == "Kesif Yem";
    f.Fd_Conc = conc;
    for (const auto& [code, value] : values) {
        f[code] = value;
        if (code == FdCode::Fd_dcFA) f.dcFAMissing = false;
    }
    return f;
}

// A state ready for the stages: the animal of this type (600 kg, mature 700 kg), the feeds with
// these shares (fractions), this intake.
inline NasemState nasemState(std::string_view statePhys, std::vector<std::pair<NasemFeed, double>> feeds,
                             double intake) {
    NasemInput in;
    NasemAnimal a;
    a.An_StatePhys = std::string(statePhys);
    a.An_BW = 600;
    a.An_BW_mature = 700;
    a.An_AgeDay = 1500;
    in.animal = a;
    in.intake = intake;
    for (auto& [feed, share] : feeds) {
        in.feeds.push_back(feed);
        in.shares.push_back(share);
        in.prices.push_back(0);
    }
    if (feeds.empty()) {  // for the stages that read only the diet's totals
        NasemState s;
        s.animal = a;
        s.state = animalStateOf(a.An_StatePhys);
        s.v.e_MinusSix = kNasem_e_MinusSix;
        s.v.An_MBW = std::pow(a.An_BW, 0.75);
        NasemState heats = s;  // the heats of combustion, as the first animal-level step sets them
        nasemWaterAndCarbohydrateStage(heats);
        s.v.En_FA = heats.v.En_FA;
        s.v.En_CP = heats.v.En_CP;
        s.v.En_NDF = heats.v.En_NDF;
        s.v.En_NPNCP = heats.v.En_NPNCP;
        s.v.En_rOM = heats.v.En_rOM;
        s.v.En_St = heats.v.En_St;
        s.v.En_Acet = heats.v.En_Acet;
        s.v.En_Prop = heats.v.En_Prop;
        s.v.En_Butr = heats.v.En_Butr;
        return s;
    }
    auto made = nasemInitialState(in);
    if (!std::holds_alternative<NasemState>(made)) throw std::logic_error("no state");
    return std::get<NasemState>(std::move(made));
}

inline const shipped::CsvTable& publishedCsv() {
    static const shipped::CsvTable csv =
        shipped::readCsv(std::string(NAVO_SHIPPED_SOURCES_DIR) + "/nasem2021_feed_library.csv");
    return csv;
}

inline const std::vector<NasemFeed>& publishedFeeds() {
    static const std::vector<NasemFeed> feeds = shipped::publishedNasemFeeds(publishedCsv());
    return feeds;
}

inline const NasemFeed& publishedFeed(std::string_view name) {
    for (const NasemFeed& f : publishedFeeds())
        if (f.Fd_Name == name) return f;
    throw std::logic_error("no published feed " + std::string(name));
}

}  // namespace navo::test
