// National e-message recipients: the registers that messages are sent from,
// the kinds of recipients and the identity-code fields that designate them.
#pragma once

#include <QString>
#include <cstdint>

enum TSuomiFiDatabase { sdbUnknown, sdbStudents, sdbDecisions };
enum TSuomiFiRecipientDatabase { srdbUnknown, srdbStudents, srdbStudentsGuardians, srdApplicants, srdbHoploUsers };

// Text arguments are lower-cased before they are compared.
class TSuomiFiUtils {
 public:
  static TSuomiFiDatabase GetDatabase(int32_t Value);
  static TSuomiFiRecipientDatabase GetRecipientDatabase(int32_t Value);
  static TSuomiFiDatabase GetDatabaseByApiType(const QString& ApiType);
  static TSuomiFiRecipientDatabase GetRecipientDatabaseByApiType(const QString& ApiType);
  static TSuomiFiRecipientDatabase GetRecipientDatabaseByType(const QString& RecipientType);
  static TSuomiFiDatabase DatabaseNameToDatabase(const QString& DbName);
  static TSuomiFiRecipientDatabase DatabaseNameToRecipientDatabase(const QString& DbName);
  static TSuomiFiRecipientDatabase GetRecipientDatabaseBySotu(const QString& DbName, int32_t SSNField);
  static QString GetRecipientLoc(TSuomiFiRecipientDatabase Db);
  // MD5 hex of the UTF-8 text "<SSN>:<Id>:".
  static QString GetRecipientIdentifier(const QString& SSN, int32_t Id);

  // Table values.
  static QString DatabaseName(TSuomiFiDatabase Db);
  static QString DatabaseApiType(TSuomiFiDatabase Db);
  static QString RecipientDatabaseName(TSuomiFiRecipientDatabase Db);
  static QString RecipientType(TSuomiFiRecipientDatabase Db);
  static QString RecipientApiType(TSuomiFiRecipientDatabase Db);
  static int32_t RecipientSSNField(TSuomiFiRecipientDatabase Db);
  static int32_t RecipientSSNField2(TSuomiFiRecipientDatabase Db);
};
