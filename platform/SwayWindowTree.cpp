#include "platform/SwayWindowTree.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QRectF>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

constexpr char kMagic[] = "i3-ipc";
constexpr size_t kMagicLength = sizeof(kMagic) - 1;
constexpr size_t kHeaderLength = kMagicLength + 8;
constexpr quint32 kGetTree = 4;
constexpr int kSocketWaitMilliseconds = 2000;
// A desktop's tree is a few hundred kilobytes at most; anything far larger is no answer.
constexpr quint32 kLongestReply = 64u << 20;
// Layout coordinates beyond this are no real window.
constexpr double kFarthest = 1 << 20;

struct Output {
    QString name;
    double left = 0;
    double top = 0;
    double scale = 1;
};

std::optional<QRectF> RectOf(const QJsonValue& value) {
    const QJsonObject rect = value.toObject();
    const QJsonValue x = rect.value("x"), y = rect.value("y"), w = rect.value("width"), h = rect.value("height");
    if (!x.isDouble() || !y.isDouble() || !w.isDouble() || !h.isDouble()) return std::nullopt;
    const QRectF r(x.toDouble(), y.toDouble(), w.toDouble(), h.toDouble());
    const bool sane = std::abs(r.x()) < kFarthest && std::abs(r.y()) < kFarthest && r.width() > 0 && r.height() > 0 &&
                      r.width() < kFarthest && r.height() < kFarthest;
    return sane ? std::optional<QRectF>(r) : std::nullopt;
}

class TreeWalk {
public:
    TreeWalk(const Output& output, qint64 ownPid) : output_(output), ownPid_(ownPid) {}

    // Floating windows lie over the tiled ones, the later ones over the earlier.
    void Walk(const QJsonObject& node) {
        const QJsonArray floating = node.value("floating_nodes").toArray();
        const QJsonArray tiled = node.value("nodes").toArray();
        if (floating.isEmpty() && tiled.isEmpty()) {
            Leaf(node);
            return;
        }
        for (auto it = floating.end(); it != floating.begin();) Walk((--it)->toObject());
        for (const QJsonValue child : tiled) Walk(child.toObject());
    }

    std::vector<WindowInfo> Windows() {
        std::vector<WindowInfo> windows = std::move(fullScreen_);
        windows.insert(windows.end(), others_.begin(), others_.end());
        return windows;
    }

private:
    void Leaf(const QJsonObject& node) {
        const QString type = node.value("type").toString();
        if (type != "con" && type != "floating_con") return;
        if (!node.value("visible").toBool()) return;
        const bool fullScreen = node.value("fullscreen_mode").toInt() != 0;
        if (fullScreen && node.value("pid").toInteger(-1) == ownPid_) return;
        const std::optional<QRectF> rect = RectOf(node.value("rect"));
        const QJsonValue id = node.value("id");
        if (!rect || !id.isDouble()) return;
        const double s = output_.scale;
        WindowInfo window;
        window.id = WindowId(id.toInteger()) + 1;  // 0 names no window
        window.visible = true;
        window.rect = {int32_t(std::lround((rect->left() - output_.left) * s)),
                       int32_t(std::lround((rect->top() - output_.top) * s)),
                       int32_t(std::lround((rect->right() - output_.left) * s)),
                       int32_t(std::lround((rect->bottom() - output_.top) * s))};
        (fullScreen ? fullScreen_ : others_).push_back(window);
    }

    Output output_;
    qint64 ownPid_;
    std::vector<WindowInfo> fullScreen_;
    std::vector<WindowInfo> others_;
};

std::optional<QJsonObject> PrimaryOutputNode(const QJsonArray& outputs, const QString& name) {
    std::optional<QJsonObject> first;
    for (const QJsonValue value : outputs) {
        const QJsonObject output = value.toObject();
        if (output.value("type").toString() != "output" || output.value("name").toString().startsWith("__")) continue;
        if (output.value("name").toString() == name) return output;
        if (!first) first = output;
    }
    return first;
}

QByteArray Message(quint32 type, const QByteArray& payload) {
    QByteArray message(kMagic, int(kMagicLength));
    quint32 words[2] = {quint32(payload.size()), type};
    message.append(reinterpret_cast<const char*>(words), sizeof words);
    return message + payload;
}

bool ReadExactly(QLocalSocket& socket, char* into, qint64 length) {
    while (length > 0) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(kSocketWaitMilliseconds)) return false;
        const qint64 got = socket.read(into, length);
        if (got <= 0) return false;
        into += got;
        length -= got;
    }
    return true;
}

std::optional<QByteArray> AskTree(const QString& socketPath) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(kSocketWaitMilliseconds)) return std::nullopt;
    socket.write(Message(kGetTree, {}));
    if (!socket.waitForBytesWritten(kSocketWaitMilliseconds)) return std::nullopt;
    char header[kHeaderLength];
    if (!ReadExactly(socket, header, qint64(kHeaderLength)) || std::memcmp(header, kMagic, kMagicLength) != 0)
        return std::nullopt;
    quint32 words[2];
    std::memcpy(words, header + kMagicLength, sizeof words);
    if (words[1] != kGetTree || words[0] > kLongestReply) return std::nullopt;
    QByteArray reply(qsizetype(words[0]), Qt::Uninitialized);
    if (!ReadExactly(socket, reply.data(), reply.size())) return std::nullopt;
    return reply;
}

}  // namespace

std::vector<WindowInfo> SwayWindowsFromTree(const QByteArray& json, const QString& primaryOutput, qint64 ownPid) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return {};
    const std::optional<QJsonObject> outputNode =
        PrimaryOutputNode(document.object().value("nodes").toArray(), primaryOutput);
    if (!outputNode) return {};
    const std::optional<QRectF> outputRect = RectOf(outputNode->value("rect"));
    const double scale = outputNode->value("scale").toDouble(1.0);
    if (!outputRect || !(scale > 0 && scale <= 16)) return {};
    TreeWalk walk({outputNode->value("name").toString(), outputRect->left(), outputRect->top(), scale}, ownPid);
    walk.Walk(*outputNode);
    return walk.Windows();
}

std::optional<SwayWindowTree> SwayWindowTree::Read(const QString& primaryOutput) {
    const QString socketPath = qEnvironmentVariable("SWAYSOCK", qEnvironmentVariable("I3SOCK"));
    if (socketPath.isEmpty()) return std::nullopt;
    const std::optional<QByteArray> reply = AskTree(socketPath);
    if (!reply) return std::nullopt;
    return SwayWindowTree(SwayWindowsFromTree(*reply, primaryOutput, QCoreApplication::applicationPid()));
}
