// Accounts written into update addresses ("http://ACCOUNT@host"), holding the characters that end an
// address's host elsewhere ("/", "?", "#", "\\", written escaped) and those that split or escape it
// ("@", ":", "%"), each with the user name and password it reads as. The test server's /auth/ folder is
// told to accept each decoded account, so that a transfer shows the account reached the server whole.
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
        // "/", "?", "#" and "\\" are written escaped: raw, they are refused (see readAddresses).
        {"upd:TuMoKiZ%3F2004%23", "upd", "TuMoKiZ?2004#"},
        {"upd:pa%23ss", "upd", "pa#ss"},
        {"upd:pa%3Fss", "upd", "pa?ss"},
        {"upd:pa%2Fss", "upd", "pa/ss"},
        {"upd:pa%5Css", "upd", "pa\\ss"},
        {"upd:pa@ss", "upd", "pa@ss"},
        {"upd:pa%ss", "upd", "pa%ss"},        // a "%" without two hex digits stays as it is
        {"upd:pa%2Fss%25", "upd", "pa/ss%"},  // escapes are decoded
        {"upd:pa:ss", "upd", "pa:ss"},        // the user ends at the first ":"
        {"u%40pd:p%3Fa%23s%2Fs", "u@pd", "p?a#s/s"},
    };
    return accounts;
}

// Why an address of the table is refused, which the message says after the address.
enum class Refusal {
    Ambiguous,   // the "@" could be a folder's, a query's or a fragment's: lines on where an account goes
    NoHost,      // no host after the last "@": that line, then the lines on accounts
    NotAFolder,  // a "?", "#" or "\\" after the host: that line, and the lines on accounts when it holds an
                 // "@"
};

// An update address as every reader of addresses must read it (the update window's Server field, its
// settings file, the start-up check, the connections): with one account, or refused, never with a host
// taken from a folder, a query or a fragment. A "/", "?", "#" or "\\" before the last "@" could end the
// host, and nothing after it (or a "/", ":", "?", "#" or "\\") leaves none: such addresses are refused.
// A server address names a folder: a "?", "#" or "\\" after its host refuses it as well, so that no
// query or fragment swallows the file name appended to it.
struct ReadAddress {
    std::string written;   // "http://" + account + "@" + host + folder, with the test server's host
    bool refused = false;  // the "@" could be a folder's or the account's
    std::string user;      // the account it reads as (accepted addresses)
    std::string password;
    std::string address;  // the address without the account; for a refused one, as the message shows it
    Refusal why = Refusal::Ambiguous;  // for a refused one
};

// The table of addresses, on the test server's `host` ("127.0.0.1:port"): accepted ones name a folder
// that serves the setup files ("auth" for an account, "files" or "pub%40lic" without one).
inline std::vector<ReadAddress> readAddresses(const std::string& host) {
    const std::string at = "http://" + host;
    return {
        {"http://upd:pw@" + host + "/auth", false, "upd", "pw", at + "/auth"},
        {"http://upd:pa/ss@" + host + "/auth", true, "", "", at + "/auth"},
        {"http://upd:pa%2Fss@" + host + "/auth", false, "upd", "pa/ss", at + "/auth"},
        {"http://upd:pa#ss@" + host + "/auth", true, "", "", at + "/auth"},
        {"http://upd:pa%23ss@" + host + "/auth", false, "upd", "pa#ss", at + "/auth"},
        {"http://upd:pa?ss@" + host + "/auth", true, "", "", at + "/auth"},
        {"http://upd:pa%3Fss@" + host + "/auth", false, "upd", "pa?ss", at + "/auth"},
        {"http://upd:pa\\ss@" + host + "/auth", true, "", "", at + "/auth"},
        {"http://upd:pa%5Css@" + host + "/auth", false, "upd", "pa\\ss", at + "/auth"},
        {"http://upd:TuMoKiZ?2004#@" + host + "/auth", true, "", "", at + "/auth"},
        {"http://u%40pd:p?a#s%2Fs@" + host + "/auth", true, "", "", at + "/auth"},
        {"http://upd:pa@ss@" + host + "/auth", false, "upd", "pa@ss", at + "/auth"},
        {"http://upd:pa%40ss@" + host + "/auth", false, "upd", "pa@ss", at + "/auth"},
        {at + "/pub@lic", true, "", "", "http://lic"},  // "@" in a folder
        {at + "\\pub@lic", true, "", "", "http://lic"},
        {"http://upd:pw@" + host + "/pub@lic", true, "", "", "http://lic"},
        {at + "/pub%40lic", false, "", "", at + "/pub%40lic"},  // an escaped "@" stays the folder's
        {at + "/files/?x=a@b", true, "", "", "http://b"},       // "@" in a query
        // "?" and "#" end the host: the text after the last "@" is no host of the address.
        {"http://upd:pw@" + host + "?mail=a@localhost:1", true, "", "", "http://localhost:1"},
        {"http://upd:pw@" + host + "#a@localhost:1", true, "", "", "http://localhost:1"},
        {"upd:pw@" + host + "?a@localhost:1", true, "", "", "localhost:1"},
        {"http://upd:pw@" + host + "@", true, "", "", "http://",
         Refusal::NoHost},  // no host after the last "@"
        {"http://u:p@" + host + "@/path", true, "", "", "http:///path", Refusal::NoHost},
        {"http://upd:pw@" + host + "@:1/auth", true, "", "", "http://:1/auth", Refusal::NoHost},
        // A query, a fragment or a backslash after the host: the root page would come back as the file.
        {at + "?x=1", true, "", "", at + "?x=1", Refusal::NotAFolder},
        {at + "#x", true, "", "", at + "#x", Refusal::NotAFolder},
        {"ftp://" + host + "\\x", true, "", "", "ftp://" + host + "\\x", Refusal::NotAFolder},
        {at + "/files?x=1", true, "", "", at + "/files?x=1", Refusal::NotAFolder},
        {"http://upd:pw@" + host + "/auth#x", true, "", "", at + "/auth#x", Refusal::NotAFolder},
        {"upd:pw@" + host + "\\auth", true, "", "", host + "\\auth", Refusal::NotAFolder},
    };
}

// The accounts as the test server takes them ("user:password").
inline std::vector<std::string> serverAccounts() {
    std::vector<std::string> accounts;
    for (const auto& a : writtenAccounts()) accounts.push_back(a.user + ":" + a.password);
    return accounts;
}

}  // namespace navo::test
