// A stand-in for libcurl with every function the update client loads, for the tests of the loader's
// and the transfer's checks. It reports the version FAKE_CURL_VERSION; with FAKE_CURL_REFUSE defined
// it refuses that option, and a transfer performed regardless of the refusal "succeeds" at once.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace {

curl_version_info_data versionData() {
    curl_version_info_data data{};
    data.age = CURLVERSION_NOW;
    data.version = FAKE_CURL_VERSION_TEXT;
    data.version_num = FAKE_CURL_VERSION;
    return data;
}

curl_version_info_data version = versionData();
int handle = 0;

}  // namespace

extern "C" {

curl_version_info_data* curl_version_info(CURLversion) {
    return &version;
}

CURLcode curl_global_init(long) {
    return CURLE_OK;
}

CURL* curl_easy_init() {
    return &handle;
}

void curl_easy_cleanup(CURL*) {}

CURLcode curl_easy_setopt(CURL*, CURLoption option, ...) {
#ifdef FAKE_CURL_REFUSE
    if (option == FAKE_CURL_REFUSE) return CURLE_UNKNOWN_OPTION;
#endif
    (void)option;
    return CURLE_OK;
}

CURLcode curl_easy_getinfo(CURL*, CURLINFO, ...) {
    return CURLE_UNKNOWN_OPTION;
}

CURLcode curl_easy_perform(CURL*) {
    return CURLE_OK;
}

const char* curl_easy_strerror(CURLcode) {
    return "fake libcurl";
}

curl_slist* curl_slist_append(curl_slist* list, const char*) {
    return list ? list : reinterpret_cast<curl_slist*>(&handle);
}

void curl_slist_free_all(curl_slist*) {}
}
