// What the placement grid's source files share among themselves.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "controls/mover.h"
#include "vakri/views/VakriSijOliot.h"

// The rubber band of a paint-selection: remembers the selection it began
// with, so that painting toggles what it covers.
class TMaalaaja : public TVenyttaja {
 public:
  TMaalaaja(int X, int Y) : TVenyttaja(X, Y) {}
  QByteArray SelectedBeforeBuffer;
};

// RGB colours written as the settings list them.
inline constexpr TColor SijRgb(int R, int G, int B) {
  return static_cast<TColor>(static_cast<uint32_t>(R) | (static_cast<uint32_t>(G) << 8) | (static_cast<uint32_t>(B) << 16));
}
inline constexpr TColor clSijVaaleanHarmaa = SijRgb(215, 215, 215);
inline constexpr TColor clSijTanaan = SijRgb(255, 0, 0);
inline constexpr TColor clSijPyhapaiva = SijRgb(187, 0, 0);

// The selection flag of a drawn placement set without painting it (the
// grid repaints once after setting many).
struct TSijOlioLippu : TCustomSijoitusOlio {
  static void AsetaValittu(TCustomSijoitusOlio* O, bool Arvo) {
    constexpr bool TCustomSijoitusOlio::*Kentta = &TSijOlioLippu::FSelected;
    if (!O->IsToisenKoulunSijoitus()) O->*Kentta = Arvo;
  }
};

// A minute of the day as hours ":" minutes, two digits each.
inline QString SijKloTeksti(int32_t Minuutti) {
  return QStringLiteral("%1:%2").arg(Minuutti / 60, 2, 10, QLatin1Char('0')).arg(Minuutti % 60, 2, 10, QLatin1Char('0'));
}
