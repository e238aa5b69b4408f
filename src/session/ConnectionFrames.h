// The TCP frame that both servers use around every message: a marker byte,
// int32 length (body + 8), uint32 frame counter, uint32 CRC-32 of the body,
// then the body; all little-endian. Shared by the registry and the
// timetabling connections so that the framing exists once.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

class TKryptaaja;

QByteArray BuildConnectionFrame(char Marker, uint32_t Counter, const QByteArray& Body);

enum class TFrameTake { ftFrame, ftNeedMore, ftInvalid };

// Takes the next "#" frame from the front of Buffer. ftFrame: Body is the
// frame's body (counter and CRC dropped; a body shorter than 8 bytes is
// passed on whole, incoming counters and CRCs are not checked). ftNeedMore:
// the frame is not complete yet (5 bytes or fewer always wait).
// ftInvalid: the buffer does not start a frame, or its length is negative
// or above MaxFrameSize; nothing is removed.
TFrameTake TakeConnectionFrame(QByteArray& Buffer, QByteArray& Body, int32_t MaxFrameSize);

// Adds bytes read from a socket to Buffer (decrypted once the cipher is
// open) and hands every whole frame's body to Handle, in order; Handle may
// take the body over (what it leaves is wiped). False when the buffer does
// not start a valid frame; the frames before it have been handled and the
// caller drops the link.
bool ReceiveConnectionFrames(TKryptaaja& Cipher, QByteArray& Buffer, const QByteArray& Data, int32_t MaxFrameSize,
                             const std::function<void(QByteArray&)>& Handle);

// "https://host:port" for a connection's host, a numeric IPv6 address in
// brackets; empty without a host or port.
QString HttpsBaseUrl(const QString& Host, int32_t Port);
