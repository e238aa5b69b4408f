// The saved parameters of a summary: one card of the student register's
// report store per definition, its text in field 100 as lines of a key, "#"
// and a value. Each summary owns one record of its kind; the dialog copies
// its controls into the record before saving and back after opening.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Object.h"
#include "record/kenttanum.h"
#include "registry/summaries/TulosteVarasto.h"

class TKanta;
class TRekKortti;

// What a statistics printout counts (TTilastoValinta): member n is bit n
// of a 16-bit set.
using TTilastoValinnat = uint16_t;
constexpr TTilastoValinnat TilastoBitti(TTilastoValinta V) { return static_cast<TTilastoValinnat>(1u << V); }

class TYhteenveto : public TObject {
 public:
  TYhteenveto();
  ~TYhteenveto() override;
  TYhteenveto(const TYhteenveto&) = delete;
  TYhteenveto& operator=(const TYhteenveto&) = delete;

  // Reads definition Numero from the store; false when the card cannot be
  // read.
  virtual bool RestoreData();
  // Appends this class's lines (the parent's first).
  virtual void SaveData(QByteArray& Rivit) const;
  // Back to the defaults (the parent's first).
  virtual void Tyhjaa();
  // The kind this class stores; a plain record stores nothing.
  virtual bool Laji(TTulosteLaji& Laji) const {
    (void)Laji;
    return false;
  }

  // Stores the record; a new definition gets its number. False when
  // nothing was written (the user has been told why). A new definition
  // belongs to the user's printout-settings school, or to Koulu when one is
  // given (the school it was saved in) and the user may write there.
  bool Tallenna(int32_t Koulu = 0);
  // Deletes card Numero when it is a summary definition. False when the
  // server refused (the user has been told) or there was nothing to delete.
  bool Poista();
  // The user may not overwrite or delete the definition.
  bool ReadOnly() const;

  // The definition text of field 100.
  QByteArray Maaritys() const;
  // Reads a definition text into the fields (keys the class does not know
  // and values out of range are skipped).
  void LueMaaritys(const QByteArray& Teksti);

  int32_t Numero() const { return FNumero; }
  void SetNumero(int32_t V) { FNumero = V; }
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& V) { FNimi = V; }
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* V) { FKanta = V; }
  bool KaikkiKoulut() const { return FKaikkiKoulut; }
  void SetKaikkiKoulut(bool V) { FKaikkiKoulut = V; }
  int32_t OikeusRyhmalla() const { return FOikeusRyhma; }
  void SetOikeusRyhmalla(int32_t V) { FOikeusRyhma = V; }
  int32_t Koulu() const { return FTulIdx; }
  void SetKoulu(int32_t V) { FTulIdx = V; }
  const QString& Otsikko() const { return FOtsikko; }
  void SetOtsikko(const QString& V) { FOtsikko = V; }
  bool Allekirjoitus() const { return FAllekirj; }
  void SetAllekirjoitus(bool V) { FAllekirj = V; }
  int32_t TulVaakaanIdx() const { return FTulVaakaan; }
  void SetTulVaakaanIdx(int32_t V) { FTulVaakaan = V; }
  const QString& Aakkostus() const { return FAakk; }
  void SetAakkostus(const QString& V) { FAakk = V; }
  int32_t OpiskelijaIdx() const { return FOpiskelijat; }
  void SetOpiskelijaIdx(int32_t V) { FOpiskelijat = V; }
  bool Tunnisteet() const { return FTunnisteet; }
  void SetTunnisteet(bool V) { FTunnisteet = V; }
  bool EiTyhjia() const { return FEiTyhjia; }
  void SetEiTyhjia(bool V) { FEiTyhjia = V; }
  bool EiLapsia() const { return FEiLapsia; }
  void SetEiLapsia(bool V) { FEiLapsia = V; }
  int32_t YhtTyyppi() const { return FYhtTyyppi; }
  void SetYhtTyyppi(int32_t V) { FYhtTyyppi = V; }
  const QByteArray& Valitut() const { return FValitutLista; }
  void SetValitut(const QByteArray& V) { FValitutLista = V; }

 protected:
  // One line read: true when the key is this class's.
  virtual bool LueRivi(const QByteArray& Avain, const QByteArray& Arvo);

 private:
  int32_t FNumero = -1;
  QString FNimi;
  std::unique_ptr<TRekKortti> FKortti;
  TKanta* FKanta = nullptr;
  bool FKaikkiKoulut = false;
  int32_t FOikeusRyhma = -1;
  int32_t FTulIdx = 0;
  QString FOtsikko;
  bool FAllekirj = false;
  int32_t FTulVaakaan = 0;
  QString FAakk;
  int32_t FOpiskelijat = 0;
  bool FTunnisteet = false;
  bool FEiTyhjia = false;
  bool FEiLapsia = false;
  int32_t FYhtTyyppi = 0;
  QByteArray FValitutLista;
};

