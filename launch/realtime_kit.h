#pragma once

namespace glint {

// Lends the port level a RealtimeKit client (org.freedesktop.RealtimeKit1 on the system bus,
// through QtDBus), so that the scan thread of a program without privilege can ask the rtkit
// daemon for real-time priority. Needs a QCoreApplication; the calls come from the scan thread.
void installRealtimeKitClient();

}  // namespace glint
