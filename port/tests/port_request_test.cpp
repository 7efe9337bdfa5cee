// Every --port value is read once, by one reader: what it accepts, with one set of limits, and
// what it says about the rest.
#include "port/port_request.h"

#include <gtest/gtest.h>

#include <string>

namespace glint {
namespace {

using Kind = PortRequest::Kind;

// One accepted --port text with every field it should fill; the cases show base staying 0x378 for
// every kind but an explicit direct base.
struct Accepted {
    const char* text;
    Kind kind;
    std::string path;
    std::uint16_t base;
    std::string host;
    // The shared column is read as request.ddp.port for Ddp and as request.ola.universe for Ola.
    unsigned number;  // Ddp: the UDP port; Ola: the universe
    std::uint16_t rpcPort;
};

// The cases pin the defaults: auto means /dev/parport0, direct means 0x378, a hex base needs no 0x
// and ignores case, DDP uses port 4048, and OLA uses universe 1 with RPC port 9010.
TEST(PortRequest, ReadsEveryKindOfPort) {
    const Accepted cases[] = {
        {"auto", Kind::Auto, "/dev/parport0", 0x378, "", 0, 0},
        {"/dev/parport1", Kind::Device, "/dev/parport1", 0x378, "", 0, 0},
        {"direct", Kind::Direct, "", 0x378, "", 0, 0},
        {"direct:278", Kind::Direct, "", 0x278, "", 0, 0},
        {"direct:0x3BC", Kind::Direct, "", 0x3BC, "", 0, 0},
        {"direct:0XfffD", Kind::Direct, "", 0xFFFD, "", 0, 0},
        {"direct:1", Kind::Direct, "", 1, "", 0, 0},
        {"virtual", Kind::Virtual, "", 0x378, "", 0, 0},
        {"record:/tmp/w.txt", Kind::Record, "/tmp/w.txt", 0x378, "", 0, 0},
        {"record:a:b", Kind::Record, "a:b", 0x378, "", 0, 0},
        {"ddp:127.0.0.1", Kind::Ddp, "", 0x378, "127.0.0.1", 4048, 0},
        {"ddp:127.0.0.1:5000", Kind::Ddp, "", 0x378, "127.0.0.1", 5000, 0},
        {"ddp:wled.local:4048", Kind::Ddp, "", 0x378, "wled.local", 4048, 0},
        {"ddp:[::1]:4049", Kind::Ddp, "", 0x378, "::1", 4049, 0},
        {"ddp:[::1]", Kind::Ddp, "", 0x378, "::1", 4048, 0},
        {"ddp:::1", Kind::Ddp, "", 0x378, "::1", 4048, 0},
        {"ola", Kind::Ola, "", 0x378, "", 1, 9010},
        {"ola:0", Kind::Ola, "", 0x378, "", 0, 9010},
        {"ola:7:9100", Kind::Ola, "", 0x378, "", 7, 9100},
        {"ola:4294967294", Kind::Ola, "", 0x378, "", 4294967294u, 9010},
    };
    for (const Accepted& c : cases) {
        PortRequest request;
        std::string error;
        // ASSERT stops at the first refused text, since the field checks below would read a failed
        // parse.
        ASSERT_TRUE(parsePortRequest(c.text, request, error)) << c.text << ": " << error;
        EXPECT_EQ(request.kind, c.kind) << c.text;
        EXPECT_EQ(request.text, c.text);
        EXPECT_EQ(request.path, c.path) << c.text;
        EXPECT_EQ(request.base, c.base) << c.text;
        // The DDP and OLA fields are checked only for their own kind.
        if (c.kind == Kind::Ddp) {
            EXPECT_EQ(request.ddp.host, c.host) << c.text;
            EXPECT_EQ(request.ddp.port, c.number) << c.text;
        }
        if (c.kind == Kind::Ola) {
            EXPECT_EQ(request.ola.universe, c.number) << c.text;
            EXPECT_EQ(request.ola.rpcPort, c.rpcPort) << c.text;
        }
        // Privilege is needed exactly for auto, device and direct; virtual, record, DDP and OLA
        // run without it.
        EXPECT_EQ(request.needsPrivilege(),
                  c.kind == Kind::Auto || c.kind == Kind::Device || c.kind == Kind::Direct)
            << c.text;
    }
}

// One refused text and a piece of the message it must produce.
struct Refused {
    const char* text;
    const char* says;  // part of the message, beside the value itself
};

// The cases pin the limits: a direct base from 1 to FFFD in hex, a DDP port from 1 to 65535, an
// OLA universe up to 4294967294, and an RPC port from 1 to 65535.
TEST(PortRequest, RefusesTheRestNamingTheValue) {
    const Refused cases[] = {
        {"lpt1", "use auto, /dev/parportN, direct[:BASE], virtual, record:FILE, ddp:HOST[:PORT] or ola"},
        {"Direct", "Unknown port"},
        {"/dev/", "names no device"},
        {"direct:", "from 1 to FFFD"},
        {"direct:0", "from 1 to FFFD"},
        {"direct:FFFE", "from 1 to FFFD"},  // its control register would lie past the last port
        {"direct:0x10000", "from 1 to FFFD"},
        {"direct:xyz", "in hex"},
        {"direct:-378", "in hex"},
        {"record:", "names no file"},
        {"ddp:", "names no host"},
        {"ddp::4048", "names no host"},
        {"ddp:host:", "from 1 to 65535"},
        {"ddp:host:0", "from 1 to 65535"},
        {"ddp:host:65536", "from 1 to 65535"},
        {"ddp:host:40x8", "from 1 to 65535"},
        {"ddp:[::1", "not a DDP address"},
        {"ddp:[::1]4048", "not a DDP address"},
        {"ola:", "universe"},
        {"ola:x", "universe"},
        {"ola:-1", "universe"},
        {"ola:4294967295", "universe"},  // its second half would have no universe
        {"ola:1:", "RPC port"},
        {"ola:1:0", "RPC port"},
        {"ola:1:65536", "RPC port"},
    };
    for (const Refused& c : cases) {
        PortRequest request;
        std::string error;
        EXPECT_FALSE(parsePortRequest(c.text, request, error)) << c.text;
        // The message must quote the whole input in double quotes, for example "lpt1" for the
        // first case.
        EXPECT_NE(error.find(std::string("\"") + c.text + "\""), std::string::npos) << error;
        // The message must also contain the case's piece, such as the list of accepted forms for
        // an unknown word.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace glint
