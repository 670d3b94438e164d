// nasem_eval FILE: evaluates one animal and diet with the NASEM 2021 model and prints every result
// variable as NAME=VALUE (17 significant digits, sorted by name), to compare the model with the
// published one. FILE holds one item a line, in the published model's names:
//   animal NAME VALUE     (An_StatePhys "Lactating Cow", An_BW 650, Env_DistParlor in m, Trg_Dt_DMIn ...)
//   option NAME VALUE     (MiN_eqn 1, Monensin_eqn 0 ...; unnamed options keep the program's values)
//   feed "NAME" KG_DM     (a feed of the published feed library by its Fd_Name, kg of dry matter a day)
// Blank lines and lines starting with "#" are skipped. A bad line stops it with a message and exit 1.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/common/utf8_text.h"
#include "core/nutrition/nasem/nasem_model.h"
#include "published_nasem_feeds.h"

namespace {

using namespace navo;

// Input names mapped to the members they set, so readLine needs no branch per name; a new numeric
// input needs only a line here. Inputs that are text, or that go outside NasemAnimal, have their
// own branches in readLine.
const std::map<std::string, double NasemAnimal::*, std::less<>> kAnimalNumbers = {
    {"An_BW", &NasemAnimal::An_BW},
    {"An_BW_mature", &NasemAnimal::An_BW_mature},
    {"An_BCS", &NasemAnimal::An_BCS},
    {"An_LactDay", &NasemAnimal::An_LactDay},
    {"An_Parity_rl", &NasemAnimal::An_Parity_rl},
    {"An_GestDay", &NasemAnimal::An_GestDay},
    {"An_GestLength", &NasemAnimal::An_GestLength},
    {"An_AgeDay", &NasemAnimal::An_AgeDay},
    {"An_AgeDryFdStart", &NasemAnimal::An_AgeDryFdStart},
    {"Trg_MilkProd", &NasemAnimal::Trg_MilkProd},
    {"Trg_MilkFatp", &NasemAnimal::Trg_MilkFatp},
    {"Trg_MilkTPp", &NasemAnimal::Trg_MilkTPp},
    {"Trg_MilkLacp", &NasemAnimal::Trg_MilkLacp},
    {"Trg_FrmGain", &NasemAnimal::Trg_FrmGain},
    {"Trg_RsrvGain", &NasemAnimal::Trg_RsrvGain},
    {"Fet_BWbrth", &NasemAnimal::Fet_BWbrth},
    {"An_305RHA_MlkTP", &NasemAnimal::An_305RHA_MlkTP},
    {"Env_TempCurr", &NasemAnimal::Env_TempCurr},
    {"Env_DistParlor", &NasemAnimal::Env_DistParlor},
    {"Env_TripsParlor", &NasemAnimal::Env_TripsParlor},
    {"Env_Topo", &NasemAnimal::Env_Topo},
};

// The same scheme for the options. The members are int, which is why readLine refuses fractions
// before it stores a value.
const std::map<std::string, int NasemOptions::*, std::less<>> kOptions = {
    {"DMIn_eqn", &NasemOptions::DMIn_eqn},
    {"mProd_eqn", &NasemOptions::mProd_eqn},
    {"MiN_eqn", &NasemOptions::MiN_eqn},
    {"Use_DNDF_IV", &NasemOptions::Use_DNDF_IV},
    {"Monensin_eqn", &NasemOptions::Monensin_eqn},
    {"NonMilkCP_ClfLiq", &NasemOptions::NonMilkCP_ClfLiq},
    {"mPrt_eqn", &NasemOptions::mPrt_eqn},
    {"mFat_eqn", &NasemOptions::mFat_eqn},
    {"RumDevDisc_Clf", &NasemOptions::RumDevDisc_Clf},
};

// Variables the published model names otherwise: each is printed under both names.
const std::pair<const char*, const char*> kPublishedNames[] = {
    {"Man_Nout_g", "Man_Nout2_g"}, {"An_CPuse_g", "An_NCPuse_g"},   {"Dt_DCAD", "An_DCADmeq"},
    {"Body_NEgain", "An_REgain"},  {"An_BWgain", "An_BodConcgain"},
};

// Thrown by words, number and readLine, which do not know where they are in the file; main catches
// it and puts the file name and line number in front.
struct BadLine {
    std::string message;
};

// The words of a line; a word in double quotes may hold blanks.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    // Each pass skips blanks and then takes one word. The end is tested after the skipping, so
    // trailing blanks add no empty word.
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size()) break;
        // A quote counts only at the start of a word. The line feed "Corn silage" 5 gives three
        // words: feed, Corn silage and 5, without the quotes.
        if (line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) throw BadLine{"a quote is not closed"};
            out.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
            out.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

double number(const std::string& text) {
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up, so "12kg" is refused although it begins with a number; a
    // value outside the range of a double is refused too.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        throw BadLine{"\"" + text + "\" is no number"};
    return v;
}

struct Evaluation {
    NasemAnimal animal;
    NasemOptions options;
    // Stays empty unless the file gives Trg_Dt_DMIn; main then takes the sum of the feeds instead.
    std::optional<double> intake;
    std::vector<std::pair<std::string, double>> feeds;  // published name, kg DM/d
};

