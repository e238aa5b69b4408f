// How a course tray's groups fall on its bars: one table per page, the
// lead numbers as columns and subjects, courses, teachers, rooms or
// students as rows ("Kurssitarjotinryhmät" and its class variant); and a
// person's tray bars by period ("Tarjotinpalkit jaksoittain").
#pragma once

#include <QString>
#include <memory>

#include "vakri/reports/VakriPrintTaulukko.h"

class TTarjotin;
class TLuokka;
class TPalkki;
class TKurssi;
class TRyhma;
class TSafeStringList;

// What the rows of a tray-group table are.
enum TTarjTulMoodi { ttAine, ttKurssi, ttOpe, ttHne, ttOpp, ttLkt };

class TVakriTarjotinRyhmatTuloste : public TVakriPerusTaulukkoTuloste {
 public:
  TVakriTarjotinRyhmatTuloste();

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void AlustaValintaLomake() override;
  void TaytaTulostettavat() override;
  void LueValintaLomake() override;
  void TulostaSivunOtsikko() override;
  void Tulosta() override;
  void TulostaRunko() override;
  void TulostaAlatunniste() override;

  bool TulostaTuntikaavio() const { return FTulostaKaavio; }
  void SetTulostaTuntikaavio(bool Value) { FTulostaKaavio = Value; }
  bool TulostaTuplat() const { return FTulostaTuplat; }
  void SetTulostaTuplat(bool Value) { FTulostaTuplat = Value; }
  TTarjTulMoodi TulostusMoodi() const { return FTulostusMoodi; }
  void SetTulostusMoodi(TTarjTulMoodi Value) { FTulostusMoodi = Value; }
  // The page being built (for tests and the page loop).
  void SetSivu(TTarjotin* Tarjotin, TLuokka* Luokka, TSafeTList* Oppilaat) {
    FTarjotin = Tarjotin;
    FLuokka = Luokka;
    FOppilaat = Oppilaat;
  }
  // Header, body and footer of one page into the print table.
  void RakennaSivu();

  QString KurssinAine(const TKurssi* Kurssi) const;
  QString AineRyhmaTunnus(TRyhma* Ryhma, const QString& Erotin) const;
  QString SoluTeksti(TPalkki* Palkki) const;
  std::unique_ptr<TSafeStringList> RiviAvaimet(TPalkki* Palkki) const;
  int VertaaPalkkeja(TPalkki* A, TPalkki* B) const;
  std::unique_ptr<TSafeTList> TarjottimenLuokat(TTarjotin* Tarjotin) const;
  std::unique_ptr<TSafeTList> TarjottimenOppilaat(TTarjotin* Tarjotin) const;
  std::unique_ptr<TSafeTList> LuokanTarjottimet(TLuokka* Luokka);
  std::unique_ptr<TSafeTList> OppilaidenTarjottimet(TSafeTList* Oppilaat);

 protected:
  // Page i of n of the current object; false when the printout closed.
  bool TulostaSivuNro(int i, int n);
  bool JaksoValittu(TTarjotin* Tarjotin);

  bool FTulostaKaavio = false;
  bool FTulostaTuplat = false;
  TTarjTulMoodi FTulostusMoodi = ttAine;
  TTarjotin* FTarjotin = nullptr;
  TLuokka* FLuokka = nullptr;
  TSafeTList* FOppilaat = nullptr;
};

class TVakriLkTarjotinRyhmatTuloste : public TVakriTarjotinRyhmatTuloste {
 public:
  TVakriLkTarjotinRyhmatTuloste();
  void TaytaTulostettavat() override;
  void LueValintaLomake() override;
};

class TVakriTarjotinLukkariTuloste : public TVakriCustomTuloste {
 public:
  TVakriTarjotinLukkariTuloste();
  ~TVakriTarjotinLukkariTuloste() override;

  void KeraaTulostettavat() override;
  void TulostaSivunOtsikko() override;
  void Tulosta() override;

  void KeraaJaksotJaTarjottimet();
  // One page of the current object into the print table.
  void RakennaSivu();
  TSafeTList* Jaksot() const { return FJaksot.get(); }
  TSafeTList* Tarjottimet() const { return FTarjottimet.get(); }
  TSafeStringList* JohtoNrot() const { return FJohtoNrot.get(); }

 private:
  std::unique_ptr<TSafeTList> FJaksot;
  std::unique_ptr<TSafeTList> FTarjottimet;
  std::unique_ptr<TSafeStringList> FJohtoNrot;
};
