// What the host looks at in the object's links before it publishes them.
#pragma once

#include "ExtensionInterface.h"
#include "PublishFolder.h"

#include <vector>

// Links that run script in the page when followed ("javascript:" as a browser reads it). They are the site
// designer's own and stay as stored; publish names each as a warning.
std::vector<CString> ScriptLinkWarnings(IPageObjectExtension& object);

// The local files that links name ("file://" followed by a path, which the object rewrites to "./", the
// publish sub-folder of the file's extension and the file name), read to be published under that name.
struct LinkedFiles {
    std::vector<PublishedFile> files;
    std::vector<CString> missing;   // links whose file cannot be read, one line each
    std::vector<CString> refused;   // links whose file cannot be published as the page names it
};
// The folder table is the one handed to the object; a relative local path is taken from the base folder (the
// record's). Names already published (the page and its support files) cannot be taken by a linked file.
LinkedFiles ReadLinkedFiles(IPageObjectExtension& object, const CStringArray& folders, const CString& base,
    const std::vector<CString>& taken);
