#pragma once

#include <string>

namespace oq {

// Whether a folder (or a link to one) exists at the path.
bool IsFolder(const std::string &path);

// Makes the folder and any missing parent, readable by the owner alone
// (folders that exist keep their permissions). Throws IoError.
void MakeFolders(const std::string &path);

// Copies the folder `source` whole to `target`, so that `target` appears
// complete or not at all: the copy is made in a hidden temporary folder
// beside `target`, synced to the disk and then renamed into place. Links are
// followed; the copy is the owner's alone (folders 0700, files 0600). What
// an interrupted copy left beside `target` is removed first. Copies to the
// same place run one at a time, and one that finds `target` made (by another
// process meanwhile) does nothing. Throws IoError, and `target` then still
// does not exist.
void CopyFolderWhole(const std::string &source, const std::string &target);

} // namespace oq
