#include "PendingPublish.h"

#include "platform/Unicode.h"
#include "shared/StagingFolderFormat.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path PathOf(const CString& text)
{
    std::u16string path(text.View());
#ifndef _WIN32
    // The module writes "\" between folders on every platform.
    for (char16_t& c : path) {
        if (c == u'\\')
            c = u'/';
    }
#endif
    return fs::path(path);
}

CString TextOf(const fs::path& path) { return CString(path.u16string().c_str()); }

bool IsStagingFolderName(const std::u16string& name)
{
    const std::u16string_view prefix = kStagingFolderPrefix;
    if (name.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char16_t c = name[i] >= u'A' && name[i] <= u'Z' ? static_cast<char16_t>(name[i] + 32) : name[i];
        if (c != prefix[i])
            return false;
    }
    return IsStagingSuffix(std::u16string_view(name).substr(prefix.size()));
}

// A plain file, not a link, reached and read only as far as the marker's size.
bool HasMarker(const fs::path& folder)
{
    std::error_code error;
    const fs::path marker = folder / std::u16string(kStagingMarkerName);
    if (!fs::is_regular_file(fs::symlink_status(marker, error)) || fs::file_size(marker, error) != kStagingMarkerText.size())
        return false;
    std::string bytes(kStagingMarkerText.size(), '\0');
    std::ifstream(marker, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes == kStagingMarkerText;
}

} // namespace

CString PendingPublishProblem(const CString& path)
{
    std::error_code error;
    const fs::path full = fs::absolute(PathOf(path), error);
    if (error)
        return CString();
    const fs::path folder = full.parent_path();
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path staging = entry->path();
        if (!IsStagingFolderName(staging.filename().u16string()) || !fs::is_directory(fs::symlink_status(staging, error))
            || !HasMarker(staging) || !fs::exists(fs::symlink_status(staging / std::u16string(kStagingJournalName), error)))
            continue;
        CString problem;
        problem.Format(u"%s: not written: a publish into %s is unfinished (%s); let it end, or publish into the folder "
                       u"again to undo it",
            TextOf(full), TextOf(folder), TextOf(staging));
        return problem;
    }
    return CString();
}
