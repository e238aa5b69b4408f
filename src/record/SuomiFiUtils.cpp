/*
 * Two constant tables tie the message registers and the recipient kinds to their database names,
 * API types, identity-code fields and display texts. The enum value is the row index in both
 * directions: searches scan a table from the top and cast the index of the first match to the
 * enum, while the getters index the table with the enum. Text that matches no row, or a number out
 * of range, ends as the unknown value 0. The class keeps no state, so calls can come in any order.
 */
#include "record/SuomiFiUtils.h"

#include "Utils/Digests.h"
#include "Utils/Locale.h"

namespace {

struct DbRow {
  const char* Nimi;
  const char* Api;
};
const DbRow kDb[] = {{"", ""}, {"opphenk", "students"}, {"opppaatokset", "decisions"}};

struct RecRow {
  const char* Nimi;
  const char* Tyyppi;
  const char* Api;
  int32_t Sotu;
  int32_t Sotu2;
  int32_t Loc;
  const char* Teksti;
};
// Row order has to follow TSuomiFiRecipientDatabase, because row indexes are cast to it. A new
// kind needs a row here and new limits in the loops and in GetRecipientDatabase.
const RecRow kRec[] = {{"", "", "", 0, 0, 0, ""},
                       {"opphenk", "opphenk", "student", 5, 0, 12589, "Opiskelija"},
                       {"opphenk", "opphenk-guardians", "guardian", 114, 0, 12591, "Huoltaja"},
                       {"hakijat", "hakijat", "applicant", 5, 0, 12590, "Hakija"},
                       {"wpasswd", "wpasswd", "hoplouser", 1041, 100, 12592, "Hoplon käyttäjä"}};

bool Eq(const char* a, const QString& lowered) { return lowered == QLatin1String(a); }

}  // namespace

TSuomiFiDatabase TSuomiFiUtils::GetDatabase(int32_t Value) {
  return Value >= 0 && Value <= 2 ? static_cast<TSuomiFiDatabase>(Value) : sdbUnknown;
}

TSuomiFiRecipientDatabase TSuomiFiUtils::GetRecipientDatabase(int32_t Value) {
  return Value >= 0 && Value <= 4 ? static_cast<TSuomiFiRecipientDatabase>(Value) : srdbUnknown;
}

TSuomiFiDatabase TSuomiFiUtils::GetDatabaseByApiType(const QString& ApiType) {
  const QString s = ApiType.toLower();
  for (int i = 0; i < 3; ++i)
    if (Eq(kDb[i].Api, s)) return static_cast<TSuomiFiDatabase>(i);
  return sdbUnknown;
}

TSuomiFiRecipientDatabase TSuomiFiUtils::GetRecipientDatabaseByApiType(const QString& ApiType) {
  const QString s = ApiType.toLower();
  for (int i = 0; i < 5; ++i)
    if (Eq(kRec[i].Api, s)) return static_cast<TSuomiFiRecipientDatabase>(i);
  return srdbUnknown;
}

TSuomiFiRecipientDatabase TSuomiFiUtils::GetRecipientDatabaseByType(const QString& RecipientType) {
  const QString s = RecipientType.toLower();
  for (int i = 0; i < 5; ++i)
    if (Eq(kRec[i].Tyyppi, s)) return static_cast<TSuomiFiRecipientDatabase>(i);
  return srdbUnknown;
}

TSuomiFiDatabase TSuomiFiUtils::DatabaseNameToDatabase(const QString& DbName) {
  const QString s = DbName.toLower();
  for (int i = 0; i < 3; ++i)
    if (Eq(kDb[i].Nimi, s)) return static_cast<TSuomiFiDatabase>(i);
  return sdbUnknown;
}

// Rows 1 and 2 share the name opphenk and the first match wins, so the name alone gives
// srdbStudents. GetRecipientDatabaseBySotu tells the two apart.
TSuomiFiRecipientDatabase TSuomiFiUtils::DatabaseNameToRecipientDatabase(const QString& DbName) {
  const QString s = DbName.toLower();
  for (int i = 0; i < 5; ++i)
    if (Eq(kRec[i].Nimi, s)) return static_cast<TSuomiFiRecipientDatabase>(i);
  return srdbUnknown;
}

TSuomiFiRecipientDatabase TSuomiFiUtils::GetRecipientDatabaseBySotu(const QString& DbName, int32_t SSNField) {
  // Rows without a second field hold 0 in Sotu2, so a 0 let through would match them. With
  // opphenk, field 5 gives row 1 and field 114 gives row 2.
  if (SSNField <= 0) return srdbUnknown;
  const QString s = DbName.toLower();
  for (int i = 0; i < 5; ++i)
    if (Eq(kRec[i].Nimi, s) && (kRec[i].Sotu == SSNField || kRec[i].Sotu2 == SSNField))
      return static_cast<TSuomiFiRecipientDatabase>(i);
  return srdbUnknown;
}

QString TSuomiFiUtils::GetRecipientLoc(TSuomiFiRecipientDatabase Db) {
  if (Db == srdbUnknown) return {};
  return LocText(kRec[Db].Loc, QString::fromUtf8(kRec[Db].Teksti));
}

QString TSuomiFiUtils::GetRecipientIdentifier(const QString& SSN, int32_t Id) {
  return Md5HexOfText(QStringLiteral("%1:%2:%3").arg(SSN).arg(Id).arg(QString()));
}

// The getters index without a range check, so Db has to be a declared enum value; GetDatabase and
// GetRecipientDatabase make one from a raw number.
QString TSuomiFiUtils::DatabaseName(TSuomiFiDatabase Db) { return QString::fromLatin1(kDb[Db].Nimi); }
QString TSuomiFiUtils::DatabaseApiType(TSuomiFiDatabase Db) { return QString::fromLatin1(kDb[Db].Api); }
QString TSuomiFiUtils::RecipientDatabaseName(TSuomiFiRecipientDatabase Db) { return QString::fromLatin1(kRec[Db].Nimi); }
QString TSuomiFiUtils::RecipientType(TSuomiFiRecipientDatabase Db) { return QString::fromLatin1(kRec[Db].Tyyppi); }
QString TSuomiFiUtils::RecipientApiType(TSuomiFiRecipientDatabase Db) { return QString::fromLatin1(kRec[Db].Api); }
int32_t TSuomiFiUtils::RecipientSSNField(TSuomiFiRecipientDatabase Db) { return kRec[Db].Sotu; }
int32_t TSuomiFiUtils::RecipientSSNField2(TSuomiFiRecipientDatabase Db) { return kRec[Db].Sotu2; }
