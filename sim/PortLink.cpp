#include "sim/PortLink.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace CorvanSim {

namespace {

// The latest link's path and target, kept where a signal handler can read them.
char faultPath[PATH_MAX];
char faultTarget[PATH_MAX];
volatile std::sig_atomic_t faultArmed = 0;

// Removes the link at path if it still leads to target: another simulator may have taken the
// path over since, and its link is left alone. Safe in a signal handler.
void removeIfLeadsTo(const char* path, const char* target)
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink(path, buffer, sizeof buffer);
    if (length > 0 && std::size_t(length) == std::strlen(target) &&
        std::memcmp(buffer, target, std::size_t(length)) == 0)
        unlink(path);
}

} // namespace

PortLink::PortLink(std::string path, std::string target)
    : path_(std::move(path)), target_(std::move(target))
{
    struct stat existing {};
    if (lstat(path_.c_str(), &existing) == 0) {
        if (!S_ISLNK(existing.st_mode))
            throw std::system_error(EEXIST, std::generic_category(),
                                    path_ + " exists and is not a symbolic link");
        unlink(path_.c_str());
    }
    if (symlink(target_.c_str(), path_.c_str()) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot create " + path_);
    // symlink has refused a longer path; a target that does not fit is never read back whole.
    if (path_.size() < PATH_MAX && target_.size() < PATH_MAX) {
        faultArmed = 0;
        std::memcpy(faultPath, path_.c_str(), path_.size() + 1);
        std::memcpy(faultTarget, target_.c_str(), target_.size() + 1);
        faultArmed = 1;
    }
}

PortLink::~PortLink()
{
    faultArmed = 0;
    removeIfLeadsTo(path_.c_str(), target_.c_str());
}

void PortLink::removeOnFault()
{
    if (faultArmed) removeIfLeadsTo(faultPath, faultTarget);
}

} // namespace CorvanSim
