// How the timetabling windows of every window folder are made and opened:
// the window framework below them asks through its factory hook, which
// this module fills.
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/mainwin/VakriValitsePalkitLista.h"
#include "vakri/mainwin/VakriPerustietoTulosteet.h"
#include "vakri/mainwin/SijoitteluTulosteetAsennus.h"
#include "platform/Buttons.h"
#include "vakri/reports/VakriPrint.h"
#include "vakri/reports/VakriPrintTarjotin.h"
#include "vakri/reports/VakriPrintTarjotinRyhmat.h"
#include "vakri/listreports/VakriPrintJaksotus.h"
#include "vakri/listreports/VakriPrintJaksotusKooste.h"
#include "vakri/listreports/VakriPrintOpetusRyhmat.h"
#include "vakri/listreports/VakriPrintPaivakirja.h"
#include "vakri/listreports/VakriPrintRuokavuorot.h"
#include "vakri/placement/VakriRuokavuorot.h"
#include "vakri/periodforms/VakriJaksoEdit.h"
#include "vakri/trays/VakriRyhmittelyKomennot.h"
#include "vakri/trays/VakriToistokaavaTarkistusDlg.h"

#include <QByteArray>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "vakri/basedata/PerusTietoLapsiIkkunat.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/basedata/PerustietoForm.h"
#include "vakri/exchange/VakriSiirrot.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/infogrids/VakriMuutRyhCtrlVarit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/periodforms/VakriJaksoValintaForm.h"
#include "vakri/periods/VakriArvKerratCreateDlg.h"
#include "vakri/placement/MiniForm.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/trays/VakriDragDropTarjotin.h"
#include "vakri/placement/VakriTuntikaavioKaavio.h"
#include "vakri/basedata/VakriJaaRyhmiin.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/listreports/VakriPrintOppValinnat.h"
#include "vakri/listreports/VakriPrintValinnat.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/reports/VakriPrintTarjotinRyhmat.h"
#include "vakri/selections/VakriValintaCtrl.h"
#include "vakri/selections/VakriValintaForm.h"
#include "vakri/trays/VakriRyhmittelyForm.h"
#include "vakri/trays/VakriPalkkiToiminnot.h"
#include "vakri/trays/VakriTarjotinTasoitus.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"
#include "vakri/trays/ZizirUaytaForm.h"
#include "vakri/views/VakriIkkunatCtrl.h"

namespace {

int32_t VakriIkkunatTyyppiKoodista(const TVakriBaseClass* Olio) {
  switch (Olio->Tyyppi()) {
    case vakrityyppi::Oppilas: return 5;
    case vakrityyppi::Opettaja: return 1;
    case vakrityyppi::Huone: return 2;
    case vakrityyppi::MuuResurssi: return 4;
    case vakrityyppi::Henkilokunta: return 3;
    default: return 0;
  }
}

// The end of every opener: placement beside the current window,
// replacing it when asked, showing.
void VakriIkkunatSijoitaJaNayta(TForm*& Ikkuna, TVakriPaaForm* Uusi, bool Korvaa) {
  if (Ikkuna) {
    const int d = WindowCascadeOffset(Korvaa);
    Uusi->SetBounds(Ikkuna->Left() + d, Ikkuna->Top() + d, Ikkuna->Width(), Ikkuna->Height());
  }
  if (Korvaa && Ikkuna) {
    Ikkuna->Close();
    delete Ikkuna;
    Ikkuna = Uusi;
  }
  Uusi->Show();
}

TVakriPaaForm* TehdasLuo(TVakriWindows Laji) {
  switch (Laji) {
    case kwSijoittelu:
      return static_cast<TVakriPaaForm*>(Application->CreateForm([](TComponent* o) { return new TSijForm(o); }));
    case kwRyhmittely:
      return static_cast<TVakriPaaForm*>(Application->CreateForm([](TComponent* o) { return new TRyhForm(o); }));
    case kwPerustiedot:
      return static_cast<TVakriPaaForm*>(
          Application->CreateForm([](TComponent* o) { return new TPerustietoForm(o); }));
    case kwValinnat:
      return static_cast<TVakriPaaForm*>(Application->CreateForm([](TComponent* o) { return new TValForm(o); }));
    default: return nullptr;
  }
}

TMiniForm* TehdasLuoMini() {
  return static_cast<TMiniForm*>(Application->CreateForm([](TComponent* o) { return new TMiniForm(o); }));
}

TVakriWindows TehdasLaji(const TCustomForm* Form) {
  if (dynamic_cast<const TSijForm*>(Form)) return kwSijoittelu;
  if (dynamic_cast<const TRyhForm*>(Form)) return kwRyhmittely;
  if (dynamic_cast<const TPerustietoForm*>(Form)) return kwPerustiedot;
  if (dynamic_cast<const TValForm*>(Form)) return kwValinnat;
  return kwTyhja;
}

TVakriPaaForm* VakriIkkunatLuoKoululle(TVakriWindows Laji, TVakriKoulu* Koulu) {
  TVakriPaaForm* uusi = TehdasLuo(Laji);
  uusi->SetTag(VakriIkkunaTag);
  uusi->SetKoulu(Koulu);
  return uusi;
}

// The common start of opening a placement or grouping window for an object:
// the bar or chain to preselect (a chain is copied and owned here) and the
// object to show.
struct TVakriIkkunatAvattava {
  std::unique_ptr<TPalkkiKetju> Ketju;
  TPalkki* Palkki = nullptr;
  TVakriBaseClass* Olio = nullptr;

