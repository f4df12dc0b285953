// The example project (examples/) as the host hands it to a tree menu: its site structure and its record.
#pragma once

#include "model/MenuSettings.h"
#include "model/SettingsRecord.h"
#include "platform/File.h"
#include "platform/Unicode.h"
#include "site/XmlDocument.h"
#include "tests/platform/ArchiveBytes.h"

#include <string>
#include <vector>

inline std::vector<std::uint8_t> ReadDemoFile(const char* name)
{
    std::string bytes;
    ReadWholeFile(Utf8ToUtf16(std::string(RAMULET_SOURCE_DIR "/examples/") + name), bytes);
    return { bytes.begin(), bytes.end() };
}

inline void LoadDemoSite(CXmlDocument& site)
{
    const std::vector<std::uint8_t> bytes = ReadDemoFile("site.xml");
    CString text;
    size_t bad = 0;
    DecodeTextFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), text, bad);
    site.Parse(text);
}

inline void LoadDemoRecord(CMenuSettings& settings)
{
    RecordProgress progress;
    LoadFrom(ReadDemoFile("menu-record.bin"), [&](CArchive& ar) { LoadRecord(ar, settings, progress); });
}
