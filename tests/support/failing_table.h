// A table writer that stops accepting records after a few, as a full disk or a killed program would.
#pragma once

#include "core/db/dbf_table.h"

namespace navo::test {

class FailingTable : public DbfTable {
  public:
    explicit FailingTable(int allowed) : allowed_(allowed) {}
    bool append() override {
        if (allowed_-- <= 0) return fail("Kayıt eklenemedi", "disk dolu");
        return DbfTable::append();
    }

  private:
    int allowed_;
};

}  // namespace navo::test
