// What the host looks at in the object's links before it publishes them.
#pragma once

#include "host/module/ExtensionInterface.h"
#include "host/publish/PublishFolder.h"

#include <vector>

// What publish says about one of the object's links: its number, what it says without naming the link, and the
// line publish prints (after "publish: " and, for a warning, "warning: "), which names it by its number.
struct LinkNote {
    int link { 0 };
    CString text;
    CString line;
    bool warning { false };
};
// The line as publish prints it.
CString PublishLine(const LinkNote& note);

// Links that run script or open a document of their own when followed ("javascript:", "vbscript:", "data:" as a
// browser reads them). They are the site designer's own and stay as stored; publish names each as a warning.
std::vector<LinkNote> ScriptLinkWarnings(IPageObjectExtension& object);

// The local files that links name ("file://" followed by a path, which the object rewrites to "./", the
// publish sub-folder of the file's extension and the file name), read to be published under that name.
struct LinkedFiles {
    std::vector<PublishedFile> files;
    std::vector<LinkNote> copied;    // each file published, where it comes from and where it goes
    std::vector<LinkNote> warnings;  // files published from hidden or system places
    std::vector<LinkNote> missing;   // links whose file cannot be read
    std::vector<LinkNote> outside;   // links whose file lies outside the base folder, when those are not allowed
    std::vector<LinkNote> refused;   // links whose file cannot be published as the page names it
};
struct LinkedFileRules {
    CString base;              // the record's folder: where a relative local path starts, and what is inside
    bool allowOutside { false };  // publish files from outside the base folder too
};
// The folder table is the one handed to the object. Names already published (the page and its support files)
// cannot be taken by a linked file.
LinkedFiles ReadLinkedFiles(IPageObjectExtension& object, const CStringArray& folders, const LinkedFileRules& rules,
    const std::vector<CString>& taken);

// The local files that links name outside the base folder (where they really are, links followed), one line each.
std::vector<CString> OutsideLinkedFiles(IPageObjectExtension& object, const CString& base);
