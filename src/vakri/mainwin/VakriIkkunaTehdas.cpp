// How the timetabling windows of every window folder are made and opened:
// the window framework below them asks through its factory hook, which
// this module fills.
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/basedata/PerusTietoLapsiIkkunat.h"
#include "vakri/basedata/VakriLaskutunnisteKysely.h"
#include "vakri/basedata/VakriMuutaLaskutunnisteForm.h"
#include "vakri/files/VakriVarmaritFrm.h"
#include "vakri/periodforms/VakriJaksoKalenteriForm.h"
#include "vakri/trays/VakriTarjotinTarkistukset.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/trays/VakriYhdistaRyhmat.h"
#include "vakri/mainwin/VakriValitsePalkitLista.h"
#include "vakri/placement/VakriValitsePalkitDlg.h"
#include "vakri/placement/VakriSijoitteluFormTulosteet.h"
#include "vakri/basedata/PerusTietoSiirrot.h"
#include "vakri/basedata/PerustietoKomennot.h"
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
#include "vakri/infogrids/VakriMuutRyhCtrlKierto.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlResSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"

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
#include "vakri/basedata/VakriPerustiedotForm.h"
#include "vakri/exchange/VakriCliPrint.h"
#include "vakri/exchange/VakriCsvForm.h"
#include "vakri/exchange/VakriSiirrot.h"
#include "vakri/exchange/VakriTilastoForm.h"
#include "vakri/exchange/VakriVanhastaVakristaForm.h"
#include "vakri/exchange/VakriZuzoderuzidForm.h"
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
#include "vakri/basedata/VakriRyhmaOppLasnaolotForm.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/listreports/VakriPrintOppValinnat.h"
#include "vakri/listreports/VakriPrintValinnat.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/reports/VakriPrintTarjotinRyhmat.h"
#include "vakri/selections/VakriOppValintaCtrl.h"
#include "vakri/selections/VakriValintaCtrl.h"
#include "vakri/selections/VakriValintaForm.h"
#include "vakri/trays/VakriRyhmittelyForm.h"
#include "vakri/trays/VakriTarjotinTasoitus.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"
#include "vakri/trays/ZizirUaytaForm.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Translates the model's type into the code that the windows take as the type of the object to
// show. Classes outside the five listed, groups for instance, give 0. Olio must not be null.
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
  // With no current window the new one keeps its own position and size.
  if (Ikkuna) {
    const int d = WindowCascadeOffset(Korvaa);
    // The new window takes the current one's size and is shifted by d both ways. This has to be
    // read before the old window is deleted.
    Uusi->SetBounds(Ikkuna->Left() + d, Ikkuna->Top() + d, Ikkuna->Width(), Ikkuna->Height());
  }
  // The caller's pointer is moved to the new window as soon as the old one is deleted, so it does
  // not point at a destroyed form. When not replacing, the pointer keeps naming the old window.
  if (Korvaa && Ikkuna) {
    Ikkuna->Close();
    delete Ikkuna;
    Ikkuna = Uusi;
  }
  Uusi->Show();
}

// The result is used without a check, so Laji must be a kind that LuoIkkuna can make.
TVakriPaaForm* VakriIkkunatLuoKoululle(TVakriWindows Laji, TVakriKoulu* Koulu) {
  TVakriPaaForm* uusi = VakriPalvelut().LuoIkkuna(Laji);
  uusi->SetTag(VakriIkkunaTag);
  uusi->SetKoulu(Koulu);
  return uusi;
}

// The common start of opening a placement or grouping window for an object:
// the bar or chain to preselect (a chain is copied and owned here) and the
// object to show.
struct TVakriIkkunatAvattava {
  // Alusta fills at most one of Ketju and Palkki; with both empty the window opens without a
  // selection.
  std::unique_ptr<TPalkkiKetju> Ketju;
  TPalkki* Palkki = nullptr;
  TVakriBaseClass* Olio = nullptr;

  // False when nothing is to open: a bar argument of another class, or no
  // object to show (then the message tells so unless replacing).
  bool Alusta(TObject* PalkkiTaiKetju, TVakriBaseClass* AOlio, bool Korvaa) {
    // The chain is cloned because the openers read it again after VakriIkkunatSijoitaJaNayta,
    // which may already have deleted the window it came from.
    if (auto* ketju = dynamic_cast<TPalkkiKetju*>(PalkkiTaiKetju)) {
      Ketju = std::make_unique<TPalkkiKetju>();
      Ketju->Kloonaa(ketju);
    } else if (PalkkiTaiKetju) {
      Palkki = dynamic_cast<TPalkki*>(PalkkiTaiKetju);
      // An object that is neither a chain nor a bar stops the opening without a message.
      if (!Palkki) return false;
    }
    // An object given by the caller wins over the first resource found from the chain or bar. The
    // cast gives both branches of the conditional a common pointer type.
    Olio = AOlio ? AOlio : EnsimmainenResurssi(Ketju ? static_cast<TObject*>(Ketju.get()) : Palkki);
    // A missing object is accepted when replacing: the window then opens and Luo leaves its object
    // fields unset. Otherwise the user is told and nothing opens.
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
    // The window receives the object as an index, a type code and a caption, not as a pointer.
    if (Olio) {
      uusi->SetNaytettavaOlio(OlioIdx(Olio));
      uusi->SetNaytettavaTyyppi(VakriIkkunatTyyppiKoodista(Olio));
      uusi->SetNaytettavaTxt(Olio->LongCaption());
    }
    return uusi;
  }
};


}  // namespace

