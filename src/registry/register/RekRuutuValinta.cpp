// The register window's card selection: opening the clicked row's card
// under the edit lock (or read-only), the selection in force, moving
// between cards and editor pages, finding a field, and the window menu.
#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/Ilmoita.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/ActnList.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/grades/CliArv.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/search/RekRuutuUtils.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"

namespace {

// Every register window on the screen that is not being destroyed, in
// screen order.
std::vector<TCustomRekRuutu*> RekisteriIkkunat() {
  std::vector<TCustomRekRuutu*> l;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* r = dynamic_cast<TCustomRekRuutu*>(Screen->Forms(i)); r && !r->Destroying() && !r->Tuhoutuu())
      l.push_back(r);
  return l;
}

TCustomRekRuutu* IkkunaTunnuksella(intptr_t Tunnus) {
  for (TCustomRekRuutu* r : RekisteriIkkunat())
    if (reinterpret_cast<intptr_t>(r) == Tunnus) return r;
  return nullptr;
}

// The register's name in the user-interface language.
QString Lokalisoitu(TKanta* Kanta) {
  TClientKannat* kannat = ClientKannat();
  const int32_t kieli = kannat ? kannat->Kieli() : 0;
  return kieli > 0 && kieli <= 4 ? Kanta->LokalisoituRekisteriNimi(kieli) : Kanta->RekisteriNimi();
}

}  // namespace

TIntegerArray TCustomRekRuutu::ValitutRivit() const {
  TIntegerArray v;
  if (!NimiListaBox) return v;
  for (int i = 0; i < NimiListaBox->Count(); ++i)
    if (NimiListaBox->Selected(i)) v.push_back(NimiListaBox->GetNum(i));
  return v;
}

void TCustomRekRuutu::OtaValinta() {
  FValitut = FTempValitut;
  FValLkm = static_cast<int>(FValitut.size());
}

void TCustomRekRuutu::KeraaValitut() {
  FValitut = ValitutRivit();
  FValLkm = static_cast<int>(FValitut.size());
}

void TCustomRekRuutu::TyhjennaValinta() {
  FValLkm = 0;
  FValitut.clear();
  RestoreValitut();
}

void TCustomRekRuutu::RestoreValitut() {
  if (!NimiListaBox) return;
  NimiListaBox->Items()->BeginUpdate();
  for (int i = 0; i < NimiListaBox->Count(); ++i) {
    const bool valittu = IntInArray(NimiListaBox->GetNum(i), FValitut);
    if (NimiListaBox->Selected(i) != valittu) NimiListaBox->SetSelected(i, valittu);
  }
  NimiListaBox->Items()->EndUpdate();
  UpdateLkm();
}

void TCustomRekRuutu::ValitseKortti(int32_t KorttiNum) {
  if (!NimiListaBox) return;
  LuetteloTab->SetTabIndex(0);
  LuetteloTabChange(nullptr);
  PaivitaRivi(KorttiNum);
  const int i = NimiListaBox->FindIndex(KorttiNum);
  NimiListaBox->SetItemIndex(i);
  if (i >= 0) NimiListaBox->SetSelected(i, true);
  NimiListaClick(this);
}

void TCustomRekRuutu::ReloadKortti() {
  if (Application->Terminated() || !FRekisteri) return;
  FRekisteri->SetIndex(FRekisteri->Index());
  RestoreValitut();
}

void TCustomRekRuutu::MuistaValinta() {
  if (!NimiListaBox) return;
  FTempValitut = ValitutRivit();
  if (IntInArray(NimiListaBox->AbsIndex(), FTempValitut)) return;
  const int nyk = NimiListaBox->ItemIndex();
  int ensimmainen = -1;
  int ylla = -1;
  for (int i = 0; i < NimiListaBox->Count(); ++i) {
    if (!NimiListaBox->Selected(i)) continue;
    if (ensimmainen < 0) ensimmainen = i;
    if (i < nyk) ylla = i;
  }
  NimiListaBox->SetItemIndex(ylla >= 0 ? ylla : ensimmainen);
}

void TCustomRekRuutu::NimiListaClick(TObject*) {
  if (!NimiListaBox) return;
  struct TLopuksi {
    TCustomRekRuutu* R;
    ~TLopuksi() { R->UpdateLkm(); }
  } lopuksi{this};
  MuistaValinta();
  if (FRekisteri && !FRekisteri->Clear()) {
    RestoreValitut();
    return;
  }
  const int rivi = NimiListaBox->ItemIndex();
  const int32_t n = rivi >= 0 ? NimiListaBox->GetNum(rivi) : 0;
  if (n > 0) {
    if (FHenkEdit && FHenkEdit->Index() != 0 && Save && Save->Enabled() && SaveMuutokset(true) == 0) {
      RestoreValitut();
      return;
    }
    AvaaKortti(n);
    if (FTempValitut.size() < 2) {
      Poista->SetCaption(LocText(5142, QStringLiteral("Poista rekisterikortti")));
      SaveMnu->SetCaption(LocText(5124, QStringLiteral("Tallenna rekisterikortti")));
    } else {
      SaveMnu->SetCaption(LocText(5126, QStringLiteral("Tallenna rekisterikortit")));
      Poista->SetCaption(LocText(5125, QStringLiteral("Poista rekisterikortit")));
    }
    if (NimiListaBox->CanFocus()) NimiListaBox->SetFocus();
    PrevBtnClick(nullptr);
    return;
  }
  if (!Clear() && FHenkEdit) {
    // The card stays in the editor: its row is the current one again.
    const int i = NimiListaBox->FindIndex(FHenkEdit->Index());
    NimiListaBox->SetItemIndex(i);
    if (i >= 0) NimiListaBox->SetSelected(i, true);
  }
}

