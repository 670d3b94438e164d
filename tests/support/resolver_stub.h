// A stand-in for the system's name resolver (getaddrinfo) inside the test program, the transfer library
// loaded at run time included: while a ResolverStub lives, every name asked is noted and answered with
// 127.0.0.1, so that nothing is asked of the machine's name servers and a name that would have gone
// out is seen. Without one, names go to the system's resolver as they always do. The test program
// exports getaddrinfo for the stub to stand in for it (see tests/CMakeLists.txt).
#pragma once

#include <string>
#include <vector>

namespace navo::test {

class ResolverStub {
  public:
    ResolverStub();
    ~ResolverStub();
    ResolverStub(const ResolverStub&) = delete;
    ResolverStub& operator=(const ResolverStub&) = delete;

    // The names asked since the stub began, in order (a name asked twice noted twice).
    std::vector<std::string> asked() const;
};

}  // namespace navo::test
