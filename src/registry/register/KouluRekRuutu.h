// The school-information register's controller: the schools' info-column
// editors, the directory connection test and the payment-service settings
// checked before a school card is saved.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "registry/register/RekRuutu.h"

class TKouluRekRuutu : public TRekRuutu {
 public:
  TKouluRekRuutu() = default;
  static TKouluRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                              uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TKouluRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }

  void SetIndex(int32_t Value) override;
  // The payment settings of the school card(s) being saved.
  bool CheckPakolliset() override;
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;

  // "OK" for 1, "ERROR" for 2, "-" otherwise.
  static QString LdapTilaTeksti(uint8_t Tila);

  // One school's row of the directory test: the statuses of roles 0-3
  // (0 not reported, 1 succeeded, 2 failed).
  struct TLdapRivi {
    int32_t Koulu = 0;
    QString Nimi;
    std::array<uint8_t, 4> Tilat{};
  };
  // The rows of the schools Koulut from the reply list; objects of other
  // schools or roles outside 0-3 are passed by.
  static std::vector<TLdapRivi> LdapRivit(const TIntegerArray& Koulut, const std::function<QString(int32_t)>& Nimi,
                                          const nlohmann::ordered_json& Vastaus);

  // The summary list of the rows: name and the four statuses' texts.
  static std::unique_ptr<TMessageList> LdapYhteenveto(const std::vector<TLdapRivi>& Rivit);

  // "Tarkista LDAP-yhteys".
  void TarkistaLdapClick(TObject* Sender);
  // Edits the clicked row (Sender, a row of a sort-order row control) of an
  // info-column field whose lines belong to register Rekisteri.
  void MuokkaaInfosarake(TObject* Sender, const QString& Rekisteri, const QString& Otsikko, const QString& Kysymys);

  TMenuItem* FVardaTransferItem = nullptr;
  TMenuItem* FCheckAdGatewayMenu = nullptr;

 private:
  // The info-column controls show their stored lines as readable text.
  void SidoDekooderit(TObject* Sender, TRekKortti* Kortti);
  // The first failing payment setting's message; empty when all pass.
  QString MaksuVirhe();
  // The validation's message for a reference-number series card; empty
  // when it passes or there is none.
  QString SarjaVirhe(int32_t Sarja);
};
