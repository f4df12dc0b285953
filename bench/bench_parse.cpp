// Site structure parsing and a walk over every element reading its name, "name" and "url", against
// pugixml's DOM parser doing the same on the same generated site texts, and RapidXML's; built natively and
// for Windows, where the peer is RapidXML (pugixml is built for Linux only), on the heap the product runs on.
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
#if __has_include(<rapidxml/rapidxml.hpp>)
#include <rapidxml/rapidxml.hpp>
#define RAMULET_BENCH_RAPIDXML 1
#endif
#endif

#include <cstdio>
#include <cstring>
#include <initializer_list>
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

// Rates count the text in UTF-8, the form a host keeps on disk; both sides parse the same UTF-16 text.
double Utf8Bytes(int megabytes)
{
    static std::map<int, double> bytes;
    double& found = bytes[megabytes];
    if (found == 0)
        found = static_cast<double>(Utf16ToUtf8(SiteText(megabytes)).size());
    return found;
}

size_t ElementsOf(int megabytes);

// A peer that met another number of elements parsed another text: its time would mean nothing.
void Report(benchmark::State& state, size_t elements)
{
    const int megabytes = static_cast<int>(state.range(0));
    if (elements != ElementsOf(megabytes))
        state.SkipWithError("the walk met another number of elements than the document holds");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Utf8Bytes(megabytes)));
    state.counters["elements"] = static_cast<double>(elements);
}

// Every element below the root, walked as the dialogs walk them, reading its name and its "name" and "url"
// attributes; the number of elements, and the units read, so that nothing is left unread.
size_t WalkElements(CXmlNode& root, size_t& units)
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
        units += next->m_strName.GetLength() + next->AttributeView(u"name").size() + next->AttributeView(u"url").size();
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
        size_t units = 0;
        found = counts.emplace(megabytes, WalkElements(doc.m_Root, units)).first;
    }
    return found->second;
}

// A new document each time, parsed, walked and taken apart, as pugixml below.
void BM_ParseWalk(benchmark::State& state)
{
    const CString source(SiteText(state.range(0)));
    size_t elements = 0;
    for (auto _ : state) {
        CXmlDocument doc;
        doc.Parse(source);
        size_t units = 0;
        elements = WalkElements(doc.m_Root, units);
        benchmark::DoNotOptimize(units);
    }
    Report(state, elements);
}

// The same document parsing again, as an object does on each SetSiteStructure, and walked.
void BM_ParseWalkAgain(benchmark::State& state)
{
    const CString source(SiteText(state.range(0)));
    CXmlDocument doc;
    size_t elements = 0;
    for (auto _ : state) {
        doc.Parse(source);
        size_t units = 0;
        elements = WalkElements(doc.m_Root, units);
        benchmark::DoNotOptimize(units);
    }
    Report(state, elements);
}

#ifdef RAMULET_BENCH_PUGIXML
size_t WalkPugixml(const pugi::xml_node& root, size_t& bytes)
{
    size_t count = 0;
    for (pugi::xml_node node = root.first_child(); node;) {
        if (node.type() == pugi::node_element) {
            ++count;
            bytes += std::strlen(node.name()) + std::strlen(node.attribute("name").value())
                + std::strlen(node.attribute("url").value());
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling() && node != root)
            node = node.parent();
        if (!node || node == root)
            break;
        node = node.next_sibling();
    }
    return count;
}

// pugixml keeps UTF-8 internally: from UTF-16 it converts first, as it would have to from the host's text.
void BM_PugixmlWalk(benchmark::State& state)
{
    const std::u16string& text = SiteText(state.range(0));
    size_t elements = 0;
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(text.data(), text.size() * sizeof(char16_t), pugi::parse_default, pugi::encoding_utf16_le);
        size_t bytes = 0;
        elements = WalkPugixml(doc.document_element(), bytes);
        benchmark::DoNotOptimize(bytes);
    }
    Report(state, elements);
}

// The same from UTF-8, which needs no conversion.
void BM_PugixmlUtf8Walk(benchmark::State& state)
{
    const std::string utf8 = Utf16ToUtf8(SiteText(state.range(0)));
    size_t elements = 0;
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
        size_t bytes = 0;
        elements = WalkPugixml(doc.document_element(), bytes);
        benchmark::DoNotOptimize(bytes);
    }
    Report(state, elements);
}
#endif

