#include "support/resolver_stub.h"

#include <dlfcn.h>
#include <netdb.h>

#include <atomic>
#include <mutex>

namespace navo::test {

namespace {

std::atomic<bool> standingIn{false};
std::mutex namesLock;
std::vector<std::string> names;

using GetAddrInfo = int (*)(const char*, const char*, const addrinfo*, addrinfo**);

GetAddrInfo systemResolver() {
    static const auto resolver = reinterpret_cast<GetAddrInfo>(::dlsym(RTLD_NEXT, "getaddrinfo"));
    return resolver;
}

}  // namespace

ResolverStub::ResolverStub() {
    const std::lock_guard lock(namesLock);
    names.clear();
    standingIn = true;
}

ResolverStub::~ResolverStub() {
    standingIn = false;
}

std::vector<std::string> ResolverStub::asked() const {
    const std::lock_guard lock(namesLock);
    return names;
}

}  // namespace navo::test

// The resolver every part of the test program calls. While a stub stands in, a name is noted and
// answered as the address 127.0.0.1 (read as a number, which asks nothing of any name server).
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) {
    using namespace navo::test;
    if (!standingIn || !node) return systemResolver()(node, service, hints, result);
    {
        const std::lock_guard lock(namesLock);
        names.emplace_back(node);
    }
    addrinfo numeric{};
    if (hints) numeric = *hints;
    numeric.ai_family = AF_INET;
    numeric.ai_flags |= AI_NUMERICHOST;
    return systemResolver()("127.0.0.1", service, &numeric, result);
}
