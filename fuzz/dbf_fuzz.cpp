// Opens the fuzz input as a DBF table and reads every field of every record, then writes to it:
// a damaged table must fail to open with a status, never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/db/dbf_table.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = navo::fuzz::memoryFileOf(data, size, "dbf_fuzz");
    if (fd < 0) return 0;
    const std::string path = navo::fuzz::memoryFileName(fd);
    {
        navo::DbfTable t;
        if (t.open(path, navo::DbShare::Exclusive, navo::DbAccess::ReadWrite)) {
            std::size_t records = 0;
            for (t.goTop(); !t.eof() && records < 2000; t.skip(), ++records) {
                (void)t.deleted();
                for (std::size_t i = 1; i <= t.fieldCount(); ++i) (void)t.fieldGet(i);
            }
            (void)t.fieldGet(t.fieldName(1));
            t.goBottom();
            (void)t.fieldPut(1, navo::DbfValue(std::string("şğİı")));
            if (t.lastRec() < 100000 && t.append()) {
                for (std::size_t i = 1; i <= t.fieldCount(); ++i) {
                    (void)t.fieldPut(i, navo::DbfValue(1.5));
                    (void)t.fieldPut(i, navo::DbfValue(true));
                    (void)t.fieldPut(i, navo::DbfValue(t.fieldGet(i)));
                }
            }
            t.close();
            // What the layer wrote must open again.
            if (!t.open(path, navo::DbShare::Exclusive, navo::DbAccess::ReadOnly)) __builtin_trap();
        }
    }
    close(fd);
    return 0;
}