  // False when nothing is to open: a bar argument of another class, or no
  // object to show (then the message tells so unless replacing).
  bool Alusta(TObject* PalkkiTaiKetju, TVakriBaseClass* AOlio, bool Korvaa) {
    if (auto* ketju = dynamic_cast<TPalkkiKetju*>(PalkkiTaiKetju)) {
      Ketju = std::make_unique<TPalkkiKetju>();
      Ketju->Kloonaa(ketju);
    } else if (PalkkiTaiKetju) {
      Palkki = dynamic_cast<TPalkki*>(PalkkiTaiKetju);
      if (!Palkki) return false;
    }
    Olio = AOlio ? AOlio : EnsimmainenResurssi(Ketju ? static_cast<TObject*>(Ketju.get()) : Palkki);
    if (!Olio && !Korvaa) {
      ShowOptionMessage(LocText(8261, QStringLiteral("Ryhmälle ei ole merkitty yhtään resurssia.")),
                        LocText(6955, QStringLiteral("Virhe")), nullptr, 0, false, 32515, Screen->ActiveForm());
      return false;
    }
    return true;
  }

  // A new window of the kind for the school, to show Jakso and the object.
  TVakriPaaForm* Luo(TVakriWindows Laji, TVakriKoulu* Koulu, TVakriBaseClass* Jakso) const {
    TVakriPaaForm* uusi = VakriIkkunatLuoKoululle(Laji, Koulu);
    uusi->SetNaytettavaJakso(OlioIdx(Jakso));
    if (Olio) {
      uusi->SetNaytettavaOlio(OlioIdx(Olio));
      uusi->SetNaytettavaTyyppi(VakriIkkunatTyyppiKoodista(Olio));
      uusi->SetNaytettavaTxt(Olio->LongCaption());
    }
    return uusi;
  }
};


void TehdasAvaaSijoittelu(TForm*& Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, TVakriBaseClass* Olio, TObject* Palkki,
                    bool Korvaa) {
  TVakriIkkunatAvattava a;
  if (!a.Alusta(Palkki, Olio, Korvaa)) return;
  auto* uusi = static_cast<TSijForm*>(
      a.Luo(kwSijoittelu, Koulu, Jakso ? Jakso : (Koulu ? Koulu->CurrentJakso() : nullptr)));
  VakriIkkunatSijoitaJaNayta(Ikkuna, uusi, Korvaa);
  if (a.Ketju) {
    // Each period bar followed by its tray placements.
    QByteArray oliot;
    std::unique_ptr<TSafeTList> palkit = a.Ketju->JaksoPalkit();
    for (int i = 0; i < palkit->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(palkit.get(), i);
      oliot += OlioIdxBuf(p);
      oliot += OlioListaIdxBuf(p->TarjSijoitukset());
    }
    uusi->SetValitutOliot(oliot);
  } else if (a.Palkki) {
    uusi->SetValitutOliot(OlioIdxBuf(a.Palkki->FirstPalkki()));
  }
}

void TehdasAvaaRyhmittely(TForm*& Ikkuna, TVakriKoulu* Koulu, TVakriBaseClass* Jakso, TVakriBaseClass* Olio,
                    TObject* Palkki, bool Korvaa) {
  TVakriIkkunatAvattava a;
  if (!a.Alusta(Palkki, Olio, Korvaa)) return;
  auto* uusi = static_cast<TRyhForm*>(
      a.Luo(kwRyhmittely, Koulu, Jakso ? Jakso : (Koulu ? Koulu->CurrentJaksoJarj() : nullptr)));
  if (auto* nykyinen = dynamic_cast<TRyhForm*>(Ikkuna)) uusi->FActiveTab = nykyinen->GetActiveTab();
  VakriIkkunatSijoitaJaNayta(Ikkuna, uusi, Korvaa);
  if (a.Ketju) {
    uusi->SetValitutOliot(OlioListaIdxBuf(a.Ketju->JaksoPalkit().get()), 0);
  } else if (a.Palkki) {
    uusi->SetValitutOliot(OlioIdxBuf(a.Palkki->FirstPalkki()), 0);
  }
}

void TehdasAvaaPerustiedot(TForm*& Ikkuna, TVakriKoulu* Koulu, bool Korvaa) {
  auto* uusi = static_cast<TPerustietoForm*>(VakriIkkunatLuoKoululle(kwPerustiedot, Koulu));
  if (auto* nykyinen = dynamic_cast<TPerustietoForm*>(Ikkuna)) uusi->FActiveTab = nykyinen->GetActiveTab();
  VakriIkkunatSijoitaJaNayta(Ikkuna, uusi, Korvaa);
}

void TehdasAvaaValinnat(TForm*& Ikkuna, TVakriKoulu* Koulu, bool Korvaa) {
  auto* uusi = static_cast<TValForm*>(VakriIkkunatLuoKoululle(kwValinnat, Koulu));
  if (auto* nykyinen = dynamic_cast<TValForm*>(Ikkuna)) uusi->FActiveTab = nykyinen->GetActiveTab();
  VakriIkkunatSijoitaJaNayta(Ikkuna, uusi, Korvaa);
}

void TehdasAvaaMini(TForm*& Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, bool Korvaa) {
  TMiniForm* uusi = TehdasLuoMini();
  uusi->SetTag(VakriIkkunaTag);
  uusi->SetKoulu(Koulu);
  uusi->VaihdaJakso(Jakso);
  uusi->Init();
  VakriIkkunatSijoitaJaNayta(Ikkuna, uusi, Korvaa);
}

void TehdasAvaaPienois(TVakriKoulu* Koulu, const TOpenPienoisJarj& Alku) {
  // One strip per file, whatever strips other files have open.
  if (!FindMiniIkkunat(Koulu).empty()) return;
  TMiniForm* mini = TehdasLuoMini();
  TForm* formi = mini;
  TJakso* jakso = nullptr;
  TPalkki* paalPalkki = nullptr;
  bool naytaTuntiKaavio = false;
  if (Alku) Alku(formi, jakso, paalPalkki, naytaTuntiKaavio);
  const TRect alue = Screen->MonitorFromWindow(formi ? formi : mini).WorkareaRect;
  mini->SetTag(VakriIkkunaTag);
  const int korkeus = ScaleByDpi(270, 0);
  mini->SetKoulu(Koulu);
  mini->VaihdaJakso(jakso);
  mini->SetNaytaTuntikaavio(naytaTuntiKaavio);
  mini->Init();
  // The strip's height is the whole window's, title bar and menu included.
  mini->SetFrameBounds(alue.Left, alue.Bottom - korkeus, alue.Width(), korkeus);
  KeepWindowsAboveForm(mini);
  if (paalPalkki) mini->SetPaalPalkki(paalPalkki);
  mini->Show();
}

namespace {

// The editor's recurring-placement question over the scope dialog, which
// lives above the editor.
class TToistokaavaKyselyDlg : public TToistokaavaKysely {
 public:
  void SetParentForm(TForm* Value) override { FDlg->SetParentForm(Value); }
  void SetMoodi(int Value) override { FDlg->SetMoodi(static_cast<TToistoMoodi>(Value)); }
  bool ShowDialog() const override { return FDlg->ShowDialog(); }
  void SetShowDialog(bool Value) override { FDlg->SetShowDialog(Value); }
  QString Params() const override { return FDlg->Params(); }
  int ShowModal() override { return FDlg->ShowModal(); }

