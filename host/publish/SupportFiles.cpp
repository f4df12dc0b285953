#include "host/publish/SupportFiles.h"

#include "host/files/FileBytes.h"
#include "host/common/HostError.h"

namespace {

struct SupportFileSource {
    const char16_t* name;
    const char16_t* path;
};

const SupportFileSource kSupportFiles[] = {
    { u"jquery-1.12.4.min.js", u"jquery\\dist\\jquery.min.js" },
    { u"fontawesome-webfont.ttf", u"font-awesome\\fonts\\fontawesome-webfont.ttf" },
    { u"fontawesome-webfont.woff2", u"font-awesome\\fonts\\fontawesome-webfont.woff2" },
};

} // namespace

const char16_t kIconFontFile[] = u"fontawesome-webfont.ttf";
const char16_t kIconFontWoff2File[] = u"fontawesome-webfont.woff2";

std::vector<PublishedFile> ReadSupportFiles(const CStringArray& names, const CString& assets)
{
    std::vector<PublishedFile> files;
    for (int i = 0; i < names.GetSize(); ++i) {
        const SupportFileSource* source = nullptr;
        for (const SupportFileSource& candidate : kSupportFiles) {
            if (names[i] == candidate.name)
                source = &candidate;
        }
        if (!source) {
            CString message;
            message.Format(u"publish: the host has no support file \"%s\"", names[i]);
            throw HostError { message };
        }
        files.push_back({ names[i], ReadFileBytes(assets + u"\\" + source->path, u"support file") });
    }
    return files;
}

std::string ReadIconFontStyleSheet(const CString& assets)
{
    return ReadFileBytes(assets + u"\\font-awesome\\css\\font-awesome.css", u"icon font's style sheet");
}
