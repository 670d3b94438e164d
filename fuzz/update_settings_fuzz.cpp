// Reads the fuzz input as the update window's settings file ("NVTFTP.INI") and the update address's
// ("NAVO.INI"), by both the INI engine and the looser line search, decodes the stored password, then
// writes a setup: any text must read as settings or as missing, never crash; a setup written must read
// back as written, and the file must then be readable by its owner only.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/update/update_settings.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = navo::fuzz::inputFile("update_settings_fuzz", "NVTFTP.INI", data, size);
    const navo::FtpSetup read = navo::GETFTPSETUP(file);
    (void)navo::decodeFtpPassword(read[static_cast<std::size_t>(navo::FtpSetting::Password)]);
    for (const auto key : navo::kFtpSetupKeys) {
        (void)navo::GETUNBUFFEREDINISTRING(navo::kFtpSection, key, file);
        (void)navo::XGETINISTRING(navo::kFtpSection, key, file, true);
    }
    (void)navo::GETUNBUFFEREDINISTRING(navo::kUpdateSection, navo::kUpdateUrlKey, file);
    (void)navo::GETINIINT(navo::kFtpSection, "USEHTTP", file);

    const std::vector<std::string> setup = {
        "kullanıcı", navo::encodeFtpPassword("şifre;=[x]"), "/pub", "ftp.example.org", "", "1"};
    struct stat before {};
    ::stat(file.c_str(), &before);
    if (navo::SETFTPSETUP(file, setup)) {
        const navo::FtpSetup back = navo::GETFTPSETUP(file);
        if (std::vector<std::string>(back.begin(), back.end()) != setup) std::abort();
        // A file that was written (not one that held the setup already) is its owner's only.
        struct stat after {};
        if (::stat(file.c_str(), &after) != 0) std::abort();
        if (after.st_ino != before.st_ino && (after.st_mode & 077) != 0) std::abort();
    }
    return 0;
}
