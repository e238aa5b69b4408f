// An in-memory card store per register for the fake registry server, with
// the handlers of card reads and searches: "CARD" (one card or several),
// "KANC" (the card count: the highest number in use), "GET " (one field), "HAE " (search), "HAEC" (choice list of a link
// field), "NUMR" (numeric rows) and "KOUL" (the schools).
//
// The search language of the real server is large; the store understands
// the part the tests use: an empty line, "#ALL#", conditions joined by
// " AND " (brackets ignored), each K<n>="text" (field n equals the text),
// K<n><>"" (field n not empty) or V1="1;2;3" (card numbers). Any other
// condition matches nothing. Hits come in card-number order ("-" first in
// the sort order reverses it); the hit text is the field the sort order
// names as K<n>, or the card number for "V1"; an expression of several
// parts ("K2&K3") shows them all, "&" joined by a blank; a condition may
// follow links ("K8^K2=...", as FakeSearchLines.h reads them).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include "support/FakeCodec.h"

class TFakeRegistryServer;

namespace fakeserver {

// A record card: the 18-byte header with the card number at bytes 14 to
// 17, then the fields in ascending order.
QByteArray BuildRecordCard(int32_t number, const std::map<int32_t, QByteArray>& fields);

// A hit reply: the row count, then each row (card number + value) with a
// 32-bit length.
QByteArray HitReply(const QList<QPair<int32_t, QByteArray>>& rows);

}  // namespace fakeserver

class TFakeCardStore {
 public:
  // Register names are compared without case.
  void Put(const QString& kanta, int32_t number, const std::map<int32_t, QByteArray>& fields);
  // One field of a card (made when missing); its other fields stay.
  void PutField(const QString& kanta, int32_t number, int32_t field, const QByteArray& value);
  void Remove(const QString& kanta, int32_t number);
  void Clear();
  // Empty when the card does not exist.
  QByteArray CardBytes(const QString& kanta, int32_t number) const;
  QByteArray Field(const QString& kanta, int32_t number, int32_t field) const;
  int Count(const QString& kanta) const;
  // A copy of the register's cards in number order (for other handlers).
  std::vector<std::pair<int32_t, std::map<int32_t, QByteArray>>> Cards(const QString& kanta) const;

  // Matching cards in server order and their hit texts.
  QList<QPair<int32_t, QByteArray>> Search(const QString& kanta, const QString& hakuRivi, const QString& aakkostus,
                                           int32_t maxLkm = -1) const;

  // A built-in constant V<n> of one card (V1, the card number, needs none).
  void SetConstant(const QString& kanta, int32_t number, int32_t v, const QByteArray& value);
  // The value of an expression for one card: parts joined by "+", each a
  // literal in double quotes, K<n> (a field) or V<n> (a constant); any
  // other part reads as empty. False when the card does not exist.
  bool Evaluate(const QString& kanta, int32_t number, const QString& expression, QByteArray& value) const;
  // The same for a card given as bytes (one that exists only on the
  // client); false when the bytes are no card.
  bool EvaluateCard(const QString& kanta, const QByteArray& cardBytes, const QString& expression,
                    QByteArray& value) const;
  // Whether one card meets a condition of the search language (the part
  // Search understands); false when the card does not exist.
  bool Meets(const QString& kanta, int32_t number, const QString& condition) const;
  // The type code of a field by the register's definitions (card 0, field
  // 1); 0 when the field is not defined.
  int32_t FieldType(const QString& kanta, int32_t field) const;
  // A field's value as the server shows it in a hit text, by the type the
  // register's definitions give: a choice its choice's text, a date
  // "dd.mm.yyyy", an identity code its text ("131052-308T"), a fraction its
  // text ("2 1/2"), a link its card number; a multi-value each row so,
  // joined by "|". Other values, and values of undefined fields, as stored.
  QByteArray ShownValue(const QString& kanta, int32_t field, const QByteArray& value) const;

  // A link field: its value (a 32-bit card number) points into Target. A
  // sort order "Kn^Km" then shows field m of the linked card.
  void SetLink(const QString& kanta, int32_t field, const QString& target);

  // A field of packed dates (3 bytes): the wider search's expressions show
  // it as "dd.mm.yyyy", as the real server does.
  void SetDateField(const QString& kanta, int32_t field);
  bool IsDateField(const QString& kanta, int32_t field) const;
  // A field of numbers: client-sorted searches get its values as numbers.
  void SetNumberField(const QString& kanta, int32_t field);
  bool IsNumberField(const QString& kanta, int32_t field) const;

  // For the wider search of FakeSearchLines: a field's link target (lower
  // case, empty when none is set), a constant as SetConstant stored it
  // (empty when none) and one card's fields (false when it does not exist).
  QString LinkTarget(const QString& kanta, int32_t field) const;
  QByteArray Constant(const QString& kanta, int32_t number, int32_t v) const;
  bool CardFields(const QString& kanta, int32_t number, std::map<int32_t, QByteArray>& fields) const;

  // Registers the handlers on the server; the store must outlive it (the
  // server's own State<TFakeCardStore>() is the usual one).
  static TFakeCardStore& Install(TFakeRegistryServer& server);

 private:
  using TCard = std::map<int32_t, QByteArray>;
  using TRegister = std::map<int32_t, TCard>;
  // FMutex not held: a path reads linked cards.
  bool Matches(const QString& kanta, const TCard& card, int32_t number, const QString& condition) const;
  // FMutex held.
  void EvaluateLocked(const QString& kanta, int32_t number, const TCard& card, const QString& expression,
                      QByteArray& value) const;
  mutable std::mutex FMutex;
  std::map<QString, TRegister> FRegisters;
  std::map<std::pair<QString, int32_t>, QString> FLinks;
  std::map<std::pair<QString, int32_t>, bool> FDateFields;
  std::map<std::pair<QString, int32_t>, bool> FNumberFields;
  std::map<std::tuple<QString, int32_t, int32_t>, QByteArray> FConstants;
};
