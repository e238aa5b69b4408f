// Columns that show one property of a row object (employment data, a job
// title, type flags, work-time types), lesson chains piece by piece
// (students, placement and course types, work-time types and modes), bar
// captions, check marks, and the two columns filled by a registry query.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/model/VakriBaseFwd.h"

// Plain forward declarations are enough, because the query columns below hold these types only
// behind pointers.
class TSelkarSarakeHaku;
class TVakriSelkarSarakeHakija;

// ---- bar and chain captions

class TPalkkiCaptionSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkkiCaptionSarake)
  QString GetStrSisalto(TObject* Olio) override;
  // This class derives straight from TInfoSarake, so it needs the forwarding itself;
  // TTekstiInfoSarake gives the same to its own subclasses.
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
  bool NaytaJohtoNumero() const { return FNaytaJohtoNumero; }
  void SetNaytaJohtoNumero(bool Value) { FNaytaJohtoNumero = Value; }

 private:
  // Off until a caller switches it on. The setter only stores the value and starts no repaint.
  bool FNaytaJohtoNumero = false;
};

class TPalkkiSingleCaptionSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkkiSingleCaptionSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
};

// Only the text colour of a bar is decided here; the caption text is left to TKetjuCaptionSarake.
class TKetjuTyhjatResCaptionSarake : public TKetjuCaptionSarake {
 public:
  RYH_SARAKE_KOPIO(TKetjuTyhjatResCaptionSarake)
  void PalkkiTekstiVari(TPalkki* Palkki, TObject* Kohde, TColor& Vari) override;
  uint8_t OlioTyyppi() const { return FOlioTyyppi; }
  void SetOlioTyyppi(uint8_t Value) { FOlioTyyppi = Value; }

 private:
  // Zero until SetOlioTyyppi is called, which stores the byte and nothing more.
  uint8_t FOlioTyyppi = 0;
};

// A plain text of a chain or object row (GetInfo gives the same text).
class TTekstiInfoSarake : public TInfoSarake {
 public:
  // A subclass has to supply just GetStrSisalto: the forwarding call is virtual, so it reaches the
  // subclass's text.
  RYH_SARAKE_KOPIO(TTekstiInfoSarake)
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
};

class TSijTayttoAsteSarake : public TTekstiInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TSijTayttoAsteSarake)
  QString GetStrSisalto(TObject* Olio) override;
};

class TKetjunJaksoStrSarake : public TTekstiInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKetjunJaksoStrSarake)
  QString GetStrSisalto(TObject* Olio) override;
};

class TKetjuOpsiSarake : public TTekstiInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKetjuOpsiSarake)
  QString GetStrSisalto(TObject* Olio) override;
};

class TKetjuKouluNimiSarake : public TTekstiInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKetjuKouluNimiSarake)
  QString GetStrSisalto(TObject* Olio) override;
};

class TKetjuOppKouluNimiSarake : public TTekstiInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKetjuOppKouluNimiSarake)
  QString GetStrSisalto(TObject* Olio) override;
};

// ---- chains piece by piece

class TKetjunOppilaatSarake : public TKetjuInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKetjunOppilaatSarake)
  QString GetPalkkiInfo(TObject* Palkki, TObject* Kohde) override;
  QString GetStrSisalto(TObject* Olio) override;
  // Answers true without looking at the row, so HintText must cope with whichever row it is asked
  // about.
  bool AlwaysShowHint(TObject*) override { return true; }
  QString HintText(TObject* Olio) override;
};

// One class serves several kinds of type: FTyyppi picks the kind, and the subclasses below differ
// only in the constant they pass in.
class TKetjunTyypitysSarake : public TKetjuInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKetjunTyypitysSarake)
  explicit TKetjunTyypitysSarake(TVakriTyypitykset Tyyppi) : FTyyppi(Tyyppi) {}
  void PalkkiTekstiVari(TPalkki* Palkki, TObject* Kohde, TColor& Vari) override;
  QString GetPalkkiInfo(TObject* Palkki, TObject* Kohde) override;
  QString GetStrSisalto(TObject* Olio) override;
  TVakriTyypitykset Tyyppi() const { return FTyyppi; }
  // Changes the kind on a live column, even in the subclasses, whose constructors fix just the
  // starting value.
  void SetTyyppi(TVakriTyypitykset Value) { FTyyppi = Value; }

 private:
  // Has no initialiser, so a new constructor must give the kind itself or pass it on to the
  // explicit one above.
  TVakriTyypitykset FTyyppi;
};

