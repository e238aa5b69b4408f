// The info panels shown below the timetabling windows' grids: small tables
// of text cells filled from the timetable model and painted onto a canvas
// through an off-screen bitmap, the summing lists they use, and the info
// control whose areas show them.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/Graphics.h"
#include "print/SrvGrid.h"
#include "vakri/model/VakriBaseFwd.h"
#include "vakri/model/VakriViite.h"

class TInfoPanel;
class TBitmap;

using TInfoNotifyEvent = std::function<void(TObject* Sender)>;

// ===========================================================================
// Info panel base
// ===========================================================================

class TCustomInfoPanel : public TServerGrid {
 public:
  TCustomInfoPanel();
  ~TCustomInfoPanel() override;

  // A copy for the floating window: a new panel of the class when
  // Kloonattava is nil (the caller owns it), else Kloonattava refreshed.
  virtual TCustomInfoPanel* Kloonaa(TCustomInfoPanel* Kloonattava);
  // Base: empties the table and marks the floating window for refreshing.
  virtual void FillData();
  // The area lets the panel go: controls the panel placed in it leave it, so
  // that the area does not free them as its children.
  virtual void IrrotaAlueesta() {}

  void AddCell(int Row, int Col, const QString& Text, bool Span = false, TColor Colour = 0);
  void Clear();
  void Print();

  TCanvas* Canvas() const { return FCanvas; }
  void SetCanvas(TCanvas* Value);
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value) { FCaption = Value; }
  int RowHeight() const { return FRowHeight; }
  int LeftMargin() const { return FLeftMargin; }
  int TopMargin() const { return FTopMargin; }
  int ColMargin() const { return FColMargin; }
  void SetColMargin(int Value) { FColMargin = Value; }
  int TopRow() const { return FTopRow; }
  const TRect& CanvasRect() const { return FCanvasRect; }
  void SetCanvasRect(const TRect& Value) { FCanvasRect = Value; }
  TColor Raitavari() const { return FRaitavari; }
  void SetRaitavari(TColor Value) { FRaitavari = Value; }
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  int VerHissiPlus() const { return FVerHissiPlus; }
  void SetVerHissiPlus(int Value) { FVerHissiPlus = Value; }
  int HorHissiPlus() const { return FHorHissiPlus; }
  void SetHorHissiPlus(int Value) { FHorHissiPlus = Value; }
  int PiirtoWidth() const { return FPiirtoWidth; }
  int PiirtoHeight() const { return FPiirtoHeight; }
  int IdNro() const { return FIdNro; }
  void SetIdNro(int Value) { FIdNro = Value; }
  TInfoPanel* Parent() const { return FParent; }
  void SetParent(TInfoPanel* Value) { FParent = Value; }
  bool KaikkiRivit() const { return FKaikkiRivit; }
  // A change refills and repaints.
  void SetKaikkiRivit(bool Value);
  int ActiveCol() const { return FActiveCol; }
  void SetActiveCol(int Value) { FActiveCol = Value; }
  int ActiveColLeft() const { return FActiveColLeft; }
  int ActiveColRight() const { return FActiveColRight; }
  bool RowHeader() const { return FRowHeader; }
  void SetRowHeader(bool Value) { FRowHeader = Value; }
  bool ColHeader() const { return FColHeader; }
  void SetColHeader(bool Value) { FColHeader = Value; }
  void SetAutoScroll(bool Value);
  // The off-screen surface of the last painting.
  TBitmap* TmpBitmap() const { return FTmpBitMap.get(); }

  bool EmptyInfo() const;
  bool IsHuomioiLev(int Row, int Col) const;
  void AddRaitaCol(int Col);
  void ClearRaitaCols();
  TColor GetRaitaVari(int Col) const;
  TColor CellColor(int Row, int Col, TColor Default) const;
  int GetPrintRowCount() const;
  void ScrollToRaitaCol();
  // The data row line j shows of n lines; -1 for the gap line.
  int RiviRivilla(int j, int n) const;
  // The lines as text: cells followed by a tab, a row's last by CR LF.
  QString TaulukkoTekstina() const;

  const TSafeStringList* SpanCells() const { return FSpanCells.get(); }
  const TSafeStringList* ColorCells() const { return FColorCells.get(); }

  TInfoNotifyEvent OnBeforePrint;
  TInfoNotifyEvent OnAfterPrint;
  TInfoNotifyEvent OnPaintPanel;
  TInfoNotifyEvent OnKopioileikekirjaan;

 protected:
  void SetLeftMargin(int Value) { FLeftMargin = Value; }
  void SetTopMargin(int Value) { FTopMargin = Value; }
  // The font name the panel paints with: its area's, else the canvas's.
  QString FonttiNimi() const;
  TColor AlueenVari() const;
  int OtsikkoLeveys() const;
  int SarakeLeveys(TCanvas* C, int Col, int n, bool Kaikki) const;
  void PiirraOtsikko();
  void PiirraRunko();

  TCanvas* FCanvas = nullptr;
  QString FCaption;
  std::unique_ptr<TSafeStringList> FSpanCells;
  std::unique_ptr<TSafeStringList> FColorCells;
  int FRowHeight = 0;
  int FLeftMargin = 3;
  int FTopMargin = 0;
  int FColMargin = 10;
  int FTopRow = 0;
  TRect FCanvasRect;
  TColor FRaitavari = 0;
  QString FRaitaCols;
  TVakriKoulu* FKoulu = nullptr;
  int FVerHissiPlus = 0;
  int FHorHissiPlus = 0;
  int FPiirtoWidth = 0;
  int FPiirtoHeight = 0;
  int FIdNro = 0;
  TInfoPanel* FParent = nullptr;
  bool FKaikkiRivit = true;
  int FActiveCol = -1;
  int FActiveColLeft = 0;
  int FActiveColRight = 0;
  std::unique_ptr<TBitmap> FTmpBitMap;
  bool FUpdateZoom = false;
  bool FRowHeader = false;
  bool FColHeader = false;

 private:
  // Look-ups over the two key lists: span cells, and each cell's last colour.
  QSet<qint64> FSpanAvaimet;
  QHash<qint64, TColor> FVariAvaimet;
};

