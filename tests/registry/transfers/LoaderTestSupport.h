// What a loader hands the import engine in one pass, and a source file for
// it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "registry/transfers/Loaders.h"
#include "support/TestSupport.h"

namespace loadertesti {

// Every output line of one pass: open, read to the end, close.
inline QStringList Lue(TCustomLoader& L) {
  QStringList r;
  L.Open();
  while (!L.EndOfFile()) r << L.GetRivi();
  L.Close();
  return r;
}

// A fresh file of these bytes in a folder of its own.
inline QString Lahde(const char* Kansio, const char* Nimi, const QByteArray& Sisalto) {
  const QString f = testsupport::NewTempFolder(QString::fromLatin1(Kansio)) + QString::fromLatin1(Nimi);
  testsupport::WriteFile(f, Sisalto);
  return f;
}

}  // namespace loadertesti
