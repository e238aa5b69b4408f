#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "session/CliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlLego.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/views/VakriPalvelut.h"
#include "vakri/views/VakriTarkistukset.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

namespace {

TPalkkiKetju* RyhKetju(TObject* Olio) { return dynamic_cast<TPalkkiKetju*>(Olio); }

TKanta* RyhKantaNimella(const QString& Nimi) {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->FindRekByName(Nimi) : nullptr;
}

bool RyhAvausSallittu(TKanta* Kanta) {
  TClientTalkBase* talk = SelkarTalk();
  return talk && Kanta && talk->Oikeudet() && talk->Oikeudet()->KannanAvausSallittu(Kanta);
}

bool RyhPositiivinen(TMurtoLuku M) { return M != MurtoEmpty() && MurtoIsPositive(M); }

QString RyhPisteet(int Nro, const QString& Oletus) { return LocText(Nro, Oletus) + QStringLiteral("..."); }

// The chain's period bar that belongs to another period system than the grid's.
bool RyhVierasJJarj(TPalkkiKetju* K, TJaksoJarj* JJarj) {
  if (!K || !K->JJarj() || !JJarj) return false;
  TPalkki* p = K->SijPalkki();
  return p && p->Jakso() && p->Jakso()->JaksoJarj() != JJarj;
}

}  // namespace

TRyhCtrl::TRyhCtrl(TComponent* AOwner) : TCustomRyhCtrl(AOwner) {
  FDragDropTila = dragNone;
  if (SelkarTalk()) FSelkarKanta = RyhKantaNimella(QStringLiteral("Kurssit"));
}

TRyhCtrl::~TRyhCtrl() {
  TRyhApuLista& a = FApuLista;
  delete a.ValCtrl;
  a.ValCtrl = nullptr;
  delete FVakriSelkarHaku;
  FVakriSelkarHaku = nullptr;
  delete FLisaaMuutaTyotaForm;
}

void TRyhCtrl::Notification(TComponent* AComponent, bool Inserted) {
  TCustomRyhCtrl::Notification(AComponent, Inserted);
  if (!Inserted && AComponent == FApuLista.ValCtrl) FApuLista.ValCtrl = nullptr;
}

TRyhCtrl* TRyhCtrl::LeaderCtrl() {
  auto* l = dynamic_cast<TRyhCtrl*>(Leader());
  return l ? l : this;
}

void TRyhCtrl::Nollaa() {
  TCustomRyhCtrl* l = TCustomRyhCtrl::LeaderCtrl();
  l->SetMoodi(ryhNormaali);
  // The chain of a choice change is a query result freed by the next
  // query; an ended operation must not point at it.
  ApuLista().ModPalkki = nullptr;
  SetSelectedOlio(nullptr);
  SetKorostettuRivi(-1);
}

bool TRyhCtrl::HuomioiVainKohde() const {
  if (auto* l = dynamic_cast<TRyhCtrl*>(Leader())) return l->FHuomioiVainKohde;
  return FHuomioiVainKohde;
}

TPalkki* TRyhCtrl::JaksoPalkki(TPalkkiKetju* Ketju) const {
  return Ketju ? Ketju->JaksoPalkki(FSelectedJakso, true) : nullptr;
}

// ---- registry search

QString TRyhCtrl::SelkarHaku() const { return FVakriSelkarHaku ? FVakriSelkarHaku->SelkarHaku() : QString(); }
QString TRyhCtrl::SelkarHakuAsText() const {
  return FVakriSelkarHaku ? FVakriSelkarHaku->SelkarHakuAsText() : QString();
}
QString TRyhCtrl::SelkarHakuTarkenne() const {
  return FVakriSelkarHaku ? FVakriSelkarHaku->SelkarHakuTarkenne() : QString();
}

bool TRyhCtrl::SelkarHakuEnabled() const {
  return FSelkarHakuEnabled && SelkarTalk() && FSelkarKanta && KannanHakuSallittu(FSelkarKanta);
}

bool TRyhCtrl::FilterSelkarHaku(TPalkkiKetju* Ketju) {
  if (!FVakriSelkarHaku || SelkarHaku().isEmpty()) return true;
  if (!Ketju || Ketju->IsVaraus()) return false;
  return FVakriSelkarHaku->FindOlio(Ketju);
}

