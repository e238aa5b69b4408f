// The e-signature service's organisation client: finds an organisation by
// its business id or creates it with its administrators. The service
// speaks JSON over HTTP(S):
//   GET  <ApiUrl>/organizations?businessId=<id>  200 {"id": ...} found,
//                                                404 not found
//   POST <ApiUrl>/organizations                   200/201 {"id": ...}
// The address comes from the settings; an empty one sends nothing.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

struct TOrvexSignSettings {
  QString ApiUrl;
  QString PartnerClientId;
  QString PartnerClientSecret;
  // One request may take this long before it ends in an error.
  int32_t TimeoutMs = 30000;
};

// An administrator of the organisation: a personal identity code (11
// characters), first and last name (25 each) and an e-mail address.
struct TOrvexSignAdmin {
  QString Identifier;
  QString FirstName;
  QString LastName;
  QString Email;
};

struct TDocSignResponse {
  bool Success = false;
  QString ErrorMessage;
};

class TOrvexSignOrganization {
 public:
  static constexpr const char* Country = "Finland";

  explicit TOrvexSignOrganization(const TOrvexSignSettings& Settings);

  // Only a valid business id is kept; anything else leaves it empty.
  const QString& BusinessID() const { return FBusinessID; }
  void SetBusinessID(const QString& Value);
  QString Name;
  QString PostalAddress;
  QString PostalCode;
  QString Municipality;
  QString Affiliate;
  // 1 "company", 2 "association"; any other value leaves the type empty.
  const QString& OrgType() const { return FOrgType; }
  void SetOrgType(int32_t Value);
  const QString& OrganizationId() const { return FOrganizationId; }
  const std::vector<TOrvexSignAdmin>& Admins() const { return FAdmins; }

  // Searches the service by the business id: true and OrganizationId set
  // when found. False with LastError empty: not found; with LastError set:
  // the service could not answer.
  bool GetOrganization();
  // False (the administrator not taken) unless the identifier is a valid
  // personal identity code, both names are filled and the e-mail address
  // is valid.
  bool AddAdmin(const TOrvexSignAdmin& Admin);
  // The message of the first missing item; empty when nothing is missing.
  QString CheckOrgInfo() const;
  // Creates the organisation with its administrators: true and
  // OrganizationId set on success, else LastError tells why.
  bool CreateOrganization();
  // Why the last request failed; empty after a success or a plain "not
  // found".
  const QString& LastError() const { return FLastError; }

 private:
  QString OrganizationsUrl() const;
  bool LueId(const QByteArray& Body);

  TOrvexSignSettings FSettings;
  QString FBusinessID;
  QString FOrgType;
  QString FOrganizationId;
  QString FLastError;
  std::vector<TOrvexSignAdmin> FAdmins;
};
