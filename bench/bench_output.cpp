// Page texts for large menus against a copy of as many bytes into fresh room, and the stored record against
// reading its file.
// Also reports the heap that a loaded tree holds per item.
#include "extension/CorvaneExtension.h"
#include "platform/Archive.h"
#include "tests/helpers/TemporaryFolder.h"
#include "tests/model/RecordBytes.h"

#include "HeapCounter.h"
#include "PeerTable.h"
#include "PublishWork.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSizes[] = { 1000, 10000, 100000, 1000000 };
// The page texts up to this size; the record, whose time should grow in step with the items, to the largest.
constexpr int kLargestText = 100000;
constexpr int kFanOut = 10;

// A menu of n items: ten sections, each item with up to ten children, breadth first. Items with
// children are folder labels; the rest link to pages, some to a new window, some with texts to escape.
std::unique_ptr<CCorvaneExtension> MakeMenu(int n)
{
    auto ext = std::make_unique<CCorvaneExtension>();
    ext->m_Items.clear();
    std::vector<CMenuItem*> items;
    items.reserve(n);
    ext->m_Items.reserve(kFanOut);
    for (int i = 0; i < n; ++i) {
        CMenuItemArray& list = i < kFanOut ? ext->m_Items : items[(i - kFanOut) / kFanOut]->m_SubItems;
        if (list.capacity() < kFanOut)
            list.reserve(kFanOut);
        list.emplace_back();
        CMenuItem& item = list.back();
        item.m_strText.Format(i % 5 ? u"Page %d" : u"\u00DCber Page %d & more", i);
        items.push_back(&item);
    }
    for (int i = 0; i < n; ++i) {
        CMenuItem& item = *items[i];
        item.m_bExpanded = i % 2;
        if (!item.m_SubItems.empty())
            continue;
        item.m_strURL.Format(u"https://www.example.com/section%d/page%d.html", i % 97, i);
        if (i % 7 == 0)
            item.m_strTarget = u"_blank";
    }
    return ext;
}

struct Menu {
    std::unique_ptr<CCorvaneExtension> ext;
    size_t htmlBytes;
    size_t cssBytes;
    std::vector<BYTE> record;
};

Menu& MenuOf(int n)
{
    static std::map<int, Menu> menus;
    auto found = menus.find(n);
    if (found == menus.end()) {
        Menu menu { MakeMenu(n), 0, 0, {} };
        menu.htmlBytes = menu.ext->GetHtml(nullptr).GetLength() * sizeof(char16_t);
        menu.cssBytes = menu.ext->GetCSS().GetLength() * sizeof(char16_t);
        menu.record = StoredRecord(*menu.ext);
        found = menus.emplace(n, std::move(menu)).first;
    }
    return found->second;
}

void BM_GetHtml(benchmark::State& state)
{
    Menu& menu = MenuOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(menu.ext->GetHtml(nullptr));
    state.SetBytesProcessed(state.iterations() * menu.htmlBytes);
}

void BM_GetCSS(benchmark::State& state)
{
    Menu& menu = MenuOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(menu.ext->GetCSS());
    state.SetBytesProcessed(state.iterations() * menu.cssBytes);
}

void BM_StoreRecord(benchmark::State& state)
{
    Menu& menu = MenuOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CMemFile memory;
        CArchive ar(&memory, CArchive::store);
        menu.ext->Serialize(ar);
        ar.Close();
        benchmark::DoNotOptimize(memory.Data().data());
    }
    state.SetBytesProcessed(state.iterations() * menu.record.size());
}

// Each load replaces the tree the previous one made: taking it apart is part of the work, as in the host.
void BM_LoadRecord(benchmark::State& state)
{
    Menu& menu = MenuOf(static_cast<int>(state.range(0)));
    CMemFile memory(menu.record.data(), menu.record.size());
    CCorvaneExtension target;
    for (auto _ : state) {
        memory.SeekToBegin();
        CArchive ar(&memory, CArchive::load);
        target.Serialize(ar);
    }
    state.SetBytesProcessed(state.iterations() * menu.record.size());
}