void TRyhCtrl::HaeZuzoderuzid() {
  MenuPopup(nullptr);
  if (FMenuHaeZuzoderuzid && FMenuHaeZuzoderuzid->Visible() && FMenuHaeZuzoderuzid->Enabled())
    FMenuHaeZuzoderuzid->Click();
}

void TRyhCtrl::AjaSelkarHaku() {
  if (!FVakriSelkarHaku) FVakriSelkarHaku = new TVakriSelkarHaku();
  // Lesson bars: the school's courses are checked in the register.
  FVakriSelkarHaku->SetKoulu(Koulu());
  FVakriSelkarHaku->SetHakuTyyppi(30);
  FVakriSelkarHaku->SetTarkistettavat(Koulu() ? Koulu()->Kurssit() : nullptr);
  FVakriSelkarHaku->SetSelkarKanta(FSelkarKanta);
  FVakriSelkarHaku->Hae();
}

void TRyhCtrl::AvaaSelkarsessa() {
  MenuPopup(nullptr);
  if (FMenuAvaaSelkarRek && FMenuAvaaSelkarRek->Visible() && FMenuAvaaSelkarRek->Enabled())
    FMenuAvaaSelkarRek->Click();
}

// ---- menu

void TRyhCtrl::CreateMenus() {
  if (FMainMenu) return;
  FMainMenu = new TPopupMenu(this);
  SetPopupMenu(FMainMenu);
  FMainMenu->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
  TMenuItem* juuri = FMainMenu->Items();
  auto lisaa = [&](const QString& Caption, TNotifyEvent Click, bool Erotin, TShortCut Pika = 0) {
    auto* m = new TMenuItem(FMainMenu);
    m->SetCaption(Caption);
    if (Pika) m->SetShortCut(Pika);
    m->OnClick = std::move(Click);
    juuri->Add(m);
    if (Erotin) {
      auto* e = new TMenuItem(FMainMenu);
      e->SetCaption(QStringLiteral("-"));
      juuri->Add(e);
    }
    return m;
  };
  const bool selkar = SelkarTalk() != nullptr;
  FValKaikki = lisaa(LocText(23, QStringLiteral("Valitse kaikki")), [this](TObject*) { ValitseKaikki(); }, true,
                     ShortCut('A', TShiftState{ssCtrl}));
  FMenuYhdista = lisaa(LocText(3419, QStringLiteral("Yhdistä")), [this](TObject* S) { YhdistaClick(S); }, true);
  FMenuAvaaOpettaja = lisaa(RyhPisteet(6604, QStringLiteral("Näytä opettajan ryhmittely")), nullptr, false);
  FMenuAvaaLuokka = lisaa(RyhPisteet(6606, QStringLiteral("Näytä luokan ryhmittely")), nullptr, false);
  FMenuAvaaHuone = lisaa(RyhPisteet(8344, QStringLiteral("Näytä opetustilan ryhmittely")), nullptr, false);
  FMenuAvaaSijoittelu = lisaa(
      RyhPisteet(6605, QStringLiteral("Näytä ryhmä työjärjestyksessä")),
      [this](TObject*) {
        if (KorostettuRivi() >= 0 && OnAvaaSijoittelu) OnAvaaSijoittelu(KorostettuOlio());
      },
      true);
  FMenuVaihdaJJarj = lisaa(LocText(8827, QStringLiteral("Siirry palkin jaksolle")),
                           [this](TObject* S) { if (OnVaihdaJJarj) OnVaihdaJJarj(S); }, false);
  FMenuVaihdaKoulu = lisaa(LocText(9945, QStringLiteral("Vaihda työjärjestystä...")),
                           [this](TObject* S) { if (OnVaihdaKoulu) OnVaihdaKoulu(S); }, true);
  if (selkar) {
    FMenuHaeZuzoderuzid = lisaa(
        RyhPisteet(6554, QStringLiteral("Rajaa Selkarin haulla")),
        [this](TObject* S) {
          AjaSelkarHaku();
          if (OnSelkarHaku) OnSelkarHaku(S);
        },
        false, ShortCut('R', TShiftState{ssCtrl}));
    FMenuHaeZuzoderuzid->SetEnabled(false);
    FMenuTyhjaaHaku = lisaa(
        LocText(6555, QStringLiteral("Tyhjää haku")),
        [this](TObject* S) {
          if (FVakriSelkarHaku) FVakriSelkarHaku->Clear();
          if (OnSelkarHaku) OnSelkarHaku(S);
        },
        true);
    FMenuTyhjaaHaku->SetEnabled(false);
    auto avaa = [this](bool ArvKirja) {
      TKanta* kanta = ArvKirja ? RyhKantaNimella(QStringLiteral("PkHenk")) : FSelkarKanta;
      if (!kanta) return;
      const QString nrot = SelkarKorttiNroStr(ValitutOliot(), ArvKirja);
      if (!nrot.isEmpty()) ::AvaaSelkarsessa(kanta, nrot);
    };
    FMenuAvaaSelkarArvRek =
        lisaa(RyhPisteet(6980, QStringLiteral("Avaa arviointikirja Selkarissa")), [avaa](TObject*) { avaa(true); }, false);
    FMenuAvaaSelkarRek = lisaa(RyhPisteet(6889, QStringLiteral("Avaa kurssi Selkarissa")),
                               [avaa](TObject*) { avaa(false); }, true, ShortCut('E', TShiftState{ssCtrl}));
  }
  FMenuErotaRyh = lisaa(LocText(3291, QStringLiteral("Irrota ryhmiä...")), [this](TObject* S) { ErotaRyhmiaClick(S); },
                        false);
  FMenuErotaLk = lisaa(LocText(3290, QStringLiteral("Irrota luokkia...")), [this](TObject* S) { ErotaLuokkiaClick(S); },
                       true);
  auto ketjulla = [this](TNotifyEvent* Tapahtuma) {
    return [this, Tapahtuma](TObject*) {
      if (RyhKetju(SelectedOlio()) && *Tapahtuma) (*Tapahtuma)(nullptr);
    };
  };
  FMenuPuraRyh = lisaa(LocText(3184, QStringLiteral("Pura koko palkki")), ketjulla(&OnPuraPalkkeja), true);
  FMenuJaaKahteen = lisaa(LocText(3289, QStringLiteral("Jaa kahteen ryhmään...")),
                          [this](TObject* S) { JaaKahteenClick(S); }, false);
  FMenuJaaUseaan = lisaa(LocText(7652, QStringLiteral("Jaa useampaan ryhmään...")),
                         [this](TObject* S) { JaaUseaanClick(S); }, true);
  FMenuIrrotaTunteja = lisaa(LocText(193, QStringLiteral("Irrota tunteja...")), ketjulla(&OnErotaTuntimaara), false);
  FMenuMuutaKesto = lisaa(LocText(3276, QStringLiteral("Muuta tuntimäärää...")), ketjulla(&OnMuutaKestoa), false);
  FMenuNollaaJaksottamaton =
      lisaa(LocText(3273, QStringLiteral("Poista jaksottamattomat tunnit")), ketjulla(&OnPoistaNegative), true);
  FMenuLisaaMuutaTyota = lisaa(
      LocText(6564, QStringLiteral("Lisää opettajalle muuta työtä...")),
      [this](TObject*) {
        if (ValitutOliot()->Count() > 0)
          VakriPalvelut().LisaaMuutaTyota(FLisaaMuutaTyotaForm, Koulu(), ValitutOliot(), FSelectedJakso);
      },
      true);
  FMenuMuutaVal = lisaa(LocText(3288, QStringLiteral("Muuta valintoja...")),
                        [this](TObject* S) { MuutaValintojaClick(S); }, true);
  FMenuOminaisuudet = lisaa(LocText(59, QStringLiteral("Ominaisuudet...")),
                            [this](TObject* S) { OminaisuudetClick(S); }, false);
  OnOpenEditor = [this](TObject* S) { OminaisuudetClick(S); };
  for (int i = 0; i < SarakeCount(); ++i) Sarake(i)->SetMenu(FMainMenu);
}