void TCustomRekRuutu::AvaaKortti(int32_t n) {
  if (!FRekisteri) return;
  {
    TCursorScope odota;
    AvaaKorttiOdottaen(n);
  }
  if (OnKorttiValinta) OnKorttiValinta(this);
}

void TCustomRekRuutu::AvaaKorttiOdottaen(int32_t n) {
  if (TMuutokset* m = FRekisteri->Muutokset()) m->Clear();
  if (n == FRekisteri->Index() && FRekisteri->LukittuKortti() != 0) {
    OtaValinta();
    FRekisteri->SetIndex(n);
  } else {
    TVuDerovuTalk* talk = SelkarTalk();
    TKanta* kanta = FRekisteri->Kanta();
    bool lukuTila = true;
    QString viesti;
    if (!(talk && kanta && talk->Readonly(kanta, n))) lukuTila = !FRekisteri->LukitseKortti(n, viesti);
    OtaValinta();
    SetReadOnly(lukuTila);
    if (TMuutokset* m = FRekisteri->Muutokset()) m->SetKortti(n);
    FRekisteri->SetIndex(n);
    if (RekInfoPnl && RekInfoPnl->Visible() && talk) {
      TOpsi* opsi = FRekisteri->Opsi();
      RekInfoPnl->SetCaption(QStringLiteral(" ") +
                             talk->GetWithParseri(FRekisteri->RekNimi(), FRekisteri->InfoTieto(), n, opsi, 0));
    }
    if (KorttiNumCaption) KorttiNumCaption->SetCaption(QString::number(n));
    if (lukuTila && !viesti.isEmpty())
      ShowIlmo(this, viesti, LocText(2482, QStringLiteral("Rekisterikortti lukutilassa")), 3, 32516);
  }
  RestoreValitut();
}

void TCustomRekRuutu::PrevBtnClick(TObject* Sender) {
  if (!NimiListaBox) return;
  if (auto* b = dynamic_cast<TControl*>(Sender); b && FHenkEdit) FHenkEdit->VaihdaKorttia(b->Tag());
  const int n = NimiListaBox->Count();
  const int i = NimiListaBox->ItemIndex();
  FirstBtn->SetEnabled(n > 0 && i > 0);
  PrevBtn->SetEnabled(n > 0 && i > 0);
  NextBtn->SetEnabled(n > 0 && i < n - 1);
  LastBtn->SetEnabled(n > 0 && i < n - 1);
}

void TCustomRekRuutu::PreviousTabActExecute(TObject* Sender) {
  if (!FHenkEdit) return;
  TTabSheet* akt = FHenkEdit->ActivePage();
  const int lkm = FHenkEdit->PageCount();
  if (!akt || lkm == 0) return;
  const int nyk = akt->PageIndex();
  auto laskee = [this](int i) { return FHenkEdit->Pages(i)->TabIndex() != -1; };
  int kohde = -1;
  if (Sender == PreviousTabAct || Sender == FirstTabAct) {
    if (nyk == 0) return;
    if (Sender == PreviousTabAct) {
      for (int i = nyk - 1; i >= 0 && kohde < 0; --i)
        if (laskee(i)) kohde = i;
    } else {
      for (int i = 0; i < lkm && kohde < 0; ++i)
        if (laskee(i)) kohde = i;
    }
  } else if (Sender == NextTabAct || Sender == LastTabAct) {
    if (nyk == lkm - 1) return;
    if (Sender == NextTabAct) {
      for (int i = nyk + 1; i < lkm && kohde < 0; ++i)
        if (laskee(i)) kohde = i;
    } else {
      for (int i = lkm - 1; i > nyk && kohde < 0; --i)
        if (laskee(i)) kohde = i;
    }
  }
  if (kohde >= 0 && kohde != nyk) FHenkEdit->SetActivePage(FHenkEdit->Pages(kohde));
}

