// A fresh folder of the program's own under the system's temporary folder, taken away with everything in it
// when the object goes: other builds on the machine run the same tests and benchmarks at the same time.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#endif

class CTemporaryFolder {
public:
    explicit CTemporaryFolder(const std::string& prefix) : m_path(Make(prefix)) {}
    ~CTemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    CTemporaryFolder(const CTemporaryFolder&) = delete;
    CTemporaryFolder& operator=(const CTemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    static std::filesystem::path Make(const std::string& prefix)
    {
#ifdef _WIN32
        // No mkdtemp: the process id and a count, the next count when a folder of that name is left over.
        wchar_t temp[MAX_PATH + 1] = {};
        if (!::GetTempPathW(MAX_PATH + 1, temp))
            throw std::runtime_error("no temporary folder");
        const std::filesystem::path base(temp);
        const std::string stem = prefix + "-" + std::to_string(::GetCurrentProcessId()) + "-";
        for (unsigned count = 0; count < 10000; ++count) {
            const std::filesystem::path path = base / (stem + std::to_string(count));
            if (::CreateDirectoryW(path.c_str(), nullptr))
                return path;
            if (::GetLastError() != ERROR_ALREADY_EXISTS)
                break;
        }
        throw std::runtime_error("cannot make a temporary folder in " + base.string());
#else
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder " + pattern);
        return pattern;
#endif
    }

    std::filesystem::path m_path;
};