void TRyhCtrl::OminaisuudetClick(TObject*) {
  if (!SelectedOlio()) {
    TObject* k = KorostettuOlio();
    if (!k) return;
    SetSelectedOlio(k);
  }
  if (VainIdenttisetMassana() && !IdenticalValinnat()) {
    KysyMassamuokkausTapa(FHuomautaIfNotIdentical);
    if (VainIdenttisetMassana()) SelectIdenticalValinnat();
  }
  std::unique_ptr<TSafeTList> oliot(GetEditoitavat());
  TPalkkiKetju* k = RyhKetju(SelectedOlio());
  VakriPalvelut().AvaaEditori(this, oliot.get(), FSelectedJakso,
                              oliot && oliot->Count() > 0 && k ? k->JarjKohde() : nullptr);
}

void TRyhCtrl::MenuPopup(TObject* Sender) {
  TMenuItem* juuri = FMainMenu ? FMainMenu->Items() : nullptr;
  if (!juuri) return;
  TPalkkiKetju* valittu = RyhKetju(SelectedOlio());
  TPalkkiKetju* korostettu = RyhKetju(KorostettuOlio());
  for (int i = 1; i < juuri->Count(); ++i) juuri->Items(i)->SetVisible(valittu != nullptr);
  TCustomRyhCtrl::MenuPopup(Sender);
  TSafeTList* valinta = ValitutOliot();
  FValKaikki->SetVisible(valinta->Count() == 0);

  if (FMenuHaeZuzoderuzid) {
    const bool haku = SelkarHakuEnabled();
    FMenuHaeZuzoderuzid->SetVisible(haku);
    if (haku) FMenuHaeZuzoderuzid->SetEnabled(KannanHakuSallittu(FSelkarKanta));
    FMenuTyhjaaHaku->SetVisible(haku);
    if (haku) FMenuTyhjaaHaku->SetEnabled(FMenuHaeZuzoderuzid->Enabled() && !SelkarHakuAsText().isEmpty());
    FMenuAvaaSelkarRek->SetVisible(FMenuAvaaSelkarRek->Visible() && SelkarTalk() && RyhAvausSallittu(FSelkarKanta) &&
                                   valinta->Count() > 0 && !SelkarKorttiNroStr(valinta, false).isEmpty());
    FMenuAvaaSelkarArvRek->SetVisible(FMenuAvaaSelkarArvRek->Visible() && SelkarTalk() &&
                                      RyhAvausSallittu(RyhKantaNimella(QStringLiteral("PkHenk"))) && valinta->Count() > 0 &&
                                      !SelkarKorttiNroStr(valinta, true).isEmpty());
  }

  const bool toinenKoulu = korostettu && korostettu->IsToisenKoulunKetju();
  const bool vieras = toinenKoulu || RyhVierasJJarj(korostettu, FSelectedJJarj);
  if (!VakriOikeus(18)) {
    for (int i = 1; i < juuri->Count(); ++i) juuri->Items(i)->SetEnabled(false);
    return;
  }
  for (int i = 1; i < juuri->Count(); ++i) juuri->Items(i)->SetEnabled(true);
  if (FMenuHaeZuzoderuzid && FMenuHaeZuzoderuzid->Visible()) {
    FMenuHaeZuzoderuzid->SetEnabled(KannanHakuSallittu(FSelkarKanta));
    FMenuTyhjaaHaku->SetEnabled(FMenuHaeZuzoderuzid->Enabled() && !SelkarHakuAsText().isEmpty());
  }

  const bool single = valittu && valittu->JaksoPalkki(FSelectedJakso, false) && valinta->Count() == 1;
  TPalkki* vPalkki = JaksoPalkki(valittu);
  TPalkki* kPalkki = JaksoPalkki(korostettu);
  const bool both = vPalkki && kPalkki;
  auto tarjotinTaiLinkki = [](TPalkki* P) { return P && (P->Tarjotin() || P->VirtualLink); };
  const bool tray = tarjotinTaiLinkki(vPalkki) || tarjotinTaiLinkki(kPalkki);
  const bool samekind = valittu && korostettu && valittu->IsMuutaTyota() == korostettu->IsMuutaTyota();
  bool samehours = valinta->Count() > 0;
  TMurtoLuku tunnit = MurtoEmpty();
  for (int i = 0; i < valinta->Count() && samehours; ++i) {
    TPalkki* p = JaksoPalkki(RyhKetju(static_cast<TObject*>(valinta->Items(i))));
    if (!p || MurtoIsZero(p->Vvt())) {
      samehours = false;
    } else if (tunnit == MurtoEmpty()) {
      tunnit = p->Vvt();
    } else if (!MurtoEquals(tunnit, p->Vvt())) {
      samehours = false;
    }
  }
  FMenuYhdista->SetEnabled(single && !tray && both && samekind && valittu != korostettu && !vieras);
  FMenuErotaRyh->SetEnabled(single && !tray && samehours && valittu->PalkkiPalat()->Count() > 1);
  FMenuErotaLk->SetEnabled(single && !tray && samehours && valittu->CachedLuokat()->Count() > 1);

  bool pura = false;
  for (int i = 0; valittu && i < valinta->Count() && !pura; ++i) {
    TPalkki* p = JaksoPalkki(RyhKetju(static_cast<TObject*>(valinta->Items(i))));
    pura = p && p->KetjuPituus() >= 2 && p->FirstPalkki() && !p->FirstPalkki()->Tarjotin();
  }
  FMenuPuraRyh->SetEnabled(pura);

  bool jaa = !tray && valinta->Count() > 0;
  QByteArray opp;
  for (int i = 0; i < valinta->Count() && jaa; ++i) {
    TPalkki* p = JaksoPalkki(RyhKetju(static_cast<TObject*>(valinta->Items(i))));
    if (!p || MurtoIsZero(p->Vvt()) || !p->Ryhma()) {
      jaa = false;
      continue;
    }
    const QByteArray b = p->PalkinOppResurssitBuf(false, nullptr);
    if (i == 0)
      opp = b;
    else if (b != opp)
      jaa = false;
  }
  FMenuJaaKahteen->SetEnabled(jaa);
  FMenuJaaUseaan->SetEnabled(jaa && !vieras);

  bool irrota = !tray && valinta->Count() > 0;
  int tyyppi = -1;
  int lahi = -1;
  for (int i = 0; i < valinta->Count() && irrota; ++i) {
    TPalkki* p = JaksoPalkki(RyhKetju(static_cast<TObject*>(valinta->Items(i))));
    if (!p || !MurtoIsPositive(p->Vvt())) {
      irrota = false;
      continue;
    }
    if (tyyppi < 0) tyyppi = p->Tyyppi();
    if (tyyppi != p->Tyyppi()) irrota = false;
    if (!FSelectedJakso) {
      if (lahi < 0) lahi = p->IsLahiopetus() ? 1 : 0;
      if (lahi != (p->IsLahiopetus() ? 1 : 0)) irrota = false;
    }
  }
  FMenuIrrotaTunteja->SetEnabled(irrota);
  FMenuMuutaKesto->SetEnabled(samehours && valinta->Count() > 0);

  bool ilmanJaksoa = false;
  for (int i = 0; i < valinta->Count() && !ilmanJaksoa; ++i)
    if (TPalkkiKetju* k = RyhKetju(static_cast<TObject*>(valinta->Items(i))))
      ilmanJaksoa = k->JaksoPalkki(nullptr, false) != nullptr;
  FMenuNollaaJaksottamaton->SetEnabled((!FSelectedJakso || FJaksotusKaynnissa) && ilmanJaksoa &&
                                       valinta->Count() > 0 && !vieras);

  bool muutaVal = VakriOikeus(4) && valittu && !valittu->IsVaraus() && !vieras;
  for (int i = 1; muutaVal && i < valinta->Count(); ++i) {
    TPalkkiKetju* a = RyhKetju(static_cast<TObject*>(valinta->Items(i - 1)));
    TPalkkiKetju* b = RyhKetju(static_cast<TObject*>(valinta->Items(i)));
    TPalkki* pa = a ? a->OrigPalkki() : nullptr;
    TPalkki* pb = b ? b->OrigPalkki() : nullptr;
    if (!pa || !pb || pa->KetjuPituus() != pb->KetjuPituus()) {
      muutaVal = false;
      break;
    }
    for (TPalkki *x = pa->FirstPalkki(), *y = pb->FirstPalkki(); x && y; x = x->KetjuNext, y = y->KetjuNext)
      if (x->PalkinOppResurssitBuf(true, nullptr) != y->PalkinOppResurssitBuf(true, nullptr)) {
        muutaVal = false;
        break;
      }
  }
  FMenuMuutaVal->SetEnabled(muutaVal);

  bool ominaisuudet = valittu != nullptr;
  if (ominaisuudet && VainIdenttisetMassana() && !FHuomautaIfNotIdentical)
    ominaisuudet = valinta->Count() == 1;
  if (ominaisuudet) ominaisuudet = valittu->JaksoPalkit(FSelectedJakso, true)->Count() > 0;
  FMenuOminaisuudet->SetEnabled(ominaisuudet);

  FMenuAvaaSijoittelu->SetEnabled(korostettu && RyhPositiivinen(korostettu->SijoitettuKesto(FSelectedJakso)) &&
                                  !vieras && (VakriOikeus(2) || VakriOikeus(244)));

  bool muuTyo = valinta->Count() > 0;
  for (int i = 0; i < valinta->Count() && muuTyo; ++i) {
    TPalkkiKetju* k = RyhKetju(static_cast<TObject*>(valinta->Items(i)));
    muuTyo = k && k->JarjLkm() != 0 && k->IsOpetusta();
  }
  FMenuLisaaMuutaTyota->SetEnabled(muuTyo);
  if (FMenuLisaaMuutaTyota->Visible())
    FMenuLisaaMuutaTyota->SetVisible(FKoulu && FKoulu->IsMuutTehtavatToimintoKaytossa());

  FMenuVaihdaJJarj->SetVisible(vieras && !toinenKoulu);
  FMenuVaihdaKoulu->SetVisible(toinenKoulu);
  PaivitaRyhmittelyMenut();
  PaivitaJaksoMenu(FMenuVaihdaJJarj);
  PaivitaJaksoMenu(FMenuVaihdaKoulu);
}

