#include "session/ConnectionFrames.h"

#include <utility>

#include "Utils/MyCRC.h"
#include "Utils/utils.h"
#include "session/SecureWipe.h"
#include "session/StrongCrypto.h"

QByteArray BuildConnectionFrame(char Marker, uint32_t Counter, const QByteArray& Body) {
  QByteArray frame;
  frame.reserve(13 + Body.size());
  frame += Marker;
  frame += IntToRaw(static_cast<int32_t>(Body.size() + 8));
  frame += CardinalToRaw(Counter);
  frame += CardinalToRaw(CrcLaske(Body));
  frame += Body;
  return frame;
}

TFrameTake TakeConnectionFrame(QByteArray& Buffer, QByteArray& Body, int32_t MaxFrameSize) {
  if (Buffer.size() <= 5) return TFrameTake::ftNeedMore;
  if (Buffer.at(0) != '#') return TFrameTake::ftInvalid;
  const int32_t len = RawPosToInt(Buffer, 2);
  // A length no frame can have is corrupt data; waiting for it would hold
  // the channel (and memory) forever.
  if (len < 0 || len > MaxFrameSize) return TFrameTake::ftInvalid;
  if (Buffer.size() - 5 < len) return TFrameTake::ftNeedMore;
  if (Buffer.size() - 5 == len) {
    // The frame is all there is (a large reply): taken as it lies.
    Body = std::move(Buffer);
    Buffer = QByteArray();
    Body.remove(0, 5);
  } else {
    Body = Buffer.mid(5, len);
    // The taken bytes may be a decrypted frame: nothing of it stays behind.
    SecureZero(Buffer, 0, 5 + static_cast<qsizetype>(len));
    Buffer.remove(0, 5 + len);
  }
  if (Body.size() >= 8) Body.remove(0, 8);
  return TFrameTake::ftFrame;
}

bool ReceiveConnectionFrames(TKryptaaja& Cipher, QByteArray& Buffer, const QByteArray& Data, int32_t MaxFrameSize,
                             const std::function<void(QByteArray&)>& Handle) {
  if (Cipher.OpenReady) {
    if (!Cipher.Decrypt(Data)) return true;
    QByteArray plain = Cipher.AvattuData();
    if (Buffer.isEmpty()) {
      // Nothing waits before it: taken over without a copy.
      Buffer = std::move(plain);
    } else {
      SecureAppend(Buffer, plain);
      SecureWipe(plain);
    }
  } else {
    Buffer += Data;
  }
  for (;;) {
    QByteArray body;
    const TFrameTake take = TakeConnectionFrame(Buffer, body, MaxFrameSize);
    if (take == TFrameTake::ftNeedMore) return true;
    if (take == TFrameTake::ftInvalid) return false;
    Handle(body);
    SecureWipe(body);
  }
}

QString HttpsBaseUrl(const QString& Host, int32_t Port) {
  if (Host.isEmpty() || Port <= 0) return QString();
  const QString host = Host.contains(QLatin1Char(':')) && !Host.startsWith(QLatin1Char('['))
                           ? QLatin1Char('[') + Host + QLatin1Char(']')
                           : Host;
  return QStringLiteral("https://") + host + QLatin1Char(':') + QString::number(Port);
}