void TCustomRekRuutu::EtsiNimiMnuClick(TObject* Sender) {
  if (!FHenkEdit) return;
  if (Sender == EtsiNimiMnu) {
    QString sana = FHakuMerkkijono;
    if (!AskText(LocText(5131, QStringLiteral("Anna hakusana, jolla kenttää etsitään.")), sana, this)) return;
    FHakuMerkkijono = sana;
    FHenkEdit->SetSummaKenttaSearch(false);
  }
  if (FHenkEdit->SummaKenttaSearch()) return;
  const bool alusta = Sender == EtsiNimiMnu || Sender == nullptr;
  if (FHenkEdit->FindField(FHakuMerkkijono, alusta, false)) {
    EtsiSeurMnu->SetEnabled(true);
    return;
  }
  EtsiSeurMnu->SetEnabled(false);
  const QString otsikko = LocText(5129, QStringLiteral("Kenttiä ei löytynyt"));
  if (Sender == EtsiNimiMnu) {
    ShowMessageBox(LocText(5130, QStringLiteral("Antamallasi hakusanalla ei löytynyt yhtäkään kenttää")), otsikko,
                   MB_OK | MB_ICONINFORMATION);
  } else if (Sender == EtsiSeurMnu &&
             ShowMessageBox(LocText(5128, QStringLiteral("Antamallasi hakusanalla ei löytynyt lisää kenttiä. "
                                                         "Jatketaanko alusta?")),
                            otsikko, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    EtsiNimiMnuClick(nullptr);
  }
}

void TCustomRekRuutu::ShowRekRuutu() {
  if (WindowState() == wsMinimized) SetWindowState(wsNormal);
  BringToFront();
  for (TCustomForm* f : FPopupForms) {
    if (f->WindowState() == wsMinimized) f->SetWindowState(wsNormal);
    f->BringToFront();
  }
}

bool TCustomRekRuutu::EnabledPopupForms() const {
  return std::any_of(FPopupForms.begin(), FPopupForms.end(),
                     [](TCustomForm* f) { return f->Visible() && f->Enabled(); });
}

void TCustomRekRuutu::LuoAukiMenu() {
  if (IkkunaMnu && !FTuhoutuu) {
    for (TMenuItem* m : FIkkunaItems) delete m;
    FIkkunaItems.clear();
    while (IkkunaMnu->Count() > 2) delete IkkunaMnu->Items(2);
    for (TCustomRekRuutu* r : RekisteriIkkunat()) {
      TKanta* kanta = r->RekKanta();
      auto* m = new TMenuItem(this);
      m->SetCaption(kanta ? Lokalisoitu(kanta) : r->Caption());
      m->SetTag(reinterpret_cast<intptr_t>(r));
      m->OnClick = [this](TObject* s) { IkkunaMnuItemClick(s); };
      IkkunaMnu->Add(m);
      FIkkunaItems.push_back(m);
    }
  }
}

void TCustomRekRuutu::MainIkkunaMnuClick(TObject*) {
  TBitmap mitta;
  mitta.Canvas()->Font()->Assign(*Font());
  for (TMenuItem* m : FIkkunaItems) {
    TCustomRekRuutu* r = IkkunaTunnuksella(m->Tag());
    if (!r) continue;
    TKanta* kanta = r->RekKanta();
    const int rivi = r->NimiListaBox ? r->NimiListaBox->ItemIndex() : -1;
    const QString teksti = rivi >= 0 && r->NimiListaBox->Selected(rivi) ? r->NimiListaBox->Items()->Strings(rivi)
                                                                         : r->FAktHaku;
    m->SetCaption((kanta ? Lokalisoitu(kanta) : r->Caption()) + QStringLiteral(" (") +
                  EllipsisText(mitta.Canvas(), teksti, ScaleByDpi(200), true, 1) + QStringLiteral(")"));
    m->SetChecked(Screen->ActiveForm() == r);
    m->SetEnabled(r->Enabled() || r->EnabledPopupForms());
  }
}

void TCustomRekRuutu::IkkunaMnuItemClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m) return;
  if (m != UusiIkkunaMnu) {
    if (TCustomRekRuutu* r = IkkunaTunnuksella(m->Tag())) r->ShowRekRuutu();
    return;
  }
  if (!FRekisteri || !FRekisteri->Kanta()) return;
  // The archive mode the last line was sent with; a leading "-" moves the
  // condition one character on.
  auto alkaa = [this](const char* Ehto) {
    const int i = FLastHakuArk.indexOf(QLatin1String(Ehto));
    return i == 0 || i == 1;
  };
  const int tila = alkaa("K1=%B0%") ? 1 : alkaa("K1=%B1%") ? 2 : 0;
  const QByteArray parametrit =
      TRekRuutuUtils::GetAvattavatHakuBuffer(FLastHaku, FAktHakuAsText, FRekisteri->Aakkostus(), FLastHakuKoulu,
                                             FLastHakuOppLaji, static_cast<TArkistoMode>(tila));
  RekRuutuPalvelut().AvaaRekisteri(FRekisteri->RekNimi(), FRekisteri->Kanta()->RekisteriNimi(), parametrit, 1);
}

void TRekRuutu::KortitTallennettuMuualla() {
  if (Application->Terminated() || !FKanta) return;
  for (TCustomRekRuutu* r : RekisteriIkkunat())
    if (r->RekKanta() == FKanta) r->PaivitaKaikkiRivit();
  if (FForm && FIndex > 0 && !(FForm->Save && FForm->Save->Enabled())) FForm->ReloadKortti();
}
