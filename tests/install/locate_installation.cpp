// Checks where a program in a given folder finds its installation, as the program does at start:
//   navo_locate_installation <program folder> <expected installation> <empty home folder>
// Exits 0 when the folders are found there and the installation holds data/; else says why and exits 1.
#include <filesystem>
#include <iostream>

#include "core/platform/environment.h"
#include "core/platform/folders.h"

namespace {

// Prints what the user would have been shown.
class PrintingPrompter final : public navo::Prompter {
  public:
    void show(navo::MessageKind, std::string_view caption, std::string_view text) override {
        std::cerr << caption << "\n" << text << "\n";
    }
    navo::Answer ask(navo::MessageKind kind, std::string_view caption, std::string_view text,
                     navo::Buttons) override {
        show(kind, caption, text);
        return navo::Answer::Cancel;
    }
    void beep() override {}
};

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 4) {
        std::cerr << "usage: navo_locate_installation <program folder> <expected installation> <home>\n";
        return 2;
    }
    navo::FolderSources sources;
    sources.executableFolder = argv[1];
    sources.env = navo::fixedEnvironment({{"HOME", argv[3]}});
    PrintingPrompter prompter;
    navo::Folders folders;
    if (!navo::locateFolders(folders, prompter, sources)) return 1;
    const fs::path expected = fs::weakly_canonical(argv[2]);
    if (folders.installFolder != expected || !fs::is_directory(folders.shippedDataFolder())) {
        std::cerr << "installation found in " << folders.installFolder << ", expected " << expected << "\n";
        return 1;
    }
    std::cout << argv[1] << " -> " << folders.shippedDataFolder().string() << "\n";
    return 0;
}
