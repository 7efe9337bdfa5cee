/*
 * Opens and drives the two hardware register backends: ParportPort writes through ppdev ioctls on
 * an opened parallel-port device, DirectPort writes with outb at a base address. Each static
 * open() returns a HardwareOpen holding either the port or an errno with a message for the user.
 * Every system call goes through the SystemCalls reference the port keeps. Control values pass
 * through hardwareControl before they reach either register, and crashClears lists what the crash
 * guard needs to clear each backend.
 */
#include "port/hardware_ports.h"

#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>

#include "port/parport_node.h"

namespace glint {
namespace {

// Errors sharing one meaning share one message; any other errno falls back to strerror's text.
std::string causeOf(int error) {
    switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return "no such device";
        case EACCES:
        case EPERM:
            return "permission denied \u2014 add the user to group lp";
        case EBUSY:
            return "port busy \u2014 another program holds it";
        default:
            return std::strerror(error);
    }
}

// Why claiming an opened device failed. ENXIO here is not a missing device: with PPEXCL the
// claim is refused while any other driver is registered on the port, the printer driver lp
// above all.
std::string claimCauseOf(int error, const std::string& device) {
    // Only ENXIO is read differently from causeOf, since after open it means a refused exclusive
    // claim.
    if (error == ENXIO)
        return "port busy: another program or the printer driver (lp) holds " + device +
               " \u2014 if it is lp, unload it with \"sudo modprobe -r lp\"";
    return causeOf(error);
}

}  // namespace

ParportPort::ParportPort(SystemCalls& sys, int fd) : sys_(sys), fd_(fd) {}

ParportPort::~ParportPort() { close(); }

// A refusal from openParportNode is reported as ENODEV with `refused` set, so the caller can tell
// a wrong path from a failed open.
HardwareOpen ParportPort::open(SystemCalls& sys, const std::string& device) {
    HardwareOpen result;
    const NodeOpen node = openParportNode(sys, device, O_RDWR);
    if (!node.refusal.empty()) {
        result.error = ENODEV;
        result.refused = true;
        result.message = node.refusal;
        return result;
    }
    if (node.fd < 0) {
        result.error = node.error;
        result.message = causeOf(result.error);
        return result;
    }
    const int fd = node.fd;
    int forward = 0;
    // PPEXCL must come before PPCLAIM, because exclusivity is requested for the claim that
    // follows. sys.ioctl reports failure as a negative errno, so a -ENXIO result ends up as error
    // ENXIO and the lp message.
    int rc = sys.ioctl(fd, PPEXCL, nullptr);
    if (rc == 0) rc = sys.ioctl(fd, PPCLAIM, nullptr);
    if (rc == 0) {
        rc = sys.ioctl(fd, PPDATADIR, &forward);
        // A failed PPDATADIR undoes the claim before the descriptor is closed; forward = 0 selects
        // forward data.
        if (rc != 0) sys.ioctl(fd, PPRELEASE, nullptr);
    }
    if (rc != 0) {
        sys.close(fd);
        result.error = -rc;
        result.message = claimCauseOf(result.error, device);
        return result;
    }
    result.port = std::make_unique<ParportPort>(sys, fd);
    return result;
}

void ParportPort::write(std::uint16_t port, std::uint8_t value) {
    if (fd_ < 0) return;
    // A value for the control register is masked, e.g. 247 becomes 7; data values go out
    // unchanged.
    unsigned char byte = port == kControlPort ? hardwareControl(value) : value;
    sys_.ioctl(fd_, port == kControlPort ? PPWCONTROL : PPWDATA, &byte);
}

// Runs at most once per descriptor: fd_ becomes -1, so the destructor's call after an explicit
// close() does nothing.
void ParportPort::close() {
    if (fd_ < 0) return;
    sys_.ioctl(fd_, PPRELEASE, nullptr);
    sys_.close(fd_);
    fd_ = -1;
}

std::vector<int> ParportPort::descriptors() const {
    if (fd_ < 0) return {};
    return {fd_};
}

void ParportPort::crashClears(std::vector<CrashClear>& out) const {
    if (fd_ >= 0) out.push_back({CrashClear::Kind::Ppdev, fd_, 0, 0, &sys_});
}

DirectPort::DirectPort(SystemCalls& sys, std::uint16_t base) : sys_(sys), base_(base) {}

// ioperm over three ports covers data at base and control at base + 2. On failure the unused
// DirectPort is dropped with `result`.
HardwareOpen DirectPort::open(SystemCalls& sys, std::uint16_t base) {
    HardwareOpen result;
    auto port = std::make_unique<DirectPort>(sys, base);
    if (const int rc = sys.ioperm(base, 3, 1); rc != 0) {
        result.error = -rc;
        if (result.error == EPERM || result.error == EACCES)
            result.message = "no I/O permission for direct access (needs CAP_SYS_RAWIO)";
        else if (result.error == ENOSYS)
            result.message = "no I/O permission for direct access (this kernel offers no ioperm)";
        else
            result.message = std::strerror(result.error);
        return result;
    }
    result.port = std::move(port);
    return result;
}

void DirectPort::crashClears(std::vector<CrashClear>& out) const {
    out.push_back({CrashClear::Kind::PortIo, -1, base_, 0, &sys_});
}

void DirectPort::write(std::uint16_t port, std::uint8_t value) {
    // With base 888, control writes go to 890; every other register number is written to base
    // itself.
    if (port == kControlPort)
        sys_.outb(hardwareControl(value), static_cast<std::uint16_t>(base_ + 2));
    else
        sys_.outb(value, base_);
}

}  // namespace glint