 private:
  std::unique_ptr<TVakriToistokaavaTarkistusDlg> FDlg = std::make_unique<TVakriToistokaavaTarkistusDlg>();
};

}  // namespace

// The lesson editor answers the grids, the placement grid and the list
// windows that open it or ask whether it is open.
void AsennaEditori() {
  AsennaEditoriKoukut();
  TSijCtrl::EditoriAuki = []() { return Editori() != nullptr; };
  TSijCtrl::EditorinPalkki = []() -> TPalkki* { return Editori() ? Editori()->ActivePalkki() : nullptr; };
  TCustomRyhCtrlForm::OnEditori = [](TCustomForm* Form) { return Form && Form == Editori(); };
  TCustomRyhCtrlForm::EditoriCheckParentCtrl = [](TCustomRyhCtrl* Lista) {
    if (TEditori* e = Editori()) e->CheckParentCtrl(Lista);
  };
  // After a model change the editor asks its parent control again for the
  // bars to edit.
  EditorinEditoitavatHaut().push_back([](TObject* Ctrl) -> TSafeTList* {
    auto* s = dynamic_cast<TSijCtrl*>(Ctrl);
    return s ? s->GetEditoitavat().release() : nullptr;
  });
  // The editor's group's-lessons window is the entity grids' list of the
  // group's lessons.
  EditorinAliIkkunat().AvaaKaikkiPalkit = [](TForm*& Ikkuna, TVakriKoulu* Koulu, TPalkki* Palkki, const QByteArray&) {
    if (ResTiedotIkkunat().AvaaRyhmanPalkit)
      ResTiedotIkkunat().AvaaRyhmanPalkit(Ikkuna, Koulu, Palkki ? Palkki->Ryhma() : nullptr, true);
  };
  // The recurring placements of a bar: the list window of the grouping
  // side, re-targeted rather than made anew.
  EditorinAliIkkunat().AvaaToistetutSijoitukset = [](TForm*& Ikkuna, TVakriKoulu* Koulu, TPalkki* Palkki,
                                                     const QByteArray& Params) {
    NaytaToistuvatSijoitukset(Ikkuna, Koulu, Palkki, Params, false);
  };
  // The recurring-placement question is the grouping side's scope dialog.
  EditorinAliIkkunat().LuoToistokaavaKysely = [](TForm*) -> std::unique_ptr<TToistokaavaKysely> {
    return std::make_unique<TToistokaavaKyselyDlg>();
  };
  EditorinEditoitavatHaut().push_back([](TObject* Ctrl) -> TSafeTList* {
    auto* t = dynamic_cast<TTarjotinCtrl*>(Ctrl);
    if (!t) return nullptr;
    auto* l = new TSafeTList();
    for (TObject* o : t->GetEditoitavat()) l->Add(o);
    return l;
  });
}

// The levelling window prints its checked trays with the tray report.
void AsennaTasoitusTulostus() {
  TasoitusTarjotinTulostus() = [](TCustomForm* Kutsuja, TVakriKoulu* Koulu, const TSafeTList* Tarjottimet) {
    auto* r = new TVakriTarjotinTuloste();
    r->SetKoulu(Koulu);
    r->SetKutsuForm(Kutsuja);
    r->SetRastitettavat(Tarjottimet);
    r->Tulosta();
  };
}

// The lunch-shift window prints the student counts of its slot for all
// classes.
void AsennaRuokavuorotTulostus() {
  RuokavuorotTulostus() = [](TCustomForm* Kutsuja, TVakriKoulu* Koulu, TJakso* Jakso, TSijGridTunti* Tunti) {
    auto* r = new TVakriRuokavuorotTuloste();
    r->SetKoulu(Koulu);
    r->SetKutsuForm(Kutsuja);
    r->SetJakso(Jakso);
    if (Koulu) r->SetRastitettavat(Koulu->Luokat());
    r->Tunnit()->Add(VakriItem(Tunti));
    r->Tulosta();
  };
}

// The grouping window's printouts and its period manager.
void AsennaRyhmittelyTulosteet() {
  RyhmittelyTulostus() = [](const TRyhTulostePyynto& P) {
    TVakriCustomTuloste* r = nullptr;
    switch (P.Laji) {
      case TRyhTuloste::Jaksotus: r = new TVakriJaksotusTuloste(); break;
      case TRyhTuloste::JaksotusKooste: r = new TVakriJaksotusKoosteTuloste(); break;
      case TRyhTuloste::OpetusRyhmat:
      case TRyhTuloste::Paivakirjat: {
        auto* o = P.Laji == TRyhTuloste::OpetusRyhmat ? new TVakriOpetusRyhmatTuloste() : new TVakriPaivakirjaTuloste();
        o->KopioiValitut(P.ValitutOliot);
        r = o;
        break;
      }
      case TRyhTuloste::Tarjotin: {
        auto* t = new TVakriTarjotinTuloste();
        t->SetTulostusVarit(P.Varit == TRyhTulosteVarit::KurVari   ? TTulostusVarit{KurVari}
                            : P.Varit == TRyhTulosteVarit::SijVari ? TTulostusVarit{SijVari}
                                                                   : TTulostusVarit{EiVareja});
        r = t;
        break;
      }
      case TRyhTuloste::TarjotinRyhmat: r = new TVakriTarjotinRyhmatTuloste(); break;
      case TRyhTuloste::TarjotinLukkari: r = new TVakriTarjotinLukkariTuloste(); break;
    }
    r->SetKoulu(P.Koulu);
    r->SetKutsuForm(P.KutsuForm);
    if (P.Rastitettavat) r->SetRastitettavat(P.Rastitettavat);
    if (P.Jakso) r->SetJakso(P.Jakso);
    if (P.JaksoJarj) r->SetJaksoJarj(P.JaksoJarj);
    r->Tulosta();
  };
  RyhmittelyJaksoEditori() = [](TCustomForm*, TVakriKoulu* Koulu) {
    auto* f = new TJaksoEditForm(nullptr);
    f->SetTag(7);
    f->SetKoulu(Koulu);
    f->ShowModal();
    f->Release();
  };
}

}  // namespace

