#include "PublishWork.h"

#include "extension/CorvaneExtension.h"
#include "host/publish/PublishedPage.h"
#include "platform/Archive.h"
#include "platform/Unicode.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

const char16_t kId[] = u"TreeMenu1";

CString WithId(CString text)
{
    text.Replace(u"$ID$", kId);
    return text;
}

} // namespace

bool PublishNatively(const std::string& record, const std::string& page)
{
    CCorvaneExtension object;
    CFile file;
    if (!file.Open(Utf8ToUtf16(record), CFile::modeRead))
        return false;
    {
        CArchive ar(&file, CArchive::load);
        object.Serialize(ar);
    }
    PageParts parts;
    parts.id = kId;
    parts.html = WithId(object.GetHtml(u""));
    parts.css = WithId(object.GetCSS());
    parts.script = WithId(object.GetDocumentReadyScript());
    CStringArray resources;
    object.IncludeResource(resources);
    // The host looks at every link once, for local files to publish and for links that run script.
    int local = 0;
    for (int i = 0, count = object.GetURLCount(); i < count; ++i)
        local += object.GetURL(i).Find(u"file://") == 0;
    if (local)
        return false;
    const std::string bytes = Utf16ToUtf8(ComposePage(parts).View());
    std::ofstream out(page, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool CanPublishUnderWine() { return std::filesystem::exists(RAMULET_SOURCE_DIR "/build/windows/bin/corvane-host.exe"); }

bool PublishUnderWine(const std::string& record, const std::string& folder)
{
    if (!CanPublishUnderWine())
        return false;
    const std::string command = "\"" RAMULET_SOURCE_DIR "/corvane\" publish --out \"" + folder + "\" --record \"" + record
        + "\" >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}
