// A folder of the fuzzing process's own for readers that open files by a name they check (an ending
// such as ".MAK") or that write next to the file they read.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace navo::fuzz {

// The folder, made once per process under the temporary folder.
inline const std::filesystem::path& fuzzFolder(const char* label) {
    static const std::filesystem::path folder = [label] {
        std::string name =
            (std::filesystem::temp_directory_path() / (std::string(label) + ".XXXXXX")).string();
        if (!mkdtemp(name.data())) std::abort();
        return std::filesystem::path(name);
    }();
    return folder;
}

// Writes the input as the file `name` of the folder and returns its path.
inline std::filesystem::path inputFile(const char* label, const char* name, const std::uint8_t* data,
                                       std::size_t size) {
    const std::filesystem::path file = fuzzFolder(label) / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace navo::fuzz