#ifdef RAMULET_BENCH_RAPIDXML
size_t WalkRapidxml(const rapidxml::xml_node<>* root, size_t& bytes)
{
    size_t count = 0;
    std::vector<const rapidxml::xml_node<>*> open { root };
    const rapidxml::xml_node<>* next = root->first_node();
    while (!open.empty()) {
        if (!next) {
            const rapidxml::xml_node<>* done = open.back();
            open.pop_back();
            next = open.empty() ? nullptr : done->next_sibling();
            continue;
        }
        if (next->type() != rapidxml::node_element) {
            next = next->next_sibling();
            continue;
        }
        ++count;
        const rapidxml::xml_attribute<>* name = next->first_attribute("name");
        const rapidxml::xml_attribute<>* url = next->first_attribute("url");
        bytes += next->name_size() + (name ? name->value_size() : 0) + (url ? url->value_size() : 0);
        if (next->first_node()) {
            open.push_back(next);
            next = next->first_node();
        } else {
            next = next->next_sibling();
        }
    }
    return count;
}

// RapidXML reads UTF-8 (as UTF-16 it looks only at each unit's low byte, so "<" hides in U+D83C), and parses in
// place: the conversion from the host's text is the copy it needs, as the document's copy of the source is ours.
void BM_RapidxmlWalk(benchmark::State& state)
{
    const std::u16string& text = SiteText(state.range(0));
    size_t elements = 0;
    for (auto _ : state) {
        std::string utf8 = Utf16ToUtf8(text);
        rapidxml::xml_document<> doc;
        doc.parse<0>(utf8.data());
        size_t bytes = 0;
        elements = WalkRapidxml(doc.first_node(), bytes);
        benchmark::DoNotOptimize(bytes);
    }
    Report(state, elements);
}

// The same from a UTF-8 copy made outside the timing, which needs no conversion.
void BM_RapidxmlUtf8Walk(benchmark::State& state)
{
    const std::string utf8 = Utf16ToUtf8(SiteText(state.range(0)));
    size_t elements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string copy = utf8;
        state.ResumeTiming();
        rapidxml::xml_document<> doc;
        doc.parse<0>(copy.data());
        size_t bytes = 0;
        elements = WalkRapidxml(doc.first_node(), bytes);
        benchmark::DoNotOptimize(bytes);
    }
    Report(state, elements);
}
#endif

std::string RunName(const char* name, int megabytes) { return std::string(name) + "/" + std::to_string(megabytes); }

void Register(const char* name, void (*run)(benchmark::State&))
{
    for (int megabytes : kMegabytes)
        benchmark::RegisterBenchmark(name, run)->Arg(megabytes)->Unit(benchmark::kMillisecond);
}

void AddRows(CPeerTable& table, std::initializer_list<const char*> subjects, const char* peer)
{
    for (const char* subject : subjects) {
        for (int megabytes : kMegabytes) {
            table.Add({ subject, std::to_string(megabytes) + " MB", RunName(subject, megabytes), RunName(peer, megabytes),
                Utf8Bytes(megabytes), static_cast<double>(ElementsOf(megabytes)) });
        }
    }
}

// Every measure against the peer's parse and walk of the same UTF-16 text, the form the host hands over:
// pugixml's where it is built, else RapidXML's. The name of the peer's column.
const char* RegisterBenchmarks(CPeerTable& table)
{
    Register("BM_ParseWalk", BM_ParseWalk);
    Register("BM_ParseWalkAgain", BM_ParseWalkAgain);
#ifdef RAMULET_BENCH_RAPIDXML
    Register("BM_RapidxmlWalk", BM_RapidxmlWalk);
    Register("BM_RapidxmlUtf8Walk", BM_RapidxmlUtf8Walk);
#endif
#ifdef RAMULET_BENCH_PUGIXML
    Register("BM_PugixmlWalk", BM_PugixmlWalk);
    Register("BM_PugixmlUtf8Walk", BM_PugixmlUtf8Walk);
    AddRows(table, { "BM_ParseWalk", "BM_ParseWalkAgain", "BM_PugixmlUtf8Walk" }, "BM_PugixmlWalk");
#ifdef RAMULET_BENCH_RAPIDXML
    AddRows(table, { "BM_RapidxmlWalk", "BM_RapidxmlUtf8Walk" }, "BM_PugixmlWalk");
#endif
    return "pugixml MB/s";
#elif defined(RAMULET_BENCH_RAPIDXML)
    AddRows(table, { "BM_ParseWalk", "BM_ParseWalkAgain", "BM_RapidxmlUtf8Walk" }, "BM_RapidxmlWalk");
    return "RapidXML MB/s";
#else
    return "peer MB/s";
#endif
}

// What a parsed document holds, once parsing is over, per element.
void PrintHeapPerElement()
{
    if (!CHeapCounter::Available()) {
        std::printf("\nheap bytes are counted only in a native build without sanitizers (make bench)\n");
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
    const char* peer = RegisterBenchmarks(table);
    benchmark::RunSpecifiedBenchmarks(&table);
    table.Print("UTF-8 megabytes of the text", peer);
    PrintHeapPerElement();
    benchmark::Shutdown();
    return 0;
}
