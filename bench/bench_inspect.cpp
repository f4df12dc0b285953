// The inspection verbs on trees of one depth against the same number of elements side by side: a walk that
// costs more per element the deeper it goes shows as a ratio above 1 that grows with the size.
#include "tests/helpers/TemporaryFolder.h"
#include "tests/model/RecordBytes.h"
#include "inspect/Inspect.h"

#include "PeerTable.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

constexpr int kElements[] = { 100000, 1000000 };

enum class Shape { deep, flat };

// The file in a folder of this run's own, taken away at the end; its path as the verbs take it.
CString WriteFile(const std::string& name, const std::string& bytes)
{
    static const CTemporaryFolder folder("ramulet-bench-inspect");
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return Utf8ToUtf16(path.string());
}

// A site text of that many folders, each inside the one before or all beside each other.
const CString& SiteFile(Shape shape, int elements)
{
    static std::map<std::pair<Shape, int>, CString> files;
    CString& file = files[{ shape, elements }];
    if (file.IsEmpty()) {
        std::string text = "<site>";
        for (int i = 0; i < elements; ++i)
            text += shape == Shape::deep ? "<folder name=\"f\">" : "<folder name=\"f\"></folder>";
        for (int i = 0; shape == Shape::deep && i < elements; ++i)
            text += "</folder>";
        text += "</site>";
        file = WriteFile("site-" + std::to_string(static_cast<int>(shape)) + "-" + std::to_string(elements) + ".xml", text);
    }
    return file;
}

// A record of that many items, each the only child of the one before or all at the top.
const CString& RecordFile(Shape shape, int elements)
{
    static std::map<std::pair<Shape, int>, CString> files;
    CString& file = files[{ shape, elements }];
    if (file.IsEmpty()) {
        RecordBytes record;
        record.Version(101).ItemCount(shape == Shape::deep ? 1 : static_cast<std::uint32_t>(elements));
        for (int i = 0; i < elements; ++i)
            record.Item(u"x", u"a.html", 1, shape == Shape::deep && i + 1 < elements ? 1 : 0);
        record.Fields().Breakpoints({});
        file = WriteFile("record-" + std::to_string(static_cast<int>(shape)) + "-" + std::to_string(elements) + ".bin",
            std::string(record.bytes.begin(), record.bytes.end()));
    }
    return file;
}

template <const CString& (*File)(Shape, int), int (*Inspect)(const CString&, std::string&, CString&), Shape shape>
void BM_Inspect(benchmark::State& state)
{
    const CString& file = File(shape, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string out;
        CString error;
        if (Inspect(file, out, error) != 0)
            state.SkipWithError("the inspection failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

std::string RunName(const char* name, int elements) { return std::string(name) + "/" + std::to_string(elements); }

// The rates are of the deep file's bytes.
void Register(CPeerTable& table, const CString& (*file)(Shape, int), const char* deep, void (*deepRun)(benchmark::State&),
    const char* flat, void (*flatRun)(benchmark::State&))
{
    for (int elements : kElements) {
        benchmark::RegisterBenchmark(deep, deepRun)->Arg(elements)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(flat, flatRun)->Arg(elements)->Unit(benchmark::kMillisecond);
        const auto bytes = std::filesystem::file_size(Utf16ToUtf8(file(Shape::deep, elements).View()));
        table.Add({ deep, std::to_string(elements), RunName(deep, elements), RunName(flat, elements),
            static_cast<double>(bytes), static_cast<double>(elements) });
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CPeerTable table;
    Register(table, SiteFile, "BM_InspectSiteDeep", BM_Inspect<SiteFile, InspectSite, Shape::deep>, "BM_InspectSiteFlat",
        BM_Inspect<SiteFile, InspectSite, Shape::flat>);
    Register(table, RecordFile, "BM_InspectRecordDeep", BM_Inspect<RecordFile, InspectRecord, Shape::deep>, "BM_InspectRecordFlat",
        BM_Inspect<RecordFile, InspectRecord, Shape::flat>);
    benchmark::RunSpecifiedBenchmarks(&table);
    table.Print("bytes of the deep tree's file", "flat MB/s");
    benchmark::Shutdown();
    return 0;
}
