// What the curriculum, grade and decision registers ask of the registry
// server, scripted in the fake: "SRTS" (every student's study records
// ordered; message lines back), "LSKO" (curricula recomputed), "OPSI" (a
// curriculum printout as a "GRID" packet) and "TOHA" (decision fields
// carried to student cards: a card of the changes the server proposes).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

class TFakeRegistryServer;

// The scripted replies. Tests change them through Server.State<...>()
// under Mutex, or replace a handler with SetReply.
struct TFakeSuoritusSkripti {
  std::mutex Mutex;
  // The message lines of "SRTS", sent as one text with CR LF between.
  QStringList SrtsRivit = {QStringLiteral("Opiskelijakortteja järjestetty: 0")};
  // The rows of "OPSI"'s grid; empty: a header row and one row per
  // requested curriculum, its name from the card store.
  std::vector<QStringList> OpsiRivit;
  // The curricula "LSKO" was asked to recompute, each request in order.
  std::vector<QList<int32_t>> Lasketut;
};

// One proposed change of a student card: its number, the decision card it
// came from (0 none) and per student field the old and the new value.
struct TFakeTohaMuutos {
  int32_t Opiskelija = 0;
  int32_t Paatos = 0;
  std::map<int32_t, std::pair<QByteArray, QByteArray>> Kentat;
};
// The "TOHA" reply card of these changes; no changes: the 18-byte card.
QByteArray FakeTohaVastaus(const std::vector<TFakeTohaMuutos>& Muutokset);
// The "SRTS" reply of these lines.
QByteArray FakeSrtsVastaus(const QStringList& Rivit);

// Installs the four commands, and the card store's "GETH" reading also
// "Kn^V1" (the card a link field points to, as decimal text). "TOHA" proposes, from the card store, for
// each requested decision card of "OppPaatokset" whose field 2 names a
// student: every requested field n whose value differs from field n of the
// student card (an empty value only when empty fields move too).
void InstallFakeRegistrySuoritukset(TFakeRegistryServer& Server);
