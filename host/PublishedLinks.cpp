#include "PublishedLinks.h"

#include "FileBytes.h"
#include "FileNames.h"
#include "HostError.h"
#include "WindowsPath.h"
#include "platform/Characters.h"

namespace {

// The sub-folder the folder table gives the link's file, as the object finds it for the page: by the
// extension of the link's last component, lowered and without dots, the last matching entry winning.
CString SubFolder(const CString& link, const CStringArray& folders)
{
    const CString name = LastComponent(link);
    const int dot = name.ReverseFind(u'.');
    if (dot < 0)
        return CString();
    CString extension = name.Mid(dot);
    extension.MakeLower();
    extension.Remove(u'.');
    CString sub;
    for (int i = 0; i < folders.GetSize(); ++i) {
        CString entry = folders[i];
        entry.MakeLower();
        CString key;
        AfxExtractSubString(key, entry, 0, u'|');
        if (key == extension)
            AfxExtractSubString(sub, entry, 1, u'|');
    }
    return sub;
}

bool IsAbsolute(const CString& path)
{
    return (path.GetLength() >= 2 && path[1] == u':') || path.Left(1) == u"\\" || path.Left(1) == u"/";
}

bool SameName(const CString& a, const CString& b)
{
    return CompareStringOrdinal(Wide(a), -1, Wide(b), -1, TRUE) == CSTR_EQUAL;
}

// The file's name in the published folder ("\" between folders), or why the page's name cannot be one.
CString PublishedName(const CString& sub, const CString& name, CString& problem)
{
    CString published;
    int start = 0;
    for (int at = 0; at <= sub.GetLength(); ++at) {
        if (at < sub.GetLength() && sub[at] != u'/' && sub[at] != u'\\')
            continue;
        const CString folder = sub.Mid(start, at - start);
        start = at + 1;
        if (folder.IsEmpty() && sub.IsEmpty())
            break;
        problem = NameProblem(folder);
        if (!problem.IsEmpty()) {
            problem = u"its publish sub-folder \"" + sub + u"\" cannot be made: " + problem;
            return CString();
        }
        published += folder + u"\\";
    }
    problem = NameProblem(name);
    // The page's link is not escaped: a browser takes these as the start of a query, a fragment or an escape.
    for (const char16_t c : { u'#', u'?', u'%' }) {
        if (problem.IsEmpty() && name.Find(c) >= 0)
            problem.Format(u"the page's link cannot reach a file whose name holds \"%c\"", c);
    }
    if (!problem.IsEmpty()) {
        problem = u"\"" + name + u"\" cannot be published: " + problem;
        return CString();
    }
    return published + name;
}

} // namespace

std::vector<CString> ScriptLinkWarnings(IPageObjectExtension& object)
{
    std::vector<CString> warnings;
    const int count = object.GetURLCount();
    for (int i = 0; i < count; ++i) {
        const CString link = object.GetURL(i);
        if (!IsScriptLink(link.View()))
            continue;
        CString warning;
        warning.Format(u"publish: warning: link %d runs script in the page when it is followed: \"%s\"", i, OneLineText(link));
        warnings.push_back(warning);
    }
    return warnings;
}

LinkedFiles ReadLinkedFiles(IPageObjectExtension& object, const CStringArray& folders, const CString& base,
    const std::vector<CString>& taken)
{
    LinkedFiles linked;
    std::vector<CString> sources;  // the local file of each published one, in the same order
    const int count = object.GetURLCount();
    for (int i = 0; i < count; ++i) {
        const CString link = object.GetURL(i);
        // The page points into the published folder only where the link starts with the local file.
        const int last = link.ReverseFind(u'\\');
        if (link.Find(u"file://") != 0 || last < 7)
            continue;
        CString prefix;
        prefix.Format(u"link %d (\"%s\"): ", i, OneLineText(link));
        CString local = link.Mid(7);
        if (!IsAbsolute(local))
            local = FullPath(base.IsEmpty() ? local : JoinPath(base, local));
        CString problem;
        const CString name = PublishedName(SubFolder(link, folders), link.Mid(last + 1), problem);
        if (name.IsEmpty()) {
            linked.refused.push_back(prefix + problem);
            continue;
        }
        bool duplicate = false;
        for (const CString& other : taken)
            duplicate = duplicate || SameName(other, name);
        if (duplicate) {
            linked.refused.push_back(prefix + u"its file would take the place of the page's own " + name);
            continue;
        }
        bool known = false;
        for (size_t f = 0; f < linked.files.size() && !known; ++f) {
            if (!SameName(linked.files[f].name, name))
                continue;
            known = true;
            if (!SameName(sources[f], local))
                linked.refused.push_back(prefix + u"another link's file is published as " + name + u" already");
        }
        if (known)
            continue;
        try {
            linked.files.push_back({ name, ReadFileBytes(local, u"linked file") });
            sources.push_back(local);
        } catch (const HostError& e) {
            linked.missing.push_back(prefix + e.message);
        }
    }
    return linked;
}
