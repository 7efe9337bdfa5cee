/*
 * Serves the web remote and the JSON API over a GuardedTcpServer, and hands WebSocket connections
 * to LiveFeed. Each HTTP request goes from handleRequest to answer to route. answer applies
 * Access's Host/Origin refusal, rejects OPTIONS, and demands the token on /api/ paths other than
 * the OpenAPI file. route maps path and method to a RemoteControl call or to a file built into the
 * program's resources. handleRequest writes each Reply with the same caching and security headers,
 * and start has to succeed first, since it creates and binds the TCP server.
 */
#include "api/api_server.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>

namespace glint {
namespace {

using Method = QHttpServerRequest::Method;

// Only the three methods that routes use have names; the name appears in 405 messages.
QString methodName(Method method) {
    switch (method) {
        case Method::Get:
            return "GET";
        case Method::Put:
            return "PUT";
        case Method::Post:
            return "POST";
        default:
            return "other";
    }
}

// The web remote's files, shipped inside the program.
std::optional<Reply> staticFile(const QString& path) {
    // Path and content type of each served file, with "/" read from index.html. Any path not
    // listed gives nullopt so that route can answer 404.
    static const QList<std::pair<QString, QByteArray>> files{
        {"/", "text/html; charset=utf-8"},
        {"/remote.js", "text/javascript; charset=utf-8"},
        {"/remote.css", "text/css; charset=utf-8"},
        {"/api/openapi.json", "application/json"},
    };
    for (const auto& [name, type] : files) {
        if (name != path) continue;
        QFile file(":/glint/web" + (name == "/" ? QString("/index.html") : name));
        // A listed file absent from the resources is the program's fault, so 500 rather than 404.
        if (!file.open(QIODevice::ReadOnly)) return Reply::error(500, "the file is missing from the program");
        return Reply{200, file.readAll(), type};
    }
    return std::nullopt;
}

}  // namespace

ApiServer::ApiServer(RemoteControl& control, const ApiSettings& settings, QObject* parent)
    : QAbstractHttpServer(parent),
      control_(control),
      settings_(settings),
      access_(settings.address, settings.token),
      live_(control, access_) {
    // The loop takes every pending connection, not only one, before returning to the event loop.
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, [this] {
        while (hasPendingWebSocketConnections()) live_.take(nextPendingWebSocketConnection());
    });
}

bool ApiServer::start(std::string& error) {
    // start refuses to listen on a non-loopback address that has no token, before any socket is
    // opened.
    if (!settings_.address.isLoopback() && settings_.token.isEmpty()) {
        error = "the API listens on " + settings_.address.toString().toStdString() +
                " only with a token: give --api-token-file FILE, or listen on 127.0.0.1";
        return false;
    }
    tcp_ = new GuardedTcpServer(settings_.mostConnections, settings_.mostBody, settings_.idleMs, this);
    if (!tcp_->listen(settings_.address, settings_.port)) {
        error = "the API cannot listen on " + settings_.address.toString().toStdString() + " port " +
                std::to_string(settings_.port) + ": " + tcp_->errorString().toStdString();
        return false;
    }
    // serverPort gives the port actually bound, which differs from settings_.port when that is 0
    // and the system chose one.
    port_ = tcp_->serverPort();
    bind(tcp_);
    return true;
}

Reply ApiServer::answer(const QHttpServerRequest& request) {
    const QString path = request.url().path();
    // The Host/Origin check comes first, so a request from another site gets 403 even on a page
    // path or with a valid token.
    if (const std::string refusal = access_.refusal(request.value("Host"), request.value("Origin"));
        !refusal.empty())
        return Reply::error(403, refusal);
    // The reply carries no CORS headers, so a browser's preflight from another origin fails and
    // the real request is not sent.
    if (request.method() == Method::Options) return Reply::error(405, "cross-origin requests are not served");
    // Page paths are everything outside /api/ plus the OpenAPI file, and these need no token. For
    // example, /remote.js and /api/openapi.json pass without Authorization, but /api/state does
    // not.
    const bool page = !path.startsWith("/api/") || path == "/api/openapi.json";
    if (!page && !access_.authorized(request.value("Authorization")))
        return Reply::error(401, "this server needs its token: Authorization: Bearer TOKEN");
    return route(request);
}

Reply ApiServer::route(const QHttpServerRequest& request) {
    const QString path = request.url().path();
    const Method method = request.method();
    struct Route {
        const char* path;
        Method method;
        std::function<Reply()> run;
    };
    // The lambdas hold body and request by reference; they run before route returns, while both
    // still exist.
    const QByteArray& body = request.body();
    const std::vector<Route> routes{
        {"/api/state", Method::Get, [this] { return Reply::json(control_.state()); }},
        {"/api/library", Method::Get, [this] { return control_.library(); }},
        {"/api/frame.png", Method::Get, [this] { return control_.framePng(); }},
        {"/api/frame", Method::Put,
         [this, &body, &request] { return control_.showFrame(body, request.value("Content-Type")); }},
        {"/api/play", Method::Post, [this, &body] { return control_.play(body); }},
        {"/api/stop", Method::Post, [this] { return control_.stop(); }},
        {"/api/text", Method::Post, [this, &body] { return control_.text(body); }},
        {"/api/brightness", Method::Put, [this, &body] { return control_.brightness(body); }},
        {"/api/output", Method::Put, [this, &body] { return control_.output(body); }},
    };
    // A matching path with the wrong method gives 405 naming the route's one method, e.g. GET
    // /api/play gives "/api/play takes POST".
    for (const Route& r : routes) {
        if (path != QLatin1String(r.path)) continue;
        if (method != r.method)
            return Reply::error(405, path.toStdString() + " takes " + methodName(r.method).toStdString());
        return r.run();
    }
    // Static files are tried only after the API routes, and any method but GET on them is a 405.
    if (const auto file = staticFile(path)) {
        if (method != Method::Get) return Reply::error(405, path.toStdString() + " takes GET");
        return *file;
    }
    return Reply::error(404, "nothing at " + path.toStdString());
}

bool ApiServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // A WebSocket's handshake is taken (Qt hands it on to the WebSocket server only then) and
    // answered by the WebSocket server; LiveFeed decides whom it keeps.
    if (request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0) return true;
    const Reply reply = answer(request);
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    // Every reply, error or not, carries no-store and the sniffing, referrer and framing headers.
    // Only HTML also gets a Content-Security-Policy that limits it to same-origin scripts and
    // connections and same-origin or data: images.
    responder.writeHeader("Cache-Control", "no-store");
    responder.writeHeader("X-Content-Type-Options", "nosniff");
    responder.writeHeader("Referrer-Policy", "no-referrer");
    responder.writeHeader("X-Frame-Options", "DENY");
    if (reply.contentType.startsWith("text/html"))
        responder.writeHeader("Content-Security-Policy",
                              "default-src 'self'; img-src 'self' data:; connect-src 'self'; "
                              "frame-ancestors 'none'; base-uri 'none'; form-action 'none'");
    responder.writeBody(reply.body);
    // true marks the request as handled, whatever its status.
    return true;
}

void ApiServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Requests that no handler took are answered the same way, except WebSocket upgrades, which
    // the WebSocket server answers.
    if (request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) != 0)
        handleRequest(request, socket);
}

}  // namespace glint