// The course-selection window's printouts and group division window.
void AsennaValintaPalvelut() {
  TValintaPalvelut& p = ValintaPalvelut();
  // The selected students, else the chosen classes, are pre-checked.
  auto rastit = [](TValForm* F, TSafeTList& Oppilaat) -> const TSafeTList* {
    TSafeTList* valitut = F->OppNimiCtrl() ? F->OppNimiCtrl()->ValitutOliot() : nullptr;
    if (valitut && valitut->Count() > 0) {
      Oppilaat.CopyFrom(*valitut);
      return &Oppilaat;
    }
    return nullptr;
  };
  p.ValinnatTuloste = [](TValForm* F) {
    auto* r = new TVakriValinnatTuloste();
    r->SetKoulu(F->Koulu());
    r->SetKutsuForm(F);
    if (F->OppNimiCtrl()) {
      r->SetTulKaikki(F->OppNimiCtrl()->Oliot());
      r->SetTulValitut(F->OppNimiCtrl()->ValitutOliot());
    }
    if (F->JaksoValinta() && F->JaksoValinta()->Enabled()) r->SetJakso(F->JaksoValinta()->Jakso());
    for (int i = 0; F->ValCtrl() && i < F->ValCtrl()->SarakeCount(); ++i)
      if (TValintaSarake* s = F->ValCtrl()->ValintaSarake(i); s && s->Olio())
        r->TulostaRyhmatTaiKurssit()->Add(VakriItem(s->Olio()));
    r->Tulosta();
  };
  p.OppValinnatTuloste = [rastit](TValForm* F) {
    TSafeTList oppilaat;
    TulostaOppilaanValinnat(F->Koulu(), F, rastit(F, oppilaat), F->LegoLuokat());
  };
  auto tarjotin = [rastit](TValForm* F, TVakriCustomTuloste* R) {
    TSafeTList oppilaat;
    const TSafeTList* valitut = rastit(F, oppilaat);
    R->SetKoulu(F->Koulu());
    R->SetKutsuForm(F);
    TJaksoValintaCtrl* v = F->JaksoValinta();
    TJakso* jakso = v ? v->Jakso() : nullptr;
    if (jakso) R->SetJaksoJarj(jakso->JaksoJarj());
    if (jakso && !F->ValJakso->Down()) R->SetJakso(jakso);
    R->SetRastitettavat(valitut ? valitut : F->LegoLuokat());
    R->Tulosta();
  };
  p.OppTarjotinTuloste = [tarjotin](TValForm* F) { tarjotin(F, new TVakriOppTarjotinTuloste()); };
  p.LkTarjotinRyhmatTuloste = [tarjotin](TValForm* F) { tarjotin(F, new TVakriLkTarjotinRyhmatTuloste()); };
  p.JaaRyhmiin = [](TValForm* F, TKurssi* Kurssi, TRyhma* Ryhma) {
    TJaaRyhmiinForm f;
    f.SetTag(VakriIkkunaTag);
    f.SetKoulu(F->Koulu());
    f.SetKurssi(Kurssi);
    if (Ryhma) f.ValitseSivu(Ryhma);
    f.ShowModal();
  };
}