// ===========================================================================
// Summing list
// ===========================================================================

class TSimpleInfoItem {
 public:
  TVakriBaseClass* Olio = nullptr;
  QString Text;
  double Arvo = 0;
  void Plussaa(double Value) { Arvo += Value; }
};

class TSimpleInfoList {
 public:
  TSimpleInfoList();
  ~TSimpleInfoList();
  TSimpleInfoList(const TSimpleInfoList&) = delete;
  TSimpleInfoList& operator=(const TSimpleInfoList&) = delete;

  void Add(TVakriBaseClass* Olio, const QString& Text, double Arvo);
  void Add(const QString& Text, double Arvo);
  int Count() const { return FItems->Count(); }
  double Arvo(int Index) const;
  QString Text(int Index) const;
  TSimpleInfoItem* Item(int Index) const;

 private:
  int Lisaa(TVakriBaseClass* Olio, const QString& Text, double Arvo);

  std::unique_ptr<TSafeTList> FOliot;
  std::unique_ptr<TSafeTList> FItems;
};

// ===========================================================================
// Weekly-hour lists
// ===========================================================================

// The fraction rounded half away from zero to at most Desimaalit (1 or 2)
// decimals, as the shortest decimal text; rounded on the exact fraction, so
// 7/20 gives "0,4" although its double lies just below 0.35.
QString MurtoDesimaaleina(TMurtoLuku M, int Desimaalit);

class TResurssiVvt {
 public:
  TResurssiVvt() = default;
  void Insert(TCustomResurssi* Resurssi, TJakso* Jakso);
  void AddVvt(TMurtoLuku Value);
  bool IsJaksossa(const TCustomResurssi* Resurssi, const TJakso* Jakso) const;
  TCustomResurssi* Resurssi() const { return FResurssi; }
  TMurtoLuku vvt() const { return Fvvt; }
  TJakso* Jakso() const { return FJakso; }
  const QByteArray& Crc() const { return FCrc; }
  void SetCrc(const QByteArray& Value) { FCrc = Value; }
  // The resource's long caption as the last display sort read it.
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& Value) { FNimi = Value; }

  // The 11-byte key of a resource and a period (7 bytes without a period).
  static QByteArray Avain(const TVakriBaseClass* Resurssi, const TJakso* Jakso);

 private:
  TVakriViite<TCustomResurssi> FResurssi;
  TMurtoLuku Fvvt = MurtoZero();
  TVakriViite<TJakso> FJakso;
  QByteArray FCrc;
  QString FNimi;
};

class TResurssiVvtList {
 public:
  TResurssiVvtList();
  virtual ~TResurssiVvtList();
  TResurssiVvtList(const TResurssiVvtList&) = delete;
  TResurssiVvtList& operator=(const TResurssiVvtList&) = delete;

  virtual void FillData();
  void Clear();
  void AddResurssiVvt(TCustomResurssi* Resurssi, TJakso* Jakso, TMurtoLuku Value);
  // The weekly hours one bar contributes; a zero divisor gives 0.
  TMurtoLuku PalkinVvt(TPalkki* Palkki) const;
  void SortResurssit();

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TSafeTList* Palkit() const { return FPalkit; }
  void SetPalkit(TSafeTList* Value) { FPalkit = Value; }
  TSafeTList* Resurssit() const { return FResurssit.get(); }
  TSafeTList* Jaksot() const { return FJaksot; }
  void SetJaksot(TSafeTList* Value) { FJaksot = Value; }
  TJakso* ValittuJakso() const { return FValittuJakso; }
  void SetValittuJakso(TJakso* Value) { FValittuJakso = Value; }
  TMurtoLuku Kerroin() const { return FKerroin; }
  void SetKerroin(TMurtoLuku Value) { FKerroin = Value; }
  bool MyosSijoitukset() const { return FMyosSijoitukset; }
  void SetMyosSijoitukset(bool Value) { FMyosSijoitukset = Value; }
  bool MyosJaksottamattomat() const { return FMyosJaksottamattomat; }
  void SetMyosJaksottamattomat(bool Value) { FMyosJaksottamattomat = Value; }
  bool VainValittuJakso() const { return FVainValittuJakso; }
  void SetVainValittuJakso(bool Value) { FVainValittuJakso = Value; }
  int Count() const { return FResurssit->Count(); }
  TResurssiVvt* Entry(int Index) const { return static_cast<TResurssiVvt*>(FResurssit->Items(Index)); }
  int CrcCount() const { return FResurssitCrc->Count(); }
  // Display order: -1 when A goes before B.
  static int VertaaNaytto(const TResurssiVvt* A, const TResurssiVvt* B);

