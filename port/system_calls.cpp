#include "port/system_calls.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define GLINT_HAVE_PORT_IO 1
#endif

namespace glint {
namespace {

int result(int rc) { return rc < 0 ? -errno : rc; }

class RealSystemCalls : public SystemCalls {
public:
    int open(const char* path, int flags) override { return result(::open(path, flags)); }
    int ioctl(int fd, unsigned long request, void* arg) override { return result(::ioctl(fd, request, arg)); }
    int close(int fd) override { return result(::close(fd)); }
#ifdef GLINT_HAVE_PORT_IO
    int ioperm(unsigned long from, unsigned long count, int on) override {
        return result(::ioperm(from, count, on));
    }
    void outb(std::uint8_t value, std::uint16_t port) override { ::outb(value, port); }
#else
    int ioperm(unsigned long, unsigned long, int) override { return -ENOSYS; }
    void outb(std::uint8_t, std::uint16_t) override {}
#endif
};

}  // namespace

SystemCalls& systemCalls() {
    static RealSystemCalls calls;
    return calls;
}

}  // namespace glint