class TKetjunSijoitusTyyppiSarake : public TKetjunTyypitysSarake {
 public:
  RYH_SARAKE_KOPIO(TKetjunSijoitusTyyppiSarake)
  TKetjunSijoitusTyyppiSarake() : TKetjunTyypitysSarake(ktSijoitustyyppi) {}
};

class TKetjunKurssiTyyppiSarake : public TKetjunTyypitysSarake {
 public:
  RYH_SARAKE_KOPIO(TKetjunKurssiTyyppiSarake)
  TKetjunKurssiTyyppiSarake() : TKetjunTyypitysSarake(ktKurssityyppi) {}
};

// Unlike TKetjunTAMoodiSarake below, this column leaves GetInfo as inherited, so its info text
// need not equal its cell text.
class TKetjunTALajiSarake : public TKetjuInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKetjunTALajiSarake)
  QString GetPalkkiInfo(TObject* Palkki, TObject* Kohde) override;
  QString GetStrSisalto(TObject* Olio) override;
};

class TKetjunTAMoodiSarake : public TKetjuInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKetjunTAMoodiSarake)
  QString GetPalkkiInfo(TObject* Palkki, TObject* Kohde) override;
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
};

// ---- check marks

class TLaskeLaajuusSarake : public TRastiSarake {
 public:
  // The state of the mark is answered per row as an int; the class adds no text of its own.
  RYH_SARAKE_KOPIO(TLaskeLaajuusSarake)
  int GetIntSisalto(TObject* Olio) override;
};

class TLaskeTyomaariinSarake : public TRastiSarake {
 public:
  RYH_SARAKE_KOPIO(TLaskeTyomaariinSarake)
  TLaskeTyomaariinSarake();
  int GetIntSisalto(TObject* Olio) override;
};

class TSalliPaallekkaisyydetSarake : public TRastiSarake {
 public:
  RYH_SARAKE_KOPIO(TSalliPaallekkaisyydetSarake)
  int GetIntSisalto(TObject* Olio) override;
  // The only check-mark column here that also chooses its text colour by row; the others keep the
  // inherited colour.
  TColor TekstiVari(TObject* Olio) override;
};

class TEstettyHoplossaSarake : public TRastiSarake {
 public:
  RYH_SARAKE_KOPIO(TEstettyHoplossaSarake)
  int GetIntSisalto(TObject* Olio) override;
};

class TTuntiOpettajaSarake : public TRastiSarake {
 public:
  RYH_SARAKE_KOPIO(TTuntiOpettajaSarake)
  int GetIntSisalto(TObject* Olio) override;
};

class TKuljetuksessaSarake : public TRastiSarake {
 public:
  RYH_SARAKE_KOPIO(TKuljetuksessaSarake)
  int GetIntSisalto(TObject* Olio) override;
};

// ---- teachers, staff and work-time types

// A text column whose editor starts with the row's own text.
class TMuokattavaInfoSarake : public TTekstiInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TMuokattavaInfoSarake)
  QString GetEditTieto() override;
  // Inherited by the four text columns that follow and by TTAlajiSarake. The date and week columns
  // have other bases, so they must repeat it.
  bool MassaMuokattava() const override { return true; }
};

class TOpeVirkaNimiSarake : public TMuokattavaInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TOpeVirkaNimiSarake)
  QString GetStrSisalto(TObject* Olio) override;
};

class TEsimiesSarake : public TMuokattavaInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TEsimiesSarake)
  QString GetStrSisalto(TObject* Olio) override;
};

class THloTehtavaNimiSarake : public TMuokattavaInfoSarake {
 public:
  RYH_SARAKE_KOPIO(THloTehtavaNimiSarake)
  QString GetStrSisalto(TObject* Olio) override;
};

