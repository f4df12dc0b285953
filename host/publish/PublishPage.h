// Publishing one object as a page: its texts with the identifier in place, its support files, one folder.
#pragma once

#include "host/common/HostError.h"
#include "host/module/ExtensionInterface.h"
#include "host/publish/PublishedLinks.h"

#include <vector>

struct MediaBreakpoint {
    int breakpoint;
    int maxWidth;  // pixels
};

struct PublishSettings {
    CString out;
    CString id { u"TreeMenu1" };
    CString assets;  // the folder holding the jquery and font-awesome packages
    std::vector<MediaBreakpoint> media;
    // The document around the menu (see PageDocument); plain leaves it and the accessibility layer out.
    bool plain { false };
    CString lang { u"en" };
    CString title;  // empty: the identifier
    CString description;  // the page's description for search engines; empty: none
    CString label { u"Site menu" };
    CString site;   // the site structure's file, whose current page the layer marks; empty: none
    CStringArray folders;            // the publish-folder table the object was given
    CString linkBase;                // where a relative local link starts: the record's folder
    bool allowMissingFiles { false };  // publish without the linked files that cannot be read
    bool allowOutsideFiles { false };  // publish linked files from outside the record's folder too
};

// A language tag's shape (letters, then groups of letters and digits after "-"), which is also all that keeps
// it from changing the markup.
bool IsLanguageTag(const CString& lang);

// The links whose local file cannot be read: what publishing would leave out or refuse for.
std::vector<LinkNote> MissingLinkedFiles(IPageObjectExtension& object, const PublishSettings& settings);

// Links whose files cannot be published: the message names each by its number, as publish prints it; the notes
// say the same of each link, for a caller that names the links otherwise.
struct LinkedFilesError : HostError {
    std::vector<LinkNote> notes;
};
// Writes index.html, the support files the object names and the local files its links name into
// settings.out. Returns what to show (links that run script, each linked file copied, linked files left out or
// taken from hidden or system places); throws LinkedFilesError, naming every link whose file cannot be
// published, and HostError for any other failure.
std::vector<LinkNote> PublishObjectPage(IPageObjectExtension& object, const PublishSettings& settings);
