// Shared queries of the grouping and course-tray windows: the bars to group
// of chosen objects as lesson chains, the contents of course trays, and the
// grouping engine run once per school.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>

#include "vakri/engines/VakriHakija.h"

class TSafeTList;
class TSafeStringList;
class TJakso;
class TJaksoJarj;
class TPalkki;
class TPalkkiKetju;
class TRyhKone;
class TVakriKoulu;

// Bars to group, as chains; bars of this period system kept apart from those
// of other systems and other schools.
class TRyhmiteltavatHaku : public TVakriHaku {
 public:
  TRyhmiteltavatHaku();
  ~TRyhmiteltavatHaku() override;

  const QByteArray& KohteetIdxBuf() const { return FKohteetIdxBuf; }
  void SetKohteetIdxBuf(const QByteArray& Value) { FKohteetIdxBuf = Value; }
  bool MyosSijoitukset() const { return FMyosSijoitukset; }
  void SetMyosSijoitukset(bool Value) { FMyosSijoitukset = Value; }
  bool MyosMuutTyot() const { return FMyosMuutTyot; }
  void SetMyosMuutTyot(bool Value) { FMyosMuutTyot = Value; }
  bool MyosVaraukset() const { return FMyosVaraukset; }
  void SetMyosVaraukset(bool Value) { FMyosVaraukset = Value; }
  bool MyosMuutJJarj() const { return FMyosMuutJJarj; }
  void SetMyosMuutJJarj(bool Value) { FMyosMuutJJarj = Value; }
  bool MyosMuutKoulut() const { return FMyosMuutKoulut; }
  void SetMyosMuutKoulut(bool Value) { FMyosMuutKoulut = Value; }
  uint32_t JJarjIdx() const { return FJJarjIdx; }
  void SetJJarjIdx(uint32_t Value) { FJJarjIdx = Value; }
  uint32_t JaksoIdx() const { return FJaksoIdx; }
  void SetJaksoIdx(uint32_t Value) { FJaksoIdx = Value; }
  // For the caller's own use; the query does not read it.
  TVakriKoulu* Koulusta() const { return FKoulusta; }
  void SetKoulusta(TVakriKoulu* Value) { FKoulusta = Value; }

  TVakriHaku* LuoToisenKoulunHaku(TToisenKoulunResurssit* Resurssit) override;
  void Tyhjenna() override;
  void Hae() override;

 private:
  // The periods handed to the search, looked up in the active school.
  void AsetaJaksot();

  std::unique_ptr<TSafeTList> FJaksot;
  TJaksoJarj* FJJarj = nullptr;
  TJakso* FJakso = nullptr;
  QByteArray FKohteetIdxBuf;
  bool FMyosSijoitukset = false;
  bool FMyosMuutTyot = false;
  bool FMyosVaraukset = false;
  bool FMyosMuutJJarj = false;
  bool FMyosMuutKoulut = false;
  uint32_t FJJarjIdx = 0;
  uint32_t FJaksoIdx = 0;
  // Alive only during a run.
  std::unique_ptr<TSafeTList> FPalkit;
  TVakriKoulu* FKoulusta = nullptr;
};

// Course-tray contents as chains: the trays' bars, then the unplaced bars
// outside any tray.
class TTarjotinHaku : public TVakriHaku {
 public:
  ~TTarjotinHaku() override;

  const QByteArray& TarjottimetBuf() const { return FTarjottimetBuf; }
  void SetTarjottimetBuf(const QByteArray& Value) { FTarjottimetBuf = Value; }
  const QByteArray& KohteetIdxBuf() const { return FKohteetIdxBuf; }
  void SetKohteetIdxBuf(const QByteArray& Value) { FKohteetIdxBuf = Value; }
  bool VainTarjotinPalkit() const { return FVainTarjotinPalkit; }
  void SetVainTarjotinPalkit(bool Value) { FVainTarjotinPalkit = Value; }

  void Tyhjenna() override;
  void Hae() override;

 private:
  QByteArray FTarjottimetBuf;
  QByteArray FKohteetIdxBuf;
  bool FVainTarjotinPalkit = false;
};

// The grouping engine of one school; its proposals stay in the model until
// the next run or until the query is emptied. Tulokset stays empty.
class TRyhKoneHaku : public TVakriHaku {
 public:
  TRyhKoneHaku();
  ~TRyhKoneHaku() override;

  // Sets the engine's school too.
  void SetKoulu(TVakriKoulu* Value);
  // The engine's report lines of the last run.
  TSafeStringList* KoneViestit() const { return FKoneViestit.get(); }
  void SetKoneViestit(const TSafeStringList* Value);
  TRyhKone* Kone() const { return FKone.get(); }
  // Sends the engine's proposals for those bars or groups (all when nil) to
  // the server; false when any request failed.
  bool SaveValinnat(TSafeTList* Palkit);

  void Tyhjenna() override;
  void Hae() override;

 private:
  std::unique_ptr<TRyhKone> FKone;
  std::unique_ptr<TSafeStringList> FKoneViestit;
};
