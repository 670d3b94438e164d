// What the ration-register benchmarks share: a prompter that keeps quiet and a base farm in a folder
// of its own with many registered rations, their register names in lower case and the files in upper
// case (a register and data folder carried over from a system that ignores letter case).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/farms/farm_code.h"
#include "core/farms/farm_state.h"
#include "core/farms/ration_register.h"
#include "core/farms/table_io.h"

namespace navo::bench {

// Answers No to every question and remembers the last message, which a run that should ask nothing
// reports as its failure.
class QuietPrompter final : public Prompter {
  public:
    void show(MessageKind, std::string_view caption, std::string_view text) override {
        message = std::string(caption) + " " + std::string(text);
    }
    Answer ask(MessageKind, std::string_view caption, std::string_view text, Buttons) override {
        message = std::string(caption) + " " + std::string(text);
        return Answer::No;
    }
    void beep() override {}
    std::string message;
};

// The base farm with `count` registered ration files ("SÜT RASYONU <n>.RVD"), each written by
// `writeRation`, their register names lower-cased when `otherCase`; removed with the object.
struct RegisteredRations {
    template <typename WriteRation>
    RegisteredRations(const std::string& name, int count, bool otherCase, WriteRation writeRation)
        : top(std::filesystem::temp_directory_path() /
              ("navo-bench-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(count))) {
        folders.cSettingsFolder = top / "config";
        folders.cDataRoot = top / "root";
        selectFarm(folders, farm, kBaseFarmCode);
        std::filesystem::create_directories(folders.cFarmDataFolder);
        std::vector<farms::TableRow> rows;
        for (int i = 0; i < count; ++i) {
            const std::string file = "SÜT RASYONU " + std::to_string(i) + ".RVD";
            writeRation(folders.cFarmDataFolder / file);
            std::string stored = file;
            if (otherCase)
                for (char& c : stored) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            rows.push_back({"K" + std::to_string(i), std::string("Süt"), std::string("NRC"), DbfDate{},
                            DbfDate{}, stored});
        }
        DbStatus error;
        farms::writeTable(rationRegisterPath(folders, farm), IRASKDBFSTRUCT(), rows, error);
    }
    ~RegisteredRations() {
        std::error_code ec;
        std::filesystem::remove_all(top, ec);
    }
    RegisteredRations(const RegisteredRations&) = delete;
    RegisteredRations& operator=(const RegisteredRations&) = delete;

    std::filesystem::path top;
    Folders folders;
    FarmState farm;
};

// An empty ration table, enough for the register's look-ups.
inline void writeEmptyRation(const std::filesystem::path& file) {
    DbfTable::create(file, {{"YMBMAT", 'C', 20, 0}});
}

}  // namespace navo::bench
