// A wider "HAE " search for the fake registry server, over the cards of
// its card store, for the tests of the search lists and pick dialogs.
//
// Lines: the context prefixes "#ALL#", "#TUL#" and "#KNT#" and a lone
// leading "#" are dropped; conditions join with AND and OR (or JA and TAI;
// AND binds tighter) and brackets nest.
// A condition is a path, "=", "<>" or an order ("<", "<=" or "=<", ">",
// ">=" or "=>": numbers compared as numbers, other texts as texts), and a
// value: "text" ("text*": begins
// with text, case ignored; "?" any one character and "*" any run
// elsewhere, case ignored too), a bare number or text, %B0% / %B1% (false /
// true: empty, zero bytes or "0" read as false); a quoted "a;b" that no
// value equals whole matches a value equal to one of its texts. V1 alone compares the
// card number: V1=12, or V1="1;2;3" (also with commas) for a list.
// A path is steps joined by "^": K<n> or L<n> (a field), K<n>[i] (row i of
// a repeating field, from 1; a plain value is its own row 1), V<n> (V1 the
// card number, others the constants of TFakeCardStore::SetConstant) and
// N<n> (the constant set for -n). Every step but the last follows a link
// (a compact integer, or row i of a link list) into the register that
// TFakeCardStore::SetLink names; "K<n>^V1" is the number the link holds
// (0 when empty).
// A link that leads nowhere gives no value. A display expression (terms
// joined by "&" or "+", below) on the left of "=" or "<>" compares as the
// text it shows. Anything else matches nothing.
// A field holding a text multi value matches a text when one of its rows
// does, and displays as its rows joined by "|".
//
// Display expressions: terms joined by "&" or "+", each a path or a
// literal in double quotes; a context prefix and a leading "-", "*" or "#" are dropped. Hits come
// in card-number order ("-" reverses it for server-ordered searches); a
// client-sorted search (the request's flag) gets each value as one typed
// item, which is what the client reads then: a number when it is a field
// that TFakeCardStore::SetNumberField names, else a text.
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

// The card number a link holds: a compact integer of one, two or four
// bytes (0 when empty).
int32_t LinkNumber(const QByteArray& value);

// Whether the line selects the card; exposed for tests of the fake.
// Without the store, links lead nowhere and constants are empty.
bool LineMatches(const QString& line, int32_t number, const std::map<int32_t, QByteArray>& card);
bool LineMatches(const TFakeCardStore& store, const QString& kanta, const QString& line, int32_t number,
                 const std::map<int32_t, QByteArray>& card);

// A display expression's value for one stored card ("&" groups joined by a
// blank); empty when the card does not exist.
QByteArray Evaluate(const TFakeCardStore& store, const QString& kanta, int32_t number, const QString& expression);
// A value query's expression for one card, as "GETH" answers it: one of
// "&" groups or with links ("K15^K2") each value as the server shows it
// (EvaluateShown: an identity code as its text), any other expression as
// TFakeCardStore::Evaluate reads it. False when the card does not exist.
bool EvaluateValue(const TFakeCardStore& store, const QString& kanta, int32_t number, const QString& expression,
                   QByteArray& value);
// The same with each field's value shown by its type
// (TFakeCardStore::ShownValue), as the server answers value queries.
QByteArray EvaluateShown(const TFakeCardStore& store, const QString& kanta, int32_t number,
                         const QString& expression);
// The same for a card the server makes up (a study record as fields of
// "arvsyota", say): its links still lead into the store.
QByteArray EvaluateCard(const TFakeCardStore& store, const QString& kanta, int32_t number,
                        const std::map<int32_t, QByteArray>& card, const QString& expression);

// The typed items of a client-sorted reply for one card: one per "&"
// group of the expression, a number (type 1) for a path that ends in a
// number field, a field of the date family or a fraction named alone in
// its stored form under its type code, else the text shown (type 0); and
// the number types alone.
// SkipEmpty leaves out the items of empty groups.
QByteArray TypedItems(const TFakeCardStore& store, const QString& kanta, int32_t number, const QString& expression,
                      bool skipEmpty = false);
QList<char> ItemTypes(const TFakeCardStore& store, const QString& kanta, const QString& expression);

// Replaces the server's "HAE " handler with this one over the store
// (installed with TFakeCardStore::Install). "#FAIL#" in a line still
// answers with a server failure.
void Install(TFakeRegistryServer& server, TFakeCardStore& store);

}  // namespace fakesearch
