// Address helpers.
#pragma once

#include <QString>

class TIPUtils {
 public:
  // Four dot-separated decimal numbers, each 0 to 255.
  static bool IsIPv4(const QString& s);
};
