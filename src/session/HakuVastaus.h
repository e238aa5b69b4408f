// Readers of the hit replies of registry searches.
#pragma once

#include <QByteArray>
#include <QString>

#include "record/kentat.h"
#include "session/clioikeudet.h"

// For each reader, the reply "ERROR" shows the server's failure (text 4637
// under 4636) and gives no hits; so does an empty reply, without the message.
// Server order, values decoded as text.
TPikaHakuOsumat PuraHakuVastaus(const QByteArray& Reply);
// Values read as typed field values and ordered on the client.
TPikaHakuOsumat PuraJaLajitteleHakuVastaus(const QByteArray& Reply, const QString& Aakkostus,
                                           const QString& MultiErotin);

// The same layout with each row's value kept as bytes; "ERROR" as above.
TRawNimiLista PuraRawHakuVastaus(const QByteArray& Reply);
