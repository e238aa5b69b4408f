// The renderer of printed lesson cells: lays the texts of one placement
// item's bars into an auxiliary grid in the first layout whose smallest
// font is large enough, copies it into the page's main grid and adds the
// clock-time strip above and the students' strip below; it also draws the
// hour headings, lesson numbers and empty stretches of a day column.
#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringView>
#include <array>
#include <climits>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "platform/Object.h"
#include "platform/Set.h"
#include "platform/Graphics.h"
#include "platform/Types.h"
#include "print/TulostusAvain.h"
#include "vakri/model/VakriBaseFwd.h"

class TTulostusGrid;
class TTulostusCell;
class TTulostusSkaalaaja;
class TVirtualPrinter;
class TVirtualFont;
class TVakriBaseClass;
class TPalkki;
class TTulSijOlio;

enum TTuntiTulostusMode { tmAineOpeHne, tmAineLkHne, tmAineOpeLk, tmAineKaikki };

// The print engine has a page-driver enumeration of the same name; the
// cell layouts live in a namespace of their own so both can be used in one
// translation unit.
namespace VakriPrintTunti {
enum TTulostusMode {
  TulNormal,
  TulHybrid,
  TulPanel,
  TulSimple,
  TulSimpleHybrid,
  TulTarjExtra,
  TulTarjSimple,
  TulHenkMaara
};
}  // namespace VakriPrintTunti

enum TTulostaVareilla { EiVareja, KurVari, SijVari, OpeVari, HneVari, HloVari, MuuVari, HoploVari };
using TTulostusVarit = TSet<TTulostaVareilla, 8>;

class TCustomVakriTuntiTulostaja : public TObject {
 public:
  TCustomVakriTuntiTulostaja();
  ~TCustomVakriTuntiTulostaja() override;
  TCustomVakriTuntiTulostaja(const TCustomVakriTuntiTulostaja&) = delete;
  TCustomVakriTuntiTulostaja& operator=(const TCustomVakriTuntiTulostaja&) = delete;

  // Lays the current item into ApuGrid; the smallest font size used.
  virtual int LadoSolu();
  virtual void TulostaSijoitus(TTulSijOlio* SijOlio, TVakriBaseClass* Kohde);

  void TulostaTuntiOtsikko(int Y1, int Y2, const QString& Alk, const QString& Lop);
  void TulostaTuntiNumeroOtsikko(int Y1, int Y2, const QString& Txt);
  struct TTuntiNumero {
    int Y1;
    int Y2;
    QString Teksti;
  };
  // Lesson numbers of one column, top down, as TulostaTuntiNumeroOtsikko
  // would draw them one by one, in one grid.
  void TulostaTuntiNumeroOtsikot(const std::vector<TTuntiNumero>& Numerot);
  // ApuGrid set up as one cell of the size given, as for an empty stretch;
  // the new cell.
  TTulostusCell* ApuSolu(int Leveys, int Korkeus);
  // TyhjaType -1: outside the day's lessons; other values: a break.
  void TulostaTyhjaa(int Y1, int Y2, int TyhjaType);
  struct TTyhjaVali {
    int Y1;
    int Y2;
    int TyhjaType;
  };
  // Empty stretches of one column, top down, as TulostaTyhjaa would draw
  // them one by one: stretches that meet go into the page in one grid.
  void TulostaTyhjat(const std::vector<TTyhjaVali>& Valit);

  // Web-view rules apply when reading.
  bool TulostaOpe() const;
  void SetTulostaOpe(bool Value) { FTulostaOpe = Value; }
  bool TulostaLk() const;
  void SetTulostaLk(bool Value) { FTulostaLk = Value; }

  TTulostusGrid* ApuGrid = nullptr;
  TTulostusGrid* MainGrid = nullptr;
  bool FilterKetju = false;
  int StartX = 0;
  int StartY = 0;
  int TulostusLeveys = 0;
  int MinFontKoko = 6;
  TTuntiTulostusMode TuntiTulostusMode = tmAineOpeHne;
  TTulostusVarit TulostusVarit;
  bool TulostaHne = false;
  bool TulostaHlo = false;
  bool TulostaMuu = false;
  bool TulostaKlo = false;
  bool TulostaOpeNimet = false;
  bool TulostaOppilaat = false;
  bool TulostaOppNimet = false;
  bool TulostaOppLkm = false;
  bool TulostaRuokaVuoro = false;
  bool TulostaJaksoTaiKouluNimi = false;
  bool TulostaJohtonumero = false;
  bool TulostaLisatiedot = false;
  TVirtualPrinter* VPrinter = nullptr;
  TVakriUserContext TulostavaHenkilo = thVakriUser;

