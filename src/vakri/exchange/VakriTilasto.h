// Timetable statistics of one school: the lesson frame, the average group
// sizes and the fill and use rates of the teaching rooms over a date range,
// each as totals calculators that the statistics printout prints. Reads the
// model only.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "Utils/pvmutils.h"
#include "platform/Object.h"
#include "vakri/model/VakriBaseFwd.h"

class TCustomSummaLaskija;
class TSimpleSummaLaskija;
class TKeskiarvoSummaLaskija;

// Weekday flags, index 0 Monday .. 6 Sunday.
using TPvaArray = std::array<bool, 7>;

enum TTilastoHuomioi : uint8_t { huomKaikki, huomJaksotetut, huomSijoitetut };

// Bits of the statistics options word, in this order.
enum TTilastoParam : uint8_t {
  kaikki,
  tuntikehys,
  tuntikehysluokittain,
  tuntikehysasteittain,
  tuntikehysopettajittain,
  ryhmakoot,
  ryhmakoottyypeittain,
  ryhmakootasteittain,
  ryhmakootopettajittain,
  kayttoasteet,
  kayttoasteettiloittain,
  kayttoasteetopetuksesta,
  tayttoasteetopetuksesta,
  tayttoasteet,
  tayttoasteettiloittain,
  huomioivainomakoulu
};

class TTilastoParams {
 public:
  TTilastoParams() = default;
  TTilastoParams(std::initializer_list<TTilastoParam> L) {
    for (TTilastoParam p : L) Include(p);
  }
  bool Contains(TTilastoParam P) const { return (FBits >> P) & 1u; }
  void Include(TTilastoParam P) { FBits = static_cast<uint16_t>(FBits | (1u << P)); }
  void Exclude(TTilastoParam P) { FBits = static_cast<uint16_t>(FBits & ~(1u << P)); }
  uint16_t Word() const { return FBits; }
  void SetWord(uint16_t W) { FBits = W; }
  bool operator==(const TTilastoParams&) const = default;

 private:
  uint16_t FBits = 0;
};

class TVakriTilastoija : public TObject {
 public:
  TVakriTilastoija();
  ~TVakriTilastoija() override;
  TVakriTilastoija(const TVakriTilastoija&) = delete;
  TVakriTilastoija& operator=(const TVakriTilastoija&) = delete;

  // True when every statistic asked for ran. Any failure, also a division
  // by zero (a zero-week school length, a use rate without any selected
  // grid day), ends the run with false; the calculators made so far stay
  // and Virhe() says what went wrong.
  bool Suorita();
  const QString& Virhe() const { return FVirhe; }

  TVakriKoulu* Koulu = nullptr;
  int32_t TilastoAlkaa = 0;
  int32_t TilastoLoppuu = 0;
  int32_t KayttoasteKloAlk = 0;
  int32_t KayttoasteKloLop = 0;
  TPvaArray KayttoastePvat{true, true, true, true, true, true, true};
  int32_t TayttoasteKloAlk = 0;
  int32_t TayttoasteKloLop = 0;
  TPvaArray TayttoastePvat{true, true, true, true, true, true, true};
  TTilastoHuomioi HuomioitavatRyhmat = huomKaikki;
  TTilastoParams TilastoParams;

  TSimpleSummaLaskija* TuntiKehysLaskija() const { return FTuntiKehys.get(); }
  TSimpleSummaLaskija* TuntiKehysAsteLaskija() const { return FTuntiKehysAste.get(); }
  TSimpleSummaLaskija* TuntiKehysLkLaskija() const { return FTuntiKehysLk.get(); }
  TCustomSummaLaskija* TuntiKehysOpettajatLaskija() const { return FTuntiKehysOpe.get(); }
  TKeskiarvoSummaLaskija* RyhmaKokoLaskija() const { return FRyhmaKoko.get(); }
  TKeskiarvoSummaLaskija* RyhmaKokoTyypitLaskija() const { return FRyhmaKokoTyypit.get(); }
  TKeskiarvoSummaLaskija* RyhmaKokoAsteetLaskija() const { return FRyhmaKokoAsteet.get(); }
  TKeskiarvoSummaLaskija* RyhmaKokoOpettajatLaskija() const { return FRyhmaKokoOpe.get(); }
  TKeskiarvoSummaLaskija* KayttoAsteLaskija() const { return FKayttoAste.get(); }
  TKeskiarvoSummaLaskija* TayttoAsteLaskija() const { return FTayttoAste.get(); }

  // The caption suffix of a room statistic: "  (Ma-Ti, To klo 08:00 - 12:00)".
  QString RajausTeksti(const TPvaArray& Pvat, int32_t KloAlk, int32_t KloLop) const;

 private:
  bool On(TTilastoParam P) const { return TilastoParams.Contains(kaikki) || TilastoParams.Contains(P); }
  void Valmistele();
  bool RyhmaKelpaa(const TPalkki* P) const;
  double Osuus(TPalkki* P) const;
  void LaskeTuntiKehys();
  void LaskeRyhmaKoot();
  void LaskeTayttoAste();
  void LaskeKayttoAste();
  void AsetaYhteensaCaption(TKeskiarvoSummaLaskija* L, bool VainYhteensa);

  std::unique_ptr<TJakso> FJakso;
  TPvmArray FPaivat;  // the statistics range's dates, ascending
  bool FRajaus = false;
  TWeeksArray FViikot;
  QString FVirhe;

  std::unique_ptr<TSimpleSummaLaskija> FTuntiKehys;
  std::unique_ptr<TSimpleSummaLaskija> FTuntiKehysAste;
  std::unique_ptr<TSimpleSummaLaskija> FTuntiKehysLk;
  std::unique_ptr<TCustomSummaLaskija> FTuntiKehysOpe;
  std::unique_ptr<TKeskiarvoSummaLaskija> FRyhmaKoko;
  std::unique_ptr<TKeskiarvoSummaLaskija> FRyhmaKokoTyypit;
  std::unique_ptr<TKeskiarvoSummaLaskija> FRyhmaKokoAsteet;
  std::unique_ptr<TKeskiarvoSummaLaskija> FRyhmaKokoOpe;
  std::unique_ptr<TKeskiarvoSummaLaskija> FKayttoAste;
  std::unique_ptr<TKeskiarvoSummaLaskija> FTayttoAste;
};