TVakriIkkunaPalvelut::~TVakriIkkunaPalvelut() = default;

// The table is created at the first request and then kept for as long as this service object
// exists.
TVakriVaritTaulu& TVakriIkkunaPalvelut::Varit() {
  if (!FVarit) FVarit = std::make_unique<TVakriVaritTaulu>();
  return *FVarit;
}

// Each case pairs a kind with its form class, and the casts rely on the creating function
// returning that class. Other kinds give null; the small strip is one of them and is made by
// LuoMini.
TVakriPaaForm* TVakriIkkunaPalvelut::LuoIkkuna(TVakriWindows Laji) {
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

TMiniForm* TVakriIkkunaPalvelut::LuoMini() {
  return static_cast<TMiniForm*>(Application->CreateForm([](TComponent* o) { return new TMiniForm(o); }));
}

// The reverse of LuoIkkuna: a window kind added there needs a line here too, or its windows are
// reported as kwTyhja. A null form also gives kwTyhja, since a cast of null yields null.
TVakriWindows TVakriIkkunaPalvelut::IkkunanLaji(const TCustomForm* Form) {
  if (dynamic_cast<const TSijForm*>(Form)) return kwSijoittelu;
  if (dynamic_cast<const TRyhForm*>(Form)) return kwRyhmittely;
  if (dynamic_cast<const TPerustietoForm*>(Form)) return kwPerustiedot;
  if (dynamic_cast<const TValForm*>(Form)) return kwValinnat;
  return kwTyhja;
}

TForm* TVakriIkkunaPalvelut::EtsiMini() { return FindMiniForm(); }

// Opens a placement window and then hands it the selection. A refusal from Alusta comes before a
// window is made, so the current one stays untouched.
void TVakriIkkunaPalvelut::AvaaSijoittelu(TForm*& Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, TVakriBaseClass* Olio,
                                          TObject* Palkki, bool Korvaa) {
  TVakriIkkunatAvattava a;
  if (!a.Alusta(Palkki, Olio, Korvaa)) return;
  // The period shown is the given one, else the school's current period, else none.
  auto* uusi = static_cast<TSijForm*>(
      a.Luo(kwSijoittelu, Koulu, Jakso ? Jakso : (Koulu ? Koulu->CurrentJakso() : nullptr)));
  VakriIkkunatSijoitaJaNayta(Ikkuna, uusi, Korvaa);
  if (a.Ketju) {
    // Each period bar followed by its tray placements.
    QByteArray oliot;
    std::unique_ptr<TSafeTList> palkit = a.Ketju->JaksoPalkit();
    for (int i = 0; i < palkit->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(palkit.get(), i);
      // The buffer is a plain run of indexes. Two period bars, the first with two tray placements
      // and the second with none, give bar, placement, placement, bar.
      oliot += OlioIdxBuf(p);
      oliot += OlioListaIdxBuf(p->TarjSijoitukset());
    }
    uusi->SetValitutOliot(oliot);
  } else if (a.Palkki) {
    // A single bar is selected through its first bar, after the window has been shown.
    uusi->SetValitutOliot(OlioIdxBuf(a.Palkki->FirstPalkki()));
  }
}

// Works like AvaaSijoittelu, but falls back on the school's current period system instead of its
// current period, and selects a chain's period bars without their tray placements.
void TVakriIkkunaPalvelut::AvaaRyhmittely(TForm*& Ikkuna, TVakriKoulu* Koulu, TVakriBaseClass* Jakso,
                                          TVakriBaseClass* Olio, TObject* Palkki, bool Korvaa) {
  TVakriIkkunatAvattava a;
  if (!a.Alusta(Palkki, Olio, Korvaa)) return;
  auto* uusi = static_cast<TRyhForm*>(
      a.Luo(kwRyhmittely, Koulu, Jakso ? Jakso : (Koulu ? Koulu->CurrentJaksoJarj() : nullptr)));
  // The active tab is copied before the windows are swapped, because the swap may delete the
  // window it is read from. A current window of another kind leaves the new one on its own tab.
  if (auto* nykyinen = dynamic_cast<TRyhForm*>(Ikkuna)) uusi->FActiveTab = nykyinen->GetActiveTab();
  VakriIkkunatSijoitaJaNayta(Ikkuna, uusi, Korvaa);
  if (a.Ketju) {
    uusi->SetValitutOliot(OlioListaIdxBuf(a.Ketju->JaksoPalkit().get()), 0);
  } else if (a.Palkki) {
    uusi->SetValitutOliot(OlioIdxBuf(a.Palkki->FirstPalkki()), 0);
  }
}

// Needs no object or bar, so the shared start with its message is not used. The tab is carried
// over as in AvaaRyhmittely, again before the old window can go.
void TVakriIkkunaPalvelut::AvaaPerustiedot(TForm*& Ikkuna, TVakriKoulu* Koulu, bool Korvaa) {
  auto* uusi = static_cast<TPerustietoForm*>(VakriIkkunatLuoKoululle(kwPerustiedot, Koulu));
  if (auto* nykyinen = dynamic_cast<TPerustietoForm*>(Ikkuna)) uusi->FActiveTab = nykyinen->GetActiveTab();
  VakriIkkunatSijoitaJaNayta(Ikkuna, uusi, Korvaa);
}

// Follows the same steps as AvaaPerustiedot for the course-selection window: make, copy the tab,
// then place and show.
void TVakriIkkunaPalvelut::AvaaValinnat(TForm*& Ikkuna, TVakriKoulu* Koulu, bool Korvaa) {
  auto* uusi = static_cast<TValForm*>(VakriIkkunatLuoKoululle(kwValinnat, Koulu));
  if (auto* nykyinen = dynamic_cast<TValForm*>(Ikkuna)) uusi->FActiveTab = nykyinen->GetActiveTab();
  VakriIkkunatSijoitaJaNayta(Ikkuna, uusi, Korvaa);
}

// The school and period are set before Init, and the window is shown last. Unlike AvaaSijoittelu,
// a null period is passed on as it is, with no fallback to the school's current one.
void TVakriIkkunaPalvelut::AvaaMini(TForm*& Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, bool Korvaa) {
  TMiniForm* uusi = LuoMini();
  uusi->SetTag(VakriIkkunaTag);
  uusi->SetKoulu(Koulu);
  uusi->VaihdaJakso(Jakso);
  uusi->Init();
  VakriIkkunatSijoitaJaNayta(Ikkuna, uusi, Korvaa);
}

void TVakriIkkunaPalvelut::AvaaPienois(TVakriKoulu* Koulu, const TOpenPienoisJarj& Alku) {
  // One strip per file, whatever strips other files have open.
  if (!FindMiniIkkunat(Koulu).empty()) return;
  TMiniForm* mini = LuoMini();
  // The strip itself is the default window for choosing the monitor. Alku may change this and the
  // three values below, and it runs before the strip has its school or period.
  TForm* formi = mini;
  TJakso* jakso = nullptr;
  TPalkki* paalPalkki = nullptr;
  bool naytaTuntiKaavio = false;
  if (Alku) Alku(formi, jakso, paalPalkki, naytaTuntiKaavio);
  // If Alku set the window to null, the strip decides the monitor after all.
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
  // The bar is handed over after Init, and only if Alku supplied one.
  if (paalPalkki) mini->SetPaalPalkki(paalPalkki);
  mini->Show();
}

namespace {

// The editor's recurring-placement question over the scope dialog, which
// lives above the editor.
class TToistokaavaKyselyDlg : public TToistokaavaKysely {
 public:
  void SetParentForm(TForm* Value) override { FDlg->SetParentForm(Value); }
  // The caller gives the mode as a plain number, which must be one of TToistoMoodi's values
  // because the cast does not check it.
  void SetMoodi(int Value) override { FDlg->SetMoodi(static_cast<TToistoMoodi>(Value)); }
  bool ShowDialog() const override { return FDlg->ShowDialog(); }
  void SetShowDialog(bool Value) override { FDlg->SetShowDialog(Value); }
  QString Params() const override { return FDlg->Params(); }
  int ShowModal() override { return FDlg->ShowModal(); }

 private:
  // Made together with the wrapper and destroyed with it, so the forwarding methods can use it
  // without a test.
  std::unique_ptr<TVakriToistokaavaTarkistusDlg> FDlg = std::make_unique<TVakriToistokaavaTarkistusDlg>();
};

}  // namespace

TVariTiedotLista* TVakriIkkunaPalvelut::LuoVariTiedot(TComponent* Owner, TVariListaLaji Laji) {
  return LuoVariTiedotCtrl(Owner, Laji);
}

TTuntikaavioKaavio* TVakriIkkunaPalvelut::LuoTuntikaavio() { return new TTuntikaavioKaavioCtrl(nullptr); }

// The grouping grid's columns of the entity grids' classes; the grid
// gives them caption, hint, width, number and position.
TRyhSarake* TVakriIkkunaPalvelut::LuoRyhmittelySarake(int Nro) {
  // The numbers must agree with those the grouping grid asks with. A number not listed gives null
  // instead of a column.
  switch (Nro) {
    case 1051: return new TYksikkoSarake;
    case 1016: return new TKustannusPaikkaSarake;
    case 1017: return new TLaskutunniste1Sarake;
    case 1018: return new TLaskutunniste2Sarake;
    case 1019: return new TLaskutunniste3Sarake;
    case 1020: return new TTiliNumeroSarake;
    case 1021: return new TLaskentatunnisteSarake;
    case 1022: return new TKiertoTuntiPositioSarake;
    default: return nullptr;
  }
}

TCustomRyhCtrl* TVakriIkkunaPalvelut::LuoApuValintaCtrl(TCustomRyhCtrl* Owner, TRyhMoodi Moodi,
                                                         TVakriBaseClass* Olio) {
  // The leading colons call the free function. Without them the name would find this method again
  // and it would call itself without end. The other forwarders that share a name with their
  // function need them as well.
  return ::LuoApuValintaCtrl(Owner, Moodi, Olio);
}

void TVakriIkkunaPalvelut::NaytaSarakeValitsin(TSarakeValitsin& Valitsin) { NaytaSarakeValitsinDialogi(Valitsin); }

// ---- the lesson editor

bool TVakriIkkunaPalvelut::EditoriAuki() { return Editori() != nullptr; }

void TVakriIkkunaPalvelut::AvaaEditori(TRyhCtrl* Ctrl, TSafeTList* Oliot, TJakso* Jakso, TObject* Kohde) {
  // The editor starts from the grid's selected bar (a chain's placed one).
  TObject* valittu = Ctrl->SelectedOlio();
  // Zero stands for no starting bar. It is the result when the selection is neither a chain nor a
  // bar, and also for a chain that has no placed bar.
  uint32_t idx = 0;
  if (auto* k = dynamic_cast<TPalkkiKetju*>(valittu))
    idx = k->SijPalkki() ? k->SijPalkki()->Idx() : 0;
  else if (auto* p = dynamic_cast<TPalkki*>(valittu))
    idx = p->Idx();
  ::AvaaEditori(Ctrl->Koulu(), Oliot, Ctrl, idx, Jakso, dynamic_cast<TVakriBaseClass*>(Kohde));
}

void TVakriIkkunaPalvelut::AvaaPalkkiEditori(TVakriKoulu* Koulu, TSafeTList* Palkit, TCustomRyhCtrl* Ctrl,
                                             uint32_t AktiivinenIdx, TJakso* Jakso, TObject* JarjKohde) {
  ::AvaaEditori(Koulu, Palkit, Ctrl, AktiivinenIdx, Jakso, dynamic_cast<TVakriBaseClass*>(JarjKohde));
}

// Null covers both a closed editor and an open one that has no target.
TObject* TVakriIkkunaPalvelut::EditorinJarjKohde() { return Editori() ? Editori()->JarjKohde() : nullptr; }

void TVakriIkkunaPalvelut::EditoriJaksoVaihtui(TVakriKoulu* Koulu, TSafeTList* Palkit, TCustomRyhCtrl* Ctrl,
                                               TJakso* Jakso, TObject* Olio) {
  ::EditoriJaksoVaihtui(Koulu, Palkit, Ctrl, Jakso, dynamic_cast<TVakriBaseClass*>(Olio));
}

// After a model change the editor asks its parent control again for the
// bars to edit: the placement grid, the tray and the course-selection
// window's two views offer theirs.
TSafeTList* TVakriIkkunaPalvelut::EditorinEditoitavat(TObject* Ctrl) {
  // Every branch hands over a newly released or newly made list, so the caller becomes its owner
  // and has to delete it. The control's class decides where the bars come from; another class
  // gives null.
  if (auto* s = dynamic_cast<TSijCtrl*>(Ctrl)) return s->GetEditoitavat().release();
  if (auto* v = dynamic_cast<TValintaCtrl*>(Ctrl)) return v->GetEditoitavat().release();
  if (auto* o = dynamic_cast<TOppilasValinnat*>(Ctrl)) return o->GetEditoitavat().release();
  if (auto* t = dynamic_cast<TTarjotinCtrl*>(Ctrl)) {
    // The tray offers a plain sequence of objects, which is copied into a list so that the result
    // has the same form as in the other branches.
    auto* l = new TSafeTList();
    for (TObject* o : t->GetEditoitavat()) l->Add(o);
    return l;
  }
  return nullptr;
}

// The recurring placements of a bar: the list window of the grouping side,
// re-targeted rather than made anew.
void TVakriIkkunaPalvelut::AvaaToistetutSijoitukset(TForm*& Ikkuna, TVakriKoulu* Koulu, TPalkki* Palkki,
                                                    const QByteArray& Params) {
  NaytaToistuvatSijoitukset(Ikkuna, Koulu, Palkki, Params, false);
}

// The editor's window of all the group's lessons, kept and re-targeted; a
// null bar only empties an open one.
void TVakriIkkunaPalvelut::AvaaKaikkiPalkit(TForm*& Ikkuna, TVakriKoulu* Koulu, TPalkki* Palkki,
                                            const QByteArray& Params) {
  NaytaRyhmanKaikkiTunnit(Ikkuna, Koulu, Palkki, Params, false);
}

// The recurring-placement question is the grouping side's scope dialog.
TToistokaavaKysely* TVakriIkkunaPalvelut::LuoToistokaavaKysely(TForm*) {
  return new TToistokaavaKyselyDlg();
}

// ---- the entity grids' windows and dialogs

// The bars of a group in the list window; other work has its own columns.
void TVakriIkkunaPalvelut::AvaaRyhmanPalkit(TForm*& Ikkuna, TVakriKoulu* Koulu, TRyhma* Ryhma, bool Nayta) {
  // A null group takes the second choice, because its type is read only after the null test.
  const TNaytaFormilla tapa =
      Ryhma && Ryhma->Tyyppi() == vakrityyppi::MuuTehtava ? naytaMuuTyoPalkit : naytaRyhmanPalkit;
  NaytaRyhmanTunnit(Ikkuna, Koulu, Ryhma, tapa, Nayta);
}

void TVakriIkkunaPalvelut::AvaaOppilasLasnaolot(TForm*& Ikkuna, TVakriKoulu* Koulu, TRyhma* Ryhma, TObject* Oppilas,
                                                bool Nayta) {
  AvaaOppilasLasnaolotIkkuna(Ikkuna, Koulu, Ryhma, Oppilas, Nayta);
}

int TVakriIkkunaPalvelut::AvaaRyhmaOppLasnaolot(TVakriKoulu* Koulu, TRyhma* Ryhma, TObject* Oppilas) {
  // Without a group no window opens and the result is 0.
  if (!Ryhma) return 0;
  // A missing school is taken from the group. A student argument of another class becomes null
  // here instead of stopping the call.
  return AvaaOppilasLasnaolotModaali(Koulu ? Koulu : Ryhma->Koulu(), Ryhma, dynamic_cast<TOppilas*>(Oppilas));
}

// The work-time types of a teacher, or of a work-time type's teacher.
void TVakriIkkunaPalvelut::AvaaOpettajanTALajit(TForm*& Ikkuna, TVakriKoulu* Koulu, TObject* Olio, bool Nayta) {
  // An ordinary model object is used as it stands, while a work-time type is replaced by its
  // teacher, which may be null. An argument from outside the model gives null too.
  TVakriBaseClass* kohde = dynamic_cast<TVakriBaseClass*>(Olio);
  if (auto* t = dynamic_cast<TTALaji*>(Olio)) kohde = t->Opettaja();
  NaytaTyoaikalajit(Ikkuna, Koulu, kohde, Nayta);
}

void TVakriIkkunaPalvelut::LisaaMuutaTyotaOpettajille(TForm*& Ikkuna, TVakriKoulu* Koulu, TSafeTList* Valitut) {
  LisaaMuutaTyotaOpettajilleIkkunassa(Ikkuna, Koulu, Valitut);
}

void TVakriIkkunaPalvelut::LisaaMuutaTyota(TForm*& Ikkuna, TVakriKoulu* Koulu, TSafeTList* Valitut, TJakso* Jakso) {
  LisaaMuutaTyotaIkkunassa(Ikkuna, Koulu, Valitut, Jakso);
}

bool TVakriIkkunaPalvelut::AvaaLaskutunnisteDialogi(TVakriKoulu* Koulu, TSafeTList* Oliot, uint8_t Osat) {
  // Osat is a bit mask of the parts to handle and is turned into the dialog's set type here.
  return LaskutunnisteDialogi(Koulu, Oliot, TVakriLaskuTunnisteet::FromMask(Osat));
}

bool TVakriIkkunaPalvelut::KysyLaskutunnisteet(TVakriKoulu* Koulu, TSafeTList* Oliot, uint8_t Osat,
                                               const std::function<QString(TObject* Olio, uint8_t Osat)>& Hae,
                                               std::vector<std::pair<uint8_t, QString>>& Muutetut) {
  return ::KysyLaskutunnisteet(Koulu, Oliot, Osat, Hae, Muutetut);
}

TJaksoJarj* TVakriIkkunaPalvelut::UusiArvKerratJJarj(TVakriKoulu* Koulu, TForm* Omistaja) {
  return KysyUusiArvKerratJJarj(Koulu, Omistaja);
}

bool TVakriIkkunaPalvelut::ValitseJakso(TComponent* Owner, TForm*& Dialogi, TJaksoValintaPyynto& Pyynto) {
  return ValitseJaksoDialogilla(Owner, Dialogi, Pyynto);
}

TJaksoKalenteriNakyma* TVakriIkkunaPalvelut::LuoJaksoKalenteri(TComponent* Owner) {
  return LuoJaksoKalenteriNakyma(Owner);
}

TJakso* TVakriIkkunaPalvelut::ValitseSiirtoJakso(TComponent* Owner, TForm*& Dialogi, TVakriKoulu* Koulu,
                                                 TVakriBaseClass* Naytettava, const QByteArray& ValitutBuf,
                                                 TSijGrid* Grid, TJakso* Nykyinen, TJaksoJarj* JaksoJarj,
                                                 bool NaytaNollaJakso) {
  // The arguments go on in the same order; Dialogi goes as a reference to the caller's pointer, so
  // the routine can change which dialog the caller holds.
  return ValitseSiirtoJaksoDialogilla(Owner, Dialogi, Koulu, Naytettava, ValitutBuf, Grid, Nykyinen, JaksoJarj,
                                      NaytaNollaJakso);
}

TForm* TVakriIkkunaPalvelut::LuoJaksoSivu(TWinControl* Sivu, TForm* Owner, TVakriKoulu* Koulu) {
  return LuoJaksoEditSivu(Sivu, Owner, Koulu);
}

void TVakriIkkunaPalvelut::JaksoSivuAktivoitu(TForm* Sivu) { JaksoEditSivuAktivoitu(Sivu); }

void TVakriIkkunaPalvelut::TallennaJaksoSivu(TForm* Sivu) { TallennaJaksoEditSivu(Sivu); }

TCustomPerusTietoEdit* TVakriIkkunaPalvelut::JaksoSivunLista(TForm* Sivu) { return JaksoEditSivunLista(Sivu); }

// ---- the grouping window's routines

int TVakriIkkunaPalvelut::YhdistaRyhmat(TVakriKoulu* Koulu, TPalkki* Palkki1, TPalkki* Palkki2, bool Kysy,
                                        bool Varmista) {
  return ::YhdistaRyhmat(Koulu, Palkki1, Palkki2, Kysy, Varmista);
}

bool TVakriIkkunaPalvelut::IrrotaTunteja(TVakriKoulu* Koulu, TSafeTList* Palkit, TJakso* Jakso, TJaksoJarj* JaksoJarj,
                                         const TKestoMoodi& KestoMoodi) {
  return ::IrrotaTunteja(Koulu, Palkit, Jakso, JaksoJarj, KestoMoodi);
}

bool TVakriIkkunaPalvelut::MuutaRyhmanKesto(TVakriKoulu* Koulu, TSafeTList* Palkit, TJakso* Jakso,
                                            TJaksoJarj* JaksoJarj, const TKestoMoodi& KestoMoodi) {
  return ::MuutaRyhmanKesto(Koulu, Palkit, Jakso, JaksoJarj, KestoMoodi);
}

bool TVakriIkkunaPalvelut::PoistaJaksottamattomat(TVakriKoulu* Koulu, TSafeTList* Palkit) {
  return ::PoistaJaksottamattomat(Koulu, Palkit);
}

void TVakriIkkunaPalvelut::NaytaPalkkienOpiskelijat(TVakriKoulu* Koulu, TSafeTList* Palkit) {
  NaytaOpiskelijat(Koulu, Palkit, naytaPalkkienOpp);
}

// ---- the printouts

void TVakriIkkunaPalvelut::RyhmittelyTuloste(const TRyhTulostePyynto& P) {
  // The switch only chooses and creates the report, and the common fields are set once below it. A
  // new kind needs its own case, since r is used after the switch without a null test.
  TVakriCustomTuloste* r = nullptr;
  switch (P.Laji) {
    case TRyhTuloste::Jaksotus: r = new TVakriJaksotusTuloste(); break;
    case TRyhTuloste::JaksotusKooste: r = new TVakriJaksotusKoosteTuloste(); break;
    case TRyhTuloste::OpetusRyhmat:
    case TRyhTuloste::Paivakirjat: {
      // The two classes can share one branch because their pointers convert to a common type,
      // through which KopioiValitut is called. The selected objects go in before the common part
      // starts printing.
      auto* o = P.Laji == TRyhTuloste::OpetusRyhmat ? new TVakriOpetusRyhmatTuloste() : new TVakriPaivakirjaTuloste();
      o->KopioiValitut(P.ValitutOliot);
      r = o;
      break;
    }
    case TRyhTuloste::Tarjotin: {
      auto* t = new TVakriTarjotinTuloste();
      // Any colour choice other than KurVari or SijVari prints with EiVareja.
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
  // Null fields are skipped, which keeps the report's own values for them.
  if (P.Rastitettavat) r->SetRastitettavat(P.Rastitettavat);
  if (P.Jakso) r->SetJakso(P.Jakso);
  if (P.JaksoJarj) r->SetJaksoJarj(P.JaksoJarj);
  r->Tulosta();
}

void TVakriIkkunaPalvelut::RyhmittelyJaksoEditori(TCustomForm*, TVakriKoulu* Koulu) {
  // The form has no owner that would free it, so this method does so itself with Release once the
  // modal run has ended.
  auto* f = new TJaksoEditForm(nullptr);
  f->SetTag(7);
  f->SetKoulu(Koulu);
  f->ShowModal();
  f->Release();
}

// The levelling window prints its checked trays with the tray report.
void TVakriIkkunaPalvelut::TasoitusTarjotinTuloste(TCustomForm* Kutsuja, TVakriKoulu* Koulu,
                                                   const TSafeTList* Tarjottimet) {
  auto* r = new TVakriTarjotinTuloste();
  r->SetKoulu(Koulu);
  r->SetKutsuForm(Kutsuja);
  // The checked trays are passed on as given, without the null test that RyhmittelyTuloste makes.
  // No period is set either, nor colours, so the report's own apply.
  r->SetRastitettavat(Tarjottimet);
  r->Tulosta();
}

void TVakriIkkunaPalvelut::TulostaPerustiedot(TCustomRyhCtrl* Ctrl) { ::TulostaPerustiedot(Ctrl); }

bool TVakriIkkunaPalvelut::SijoitteluTulosteOn(TSijTuloste Laji) { return SijoitteluTulosteOlemassa(Laji); }

void TVakriIkkunaPalvelut::SijoitteluTuloste(const TSijTulostePyynto& Pyynto) { TulostaSijoitteluTuloste(Pyynto); }

bool TVakriIkkunaPalvelut::RuokavuorotTulosteOn() { return true; }

// The lunch-shift window prints the student counts of its slot for all
// classes.
void TVakriIkkunaPalvelut::RuokavuorotTuloste(TCustomForm* Kutsuja, TVakriKoulu* Koulu, TJakso* Jakso,
                                              TSijGridTunti* Tunti) {
  auto* r = new TVakriRuokavuorotTuloste();
  r->SetKoulu(Koulu);
  r->SetKutsuForm(Kutsuja);
  r->SetJakso(Jakso);
  // The classes come from the school, so without one the report starts with no preset classes.
  if (Koulu) r->SetRastitettavat(Koulu->Luokat());
  // The slot has to be in the report's hour list before printing starts.
  r->Tunnit()->Add(VakriItem(Tunti));
  r->Tulosta();
}

TValitsePalkitLista* TVakriIkkunaPalvelut::LuoValitsePalkitLista(TComponent* Owner) {
  // The function returns an owning pointer, and release passes that ownership out through the
  // plain pointer of the interface.
  return LuoValitsePalkitPerusLista(Owner).release();
}

// ---- the file administration

bool TVakriIkkunaPalvelut::VarmuuskopioOn() { return true; }

void TVakriIkkunaPalvelut::OtaVarmuuskopio(TForm* Omistaja, TVakriKoulu* Koulu) { OtaVakriVarmuuskopio(Omistaja, Koulu); }

// ---- the course-selection window

namespace {

// The selected students, else nothing (the chosen classes), are pre-checked.
const TSafeTList* ValinnatRastit(TValForm* F, TSafeTList& Oppilaat) {
  // The result is null or points to Oppilaat, so the caller's list must live for as long as the
  // result is used. Both a missing name list and an empty selection give null.
  TSafeTList* valitut = F->OppNimiCtrl() ? F->OppNimiCtrl()->ValitutOliot() : nullptr;
  if (valitut && valitut->Count() > 0) {
    Oppilaat.CopyFrom(*valitut);
    return &Oppilaat;
  }
  return nullptr;
}

void ValinnatTarjotinTuloste(TValForm* F, TVakriCustomTuloste* R) {
  // Declared before the report is filled, since valitut may point to this list; it lives until
  // Tulosta has returned.
  TSafeTList oppilaat;
  const TSafeTList* valitut = ValinnatRastit(F, oppilaat);
  R->SetKoulu(F->Koulu());
  R->SetKutsuForm(F);
  TJaksoValintaCtrl* v = F->JaksoValinta();
  TJakso* jakso = v ? v->Jakso() : nullptr;
  // The period system comes from the chosen period, so without a period neither is set.
  if (jakso) R->SetJaksoJarj(jakso->JaksoJarj());
  // The report is limited to the single period only while the ValJakso button is up; with it down
  // just the period system applies.
  if (jakso && !F->ValJakso->Down()) R->SetJakso(jakso);
  // Selected students take precedence; otherwise the report starts from the classes chosen in the
  // window.
  R->SetRastitettavat(valitut ? valitut : F->LegoLuokat());
  R->Tulosta();
}

}  // namespace

void TVakriIkkunaPalvelut::ValinnatTuloste(TValForm* F) {
  auto* r = new TVakriValinnatTuloste();
  // The school must be set before the student lists, because SetTulValitut sorts with the school's
  // comparison and would otherwise keep the selection order.
  r->SetKoulu(F->Koulu());
  r->SetKutsuForm(F);
  if (F->OppNimiCtrl()) {
    r->SetTulKaikki(F->OppNimiCtrl()->Oliot());
    r->SetTulValitut(F->OppNimiCtrl()->ValitutOliot());
  }
  // A disabled period choice is ignored, and the report then gets no period from the window.
  if (F->JaksoValinta() && F->JaksoValinta()->Enabled()) r->SetJakso(F->JaksoValinta()->Jakso());
  // Columns are taken in the grid's order, which the report relies on when it joins neighbouring
  // columns of one course. Columns without an object are skipped, and without a grid the loop ends
  // at once.
  for (int i = 0; F->ValCtrl() && i < F->ValCtrl()->SarakeCount(); ++i)
    if (TValintaSarake* s = F->ValCtrl()->ValintaSarake(i); s && s->Olio())
      r->TulostaRyhmatTaiKurssit()->Add(VakriItem(s->Olio()));
  r->Tulosta();
}

void TVakriIkkunaPalvelut::OppValinnatTuloste(TValForm* F) {
  TSafeTList oppilaat;
  // Both the selected students and the classes are passed, and the students are null when nothing
  // is selected. The local list stays alive until the call returns.
  TulostaOppilaanValinnat(F->Koulu(), F, ValinnatRastit(F, oppilaat), F->LegoLuokat());
}

void TVakriIkkunaPalvelut::OppTarjotinTuloste(TValForm* F) { ValinnatTarjotinTuloste(F, new TVakriOppTarjotinTuloste()); }

void TVakriIkkunaPalvelut::LkTarjotinRyhmatTuloste(TValForm* F) {
  ValinnatTarjotinTuloste(F, new TVakriLkTarjotinRyhmatTuloste());
}

void TVakriIkkunaPalvelut::JaaRyhmiin(TValForm* F, TKurssi* Kurssi, TRyhma* Ryhma) {
  // The form is a local object: ShowModal returns only after the user has closed it, and it is
  // destroyed when the method ends.
  TJaaRyhmiinForm f;
  f.SetTag(VakriIkkunaTag);
  f.SetKoulu(F->Koulu());
  f.SetKurssi(Kurssi);
  // The page is chosen after the course has been set and before the form is shown. Without a group
  // the form opens on its own default page.
  if (Ryhma) f.ValitseSivu(Ryhma);
  f.ShowModal();
}

// ---- the base-data window's printouts and transfers

bool TVakriIkkunaPalvelut::PerusTulosteOn(const QString& Luokka) { return PerustietoTulosteOn(Luokka); }

TPerusTuloste* TVakriIkkunaPalvelut::LuoPerusTuloste(const QString& Luokka) {
  // Ownership passes to the caller here, as in LuoValitsePalkitLista.
  return LuoPerustietoTuloste(Luokka).release();
}

// Lists the transfers offered; a kind not named here is reported as unavailable. A new transfer
// has to be added to this condition as well as getting its method below.
bool TVakriIkkunaPalvelut::PerusTietoSiirtoOn(TPerusTietoSiirto Siirto) {
  return Siirto == TPerusTietoSiirto::Zuzoderuzid || Siirto == TPerusTietoSiirto::TyomaaratSelkarseen ||
         Siirto == TPerusTietoSiirto::Tilastointi || Siirto == TPerusTietoSiirto::VanhastaVakrista ||
         Siirto == TPerusTietoSiirto::CsvSisaan || Siirto == TPerusTietoSiirto::CsvUlos ||
         Siirto == TPerusTietoSiirto::KurssiValinnat;
}

void TVakriIkkunaPalvelut::SiirraVanhastaVakrista(TForm* Form, TVakriKoulu* Koulu, TForm*& Kept) {
  ::SiirraVanhastaVakrista(Form, Koulu, Kept);
}

void TVakriIkkunaPalvelut::HaeCsvTiedostosta(TForm* Form, TVakriKoulu* Koulu, int Tyyppi) {
  ::HaeCsvTiedostosta(Form, Koulu, Tyyppi);
}

void TVakriIkkunaPalvelut::TeeCsvTiedosto(TForm* Form, TVakriKoulu* Koulu, int Tyyppi, const QByteArray& Valitut) {
  ::TeeCsvTiedosto(Form, Koulu, Tyyppi, Valitut);
}

void TVakriIkkunaPalvelut::SiirraZuzoderuzid(TForm* Form, TVakriKoulu* Koulu, TForm*& Kept) {
  TiedonsiirtoZuzoderuzid(Form, Koulu, Kept);
}

void TVakriIkkunaPalvelut::SiirraTyomaaratSelkarseen(TForm* Form, TVakriKoulu* Koulu, TSafeTList* Opettajat,
                                                     TForm*& Kept) {
  ::SiirraTyomaaratSelkarseen(Form, Koulu, Opettajat, Kept);
}

void TVakriIkkunaPalvelut::AvaaTilastointi(TForm* Form, TVakriKoulu* Koulu, TForm*& Kept) {
  AvaaTilastoForm(Form, Koulu, Kept);
}

void TVakriIkkunaPalvelut::PaivitaAjat(const TOppSiirto& Siirto) { SiPaivitaAjat(Siirto); }
void TVakriIkkunaPalvelut::PoistaValintoja(const TOppSiirto& Siirto) { SiPoistaValintoja(Siirto); }
void TVakriIkkunaPalvelut::ArvKirjat(const TRyhmaSiirto& Siirto) { SiArvKirjat(Siirto); }
void TVakriIkkunaPalvelut::PoistaRyhmienValintoja(const TRyhmaSiirto& Siirto) { SiPoistaRyhmienValintoja(Siirto); }
TKurssiValinnatTulos TVakriIkkunaPalvelut::LisaaKurssiValinnatRekisterista(TVakriKoulu* Koulu, TSafeTList* Kurssit,
                                                                          bool Aineet, bool EnsiVuosi) {
  // The two switches become a set of options. Aineet true and EnsiVuosi false give just
  // ksAineetEiKurssit; both true give the two options together, and both false add nothing to the
  // default set.
  TVakriSiirtoOpts o;
  if (Aineet) o.Include(ksAineetEiKurssit);
  if (EnsiVuosi) o.Include(ksSimuloiLuokalta);
  return LisaaValinnatZuzoderuzid(Koulu, Kurssit, o);
}
