// Readers of the hit replies of registry searches. They belong to the
// register window; the session calls them through these hooks, which that
// layer may replace at start-up. The built-in readers decode the replies
// as the session needs them.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "record/kentat.h"

struct THakuVastausReaders {
  // Server order, values decoded as text.
  std::function<TPikaHakuOsumat(const QByteArray& Reply)> PuraHakuVastaus;
  // Values read as typed field values and ordered on the client.
  std::function<TPikaHakuOsumat(const QByteArray& Reply, const QString& Aakkostus, const QString& MultiErotin)>
      PuraJaLajitteleHakuVastaus;
};

// Installs readers; an empty member keeps the built-in one.
void SetHakuVastausReaders(THakuVastausReaders Readers);

// The reply "ERROR" shows the server's failure (text 4637 under 4636) and
// gives no hits; so does an empty reply, without the message.
TPikaHakuOsumat PuraHakuVastaus(const QByteArray& Reply);
TPikaHakuOsumat PuraJaLajitteleHakuVastaus(const QByteArray& Reply, const QString& Aakkostus,
                                           const QString& MultiErotin);

// The built-in readers.
TPikaHakuOsumat DefaultPuraHakuVastaus(const QByteArray& Reply);
TPikaHakuOsumat DefaultPuraJaLajitteleHakuVastaus(const QByteArray& Reply, const QString& Aakkostus,
                                                  const QString& MultiErotin);
