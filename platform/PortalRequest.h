#pragma once
// One call to a desktop portal that answers through a Request object: the call returns the
// Request's path at once, and the answer comes later as its Response signal. The signal is
// subscribed before the call (at the path the portal will use), only from the portal service
// itself, so an answer cannot be missed or forged by another client on the bus.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <chrono>
#include <optional>

inline const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// The version of `interface` the portal offers, or nothing where it offers none (asked
// synchronously, for at most two seconds). Asking does not count as using the portal.
std::optional<uint32_t> PortalInterfaceVersion(const QDBusConnection& bus, const QString& interface);

struct PortalAnswer {
    enum class Outcome {
        Answered,  // `code` and `results` hold the Response
        NoPortal,  // the call itself failed: no portal, or no such interface (`error` says)
        TimedOut,  // no Response within the wait
    };
    Outcome outcome = Outcome::NoPortal;
    uint32_t code = 2;  // 0 success, 1 cancelled by the user, anything else refused
    QVariantMap results;
    QString error;
};

class PortalRequest : public QObject {
    Q_OBJECT
public:
    // Sends `method` of `interface` with `arguments` followed by `options` (which gets its
    // handle_token here). `answered` follows exactly once, unless the request is destroyed first.
    PortalRequest(const QDBusConnection& bus, const QString& interface, const QString& method,
                  const QVariantList& arguments, QVariantMap options, QObject* parent = nullptr);
    ~PortalRequest() override;

    // Waits in a local event loop for the answer; after `timeout` the Request is closed and
    // the answer is TimedOut.
    PortalAnswer Wait(std::chrono::milliseconds timeout);

    // A fresh token for handle_token and session_handle_token options.
    static QString NewToken();

signals:
    void answered(const PortalAnswer& answer);

private slots:
    void OnResponse(uint code, const QVariantMap& results);

private:
    void Subscribe(const QString& path);
    void Unsubscribe();
    void Finish(const PortalAnswer& answer);

    QDBusConnection bus_;
    QString path_;
    bool finished_ = false;
    PortalAnswer answer_;
};
