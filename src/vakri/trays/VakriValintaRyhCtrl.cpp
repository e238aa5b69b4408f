#include "vakri/trays/VakriValintaRyhCtrl.h"

#include "Utils/Locale.h"
#include "client/controls/LargeFonts.h"
#include "client/controls/OptionReq.h"
#include "platform/Menus.h"
#include "platform/Forms.h"
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/model/VakriBase.h"

namespace {

// The caption of a row object: students and classes by their long caption.
class TValintaNimiSarake : public TInfoSarake {
 public:
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
  QString GetStrSisalto(TObject* Olio) override {
    auto* o = dynamic_cast<TVakriBaseClass*>(Olio);
    return o ? o->LongCaption() : QString();
  }
};

}  // namespace

TValintaRyhCtrl::TValintaRyhCtrl(TComponent* AOwner)
    : TCustomRyhCtrl(AOwner), FValintaListat(std::make_unique<TRawStringList>()) {
  SetValintaCtrl(true);
  SetExtendedSelect(false);
  SetMultiSelect(true);
  SetEstaKorostus(false);
  CreateMenus();
}

TValintaRyhCtrl::~TValintaRyhCtrl() = default;

void TValintaRyhCtrl::CreateValintaSarakkeet() { TyhjaaSarakkeet(); }

TRyhSarake* TValintaRyhCtrl::LisaaNimiSarake(int Teksti, const QString& Oletus, int Leveys) {
  auto* s = new TValintaNimiSarake;
  s->SetAllowSelect(true);
  AddSarake(s, LocText(Teksti, Oletus), ScaleByDpi(Leveys));
  SetNimiSarake(s);
  SetSortSarake(s);
  return s;
}

TSafeTList* TValintaRyhCtrl::ValintaOlioLista(int Index) {
  auto* l = new TSafeTList;
  if (Index < 0 || Index >= FValintaListat->Count() || !Koulu()) return l;
  std::unique_ptr<TSafeTList> oliot(Koulu()->FindOliot((*FValintaListat)[Index], 0));
  for (int i = 0; oliot && i < oliot->Count(); ++i) l->Add(oliot->Items(i));
  return l;
}

void TValintaRyhCtrl::PaivitaValintalista(int Index) {
  if (Index >= 0 && Index < FValintaListat->Count()) {
    FValintaListat->Put(Index, OlioListaIdxBuf(ValitutOliot()));
    PaivitaDisabledLista(Index);
  }
  PaintRivit(false);
}

void TValintaRyhCtrl::PaivitaDisabledLista(int Ohita) {
  DisabledLista()->Clear();
  if (ActivePalkkiIdx() != 0 && Koulu())
    if (TPalkki* p = Koulu()->FindPalkki(static_cast<uint32_t>(ActivePalkkiIdx())); p && p->IsOpintojaksoTarjottimessa(true))
      return;
  for (int i = 0; i < FValintaListat->Count(); ++i) {
    if (i == Ohita) continue;
    std::unique_ptr<TSafeTList> l(ValintaOlioLista(i));
    // Ordered by object index; an equal one goes after those already there.
    TSafeTList* d = DisabledLista();
    for (int j = 0; j < l->Count(); ++j) {
      const uint32_t idx = static_cast<TVakriBaseClass*>(l->Items(j))->Idx();
      int kohta = d->Count();
      while (kohta > 0 && static_cast<TVakriBaseClass*>(d->Items(kohta - 1))->Idx() > idx) --kohta;
      d->Insert(kohta, l->Items(j));
    }
  }
}

int TValintaRyhCtrl::OppilaanValinnat(TObject* Item) {
  if (FValintaListat->Count() == 0) return 1;
  int n = ValitutOliot()->IndexOf(Item) >= 0 ? 1 : 0;
  for (int i = 0; i < DisabledLista()->Count(); ++i)
    if (DisabledLista()->Items(i) == Item) ++n;
  return n;
}

void TValintaRyhCtrl::RyhmaLukittuMode(bool Lukittu) {
  FLukittu = Lukittu;
  for (int i = 0; i < SarakeCount(); ++i) Sarake(i)->SetAllowSelect(!Lukittu);
  if (MainMenu()) MainMenu()->SetAutoPopup(!Lukittu);
}

void TValintaRyhCtrl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomRyhCtrl::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft && FLukittu)
    ShowOptionMessage(LocText(2498, QStringLiteral("Valintaa ei voida muuttaa, koska ryhmä on lukittu.")),
                      LocText(3272, QStringLiteral("Valintojen muuttaminen")), nullptr, 0, false, 32515,
                      Screen ? Screen->ActiveForm() : nullptr);
}

void TOppValintaRyhCtrl::CreateValintaSarakkeet() {
  TValintaRyhCtrl::CreateValintaSarakkeet();
  LisaaNimiSarake(7, QStringLiteral("Nimi"), 150);
  CreateSelkarHakuSarakkeet();
}

void TLkValintaRyhCtrl::CreateValintaSarakkeet() {
  TValintaRyhCtrl::CreateValintaSarakkeet();
  LisaaNimiSarake(197, QStringLiteral("Lyh."), 80);
}

void TPalValintaRyhCtrl::CreateValintaSarakkeet() {
  TValintaRyhCtrl::CreateValintaSarakkeet();
  auto* s = new TPalkkiSingleCaptionSarake;
  s->SetAllowSelect(true);
  AddSarake(s, LocText(197, QStringLiteral("Lyh.")), ScaleByDpi(100));
  SetNimiSarake(s);
}

void AsennaValintaRyhCtrl() {
  TCustomRyhCtrl::LuoApuValintaCtrl = [](TCustomRyhCtrl* Owner, TRyhMoodi Moodi,
                                         TVakriBaseClass* Olio) -> TCustomRyhCtrl* {
    TValintaRyhCtrl* v = nullptr;
    switch (Moodi) {
      case ryhJaaKahteen:
      case ryhMuutaValintoja: v = new TOppValintaRyhCtrl(Owner); break;
      case ryhJaaUseaan: v = new TRyhmaJakoRyhCtrl(Owner); break;
      case ryhErotaLuokkia: v = new TLkValintaRyhCtrl(Owner); break;
      case ryhErotaRyhmia: v = new TPalValintaRyhCtrl(Owner); break;
      default: return nullptr;
    }
    v->SetKoulu(Owner->Koulu());
    v->SetMoodi(Moodi);
    v->SetSelectedAliOlio(Olio);
    v->CreateValintaSarakkeet();
    return v;
  };
}
