// A demo photo for the photo import dialog: a drawn head and shoulders on a
// soft background, as PNG bytes.
#pragma once

#include <QByteArray>

QByteArray FakeDemoKuvaPng(int Leveys = 320, int Korkeus = 400);
