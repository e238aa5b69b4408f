#include "vakri/trays/ZizirUaytaForm.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "client/controls/LargeFonts.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"

namespace {

bool Oikeus22() {
  TVakriUser* u = VakriUser();
  return u && u->Sallittu(22);
}

QByteArray Int16Raw(int V) {
  const auto u = static_cast<uint16_t>(static_cast<int16_t>(V));
  return QByteArray(1, static_cast<char>(u & 0xFF)) + QByteArray(1, static_cast<char>(u >> 8));
}

// A display-variant family whose own settings are empty reads the base
// family's.
int AsetusNro(TVakriKoulu* Koulu, int Nro) {
  const int a = std::abs(Nro);
  const int perhe = a / 100 * 100;
  for (int v : {10100, 10200, 10300, 10400, 10500, 10800})
    if (perhe == v && Koulu->SarakeStr(v).isEmpty()) return Nro < 0 ? Nro + 10000 : Nro - 10000;
  return Nro;
}

}  // namespace

TNaytaForm::TNaytaForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(LocText(192, QStringLiteral("Valitse näkyvät sarakkeet")));
  SetBounds(0, 0, ScaleByDpi(420), ScaleByDpi(480));
  SarakeGroup = new TGroupBox(this);
  SarakeGroup->SetParent(this);
  SarakeGroup->SetCaption(LocText(3410, QStringLiteral("Näytettävät sarakkeet")));
  SarakeGroup->SetAlign(alClient);
  SivuCtrl = new TPageControl(this);
  SivuCtrl->SetParent(SarakeGroup);
  SivuCtrl->SetAlign(alClient);
  SivuCtrl->OnChange = [this](TObject*) { PaivitaNapit(); };
  auto* ala = new TPanel(this);
  ala->SetParent(this);
  ala->SetAlign(alBottom);
  ala->SetHeight(ScaleByDpi(36));
  ala->SetBevelOuter(bvNone);
  Tallenna = new TButton(this);
  Tallenna->SetParent(ala);
  Tallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  Tallenna->SetBounds(ScaleByDpi(8), ScaleByDpi(6), ScaleByDpi(90), ScaleByDpi(25));
  Tallenna->OnClick = [this](TObject* S) { TallennaClick(S); };
  Sulje = new TButton(this);
  Sulje->SetParent(ala);
  Sulje->SetCaption(LocText(4, QStringLiteral("Sulje")));
  Sulje->SetBounds(ScaleByDpi(104), ScaleByDpi(6), ScaleByDpi(90), ScaleByDpi(25));
  Sulje->OnClick = [this](TObject* S) { PoistuClick(S); };
  UpAndDownArea = new TPanel(this);
  UpAndDownArea->SetParent(this);
  UpAndDownArea->SetAlign(alRight);
  UpAndDownArea->SetWidth(ScaleByDpi(34));
  UpAndDownArea->SetBevelOuter(bvNone);
  struct TNappi {
    TButton** Kohde;
    const char* Teksti;
    int Nro;
    const char* Vihje;
  };
  const TNappi napit[] = {{&btnUp, "\u2191", 3409, "Siirrä saraketta ylöspäin"},
                          {&btnDown, "\u2193", 3408, "Siirrä saraketta alaspäin"},
                          {&btnFirst, "\u21d1", 3407, "Siirrä sarake ensimmäiseksi"},
                          {&btnLast, "\u21d3", 3406, "Siirrä sarake viimeiseksi"}};
  int y = ScaleByDpi(24);
  for (const TNappi& n : napit) {
    auto* b = new TButton(this);
    b->SetParent(UpAndDownArea);
    b->SetCaption(QString::fromUtf8(n.Teksti));
    b->SetHint(LocText(n.Nro, QString::fromUtf8(n.Vihje)));
    b->SetShowHint(true);
    b->SetBounds(ScaleByDpi(4), y, ScaleByDpi(26), ScaleByDpi(26));
    b->OnClick = [this](TObject* S) { MoveBtnsClick(S); };
    y += ScaleByDpi(30);
    *n.Kohde = b;
  }
  Constraints().SetMinWidth(ScaleByDpi(300));
  Constraints().SetMinHeight(ScaleByDpi(400));
}

