#pragma once

// Just enough of the DevTools protocol to drive a page of a headless chromium: find the page's
// target on the browser's debugging port (127.0.0.1), send it commands and wait for each answer.

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QWebSocket>
#include <chrono>
#include <optional>
#include <thread>

namespace glint::test {

inline constexpr const char* kChromium = "/usr/bin/chromium";

class DevTools {
public:
    // Waits for the page whose address starts with `url` on the browser at 127.0.0.1:`port`.
    bool attach(quint16 port, const QString& url) {
        QNetworkAccessManager http;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            QNetworkReply* reply =
                http.get(QNetworkRequest(QUrl(QString("http://127.0.0.1:%1/json/list").arg(port))));
            wait(reply, &QNetworkReply::finished);
            for (const QJsonValue target : QJsonDocument::fromJson(reply->readAll()).array()) {
                const QJsonObject t = target.toObject();
                if (t["type"] == "page" && t["url"].toString().startsWith(url))
                    return open(QUrl(t["webSocketDebuggerUrl"].toString()));
            }
            reply->deleteLater();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // The command's result, or nothing when it failed or no answer came.
    std::optional<QJsonObject> call(const QString& method, const QJsonObject& params = {}) {
        const int id = ++lastId_;
        socket_.sendTextMessage(QJsonDocument(QJsonObject{{"id", id}, {"method", method}, {"params", params}})
                                    .toJson(QJsonDocument::Compact));
        QEventLoop loop;
        std::optional<QJsonObject> result;
        const auto got =
            QObject::connect(&socket_, &QWebSocket::textMessageReceived, [&](const QString& text) {
                const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
                if (message["id"].toInt() != id) return;
                if (message.contains("result")) result = message["result"].toObject();
                loop.quit();
            });
        QTimer::singleShot(30'000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(got);
        return result;
    }

    // The value of a JavaScript expression (awaited when it is a promise), or nothing on an error.
    std::optional<QJsonValue> evaluate(const QString& expression) {
        const auto result =
            call("Runtime.evaluate",
                 {{"expression", expression}, {"awaitPromise", true}, {"returnByValue", true}});
        if (!result || result->contains("exceptionDetails")) return std::nullopt;
        return (*result)["result"].toObject()["value"];
    }

    // Evaluates `expression` until it is true; false after a bound.
    bool waitUntil(const QString& expression, std::chrono::seconds bound = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < end) {
            if (evaluate(expression).value_or(false).toBool()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    template <typename Sender, typename Signal>
    static void wait(Sender* sender, Signal signal) {
        QEventLoop loop;
        QObject::connect(sender, signal, &loop, &QEventLoop::quit);
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    bool open(const QUrl& url) {
        socket_.setMaxAllowedIncomingMessageSize(64 * 1024 * 1024);
        socket_.open(url);
        wait(&socket_, &QWebSocket::connected);
        return socket_.state() == QAbstractSocket::ConnectedState;
    }

    QWebSocket socket_;
    int lastId_ = 0;
};

}  // namespace glint::test
