// A wider "HAE " search for the fake registry server, over the cards of
// its card store, for the tests of the search lists and pick dialogs.
//
// Lines: the context prefixes "#ALL#", "#TUL#" and "#KNT#" and a lone
// leading "#" are dropped; conditions join with AND and OR (or JA and TAI;
// AND binds tighter) and brackets nest.
// A condition is K<n>="text" ("text*": begins with text, case ignored), K<n>=<number>, K<n>=%B0% / %B1% (field n
// false / true: empty, zero bytes or "0" read as false), K<n><>"" (not
// empty), K<n>^V1=<number> (the link field n points to that card) or
// V1="1;2;3" (card numbers); L<n> reads as K<n>, and "#" before a condition is dropped. Anything else matches
// nothing. A field holding a text multi value matches a text when one of
// its rows does, and displays as its rows joined by "|".
//
// Display expressions: terms joined by "&" or "+", each K<n> or L<n> (the
// field's text), V1 (the card number) or a literal in double quotes; a
// leading "-", "*" or "#" is dropped. Hits come in card-number order
// ("-" reverses it for server-ordered searches); a client-sorted search
// (the request's flag) gets each value as one typed text item, which is
// what the client reads then.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>
#include <map>

class TFakeCardStore;
class TFakeRegistryServer;

namespace fakesearch {

// The cards of the register that the line selects, with their display
// texts (as bytes, in server order).
QList<QPair<int32_t, QByteArray>> Search(const TFakeCardStore& store, const QString& kanta, const QString& line,
                                         const QString& aakkostus, int32_t maxLkm = -1);

// The rows of a field that holds a text multi value (16-bit row count,
// then a 16-bit length and the bytes of each row); none otherwise.
QList<QByteArray> MultiRows(const QByteArray& value);

// Whether the line selects the card; exposed for tests of the fake.
bool LineMatches(const QString& line, int32_t number, const std::map<int32_t, QByteArray>& card);

// Replaces the server's "HAE " handler with this one over the store
// (installed with TFakeCardStore::Install). "#FAIL#" in a line still
// answers with a server failure.
void Install(TFakeRegistryServer& server, TFakeCardStore& store);

}  // namespace fakesearch