void AsennaVakriIkkunaTehdas() {
  TVakriIkkunaTehdas& t = VakriIkkunaTehdas();
  t.Luo = TehdasLuo;
  t.Laji = TehdasLaji;
  t.LuoMini = TehdasLuoMini;
  t.EtsiMini = []() -> TForm* { return FindMiniForm(); };
  t.AvaaSijoittelu = TehdasAvaaSijoittelu;
  t.AvaaRyhmittely = TehdasAvaaRyhmittely;
  t.AvaaPerustiedot = TehdasAvaaPerustiedot;
  t.AvaaValinnat = TehdasAvaaValinnat;
  t.AvaaMini = TehdasAvaaMini;
  t.AvaaPienois = TehdasAvaaPienois;
  // The grids' column chooser lives above the grids.
  AsennaNaytaForm();
  // The colour grids of the views are entity grids.
  AsennaVariTiedotTehdas();
  AsennaTuntikaavioCtrl();
  AsennaArvKerratCreateDialog();
  AsennaPerusTietoLapsiIkkunat();
  AsennaJaksoValintaIkkunat();
  AsennaVakriSiirrot();
  AsennaPalkkiGridToiminnot();
  AsennaEditori();
  AsennaTasoitusTulostus();
  AsennaRuokavuorotTulostus();
  AsennaRyhmittelyTulosteet();
  AsennaSijoitteluTulosteet();
  AsennaValitsePalkitLista();
  AsennaValintaPalvelut();
  AsennaPerustietoKomennot();
}
