/*
 * Talks to sway's IPC socket. Each request opens a fresh local socket, sends one framed message,
 * then reads back a header and the reply body. A frame is the magic, then the payload length and
 * the type as two native-order 32-bit words, then the payload. A reply is checked for the magic,
 * the echoed type and a size limit before its body is read; any timeout or mismatch gives nothing.
 * Helpers quote command arguments and turn a get_outputs reply into desktop outputs.
 */
#include "platform/SwayIpc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

#include <cstdlib>
#include <cstring>

namespace {

constexpr char kMagic[] = "i3-ipc";
constexpr size_t kMagicLength = sizeof(kMagic) - 1;
// The magic plus two 32-bit words: 6 + 8 = 14 bytes.
constexpr size_t kHeaderLength = kMagicLength + 8;
constexpr int kSocketWaitMilliseconds = 2000;
// A desktop's tree is a few hundred kilobytes at most; anything far larger is no answer.
constexpr quint32 kLongestReply = 64u << 20;
// Layout coordinates beyond this are no real output.
constexpr int kFarthest = 1 << 20;

QByteArray Message(quint32 type, const QByteArray& payload) {
    QByteArray message(kMagic, int(kMagicLength));
    // The words are copied in the host's byte order, which is what the i3 IPC framing uses.
    const quint32 words[2] = {quint32(payload.size()), type};
    message.append(reinterpret_cast<const char*>(words), sizeof words);
    return message + payload;
}

bool ReadExactly(QLocalSocket& socket, char* into, qint64 length) {
    while (length > 0) {
        // It waits only when nothing is buffered yet. Each wait may take up to 2 s, so a reply
        // arriving in many pieces can take longer overall.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(kSocketWaitMilliseconds)) return false;
        const qint64 got = socket.read(into, length);
        if (got <= 0) return false;
        into += got;
        length -= got;
    }
    return true;
}

QString SocketPath() {
    // SWAYSOCK wins; I3SOCK is used only when SWAYSOCK is unset.
    return qEnvironmentVariable("SWAYSOCK", qEnvironmentVariable("I3SOCK"));
}

}  // namespace

bool SwayIpcOffered() {
    return !SocketPath().isEmpty();
}

std::optional<QByteArray> AskSway(SwayRequest request, const QByteArray& payload) {
    const QString socketPath = SocketPath();
    if (socketPath.isEmpty()) return std::nullopt;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(kSocketWaitMilliseconds)) return std::nullopt;
    const quint32 type = quint32(request);
    socket.write(Message(type, payload));
    if (!socket.waitForBytesWritten(kSocketWaitMilliseconds)) return std::nullopt;
    char header[kHeaderLength];
    if (!ReadExactly(socket, header, qint64(kHeaderLength)) || std::memcmp(header, kMagic, kMagicLength) != 0)
        return std::nullopt;
    quint32 words[2];
    std::memcpy(words, header + kMagicLength, sizeof words);
    // The reply's type must echo the request's type. A length over 64 MiB is refused before any
    // buffer is allocated.
    if (words[1] != type || words[0] > kLongestReply) return std::nullopt;
    QByteArray reply(qsizetype(words[0]), Qt::Uninitialized);
    if (!ReadExactly(socket, reply.data(), reply.size())) return std::nullopt;
    return reply;
}

QByteArray SwayQuoted(const QString& word) {
    QByteArray quoted = "\"";
    for (const char c : word.toUtf8()) {
        // Only a quote and a backslash are escaped: a"b becomes "a\"b".
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::vector<DesktopOutput> SwayOutputsFromReply(const QByteArray& json) {
    std::vector<DesktopOutput> outputs;
    for (const QJsonValue value : QJsonDocument::fromJson(json).array()) {
        const QJsonObject output = value.toObject();
        if (!output.value("active").toBool()) continue;
        const QJsonObject rect = output.value("rect").toObject();
        // A missing coordinate defaults to kFarthest, so the check below skips that output.
        const int x = rect.value("x").toInt(kFarthest), y = rect.value("y").toInt(kFarthest);
        const int width = rect.value("width").toInt(), height = rect.value("height").toInt();
        if (std::abs(x) >= kFarthest || std::abs(y) >= kFarthest || width <= 0 || height <= 0 || width >= kFarthest ||
            height >= kFarthest)
            continue;
        // The rectangle is stored as left, top, right, bottom: x 1920 with width 1280 gives
        // 1920..3200.
        outputs.push_back({output.value("name").toString().toStdString(),
                           {x, y, x + width, y + height},
                           output.value("focused").toBool()});
    }
    return outputs;
}