  // --- what the last item left (for tests)
  int HeaderHeight() const { return FHeaderKork; }
  int FooterHeight() const { return FFooterKork; }
  TColor TaustaVari() const { return FTaustaVari; }
  const std::vector<TPalkki*>& Palkit() const { return FPalkit; }
  int ValittuTyyli() const { return FValittuTyyli; }

  // --- pieces the layouts share
  QString KokoaTeksti(const QString& Koodit, TPalkki* Palkki, const QString& Erotin);
  // The class captions found while laying out one page are kept for its
  // other lessons of the same group; a new page starts afresh.
  void UnohdaLuokat() { FLuokat.clear(); }
  // The bar's classes joined by "/" without Ohita, in the viewer's
  // context; kept for the page like the captions above.
  QString LuokatCaption(TPalkki* Palkki, TVakriBaseClass* Ohita);
  QString PalkinOtsikko(TPalkki* Palkki);
  TColor PalkinVari(TPalkki* Palkki);
  // Lays out one style (0..8; -1 the empty box) into ApuGrid; its value.
  int LadoTyyli(int Tyyli);
  // Shrinks the cell's font until its text fits, as the fitter does,
  // keeping the answers like those of the lesson cells.
  int SovitaFontti(TTulostusCell* Solu, bool MultiRivi) { return SkaalaaFontti(Solu, MultiRivi); }

 protected:
  void KeraaPalkit();
  bool LihavoiOtsikot() const;
  void KorjaaReunat(TTulostusCell* Solu) const;
  int SkaalaaFontti(TTulostusCell* Solu, bool MultiRivi);
  // True when the fitter could find no size above FRaja, up to the cell's
  // own, at which the text fits.
  bool EiMahduRajanYli(TTulostusCell* Solu, bool MultiRivi);
  // The key of kept fitting answers: a text, a font's name and the
  // numbers the answer depends on.
  using TSovitusHaku = TTekstiHaku<13>;
  using TSovitusAvain = TTekstiAvain<13>;
  template <typename T>
  using TSovitusMap = TTekstiMap<13, T>;
  // The text and what else the fitter's answer for a cell depends on,
  // with or without the size the search starts from.
  TSovitusHaku SovitusAvain(TTulostusCell* Solu, bool MultiRivi, QStringView Teksti, bool Koko);
  // Whether the cell's fit, from its size on, is known to stay at FRaja or
  // below: from a kept answer, else from its lines (then kept as a bound).
  bool EiYliRajan(TTulostusCell* Solu, bool MultiRivi);
  // Whether the fit would keep the cell's size (the fitter's
  // SoluFonttiMahtuu), kept with the fitted sizes.
  bool MahtuuKoossaan(TTulostusCell* Solu, bool MultiRivi);
  int SolunRivit(TTulostusCell* Solu, int& Riveja);
  int TekstinLeveys(TTulostusCell* Solu);
  int MittaaLeveys(TTulostusCell* Solu);
  int TekstinKorkeus(TTulostusCell* Solu);
  int TekstinKorkeus(const TVirtualFont* Fontti);
  // Fits without wrapping; with Rivita a cell that ends below the default
  // size is set back to it and fitted with wrapping.
  int SkaalaaTaiRivita(TTulostusCell* Solu, bool Rivita);
  void KopioiApuGrid();
  void TulostaSijoituksenHeader(TTulSijOlio* SijOlio, int CapHeight);
  void TulostaSijoituksenFooter(TTulSijOlio* SijOlio, int CapHeight);

