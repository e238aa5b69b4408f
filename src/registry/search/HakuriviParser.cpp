#include "registry/search/HakuriviParser.h"

QString THakuriviParser::ParseHakurivi(const QString&, const QString& Hakurivi) {
  FCancelled = false;
  return Hakurivi;
}
