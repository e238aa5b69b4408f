// A demo photo for the photo import dialog: a drawn head and shoulders on a
// soft background, as PNG bytes.
#pragma once

#include <QByteArray>

QByteArray FakeDemoKuvaPng(int Leveys = 320, int Korkeus = 400);
// The same as a person photo on a card: 130 x 139 pixels, JPEG of at most
// 4096 bytes.
QByteArray FakeDemoValokuva();
// The same made anew (FakeDemoValokuva keeps the first one).
QByteArray FakeDemoJpeg();
// The demo school's logo: a blue shield with an open book, nothing like a
// person, as JPEG bytes.
QByteArray FakeDemoLogoJpeg(int Leveys = 180, int Korkeus = 220);
