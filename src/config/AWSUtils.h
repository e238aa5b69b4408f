// Regions, HTTP methods, date formats and the UTC clock of the object-store
// client.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/DateTime.h"

enum TAWSRegion : uint8_t { awsEuCentral1, awsEuWest1, awsUsEast1 };
enum TAWSMethod : uint8_t { awsGET, awsPOST, awsPUT, awsDELETE };

QString AWSRegionName(TAWSRegion Region);  // "eu-central-1", ...
QString AWSMethodName(TAWSMethod Method);  // "GET", ...

class TAWSUtils {
 public:
  // Local time minus the UTC offset valid at that moment, to the millisecond.
  static TDateTime UTCNow();
  // "yyyymmdd" of a UTC time.
  static QString FormatDate(TDateTime Utc);
  // "yyyymmddThhnnssZ" of a UTC time.
  static QString FormatDateTime(TDateTime Utc);
};
