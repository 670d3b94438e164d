// make_shipped_data SOURCES OUTPUT: builds the shipped feed libraries from the source tables in the
// folder SOURCES and writes them into the folder OUTPUT, then the sample rations into OUTPUT/Data.
// Anything wrong in the sources stops it with a message that names the feed and the column, before any
// table is written.
#include <cstdio>
#include <exception>
#include <iostream>

#include "sample_rations.h"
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
        const std::filesystem::path output = argv[2];
        for (const auto& s : navo::shipped::buildSampleRations(output, output / "Data")) {
            char cost[32];
            std::snprintf(cost, sizeof cost, "%.2f", s.cost);
            std::cout << "Data/" << s.fileName << ": " << cost << " per day";
            for (const auto& n : s.droppedNutrients) std::cout << ", without " << n;
            std::cout << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "make_shipped_data: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
