// Side-by-side layout of overlapping lesson chains of one day: chains whose
// times overlap form a group; each gets a column of the group and a pixel
// range of the day's width so that in every stretch of time the chains
// running then fill the width without gaps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Object.h"

class TPalkkiKetju;
class TSijSarake;
class TSijAika;

// One chain's placement on one day.
class TCustomSijPala : public TObject {
 public:
  int32_t Alkaa = 0;
  int32_t Loppuu = 0;
  int32_t Leveys = 0;  // 0: not yet given
  int32_t X1 = 0;
  int32_t X2 = 0;
  uint16_t Paiva = 0;
  TSijSarake* Sarake = nullptr;
  // The time slices of the group this piece spans, in time order; they
  // stay while the columns are tried in different orders.
  std::vector<TSijAika*> Ajat;
  int32_t Minuutti() const { return Loppuu - Alkaa; }
};

class TSijPala : public TCustomSijPala {
 public:
  TPalkkiKetju* Ketju = nullptr;  // not owned
};

// A column of the current group.
class TSijSarake {
 public:
  std::vector<TCustomSijPala*> Palat;
  double Alkaa = 0;
  double Loppuu = 0;
  int32_t Nro = 0;
  int32_t Width = 0;
  // The Nro the column had when it was made (the orders refer to it).
  int32_t SijoitusNro = 0;
  double Pituus() const { return Loppuu - Alkaa; }
};

// A time segment of the current group with the pieces running all through
// it, by column number.
class TSijAika {
 public:
  double Alkaa = 0;
  double Loppuu = 0;
  std::vector<TCustomSijPala*> Palat;
  // Of Palat while widths are given: those still without one and those
  // with one.
  int32_t Avoimia = 0;
  int32_t Leveita = 0;
};

struct TSarakeJarjestys {
  std::vector<int32_t> Jarjestys;
  int32_t Tulos = 0;
};

using TOnFlushPalaEvent = std::function<void(TObject* Sender, TObject* Pala, int32_t X1, int32_t X2)>;

class TSijOrganizer : public TObject {
 public:
  TSijOrganizer();
  ~TSijOrganizer() override;
  TSijOrganizer(const TSijOrganizer&) = delete;
  TSijOrganizer& operator=(const TSijOrganizer&) = delete;

  // The chain's placement on Paiva; a chain starting at or after the end of
  // the group being collected flushes that group first.
  void AddKetju(TPalkkiKetju* Ketju, int32_t Paiva);
  // AddKetju with the times given (the chain may be nil).
  void AddPala(int32_t Alkaa, int32_t Loppuu, int32_t Paiva, TPalkkiKetju* Ketju = nullptr);
  // Lays out the collected group and reports every piece in the order the
  // pieces were placed; then clears.
  void Flush();
  void Clear();

  double Alkaa() const { return FAlkaa; }
  double Loppuu() const { return FLoppuu; }
  const TOnFlushPalaEvent& OnFlushPala() const { return FOnFlushPala; }
  void SetOnFlushPala(TOnFlushPalaEvent Value) { FOnFlushPala = std::move(Value); }
  int32_t PaivaLeveys() const { return FPaivaLeveys; }
  void SetPaivaLeveys(int32_t Value) { FPaivaLeveys = Value; }
  const std::vector<std::unique_ptr<TSijSarake>>& Sarakkeet() const { return FSarakkeet; }
  // Column orders the last group tried (for the bound on the search).
  int32_t KokeillutJarjestykset() const { return FKokeillut; }

 private:
  void Sijoita(TCustomSijPala* P);
  void Jaa(double Kohta);
  void LaskeAjat();
  void Jaottele();
  bool Mitoita(TSijAika* S);
  int32_t Arvioi();
  void Jarjesta(const std::vector<int32_t>& Jarjestys);
  void LaskeLeveydet();
  void Varalla();
  // The time segments of the group, piece by piece as they were placed.
  void SijoitaAjat(TCustomSijPala* P, bool Eka);

  // Groups laid out before, by their shape (see Flush).
  struct TMuisti;
  std::unique_ptr<TMuisti> FMuisti;

  std::vector<std::unique_ptr<TCustomSijPala>> FPalat;
  std::vector<std::unique_ptr<TCustomSijPala>> FLadontaJono;
  std::vector<std::unique_ptr<TSijSarake>> FSarakkeet;
  std::vector<std::unique_ptr<TSijAika>> FSijAjat;
  double FAlkaa = 0;
  double FLoppuu = 0;
  TOnFlushPalaEvent FOnFlushPala;
  int32_t FPaivaLeveys = 0;
  int32_t FKokeillut = 0;
};
