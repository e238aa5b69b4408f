// The teaching-group report: one page per group with its students, their
// classes when the group spans several, and a footer with the group size,
// the students per class and the course's choosers without a group.
#pragma once

#include <QString>
#include <memory>

#include "vakri/reports/VakriPrintTaulukko.h"

class TRyhma;
class TSimpleSummaLaskija;

class TVakriOpetusRyhmatTuloste : public TVakriPerusTaulukkoTuloste {
 public:
  TVakriOpetusRyhmatTuloste();
  ~TVakriOpetusRyhmatTuloste() override;

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void AlustaValintaLomake() override;
  void LueValintaLomake() override;
  void KeraaTulostettavat() override;
  void TulostaSivunOtsikko() override;
  void TulostaRunko() override;
  void TulostaAlatunniste() override;

  // The group's students in print order; a new list.
  std::unique_ptr<TSafeTList> OpiskelijaLista(TRyhma* Ryhma) const;
  int VertaaRyhmia(TRyhma* A, TRyhma* B) const;
  int VertaaRyhmiaLuokittain(TRyhma* A, TRyhma* B) const;

  bool TulostaVainValittuJakso() const { return FVainAktiivinenJakso; }
  void SetTulostaVainValittuJakso(bool Value) { FVainAktiivinenJakso = Value; }
  // Copies the calling window's selection (chains or groups); nullptr clears.
  void KopioiValitut(const TSafeTList* Oliot);
  bool TulostaVainValitut() const { return FVainValitut; }
  void SetTulostaVainValitut(bool Value) { FVainValitut = Value; }
  bool JarjestaLuokittain() const { return FJarjestaLuokittain; }
  void SetJarjestaLuokittain(bool Value) { FJarjestaLuokittain = Value; }
  TSimpleSummaLaskija* LkLaskija() const { return FLkLaskija.get(); }

 protected:
  // The page's group; nil when the page holds none.
  TRyhma* SivunRyhma() const;

 private:
  bool FVainAktiivinenJakso = false;
  bool FVainValitut = false;
  bool FJarjestaLuokittain = true;
  std::unique_ptr<TSimpleSummaLaskija> FLkLaskija;
  std::unique_ptr<TSafeTList> FOmatValitut;
};
