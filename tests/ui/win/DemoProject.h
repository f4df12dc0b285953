// The example project (examples/) as the host hands it to a tree menu: its site structure and its record.
#pragma once

#include "model/MenuSettings.h"
#include "model/SettingsRecord.h"
#include "site/XmlDocument.h"
#include "tests/platform/ArchiveBytes.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<std::uint8_t> ReadDemoFile(const char* name)
{
    std::ifstream file(std::string(RAMULET_SOURCE_DIR "/examples/") + name, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

inline void LoadDemoSite(CXmlDocument& site)
{
    const std::vector<std::uint8_t> utf8 = ReadDemoFile("site.xml");
    std::u16string text(utf8.size(), u'\0');
    text.resize(static_cast<size_t>(::MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(utf8.data()),
        static_cast<int>(utf8.size()), reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()))));
    site.Parse(text.c_str());
}

inline void LoadDemoRecord(CMenuSettings& settings)
{
    RecordProgress progress;
    LoadFrom(ReadDemoFile("menu-record.bin"), [&](CArchive& ar) { LoadRecord(ar, settings, progress); });
}
