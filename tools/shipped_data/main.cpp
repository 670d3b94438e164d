// make_shipped_data SOURCES OUTPUT: builds the shipped feed libraries from the source tables in the
// folder SOURCES and writes them into the folder OUTPUT. Anything wrong in the sources stops it with a
// message that names the feed and the column, before any table is written.
#include <exception>
#include <iostream>

#include "shipped_libraries.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_shipped_data SOURCES OUTPUT\n";
        return 2;
    }
    try {
        const auto tables = navo::shipped::buildShippedTables(argv[1]);
        navo::shipped::writeShippedTables(tables, argv[2]);
        for (const auto& t : tables) std::cout << t.fileName << ": " << t.records.size() << " records\n";
    } catch (const std::exception& e) {
        std::cerr << "make_shipped_data: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
