// Writes and reads 100,000 records of a 28-field table laid out like a ration file, once through our
// table layer and once through shapelib's C API, and prints records per second and the ratio.
// Beside them it prints the heap allocations our layer makes per field read and per field written,
// counted through the replaced global operator new of this program, and how many of the texts read
// are longer than a string holds without the heap (each of those needs its one allocation).
//
// shapelib caps character fields at 255 characters, so the shared layout gives the wide line field
// 255 characters; "line1024" runs our layer with the ration file's real width of 1024.
#include <benchmark/benchmark.h>
#include <shapefil.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "core/db/dbf_table.h"

namespace {

std::atomic<std::size_t> allocations{0};

}  // namespace

// Every operator new of the program counts here (the standard library's nothrow forms call these too;
// nothing here is over-aligned); the deletes match the malloc below. All stay out of line: inlined, the
// compiler would see a free of what a new returned and warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return ::operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kRecords = 100000;

std::size_t allocationsSoFar() {
    return allocations.load(std::memory_order_relaxed);
}

std::vector<navo::DbfField> rationFields(unsigned lineWidth) {
    std::vector<navo::DbfField> f;
    auto c = [&](const char* name, unsigned width) { f.push_back({name, 'C', width, 0}); };
    c("YMADI", 30);
    for (const char* n :
         {"YMFIAT", "YMSABIT", "YMALTLIM", "YMUSTLIM", "YMKCOZUM", "INRAFKOD", "YMMANMIK", "YMMCOZUM"})
        c(n, 11);
    f.push_back({"YMSTOKVY", 'L', 1, 0});
    c("BMADI", 15);
    for (const char* n : {"BMBIRIM", "BMSABIT", "BMALTLIM", "BMUSTLIM", "BMKCOZUM"}) c(n, 11);
    c("BMADIA", 15);
    c("BMADIB", 15);
    for (const char* n : {"OSABIT", "OALTLIM", "OUSTLIM", "OKCOZUM"}) c(n, 11);
    c("GADI", 20);
    for (const char* n : {"GSABIT", "GALTLIM", "GUSTLIM", "GKCOZUM"}) c(n, 11);
    c("YMBMAT", lineWidth);
    return f;
}

// The text of every field: names with Turkish letters, width-11 number texts, a line.
std::vector<std::string> sampleTexts(const std::vector<navo::DbfField>& fields) {
    std::vector<std::string> t;
    for (const auto& f : fields) {
        if (f.name == "YMADI")
            t.push_back("Şeker pancarı posası");
        else if (f.name == "BMADI" || f.name == "BMADIA")
            t.push_back("KMT");
        else if (f.name == "BMADIB")
            t.push_back("ÇHP");
        else if (f.name == "GADI")
            t.push_back("Kaba yemler");
        else if (f.name == "BMBIRIM")
            t.push_back("Kg/Gün");
        else if (f.name == "YMBMAT")
            t.push_back(std::string(f.width - 12, '1') + "     12.50,");
        else
            t.push_back("     12.345");
    }
    return t;
}

std::filesystem::path benchFile(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("navo-dbf-bench-") + std::to_string(::getpid()) + "-" + name);
}

// The four operations measured stay out of line, so that a profile (valgrind --tool=callgrind) gives
// each one's cost under its own name.

// Writes the table; answers the allocations made by the appends and field writes of its records.
[[gnu::noinline]] std::size_t writeOurs(const std::filesystem::path& file,
                                        const std::vector<navo::DbfField>& fields) {
    const auto texts = sampleTexts(fields);
    const std::vector<navo::DbfValue> values(texts.begin(), texts.end());
    const navo::DbfValue yes(true), no(false);
    navo::DbfTable::create(file, fields);
    navo::DbfTable t;
    t.open(file, navo::DbShare::Exclusive);
    const std::size_t before = allocationsSoFar();
    for (int r = 0; r < kRecords; ++r) {
        t.append();
        for (std::size_t i = 0; i < fields.size(); ++i)
            t.fieldPut(i + 1, fields[i].type == 'L' ? (r % 2 == 0 ? yes : no) : values[i]);
    }
    const std::size_t made = allocationsSoFar() - before;
    t.commit();
    t.close();
    return made;
}

// Reads every field of every record; answers the allocations made by the reads.
[[gnu::noinline]] std::size_t readOurs(const std::filesystem::path& file, std::size_t fieldCount) {
    navo::DbfTable t;
    t.open(file, navo::DbShare::Exclusive, navo::DbAccess::ReadOnly);
    const std::size_t before = allocationsSoFar();
    for (t.goTop(); !t.eof(); t.skip())
        for (std::size_t i = 1; i <= fieldCount; ++i) benchmark::DoNotOptimize(t.fieldGet(i));
    return allocationsSoFar() - before;
}

[[gnu::noinline]] void writeShapelib(const std::filesystem::path& file,
                                     const std::vector<navo::DbfField>& fields,
                                     const std::vector<std::string>& texts) {
    DBFHandle h = DBFCreateEx(file.c_str(), "LDID/202");
    for (const auto& f : fields) {
        if (f.type == 'L')
            DBFAddNativeFieldType(h, f.name.c_str(), 'L', 1, 0);
        else
            DBFAddField(h, f.name.c_str(), FTString, static_cast<int>(f.width), 0);
    }
    for (int r = 0; r < kRecords; ++r) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const int field = static_cast<int>(i);
            if (fields[i].type == 'L')
                DBFWriteLogicalAttribute(h, r, field, r % 2 == 0 ? 'T' : 'F');
            else
                DBFWriteStringAttribute(h, r, field, texts[i].c_str());  // the text is ASCII-safe
        }
    }
    DBFClose(h);
}

