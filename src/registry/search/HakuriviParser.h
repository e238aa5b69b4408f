// The search-line parser of the registry session: fills the placeholders of
// a search line (V19 a date, V22 a text, V23 a number, V24 to V34 a card or
// code of a kind) with the values the user gives through its two events,
// before anything is sent. Values the user wants reused are remembered for
// one run: one line, or all grids of one printout.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "session/CliTalk.h"

class TKanta;
class TRiviParseri;

// Value comes in as the proposed value and goes out as the answer in code
// form (a text in double quotes, a number with ".", a date "dd.mm.yyyy");
// SaveDefault comes in as the current flag and goes out as the user's
// choice. Tyyppi 0 a text, 1 a number, 4 a date. False: cancelled.
using TGetUserValueEvent = std::function<bool(QString& Value, bool& SaveDefault, const QString& ParamCaption,
                                              const QString& Info, int Tyyppi)>;
// Tyyppi is the placeholder's number (24 to 34); Value goes out as the
// chosen card number or code in decimal. False: nothing chosen.
using TGetUserParamEvent = std::function<bool(QString& Value, const QString& Info, int Tyyppi)>;

class THakuriviParser : public TCustomHakuriviParser {
 public:
  THakuriviParser() = default;

  void Clear() override;
  // The line with its placeholders filled; the context prefix ("#ALL#",
  // "#TUH#", ...) stays in front; empty when the user cancelled.
  QString ParseHakurivi(const QString& KantaNimi, const QString& Hakurivi) override;
  QByteArray ParseTulHakurivi(const QString& KantaNimi, const QByteArray& HakuriviBin, bool ClearDefaults,
                              int32_t GridTyyppi) override;
  bool Cancelled() const override { return FCancel; }

  const TGetUserValueEvent& OnGetUserValue() const { return FGetUserValue; }
  void SetOnGetUserValue(TGetUserValueEvent Value) { FGetUserValue = std::move(Value); }
  const TGetUserParamEvent& OnGetUserParam() const { return FGetUserParam; }
  void SetOnGetUserParam(TGetUserParamEvent Value) { FGetUserParam = std::move(Value); }
  // The language of the captions "aloituspäivämäärä", "päättymispäivä" and
  // "tulostettava tieto"; -1 the user's.
  int32_t LangId() const { return FLangId; }
  void SetLangId(int32_t Value) { FLangId = Value; }

  TGetUserValueEvent FGetUserValue;
  TGetUserParamEvent FGetUserParam;

 private:
  QString ParseRivi(const QString& Rivi, TRiviParseri* Parseri, TKanta* Kanta);
  // The context prefix of a line and the rest.
  static void ErotaEtuliite(const QString& Rivi, QString& Etuliite, QString& Loput);
  QString HaeOletus(const QString& Avain) const;

  // Remembered values: key, "#", value.
  QStringList FDefaults;
  // The check box of the value question keeps the user's last choice.
  bool FUseAsDefaultValue = false;
  int32_t FLangId = -1;
  bool FCancel = false;
};