class TTyosuhdeSarake : public TMuokattavaInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TTyosuhdeSarake)
  QString GetStrSisalto(TObject* Olio) override;
  // Adds a list of choices for the editor, while the start text still comes from
  // TMuokattavaInfoSarake.
  TSafeStringList* GetVaihtoehdot() override;
};

class TTyosuhdeAlkSarake : public TPvmInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TTyosuhdeAlkSarake)
  QString GetStrSisalto(TObject* Olio) override;
  // The colour can depend on the row. The date test below is public and static, so the end-date
  // column can apply the same rule without having a start-date column at hand.
  TColor TekstiVari(TObject* Olio) override;
  bool MassaMuokattava() const override { return true; }
  // The end is before the start (both set).
  static bool Ristiriita(TObject* Olio);
};

class TTyosuhdeLopSarake : public TPvmInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TTyosuhdeLopSarake)
  QString GetStrSisalto(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  bool MassaMuokattava() const override { return true; }
};

class TOpeOpetustyoViikotSarake : public TMurtoNumInfoSarake {
 public:
  // The value is a fraction, not a text. GetInfo and GetEditTieto are overridden separately, so
  // the shown and the edited form of the same number may differ.
  RYH_SARAKE_KOPIO(TOpeOpetustyoViikotSarake)
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  TColor TekstiVari(TObject* Olio) override;
  bool MassaMuokattava() const override { return true; }
};

// Built on the plain text column and not on TMuokattavaInfoSarake, so it takes over neither the
// editor's start text nor the mass editing.
class TTALajiOpeSarake : public TTekstiInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TTALajiOpeSarake)
  QString GetStrSisalto(TObject* Olio) override;
};

// Colour, icon and hint each receive the row object and can vary from row to row, while the list
// of choices has no row argument and belongs to the column.
class TTAlajiSarake : public TMuokattavaInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TTAlajiSarake)
  QString GetStrSisalto(TObject* Olio) override;
  TSafeStringList* GetVaihtoehdot() override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  TBitmap* GetIcon(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

// ---- registry query columns

class TSelkarHakuSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TSelkarHakuSarake)
  explicit TSelkarHakuSarake(TSelkarSarakeHaku* Haku);
  // A copy asks the same registry column query.
  TSelkarHakuSarake(const TSelkarHakuSarake& Lahde);
  // Must be defined where TVakriSelkarSarakeHakija is a complete type: unique_ptr cannot delete an
  // incomplete one, so a destructor generated from this header alone would not compile.
  ~TSelkarHakuSarake() override;
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
  // Lends the pointer only. The column stays the owner, so a caller must neither delete it nor
  // keep it longer than the column lives.
  TVakriSelkarSarakeHakija* Hakija() const { return FHakija.get(); }

 private:
  // A unique_ptr cannot be copied, which is why the copy constructor is written by hand: two
  // columns can never own the same object.
  std::unique_ptr<TVakriSelkarSarakeHakija> FHakija;
};

// The counterpart of TSelkarHakuSarake for chains: it also answers for a single bar, and its hint
// goes through GetLisaHint instead of HintText. The ownership rules of FHakija are the same.
class TKetjunSelkarHakuSarake : public TKetjuInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKetjunSelkarHakuSarake)
  explicit TKetjunSelkarHakuSarake(TSelkarSarakeHaku* Haku);
  TKetjunSelkarHakuSarake(const TKetjunSelkarHakuSarake& Lahde);
  ~TKetjunSelkarHakuSarake() override;
  QString GetPalkkiInfo(TObject* Palkki, TObject* Kohde) override;
  QString GetStrSisalto(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString GetLisaHint(TObject* Olio) override;
  TVakriSelkarSarakeHakija* Hakija() const { return FHakija.get(); }

 private:
  std::unique_ptr<TVakriSelkarSarakeHakija> FHakija;
};

// The reason a row is disabled (the grid's disabled-info list).
class TDisabloituSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TDisabloituSarake)
  TDisabloituSarake();
  // Cell text and info text are formed separately here, unlike in the columns that forward one to
  // the other, so a change to one does not reach the other.
  QString GetStrSisalto(TObject* Olio) override;
  // A "#MAX_nn" reason shows the overlap count it carries.
  QString GetInfo(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
};