// The extent units a grade or choice summary counts.
struct TYhtLaajuudet {
  bool Opintoviikot = true;
  bool Opintopisteet = false;
  bool TKIPisteet = false;
  bool Osaamispisteet = false;
  bool Tunnit = false;
};

class TArvyhteenveto : public TYhteenveto {
 public:
  TArvyhteenveto() { Tyhjaa(); }
  void SaveData(QByteArray& Rivit) const override;
  void Tyhjaa() override;
  bool Laji(TTulosteLaji& L) const override {
    L = TTulosteLaji::ArvYht;
    return true;
  }

  QByteArray Arvosanat;
  QByteArray Keskiarvo;
  bool SamanNim = true;
  QByteArray Opettaja;
  TYhtLaajuudet Laajuudet;
  QByteArray Aikarajaus;
  QByteArray Alkupvm;
  QByteArray Loppupvm;
  bool HuomioiHistoria = false;
  bool EnsimmainenSuoritus = false;

 protected:
  bool LueRivi(const QByteArray& Avain, const QByteArray& Arvo) override;
};

class TValintayhteenveto : public TYhteenveto {
 public:
  TValintayhteenveto() { Tyhjaa(); }
  void SaveData(QByteArray& Rivit) const override;
  void Tyhjaa() override;
  bool Laji(TTulosteLaji& L) const override {
    L = TTulosteLaji::ValYht;
    return true;
  }

  bool Vuosivalinta = false;
  bool Jaksovalinta = false;
  int32_t Vuosi = 0;
  int32_t Jakso = 0;
  bool TulostaJaksot = false;
  TYhtLaajuudet Laajuudet;

 protected:
  bool LueRivi(const QByteArray& Avain, const QByteArray& Arvo) override;
};

class TPoissayhteenveto : public TYhteenveto {
 public:
  TPoissayhteenveto() { Tyhjaa(); }
  void SaveData(QByteArray& Rivit) const override;
  void Tyhjaa() override;
  bool Laji(TTulosteLaji& L) const override {
    L = TTulosteLaji::PoisYht;
    return true;
  }

  QByteArray Vahintaan;
  QByteArray Enintaan;
  QByteArray Aikarajaus;
  QByteArray Alkupvm;
  QByteArray Loppupvm;
  QByteArray Polotyypit;
  bool LyhytNimi = false;
  QByteArray Opettaja;
  QByteArray Henkkunta;
  QByteArray Ryhmittely;
  bool Tunnit = false;
  QByteArray MerkintaSyyt;

 protected:
  bool LueRivi(const QByteArray& Avain, const QByteArray& Arvo) override;
};

class TTilastoyhteenveto : public TYhteenveto {
 public:
  TTilastoyhteenveto() { Tyhjaa(); }
  void SaveData(QByteArray& Rivit) const override;
  void Tyhjaa() override;
  bool Laji(TTulosteLaji& L) const override {
    L = TTulosteLaji::Tilasto;
    return true;
  }

  TTilastoValinnat Tilastoitavat = TilastoBitti(tvYhteensa);
  bool Vuosivalinta = false;
  bool Jaksovalinta = false;
  int32_t Vuosi = 0;
  int32_t Jakso = 0;
  QByteArray Aikarajaus;
  QByteArray Alku;
  QByteArray Loppu;

 protected:
  bool LueRivi(const QByteArray& Avain, const QByteArray& Arvo) override;
};

class TKaytosyhteenveto : public TYhteenveto {
 public:
  TKaytosyhteenveto() { Tyhjaa(); }
  void SaveData(QByteArray& Rivit) const override;
  void Tyhjaa() override;
  bool Laji(TTulosteLaji& L) const override {
    L = TTulosteLaji::KaytYht;
    return true;
  }

  QByteArray Arvosanat;
  QByteArray Keskiarvo;
  bool SamanNim = true;
  QByteArray Aikarajaus;
  QByteArray Alkupvm;
  QByteArray Loppupvm;

 protected:
  bool LueRivi(const QByteArray& Avain, const QByteArray& Arvo) override;
};
