// The choices report: the course-selection window's choice grid as a
// matrix, a row per student and a column per group or course, with group
// and course choices counted per student, per column and in total.
#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "vakri/reports/VakriPrintTaulukko.h"

// The caller sets the school, fills the three source lists and then calls Tulosta. The row and
// column lists are results worked out from those.
class TVakriValinnatTuloste : public TVakriPerusTaulukkoTuloste {
 public:
  TVakriValinnatTuloste();
  ~TVakriValinnatTuloste() override;

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void AlustaValintaLomake() override;
  void TaytaTulostettavat() override;
  void LueValintaLomake() override;
  void TulostaSivunOtsikko() override;
  void Tulosta() override;
  void HandleBeforeChange(TObject* Sender) override;
  void HandleAfterChange(TObject* Sender) override;
  void TulostaRunko() override;

  // 1 group choice, 2 course choice, 0 none; Sarake is a group or a course.
  int ValintaTila(TVakriBaseClass* Sarake, TVakriBaseClass* Oppilas) const;
  void KeraaRivitJaSarakkeet();

  // There is no setter: the caller adds the groups and courses straight into this list, and their
  // order becomes the column order.
  TSafeTList* TulostaRyhmatTaiKurssit() const { return FTulRyhmatTaiKurssit.get(); }
  TSafeTList* TulKaikki() const { return FTulKaikki.get(); }
  void SetTulKaikki(const TSafeTList* Value);
  TSafeTList* TulValitut() const { return FTulValitut.get(); }
  void SetTulValitut(const TSafeTList* Value);
  // This and TulSarakkeet hold results of the latest KeraaRivitJaSarakkeet call and are empty
  // before the first.
  const TSafeTList* TulRivit() const { return FTulRivit.get(); }
  const TSafeTList* TulSarakkeet() const { return FTulSarakkeet.get(); }
  const QString& RyhmaMerkki() const { return FRyhmaMerkki; }
  void SetRyhmaMerkki(const QString& Value) { FRyhmaMerkki = Value; }
  const QString& KurssiMerkki() const { return FKurssiMerkki; }
  void SetKurssiMerkki(const QString& Value) { FKurssiMerkki = Value; }
  bool TulostaVainValitut() const { return FVainValitut; }
  // Tulosta reads the dialog page after this, so the page's boxes override the three flags set
  // here when the page exists.
  void SetTulostaVainValitut(bool Value) { FVainValitut = Value; }
  bool HuomioiTyhjatRivit() const { return FHuomioiTyhjatRivit; }
  // True means that rows without a choice are left out, not that they are shown; the column flag
  // works the same way.
  void SetHuomioiTyhjatRivit(bool Value) { FHuomioiTyhjatRivit = Value; }
  bool HuomioiTyhjatSarakkeet() const { return FHuomioiTyhjatSarakkeet; }
  void SetHuomioiTyhjatSarakkeet(bool Value) { FHuomioiTyhjatSarakkeet = Value; }

 private:
  using TIdxBuffer = std::vector<std::pair<uint32_t, int>>;
  // Puskuriin and Puskurista are a pair: the first turns objects into index and type, the second
  // finds them again.
  TIdxBuffer Puskuriin(const TSafeTList* Lista) const;
  void Puskurista(const TIdxBuffer& Puskuri, TSafeTList* Lista) const;

  std::unique_ptr<TSafeTList> FTulRyhmatTaiKurssit;
  std::unique_ptr<TSafeTList> FTulKaikki;
  std::unique_ptr<TSafeTList> FTulValitut;
  std::unique_ptr<TSafeTList> FTulRivit;
  std::unique_ptr<TSafeTList> FTulSarakkeet;
  // Filled before a model change and read after it; an empty buffer means there is nothing to
  // restore.
  TIdxBuffer FTulKaikkiBuffer, FTulValitutBuffer, FTulRyhmatTaiKurssitBuffer;
  QString FRyhmaMerkki;
  QString FKurssiMerkki;
  bool FVainValitut = false;
  bool FHuomioiTyhjatRivit = false;
  bool FHuomioiTyhjatSarakkeet = false;
};
