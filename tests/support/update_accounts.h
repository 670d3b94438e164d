// Accounts written into update addresses ("http://ACCOUNT@host"), holding the characters that end an
// address's host or path elsewhere ("#", "?", "/") and those that split or escape it ("@", ":", "%"),
// each with the user name and password it reads as. The test server's /auth/ folder is told to accept
// each decoded account, so that a transfer shows the account reached the server whole.
#pragma once

#include <string>
#include <vector>

namespace navo::test {

struct WrittenAccount {
    std::string written;   // as typed into the address
    std::string user;      // as the server must receive it
    std::string password;  // likewise; the text no log, message or stored address may hold
};

inline const std::vector<WrittenAccount>& writtenAccounts() {
    static const std::vector<WrittenAccount> accounts = {
        {"upd:TuMoKiZ?2004#", "upd", "TuMoKiZ?2004#"},
        {"upd:pa#ss", "upd", "pa#ss"},
        {"upd:pa?ss", "upd", "pa?ss"},
        {"upd:pa/ss", "upd", "pa/ss"},
        {"upd:pa@ss", "upd", "pa@ss"},
        {"upd:pa%ss", "upd", "pa%ss"},        // a "%" without two hex digits stays as it is
        {"upd:pa%2Fss%25", "upd", "pa/ss%"},  // escapes are decoded
        {"upd:pa:ss", "upd", "pa:ss"},        // the user ends at the first ":"
        {"u%40pd:p?a#s/s", "u@pd", "p?a#s/s"},
    };
    return accounts;
}

// The accounts as the test server takes them ("user:password").
inline std::vector<std::string> serverAccounts() {
    std::vector<std::string> accounts;
    for (const auto& a : writtenAccounts()) accounts.push_back(a.user + ":" + a.password);
    return accounts;
}

}  // namespace navo::test
