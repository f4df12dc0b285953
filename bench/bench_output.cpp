// Page texts for large menus against a copy of as many bytes into fresh room, and the stored record against
// reading its file, each for a menu of regular shape built in code and one of random shape as a load leaves
// it. Also reports the heap that a loaded tree holds per item.
#include "extension/CorvaneExtension.h"
#include "platform/Archive.h"
#include "platform/FileLayer.h"
#include "platform/FileSystem.h"
#include "tests/helpers/TemporaryFolder.h"
#include "tests/model/RecordBytes.h"

#include "HeapCounter.h"
#include "PeerTable.h"
#include "PublishWork.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSizes[] = { 1000, 10000, 100000, 1000000 };
// The page texts up to this size; the record, whose time should grow in step with the items, to the largest.
constexpr int kLargestText = 100000;
constexpr int kFanOut = 10;

enum Shape { kRegular, kRandom };
const char* const kShapeNames[] = { "", " random" };

// A menu of n items. Regular: ten sections, each item with up to ten children, breadth first, built in code.
// Random: breadth first too, each item with one to six children (3.5 on average), and then stored and loaded,
// so that its memory lies as a load leaves it. Items with children are folder labels; the rest link to pages,
// some to a new window, some with texts to escape.
std::unique_ptr<CCorvaneExtension> MakeMenu(int n, Shape shape)
{
    auto ext = std::make_unique<CCorvaneExtension>();
    ext->m_Items.clear();
    std::vector<CMenuItem*> items;
    items.reserve(n);
    ext->m_Items.reserve(kFanOut);
    std::mt19937 random(20270103);
    std::uniform_int_distribution<int> children(1, 6);
    size_t parent = 0;
    int left = shape == kRandom ? children(random) : kFanOut;
    for (int i = 0; i < n; ++i) {
        if (i >= kFanOut && left == 0) {
            ++parent;
            left = shape == kRandom ? children(random) : kFanOut;
        }
        CMenuItemArray& list = i < kFanOut ? ext->m_Items : items[parent]->m_SubItems;
        // Room for all of them at once: the items are kept by address.
        if (i >= kFanOut && list.empty())
            list.reserve(left);
        if (i >= kFanOut)
            --left;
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
    if (shape == kRandom) {
        const std::vector<BYTE> record = StoredRecord(*ext);
        auto loaded = std::make_unique<CCorvaneExtension>();
        CMemFile memory(record.data(), record.size());
        CArchive ar(&memory, CArchive::load);
        loaded->Serialize(ar);
        return loaded;
    }
    return ext;
}

struct Menu {
    std::unique_ptr<CCorvaneExtension> ext;
    size_t htmlBytes;
    size_t cssBytes;
    std::vector<BYTE> record;
};

Menu& MenuOf(int n, Shape shape)
{
    static std::map<std::pair<int, Shape>, Menu> menus;
    auto found = menus.find({ n, shape });
    if (found == menus.end()) {
        Menu menu { MakeMenu(n, shape), 0, 0, {} };
        menu.htmlBytes = menu.ext->GetHtml(nullptr).GetLength() * sizeof(char16_t);
        menu.cssBytes = menu.ext->GetCSS().GetLength() * sizeof(char16_t);
        menu.record = StoredRecord(*menu.ext);
        found = menus.emplace(std::make_pair(n, shape), std::move(menu)).first;
    }
    return found->second;
}

void BM_GetHtml(benchmark::State& state)
{
    Menu& menu = MenuOf(static_cast<int>(state.range(0)), static_cast<Shape>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(menu.ext->GetHtml(nullptr));
    state.SetBytesProcessed(state.iterations() * menu.htmlBytes);
}

void BM_GetCSS(benchmark::State& state)
{
    Menu& menu = MenuOf(static_cast<int>(state.range(0)), static_cast<Shape>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(menu.ext->GetCSS());
    state.SetBytesProcessed(state.iterations() * menu.cssBytes);
}

void BM_StoreRecord(benchmark::State& state)
{
    Menu& menu = MenuOf(static_cast<int>(state.range(0)), static_cast<Shape>(state.range(1)));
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
    Menu& menu = MenuOf(static_cast<int>(state.range(0)), static_cast<Shape>(state.range(1)));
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

const std::string& RecordFile(int n, Shape shape = kRegular);

// The floor for loading a record: its file read into room taken for it, then given back.
void BM_PeerFread(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Shape shape = static_cast<Shape>(state.range(1));
    const std::string& path = RecordFile(n, shape);
    const size_t bytes = MenuOf(n, shape).record.size();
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

// The floor for storing a record into a file: its bytes written with fwrite.
void BM_PeerFwrite(benchmark::State& state)
{
    const Menu& menu = MenuOf(static_cast<int>(state.range(0)), static_cast<Shape>(state.range(1)));
    const std::string path = ScratchPath("fwrite.bin");
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const size_t written = std::fwrite(menu.record.data(), 1, menu.record.size(), file);
        if (std::fclose(file) != 0 || written != menu.record.size()) {
            state.SkipWithError("the record file cannot be written");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * menu.record.size());
}

// The host's store: through the archive's buffer into a new file beside the target, on the disk, then in the
// target's place.
void BM_StoreRecordFile(benchmark::State& state)
{
    const Menu& menu = MenuOf(static_cast<int>(state.range(0)), static_cast<Shape>(state.range(1)));
    const std::u16string path = std::filesystem::path(ScratchPath("stored.bin")).u16string();
    for (auto _ : state) {
        CFileBeside file;
        if (!file.OpenBeside(path.c_str()).IsEmpty()) {
            state.SkipWithError("the record file cannot be written");
            break;
        }
        CArchive ar(&file, CArchive::store);
        menu.ext->Serialize(ar);
        ar.Close();
        if (file.Commit().end != FileWriteResult::written) {
            state.SkipWithError("the record file cannot be written");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * menu.record.size());
}

// The same bytes written as safely: beside the target, on the disk, then in its place.
void BM_PeerWriteBeside(benchmark::State& state)
{
    const Menu& menu = MenuOf(static_cast<int>(state.range(0)), static_cast<Shape>(state.range(1)));
    const std::u16string path = std::filesystem::path(ScratchPath("beside.bin")).u16string();
    const std::string_view bytes(reinterpret_cast<const char*>(menu.record.data()), menu.record.size());
    for (auto _ : state) {
        if (AfxWriteFileBeside(path.c_str(), bytes).end != FileWriteResult::written) {
            state.SkipWithError("the record file cannot be written");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * menu.record.size());
}

// The store's own cost: streamed through the archive's buffer into a file, without putting it on the disk.
void BM_StoreRecordStreamed(benchmark::State& state)
{
    const Menu& menu = MenuOf(static_cast<int>(state.range(0)), static_cast<Shape>(state.range(1)));
    const std::u16string path = std::filesystem::path(ScratchPath("streamed.bin")).u16string();
    for (auto _ : state) {
        CFile file;
        if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite)) {
            state.SkipWithError("the record file cannot be written");
            break;
        }
        CArchive ar(&file, CArchive::store);
        menu.ext->Serialize(ar);
        ar.Close();
        file.Close();
    }
    state.SetBytesProcessed(state.iterations() * menu.record.size());
}

// The host's load: the record read from its file as the archive takes it, replacing the tree loaded before.
void BM_LoadRecordFile(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::u16string path = std::filesystem::path(RecordFile(n, static_cast<Shape>(state.range(1)))).u16string();
    CCorvaneExtension target;
    for (auto _ : state) {
        CInputFile file;
        unsigned char start[4];
        if (!file.OpenUpTo(path.c_str(), kMaxInputFileBytes).IsEmpty() || file.ReadStart(start, sizeof start) != sizeof start) {
            state.SkipWithError("the record file cannot be read");
            break;
        }
        CArchive ar(&file, CArchive::load);
        target.Serialize(ar);
    }
    state.SetBytesProcessed(state.iterations() * MenuOf(n, static_cast<Shape>(state.range(1))).record.size());
}

// The record of a menu of n items in a file, as the host reads it; 0 items is the default menu's record.
const std::string& RecordFile(int n, Shape shape)
{
    static std::map<std::pair<int, Shape>, std::string> files;
    std::string& path = files[{ n, shape }];
    if (path.empty()) {
        path = ScratchPath("record-" + std::to_string(n) + (shape == kRandom ? "-random" : "") + ".bin");
        CCorvaneExtension defaults;
        const std::vector<BYTE> bytes = n ? MenuOf(n, shape).record : StoredRecord(defaults);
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

// The name under which a run is reported: benchmark name, "/", the menu size, "/", the shape.
std::string RunName(const char* prefix, const char* subject, int n, Shape shape)
{
    std::string name(prefix);
    name.append(subject).append("/").append(std::to_string(n)).append("/").append(std::to_string(shape));
    return name;
}

std::string RunName(const char* prefix, const char* subject, int n)
{
    std::string name(prefix);
    name.append(subject).append("/").append(std::to_string(n));
    return name;
}

// The heap as a fresh process has it: the freed memory of the runs before given back, so that a large run
// and its peer meet the same heap in every repetition, whatever ran before.
void FreshHeap(const benchmark::State&) { malloc_trim(0); }

void RegisterBenchmarks(CPeerTable& table)
{
    struct Subject {
        const char* name;
        void (*run)(benchmark::State&);
        const char* peer;
        void (*peerRun)(benchmark::State&);
        bool record;
    };
    const Subject subjects[] = {
        { "GetHtml", BM_GetHtml, "PeerFreshCopy", nullptr, false },
        { "GetCSS", BM_GetCSS, "PeerFreshCopy", nullptr, false },
        { "StoreRecord", BM_StoreRecord, "PeerFread", BM_PeerFread, true },
        { "StoreRecordStreamed", BM_StoreRecordStreamed, "PeerFwrite", BM_PeerFwrite, true },
        { "StoreRecordFile", BM_StoreRecordFile, "PeerWriteBeside", BM_PeerWriteBeside, true },
        { "LoadRecord", BM_LoadRecord, "PeerFread", BM_PeerFread, true },
        { "LoadRecordFile", BM_LoadRecordFile, "PeerFread", BM_PeerFread, true },
    };
    // Texts against a fresh copy of as many bytes; the record against reading or writing its file.
    for (Shape shape : { kRegular, kRandom }) {
        for (const Subject& subject : subjects) {
            if (shape == kRandom && subject.run == BM_GetCSS)
                continue;
            for (int n : kSizes) {
                if (n > kLargestText && !subject.record)
                    continue;
                const Menu& menu = MenuOf(n, shape);
                const size_t bytes = subject.record ? menu.record.size() : subject.run == BM_GetHtml ? menu.htmlBytes : menu.cssBytes;
                const std::string peerName = std::string(subject.peer) + subject.name;
                auto* own = benchmark::RegisterBenchmark(subject.name, subject.run)->Args({ n, shape })->Unit(benchmark::kMicrosecond);
                benchmark::internal::Benchmark* peer = nullptr;
                if (subject.peerRun)
                    peer = benchmark::RegisterBenchmark(peerName.c_str(), subject.peerRun)->Args({ n, shape });
                else
                    peer = benchmark::RegisterBenchmark(peerName.c_str(), BM_PeerFreshCopy, bytes)->Args({ n, shape });
                peer->Unit(benchmark::kMicrosecond);
                if (n == kSizes[std::size(kSizes) - 1]) {
                    own->Setup(FreshHeap);
                    peer->Setup(FreshHeap);
                }
                table.Add({ std::string(subject.name) + kShapeNames[shape], std::to_string(n),
                    RunName("", subject.name, n, shape), RunName("", peerName.c_str(), n, shape),
                    static_cast<double>(bytes), static_cast<double>(n) });
            }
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
        name("PublishNative", kPublished), static_cast<double>(MenuOf(kPublished, kRegular).record.size()),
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
        const Menu& menu = MenuOf(n, kRegular);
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
