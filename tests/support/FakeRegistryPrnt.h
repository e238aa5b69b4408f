// The registry server's print request "PRNT" for the fake: each request is
// recorded as the client builds it and answered, per printed card, with the
// grid blocks (grid number, bytes) that a test scripts. Without a script a
// list-form request for grid 7 gets the card values its cells ask for from
// the card store (the transfers' card-data fetch), anything else no printed
// cards. Written apart from the client's classes (its own codecs).
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

class TFakeRegistryServer;

struct TFakePrntGrid {
  int32_t Idx = 0;
  int32_t Tyyppi = 0;
  QByteArray Data;
};

// One request as the client sent it.
struct TFakePrntPyynto {
  int32_t TulosteKortti = 0;
  QString TulosteNimi;
  QString Kanta;
  bool Luettelo = false;
  int32_t OverrideKurssi = 0;
  QString Ehto;
  int32_t Koulu = 0;
  int32_t Kieli = 0;
  int32_t UserType = 0;
  int32_t UserId = 0;
  int32_t UserWPassId = 0;
  QList<int32_t> Kortit;
  std::vector<TFakePrntGrid> Gridit;
};

// One printed card of the answer and its grid blocks.
struct TFakePrntTulos {
  int32_t Kortti = 0;
  std::vector<std::pair<int32_t, QByteArray>> Gridit;
};

using TFakePrntVastaaja = std::function<std::vector<TFakePrntTulos>(const TFakePrntPyynto&)>;

class TFakePrntState {
 public:
  std::mutex Mutex;
  std::vector<TFakePrntPyynto> Pyynnot;
  // The answer a test scripts; empty: the default above.
  TFakePrntVastaaja Vastaaja;
  // Without Vastaaja, the answer to what the default leaves unanswered
  // (the demo's report-editor printouts); empty: nothing.
  TFakePrntVastaaja Muutoin;
  // Requests to refuse (an error reply with HylkaysTeksti), after
  // HylkaaJalkeen more have been answered.
  int Hylkaa = 0;
  int HylkaaJalkeen = 0;
  QString HylkaysTeksti = QStringLiteral("PRNT refused");
};

void InstallFakeRegistryPrnt(TFakeRegistryServer& Server);

// ---- the card-data answers of the transfers' fetch

// One cell definition of a request grid, as the fake reads it.
struct TFakeTulSolu {
  int32_t Rivi = 0;
  int32_t Sarake = 0;
  QString Ehto;
  QString Teksti;
  QString Tieto;
  QString Kurssityypit;
  // The bytes after the four texts (handling code, history flag).
  QByteArray Loppu;
};
QList<TFakeTulSolu> FakeTulSolut(const QByteArray& GridData);

// A value field of the reply card: the request row, four unread bytes and
// the text (UTF-8); and the separator after each card's values.
QByteArray FakeTulArvo(int32_t Rivi, const QString& Arvo);
QByteArray FakeTulKorttiRaja();
// The reply card: the fields numbered from 1 in order.
QByteArray FakeTulVastausKortti(const QList<QByteArray>& Kentat);

// Values of one card: (request row, text) in the order sent.
using TFakeKorttiArvot = std::function<QList<QPair<int32_t, QString>>(int32_t Kortti)>;
// Answers every request with one printed card holding, in grid 7, each
// asked card's values and a separator after them; SkipLast leaves that
// many last cards out of the reply.
TFakePrntVastaaja FakeKorttiDataVastaaja(TFakeKorttiArvot Arvot, int SkipLast = 0);
