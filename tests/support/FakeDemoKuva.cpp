/*
 * Draws the demo's pictures with QPainter and encodes them in memory, so no image files are
 * needed. The person photo goes through two encodings: FakeDemoJpeg decodes the PNG of
 * FakeDemoKuvaPng at card size and packs it as JPEG, and FakeDemoValokuva keeps the first result.
 * The logo is drawn on its own. Each painter is ended before its image is saved.
 */
#include "support/FakeDemoKuva.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

// Heights are measured up from the bottom edge but scaled by the width, so a taller picture only
// gains background above the head. At 320 x 400 the hair starts 55 pixels down.
QByteArray FakeDemoKuvaPng(int Leveys, int Korkeus) {
  QImage kuva(Leveys, Korkeus, QImage::Format_RGB32);
  QPainter p(&kuva);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient tausta(0, 0, 0, Korkeus);
  tausta.setColorAt(0, QColor(170, 200, 230));
  tausta.setColorAt(1, QColor(90, 120, 160));
  p.fillRect(kuva.rect(), tausta);
  // Shoulders, neck, head, hair and eyes, scaled to the picture.
  const double s = Leveys / 320.0;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 60, 110));
  p.drawEllipse(QRectF(40 * s, Korkeus - 120 * s, 240 * s, 240 * s));
  p.setBrush(QColor(230, 190, 160));
  p.drawRect(QRectF(135 * s, Korkeus - 170 * s, 50 * s, 70 * s));
  p.drawEllipse(QRectF(95 * s, Korkeus - 330 * s, 130 * s, 170 * s));
  p.setBrush(QColor(110, 70, 40));
  // Qt counts angles in sixteenths of a degree: 180 * 16 is the upper half of the ellipse.
  p.drawChord(QRectF(90 * s, Korkeus - 345 * s, 140 * s, 120 * s), 0, 180 * 16);
  p.setBrush(QColor(40, 40, 40));
  p.drawEllipse(QRectF(128 * s, Korkeus - 255 * s, 14 * s, 10 * s));
  p.drawEllipse(QRectF(178 * s, Korkeus - 255 * s, 14 * s, 10 * s));
  p.end();
  QByteArray tavut;
  QBuffer b(&tavut);
  b.open(QIODevice::WriteOnly);
  kuva.save(&b, "PNG");
  return tavut;
}

QByteArray FakeDemoValokuva() {
  static const QByteArray valokuva = FakeDemoJpeg();
  return valokuva;
}

QByteArray FakeDemoJpeg() {
  // The person photo's size; the quality that keeps it within 4 kB.
  const QImage kuva = QImage::fromData(FakeDemoKuvaPng(130, 139), "PNG");
  // Tries 80, 75 and so on down to 10 and takes the first that fits; if none does, the result is
  // empty.
  for (int laatu = 80; laatu >= 10; laatu -= 5) {
    QByteArray tavut;
    QBuffer puskuri(&tavut);
    puskuri.open(QIODevice::WriteOnly);
    kuva.save(&puskuri, "JPG", laatu);
    if (tavut.size() <= 4096) return tavut;
  }
  return {};
}

QByteArray FakeDemoLogoJpeg(int Leveys, int Korkeus) {
  QImage kuva(Leveys, Korkeus, QImage::Format_RGB32);
  kuva.fill(Qt::white);
  QPainter p(&kuva);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = Leveys / 180.0;
  // Centres the 180-unit design vertically: at 180 x 220 it moves down 20 pixels.
  p.translate(0, (Korkeus - 180 * s) / 2);
  QPainterPath kilpi;
  kilpi.moveTo(20 * s, 15 * s);
  kilpi.lineTo(160 * s, 15 * s);
  kilpi.lineTo(160 * s, 95 * s);
  kilpi.quadTo(160 * s, 145 * s, 90 * s, 170 * s);
  kilpi.quadTo(20 * s, 145 * s, 20 * s, 95 * s);
  kilpi.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 70, 150));
  p.drawPath(kilpi);
  // The open book: two white pages meeting at the spine.
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({QPointF(45 * s, 60 * s), QPointF(88 * s, 70 * s), QPointF(88 * s, 125 * s),
                           QPointF(45 * s, 115 * s)}));
  p.drawPolygon(QPolygonF({QPointF(92 * s, 70 * s), QPointF(135 * s, 60 * s), QPointF(135 * s, 115 * s),
                           QPointF(92 * s, 125 * s)}));
  p.end();
  QByteArray tavut;
  QBuffer b(&tavut);
  b.open(QIODevice::WriteOnly);
  kuva.save(&b, "JPEG", 90);
  return tavut;
}
