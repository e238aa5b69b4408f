// The reply of the registry's course transfer ("2KUR"), shared by the
// registry import and the course choices of the base-data window.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The course lines (each non-empty line of the reply's line block, decoded)
// and the messages. The block carries its own length, so a last line
// without CR LF is read too. A failed or malformed reply raises Exception.
void PuraKurssiSiirto(const QByteArray& Vastaus, QStringList& Rivit, QString& Viestit);

// The messages of a course transfer as a message list; nothing for none.
void NaytaKurssiSiirronViestit(const QString& Viestit);
