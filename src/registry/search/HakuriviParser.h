// The search-line parser of the registry session: resolves the placeholders
// of a search line, asking the user for their values through its events.
#pragma once

#include <QString>
#include <functional>

#include "session/CliTalk.h"

// Value and SaveDefault are in-out; true when the user gave a value.
using TGetUserValueEvent = std::function<bool(QString& Value, bool& SaveDefault, const QString& ParamCaption,
                                              const QString& Info, int Tyyppi)>;
using TGetUserParamEvent = std::function<bool(QString& Value, const QString& Info, int Tyyppi)>;

class THakuriviParser : public TCustomHakuriviParser {
 public:
  THakuriviParser() = default;

  // The line prepared for the register. Lines without placeholders (the
  // only ones the built windows make so far) come back as they are.
  QString ParseHakurivi(const QString& KantaNimi, const QString& Hakurivi) override;
  bool Cancelled() const override { return FCancelled; }

  TGetUserValueEvent FGetUserValue;
  TGetUserParamEvent FGetUserParam;

 private:
  bool FCancelled = false;
};
