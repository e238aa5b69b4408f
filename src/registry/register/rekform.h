// Register controllers of the administration registers: web-service
// accounts, the server's message queue and error log, rooms, import
// loaders, qualifications and settings.
#pragma once

#include <QString>
#include <cstdint>

#include "registry/register/RekRuutu.h"

// Web-service accounts: strong authentication off (or, for the maker's
// staff, on) for every selected account at once.
class TWPasswdRekRuutu : public TRekRuutu {
 public:
  TWPasswdRekRuutu() = default;
  static TWPasswdRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                                uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TWPasswdRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }
  void CreateSpecialControls() override;

  // "Lisää vahva tunnistus (Orvex)": each selected account without an
  // authentication code gets its person's identity code.
  void LisaaVahvaTunnistusClick(TObject* Sender);
  // "Poista vahva tunnistautuminen" on every selected account.
  void PoistaVahvaTunnistusClick(TObject* Sender);

  TMenuItem* FPoistaVahvaTunnistusMnu = nullptr;
  TMenuItem* FLisaaVahvaTunnistusMnu = nullptr;
};

// The server's message queue: the selected messages are sent again.
class TViestiJonoRekRuutu : public TRekRuutu {
 public:
  TViestiJonoRekRuutu() = default;
  static TViestiJonoRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                                   uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TViestiJonoRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  void RetryMenuClick(TObject* Sender);

  TMenuItem* FRetryMenu = nullptr;
};

// The error log: a logged request sent again (administrators on a test
// database only).
class TVirheetRekRuutu : public TRekRuutu {
 public:
  TVirheetRekRuutu() = default;
  static TVirheetRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                                uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TVirheetRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  void TestaaVirheClick(TObject* Sender);

  TMenuItem* FRetryMenu = nullptr;
};

// Rooms: the exam room's seat layout.
class THuoneRekRuutu : public TRekRuutu {
 public:
  THuoneRekRuutu() = default;
  static THuoneRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                              uint8_t AAvaaja) {
    return TRekRuutu::Avaa<THuoneRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  void YoTilaMnuClick(TObject* Sender);

  TMenuItem* FYoTilaMnu = nullptr;
};

// Own import loaders: the default values of the loader's parameters
// (field 61, one search line a row).
class TLoaderRekRuutu : public TRekRuutu {
 public:
  TLoaderRekRuutu() = default;
  static TLoaderRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                               uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TLoaderRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }
  void SetIndex(int32_t Value) override;
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  void LoaderReadData(TObject* Sender, TRekKortti* Kortti);
  // Sender: the clicked row of field 61.
  void ParametriClick(TObject* Sender);
};

// Qualifications: the import from the national curriculum service.
class TTutkintoRekRuutu : public TRekRuutu {
 public:
  TTutkintoRekRuutu() = default;
  static TTutkintoRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                                 uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TTutkintoRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  void EPerusteMnuClick(TObject* Sender);

  TMenuItem* FEPerusteMnu = nullptr;
};

// Settings: the cards there are, edited only.
class TAsetuksetRekRuutu : public TRekRuutu {
 public:
  TAsetuksetRekRuutu() = default;
  static TAsetuksetRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                                  uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TAsetuksetRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
};

// Applications and decisions ("OPPPAATOKSET"): the students of the chosen
// decisions in a student register window, and chosen decision fields
// carried over to the students' cards after the user reviewed the server's
// proposal.
class THakemusPaatosRekRuutu : public TRekRuutu {
 public:
  THakemusPaatosRekRuutu() = default;
  static THakemusPaatosRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                                      uint8_t AAvaaja) {
    return TRekRuutu::Avaa<THakemusPaatosRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  void AvaaOpiskelijarekisterissaClick(TObject* Sender);
  // "Päivitä kentät opiskelijarekisteriin".
  void ToimeenpanoMnuClick(TObject* Sender);
  // The server's proposal reviewed in the summary window and the kept
  // changes saved; the number of students saved (0 when nothing was).
  int32_t PaivitysYhteenveto(const QByteArray& Muutokset);

  // The decision field carried to the student card and the date of the
  // transfer on the decision card.
  static constexpr int32_t OpiskelijaKentta = 2;
  static constexpr int32_t SiirtoPvmKentta = 999;

  TMenuItem* FToimeenpanoMnu = nullptr;
};