void TRyhCtrl::PaivitaRyhmittelyMenut() {
  TMenuItem* menut[3] = {FMenuAvaaOpettaja, FMenuAvaaLuokka, FMenuAvaaHuone};
  for (TMenuItem* m : menut) {
    m->Clear();
    m->SetVisible(false);
    m->OnClick = nullptr;
    m->SetTag(0);
  }
  TPalkkiKetju* korostettu = RyhKetju(KorostettuOlio());
  const bool vieras =
      korostettu && (korostettu->IsToisenKoulunKetju() || RyhVierasJJarj(korostettu, FSelectedJJarj));
  TSafeTList* valinta = ValitutOliot();
  TPalkkiKetju* k = valinta->Count() == 1 ? RyhKetju(static_cast<TObject*>(valinta->Items(0))) : nullptr;
  if (vieras || !k || !k->JarjKohde()) return;
  const uint8_t laji = k->JarjKohde()->Tyyppi();
  const bool opettajat = laji != vakrityyppi::Opettaja;
  const bool huoneet = laji != vakrityyppi::Huone;
  const bool luokat = laji != vakrityyppi::Luokka;
  auto valmis = [this](TMenuItem* Item, TVakriBaseClass* Kohde, const QString& Caption) {
    auto* m = new TMenuItem(Item);
    m->SetCaption(Caption);
    // The popup is not modal and pushed changes go on arriving: keep the
    // object's index, not the object, and open nothing once it is gone.
    m->SetTag(static_cast<intptr_t>(Kohde->Idx()));
    m->OnClick = [this](TObject* S) {
      auto* item = dynamic_cast<TMenuItem*>(S);
      if (!item || !FKoulu || !FKoulu->FindOlio(static_cast<uint32_t>(item->Tag()), 0)) return;
      if ((SelectedOlio() || KorostettuRivi() < 0) && OnAvaaRyhmittely) OnAvaaRyhmittely(S);
    };
    Item->Add(m);
  };
  if (luokat) {
    TSafeTList lk;
    for (int i = 0; i < k->Count(); ++i) {
      std::unique_ptr<TSafeTList> l = k->Pala(i)->LkList(true);
      for (int j = 0; l && j < l->Count(); ++j)
        if (lk.IndexOf(l->Items(j)) < 0) lk.Add(l->Items(j));
    }
    std::vector<TVakriBaseClass*> v;
    for (int i = 0; i < lk.Count(); ++i) v.push_back(static_cast<TVakriBaseClass*>(lk.Items(i)));
    std::stable_sort(v.begin(), v.end(), [this](TVakriBaseClass* A, TVakriBaseClass* B) {
      return FKoulu ? FKoulu->CompareCaption(A, B) < 0 : A->Caption() < B->Caption();
    });
    for (TVakriBaseClass* o : v) valmis(FMenuAvaaLuokka, o, o->LongCaption());
  }
  auto resurssit = [&](TMenuItem* Item, uint8_t Tyyppi) {
    for (int i = 0; i < k->Count(); ++i) {
      TPalkki* p = k->Pala(i);
      std::unique_ptr<TSafeTList> r = p->PalkinMuutResurssit(true, Tyyppi);
      for (int j = 0; r && j < r->Count(); ++j) {
        auto* o = static_cast<TVakriBaseClass*>(r->Items(j));
        valmis(Item, o, p->SingleCaption() + QStringLiteral(": ") + o->LongCaption());
      }
    }
  };
  if (opettajat) resurssit(FMenuAvaaOpettaja, vakrityyppi::Opettaja);
  if (huoneet) resurssit(FMenuAvaaHuone, vakrityyppi::Huone);
  for (TMenuItem* m : menut) {
    m->SetVisible(m->Count() > 0);
    if (m->Count() == 1) {
      TMenuItem* ali = m->Items(0);
      m->SetTag(ali->Tag());
      m->OnClick = ali->OnClick;
      m->Delete(0);
    }
  }
}

