// Puts a set of files into a folder as one step: all of them or, on failure, none.
#pragma once

#include "platform/String.h"

#include <string>
#include <vector>

struct PublishedFile {
    CString name;
    std::string bytes;
};

// Writes the files into a staging folder beside the target first. A missing target folder is then
// renamed into place; an existing one has only these files replaced, each old file kept aside until
// all new ones are in. Throws HostError, leaving the target as it was and no staging folder behind.
void PublishFiles(const CString& folder, const std::vector<PublishedFile>& files);
