// What the register window's quick search and recent lists need of the
// fake registry server: "HAEC" as a typed-ahead list (the output expression
// evaluated, the typed beginning matched case-insensitively, the archive
// mode and an extra line as filters, at most the asked count), "NUMR" for
// a line of card numbers (in the asked order), and the user's setting
// sections (".hku", ".tul") inside the users register's field 1001.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class TFakeCardStore;
class TFakeRegistryServer;

void InstallFakeRekRuutuHaut(TFakeRegistryServer& Server);

// The arguments of one "HAEC" request as the server reads them.
struct TFakeHaecPyynto {
  QString Kanta;
  QString Lauseke;
  QByteArray Arvo;
  int32_t Valittu = 0;
  int32_t MaxLkm = 0;
  bool Arkisto = false;
  int32_t ArkistoMode = 0;
  QString Filtteri;
};
TFakeHaecPyynto FakeHaecPyynto(const QByteArray& Payload);

// Setting Id of section Osio (as stored: lower case) of user card Kayttaja,
// empty when absent; and writing one.
QByteArray FakeKayttajaAsetus(const TFakeCardStore& Store, int32_t Kayttaja, const QString& Osio, int16_t Id);
void AsetaFakeKayttajaAsetus(TFakeCardStore& Store, int32_t Kayttaja, const QString& Osio, int16_t Id,
                             const QByteArray& Arvo);