 protected:
  // Whether a bar passes the list's filter (the subclasses' rule).
  bool PalkkiKelpaa(TPalkki* Palkki, bool VainOpetus) const;

  TVakriKoulu* FKoulu = nullptr;
  TSafeTList* FPalkit = nullptr;
  std::unique_ptr<TSafeTList> FResurssit;
  std::unique_ptr<TSafeTList> FResurssitCrc;
  TSafeTList* FJaksot = nullptr;
  TVakriViite<TJakso> FValittuJakso;
  TMurtoLuku FKerroin = MurtoOne();
  // Entries by resource and period while filling; the key list is put in
  // key order once, when the entries are sorted for display.
  QHash<QPair<const void*, const void*>, TResurssiVvt*> FHakemisto;
  bool FCrcJarjestetty = true;
  bool FMyosSijoitukset = false;
  bool FMyosJaksottamattomat = false;
  bool FVainValittuJakso = false;
  QByteArray FEtsittavaCrc;
};

class TOpettajaVvtList : public TResurssiVvtList {
 public:
  void FillData() override;
  bool MyosNollat = false;
  bool VainOpetus = false;
};

class TOppilasVvtList : public TResurssiVvtList {
 public:
  void FillData() override;
};

// ===========================================================================
// Weekly-hour panels
// ===========================================================================

class TCustomVvtInfoPanel : public TCustomInfoPanel {
 public:
  TCustomVvtInfoPanel();
  TCustomInfoPanel* Kloonaa(TCustomInfoPanel* Kloonattava) override;

  bool MyosSijoitukset() const { return FMyosSijoitukset; }
  void SetMyosSijoitukset(bool Value) { FMyosSijoitukset = Value; }
  bool MyosJaksottamattomat() const { return FMyosJaksottamattomat; }
  void SetMyosJaksottamattomat(bool Value) { FMyosJaksottamattomat = Value; }
  bool VainValittuJakso() const { return FVainValittuJakso; }
  void SetVainValittuJakso(bool Value) { FVainValittuJakso = Value; }
  TSafeTList* Palkit() const { return FPalkit; }
  void SetPalkit(TSafeTList* Value) { FPalkit = Value; }
  TJakso* ValittuJakso() const { return FValittuJakso; }
  void SetValittuJakso(TJakso* Value) { FValittuJakso = Value; }

 protected:
  // Writes the table from a filled list; Henkilo the person column's
  // header, Max and Min the end marks.
  void KirjoitaTaulukko(const TResurssiVvtList& Lista, const QString& Henkilo, const QString& Max,
                        const QString& Min);
  void AsetaLista(TResurssiVvtList& Lista);

  bool FMyosSijoitukset = false;
  bool FMyosJaksottamattomat = false;
  bool FVainValittuJakso = false;
  TSafeTList* FPalkit = nullptr;
  TVakriViite<TJakso> FValittuJakso;
};

class TOptVvtInfoPanel : public TCustomVvtInfoPanel {
 public:
  TOptVvtInfoPanel();
  ~TOptVvtInfoPanel() override;
  TCustomInfoPanel* Kloonaa(TCustomInfoPanel* Kloonattava) override;
  void FillData() override;

  bool MyosNollat() const { return FMyosNollat; }
  void SetMyosNollat(bool Value);
  bool VainOpetus() const { return FVainOpetus; }
  void SetVainOpetus(bool Value);
  TSafeTList* Jaksot() const { return FJaksot; }
  void SetJaksot(TSafeTList* Value) { FJaksot = Value; }
  TOpettajaVvtList* OptTunList() const { return FOptTunList.get(); }

 private:
  std::unique_ptr<TOpettajaVvtList> FOptTunList;
  bool FMyosNollat = false;
  bool FVainOpetus = false;
  TSafeTList* FJaksot = nullptr;
};

class TOppVvtInfoPanel : public TCustomVvtInfoPanel {
 public:
  TOppVvtInfoPanel();
  ~TOppVvtInfoPanel() override;
  TCustomInfoPanel* Kloonaa(TCustomInfoPanel* Kloonattava) override;
  void FillData() override;
  TOppilasVvtList* OppTunList() const { return FOppTunList.get(); }

 private:
  std::unique_ptr<TOppilasVvtList> FOppTunList;
};