[[gnu::noinline]] void readShapelib(const std::filesystem::path& file,
                                    const std::vector<navo::DbfField>& fields) {
    DBFHandle h = DBFOpen(file.c_str(), "rb");
    const int n = DBFGetRecordCount(h);
    for (int r = 0; r < n; ++r) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const int field = static_cast<int>(i);
            if (fields[i].type == 'L') {
                benchmark::DoNotOptimize(DBFReadLogicalAttribute(h, r, field));
            } else {
                // Hold the value as a caller would, like our layer's std::string.
                std::string value = DBFReadStringAttribute(h, r, field);
                benchmark::DoNotOptimize(value);
            }
        }
    }
    DBFClose(h);
}

// The texts our layer reads from the table that are longer than a string's own buffer holds.
std::size_t longTextsOf(const std::filesystem::path& file, std::size_t fieldCount) {
    navo::DbfTable t;
    t.open(file, navo::DbShare::Exclusive, navo::DbAccess::ReadOnly);
    const std::size_t ownBuffer = std::string().capacity();
    std::size_t longTexts = 0;
    for (t.goTop(); !t.eof(); t.skip()) {
        for (std::size_t i = 1; i <= fieldCount; ++i) {
            const navo::DbfValue v = t.fieldGet(i);
            if (const auto* text = std::get_if<std::string>(&v); text && text->size() > ownBuffer)
                ++longTexts;
        }
    }
    return longTexts;
}

// A count per field of one table's records, over every iteration.
void setPerField(benchmark::State& state, const char* name, double count, std::size_t fieldCount,
                 benchmark::IterationCount iterations) {
    state.counters[name] =
        count / (static_cast<double>(iterations) * kRecords * static_cast<double>(fieldCount));
}

void BM_OursWrite(benchmark::State& state, unsigned lineWidth) {
    const auto fields = rationFields(lineWidth);
    const auto file = benchFile("ours-write.dbf");
    std::size_t made = 0;
    for (auto _ : state) made += writeOurs(file, fields);
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * kRecords);
    setPerField(state, "allocs_per_field", static_cast<double>(made), fields.size(), state.iterations());
}

void BM_ShapelibWrite(benchmark::State& state) {
    const auto fields = rationFields(255);
    const auto texts = sampleTexts(fields);
    const auto file = benchFile("shp-write.dbf");
    for (auto _ : state) writeShapelib(file, fields, texts);
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_OursRead(benchmark::State& state, unsigned lineWidth) {
    const auto fields = rationFields(lineWidth);
    const auto file = benchFile("ours-read.dbf");
    writeOurs(file, fields);
    std::size_t made = 0;
    for (auto _ : state) made += readOurs(file, fields.size());
    const std::size_t longTexts = longTextsOf(file, fields.size());  // untimed
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * kRecords);
    setPerField(state, "allocs_per_field", static_cast<double>(made), fields.size(), state.iterations());
    setPerField(state, "long_texts_per_field", static_cast<double>(longTexts), fields.size(), 1);
}

void BM_ShapelibRead(benchmark::State& state) {
    const auto fields = rationFields(255);
    const auto file = benchFile("shp-read.dbf");
    writeOurs(file, fields);
    for (auto _ : state) readShapelib(file, fields);
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK_CAPTURE(BM_OursWrite, line255, 255)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShapelibWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OursRead, line255, 255)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShapelibRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OursWrite, line1024, 1024)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OursRead, line1024, 1024)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the counters of every run (records per second among them) for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            for (const auto& [name, counter] : run.counters)
                counters[run.benchmark_name()][name] = counter.value;
    }
    // The counter of a benchmark, from its one run or the mean of its repetitions; 0 when missing.
    double value(const std::string& benchmark, const std::string& counter) const {
        for (const char* suffix : {"/real_time", "/real_time_mean"}) {
            const auto run = counters.find(benchmark + suffix);
            if (run == counters.end()) continue;
            const auto it = run->second.find(counter);
            if (it != run->second.end()) return it->second;
        }
        return 0.0;
    }
    std::map<std::string, std::map<std::string, double>> counters;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\nrecords per second (28 fields, %d records):\n", kRecords);
    for (const char* op : {"Write", "Read"}) {
        const std::string ours = std::string("BM_Ours") + op;
        const double rate = reporter.value(ours + "/line255", "items_per_second"),
                     shp = reporter.value(std::string("BM_Shapelib") + op, "items_per_second");
        const double wide = reporter.value(ours + "/line1024", "items_per_second");
        std::printf(
            "  %-5s ours %10.0f  shapelib %10.0f  ours/shapelib %.2f   ours with 1024-wide line %10.0f\n", op,
            rate, shp, shp > 0 ? rate / shp : 0.0, wide);
    }
    std::printf("our heap allocations per field:\n");
    for (const char* line : {"line255", "line1024"}) {
        const auto at = [&](const char* op, const char* counter) {
            return reporter.value(std::string("BM_Ours") + op + "/" + line, counter);
        };
        std::printf("  %-8s written %.4f  read %.4f (texts read longer than a string's own buffer: %.4f)\n",
                    line, at("Write", "allocs_per_field"), at("Read", "allocs_per_field"),
                    at("Read", "long_texts_per_field"));
    }
    return 0;
}
