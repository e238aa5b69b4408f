/*
 * Looks up or creates an organisation in an electronic signature service over HTTP with JSON. The
 * caller first fills in the details through the setters and AddAdmin, which turn away malformed
 * values, and then calls GetOrganization or CreateOrganization. Both clear the previous id and
 * error, check what they need before connecting, and leave either the id in FOrganizationId or, as
 * a rule, a reason in FLastError. The exception is an organisation the service doesn't know, which
 * gives false and no error text.
 */
#include "registry/messages/OrvexSign.h"

#include <QUrl>
#include <nlohmann/json.hpp>

#include "Utils/utils.h"
#include "platform/HttpClient.h"

namespace {

QString OrvexVirhe(const THttpClient& Http) {
  // Status 0 is taken as no answer at all, so the client's own error text is used instead of a
  // body.
  if (Http.StatusCode() == 0)
    return QStringLiteral("Sähköisen allekirjoituksen palveluun ei saatu yhteyttä: ") + Http.ErrorText();
  QString viesti;
  // The body may be something other than JSON, such as a proxy's page; the parse error is
  // swallowed and the status alone is reported. Status 400 with {"error": "x"} ends in "400: x".
  try {
    const auto j = nlohmann::json::parse(Http.Body().toStdString());
    for (const char* avain : {"message", "error"})
      if (j.is_object() && j.contains(avain) && j[avain].is_string()) {
        viesti = QString::fromStdString(j[avain].get<std::string>());
        break;
      }
  } catch (const nlohmann::json::exception&) {
  }
  QString r = QStringLiteral("Sähköisen allekirjoituksen palvelu vastasi ") + QString::number(Http.StatusCode());
  if (!viesti.isEmpty()) r += QStringLiteral(": ") + viesti;
  return r;
}

void OrvexOtsakkeet(THttpClient& Http, int32_t TimeoutMs) {
  Http.SetTimeoutMs(TimeoutMs);
  Http.AddHeader(QStringLiteral("Accept"), QStringLiteral("application/json"));
  Http.AddHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
}

}  // namespace

TOrvexSignOrganization::TOrvexSignOrganization(const TOrvexSignSettings& Settings) : FSettings(Settings) {}

void TOrvexSignOrganization::SetBusinessID(const QString& Value) {
  const QString t = Value.trimmed();
  // An invalid number is stored as empty, so the later tests for an empty FBusinessID cover both a
  // missing and a malformed one.
  FBusinessID = CheckYTunnus(t) ? t : QString();
}

void TOrvexSignOrganization::SetOrgType(int32_t Value) {
  // Any value but 1 or 2 empties the type, which CheckOrgInfo then reports as missing.
  FOrgType = Value == 1 ? QStringLiteral("company") : (Value == 2 ? QStringLiteral("association") : QString());
}

QString TOrvexSignOrganization::OrganizationsUrl() const {
  // Trailing slashes are removed so that a base ending in "v1//" gives "v1/organizations" and no
  // doubled slash.
  QString osoite = FSettings.ApiUrl.trimmed();
  while (osoite.endsWith(QLatin1Char('/'))) osoite.chop(1);
  return osoite + QStringLiteral("/organizations");
}

// Success is judged by FOrganizationId being non-empty, and it is not cleared here: the caller
// must clear it first, or an old id would pass for a new one.
bool TOrvexSignOrganization::LueId(const QByteArray& Body) {
  try {
    const auto j = nlohmann::json::parse(Body.toStdString());
    if (j.is_object() && j.contains("id")) {
      const auto& id = j["id"];
      // The id is accepted as a string or an integer, 42 becoming "42"; any other type leaves it
      // empty and counts as missing.
      if (id.is_string()) FOrganizationId = QString::fromStdString(id.get<std::string>());
      else if (id.is_number_integer()) FOrganizationId = QString::number(id.get<int64_t>());
    }
  } catch (const nlohmann::json::exception&) {
  }
  if (FOrganizationId.isEmpty())
    FLastError = QStringLiteral("Sähköisen allekirjoituksen palvelun vastauksesta puuttuu organisaation tunniste.");
  return !FOrganizationId.isEmpty();
}