void TRyhCtrl::PaivitaJaksoMenu(TMenuItem* Item) {
  if (!Item->Visible()) return;
  Item->Clear();
  const TNotifyEvent tapahtuma = Item == FMenuVaihdaJJarj ? TNotifyEvent([this](TObject* S) {
    if (OnVaihdaJJarj) OnVaihdaJJarj(S);
  })
                                                          : TNotifyEvent([this](TObject* S) {
                                                              if (OnVaihdaKoulu) OnVaihdaKoulu(S);
                                                            });
  Item->OnClick = nullptr;
  TPalkkiKetju* k = RyhKetju(KorostettuOlio());
  std::vector<TJakso*> jaksot;
  bool ilman = false;
  if (k) {
    std::unique_ptr<TSafeTList> palkit = k->JaksoPalkit();
    for (int i = 0; palkit && i < palkit->Count(); ++i) {
      TJakso* j = static_cast<TPalkki*>(palkit->Items(i))->Jakso();
      if (!j)
        ilman = true;
      else if (std::find(jaksot.begin(), jaksot.end(), j) == jaksot.end())
        jaksot.push_back(j);
    }
  }
  // By period system first: periods of two systems do not interleave.
  TVakriKoulu* koulu = Koulu();
  std::stable_sort(jaksot.begin(), jaksot.end(), [koulu](TJakso* A, TJakso* B) {
    return koulu ? koulu->SortCompareJaksonAlkupvm(VakriItem(A), VakriItem(B)) < 0 : A->JaksoAlkaa() < B->JaksoAlkaa();
  });
  const int n = static_cast<int>(jaksot.size()) + (ilman ? 1 : 0);
  Item->SetVisible(n > 0);
  if (n == 1) {
    Item->SetTag(jaksot.empty() ? 0 : static_cast<intptr_t>(jaksot.front()->Idx()));
    Item->OnClick = tapahtuma;
    return;
  }
  auto lisaa = [&](TJakso* J) {
    auto* m = new TMenuItem(Item);
    m->SetCaption(J ? J->Caption() : LocText(80, QStringLiteral("Jaksottamatta")));
    m->SetTag(J ? static_cast<intptr_t>(J->Idx()) : 0);
    m->OnClick = tapahtuma;
    Item->Add(m);
  };
  if (ilman) lisaa(nullptr);
  for (TJakso* j : jaksot) lisaa(j);
}

