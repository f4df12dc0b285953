#include "host/common/ObjectOptions.h"

#include "host/files/FileBytes.h"
#include "host/common/Console.h"
#include "host/common/HostError.h"
#include "host/files/RecordFile.h"
#include "host/files/WindowsPath.h"
#include "platform/Unicode.h"

namespace {

[[noreturn]] void Fail(const char16_t* format, const CString& a, const CString& b = CString())
{
    CString message;
    message.Format(format, a, b);
    throw HostError { message };
}

void SetUrl(IPageObjectExtension& object, const CString& value)
{
    const int equals = value.Find(u'=');
    if (equals < 0)
        throw HostError { u"--set-url: expected N=TEXT" };
    const int number = ParseOptionNumber(value.Left(equals), u"--set-url");
    const int count = object.GetURLCount();
    if (number < 0 || number >= count) {
        CString message;
        if (count == 0)
            message.Format(u"--set-url: there is no link %d: the menu has no items", number);
        else
            message.Format(u"--set-url: there is no link %d: the menu's links are numbered 0 to %d", number, count - 1);
        throw HostError { message };
    }
    object.SetURL(number, value.Mid(equals + 1));
}

CString SiteText(const SiteTexts* kept, const CString& path)
{
    if (kept) {
        const auto found = kept->find(std::u16string(path.View()));
        if (found != kept->end())
            return found->second;
    }
    return ReadSiteText(path);
}

} // namespace

CString ReadSiteText(const CString& path)
{
    const std::string bytes = ReadFileBytes(path, u"site structure");
    CString text;
    size_t bad = 0;
    if (!DecodeTextFile(bytes, text, bad)) {
        CString message;
        message.Format(u"%s: the site structure is neither UTF-8 nor UTF-16 with a byte order mark: the byte at "
                       u"offset %u (0x%02X) starts no character",
            path, static_cast<unsigned>(bad), static_cast<unsigned>(static_cast<unsigned char>(bytes[bad])));
        throw HostError { message };
    }
    return text;
}

CString LastSiteOption(const CommandOptions& options)
{
    CString site;
    for (const CommandOption& option : options) {
        if (option.name == u"--site")
            site = option.value;
    }
    return site;
}

CommandOptions SplitOptions(const CommandArgs& args, std::initializer_list<const char16_t*> flags)
{
    CommandWords split;
    CString error;
    if (!SplitCommandWords(args, flags, false, split, error))
        throw HostError { error };
    return split.options;
}

int ParseOptionNumber(const CString& text, const char16_t* option)
{
    bool ok = !text.IsEmpty();
    long long value = 0;
    for (int i = 0; i < text.GetLength() && ok; ++i) {
        const char16_t c = text[i];
        if (i == 0 && c == u'-' && text.GetLength() > 1)
            continue;
        ok = c >= u'0' && c <= u'9' && value < 10000000000LL;
        value = value * 10 + (c - u'0');
    }
    if (ok && text[0] == u'-')
        value = -value;
    if (!ok || value < INT32_MIN || value > INT32_MAX)
        Fail(u"%s: \"%s\" is not a number", option, text);
    return static_cast<int>(value);
}

SiteTexts ReadSiteTexts(const CommandOptions& options)
{
    SiteTexts texts;
    for (const CommandOption& option : options) {
        if (option.name == u"--site" && !texts.count(std::u16string(option.value.View())))
            texts.emplace(std::u16string(option.value.View()), ReadSiteText(option.value));
    }
    return texts;
}

ObjectSetup ApplyObjectOptions(IPageObjectExtension& object, const CommandOptions& options, const SiteTexts* siteTexts)
{
    ObjectSetup setup;
    for (const CommandOption& option : options) {
        const CString& name = option.name;
        const CString& value = option.value;
        if (name == u"--record") {
            const RecordFileRead read = LoadRecordFile(object, value);
            if (!read.warning.IsEmpty())
                WriteError(read.warning);
            setup.recordFolder = ParentPath(FullPath(value));
        } else if (name == u"--site") {
            object.SetSiteStructure(SiteText(siteTexts, value));
        } else if (name == u"--folder") {
            setup.folders.Add(value);
            object.SetPublishFolders(setup.folders);
        } else if (name == u"--breakpoint") {
            object.LoadBreakpointData(ParseOptionNumber(value, u"--breakpoint"), 0);
        } else if (name == u"--set-url") {
            SetUrl(object, value);
        } else {
            Fail(u"unknown option \"%s\"", name);
        }
    }
    return setup;
}
