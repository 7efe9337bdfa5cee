/*
 * Implements the two RealtimeKit callbacks that setRealtimeKitClient receives, each as a blocking
 * QtDBus call on the system bus. One reads the daemon's limits through the standard Properties
 * interface. The other asks it to make a thread real-time. Both return an empty string on success
 * and otherwise a one-line reason.
 */
#include "launch/realtime_kit.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include "port/system_calls.h"

namespace glint {
namespace {

const QString kService = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString kPath = QStringLiteral("/org/freedesktop/RealtimeKit1");
// The calling thread blocks for at most this long per call.
constexpr int kTimeoutMs = 2000;  // the scan starts only after the answer

// The reply to a call, or why there is none.
std::string call(const QDBusMessage& message, QDBusMessage& reply) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return "no system bus";
    // Block waits for the reply without running an event loop, which suits a call made from the
    // scan thread.
    reply = bus.call(message, QDBus::Block, kTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return (reply.errorName() + ": " + reply.errorMessage()).toStdString();
    // Only Get must carry an argument. An empty reply to MakeThreadRealtime counts as success, and
    // property() relies on this check before calling constFirst.
    if (reply.arguments().isEmpty() && message.member() == QLatin1String("Get")) return "an empty answer";
    return {};
}

std::string property(const char* name, QVariant& value) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    // Properties.Get takes the interface name, which here is the service name, then the property
    // name.
    get << kService << QString::fromLatin1(name);
    QDBusMessage reply;
    if (std::string problem = call(get, reply); !problem.empty()) return problem;
    // Get wraps the value in a D-Bus variant, and two unwraps reach the number.
    value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    return {};
}

std::string limits(RealtimeKitLimits& limits) {
    QVariant priority, runTime;
    if (std::string problem = property("MaxRealtimePriority", priority); !problem.empty()) return problem;
    // The first failing property ends the call, leaving both fields of limits as they were.
    if (std::string problem = property("RTTimeUSecMax", runTime); !problem.empty()) return problem;
    bool ok1 = false, ok2 = false;
    limits.maxPriority = priority.toInt(&ok1);
    limits.maxRunTimeUs = runTime.toLongLong(&ok2);
    // Both fields are written even when a conversion fails, in which case they hold 0; only the
    // returned message tells success.
    return ok1 && ok2 ? std::string() : "answers that are not numbers";
}

std::string makeRealtime(std::uint64_t threadId, int priority) {
    QDBusMessage request =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("MakeThreadRealtime"));
    // The casts give the D-Bus types MakeThreadRealtime takes: qulonglong as an unsigned 64-bit
    // id, uint as an unsigned 32-bit priority.
    request << QVariant::fromValue(static_cast<qulonglong>(threadId))
            << QVariant::fromValue(static_cast<uint>(priority));
    QDBusMessage reply;
    return call(request, reply);
}

}  // namespace

void installRealtimeKitClient() { setRealtimeKitClient({limits, makeRealtime}); }

}  // namespace glint
