/*
 * Decides whether a file node is the character device of a parallel port (character type with the
 * ppdev major number) and opens a path only when it is. openParportNode looks the path up through
 * SystemCalls and refuses any other node with words from notParportText. It opens with flags that
 * refuse a symlink, keep the descriptor out of executed programs and take no controlling terminal.
 * It then checks the open descriptor again, so a node swapped between the check and the open is
 * closed and refused.
 */
#include "port/parport_node.h"

#include <fcntl.h>
#include <linux/major.h>
#include <sys/stat.h>

namespace glint {

bool isParportNode(const FileNode& node) { return node.type == S_IFCHR && node.major == PP_MAJOR; }

std::string notParportText(const FileNode& node) {
    const std::string expected = "; only a parallel port device (major " + std::to_string(PP_MAJOR) +
                                 ", e.g. /dev/parport0) is opened, and this was not";
    switch (node.type) {
        case S_IFLNK:
            return "it is a symbolic link" + expected;
        case S_IFCHR:
            return "it is the device of another driver (major " + std::to_string(node.major) + ")" + expected;
        case S_IFBLK:
            return "it is a block device" + expected;
        case S_IFDIR:
            return "it is a folder" + expected;
        case S_IFREG:
            return "it is a regular file" + expected;
        default:
            return "it is not a device" + expected;
    }
}

NodeOpen openParportNode(SystemCalls& sys, const std::string& path, int flags) {
    NodeOpen result;
    FileNode node;
    // A failed lookup comes back as a negated errno; it is stored positive, and the refusal stays
    // empty so the caller can tell the two failures apart.
    if (const int rc = sys.nodeOf(path.c_str(), node); rc != 0) {
        result.error = -rc;
        return result;
    }
    if (!isParportNode(node)) {
        result.refusal = notParportText(node);
        return result;
    }
    const int fd = sys.open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0);
    if (fd < 0) {
        result.error = -fd;
        return result;
    }
    // What was opened is what was checked, even if the node was replaced meanwhile.
    FileNode opened;
    // The refused descriptor is closed here, so a refusal never leaves a descriptor open.
    if (sys.nodeOf(fd, opened) != 0 || !isParportNode(opened)) {
        sys.close(fd);
        result.refusal = notParportText(opened);
        return result;
    }
    result.fd = fd;
    return result;
}

}  // namespace glint
