#include "registry/register/RekRuutu.h"

#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "platform/StdCtrls.h"
#include "record/hakuosumat.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"

namespace {

// The window of the plain controller; frees its controller with itself.
class TRekRuutuNimiIkkuna : public TCustomRekRuutu {
 public:
  explicit TRekRuutuNimiIkkuna(TComponent* Owner) : TCustomRekRuutu(Owner) {
    OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  }
  ~TRekRuutuNimiIkkuna() override {
    TRekRuutu* r = FRekisteri;
    FRekisteri = nullptr;
    if (r && r->FForm == this) {
      r->FForm = nullptr;
      delete r;
    }
  }
};

}  // namespace

TSimpleRekRuutu::TSimpleRekRuutu(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                                 uint8_t AAvaaja)
    : FRekRuutuCaption(ACaption), FAvattavat(AAvattavat), FAvaaja(AAvaaja) {
  SetRekNimi(ARekNimi);
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    TPikaHakuOsumat osumat;
    talk->HaeHaku(ARekNimi.toLower(), QString(), QStringLiteral("V1"), osumat);
    FKorttiLkm = static_cast<int32_t>(osumat.size());
  }
  auto* ikkuna = new TRekRuutuNimiIkkuna(Application);
  ikkuna->SetName(QStringLiteral("RekRuutu_") + FRekNimi);
  ikkuna->SetCaption(FRekRuutuCaption.isEmpty() ? FRekNimi : FRekRuutuCaption);
  ikkuna->SetClientSize(ScaleByDpi(360), ScaleByDpi(80));
  auto* rivi = new TLabel(ikkuna);
  rivi->SetName(QStringLiteral("InfoLabel"));
  rivi->SetParent(ikkuna);
  rivi->SetBounds(ScaleByDpi(12), ScaleByDpi(12), ScaleByDpi(336), ScaleByDpi(56));
  rivi->SetWordWrap(true);
  rivi->SetCaption(InfoText());
  SetForm(ikkuna);
  ikkuna->Show();
}

TSimpleRekRuutu::~TSimpleRekRuutu() = default;

QString TSimpleRekRuutu::InfoText() const {
  return QStringLiteral("%1 (%2): %3").arg(FRekRuutuCaption, FRekNimi).arg(FKorttiLkm);
}

TCustomRekRuutu::TCustomRekRuutu(TComponent* Owner) : TForm(Owner) {}

TCustomRekRuutu::~TCustomRekRuutu() {
  if (FRekisteri && FRekisteri->FForm == this) FRekisteri->FForm = nullptr;
}

void TCustomRekRuutu::IncTimer() { ++FChangeAjastin; }

void TCustomRekRuutu::KorttiPoistoEvent(const TIntegerArray& Kortit) {
  if (OnKorttiPoisto) OnKorttiPoisto(this, Kortit);
}

void TCustomRekRuutu::LuoAukiMenu() {
  if (OnLuoAukiMenu) OnLuoAukiMenu(this);
}

TKanta* TCustomRekRuutu::RekKanta() const {
  TClientKannat* kannat = ClientKannat();
  return FRekisteri && kannat && !FRekisteri->RekNimi().isEmpty() ? kannat->FindRekByName(FRekisteri->RekNimi())
                                                                  : nullptr;
}

TCustomMiniRekRuutu::TCustomMiniRekRuutu(TComponent* Owner) : TCustomRekRuutu(Owner) {}

TRekRuutu::TRekRuutu(TCustomRekRuutu* Form) { SetForm(Form); }

TRekRuutu::~TRekRuutu() {
  if (FForm && FForm->FRekisteri == this) FForm->FRekisteri = nullptr;
}

void TRekRuutu::SetForm(TCustomRekRuutu* Value) {
  FForm = Value;
  if (FForm) {
    FForm->FRekisteri = this;
    FHenkEdit = FForm->FHenkEdit;
  }
}

// The settings are written once the window keeps any.
void TRekRuutu::WriteAsetukset() {}