  // ApuGrid cleared and sized to the box with the columns and rows given.
  void AlustaApu(const std::vector<int>& Leveydet, const std::vector<int>& Korkeudet);
  void AlustaApu(std::initializer_list<int> Leveydet, std::initializer_list<int> Korkeudet);
  void AlustaApu(const int* Leveydet, size_t Sarakkeita, const int* Korkeudet, size_t Riveja);
  TTulostusCell* SisaltoSolu(int Rivi, int Sarake, uint8_t Reunat);
  TTulostusSkaalaaja* Skaalaaja();
  int OletusKoko() const;
  TPalkki* OrigPalkki() const;

  int Tyyli0();
  int Tyyli1();
  int Tyyli2();
  int Tyyli37(bool Resurssit);
  int Tyyli4();
  int Tyyli5();
  int Tyyli6();
  int Tyyli8();
  int TyhjaLaatikko();

  TTulostusSkaalaaja* FSkaalaaja = nullptr;
  QHash<QPair<const void*, const void*>, QString> FLuokat;
  TTulSijOlio* FSijOlio = nullptr;
  TVakriBaseClass* FKohde = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  std::vector<TPalkki*> FPalkit;
  bool FTulostaOpe = false;
  bool FTulostaLk = false;
  bool FTulostaJaksoTaiKoulu = false;
  TColor FTaustaVari = 0xFFFFFF;
  int FHeaderRowHeight = 290;
  int FHeaderKork = 0;
  int FFooterKork = 0;
  int FValittuTyyli = -1;
  // While the styles are tried: a style whose value falls to this cannot
  // be chosen and may stop laying out its cells.
  int FRaja = INT_MIN;
  // Font sizes the fitter gave, by text, font and box; or, while styles
  // are compared, a size the fit is known not to exceed.
  struct TSovitus {
    int Koko = 0;
    bool Tarkka = true;
  };
  TSovitusMap<TSovitus> FSovitetut;
  // EiYliRajan for the key Haku of the cell's text, found at It.
  bool JaaRajalle(TTulostusCell* Solu, bool MultiRivi, const QString& Teksti, const TSovitusHaku& Haku,
                  TSovitusMap<TSovitus>::iterator It);
  // TekstinLeveys by text, font and device.
  TSovitusMap<int> FLeveydet;
  // TekstinKorkeus by font and device.
  TSovitusMap<int> FKorkeudet;
  // Whether a line alone fits its cell, by size (bit n: size n), keyed
  // like FSovitetut without the size; an entry is made when a line is
  // first met and tried when it is met again.
  struct TRivinMahtuvuus {
    uint32_t Tunnetut = 0;
    uint32_t Mahtuvat = 0;
  };
  TSovitusMap<TRivinMahtuvuus> FRivienMahtuvuus;

 private:
  QString KoostaTeksti(const QString& Koodit, TPalkki* Palkki, const QString& Erotin);
  // The layouts of one item build the same texts style after style; they
  // are kept while that item is laid out.
  struct TKoottuTeksti {
    QString Koodit;
    TPalkki* Palkki;
    QString Erotin;
    QString Teksti;
  };
  std::vector<TKoottuTeksti> FKootut;
  bool FMuistaKootut = false;
  // A bar's caption (P) or resource or class text (O, H, E, M, L) as the
  // layouts join them; kept with FKootut.
  QString PalkinOsa(TPalkki* Palkki, QChar Koodi);
  QString LaskePalkinOsa(TPalkki* Palkki, QChar Koodi);
  struct TPalkinOsat {
    TPalkki* Palkki;
    QString Osat[6];
    uint8_t Lasketut;
  };
  std::vector<TPalkinOsat> FOsat;
  std::vector<int> FApuLeveydet;
  std::vector<int> FApuKorkeudet;
  std::vector<int> FApuRivit;
  void TuntiNumeroSolu(int Rivi, const QString& Txt);
};

class THybridVakriTuntiTulostaja : public TCustomVakriTuntiTulostaja {
 public:
  THybridVakriTuntiTulostaja();

  int LadoSolu() override;
  // Sets the range of styles from TulostusMode and ForceTulostusMode.
  void Init();

  bool ForceTulostusMode = false;
  VakriPrintTunti::TTulostusMode TulostusMode = VakriPrintTunti::TulNormal;
  int FirstStyle = 0;
  int LastStyle = 6;
};
