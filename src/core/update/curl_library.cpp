#include "core/update/curl_library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace navo {

namespace {

// Finds `name` in the library `handle` as a function of type `F`; false and `failure` set when not.
template <typename F>
bool findFunction(void* handle, const char* name, F& function, std::string& failure) {
    // POSIX lets a function pointer be converted from the object pointer dlsym answers.
    function = reinterpret_cast<F>(::dlsym(handle, name));
    if (!function) failure = std::string(name) + " bulunamadı";
    return function != nullptr;
}

// Opens libcurl from `file`, finds its functions and initialises it.
CurlLoad openCurl(const std::string& file) {
    CurlLoad load;
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        load.failure = why ? why : file + " açılamadı";
        return load;
    }
    CurlFunctions functions{};
    CURLcode (*globalInit)(long) = nullptr;
    curl_version_info_data* (*versionInfo)(CURLversion) = nullptr;
    const bool found = findFunction(handle, "curl_version_info", versionInfo, load.failure) &&
                       findFunction(handle, "curl_global_init", globalInit, load.failure) &&
                       findFunction(handle, "curl_easy_init", functions.easyInit, load.failure) &&
                       findFunction(handle, "curl_easy_cleanup", functions.easyCleanup, load.failure) &&
                       findFunction(handle, "curl_easy_setopt", functions.easySetopt, load.failure) &&
                       findFunction(handle, "curl_easy_getinfo", functions.easyGetinfo, load.failure) &&
                       findFunction(handle, "curl_easy_perform", functions.easyPerform, load.failure) &&
                       findFunction(handle, "curl_easy_strerror", functions.easyStrerror, load.failure) &&
                       findFunction(handle, "curl_slist_append", functions.slistAppend, load.failure) &&
                       findFunction(handle, "curl_slist_free_all", functions.slistFreeAll, load.failure);
    if (!found) {
        ::dlclose(handle);
        return load;
    }
    // Every version answers its own record, whose first fields never change; its number is checked
    // before any option is set that an older library would not know.
    const curl_version_info_data* version = versionInfo(CURLVERSION_NOW);
    if (!version || !curlVersionUsable(version->version_num)) {
        load.tooOld = true;
        load.failure = "libcurl " + std::string(version && version->version ? version->version : "?") +
                       " çok eski; en az 7.85 gerekir";
        ::dlclose(handle);
        return load;
    }
    if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        load.failure = "curl_global_init: " + std::string(functions.easyStrerror(code));
        return load;
    }
    load.functions = functions;
    return load;
}

}  // namespace

const CurlLoad& loadCurl(const std::string& file) {
    static std::mutex mutex;
    // Never destroyed: a transfer still running on a worker thread at the program's end keeps its
    // functions, as the library itself stays loaded.
    static auto* const loads = new std::map<std::string, CurlLoad>;
    const std::lock_guard lock(mutex);
    auto at = loads->find(file);
    if (at == loads->end()) at = loads->emplace(file, openCurl(file)).first;
    return at->second;
}

}  // namespace navo
