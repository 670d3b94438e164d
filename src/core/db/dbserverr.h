// DBSERVERR: the data server of the tables the program appends to (ration file, nutrient descriptions,
// ration register, farm and user tables, settings store). Its append does not give up at the first
// failure: it retries every 100 ms for five seconds, then asks the user to retry or cancel.
#pragma once

#include <chrono>

#include "core/common/prompter.h"
#include "core/db/dbf_table.h"

namespace navo {

// The clock and the pause of the append's retry loop; tests pass a fake that does not wait.
class RetryClock {
  public:
    virtual ~RetryClock() = default;
    virtual std::chrono::steady_clock::time_point now() = 0;
    virtual void sleep(std::chrono::milliseconds d) = 0;
    // The real steady clock and sleep.
    static RetryClock& system();
};

class DBSERVERR : public DbfTable {
  public:
    explicit DBSERVERR(Prompter& prompter, RetryClock& clock = RetryClock::system());

    // Appends a blank record and makes it current; true once appended. While the table refuses, waits
    // 100 ms and tries again; after five seconds every further failure asks "Kayıt Ekleme:" with
    // Retry and Cancel. Cancel returns false and no record was added.
    bool append() override;

  protected:
    // One attempt of the table's own append.
    virtual bool tryAppend() { return DbfTable::append(); }

  private:
    Prompter& prompter_;
    RetryClock& clock_;
};

}  // namespace navo
