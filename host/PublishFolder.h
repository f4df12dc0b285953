// Puts a set of files into a folder as one step: all of them or, on failure, none.
#pragma once

#include "platform/String.h"

#include <string>
#include <vector>

struct PublishedFile {
    CString name;  // in the folder, "\" between sub-folders
    std::string bytes;
};

// Writes the files into a staging folder beside the target first. A missing target folder is then renamed
// into place; an existing one has only these files replaced (PublishSwitch.h), so that a failure, an
// interruption or a kill leaves it, once the next command has recovered, holding all its old files or all the
// new ones. Throws HostError or Interrupted, leaving the target as it was and no staging folder behind.
void PublishFiles(const CString& folder, const std::vector<PublishedFile>& files);