// ---- combining

void TRyhCtrl::YhdistaClick(TObject*) {
  const TDragDropTila ennen = FDragDropTila;
  if (FDragDropTila != dragNone) FDragDropTila = dragDisabled;
  if (OnYhdista) OnYhdista(this);
  FDragDropTila = ennen;
}

TPalkkiKetju* TRyhCtrl::YhdistettavaKohde(TObject* Source, int X, int Y, bool Pudotus) {
  if (Source != this || FDragDropTila != dragNimi) return nullptr;
  TRyhSarake* s = SarakeAt(X + FScrollPlus);
  if (!s || !s->AllowSelect()) return nullptr;
  TObject* o = OlioAt(Y);
  TPalkkiKetju* kohde = RyhKetju(o);
  TPalkkiKetju* valittu = RyhKetju(SelectedOlio());
  if (!kohde || kohde == valittu) return nullptr;
  if (Pudotus) return kohde;
  if (!valittu || !JaksoPalkki(kohde) || !JaksoPalkki(valittu)) return nullptr;
  return valittu->SalliYhdistaminen(kohde) ? kohde : nullptr;
}

void TRyhCtrl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  TCustomRyhCtrl::DragOver(Source, X, Y, State, Accept);
  Accept = YhdistettavaKohde(Source, X, Y, false) != nullptr;
}

