// The summary of an import record stream before it is sent: one tab per
// kind of record, each record shown as new or, when the school already has
// its object, with the current values and under them the values that
// would change. Deleting rows withdraws their records from the stream.
//
// Callers use ZuzoderuzidYhteenveto: it shows the window when the stream
// lists anything and says whether the transfer goes on.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Forms.h"
#include "record/kenttanum.h"

class TButton;
class TCustomForm;
class TGroupBox;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuorPageControl;
class TSafeStringListCRLFBuffer;
class TSiirtoListBox;
class TSpeechBubbleControl;
class TSpeedButton;
class TTabSheet;
class TVakriKoulu;

// The transfer options the summary shows; the defaults are those of a
// transfer file, which passes none.
struct TZuzoderuzidYhtVetoOptiot {
  TVakriSiirtoOpts SiirtoOptiot;
  bool UpdateHloTunnisteet = false;
  bool UpdateResTunnisteet = false;
  bool UpdateKurLyhJaKoodi = false;
  bool UpdateVainVanhat = false;
  bool UpdateOppLuokat = false;
  bool OhitaLkAsteet = false;
  bool SiirraKurssiTyypit = true;
  // Registry texts (true) or transfer-file texts in the captions.
  bool Zuzoderuzid = true;
};

// Shows the summary of Csv over Owner when it lists a record. True when the
// transfer goes on: nothing to list, or "Siirrä" (the withdrawn lines are
// then gone from Csv). False when cancelled, or when a record cannot be
// read (a message names its line). An empty stream gives false: there is
// nothing to send.
bool ZuzoderuzidYhteenveto(TCustomForm* Owner, TVakriKoulu* Koulu, TSafeStringListCRLFBuffer& Csv,
                           const TZuzoderuzidYhtVetoOptiot& Optiot);

// One tab of the window.
struct TZuzoderuzidSivu {
  TTabSheet* Sivu = nullptr;
  TSiirtoListBox* Lista = nullptr;
  uint8_t Laji = 0;  // object kind named in the tab caption
};

class TZuzoderuzidYhtVetoForm : public TForm {
 public:
  explicit TZuzoderuzidYhtVetoForm(TComponent* AOwner = nullptr);
  ~TZuzoderuzidYhtVetoForm() override;

  // Set before CsvBuffer.
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TVakriSiirtoOpts SiirtoOptiot() const { return FSiirtoOptiot; }
  void SetSiirtoOptiot(TVakriSiirtoOpts Value) { FSiirtoOptiot = Value; }
  bool UpdateHloTunnisteet = false;
  bool UpdateResTunnisteet = false;
  bool UpdateKurLyhJaKoodi = false;
  bool UpdateVainVanhat = false;
  bool UpdateOppLuokat = false;
  bool OhitaLkAsteet = false;
  bool SiirraKurssiTyypit = true;
  bool Zuzoderuzid = true;
  void SetOptiot(const TZuzoderuzidYhtVetoOptiot& O);

  // Reads the whole stream into the lists; the window keeps the reference
  // and edits the lines in place. A working-time category whose minutes are
  // not an integer raises EConvertError naming the line.
  TSafeStringListCRLFBuffer* CsvBuffer() const { return FCsv; }
  void SetCsvBuffer(TSafeStringListCRLFBuffer* Value);
  bool Tyhja() const { return FTyhja; }

  TSiirtoListBox* AktiivinenLista() const;
  void PaivitaYhteenveto();
  // The number of a record's differences row (line counted from 0).
  int32_t EroRivi(int32_t Line) const;

  // The tabs in tab order.
  enum TSivuNro {
    sLk, sOpp, sOpt, sHne, sHlo, sMuu, sKur, sRyh, sKTy, sSTy, sPro, sTyo, sTal, SivuLkm
  };
  const TZuzoderuzidSivu& Sivu(int Nro) const { return FSivut[static_cast<size_t>(Nro)]; }
  TSiirtoListBox *LktLst, *OppLst, *OptLst, *HneLst, *HloLst, *MuuLst, *KurLst, *RyhLst, *KTyLst, *STyLst, *ProLst,
      *TyoLst, *TalLst;

  TPanel* YlaPanel = nullptr;
  TSpeechBubbleControl* Ohje = nullptr;
  TGroupBox* Kehys = nullptr;
  TQuorPageControl* Sivut = nullptr;
  TPanel* AlaPanel = nullptr;
  TPanel* LukuPanel = nullptr;    // the four counts and the total
  TPanel* YhteensaPanel = nullptr;  // the total alone
  std::array<TLabel*, 5> LukuOtsikot{};
  std::array<TLabel*, 5> Luvut{};
  TLabel* YhteensaOtsikko = nullptr;
  TLabel* YhteensaLuku = nullptr;
  TSpeedButton* Edellinen = nullptr;
  TSpeedButton* Seuraava = nullptr;
  TButton* Siirra = nullptr;
  TButton* Peruuta = nullptr;
  TPopupMenu* Popup = nullptr;
  TMenuItem* PoistaValitut = nullptr;

  // Recognised, new, replaced, kept, total, as last counted.
  const std::array<int32_t, 5>& Laskut() const { return FLaskut; }

 protected:
  void DoShow() override;
  void Resize() override;

 private:
  struct TRecord;
  void LuoSarakkeet();
  void LueRivi(int32_t Line, const QString& Text);
  void LisaaRivi(int32_t L, const std::vector<QString>& Uudet, const std::vector<QString>& Nykyiset, bool Uusi,
                 TSiirtoListBox* Lista);
  void LisaaEroRivit();
  QString OpettajienNimet(const QString& Kentta) const;
  void RiviPoistettu(TObject* Sender);
  void SiirtymaSivulle(bool Eteen);
  TTabSheet* NaytettavaSivu(bool Eteen) const;
  void PaivitaNuolet();
  void SiirraClick();
  void SovitaYlaPanel();

  TVakriKoulu* FKoulu = nullptr;
  TVakriSiirtoOpts FSiirtoOptiot;
  TSafeStringListCRLFBuffer* FCsv = nullptr;
  bool FTyhja = true;
  bool FJulkinenICSVienti = false;
  bool FTAMoodi = false;
  std::array<TZuzoderuzidSivu, SivuLkm> FSivut{};
  std::array<int32_t, 5> FLaskut{};
  // Differences rows wait here until the main rows are in: every one of
  // them numbers above every main row.
  struct TEroSolu {
    TSiirtoListBox* Lista;
    int32_t Rivi;
    int32_t Emo;
    int32_t Sarake;
    QString Teksti;
    int32_t Vari;
  };
  std::vector<TEroSolu> FEroSolut;
  int32_t FRiviLkm = 0;
};
