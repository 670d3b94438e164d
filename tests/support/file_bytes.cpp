/*
 * Moves whole files to and from strings through binary streams, so line ends and zero bytes pass
 * through unchanged.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <iterator>

namespace navo::test {

std::string readFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFileBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace navo::test