void TRyhCtrl::DragDrop(TObject* Source, int X, int Y) {
  TCustomRyhCtrl::DragDrop(Source, X, Y);
  TPalkkiKetju* kohde = YhdistettavaKohde(Source, X, Y, true);
  if (!kohde) return;
  SetKorostettuRivi(Rivit()->IndexOf(kohde));
  if (OnYhdista) OnYhdista(this);
}

// ---- rows

TColor TRyhCtrl::GetTekstiVari(TObject* Olio) {
  const TRyhVarit& v = Varit();
  TPalkkiKetju* k = RyhKetju(Olio);
  if (!k) return v.RyhText;
  if (k->IsToisenKoulunKetju()) return v.RyhToisenKoulunText;
  if (!k->JaksoPalkki(FSelectedJakso, false) || k->KaikkiSijoitettu(FSelectedJakso)) return v.RyhEiJaksollaText;
  if (k->JarjLkm() == 0) return v.RyhEiKohdeText;
  return v.RyhText;
}

void TRyhCtrl::SetValitutOliotBuffer(const QByteArray& Buffer) {
  if (!FKoulu) return;
  std::unique_ptr<TSafeTList> oliot(FKoulu->FindOliot(Buffer, -1));
  TSafeTList uusi;
  TSafeTList* rivit = Rivit();
  for (int i = 0; oliot && i < oliot->Count(); ++i) {
    auto* p = dynamic_cast<TPalkki*>(static_cast<TObject*>(oliot->Items(i)));
    if (!p) continue;
    for (int j = 0; j < rivit->Count(); ++j) {
      TPalkkiKetju* k = RyhKetju(static_cast<TObject*>(rivit->Items(j)));
      if (k && k->OrigPalkki() && k->OrigPalkki()->IdenttinenPalkki(p)) {
        if (uusi.IndexOf(k) < 0) uusi.Add(k);
        break;
      }
    }
  }
  SetValitutOliot(&uusi);
}

