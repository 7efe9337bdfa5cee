/*
 * Parses one --port value into a PortRequest by testing its fixed words and prefixes in turn,
 * handing the address part to a reader for direct, ddp and ola. Each parse starts from a fresh
 * PortRequest that keeps the text for messages, so no field of an earlier parse carries over. On
 * failure the error names the value and the accepted form. Numbers must be digits only and are
 * checked against their limit before being narrowed.
 */
#include "port/port_request.h"

#include <limits>

namespace glint {
namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Decimal digits only, at most `limit`.
bool readNumber(const std::string& text, unsigned long long limit, unsigned long long& value) {
    // At most ten digits and nothing but digits, so stoull can neither throw nor overflow before
    // the limit is checked.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoull(text);
    return value <= limit;
}

// BASE of direct:BASE: hex, 0x optional, 1 to kLastDirectBase.
bool readBase(std::string text, std::uint16_t& base) {
    // With at most four hex digits the value is at most FFFF, and 0 and anything above FFFD are
    // refused; "0x378" gives 888.
    if (startsWith(text, "0x") || startsWith(text, "0X")) text = text.substr(2);
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    const unsigned long value = std::stoul(text, nullptr, 16);
    if (value == 0 || value > kLastDirectBase) return false;
    base = static_cast<std::uint16_t>(value);
    return true;
}

bool readDdp(const std::string& text, DdpAddress& address, std::string& error) {
    const std::string usage = "use ddp:HOST or ddp:HOST:PORT, e.g. ddp:wled.local or ddp:[::1]:4048";
    std::string rest = text.substr(4);  // after "ddp:"
    std::string portText;
    // A bracketed host such as "[::1]:4048" gives host "::1" and port text "4048"; anything after
    // ']' must begin with ':'.
    if (!rest.empty() && rest[0] == '[') {
        const auto close = rest.find(']');
        if (close == std::string::npos || (close + 1 < rest.size() && rest[close + 1] != ':')) {
            error = "\"" + text + "\" is not a DDP address: " + usage;
            return false;
        }
        if (close + 1 < rest.size()) portText = rest.substr(close + 2);
        // "[]" leaves an empty host, which is refused below.
        rest = rest.substr(1, close - 1);
    } else if (const auto colon = rest.find(':');
               colon != std::string::npos && rest.find(':', colon + 1) == std::string::npos) {
        portText = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
    }
    address.host = rest;
    address.port = kDdpPort;
    if (address.host.empty()) {
        error = "\"" + text + "\" names no host: " + usage;
        return false;
    }
    // A trailing ':' with no port, as in "ddp:host:", is refused rather than taken as the default:
    // readNumber rejects the empty text.
    if (portText.empty() && text.back() != ':') return true;
    unsigned long long port = 0;
    if (!readNumber(portText, 65535, port) || port == 0) {
        error = "\"" + text + "\": the UDP port must be a number from 1 to 65535";
        return false;
    }
    address.port = static_cast<std::uint16_t>(port);
    return true;
}

bool readOla(const std::string& text, OlaAddress& address, std::string& error) {
    address = OlaAddress{};
    // A bare "ola" keeps the defaults, universe 1 on RPC port 9010.
    if (text == "ola") return true;
    const std::string rest = text.substr(4);  // after "ola:"
    const auto colon = rest.find(':');
    unsigned long long value = 0;
    // The frame takes the universe and the next one, so the last universe number is not free.
    if (!readNumber(rest.substr(0, colon), std::numeric_limits<unsigned>::max() - 1, value)) {
        error = "\"" + text + "\": the universe must be a number from 0 to 4294967294 (ola:1 by default)";
        return false;
    }
    address.universe = static_cast<unsigned>(value);
    if (colon == std::string::npos) return true;
    if (!readNumber(rest.substr(colon + 1), 65535, value) || value == 0) {
        error = "\"" + text + "\": olad's RPC port must be a number from 1 to 65535 (9010 by default)";
        return false;
    }
    address.rpcPort = static_cast<std::uint16_t>(value);
    return true;
}

}  // namespace

bool parsePortRequest(const std::string& text, PortRequest& request, std::string& error) {
    request = PortRequest{};
    request.text = text;
    using Kind = PortRequest::Kind;
    // "auto" keeps Kind::Auto, the default kind, and names the first parallel port.
    if (text == "auto") {
        request.path = "/dev/parport0";
        return true;
    }
    if (text == "virtual") {
        request.kind = Kind::Virtual;
        return true;
    }
    if (startsWith(text, "/dev/")) {
        request.kind = Kind::Device;
        request.path = text;
        // A bare "/dev/" names no device and is refused.
        if (text.size() > 5) return true;
        error = "\"" + text + "\" names no device: use /dev/parportN, e.g. /dev/parport0";
        return false;
    }
    if (text == "direct" || startsWith(text, "direct:")) {
        request.kind = Kind::Direct;
        // A bare "direct" keeps the default base 0x378; "direct:" with nothing after it fails in
        // readBase.
        if (text == "direct" || readBase(text.substr(7), request.base)) return true;
        error = "\"" + text +
                "\": the base address must be a port number in hex from 1 to FFFD (e.g. direct:0x378)";
        return false;
    }
    if (startsWith(text, "record:")) {
        request.kind = Kind::Record;
        request.path = text.substr(7);
        if (!request.path.empty()) return true;
        error = "\"" + text + "\" names no file: use record:FILE, e.g. record:writes.txt";
        return false;
    }
    if (startsWith(text, "ddp:")) {
        request.kind = Kind::Ddp;
        return readDdp(text, request.ddp, error);
    }
    if (text == "ola" || startsWith(text, "ola:")) {
        request.kind = Kind::Ola;
        return readOla(text, request.ola, error);
    }
    error = "Unknown port \"" + text + "\": use " + kPortChoices;
    return false;
}

}  // namespace glint
