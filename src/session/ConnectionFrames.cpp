#include "session/ConnectionFrames.h"

#include "Utils/utils.h"
#include "session/MyCRC.h"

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
  Body = Buffer.mid(5, len);
  Buffer.remove(0, 5 + len);
  if (Body.size() >= 8) Body.remove(0, 8);
  return TFrameTake::ftFrame;
}
