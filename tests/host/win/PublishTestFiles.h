// Files and folders for the tests of the host's page verbs.
#pragma once

#include "HostProcess.h"

#include "platform/File.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

// The checkout (node_modules, examples) as the build saw it.
inline std::wstring SourcePath(const std::wstring& relative)
{
    const std::string root = RAMULET_SOURCE_DIR;
    return std::wstring(root.begin(), root.end()) + L"/" + relative;
}

// A fresh, empty folder for one test's files.
inline std::filesystem::path FreshFolder(const std::wstring& name)
{
    const std::filesystem::path folder = std::filesystem::path(TestFolder()) / L"host-verbs" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Empty when the file cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::string bytes;
    ReadWholeFile(path.u16string().c_str(), bytes);
    return bytes;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names of the files and folders directly in a folder.
inline std::set<std::wstring> Names(const std::filesystem::path& folder)
{
    std::set<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().wstring());
    return names;
}

using Files = std::map<std::wstring, std::string>;

// Every file below the folder by its relative name, with its size and a hash of its bytes (FNV-1a), short
// enough to read in a failure.
inline Files Snapshot(const std::filesystem::path& folder)
{
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        const std::string bytes = ReadBytes(entry.path());
        unsigned long long hash = 14695981039346656037ull;
        for (unsigned char b : bytes)
            hash = (hash ^ b) * 1099511628211ull;
        files[std::filesystem::relative(entry.path(), folder).wstring()]
            = std::to_string(bytes.size()) + " bytes, " + std::to_string(hash);
    }
    return files;
}
