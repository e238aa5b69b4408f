// The period and period-system manager: a tab per period system, its
// periods in a list, the chosen period's days in a days frame and the
// system's own fields below. It makes, changes and deletes period systems
// and periods on the timetabling server, also from the registry's school
// information. It is the period-system page of the base-data window and a
// modal window of its own.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "platform/Forms.h"
#include "vakri/model/VakriViite.h"

class TBitBtn;
class TCheckBox;
class TGroupBox;
class TJakso;
class TJaksoJarj;
class TCustomPerusTietoEdit;
class TJaksoPerusLista;
class TNumComboBox;
class TPanel;
class TQuorEdit;
class TSafeTList;
class TSplitter;
class TTabControl;
class TUpdateOlio;
class TVakriKalenteriFrame;
class TVakriKoulu;

class TJaksoEditForm : public TForm {
 public:
  explicit TJaksoEditForm(TComponent* AOwner = nullptr);
  ~TJaksoEditForm() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value);
  TJaksoPerusLista* PerusJakso() const { return FPerusJakso; }
  TVakriKalenteriFrame* KalFrame() const { return FKalFrame; }
  TJaksoJarj* NykJJarj() const { return FNykJJarj; }
  TJakso* NykJakso() const { return FNykJakso; }
  TQuorEdit* JJarjNimi() const { return FJJarjNimi; }

  // The base-data page opens the wizard at once when there is no system.
  void CheckIfEmpty();
  void PaivitaRuutu();
  // Ctrl+S of the base-data page: the period, then the system.
  void TallennaClick();

  // ---- commands (the buttons' handlers, also for tests)
  void UusiJJarjClick(TObject* Sender);
  void DelJJarjClick(TObject* Sender);
  void MuutaJarjClick(TObject* Sender);
  void UusiJaksoClick(TObject* Sender);
  void PoistaJaksoClick(TObject* Sender);
  void KaikkiJaksotClick(TObject* Sender);
  void TallennaJaksoClick(TObject* Sender);
  void ValitseKaikkiClick(TObject* Sender);
  void PoistaValinnatClick(TObject* Sender);
  void PoistaArkipyhatClick(TObject* Sender);
  void PeruutaClick(TObject* Sender);
  // Delete deletes the period.
  void JaksoListaKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void JaksoListaClick(TObject* Sender);
  bool JaksoListaCheckChanges(TObject* Sender);
  void JaksoMuutos(TObject* Sender);
  void CheckIfMuutettu(TObject* Sender);
  void JaksoTabChanging(TObject* Sender, bool& AllowChange);
  void JaksoTabChange(TObject* Sender);
  void EnnenMuutoksia(TObject* Sender);
  void MuutostenJalkeen(TObject* Sender);

  // ---- creation (the wizard's callbacks)
  bool JaksoJarjTallenna(const QString& Nimi, bool ViikkoJJarj, bool Arkipyhat, bool Viikonloput, int32_t Alkaa,
                         int32_t Loppuu, TJaksoJarj* KopioJJarj);
  bool JaksoTallenna(const QString& Nimi, const QString& Kuvaus, int32_t Alkaa, int32_t Loppuu, bool Arkipyhat,
                     bool Viikonloput, bool ViikkoJJarj, TMurtoLuku& Pituus);
  bool KoulunTiedoistaTallenna(const QString& Nimi, bool Arkipyhat, bool Viikonloput, bool SeuraavaLv);
  TJaksoJarj* LuoJaksoJarj(const QString& Nimi);
  // Shared days with the system's other periods: with a period index, an
  // overlap message and true; with 0 the shared days leave Paivat silently.
  bool TarkistaPaallekkaisyys(TPvmArray& Paivat, uint32_t JaksoIdx);
  void ValitseJaksoJarj(const QString& Nimi = QString());

  TTabControl* JaksoTab = nullptr;
  TPanel* AlaPalkki = nullptr;
  TPanel* YlaPaneeli = nullptr;
  TPanel* NappiPaneeli = nullptr;
  TSplitter* Splitter = nullptr;
  TPanel* KalenteriPanel = nullptr;
  TGroupBox* FEditGroup = nullptr;
  TNumComboBox* OletusJakso = nullptr;
  TCheckBox* chkOletus = nullptr;
  TCheckBox* chkOletusHoplossa = nullptr;
  TCheckBox* chkNaytaHoplossa = nullptr;
  TBitBtn* UusiJJarj = nullptr;
  TBitBtn* DelJJarj = nullptr;
  TBitBtn* MuutaJarj = nullptr;
  TBitBtn* UusiJakso = nullptr;
  TBitBtn* PoistaJakso = nullptr;
  TBitBtn* KaikkiJaksot = nullptr;
  TBitBtn* Tallenna = nullptr;

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

 private:
  TJaksoJarj* TabJaksoJarj(int Index) const;
  void NaytaJakso();
  void PaivitaPainikkeet();
  bool JaksoMuutettu(bool Kysy);
  void SuljeJakso(bool Unohda);
  bool TallennaJakso();
  void TallennaValitutJaksot();
  void LuoViikkoJaksot(int32_t Alkaa, int32_t Loppuu, bool Arkipyhat, bool Viikonloput);
  void KopioiViikkoJaksot(TJaksoJarj* Kopio);
  // One collected week of the copy: named by its week and the source
  // period's label, sent into the system of JJarjIdx.
  void TallennaViikko(uint32_t JJarjIdx, const TPvmArray& Viikko, const QString& Nimike);
  // The state of one import from the school information: the next period
  // number, the length the first period fixes, the days used so far.
  struct TJaksoTuonti {
    int N = 1;
    TMurtoLuku Pituus = MurtoEmpty();
    TPvmArray Kaytetyt;
    bool Tehty = false;
    uint32_t JJarjIdx = 0;
    bool Arkipyhat = false;
    bool Viikonloput = false;
  };
  // One period of that import; false when no day is left for it.
  bool LuoTuotuJakso(TJaksoTuonti& Tuonti, int32_t Alku, int32_t Loppu, const QString& Nimi);
  // One JAKC into the current (or given) system; refusals are counted.
  bool LahetaJakso(TJaksoJarj* JJarj, const QString& Nimi, const QString& Kuvaus, const TPvmArray& Paivat,
                   TMurtoLuku Pituus);
  void IlmoitaHylatyt(int Lkm);
  void IlmoitaLuontiHylatty();
  int32_t ValittujaJaksoja() const;
  TJakso* ListanJakso() const;

  TVakriKoulu* FKoulu = nullptr;
  TVakriViite<TJaksoJarj> FNykJJarj;
  TVakriViite<TJakso> FNykJakso;
  std::unique_ptr<TSafeTList> FValitutOliot;
  TVakriKalenteriFrame* FKalFrame = nullptr;
  TUpdateOlio* FUpdateOlio = nullptr;
  uint32_t FJaksoIdx = 0;
  uint32_t FJJarjIdx = 0;
  TQuorEdit* FJJarjNimi = nullptr;
  TJaksoPerusLista* FPerusJakso = nullptr;
  bool FInit = true;
  // The stored state the system's fields are compared with.
  bool FOletusAlussa = false;
  bool FOletusHoplossaAlussa = false;
  bool FNaytaHoplossaAlussa = false;
  QString FNimiAlussa;
  int32_t FOletusJaksoAlussa = 0;
  bool FPaivitetaan = false;
  // JAKC refusals of one creation series.
  int FHylatyt = 0;
  QByteArray FHylattyVastaus;
  // The server refused the last period save.
  bool FJaksoHylatty = false;
};

// The manager as the base-data window's period-system page: made on Sivu
// (owned by Owner) for Koulu and shown; the page became active (the wizard
// for a school without systems, then a refresh); Ctrl+S on the page.
TForm* LuoJaksoEditSivu(TWinControl* Sivu, TForm* Owner, TVakriKoulu* Koulu);
void JaksoEditSivuAktivoitu(TForm* Sivu);
void TallennaJaksoEditSivu(TForm* Sivu);
TCustomPerusTietoEdit* JaksoEditSivunLista(TForm* Sivu);