bool TOrvexSignOrganization::GetOrganization() {
  FLastError.clear();
  FOrganizationId.clear();
  if (FSettings.ApiUrl.trimmed().isEmpty()) {
    FLastError = QStringLiteral("Sähköisen allekirjoituksen palvelun osoitetta ei ole asetettu.");
    return false;
  }
  if (FBusinessID.isEmpty()) {
    FLastError = QStringLiteral("Y-tunnus on virheellinen.");
    return false;
  }
  THttpClient http;
  OrvexOtsakkeet(http, FSettings.TimeoutMs);
  const int32_t tila = http.Get(OrganizationsUrl() + QStringLiteral("?businessId=") +
                                QString::fromLatin1(QUrl::toPercentEncoding(FBusinessID)));
  // Not found is an answer and not a failure: FLastError stays empty, which lets the caller tell
  // it from a real error.
  if (tila == 404) return false;
  if (tila != 200) {
    FLastError = OrvexVirhe(http);
    return false;
  }
  return LueId(http.Body());
}

bool TOrvexSignOrganization::AddAdmin(const TOrvexSignAdmin& Admin) {
  // A refused administrator is not added and sets no error text; the return value is the only
  // sign.
  if (!CheckHetu(Admin.Identifier, false, false) || Admin.FirstName.trimmed().isEmpty() ||
      Admin.LastName.trimmed().isEmpty() || !IsValidEmail(Admin.Email.trimmed()))
    return false;
  // The service's record holds an identifier of 11 and names of 25 characters.
  TOrvexSignAdmin a = Admin;
  a.Identifier = a.Identifier.trimmed().left(11);
  a.FirstName = a.FirstName.left(25);
  a.LastName = a.LastName.left(25);
  FAdmins.push_back(a);
  return true;
}

// Returns the first shortage as a text for the user, and an empty string when the organisation can
// be created.
QString TOrvexSignOrganization::CheckOrgInfo() const {
  if (FBusinessID.isEmpty()) return QStringLiteral("Y-tunnus puuttuu.");
  if (Name.trimmed().isEmpty()) return QStringLiteral("Organisaation nimi puuttuu.");
  if (FOrgType.isEmpty()) return QStringLiteral("Organisaation tyyppi puuttuu.");
  if (FAdmins.empty()) return QStringLiteral("Organisaatiolta puuttuu pääkäyttäjä.");
  return QString();
}

bool TOrvexSignOrganization::CreateOrganization() {
  FLastError.clear();
  FOrganizationId.clear();
  if (FSettings.ApiUrl.trimmed().isEmpty()) {
    FLastError = QStringLiteral("Sähköisen allekirjoituksen palvelun osoitetta ei ole asetettu.");
    return false;
  }
  if (const QString puuttuu = CheckOrgInfo(); !puuttuu.isEmpty()) {
    FLastError = puuttuu;
    return false;
  }
  nlohmann::ordered_json j;
  auto teksti = [](const QString& s) { return s.trimmed().toStdString(); };
  j["name"] = teksti(Name);
  j["businessId"] = teksti(FBusinessID);
  j["country"] = Country;
  j["postalAddress"] = teksti(PostalAddress);
  j["postalCode"] = teksti(PostalCode);
  j["municipality"] = teksti(Municipality);
  j["type"] = FOrgType.toStdString();
  j["affiliate"] = teksti(Affiliate);
  // Each administrator's list of name and value pairs becomes a JSON object, because nlohmann
  // reads a list of pairs that start with strings that way.
  j["admins"] = nlohmann::ordered_json::array();
  for (const TOrvexSignAdmin& a : FAdmins)
    j["admins"].push_back({{"identifier", teksti(a.Identifier)},
                           {"firstName", teksti(a.FirstName)},
                           {"lastName", teksti(a.LastName)},
                           {"email", teksti(a.Email)}});
  THttpClient http;
  OrvexOtsakkeet(http, FSettings.TimeoutMs);
  const int32_t tila = http.Post(OrganizationsUrl(), QByteArray::fromStdString(j.dump()));
  // Both 200 and 201 count as created, but the call still fails if LueId finds no id in the
  // answer.
  if (tila != 200 && tila != 201) {
    FLastError = OrvexVirhe(http);
    return false;
  }
  return LueId(http.Body());
}