TNaytaForm::~TNaytaForm() = default;

void TNaytaForm::SetParentForm(TCustomForm* Value) {
  FParentForm = Value;
  SetPopupMode(pmExplicit);
  SetPopupParent(Value);
}

TSarakeItem* TNaytaForm::Item(int Sivu, int Rivi) const {
  return static_cast<TSarakeItem*>(Lista(Sivu)->Items()->Objects(Rivi));
}

bool TNaytaForm::AinaNakyva(int Nro) const {
  switch (Nro) {
    case 901:
    case 1007:
    case 1400:
    case 10101:
    case 10200:
    case 10301:
    case 10401:
    case 10501:
    case 10801: return true;
    case 625:
    case 725: return FKoulu && FKoulu->IsArviointiKerratToimintoKaytossa();
    default: return false;
  }
}

void TNaytaForm::DoShow() {
  TForm::DoShow();
  FormShow();
}

void TNaytaForm::FormShow() {
  if (FRakennettu || !FValittavatLista) return;
  FRakennettu = true;
  TTabSheet* sivu = nullptr;
  std::vector<std::vector<TSarakeItem*>> sivut;
  for (int i = 0; i < FValittavatLista->Count(); ++i) {
    // Captions may hold quotes (registry query names): they come doubled.
    const QStringList osat = SarakeKatalogiKentat(FValittavatLista->Strings(i));
    auto osa = [&osat](int I) { return I < osat.size() ? osat.at(I) : QString(); };
    auto item = std::make_unique<TSarakeItem>();
    bool ok = false;
    item->Nro = osa(0).toInt(&ok);
    if (!ok) item->Nro = -1;
    item->Nimi = osa(1);
    item->Ohje = osa(3);
    if (FKoulu && item->Nro < -99)
      if (TSelkarSarakeHaku* h = FKoulu->FindSelkarSarakeHaku(item->Nro)) {
        item->Haku = h->Haku();
        item->Kanta = h->HakuKanta();
      }
    int32_t koko = 0, paikka = 100;
    if (FKoulu && !FKoulu->GetSarInfo(AsetusNro(FKoulu, item->Nro), koko, paikka)) {
      // Not listed: shown with the default width at the end.
      koko = 0;
      paikka = 100;
    }
    item->Leveys = koko;
    item->Paikka = paikka;
    const QString ryhma = osa(2);
    if (!sivu || (sivu->Caption() != ryhma && !sivu->Caption().isEmpty())) {
      if (!sivu || !sivu->Caption().isEmpty()) {
        sivu = new TTabSheet(this);
        sivu->SetPageControl(SivuCtrl);
        auto* l = new TCheckListBox(this);
        l->SetParent(sivu);
        l->SetAlign(alClient);
        l->OnClickCheck = [this](TObject* S) { SarakeChkListCheck(S); };
        l->OnClick = [this](TObject*) { PaivitaNapit(); };
        FListContainer.push_back(l);
        sivut.emplace_back();
      }
      sivu->SetCaption(ryhma);
    }
    sivut.back().push_back(item.get());
    FItems.push_back(std::move(item));
  }
  for (size_t s = 0; s < sivut.size(); ++s) {
    std::stable_sort(sivut[s].begin(), sivut[s].end(),
                     [](const TSarakeItem* A, const TSarakeItem* B) { return A->Paikka < B->Paikka; });
    TCheckListBox* l = FListContainer[s];
    for (TSarakeItem* it : sivut[s]) {
      const int r = l->Items()->AddObject(it->Nimi, it);
      l->SetChecked(r, it->Leveys >= 0);
    }
  }
  if (FAktTabi >= 0 && FAktTabi < SivuCtrl->PageCount()) SivuCtrl->SetActivePageIndex(FAktTabi);
  for (TCheckListBox* l : FListContainer) SarakeChkListCheck(l);
  PaivitaNapit();
}

