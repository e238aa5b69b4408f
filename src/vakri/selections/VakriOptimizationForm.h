// The course-tray optimisation window: the user picks a period, the number
// of rotating positions and how the students' choices are passed, drops
// courses and bars that should stay out, and sends the problem to the
// timetabling server's optimiser. The answer comes later as a pushed
// message (VakriOptimizationResultForm).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Forms.h"
#include "vakri/model/VakriViite.h"

class TButton;
class TGroupBox;
class TImage;
class TJaksoJarj;
class TOptimoiKurssitTiedotCtrl;
class TOptimoiPalkitTiedotCtrl;
class TPageControl;
class TPanel;
class TQuorNimiListaBox;
class TQuorNumEdit;
class TQuorValintaBox;
class TSafeTList;
class TSpeechBubbleControl;
class TSplitter;
class TTabSheet;
class TUpdateOlio;
class TVakriKoulu;

class TOptimizationForm : public TForm {
 public:
  explicit TOptimizationForm(TComponent* AOwner = nullptr);
  ~TOptimizationForm() override;

  TPageControl* PageControl = nullptr;
  TTabSheet* TabAsetukset = nullptr;
  TImage* Image = nullptr;
  TGroupBox* GrpOptimoitavat = nullptr;
  TPanel* PnlKurssit = nullptr;
  TSplitter* Splitter = nullptr;
  TPanel* PnlPalkit = nullptr;
  TPanel* PnlToiminto = nullptr;
  TButton* BtnSulje = nullptr;
  TButton* BtnNollaa = nullptr;
  TButton* BtnOptimoi = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value);
  TJaksoJarj* JJarj() const { return FJJarj; }
  void SetJJarj(TJaksoJarj* Value) { FJJarj = Value; }

  TQuorNumEdit* Positiot() const { return FPositiot; }
  TQuorValintaBox* ValinnatMode() const { return FValinnatMode; }
  TQuorNimiListaBox* JaksoValinta() const { return FJaksoValinta; }
  TOptimoiKurssitTiedotCtrl* KurssitCtrl() const { return FKurssitCtrl; }
  TOptimoiPalkitTiedotCtrl* PalkitCtrl() const { return FPalkitCtrl; }
  TSpeechBubbleControl* Ohje() const { return FOhje; }
  // The courses and bars the user took out of the lists.
  TSafeTList* DeletedList() const { return FDeletedList.get(); }

  // The bars the problem would hold now; the caller owns the list.
  std::unique_ptr<TSafeTList> OptimoitavatPalkit() const;
  void Paivita();
  void PaivitaListat();
  void PaivitaNapit();

  void FormShow();
  void FormResize();
  void BtnOptimoiClick(TObject* Sender);
  void BtnNollaaClick(TObject* Sender);
  void BtnSuljeClick(TObject* Sender);

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;
  void Resize() override;

 private:
  void PoistaValitut(TSafeTList* Valitut);
  void OptBeforeChange(TObject* Sender);
  void OptAfterChange(TObject* Sender);

  TVakriKoulu* FKoulu = nullptr;
  TVakriViite<TJaksoJarj> FJJarj;
  TQuorNumEdit* FPositiot = nullptr;
  TQuorValintaBox* FValinnatMode = nullptr;
  TQuorNimiListaBox* FJaksoValinta = nullptr;
  TOptimoiKurssitTiedotCtrl* FKurssitCtrl = nullptr;
  TOptimoiPalkitTiedotCtrl* FPalkitCtrl = nullptr;
  TSpeechBubbleControl* FOhje = nullptr;
  std::unique_ptr<TSafeTList> FDeletedList;
  // Index and type of each removed object across a model change.
  std::vector<std::pair<uint32_t, int32_t>> FDeletedIdx;
  uint32_t FJaksoIdx = 0;
  TUpdateOlio* FUpdateOlio = nullptr;
  bool FShown = false;
};

// The message for the status of a sent problem (0 and 1 accepted, 252 not
// in use, 253 already running, 254 and 255 no connection, others
// unexpected); returns the icon shown.
int NaytaOptimointiStatus(uint8_t Status, TCustomForm* Omistaja);
// Opens the optimisation window for the school, modally; nothing without a
// school. The window frees itself when closed.
void AvaaOptimointi(TVakriKoulu* Koulu, TCustomForm* Kutsuja = nullptr);
