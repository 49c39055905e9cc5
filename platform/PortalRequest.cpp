/*
 * Carries out a portal call whose answer arrives as a Response signal on a Request object. The
 * constructor subscribes at the predicted path, sends the call asynchronously, and moves the
 * subscription if the portal replies with a different path. Finish is the single place that
 * records the answer, drops the subscription and emits answered, and finished_ keeps it to one
 * run. Wait runs a local event loop until that happens or the timeout closes the Request.
 */
#include "platform/PortalRequest.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>

#include <atomic>

namespace {

const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
constexpr int kVersionWaitMilliseconds = 2000;

// Where the portal puts the Request for a token: the caller's unique name without its colon,
// dots made underscores.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
    // The unique name looks like ":1.42". Dropping the colon and swapping dots gives "1_42", so
    // token "grabora7_3" maps to .../request/1_42/grabora7_3.
    QString sender = bus.baseService();
    sender.remove(0, 1).replace('.', '_');
    return kPortalPath + "/request/" + sender + '/' + token;
}

}  // namespace

std::optional<uint32_t> PortalInterfaceVersion(const QDBusConnection& bus, const QString& interface) {
    QDBusMessage get =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, "org.freedesktop.DBus.Properties", "Get");
    get.setArguments({interface, QStringLiteral("version")});
    const QDBusMessage reply = bus.call(get, QDBus::Block, kVersionWaitMilliseconds);
    // A failed call, an empty reply or a value that is not a number all read as no such interface.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    bool number = false;
    // Properties.Get wraps the value in a variant, so it is unwrapped before the conversion.
    const uint version = qvariant_cast<QDBusVariant>(reply.arguments().first()).variant().toUInt(&number);
    return number ? std::optional<uint32_t>(version) : std::nullopt;
}

QString PortalRequest::NewToken() {
    // Pre-incremented, so the first token of a process ends in _1. Being atomic, it keeps tokens
    // distinct across threads.
    static std::atomic<int> counter{0};
    return QString("grabora%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

PortalRequest::PortalRequest(const QDBusConnection& bus, const QString& interface, const QString& method,
                             const QVariantList& arguments, QVariantMap options, QObject* parent)
    : QObject(parent), bus_(bus) {
    const QString token = NewToken();
    options.insert("handle_token", token);
    // Subscribing before the call is sent means a Response that follows the reply quickly is
    // already caught.
    Subscribe(RequestPath(bus_, token));

    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, interface, method);
    call.setArguments(QVariantList(arguments) << options);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* pending) {
        pending->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *pending;
        // An error reply means no portal method ran, so the answer keeps its NoPortal outcome with
        // the bus's text.
        if (reply.isError()) {
            PortalAnswer answer;
            answer.error = reply.error().message();
            Finish(answer);
            return;
        }
        // Older portals choose the path themselves.
        if (!finished_ && reply.value().path() != path_) {
            Unsubscribe();
            Subscribe(reply.value().path());
        }
    });
}

PortalRequest::~PortalRequest() {
    if (!finished_ && !path_.isEmpty())
        bus_.asyncCall(QDBusMessage::createMethodCall(kPortalService, path_, kRequestInterface, "Close"));
    Unsubscribe();
}

void PortalRequest::Subscribe(const QString& path) {
    path_ = path;
    bus_.connect(kPortalService, path_, kRequestInterface, "Response", this, SLOT(OnResponse(uint, QVariantMap)));
}

void PortalRequest::Unsubscribe() {
    bus_.disconnect(kPortalService, path_, kRequestInterface, "Response", this, SLOT(OnResponse(uint, QVariantMap)));
}

void PortalRequest::OnResponse(uint code, const QVariantMap& results) {
    PortalAnswer answer;
    answer.outcome = PortalAnswer::Outcome::Answered;
    answer.code = code;
    answer.results = results;
    Finish(answer);
}

void PortalRequest::Finish(const PortalAnswer& answer) {
    // Any second answer is dropped, such as an error reply arriving after a Response.
    if (finished_) return;
    finished_ = true;
    answer_ = answer;
    Unsubscribe();
    emit answered(answer_);
}

PortalAnswer PortalRequest::Wait(std::chrono::milliseconds timeout) {
    if (finished_) return answer_;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &PortalRequest::answered, &loop, &QEventLoop::quit);
    timer.start(timeout);
    // Other events are processed too, so the answer can reach finished_ from OnResponse or the
    // watcher while waiting here.
    loop.exec();
    if (finished_) return answer_;
    // Times out without going through Finish, so answered is not emitted. Setting finished_ makes
    // any late Response ignored.
    bus_.asyncCall(QDBusMessage::createMethodCall(kPortalService, path_, kRequestInterface, "Close"));
    finished_ = true;
    Unsubscribe();
    answer_ = {};
    answer_.outcome = PortalAnswer::Outcome::TimedOut;
    return answer_;
}
