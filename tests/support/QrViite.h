// Reference modules of a QR code straight from libqrencode (dark = true), for
// tests that read a drawn code back.
#pragma once

#include <qrencode.h>

#include <QByteArray>
#include <memory>
#include <vector>

inline std::vector<std::vector<bool>> QrViiteModuulit(const QByteArray& Teksti) {
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString(Teksti.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
  std::vector<std::vector<bool>> m;
  if (!code) return m;
  m.assign(code->width, std::vector<bool>(code->width, false));
  for (int y = 0; y < code->width; ++y)
    for (int x = 0; x < code->width; ++x) m[y][x] = code->data[y * code->width + x] & 1;
  return m;
}