TCheckListBox* TNaytaForm::NykyinenLista() const {
  const int i = SivuCtrl->ActivePageIndex();
  return i >= 0 && i < ListaCount() ? Lista(i) : nullptr;
}

void TNaytaForm::PaivitaNapit() {
  const bool oikeus = Oikeus22();
  TCheckListBox* l = NykyinenLista();
  const bool valittu = l && l->ItemIndex() >= 0;
  for (TButton* b : {btnUp, btnDown, btnFirst, btnLast}) b->SetEnabled(valittu && oikeus);
  Tallenna->SetEnabled(oikeus);
}

void TNaytaForm::SarakeChkListCheck(TObject* Sender) {
  auto* l = dynamic_cast<TCheckListBox*>(Sender);
  if (!l) l = NykyinenLista();
  if (!l) return;
  const bool oikeus = Oikeus22();
  for (int i = 0; i < l->Items()->Count(); ++i) {
    auto* it = static_cast<TSarakeItem*>(l->Items()->Objects(i));
    if (AinaNakyva(it->Nro))
      l->SetState(i, cbGrayed);
    else if (l->State(i) == cbGrayed)
      l->SetState(i, cbChecked);
    l->SetItemEnabled(i, oikeus);
  }
  l->Invalidate();
}

void TNaytaForm::MoveBtnsClick(TObject* Sender) {
  TCheckListBox* l = NykyinenLista();
  if (!l || l->ItemIndex() < 0) return;
  const int vanha = l->ItemIndex();
  const int viimeinen = l->Items()->Count() - 1;
  int uusi = vanha;
  if (Sender == btnUp) uusi = vanha - 1;
  if (Sender == btnDown) uusi = vanha + 1;
  if (Sender == btnFirst) uusi = 0;
  if (Sender == btnLast) uusi = viimeinen;
  if (uusi < 0 || uusi > viimeinen || uusi == vanha) return;
  const TCheckBoxState tila = l->State(vanha);
  const bool kaytossa = l->ItemEnabled(vanha);
  const QString teksti = l->Items()->Strings(vanha);
  TObject* olio = l->Items()->Objects(vanha);
  l->Items()->Delete(vanha);
  l->Items()->InsertObject(uusi, teksti, olio);
  l->SetState(uusi, tila);
  l->SetItemEnabled(uusi, kaytossa);
  l->SetItemIndex(uusi);
}

void TNaytaForm::PrepareTallennus() {
  FSaveBuffer.clear();
  bool eka = true;
  for (TCheckListBox* l : FListContainer) {
    if (l->Items()->Count() == 0) continue;
    if (!eka) FSaveBuffer += Int16Raw(12) + QByteArray("SARAKE_BREAK");
    eka = false;
    for (int i = 0; i < l->Items()->Count(); ++i) {
      auto* it = static_cast<TSarakeItem*>(l->Items()->Objects(i));
      const bool nakyy = l->State(i) != cbUnchecked || AinaNakyva(it->Nro);
      const int leveys = !nakyy ? -1 : std::max(it->Leveys, 0);
      FSaveBuffer += Int16Raw(8) + Int16Raw(it->Nro) + Int16Raw(leveys) + Int16Raw(i);
    }
  }
}

void TNaytaForm::TallennaClick(TObject*) {
  PrepareTallennus();
  SetModalResult(mrOk);
}

void TNaytaForm::PoistuClick(TObject*) { SetModalResult(mrCancel); }

void AsennaNaytaForm() {
  TCustomRyhCtrl::NaytaSarakeValitsin = [](TCustomRyhCtrl::TSarakeValitsin& V) {
    auto f = std::make_unique<TNaytaForm>(nullptr);
    if (V.ParentForm) f->SetParentForm(V.ParentForm);
    f->SetTag(7);
    f->SetValittavatLista(V.ValittavatLista);
    f->SetNakyvatLista(V.NakyvatLista);
    f->SetAktiivinenTabi(V.AktiivinenTabi);
    f->SetKoulu(V.Koulu);
    V.Ok = f->ShowModal() == mrOk;
    V.ForceUpdate = f->ForceUpdate();
    V.SaveBuffer = f->SaveBuffer();
  };
}

