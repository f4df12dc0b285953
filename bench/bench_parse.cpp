// Site structure parsing against pugixml's DOM parser on the same generated site texts.
// Also reports the heap that a parsed document holds per element, beside pugixml's.
#include "platform/Unicode.h"
#include "site/XmlDocument.h"
#include "tests/site/SiteTextGenerator.h"

#include "HeapCounter.h"
#include "PeerTable.h"

#include <benchmark/benchmark.h>
#ifdef __has_include
#if __has_include(<pugixml.hpp>)
#include <pugixml.hpp>
#define RAMULET_BENCH_PUGIXML 1
#endif
#endif

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMegabytes[] = { 1, 10 };

// Characters of each text: about 1 MB and 10 MB in the UTF-8 form a host would keep on disk.
const std::u16string& SiteText(size_t megabytes)
{
    static std::map<size_t, std::u16string> texts;
    std::u16string& text = texts[megabytes];
    if (text.empty())
        text = CSiteTextGenerator(megabytes).Generate(megabytes * 1000 * 1000 * 24 / 25, 6);
    return text;
}

double TextBytes(int megabytes) { return static_cast<double>(SiteText(megabytes).size() * sizeof(char16_t)); }

void Report(benchmark::State& state, const std::u16string& text)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * sizeof(char16_t)));
    state.counters["MB_utf8"] = static_cast<double>(Utf16ToUtf8(text).size()) / 1e6;
}

// Elements below the root, walked as the dialogs walk them.
size_t CountElements(CXmlNode& root)
{
    size_t count = 0;
    std::vector<CXmlNode*> open { &root };
    CXmlNode* next = root.GetFirstChild();
    while (!open.empty()) {
        if (!next) {
            open.pop_back();
            if (!open.empty())
                next = open.back()->GetNextChild();
            continue;
        }
        ++count;
        open.push_back(next);
        next = next->GetFirstChild();
    }
    return count;
}

size_t ElementsOf(int megabytes)
{
    static std::map<int, size_t> counts;
    auto found = counts.find(megabytes);
    if (found == counts.end()) {
        CXmlDocument doc;
        doc.Parse(CString(SiteText(megabytes)));
        found = counts.emplace(megabytes, CountElements(doc.m_Root)).first;
    }
    return found->second;
}

void BM_Parse(benchmark::State& state)
{
    const std::u16string& text = SiteText(state.range(0));
    const CString source(text);
    // A new document each time, as for pugixml below: parsing and taking the tree apart both count.
    for (auto _ : state) {
        CXmlDocument doc;
        doc.Parse(source);
        benchmark::DoNotOptimize(doc.m_Root.GetFirstChild());
    }
    Report(state, text);
}

// The same document parsing again, as an object does on each SetSiteStructure.
void BM_ParseAgain(benchmark::State& state)
{
    const std::u16string& text = SiteText(state.range(0));
    const CString source(text);
    CXmlDocument doc;
    for (auto _ : state) {
        doc.Parse(source);
        benchmark::DoNotOptimize(doc.m_Root.GetFirstChild());
    }
    Report(state, text);
}

#ifdef RAMULET_BENCH_PUGIXML
// pugixml keeps UTF-8 internally: from UTF-16 it converts first, as it would have to from the host's text.
void BM_PugixmlUtf16(benchmark::State& state)
{
    const std::u16string& text = SiteText(state.range(0));
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(text.data(), text.size() * sizeof(char16_t), pugi::parse_default, pugi::encoding_utf16_le);
        benchmark::DoNotOptimize(doc.first_child());
    }
    Report(state, text);
}

void BM_PugixmlUtf8(benchmark::State& state)
{
    const std::u16string& text = SiteText(state.range(0));
    const std::string utf8 = Utf16ToUtf8(text);
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
        benchmark::DoNotOptimize(doc.first_child());
    }
    Report(state, text);
}
#endif

std::string RunName(const char* name, int megabytes) { return std::string(name) + "/" + std::to_string(megabytes); }

void Register(const char* name, void (*run)(benchmark::State&))
{
    for (int megabytes : kMegabytes)
        benchmark::RegisterBenchmark(name, run)->Arg(megabytes)->Unit(benchmark::kMillisecond);
}

// Every measure against pugixml's parse of the same UTF-16 text, the form the host hands over.
void RegisterBenchmarks(CPeerTable& table)
{
    Register("BM_Parse", BM_Parse);
    Register("BM_ParseAgain", BM_ParseAgain);
#ifdef RAMULET_BENCH_PUGIXML
    Register("BM_PugixmlUtf16", BM_PugixmlUtf16);
    Register("BM_PugixmlUtf8", BM_PugixmlUtf8);
    for (const char* subject : { "BM_Parse", "BM_ParseAgain", "BM_PugixmlUtf8" }) {
        for (int megabytes : kMegabytes) {
            table.Add({ subject, std::to_string(megabytes) + " MB", RunName(subject, megabytes),
                RunName("BM_PugixmlUtf16", megabytes), TextBytes(megabytes),
                static_cast<double>(ElementsOf(megabytes)) });
        }
    }
#endif
}

// What a parsed document holds, once parsing is over, per element.
void PrintHeapPerElement()
{
    if (!CHeapCounter::Available()) {
        std::printf("\nheap bytes are counted only in a build without sanitizers (make bench)\n");
        return;
    }
    std::printf("\n%8s %10s %20s %20s\n", "size", "elements", "heap bytes/element", "pugixml bytes/element");
    for (int megabytes : kMegabytes) {
        const std::u16string& text = SiteText(megabytes);
        const CString source(text);
        const double elements = static_cast<double>(ElementsOf(megabytes));
        auto doc = std::make_unique<CXmlDocument>();
        CHeapCounter ours;
        doc->Parse(source);
        ours.Stop();
        double peer = 0;
#ifdef RAMULET_BENCH_PUGIXML
        {
            auto pugi = std::make_unique<pugi::xml_document>();
            CHeapCounter theirs;
            pugi->load_buffer(text.data(), text.size() * sizeof(char16_t), pugi::parse_default, pugi::encoding_utf16_le);
            theirs.Stop();
            peer = static_cast<double>(theirs.Bytes()) / elements;
        }
#endif
        std::printf("%5d MB %10.0f %20.1f %20.1f\n", megabytes, elements, static_cast<double>(ours.Bytes()) / elements,
            peer);
    }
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
    table.Print("pugixml MB/s");
    PrintHeapPerElement();
    benchmark::Shutdown();
    return 0;
}