// Adds one line of the file to the evaluation. A repeated animal or option line replaces the
// earlier value, while each feed line adds another entry, even for the same name.
void readLine(Evaluation& e, std::string_view line) {
    const std::vector<std::string> w = words(line);
    if (w.empty() || w[0].starts_with("#")) return;
    // Values with blanks need quotes: An_StatePhys Lactating Cow without them makes four words and
    // is refused.
    if (w.size() != 3) throw BadLine{"expected three items: KIND NAME VALUE"};
    const std::string& kind = w[0];
    const std::string& name = w[1];
    if (kind == "animal") {
        if (name == "An_StatePhys") {
            if (w[2] != "Lactating Cow" && w[2] != "Dry Cow" && w[2] != "Heifer" && w[2] != "Calf")
                throw BadLine{"unknown An_StatePhys \"" + w[2] + "\""};
            e.animal.An_StatePhys = w[2];
        } else if (name == "An_Breed") {
            e.animal.An_Breed = w[2];
        } else if (name == "Trg_Dt_DMIn") {
            e.intake = number(w[2]);
        } else if (const auto it = kAnimalNumbers.find(name); it != kAnimalNumbers.end()) {
            e.animal.*(it->second) = number(w[2]);
        } else {
            throw BadLine{"unknown animal input " + name};
        }
    } else if (kind == "option") {
        const auto it = kOptions.find(name);
        if (it == kOptions.end()) throw BadLine{"unknown option " + name};
        const double v = number(w[2]);
        // The cast drops the fraction, so 1.5 becomes 1 and no longer matches, while 2.0 passes.
        if (v != static_cast<int>(v)) throw BadLine{"option " + name + " takes a whole number"};
        e.options.*(it->second) = static_cast<int>(v);
    } else if (kind == "feed") {
        // The name is not checked here, because main reads the feed library only after the whole
        // file; an unknown feed is therefore reported without a line number.
        e.feeds.emplace_back(name, number(w[2]));
    } else {
        throw BadLine{"unknown kind \"" + kind + "\" (animal, option or feed)"};
    }
}

int fail(const std::string& message) {
    std::cerr << "nasem_eval: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return fail("usage: nasem_eval FILE");
    std::ifstream in(argv[1]);
    if (!in) return fail(std::string(argv[1]) + ": cannot be read");
    Evaluation e;
    // Set before the file is read, so that an An_GestLength line can still replace it.
    e.animal.An_GestLength = kNasemGestLength;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        // In a file with CRLF line ends, getline can leave the carriage return, which would stick
        // to the last word and make "650" no number.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            readLine(e, line);
        } catch (const BadLine& bad) {
            return fail(std::string(argv[1]) + ":" + std::to_string(n) + ": " + bad.message);
        }
    }
    if (e.animal.An_StatePhys.empty()) return fail(std::string(argv[1]) + ": no animal An_StatePhys");
    if (e.feeds.empty()) return fail(std::string(argv[1]) + ": no feed");
    // The published model gives the walk to the parlour in metres; this model in km, when grazing.
    e.animal.Env_DistParlor /= 1000;
    // One positive value among the three is enough to count as grazing; a walk of 500 m has become
    // 0.5 km by now.
    e.animal.Env_Grazing =
        e.animal.Env_DistParlor > 0 || e.animal.Env_TripsParlor > 0 || e.animal.Env_Topo > 0;

    std::vector<NasemFeed> library;
    try {
        library = shipped::publishedNasemFeeds(
            shipped::readCsv(std::string(NAVO_SHIPPED_SOURCES_DIR) + "/nasem2021_feed_library.csv"));
    } catch (const std::exception& error) {
        return fail(error.what());
    }
    NasemInput input;
    input.animal = e.animal;
    input.options = e.options;
    double total = 0;
    // Feeds, shares and prices are parallel lists, so each pass must add to all three. Shares are
    // the kilograms as given, not fractions, and prices are 0 because the file holds none.
    for (const auto& [name, kg] : e.feeds) {
        // The name must match exactly, including upper and lower case.
        const auto it = std::find_if(library.begin(), library.end(),
                                     [&](const NasemFeed& f) { return f.Fd_Name == name; });
        if (it == library.end()) return fail(std::string(argv[1]) + ": no published feed \"" + name + "\"");
        input.feeds.push_back(*it);
        input.shares.push_back(kg);
        input.prices.push_back(0);
        total += kg;
    }
    // Feeds of 10 and 15 kg give an intake of 25; with Trg_Dt_DMIn 20 the intake is 20 and the
    // shares stay 10 and 15.
    input.intake = e.intake.value_or(total);

    const NasemRun run = runNasem(input);
    // A failed run ends here, before a value is printed, so standard output holds either the full
    // list or nothing.
    if (const auto* failure = std::get_if<NasemFailure>(&run)) return fail(failure->message);
    std::vector<std::pair<std::string, double>> values;
    forEachNasemValue(std::get<NasemResult>(run), [&](std::string_view name, double value) {
        values.emplace_back(std::string(name), value);
    });
    // The count is taken before the loop appends to the same list, so the added names are not
    // searched again. The loop uses an index because appending may move the elements.
    const std::size_t ours = values.size();
    for (std::size_t i = 0; i < ours; ++i)
        for (const auto& [name, published] : kPublishedNames)
            if (values[i].first == name) values.emplace_back(published, values[i].second);
    // Sorting comes after the second names are added, so they too stand in name order.
    std::sort(values.begin(), values.end());
    // Seventeen significant digits are enough to read back exactly the same double.
    for (const auto& [name, value] : values) std::printf("%s=%.17g\n", name.c_str(), value);
    return 0;
}
