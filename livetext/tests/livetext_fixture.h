#pragma once

#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QTimeZone>
#include <string>
#include <vector>

#include "core/state.h"

namespace glint::livetexttest {

// One QGuiApplication for the test program (fonts and the file watcher need one), headless, with
// English month and day names whatever the machine's locale.
inline QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "livetext_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

// A moment on the wall clocks of Berlin, which go over to summer time on the last Sunday of March
// and back on the last Sunday of October.
inline QDateTime berlin(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone("Europe/Berlin"));
}

// A moment given in UTC, seen on the clocks of Berlin.
inline QDateTime berlinAt(const char* utc) {
    return QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate)
        .toTimeZone(QTimeZone("Europe/Berlin"));
}

// A frame as rows of '#' (lit) and '.' (dark), top row first.
inline std::vector<std::string> art(const FrameBytes& f) {
    std::vector<std::string> rows;
    for (int r = 0; r < kSide; ++r) {
        std::string row;
        for (int c = 0; c < kSide; ++c) row += f[static_cast<std::size_t>(cellIndex(r, c))] == 1 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

}  // namespace glint::livetexttest
