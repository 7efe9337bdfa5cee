/*
 * Checks RequestSizeGuard, fed a connection's raw bytes, against a 100-byte body limit. Bodies are
 * counted by Content-Length across requests, and lengths it cannot read or bodies without one are
 * refused. Overlong heads are refused, and an upgraded connection is no longer inspected.
 */
#include "api/request_guard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glint {
namespace {

using Verdict = RequestSizeGuard::Verdict;

// The bytes of a connection, given to the guard in pieces of `piece` bytes.
Verdict follow(const std::string& bytes, std::size_t piece, bool* upgraded = nullptr) {
    // Stops feeding at the first verdict other than Fine, as a server would close there; the last
    // piece may be shorter than `piece`.
    RequestSizeGuard guard(100);
    Verdict verdict = Verdict::Fine;
    for (std::size_t at = 0; at < bytes.size() && verdict == Verdict::Fine; at += piece)
        verdict = guard.take(bytes.data() + at, std::min(piece, bytes.size() - at));
    if (upgraded) *upgraded = guard.upgraded();
    return verdict;
}

// For example put(3) ends with "Content-Length: 3\r\n\r\nbbb". `extra` adds header lines before
// the length.
std::string put(std::size_t length, const std::string& extra = {}) {
    return "PUT /api/frame HTTP/1.1\r\nHost: x\r\n" + extra + "Content-Length: " + std::to_string(length) +
           "\r\n\r\n" + std::string(length, 'b');
}

TEST(RequestSizeGuard, FollowsRequestsAndRefusesWhatIsTooLarge) {
    struct Case {
        const char* what;
        std::string bytes;
        Verdict verdict;
    };
    const std::string get = "GET /api/state HTTP/1.1\r\nHost: x\r\n\r\n";
    // Among the cases, the head of put(100), then 96 'x' and a blank line, makes exactly 100 body
    // bytes, which must be skipped as body. "1e9" is no decimal number and 20 digits overflow, so
    // both are refused as too large. The lowercase header name is still recognised.
    const Case cases[] = {
        {"a body at the limit", put(100), Verdict::Fine},
        {"requests one after another", get + put(100) + get + put(60) + get, Verdict::Fine},
        // A body's bytes are not read as a head, whatever they hold.
        {"a body that looks like a head",
         put(100).substr(0, put(100).size() - 100) + std::string(96, 'x') + "\r\n\r\n", Verdict::Fine},
        {"a body over the limit", put(101), Verdict::BodyTooLarge},
        {"a second request over the limit", get + put(101), Verdict::BodyTooLarge},
        {"a length that is no number", "PUT / HTTP/1.1\r\nContent-Length: 1e9\r\n\r\n",
         Verdict::BodyTooLarge},
        {"a huge length", "PUT / HTTP/1.1\r\ncontent-length: 99999999999999999999\r\n\r\n",
         Verdict::BodyTooLarge},
        {"a chunked body", "PUT / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", Verdict::LengthRequired},
        {"an endless head", "GET / HTTP/1.1\r\nX: " + std::string(RequestSizeGuard::kLongestHead, 'h'),
         Verdict::HeadTooLarge},
    };
    for (const Case& c : cases) {
        // The same bytes in pieces of 1, 7 and all at once must get one verdict, so no check may
        // depend on where a read splits the stream.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, c.bytes.size()})
            EXPECT_EQ(follow(c.bytes, piece), c.verdict) << c.what << ", in pieces of " << piece;
    }
}

TEST(RequestSizeGuard, LeavesAnUpgradedConnectionAlone) {
    bool upgraded = false;
    // Five times the head limit with no blank line. After the Upgrade head these bytes are
    // WebSocket data, so they must not count as a head.
    const std::string frames(5 * RequestSizeGuard::kLongestHead, '\x82');
    EXPECT_EQ(follow("GET /api/live HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n" + frames,
                     512, &upgraded),
              Verdict::Fine);
    EXPECT_TRUE(upgraded);
}

}  // namespace
}  // namespace glint
