#include "host/publish/PublishedLinks.h"

#include "host/files/FileBytes.h"
#include "host/files/FileNames.h"
#include "host/common/HostError.h"
#include "host/publish/PrivatePaths.h"
#include "host/files/WindowsPath.h"
#include "platform/Characters.h"
#include "shared/LinkSchemes.h"
#include "shared/PublishFolderTable.h"
#include "platform/win/WideText.h"

#include <algorithm>

namespace {

// The sub-folder the folder table gives the link's file, as the object finds it for the page.
CString SubFolder(const CString& link, const CStringArray& folders)
{
    CString extension;
    return PublishExtension(link, extension) ? PublishFolderOf(folders, extension) : CString();
}

bool IsAbsolute(const CString& path)
{
    return (path.GetLength() >= 2 && path[1] == u':') || path.Left(1) == u"\\" || path.Left(1) == u"/";
}

bool SameName(const CString& a, const CString& b)
{
    return CompareStringOrdinal(AfxW(a), -1, AfxW(b), -1, TRUE) == CSTR_EQUAL;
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

// The local file a link names ("file://" and a path, the page pointing into the published folder only where the
// link starts with it), and whether it lies outside the base folder where it really is: a link inside the
// folder to a file elsewhere brings that file, not one of the folder's.
struct LocalFile {
    CString path;  // empty: the link names no local file
    CString real;  // links followed; empty when the file cannot be opened
    bool outside { false };

    CString Real() const { return real.IsEmpty() ? path : real; }
    CString Where() const { return real.IsEmpty() || SameName(real, path) ? path : path + u" (a link to " + real + u")"; }
};

LocalFile LocalFileOf(const CString& link, const CString& base, const CString& baseReal)
{
    LocalFile local;
    if (link.Find(u"file://") != 0 || link.ReverseFind(u'\\') < 7)
        return local;
    const CString path = link.Mid(7);
    local.path = FullPath(IsAbsolute(path) || base.IsEmpty() ? path : JoinPath(base, path));
    local.real = RealPath(local.path);
    // A file that is not there is placed by its folder, which may be reached through a link too.
    CString placed = local.real;
    if (placed.IsEmpty()) {
        const CString folder = RealPath(ParentPath(local.path));
        placed = folder.IsEmpty() ? local.path : JoinPath(folder, LastComponent(local.path));
    }
    local.outside = baseReal.IsEmpty() ? !IsWithin(local.path, base) : !IsWithin(placed, baseReal);
    return local;
}

} // namespace

CString PublishLine(const LinkNote& note) { return (note.warning ? u"publish: warning: " : u"publish: ") + note.line; }

std::vector<LinkNote> ScriptLinkWarnings(IPageObjectExtension& object)
{
    std::vector<LinkNote> warnings;
    const int count = object.GetURLCount();
    for (int i = 0; i < count; ++i) {
        const CString link = object.GetURL(i);
        const char16_t* what = LinkSchemeWarning(link.View());
        if (!what)
            continue;
        LinkNote note { i, CString(what) + u": \"" + OneLineText(link) + u"\"", CString(), true };
        note.line.Format(u"link %d %s", i, note.text);
        warnings.push_back(note);
    }
    return warnings;
}

LinkedFiles ReadLinkedFiles(IPageObjectExtension& object, const CStringArray& folders, const LinkedFileRules& rules,
    const std::vector<CString>& taken)
{
    LinkedFiles linked;
    std::vector<CString> sources;  // the local file of each published one, in the same order
    const CString baseReal = RealPath(rules.base);
    const int count = object.GetURLCount();
    for (int i = 0; i < count; ++i) {
        const CString link = object.GetURL(i);
        const LocalFile local = LocalFileOf(link, rules.base, baseReal);
        if (local.path.IsEmpty())
            continue;
        CString prefix;
        prefix.Format(u"link %d (\"%s\"): ", i, OneLineText(link));
        const auto note = [&](const CString& text) { return LinkNote { i, text, prefix + text, false }; };
        CString problem;
        const CString name = PublishedName(SubFolder(link, folders), link.Mid(link.ReverseFind(u'\\') + 1), problem);
        if (name.IsEmpty()) {
            linked.refused.push_back(note(problem));
            continue;
        }
        bool duplicate = false;
        for (const CString& other : taken)
            duplicate = duplicate || SameName(other, name);
        if (duplicate) {
            linked.refused.push_back(note(u"its file would take the place of the page's own " + name));
            continue;
        }
        bool known = false;
        for (size_t f = 0; f < linked.files.size() && !known; ++f) {
            if (!SameName(linked.files[f].name, name))
                continue;
            known = true;
            if (!SameName(sources[f], local.path))
                linked.refused.push_back(note(u"another link's file is published as " + name + u" already"));
        }
        if (known)
            continue;
        if (local.outside && !rules.allowOutside) {
            const CString folder = rules.base.IsEmpty() ? CString(u" (there is no record)") : u" " + rules.base;
            linked.outside.push_back(note(local.Where() + u" lies outside the record's folder" + folder));
            continue;
        }
        try {
            linked.files.push_back({ name, ReadFileBytes(local.path, u"linked file") });
            sources.push_back(local.path);
        } catch (const HostError& e) {
            linked.missing.push_back(note(e.message));
            continue;
        }
        linked.copied.push_back(note(u"copied " + local.Where() + u" to " + name));
        if (!local.outside)
            continue;
        const CString reason = PrivatePathReason(local.Real(), baseReal.IsEmpty() ? rules.base : baseReal);
        if (!reason.IsEmpty()) {
            linked.warnings.push_back(note(local.Where() + u" is published, but " + reason));
            linked.warnings.back().warning = true;
        }
    }
    return linked;
}

std::vector<CString> OutsideLinkedFiles(IPageObjectExtension& object, const CString& base)
{
    std::vector<CString> outside;
    const CString baseReal = RealPath(base);
    const int count = object.GetURLCount();
    for (int i = 0; i < count; ++i) {
        const LocalFile local = LocalFileOf(object.GetURL(i), base, baseReal);
        const bool listed = std::find(outside.begin(), outside.end(), local.Where()) != outside.end();
        if (!local.path.IsEmpty() && local.outside && !listed)
            outside.push_back(local.Where());
    }
    return outside;
}
