/*
 * Maps regions and HTTP methods to their wire names, empty for a value outside the enum, and
 * supplies UTC time and its text forms.
 */
#include "config/AWSUtils.h"

#include <cmath>

#include "Utils/utils.h"

QString AWSRegionName(TAWSRegion Region) {
  switch (Region) {
    case awsEuCentral1: return QStringLiteral("eu-central-1");
    case awsEuWest1: return QStringLiteral("eu-west-1");
    case awsUsEast1: return QStringLiteral("us-east-1");
  }
  return QString();
}

QString AWSMethodName(TAWSMethod Method) {
  switch (Method) {
    case awsGET: return QStringLiteral("GET");
    case awsPOST: return QStringLiteral("POST");
    case awsPUT: return QStringLiteral("PUT");
    case awsDELETE: return QStringLiteral("DELETE");
  }
  return QString();
}

// A TDateTime counts days, so scaling by 86,400,000 milliseconds rounds to the nearest one.
TDateTime TAWSUtils::UTCNow() { return std::round(GetNowUtc() * 86400000.0) / 86400000.0; }

QString TAWSUtils::FormatDate(TDateTime Utc) { return ::FormatDateTime(QStringLiteral("yyyymmdd"), Utc); }

QString TAWSUtils::FormatDateTime(TDateTime Utc) {
  // Minutes are nn because mm means months; the quotes keep T and Z literal.
  return ::FormatDateTime(QStringLiteral("yyyymmdd\"T\"hhnnss\"Z\""), Utc);
}
