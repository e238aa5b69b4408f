// The dialog in which a new period system or a new period is described.
// It creates nothing itself: on "Tallenna" it checks its fields and calls
// the opener's callback that fits the chosen option, then closes or empties
// itself for the next period.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "Utils/murto.h"
#include "platform/Forms.h"

class TAction;
class TActionList;
class TButton;
class TCheckBox;
class TJaksoJarj;
class TNumComboBox;
class TPageControl;
class TPanel;
class TQuorEdit;
class TQuorPvmEdit;
class TQuorTextMurto;
class TRadioButton;
class TSpeechBubbleControl;
class TTabSheet;
class TVakriKoulu;

// The first two values concern a period system, the last two a single period. JaksoTila() draws
// that line by naming wtNewJakso and wtModJakso, so a value added here counts as a system mode
// until it is named there too.
enum TWizardType { wtNewJJarj, wtModJJarj, wtNewJakso, wtModJakso };

// Each returns true when the work was done.
using TJaksoTallennaClick =
    std::function<bool(const QString& Nimi, const QString& Kuvaus, int32_t Alkaa, int32_t Loppuu, bool Arkipyhat,
                       bool Viikonloput, bool ViikkoJJarj, TMurtoLuku& Pituus)>;
using TJaksoJarjTallennaClick =
    std::function<bool(const QString& Nimi, bool ViikkoJJarj, bool Arkipyhat, bool Viikonloput, int32_t Alkaa,
                       int32_t Loppuu, TJaksoJarj* KopioJJarj)>;
using TKoulunTiedoistaClick =
    std::function<bool(const QString& Nimi, bool Arkipyhat, bool Viikonloput, bool SeuraavaLv)>;

class TJaksoCreateDialog : public TForm {
 public:
  explicit TJaksoCreateDialog(TComponent* AOwner = nullptr);
  ~TJaksoCreateDialog() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  // Only stores the pointer; no field on the form is refreshed by this call.
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  QString JaksoNimi() const;
  void SetJaksoNimi(const QString& Value);
  int32_t JaksoAlkaa() const;
  void SetJaksoAlkaa(int32_t Value);
  int32_t JaksoLoppuu() const;
  void SetJaksoLoppuu(int32_t Value);
  // True when those days stay in the period.
  bool ValitseArkipyhat() const;
  bool ValitseViikonloput() const;
  bool IsVuosiviikkoJarjastelma() const;
  bool SeuraavaLukuvuosi() const;
  bool KoulunTiedoistaValittu() const;
  TJaksoJarj* KopioitavaJJarj() const;
  // -1 for an exam week.
  TMurtoLuku JaksoViikkoja() const;
  void SetJaksoViikkoja(TMurtoLuku Value);
  TMurtoLuku DefaultViikkoja() const { return FDefaultViikkoja; }
  void SetDefaultViikkoja(TMurtoLuku Value);
  TWizardType WizardType() const { return AWType; }
  void SetWizardType(TWizardType AType);
  // Hides the inherited method of the same name; the TForm:: prefix is what keeps it from calling
  // itself without end.
  void SetCaption(const QString& ACap) { TForm::SetCaption(ACap); }

  // The last argument is a non-const reference, so the handler may change the length and the
  // caller must pass a variable, not a temporary. An empty std::function throws when called, so
  // the handler has to be set or tested first.
  TJaksoTallennaClick OnJaksoTallennaClick;
  // Takes the flags before the days, with the week-system flag first, while OnJaksoTallennaClick
  // takes the days before the flags. bool and int32_t convert into each other silently, so
  // arguments in the wrong order still compile.
  TJaksoJarjTallennaClick OnJaksoJarjTallennaClick;
  TKoulunTiedoistaClick OnKoulunTiedotistaClick;

  void TallennaClick(TObject* Sender);
  void ValinnatChange(TObject* Sender);
  void JaksojenLuontiClick(TObject* Sender);
  void PaivitaKentat();
  void KoeviikkoClick(TObject* Sender);
  void OnEditExit(TObject* Sender);
  void NimiKeyPress(TObject* Sender, QChar& Key);
  void TyhjennaKentat();

  TQuorEdit* Nimi() const { return FNimi; }
  TQuorPvmEdit* Alk() const { return FAlk; }
  TQuorPvmEdit* Lop() const { return FLop; }
  TQuorTextMurto* Viikot() const { return FViikot; }
  TSpeechBubbleControl* Ohje() const { return FOhje; }

  TPanel* YlaPanel = nullptr;
  TPanel* AlaPanel = nullptr;
  TRadioButton* EiMitaan = nullptr;
  TRadioButton* KoulunTiedotN = nullptr;
  TRadioButton* KoulunTiedotS = nullptr;
  TRadioButton* ViikkoJJarj = nullptr;
  TPageControl* Valinnat = nullptr;
  TTabSheet* JaksoTab = nullptr;
  TTabSheet* ViikotTab = nullptr;
  TTabSheet* JJarjTab = nullptr;
  TCheckBox* Viikonloppu = nullptr;
  TCheckBox* Arkipyhat = nullptr;
  TCheckBox* Koeviikko = nullptr;
  TNumComboBox* JJarjCombo = nullptr;
  TButton* Tallenna = nullptr;
  TButton* Peruuta = nullptr;
  TActionList* ActionList = nullptr;
  TAction* Save = nullptr;

 protected:
  void DoShow() override;

 private:
  bool JaksoTila() const { return AWType == wtNewJakso || AWType == wtModJakso; }
  bool JJarjTabAktiivinen() const;
  // Static, so the day number is read through the given field and not from the dialog's other
  // state.
  static int32_t KentanPvm(TQuorPvmEdit* Kentta);
  void SijoitaKentat(TTabSheet* Sivu);

  // SetKoulu takes no ownership and stores a null as it is, so code that uses this pointer must
  // allow for null.
  TVakriKoulu* FKoulu = nullptr;
  // Starts in a system mode: JaksoTila() returns false for wtNewJJarj.
  TWizardType AWType = wtNewJJarj;
  TQuorEdit* FNimi = nullptr;
  TQuorPvmEdit* FAlk = nullptr;
  TQuorPvmEdit* FLop = nullptr;
  TQuorTextMurto* FViikot = nullptr;
  TSpeechBubbleControl* FOhje = nullptr;
  TMurtoLuku FDefaultViikkoja = 0;
};