void TRyhCtrl::SarakeMouseMove(TRyhSarake* Sarake, TObject* Olio, int X, int Y) {
  TCustomRyhCtrl::SarakeMouseMove(Sarake, Olio, X, Y);
  TOppilas* opp = nullptr;
  if (dynamic_cast<TLegoSarake*>(Sarake)) {
    int x = X;
    for (int i = 0; i < SarakeCount(); ++i) {
      TRyhSarake* s = this->Sarake(i);
      if (x <= s->Width()) {
        if (auto* l = dynamic_cast<TLegoSarake*>(s)) opp = l->EtsiOppilas(x);
        break;
      }
      x -= s->Width();
    }
  }
  if (OnLegoInfo) OnLegoInfo(this, opp, RyhKetju(KorostettuOlio()));
}

// ---- the lego grid

TRyhLegoCtrl::TRyhLegoCtrl(TComponent* AOwner) : TRyhCtrl(AOwner) {
  FDblClickAutoSizeEnabled = false;
  FShowHintWithoutDelay = true;
}

void TRyhLegoCtrl::CreateMenus() {}

TColor TRyhLegoCtrl::OnGetSarakeBrushColor(int Index) {
  const TColor perus = TRyhCtrl::OnGetSarakeBrushColor(Index);
  if (SarakeCount() <= 1 || !IndexLuokka() || Index < 0 || Index >= OtsikkoSarakkeet()->Count()) return perus;
  auto* l = dynamic_cast<TLegoSarake*>(static_cast<TRyhSarake*>(OtsikkoSarakkeet()->Items(Index)));
  if (l && l->Luokka() == IndexLuokka()) {
    const uint32_t c = static_cast<uint32_t>(ColorToRGB(perus));
    auto tavu = [](uint32_t B) { return (B * 93) / 100; };
    return TColor(tavu(c & 0xFF) | (tavu((c >> 8) & 0xFF) << 8) | (tavu((c >> 16) & 0xFF) << 16));
  }
  return perus;
}

TColor TRyhLegoCtrl::OnGetSarakeFontColor(int Index) {
  const TColor perus = TRyhCtrl::OnGetSarakeFontColor(Index);
  if (SarakeCount() <= 1 || !IndexLuokka() || Index < 0 || Index >= OtsikkoSarakkeet()->Count()) return perus;
  auto* l = dynamic_cast<TLegoSarake*>(static_cast<TRyhSarake*>(OtsikkoSarakkeet()->Items(Index)));
  if (l && l->Luokka() != IndexLuokka()) return Varit().RyhEiKohdeText;
  return perus;
}
