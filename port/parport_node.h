#pragma once

#include <string>

#include "port/system_calls.h"

namespace glint {

// A device path given on the command line is opened (with whatever privilege the program has)
// only when it is the character device of a parallel port, the ppdev driver's major number: not
// through a symlink, not a disk, a terminal, a watchdog or a regular file, whose mere opening may
// do harm. The node is checked before it is opened and the descriptor again after.

// True for the character device of a parallel port.
bool isParportNode(const FileNode& node);

// Why a node is not one, in words that complete "Cannot open the parallel port X: ".
std::string notParportText(const FileNode& node);

struct NodeOpen {
    int fd = -1;
    int error = 0;        // errno of a failed lookup or open (ENOENT: no such device)
    std::string refusal;  // set when the node is something other than a parallel port
};

// Opens `path` with `flags` (O_NOFOLLOW and O_CLOEXEC are added) when it is a parallel port.
NodeOpen openParportNode(SystemCalls& sys, const std::string& path, int flags);

}  // namespace glint