// The floor for producing a text: the same number of bytes copied into room taken for it, then given back.
void BM_PeerFreshCopy(benchmark::State& state, size_t bytes)
{
    std::vector<char> source(bytes, 'x');
    for (auto _ : state) {
        std::unique_ptr<char[]> target(new char[bytes]);
        std::memcpy(target.get(), source.data(), bytes);
        benchmark::DoNotOptimize(target.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The files the benchmarks read and write, in a folder of this run's own, taken away at the end.
const CTemporaryFolder& Scratch()
{
    static const CTemporaryFolder folder("ramulet-bench-output");
    return folder;
}

std::string ScratchPath(const std::string& name) { return (Scratch() / name).string(); }

const std::string& RecordFile(int n);

// The floor for loading or storing a record: its file read into room taken for it, then given back.
void BM_PeerFread(benchmark::State& state, int n)
{
    const std::string& path = RecordFile(n);
    const size_t bytes = MenuOf(n).record.size();
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        std::unique_ptr<char[]> target(new char[bytes]);
        const size_t read = std::fread(target.get(), 1, bytes, file);
        std::fclose(file);
        if (read != bytes) {
            state.SkipWithError("the record file is short");
            break;
        }
        benchmark::DoNotOptimize(target.get());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The record of a menu of n items in a file, as the host reads it; 0 items is the default menu's record.
const std::string& RecordFile(int n)
{
    static std::map<int, std::string> files;
    std::string& path = files[n];
    if (path.empty()) {
        path = ScratchPath("record-" + std::to_string(n) + ".bin");
        CCorvaneExtension defaults;
        const std::vector<BYTE> bytes = n ? MenuOf(n).record : StoredRecord(defaults);
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    }
    return path;
}

// ./corvane publish's work natively: the record read from its file, the texts, the page, its file.
void BM_PublishNative(benchmark::State& state)
{
    const std::string& record = RecordFile(static_cast<int>(state.range(0)));
    const std::string page = ScratchPath("native-index.html");
    for (auto _ : state) {
        if (!PublishNatively(record, page)) {
            state.SkipWithError("the record cannot be published");
            break;
        }
    }
}

// The command under Wine, its start included; the default menu's record measures what every command pays.
void BM_PublishUnderWine(benchmark::State& state)
{
    if (!CanPublishUnderWine()) {
        state.SkipWithError("no Windows build (make build-windows)");
        return;
    }
    const std::string& record = RecordFile(static_cast<int>(state.range(0)));
    const std::string folder = ScratchPath("wine-" + std::to_string(state.range(0)));
    // The prefix's server up and warm, as for a command run shortly after another.
    PublishUnderWine(record, folder);
    for (auto _ : state) {
        if (!PublishUnderWine(record, folder)) {
            state.SkipWithError("./corvane publish failed");
            break;
        }
    }
}

// The name under which a run is reported: benchmark name, "/", the menu size.
std::string RunName(const char* prefix, const char* subject, int n)
{
    std::string name(prefix);
    name.append(subject).append("/").append(std::to_string(n));
    return name;
}

void RegisterBenchmarks(CPeerTable& table)
{
    struct Subject {
        const char* name;
        void (*run)(benchmark::State&);
        size_t (*bytes)(const Menu&);
    };
    const Subject subjects[] = {
        { "GetHtml", BM_GetHtml, [](const Menu& m) { return m.htmlBytes; } },
        { "GetCSS", BM_GetCSS, [](const Menu& m) { return m.cssBytes; } },
        { "StoreRecord", BM_StoreRecord, [](const Menu& m) { return m.record.size(); } },
        { "LoadRecord", BM_LoadRecord, [](const Menu& m) { return m.record.size(); } },
    };
    // Texts against a fresh copy of as many bytes; the record against reading its file.
    for (const Subject& subject : subjects) {
        const bool record = subject.run == BM_StoreRecord || subject.run == BM_LoadRecord;
        for (int n : kSizes) {
            if (n > kLargestText && !record)
                continue;
            const size_t bytes = subject.bytes(MenuOf(n));
            const std::string peer = RunName(record ? "PeerFread" : "PeerFreshCopy", subject.name, n);
            benchmark::RegisterBenchmark(subject.name, subject.run)->Arg(n)->Unit(benchmark::kMicrosecond);
            if (record)
                benchmark::RegisterBenchmark(peer.c_str(), BM_PeerFread, n)->Unit(benchmark::kMicrosecond);
            else
                benchmark::RegisterBenchmark(peer.c_str(), BM_PeerFreshCopy, bytes)->Unit(benchmark::kMicrosecond);
            table.Add({ subject.name, std::to_string(n), RunName("", subject.name, n), peer, static_cast<double>(bytes),
                static_cast<double>(n) });
        }
    }
    // Publishing 100,000 items under Wine beside the same work natively; what the command pays anyway (Wine's
    // start, the support files) is taken off by the run with the default menu.
    // The command's time is a child's: the benchmarks go by the clock.
    constexpr int kPublished = 100000;
    constexpr int kRuns = 5;
    const auto name = [](const char* subject, int n) { return RunName("", subject, n) + "/iterations:5/real_time"; };
    benchmark::RegisterBenchmark("PublishNative", BM_PublishNative)->Arg(kPublished)->Iterations(kRuns)->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    for (int n : { 0, kPublished }) {
        benchmark::RegisterBenchmark("PublishUnderWine", BM_PublishUnderWine)->Arg(n)->Iterations(kRuns)->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    table.Add({ "PublishUnderWine", std::to_string(kPublished), name("PublishUnderWine", kPublished),
        name("PublishNative", kPublished), static_cast<double>(MenuOf(kPublished).record.size()),
        static_cast<double>(kPublished), name("PublishUnderWine", 0) });
}

void PrintHeapPerItem()
{
    if (!CHeapCounter::Available()) {
        std::printf("\nheap bytes are counted only in a build without sanitizers (make bench)\n");
        return;
    }
    std::printf("\n%8s %18s %18s %14s\n", "items", "heap bytes/item", "stored bytes/item", "difference");
    for (int n : kSizes) {
        const Menu& menu = MenuOf(n);
        CMemFile memory(menu.record.data(), menu.record.size());
        CCorvaneExtension target;
        target.m_Items.clear();
        // What the tree holds once the archive is gone.
        CHeapCounter counter;
        {
            CArchive ar(&memory, CArchive::load);
            target.Serialize(ar);
        }
        counter.Stop();
        const double heap = static_cast<double>(counter.Bytes()) / n;
        const double stored = static_cast<double>(menu.record.size()) / n;
        std::printf("%8d %18.1f %18.1f %14.1f\n", n, heap, stored, heap - stored);
    }
    std::printf("sizeof(CMenuItem) = %zu\n", sizeof(CMenuItem));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CPeerTable table;
    RegisterBenchmarks(table);
    benchmark::RunSpecifiedBenchmarks(&table);
    table.Print("bytes produced or read (UTF-16 for the texts)", "peer MB/s");
    PrintHeapPerItem();
    benchmark::Shutdown();
    return 0;
}
