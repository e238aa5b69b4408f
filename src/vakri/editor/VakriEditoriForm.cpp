/*
 * Runs the one editing window for timetable bars, from opening it on a selection to sending the
 * edits to the server. AvaaEditori turns the selection into chains of its own; LataaKetjut builds
 * a pair of records per tab, one edited and one as loaded, and the controls write to the edited
 * one. Change checks compare the pair, while Tallenna compares the edited record with the live
 * bars and sends the differences. A model change is bracketed by MuutosAlkaa and MuutosPaattyi,
 * which drop the chains, fetch them again and carry pending edits over by object index. FIdentical
 * steers it throughout: equal bars get a tab per piece, differing bars share one tab whose
 * differing fields are disabled.
 */
#include "vakri/editor/VakriEditoriForm.h"

#include <algorithm>
#include <unordered_set>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/TabCtrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "session/muutos.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/infogrids/VakriMuutRyhCtrlEditoriRes.h"
#include "vakri/infogrids/VakriMuutRyhCtrlHlo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiNaytot.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriCliTalkKoodaus.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/views/VakriPopupMenuUtils.h"
#include "vakri/views/VakriTarkistukset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "vakri/views/VakriMenuUtils.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/views/VakriPalvelut.h"
#include "vakri/views/VakriPiirto.h"

namespace {

// Null means that no editor is open. AvaaEditori sets it once a new window has taken its chains,
// and DoClose and the destructor clear it. Code that may have closed the window compares it with
// this before touching the controls again.
TEditori* GEditori = nullptr;

// Stands in as the original value of a field that was opened for editing although the bars differ.
// The field then has no single stored value to be compared with, so the marker is what the typed
// text is set against.
const QString UseitaMarker = QStringLiteral("###USEITA###");

// Tests the start of the text, so "#SCHEDULE 2" counts as well as "#SCHEDULE". PohjaChange puts
// the loaded group code back in place of such a text, and TarkistaRyhmaTunnus leaves it out of the
// duplicate check.
bool OnPohja(const QString& Tunnus) {
  for (const char* t : {"#CLASSNAME", "#STUDENTNAME", "#FIRSTPERIOD", "#TIMEPERIOD", "#TIMETABLE", "#SCHEDULE"})
    if (Tunnus.startsWith(QLatin1String(t))) return true;
  return false;
}

// With no user present the answer is false for any right, so callers need no null test of their
// own.
bool Sallittu(int Oikeus) {
  TVakriUser* u = VakriUser();
  return u && u->Sallittu(Oikeus);
}

TPalkkiKetju* KetjuOf(const TSafeTList* l, int i) { return static_cast<TPalkkiKetju*>(static_cast<TObject*>(l->Items(i))); }

// An index out of range, such as the -1 that AktiivinenTabi gives without tabs, yields null, as
// does a missing list. Callers therefore test the record they get and not the index they pass.
TEditoriTiedot* TiedotOf(const TSafeTList* l, int i) {
  return l && i >= 0 && i < l->Count() ? static_cast<TEditoriTiedot*>(l->Items(i)) : nullptr;
}

// The same encoding that LueLuku reads back; fields take their original and edited numbers in this
// form so that the two can be compared as bytes.
QByteArray Luku(uint32_t v) { return IntToVarRaw(static_cast<int32_t>(v)); }

// The non-negative number a list field holds.
uint32_t LueLuku(TCaptionControl* c) {
  // The number is read as signed and refused when negative, because the cast below would turn -1
  // into 4294967295 and pass it on as an object index.
  const int32_t v = VarRawToInt(c->GetData());
  if (v < 0) throw Exception(QStringLiteral("Range check error"));
  return static_cast<uint32_t>(v);
}

// Keeps a list free of duplicates by a linear search, so it suits short lists. A null list is
// ignored.
void LisaaListaan(TSafeTList* l, void* o) {
  if (l && l->IndexOf(o) < 0) l->Add(o);
}

}  // namespace

TEditori* Editori() { return GEditori; }

// Bounds of the last closed editor, kept for the life of the program. DoClose writes them and
// AvaaEditori reads them; Width 0 means that none has been closed yet, and the window is then
// centred.
TEditoriRajat& EditoriRajat() {
  static TEditoriRajat r;
  return r;
}

// Index of the resource page the user last had in front, shared by successive windows.
// ResCtrlChange writes it after the window is ready, and RajaaOikeuksilla goes back to that page
// when the user may see it.
int& EditoriResTabi() {
  static int i = 0;
  return i;
}


// ===========================================================================
// Chains and opening
// ===========================================================================

TPalkkiKetju* LuoEditoriKetju(TObject* Olio, TVakriBaseClass* JarjKohde) {
  // The result belongs to the caller. A chain is cloned, so that the editor can delete its copy
  // without touching the chain of the view it came from.
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) {
    auto* uusi = new TPalkkiKetju();
    uusi->Kloonaa(k);
    return uusi;
  }
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) {
    auto* uusi = new TPalkkiKetju();
    // Starts from the first bar whichever link was passed in, so the chain is complete. The
    // sorting has to come before UpdateCache, since the cache is built from the ordered pieces.
    uusi->AddPalkki(p->FirstPalkki());
    uusi->Jarjesta(JarjKohde, thVakriUser);
    uusi->UpdateCache();
    return uusi;
  }
  // Any other object, null included, gives no chain, and the callers leave such an entry out of
  // their lists.
  return nullptr;
}

// Opens the editor, or reuses the open one, for a list of bars or chains or for a single one.
// PalkkiIdx names the bar whose tab comes to the front, 0 for none in particular. An empty
// selection opens no window but empties an open one.
void AvaaEditori(TVakriKoulu* Koulu, TObject* Palkit, TObject* ParentCtrl, uint32_t PalkkiIdx, TJakso* Jakso,
                 TVakriBaseClass* JarjKohde) {
  auto uudet = std::make_unique<TSafeTList>();
  if (auto* l = dynamic_cast<TSafeTList*>(Palkit)) {
    for (int i = 0; i < l->Count(); ++i)
      if (TPalkkiKetju* k = LuoEditoriKetju(static_cast<TObject*>(l->Items(i)), JarjKohde)) uudet->Add(k);
  } else if (TPalkkiKetju* k = LuoEditoriKetju(Palkit, JarjKohde)) {
    uudet->Add(k);
  }
  // Silent mode has to be ended on each way out: lopuksi does it for the returns and the catch
  // block for exceptions.
  VakriSetSilentMode(true);
  // Deletes the chains still in the local list. OtaKetjut empties that list when the editor takes
  // over, so after a handover there is nothing here to delete twice.
  auto vapauta = [&uudet]() {
    for (int i = 0; i < uudet->Count(); ++i) delete KetjuOf(uudet.get(), i);
    uudet->Clear();
  };
  // Every way out: the open sub-windows follow what the editor shows now.
  auto lopuksi = [&]() {
    vapauta();
    VakriSetSilentMode(false);
    if (GEditori) GEditori->CheckIfSubFormOpen(ParentCtrl, nullptr, QString());
  };
  // Taken before the editor takes the chains over.
  const bool tyhjaPyynto = uudet->Count() == 0;
  try {
    // Read before a new window is made below, since GEditori is set by then and would no longer
    // tell a reused window from a new one.
    bool oliAuki = GEditori != nullptr;
    if (GEditori) {
      // The same bars, period and tab with no field edited: the window stays as it is, and the new
      // chains are freed.
      if (!GEditori->Muuttunut(uudet.get(), PalkkiIdx, Jakso)) {
        lopuksi();
        return;
      }
      // The answer 6 is a yes. OkOpen is passed as the sender because Tallenna then keeps the
      // window open, and this function goes on using it.
      if (GEditori->KysyTallennus(true) == 6) {
        // A refused save keeps the bars and the edits.
        if (!GEditori->Tallenna(GEditori->OkOpen)) {
          lopuksi();
          return;
        }
      } else {
        // Reached with a no (7) and also when there was nothing to save (0). The records and
        // change marks go first, so that the question inside Nollaa finds no edits and is not put
        // a second time.
        GEditori->VapautaTiedot(true);
        GEditori->Nollaa(uudet->Count() == 0);
      }
    }
    // An empty selection makes no window. The chains are handed over before GEditori is set, so
    // the global does not point to an editor without them.
    if (!GEditori && uudet->Count() > 0) {
      auto* e = new TEditori(nullptr);
      e->SetTag(7);
      e->SetKoulu(Koulu);
      e->OtaKetjut(uudet.get());
      GEditori = e;
    }
    if (TEditori* e = GEditori) {
      // The ids are set before anything is loaded, because LataaKetjut picks the tab by them:
      // first by the bar's index, or by its group when the index is not among the pieces. A bar
      // that is not found leaves both at 0.
      TPalkki* p = Koulu ? Koulu->FindPalkki(PalkkiIdx) : nullptr;
      e->SetKoulu(Koulu);
      e->SetParentCtrl(ParentCtrl);
      e->SetActiveJakso(Jakso);
      e->Active().PalkkiId = p ? p->Idx() : 0;
      e->Active().RyhmaId = p && p->Ryhma() ? p->Ryhma()->Idx() : 0;
      if (uudet->Count() > 0 && oliAuki) {
        // The order matters: the old records and chains go before the new chains come in, and the
        // recurring placements are added before the load, which counts the chains and decides
        // whether they are identical.
        e->VapautaTiedot(true);
        e->ClearKetjut();
        e->OtaKetjut(uudet.get());
        e->SetJarjKohde(e->Ketju() ? e->Ketju()->JarjKohde() : nullptr);
        e->KysyToistokaava(e->Ketjut());
        e->LisaaToistetutKetjut(e->Ketjut());
        e->LataaUudelleen();
        e->PohjaChange(nullptr);
      } else if (!oliAuki) {
        // For a new window the chains only have to be complete here. The loading itself runs in
        // FormShow, which the Show call below sets off.
        e->KysyToistokaava(e->Ketjut());
        e->LisaaToistetutKetjut(e->Ketjut());
        const TEditoriRajat& r = EditoriRajat();
        if (r.Width != 0)
          e->SetBounds(r.Left, r.Top, r.Width, r.Height);
        else
          CenterForm(e, Screen ? Screen->ActiveForm() : nullptr);
        e->SetJarjKohde(e->Ketju() ? e->Ketju()->JarjKohde() : nullptr);
      }
      if (!tyhjaPyynto || !oliAuki) {
        if (!e->Visible()) e->Show();
        e->CheckRuokaControls();
        e->PaivitaInfo();
        e->SetChangeSave(false);
      } else {
        // An empty request empties the window, also after its edits were
        // saved, when the saved chains would otherwise stay shown.
        e->VapautaTiedot(true);
        // Nollaa(true) loads the window with no chains, which leaves one blank tab and the save
        // buttons disabled.
        e->Nollaa(true);
        e->PaivitaOtsikko();
      }
    }
  } catch (...) {
    // Frees what the editor had not yet taken and ends silent mode before passing the exception
    // on. The sub-windows are not refreshed on this path.
    vapauta();
    VakriSetSilentMode(false);
    throw;
  }
  lopuksi();
}

void EditoriJaksoVaihtui(TVakriKoulu* Koulu, TObject* Palkit, TObject* ParentCtrl, TJakso* Jakso,
                         TVakriBaseClass* JarjKohde) {
  TEditori* e = GEditori;
  // Acts only for the view the editor was opened from and only when the period really changes, so
  // a change of period in another view leaves the window alone. The tab in front is kept by
  // passing on its bar index.
  if (!e || e->ActiveJakso() == Jakso || e->ParentCtrl() != ParentCtrl) return;
  AvaaEditori(Koulu, Palkit, ParentCtrl, e->Active().PalkkiId, Jakso, JarjKohde);
  if (!GEditori)
    ShowIconMessage(LocText(3799, QStringLiteral("Muokattavaa ryhmää ei löydy valitulta jaksolta.#13#10Muokkausruutu suljetaan."))
                        .replace(QStringLiteral("#13#10"), QStringLiteral("\r\n")),
                    LocText(3798, QStringLiteral("Jakson muutos")), 32516, Screen ? Screen->ActiveForm() : nullptr);
}

// ===========================================================================
// TEditori: creation
// ===========================================================================

TEditori::TEditori(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("Editori"));
  SetCaption(QStringLiteral("Editori"));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(760), ScaleByDpi(680));

  MainMenu1 = new TMainMenu(this);
  // A null Parent puts the item on the menu bar itself, and a null Click leaves it without a
  // handler.
  auto item = [this](TMenuItem* Parent, const char* Nimi, TNotifyEvent Click) {
    auto* m = new TMenuItem(this);
    m->SetName(QString::fromLatin1(Nimi));
    if (Click) m->OnClick = std::move(Click);
    if (Parent)
      Parent->Add(m);
    else
      MainMenu1->Items()->Add(m);
    return m;
  };
  // The sender is passed through untouched because Tallenna tells by it whether the window stays
  // open or closes after the save.
  auto ok = [this](TObject* s) { OkClick(s); };
  auto nayta = [this](TObject* s) { NaytaPiilotaMenuClick(s); };
  ToiminnotMenu = item(nullptr, "ToiminnotMenu", nullptr);
  TallennaMenu = item(ToiminnotMenu, "TallennaMenu", ok);
  TallennaJaPoistuMenu = item(ToiminnotMenu, "TallennaJaPoistuMenu", ok);
  item(ToiminnotMenu, "N1", nullptr)->SetCaption(QStringLiteral("-"));
  SuljeMenu = item(ToiminnotMenu, "SuljeMenu", [this](TObject* s) { CancelClick(s); });
  NaytaMenu = item(nullptr, "NaytaMenu", [this](TObject* s) { NaytaMenuClick(s); });
  auto ali = [this](TObject* s) { AvaaSubFormClick(s); };
  ToistokaavaMenu = item(NaytaMenu, "ToistokaavaMenu", ali);
  KaikkiPalkitMenu = item(NaytaMenu, "KaikkiPalkitMenu", ali);
  item(NaytaMenu, "N2", nullptr)->SetCaption(QStringLiteral("-"));
  OppLasnaolotMenu = item(NaytaMenu, "OppLasnaolotMenu", ali);
  item(NaytaMenu, "N3", nullptr)->SetCaption(QStringLiteral("-"));
  InfoPaneeliMenu = item(NaytaMenu, "InfoPaneeliMenu", nayta);
  MuistiinpanotMenu = item(NaytaMenu, "MuistiinpanotMenu", nayta);
  ResurssienTiedotMenu = item(NaytaMenu, "ResurssienTiedotMenu", nayta);
  SijoituksetMenu = item(NaytaMenu, "SijoituksetMenu", nayta);
  // The setting is shared and may have changed since the last look, so both ticks are set again
  // from it whenever the menu is opened.
  AsetuksetMenu = item(nullptr, "AsetuksetMenu", [this](TObject*) {
    IdenticalMenu->SetChecked(VainIdenttisetMassana());
    NotIdenticalMenu->SetChecked(!VainIdenttisetMassana());
  });
  // The two items work as a pair of radio buttons with one handler. It goes by the sender, which
  // is why NotIdenticalMenu below can simply copy OnClick.
  IdenticalMenu = item(AsetuksetMenu, "IdenticalMenu", [this](TObject* s) {
    IdenticalMenu->SetChecked(s == IdenticalMenu);
    NotIdenticalMenu->SetChecked(s != IdenticalMenu);
    IdenticalMenuClick(s);
  });
  NotIdenticalMenu = item(AsetuksetMenu, "NotIdenticalMenu", IdenticalMenu->OnClick);
  LisatoiminnotMenu = item(nullptr, "LisatoiminnotMenu", [this](TObject* s) { LisatoiminnotMenuClick(s); });
  KopioiMenu = item(LisatoiminnotMenu, "KopioiMenu", [this](TObject* s) { KopioiMenuClick(s); });
  LiitaMenu = item(LisatoiminnotMenu, "LiitaMenu", [this](TObject* s) { LiitaMenuClick(s); });
  // These are the defaults until SetKoulu reads the school's stored choices through
  // LueMenuAsetukset.
  for (TMenuItem* m : {InfoPaneeliMenu, MuistiinpanotMenu, ResurssienTiedotMenu, SijoituksetMenu}) m->SetChecked(true);
  SetMenu(MainMenu1);
  PopupMenu1 = new TPopupMenu(this);
  PopupMuokkaaVaikkaEroja = new TMenuItem(this);
  PopupMuokkaaVaikkaEroja->SetName(QStringLiteral("PopupMuokkaaVaikkaEroja"));
  PopupMuokkaaVaikkaEroja->OnClick = [this](TObject* s) { PopupMuokkaaVaikkaErojaClick(s); };
  PopupMenu1->Items()->Add(PopupMuokkaaVaikkaEroja);

  Alapaneeli = new TPanel(this);
  Alapaneeli->SetName(QStringLiteral("Alapaneeli"));
  Alapaneeli->SetCaption(QString());
  Alapaneeli->SetAlign(alBottom);
  Alapaneeli->SetHeight(ScaleByDpi(38));
  Alapaneeli->SetBevelOuter(bvNone);
  Alapaneeli->SetParent(this);
  // Takes positions in unscaled pixels and scales them here, so callers pass the plain design
  // numbers.
  auto nappi = [this](const char* Nimi, int Left, int Width, TNotifyEvent Click) {
    auto* b = new TButton(this);
    b->SetName(QString::fromLatin1(Nimi));
    b->SetBounds(ScaleByDpi(Left), ScaleByDpi(7), ScaleByDpi(Width), ScaleByDpi(25));
    b->SetParent(Alapaneeli);
    b->OnClick = std::move(Click);
    return b;
  };
  Ok = nappi("Ok", 5, 130, ok);
  OkOpen = nappi("OkOpen", 140, 90, ok);
  Undo = nappi("Undo", 235, 210, [this](TObject* s) { UndoClick(s); });
  Undo->SetCaption(QStringLiteral("Poista tuntikohtaiset muutokset"));
  Undo->SetVisible(false);
  // Left is 0 for now; FormCreate moves the button to the right edge of the panel and anchors it
  // there.
  Cancel = nappi("Cancel", 0, 90, [this](TObject* s) { CancelClick(s); });
  Cancel->SetCancel(true);

  MassaInfoPanel = new TPanel(this);
  MassaInfoPanel->SetName(QStringLiteral("MassaInfoPanel"));
  MassaInfoPanel->SetCaption(QString());
  MassaInfoPanel->SetAlign(alTop);
  MassaInfoPanel->SetBevelOuter(bvNone);
  MassaInfoPanel->SetHeight(ScaleByDpi(24));
  MassaInfoPanel->SetVisible(false);
  MassaInfoPanel->SetParent(this);

  YlaPaneeli = new TPanel(this);
  YlaPaneeli->SetName(QStringLiteral("YlaPaneeli"));
  YlaPaneeli->SetCaption(QString());
  YlaPaneeli->SetAlign(alClient);
  YlaPaneeli->SetBevelOuter(bvNone);
  YlaPaneeli->SetParent(this);

  AlaPohja = new TQuorPageControl(this);
  AlaPohja->SetName(QStringLiteral("AlaPohja"));
  AlaPohja->SetAlign(alBottom);
  AlaPohja->SetHeight(ScaleByDpi(130));
  AlaPohja->SetParent(YlaPaneeli);
  ResurssienTiedotTab = new TTabSheet(this);
  ResurssienTiedotTab->SetName(QStringLiteral("ResurssienTiedotTab"));
  ResurssienTiedotTab->SetPageControl(AlaPohja);
  SijoituksetTab = new TTabSheet(this);
  SijoituksetTab->SetName(QStringLiteral("SijoituksetTab"));
  SijoituksetTab->SetPageControl(AlaPohja);
  Splitter2 = new TSplitter(this);
  Splitter2->SetName(QStringLiteral("Splitter2"));
  Splitter2->SetAlign(alBottom);
  Splitter2->SetHeight(ScaleByDpi(4));
  Splitter2->SetParent(YlaPaneeli);

  Pohja = new TQuorTabControl(this);
  Pohja->SetName(QStringLiteral("Pohja"));
  Pohja->SetAlign(alClient);
  Pohja->SetParent(YlaPaneeli);
  // One tab exists from the start and LataaKetjut never goes below one, so tab index 0 can be set
  // even when nothing is loaded.
  Pohja->Tabs()->Add(QString());
  Pohja->SetTabIndex(0);
  Pohja->OnChange = [this](TObject* s) { PohjaChange(s); };
  Pohja->OnChanging = [this](TObject* s, bool& a) { PohjaChanging(s, a); };

  ResTausta = new TPanel(this);
  ResTausta->SetName(QStringLiteral("ResTausta"));
  ResTausta->SetCaption(QString());
  ResTausta->SetAlign(alRight);
  ResTausta->SetWidth(ScaleByDpi(300));
  ResTausta->SetBevelOuter(bvNone);
  ResTausta->SetParent(Pohja);
  Splitter1 = new TSplitter(this);
  Splitter1->SetName(QStringLiteral("Splitter1"));
  Splitter1->SetAlign(alRight);
  Splitter1->SetWidth(ScaleByDpi(4));
  Splitter1->SetParent(Pohja);
  Ominaisuudet = new TPanel(this);
  Ominaisuudet->SetName(QStringLiteral("Ominaisuudet"));
  Ominaisuudet->SetCaption(QString());
  Ominaisuudet->SetAlign(alClient);
  Ominaisuudet->SetBevelOuter(bvNone);
  Ominaisuudet->SetParent(Pohja);
  Ominaisuudet->OnResize = [this](TObject* s) { FormResize(s); };
  InfoPanel = new TPanel(this);
  InfoPanel->SetName(QStringLiteral("InfoPanel"));
  InfoPanel->SetCaption(QString());
  InfoPanel->SetAlign(alBottom);
  InfoPanel->SetHeight(ScaleByDpi(120));
  InfoPanel->SetBevelOuter(bvNone);
  InfoPanel->SetParent(Ominaisuudet);
  UseitaInfoPanel = new TPanel(this);
  UseitaInfoPanel->SetName(QStringLiteral("UseitaInfoPanel"));
  UseitaInfoPanel->SetCaption(QString());
  UseitaInfoPanel->SetAlign(alClient);
  UseitaInfoPanel->SetBevelOuter(bvNone);
  UseitaInfoPanel->SetVisible(false);
  UseitaInfoPanel->SetParent(InfoPanel);

  ResCtrl = new TQuorPageControl(this);
  ResCtrl->SetName(QStringLiteral("ResCtrl"));
  ResCtrl->SetBounds(0, 0, ResTausta->Width(), ScaleByDpi(300));
  ResCtrl->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  ResCtrl->SetParent(ResTausta);
  ResCtrl->OnChange = [this](TObject* s) { ResCtrlChange(s); };
  auto sivu = [this](const char* Nimi) {
    auto* t = new TTabSheet(this);
    t->SetName(QString::fromLatin1(Nimi));
    t->SetPageControl(ResCtrl);
    return t;
  };
  // The order of these five calls fixes the page indices 0 to 4. ResCtrlTabFont turns them into
  // resource types with the table 2, 3, 5, 4, 1, and EditoriResTabi remembers them, so a new page
  // or another order has to be followed there.
  TabOpet = sivu("TabOpet");
  TabHuoneet = sivu("TabHuoneet");
  TabHenkilot = sivu("TabHenkilot");
  TabMuut = sivu("TabMuut");
  TabOpp = sivu("TabOpp");
  VainVapaat = new TCheckBox(this);
  VainVapaat->SetName(QStringLiteral("VainVapaat"));
  // The top is 0 here and for the next two controls, because AsetaResurssiPaneeli stacks them from
  // the bottom of the panel according to which are visible.
  VainVapaat->SetBounds(ScaleByDpi(4), 0, ScaleByDpi(290), ScaleByDpi(17));
  VainVapaat->SetAnchors(TAnchors{akLeft, akBottom});
  VainVapaat->SetParent(ResTausta);
  VainVapaat->OnClick = [this](TObject* s) { VainVapaatClick(s); };
  VainJosTilaa = new TCheckBox(this);
  VainJosTilaa->SetName(QStringLiteral("VainJosTilaa"));
  VainJosTilaa->SetBounds(ScaleByDpi(4), 0, ScaleByDpi(290), ScaleByDpi(17));
  VainJosTilaa->SetAnchors(TAnchors{akLeft, akBottom});
  VainJosTilaa->SetParent(ResTausta);
  VainJosTilaa->OnClick = [this](TObject* s) { VainVapaatClick(s); };
  SelkarHakuLbl = new TLabel(this);
  SelkarHakuLbl->SetName(QStringLiteral("SelkarHakuLbl"));
  SelkarHakuLbl->SetCaption(QStringLiteral("Rajaa Selkarin haulla..."));
  SelkarHakuLbl->SetBounds(ScaleByDpi(6), 0, ScaleByDpi(200), ScaleByDpi(15));
  SelkarHakuLbl->SetParent(ResTausta);
  SelkarHakuLbl->OnClick = [this](TObject* s) { SelkarHakuClick(s); };
  FormCreate();
}

TEditori::~TEditori() {
  // Each field is cleared before its window goes.
  for (TForm** f : {&FToistetutForm, &FKaikkiPalkitForm, &FOppLasnaolotForm}) {
    TForm* ikkuna = *f;
    *f = nullptr;
    delete ikkuna;
  }
  // Called with false, it frees the records but leaves the fields alone, which need no repainting
  // in a window that is going away.
  VapautaTiedot(false);
  ClearKetjut();
  delete FPalkkiInfoGrid;
  FPalkkiInfoGrid = nullptr;
  // The update registration holds handlers that capture this window, so it is freed here;
  // otherwise the next model change would call into a destroyed object.
  if (FUpdate)
    if (TVakriUpdateTimer* ut = VakriUpdateTimer()) ut->FreeUpdateOlio(this);
  if (GEditori == this) GEditori = nullptr;
}

void TEditori::FormCreate() {
  // While this is false, MuutosAlkaa ignores model changes, MuutosPaattyi only lays the window out
  // and ResCtrlChange does not overwrite the remembered page. FormShow sets it once the content is
  // in place.
  FInitDone = false;
  Ok->SetCaption(LocText(3809, QStringLiteral("Tallenna ja poistu")));
  Cancel->SetCaption(LocText(4, QStringLiteral("Sulje")));
  OkOpen->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  ResurssienTiedotTab->SetCaption(LocText(10475, QStringLiteral("Tunnin opettajakohtaiset tiedot")));
  SijoituksetTab->SetCaption(LocText(8145, QStringLiteral("Muokattavat sijoitukset")));
  TabOpet->SetCaption(LocText(6, QStringLiteral("Opettajat")));
  TabHuoneet->SetCaption(LocText(19, QStringLiteral("Opetustilat")));
  TabHenkilot->SetCaption(LocText(41, QStringLiteral("Henkilökunta")));
  TabMuut->SetCaption(LocText(238, QStringLiteral("Muut")));
  TabOpp->SetCaption(LocText(9, QStringLiteral("Opiskelijat")));
  VainVapaat->SetCaption(LocText(3810, QStringLiteral("Näytä vain vapaat resurssit")));
  VainJosTilaa->SetCaption(LocText(6977, QStringLiteral("Näytä vain opetustilat, joissa tarpeeksi paikkoja")));
  ToiminnotMenu->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  TallennaMenu->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  TallennaJaPoistuMenu->SetCaption(LocText(3809, QStringLiteral("Tallenna ja poistu")));
  SuljeMenu->SetCaption(LocText(4, QStringLiteral("Sulje")));
  NaytaMenu->SetCaption(LocText(18, QStringLiteral("Näytä")));
  ToistokaavaMenu->SetCaption(LocText(8855, QStringLiteral("Palkin toistuvat sijoitukset")) + QStringLiteral("..."));
  KaikkiPalkitMenu->SetCaption(LocText(9562, QStringLiteral("Ryhmän kaikki tunnit")) + QStringLiteral("..."));
  OppLasnaolotMenu->SetCaption(LocText(10190, QStringLiteral("Opiskelijoiden läsnäolot tunneilla")) +
                               QStringLiteral("..."));
  InfoPaneeliMenu->SetCaption(LocText(9310, QStringLiteral("Infopaneeli")));
  MuistiinpanotMenu->SetCaption(LocText(8854, QStringLiteral("Muistiinpanot/kommentit")));
  ResurssienTiedotMenu->SetCaption(LocText(10475, QStringLiteral("Tunnin opettajakohtaiset tiedot")));
  SijoituksetMenu->SetCaption(LocText(8145, QStringLiteral("Muokattavat sijoitukset")));
  AsetuksetMenu->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  IdenticalMenu->SetCaption(LocText(10191, QStringLiteral("Salli vain identtisten tuntien muokkaus massana (oletus)")));
  NotIdenticalMenu->SetCaption(LocText(10187, QStringLiteral("Salli muokkaus vaikka tuntien tiedoissa on eroja")));
  LisatoiminnotMenu->SetCaption(LocText(97, QStringLiteral("Lisätoiminnot")));
  KopioiMenu->SetCaption(LocText(7470, QStringLiteral("Kopioi ryhmän tiedot leikepöydälle")) + QStringLiteral("..."));
  LiitaMenu->SetCaption(LocText(7471, QStringLiteral("Liitä ryhmän tiedot leikepöydältä")));
  PopupMuokkaaVaikkaEroja->SetCaption(LocText(10494, QStringLiteral("Muokkaa kenttää")) + QStringLiteral("..."));

  Pohja->SetOnGetTabFont([this](TColor& c, TFontStyles& s, int i) { PohjaTabFont(c, s, i); });
  ResCtrl->SetOnGetTabFont([this](TColor& c, TFontStyles& s, int i) { ResCtrlTabFont(c, s, i); });
  AlaPohja->SetOnGetTabFont([this](TColor& c, TFontStyles& s, int i) { AlaPohjaTabFont(c, s, i); });

  // These lists hold plain pointers and delete nothing themselves: ClearKetjut frees the chains,
  // VapautaTiedot the two sets of records, and PalautaKeskeneraiset the temporary ones.
  FKetjut = std::make_unique<TSafeTList>();
  FEditTiedot = std::make_unique<TSafeTList>();
  FOrigTiedot = std::make_unique<TSafeTList>();
  FTempTiedot = std::make_unique<TSafeTList>();
  FMuutokset = std::make_unique<TMuutokset>();
  FPaalHerjatut = std::make_unique<TSafeTList>();
  FPaalTunnisteet = std::make_unique<TSafeStringList>();
  FSijoitukset = std::make_unique<TSafeTList>();

  FRuokaOhje = new TSpeechBubbleControl(this);
  FRuokaOhje->SetParent(Ominaisuudet);
  FRuokaOhje->SetMargin(4);
  FRuokaOhje->SetBubbleSize(3);
  FRuokaOhje->SetBubblePosition(5);
  FRuokaOhje->SetBubbleDirection(bdLeft);
  FRuokaOhje->SetTextAligment(taCenter);
  FRuokaOhje->Font()->SetColor(clGray);
  FRuokaOhje->Font()->SetSize(7);
  FRuokaOhje->Font()->SetStyle(TFontStyles{fsItalic});
  FRuokaOhje->SetAutoWidth(true);
  FRuokaOhje->SetAutoHeight(true);
  FRuokaOhje->SetAnchors(TAnchors{akTop, akRight});
  FRuokaOhje->SetVisible(false);
  FMassaOhje = new TSpeechBubbleControl(this);
  FMassaOhje->SetParent(MassaInfoPanel);
  FMassaOhje->SetBubbleDirection(bdBottom);
  FMassaOhje->Font()->SetColor(clRed);
  FMassaOhje->Font()->SetStyle(TFontStyles{fsItalic});
  FMassaOhje->SetAutoWidth(true);
  FMassaOhje->SetAutoHeight(true);
  FMassaOhje->SetMargin(4);
  FMassaOhje->SetTextAligment(taCenter);
  FMassaOhje->SetLeft(1);
  FMassaOhje->SetTop(1);
  FUseitaOhje = new TSpeechBubbleControl(this);
  FUseitaOhje->SetParent(UseitaInfoPanel);
  FUseitaOhje->SetIcon(32516);
  FUseitaOhje->SetBubbleDirection(bdTop);
  FUseitaOhje->Font()->SetColor(clRed);
  FUseitaOhje->Font()->SetSize(9);
  FUseitaOhje->SetAutoHeight(true);
  FUseitaOhje->SetTextAligment(taLeftJustify);
  FUseitaOhje->SetBounds(ScaleByDpi(10), 1, std::max(ScaleByDpi(50), UseitaInfoPanel->Width() - ScaleByDpi(20)),
                         ScaleByDpi(40));
  FUseitaOhje->SetAnchors(TAnchors{akLeft, akTop, akRight});

  // The service may give no dialog, so the code that uses FToistoDlg tests it first; without it
  // the question about recurring placements is not asked.
  FToistoDlg.reset(VakriPalvelut().LuoToistokaavaKysely(this));
  if (FToistoDlg) {
    FToistoDlg->SetParentForm(this);
    FToistoDlg->SetMoodi(0);
  }

  FCloseOk = false;
  // Until LataaKetjut has compared the bars they count as identical, and Ketju() then simply takes
  // the first chain.
  FIdentical = true;
  FEdKetju = nullptr;
  Cancel->SetLeft(Alapaneeli->ClientWidth() - Cancel->Width() - ScaleByDpi(5));
  Cancel->SetAnchors(TAnchors{akTop, akRight});
  Constraints().SetMinWidth(ScaleByDpi(600));
  for (TQuorPageControl* p : {AlaPohja, ResCtrl}) p->SetDefaultFontStyle(TFontStyles{fsBold});
  Pohja->SetDefaultFontStyle(TFontStyles{fsBold});
}

// ===========================================================================
// Properties
// ===========================================================================

TPalkkiKetju* TEditori::Ketju() const {
  // Picks the chain whose values the window shows. Identical chains are interchangeable, so the
  // first will do. Otherwise it is the first with a positive JarjLkm that the user has not left
  // out; when none qualifies the first is used after all. The result is thus null only when there
  // are no chains.
  if (!FKetjut || FKetjut->Count() == 0) return nullptr;
  if (FIdentical) return KetjuOf(FKetjut.get(), 0);
  for (int i = 0; i < FKetjut->Count(); ++i) {
    TPalkkiKetju* k = KetjuOf(FKetjut.get(), i);
    if (k->JarjLkm() > 0 && !Ohitettu(k->SijPalkki())) return k;
  }
  return KetjuOf(FKetjut.get(), 0);
}

void TEditori::SetKoulu(TVakriKoulu* Value) {
  // Registers for model changes on the first call and again when the school changes, freeing the
  // earlier registration first so that one change does not run the handlers twice.
  if (FKoulu != Value || !FUpdate) {
    if (TVakriUpdateTimer* ut = VakriUpdateTimer()) {
      if (FUpdate) ut->FreeUpdateOlio(this);
      FUpdate = ut->AddUpdateOlio(this);
      FUpdate->OnBeforeChange = [this](TObject*) { MuutosAlkaa(); };
      FUpdate->OnAfterChange = [this](TObject*) { MuutosPaattyi(); };
    }
  }
  FKoulu = Value;
  // The grids are made when the window is first shown, so they are null on an earlier call.
  // LuoKontrollit gives them the school itself.
  for (TNaytaTiedotCtrl* g : Gridit())
    if (g) g->SetKoulu(Value);
  if (FSijoituksetCtrl) FSijoituksetCtrl->SetKoulu(Value);
  if (FResurssienTiedotCtrl) FResurssienTiedotCtrl->SetKoulu(Value);
  if (FPalkkiInfoGrid) FPalkkiInfoGrid->SetKoulu(Value);
  if (TEditoriCopyDlg* d = EditoriCopyDlg()) d->SetKoulu(Value);
  LueMenuAsetukset();
}

// May be called before the placement grid exists; LuoKontrollit then reads the period from FJakso.
void TEditori::SetActiveJakso(TJakso* Value) {
  FJakso = Value;
  // The bar grid's durations are told in the period's system.
  if (FSijoituksetCtrl) FSijoituksetCtrl->SetSelectedJJarj(Value ? Value->JaksoJarj() : nullptr);
}

// When the bars differ there is no single bar the grids could show details for, so they get null
// instead.
void TEditori::SetActivePalkki(TPalkki* Value) {
  FActivePalkki = Value;
  for (TNaytaTiedotCtrl* g : Gridit())
    if (g) g->SetSelectedAliOlio(FIdentical ? Value : nullptr);
}

TEditoriTiedot* TEditori::EditData(int Tab) const { return TiedotOf(FEditTiedot.get(), Tab); }
TEditoriTiedot* TEditori::OrigData(int Tab) const { return TiedotOf(FOrigTiedot.get(), Tab); }

int TEditori::AktiivinenTabi() const { return Pohja->Tabs()->Count() > 0 ? Pohja->TabIndex() : -1; }

TNaytaTiedotCtrl* TEditori::ResurssiGrid(int Tyyppi) const {
  // Gives null for an unknown type and also before LuoKontrollit has made the grids.
  switch (Tyyppi) {
    case vakrityyppi::Oppilas: return FOppTiedot;
    case vakrityyppi::Opettaja: return FOpeTiedot;
    case vakrityyppi::Huone: return FHneTiedot;
    case vakrityyppi::MuuResurssi: return FMuuTiedot;
    case vakrityyppi::Henkilokunta: return FHloTiedot;
    default: return nullptr;
  }
}

// A tick in the placement grid means "leave this one out": SijoituksetCheckClick copies the ticks
// to the disabled list that is read here. A null bar, or no grid yet, counts as not left out.
bool TEditori::Ohitettu(TPalkki* Palkki) const {
  return Palkki && FSijoituksetCtrl && FSijoituksetCtrl->DisabledLista()->IndexOf(VakriItem(Palkki)) >= 0;
}

// The order is that of the resource pages. The entries are null until LuoKontrollit has run, so
// callers that can run earlier test each one.
QList<TNaytaTiedotCtrl*> TEditori::Gridit() const { return {FOpeTiedot, FHneTiedot, FHloTiedot, FMuuTiedot, FOppTiedot}; }

QList<TCaptionControl*> TEditori::Kentat() const {
  return {FEditKurssi, FEditSTyyppi, FEditKTyyppi, FEditRyhTunnus, FEditPalTunnus,
          FEditTAMoodi, FEditAlkaaMyohemmin, FEditLisatietoja, FEditMuistiinpanot};
}

// ===========================================================================
// Loading
// ===========================================================================

void TEditori::OtaKetjut(TSafeTList* Uudet) {
  // Moves the chains: the source list is emptied without deleting, so each chain has one owner
  // afterwards.
  for (int i = 0; i < Uudet->Count(); ++i) FKetjut->Add(Uudet->Items(i));
  Uudet->Clear();
}

// Deletes the chains and clears the two pointers that may refer to them or to their bars. Ketju()
// gives null until new chains are taken in.
void TEditori::ClearKetjut() {
  if (FKetjut)
    for (int i = FKetjut->Count() - 1; i >= 0; --i) delete KetjuOf(FKetjut.get(), i);
  if (FKetjut) FKetjut->Clear();
  FEdKetju = nullptr;
  FActivePalkki = nullptr;
}

// Frees both records of every tab together, since they are paired by index. With Kaikki false the
// fields keep their tags, which a reload needs for fields opened in spite of differences.
void TEditori::VapautaTiedot(bool Kaikki) {
  for (TSafeTList* l : {FEditTiedot.get(), FOrigTiedot.get()}) {
    if (!l) continue;
    for (int i = 0; i < l->Count(); ++i) delete TiedotOf(l, i);
    l->Clear();
  }
  TyhjaaMuutokset(Kaikki);
}

void TEditori::TyhjaaMuutokset(bool Kaikki) {
  FOpet = FTilat = FHlot = FMuut = FOpp = false;
  if (FMuutokset) FMuutokset->Clear();
  if (Undo) Undo->SetTag(0);
  if (FResurssienTiedotCtrl) FResurssienTiedotCtrl->TyhjaaTiedot();
  if (!Kaikki) return;
  for (TCaptionControl* c : Kentat()) {
    if (!c) continue;
    // A field's tag is 0 normally, 1 when it was disabled because the bars differ, and 2 when the
    // user chose to edit it all the same. Clearing it ends that choice, and DataSaved makes the
    // shown value count as unchanged.
    c->SetTag(0);
    c->DataSaved();
    c->Invalidate();
  }
}

// Takes chains and bars mixed in one list and leaves out the placements the user has skipped. With
// none or one left the answer is true.
bool TEditori::KaikkiIdenttisia(TSafeTList* Lista) const {
  std::vector<TPalkki*> palkit;
  for (int i = 0; Lista && i < Lista->Count(); ++i) {
    auto* o = static_cast<TObject*>(Lista->Items(i));
    TPalkki* p = nullptr;
    if (auto* k = dynamic_cast<TPalkkiKetju*>(o))
      p = k->SijPalkki();
    else if (auto* b = dynamic_cast<TPalkki*>(o))
      p = b->FirstPalkki();
    if (!p || Ohitettu(p)) continue;
    // A virtual placement is judged by the bar it links to. A checksum of 0 is taken as not yet
    // calculated, so it is worked out before the comparison.
    if (p->IsVirtSijoitus() && p->VirtualLink) p = p->VirtualLink;
    if (p->Crc() == 0) p->LaskeCrc();
    palkit.push_back(p);
  }
  // Comparing neighbours is enough: if the first equals the second and the second the third, all
  // three are equal.
  for (size_t i = 1; i < palkit.size(); ++i)
    if (palkit[i - 1]->Crc() != palkit[i]->Crc()) return false;
  return true;
}

void TEditori::TaytaTiedot(TEditoriTiedot*& Tiedot, TPalkki* Palkki, bool Uudelleen) {
  // Tells TaytaEditoriTiedot which fields are open for editing in spite of differences (tag 2), so
  // that a refill can treat them apart from the rest. Before the controls exist the fields are
  // null and count as not open.
  TEditoriPidettavat p;
  auto tag2 = [](TCaptionControl* c) { return c && c->Tag() == 2; };
  p.Kurssi = tag2(FEditKurssi);
  p.RyhmaTunnus = tag2(FEditRyhTunnus);
  p.Kurssityyppi = tag2(FEditKTyyppi);
  p.Sijoitustyyppi = tag2(FEditSTyyppi);
  p.TAMoodi = tag2(FEditTAMoodi);
  p.Tunnus = tag2(FEditPalTunnus);
  p.Lisatietoja = tag2(FEditLisatietoja);
  p.Muistiinpanot = tag2(FEditMuistiinpanot);
  TaytaEditoriTiedot(*Tiedot, Palkki, Uudelleen, FVarattu, p);
}

void TEditori::LataaKetjut() {
  FEdKetju = Ketju();
  FActive.TabIndex = -1;
  if (FMuutokset) FMuutokset->Clear();
  // Settled before Ketju() is asked again on the next line, because the choice of chain depends on
  // it.
  FIdentical = KaikkiIdenttisia(FKetjut.get());
  TPalkkiKetju* k = Ketju();
  if (k) {
    TPalkki* sp = k->SijPalkki() ? k->SijPalkki() : k->OrigPalkki();
    FVarattu = sp && sp->IsVaraus();
    FOpetusta = sp && sp->IsOpetusta();
    FMuutaTyota = sp && sp->IsMuutaTyota();
    // Differing bars get one record and one tab, which stands for all of them. Surplus tabs are
    // deleted from index 1, so the first survives.
    const int n = FIdentical ? k->PalkkiPalat()->Count() : 1;
    while (Pohja->Tabs()->Count() > std::max(1, n)) Pohja->Tabs()->Delete(1);
    SetActivePalkki(sp);
    // False keeps the fields' tags, which TaytaTiedot reads a few lines further on.
    VapautaTiedot(false);
    for (int i = 0; i < n && i < k->PalkkiPalat()->Count(); ++i) {
      // The first match wins, by bar index or by group, since it sets TabIndex and clears RyhmaId,
      // after which neither test can hold. Looking for bar 12 of group 7 among bar 10 of group 5
      // and bar 11 of group 7, the second piece matches by its group, so tab 1 opens and PalkkiId
      // becomes 11.
      TPalkki* p = k->Pala(i);
      if ((FActive.TabIndex == -1 && p->Idx() == FActive.PalkkiId) ||
          (FActive.RyhmaId != 0 && p->Ryhma() && FActive.RyhmaId == p->Ryhma()->Idx())) {
        FActive.TabIndex = i;
        FActive.PalkkiId = p->Idx();
        FActive.RyhmaId = 0;
      }
      QString teksti = LocText(132, QStringLiteral("(useita)"));
      if (FIdentical) {
        teksti = p->SingleCaption();
        if (p->Ryhma()) teksti += p->Ryhma()->NimettyRyhmaCaption();
      }
      if (i < Pohja->Tabs()->Count())
        Pohja->Tabs()->SetStrings(i, teksti);
      else
        Pohja->Tabs()->Add(teksti);
      // The loaded record is a clone of the edited one, so the pair starts out equal and any later
      // difference is an edit. PalkkiIdx ties both to their bar, also after the bars have been
      // read again.
      auto* t = new TEditoriTiedot(FKoulu);
      TaytaTiedot(t, p, false);
      t->PalkkiIdx = p->Idx();
      FEditTiedot->Add(t);
      FOrigTiedot->Add(t->Kloonaa());
    }
    if (FActive.TabIndex == -1) {
      FActive.TabIndex = 0;
      if (!FChangeSave) FActive.PalkkiId = 0;
    }
    Pohja->SetTabIndex(FActive.TabIndex);
    if (FEditKTyyppi) {
      const QString c = FOpetusta ? LocText(93, QStringLiteral("Kurssityyppi"))
                                  : LocText(6568, QStringLiteral("Tehtävän tyyppi"));
      if (FEditKTyyppi->Caption() != c) FEditKTyyppi->SetCaption(c);
    }
    ResCtrlChange(nullptr);
  } else {
    SetActivePalkki(nullptr);
    while (Pohja->Tabs()->Count() > 1) Pohja->Tabs()->Delete(1);
    if (Pohja->Tabs()->Count() == 0) Pohja->Tabs()->Add(QString());
    Pohja->Tabs()->SetStrings(0, QString());
  }
  // Run with and without chains: with none it disables the fields and empties the grids.
  AsetaKenttienTilat();
  PaivitaOtsikko();
}

void TEditori::LataaUudelleen() {
  LataaKetjut();
  TaytaResurssienTiedot(false);
  TaytaSijoitukset(false);
  PaivitaMassaInfo();
}

// Tells AvaaEditori whether the request differs from what is shown. Index 0 asks for no particular
// bar and is not compared. An empty request counts as a change, because the window then has to be
// emptied, and so do the same chains in another order, since they are compared pair by pair.
bool TEditori::Muuttunut(TSafeTList* Uudet, uint32_t UusiPalkkiIdx, TJakso* UusiJakso) {
  if (OminaisuudetMuuttuneet()) return true;
  if (UusiPalkkiIdx != 0 && UusiPalkkiIdx != FActive.PalkkiId) return true;
  if (UusiJakso != FJakso) return true;
  if (!Uudet || Uudet->Count() == 0 || Uudet->Count() != FKetjut->Count()) return true;
  for (int i = 0; i < Uudet->Count(); ++i) {
    TPalkki* a = KetjuOf(Uudet, i)->SijPalkki();
    TPalkki* b = KetjuOf(FKetjut.get(), i)->SijPalkki();
    if (OlioIdx(a) != OlioIdx(b)) return true;
  }
  return false;
}

// Returns 0 when there is nothing to save, 6 for yes, 7 for no and 2 for cancel. With VainKyllaEi
// the question has no cancel button.
int TEditori::KysyTallennus(bool VainKyllaEi) {
  // What is being typed in the per-lesson grid counts as an edit.
  if (FResurssienTiedotCtrl && FResurssienTiedotCtrl->Edit()) FResurssienTiedotCtrl->TallennaEdit(nullptr);
  bool muutoksia = false;
  // The other tabs are judged by comparing their records. The tab in front is judged by its fields
  // and tick flags through IsMuutoksia, which also covers the rows per teacher.
  const int akt = AktiivinenTabi();
  for (int i = 0; i < FEditTiedot->Count() && !muutoksia; ++i)
    if (i != akt && TiedotMuuttuneet(OrigData(i), EditData(i))) muutoksia = true;
  if (!muutoksia) muutoksia = IsMuutoksia();
  if (!muutoksia) return 0;
  if (FKetjut->Count() > 0) {
    const int v = OptionRequest(LocText(3804, QStringLiteral("Tallennetaanko opetustietojen muutokset?")),
                                LocText(36, QStringLiteral("Tallennetaanko?")), nullptr, 0,
                                VainKyllaEi ? rqYesNo : rqYesNoCancel, false, 32514,
                                Screen ? Screen->ActiveForm() : nullptr);
    // OptionRequest gives 0 or more for yes and -1 for no; anything else is taken as a cancel.
    if (v >= 0) return 6;
    return v == -1 ? 7 : 2;
  }
  // There are edits but no chains left, as after MuutosPaattyi has failed to find the bars again.
  // The edits have nowhere to go, so they are dropped, the user is told, and the result is a no.
  TyhjaaMuutokset(true);
  ShowIconMessage(LocText(3806, QStringLiteral("Muokkaamaasi palkkia ei enää löytynyt.#13#10Todennäköisesti toinen "
                                               "käyttäjä on muokannut sitä. Tietoja ei tallennettu."))
                      .replace(QStringLiteral("#13#10"), QStringLiteral("\r\n")),
                  LocText(3805, QStringLiteral("Opetustiedot")), 32516, Screen ? Screen->ActiveForm() : nullptr);
  return 7;
}

void TEditori::TyhjaaHerjatut() {
  FPaalHerjatut->Clear();
  FPaalTunnisteet->Clear();
}

void TEditori::Nollaa(bool Tyhjaa) {
  // A failed save leaves the window as it was, with its edits. In the other cases the contents are
  // dropped below.
  if (KysyTallennus(true) == 6 && !Tallenna(OkOpen)) return;
  TyhjaaMuutokset(true);
  ClearKetjut();
  VapautaTiedot(false);
  TyhjaaHerjatut();
  // With Tyhjaa false the caller loads new chains straight away, so the window is not drawn empty
  // in between.
  if (!Tyhjaa) return;
  // With no chains this takes the empty branch: one blank tab, fields disabled and the plain
  // title.
  LataaKetjut();
  CheckRuokaControls();
  PaivitaInfo();
  TaytaSijoitukset(true);
  TaytaResurssienTiedot(false);
  PaivitaMassaInfo();
  Ok->SetEnabled(false);
  OkOpen->SetEnabled(false);
  if (FPalkkiInfoGrid) FPalkkiInfoGrid->SetAutoScroll(true);
  PiirraValilehdet(nullptr);
}

void TEditori::PaivitaOtsikko() {
  // The title is built from what is known. One chain in period "2" at "Ma 8" gives "Palkkien
  // opetustiedot  (2:  Ma 8)"; with several chains there is just the note that there are many,
  // without a time.
  const QString perus = LocText(3803, QStringLiteral("Palkkien opetustiedot"));
  QString jaksot, aika;
  if (TPalkkiKetju* k = Ketju()) {
    if (FKetjut->Count() == 1) {
      jaksot = k->KetjunJaksotCaption();
      if (TPalkki* sp = k->SijPalkki()) {
        std::unique_ptr<TSafeTList> j = k->KetjunJaksot();
        aika = SijoitusAikaCaption(sp, j && j->Count() == 1 ? 3 : 2);
      }
    } else {
      jaksot = LocText(3797, QStringLiteral("Useita sijoituksia"));
    }
  }
  if (!jaksot.isEmpty() && !aika.isEmpty())
    SetCaption(QStringLiteral("%1  (%2:  %3)").arg(perus, jaksot, aika));
  else if (!jaksot.isEmpty() || !aika.isEmpty())
    SetCaption(QStringLiteral("%1  (%2)").arg(perus, jaksot.isEmpty() ? aika : jaksot));
  else
    SetCaption(perus);
}

// For use when the given view must no longer serve as the source of the bars. The pointer is
// cleared before the window is emptied, so that a later model change finds no view to ask and does
// not load from it.
void TEditori::CheckParentCtrl(TObject* Ctrl) {
  if (Ctrl != FParentCtrl) return;
  FParentCtrl = nullptr;
  Nollaa(true);
}

void TEditori::MuutosAlkaa() {
  if (!FInitDone || !Ketju()) return;
  FActive.Kontrolli = nullptr;
  // The focus may sit in a part inside a field, so the search climbs the parents to the field
  // itself. PohjaChange gives the focus back after the reload.
  for (TControl* c = ActiveControl(); c; c = c->Parent())
    if (auto* q = dynamic_cast<TQuorEdit*>(c)) {
      FActive.Kontrolli = q;
      break;
    }
  TPalkkiKetju* k = Ketju();
  // With no bar chosen yet, the first piece is remembered, or the original bar when the chain has
  // no ordered pieces. The group is noted as well, because LataaKetjut can find the tab by it when
  // the bar comes back under another index.
  if (FActive.PalkkiId == 0) {
    TPalkki* p = k->JarjLkm() > 0 && k->PalkkiPalat()->Count() > 0 ? k->Pala(0) : k->OrigPalkki();
    FActive.PalkkiId = OlioIdx(p);
  }
  TPalkki* p = FKoulu ? FKoulu->FindPalkki(FActive.PalkkiId) : nullptr;
  FActive.RyhmaId = p && p->Ryhma() ? p->Ryhma()->Idx() : 0;
  // Taken before the grid and the records are told of the change, while the rows still point to
  // valid objects.
  OtaResurssienTiedotTalteen();
  FMuutosKaynnissa = true;
  if (FResurssienTiedotCtrl) FResurssienTiedotCtrl->HandleBeforeChange(this);
  for (TSafeTList* l : {FEditTiedot.get(), FOrigTiedot.get()})
    for (int i = 0; i < l->Count(); ++i) TiedotOf(l, i)->HandleBeforeChange(this);
  // Moves what is in the controls to the edited record, so that text typed just before the change
  // is among the edits carried over.
  TallennaKontrollit();
}

// The pending per-teacher rows are kept by index: their objects may go
// with the change.
void TEditori::OtaResurssienTiedotTalteen() {
  FResurssienTiedotTemp.clear();
  if (!FResurssienTiedotCtrl) return;
  TSafeTList* rivit = FResurssienTiedotCtrl->Tiedot();
  for (int i = 0; i < rivit->Count(); ++i) {
    auto* t = static_cast<TPalkinResurssinTieto*>(rivit->Items(i));
    // Only indices and plain values are stored. The billing identifiers become one text joined
    // with "^", and PalautaKeskeneraiset splits it with the same sign.
    FResurssienTiedotTemp.push_back({OlioIdx(t->Resurssi()), OlioIdx(t->KurssiTyyppi()), OlioIdx(t->SijoitusTyyppi()),
                                     t->Laskutunniste(TVakriLaskuTunnisteet({all}), QStringLiteral("^")),
                                     t->TAMoodi()});
  }
}

void TEditori::MuutosPaattyi() {
  if (!FInitDone) {
    FormResize(this);
    return;
  }
  FUpdateKesken = true;
  // The chains refer to bars as they were before the change, so they are dropped and built again
  // from the view's current selection.
  ClearKetjut();
  // A closing save is under way and the window is about to go, so the reload is left out. The flag
  // serves one round.
  if (FFormSuljetaan) {
    FFormSuljetaan = false;
  } else {
    if (FParentCtrl) {
      HaeEditoitavat();
      PaivitaUndo();
    }
    if (FParentCtrl && FKetjut->Count() > 0) {
      // The order is essential: the differences are worked out while the old records exist, then
      // those are freed, new ones are loaded from the changed bars, and the differences are laid
      // on top.
      TallennaKeskeneraiset();
      VapautaTiedot(false);
      LataaKetjut();
      PalautaKeskeneraiset();
      CheckRuokaControls();
      PaivitaInfo();
      TaytaResurssienTiedot(false);
      TaytaSijoitukset(false);
      PaivitaMassaInfo();
      PohjaChange(nullptr);
      // Comes after PohjaChange, which through ListaTabChange brings up to date the list of booked
      // resources that the warning looks in.
      VaroitaVarautuneista();
    } else {
      // The records' objects are looked up again before they are compared.
      for (TSafeTList* l : {FEditTiedot.get(), FOrigTiedot.get()})
        for (int i = 0; i < l->Count(); ++i) TiedotOf(l, i)->HandleAfterChange(this);
      // Since there are no chains, unsaved edits make KysyTallennus tell the user that the bar is
      // gone instead of asking.
      Nollaa(true);
    }
  }
  // The grid's open cell edit is found again by its teacher's index, or
  // ended when the teacher went.
  if (FMuutosKaynnissa && FResurssienTiedotCtrl) FResurssienTiedotCtrl->HandleAfterChange(this);
  FResurssienTiedotTemp.clear();
  FMuutosKaynnissa = false;
  FActive.RyhmaId = 0;
  // Lowered before the final redraw, because PiirraValilehdet does nothing while it is set.
  FUpdateKesken = false;
  PiirraValilehdet(nullptr);
}

void TEditori::HaeEditoitavat() {
  if (!FParentCtrl) return;
  std::unique_ptr<TSafeTList> l;
  // A timetable grid lists its own bars, and other views are asked through the services. Either
  // way the list is owned here, and a null one is replaced by an empty one.
  if (auto* r = dynamic_cast<TCustomRyhCtrl*>(FParentCtrl)) {
    l.reset(r->GetEditoitavat());
  } else {
    l.reset(VakriPalvelut().EditorinEditoitavat(FParentCtrl));
  }
  if (!l) l = std::make_unique<TSafeTList>();
  const bool identtiset = KaikkiIdenttisia(l.get());
  // In the setting that allows only identical lessons, a selection that has come to differ gives
  // no chains, and MuutosPaattyi then empties the window.
  if (VainIdenttisetMassana() && !identtiset) return;
  FIdentical = identtiset;
  SetActivePalkki(nullptr);
  for (int i = 0; i < l->Count(); ++i)
    if (TPalkkiKetju* k = LuoEditoriKetju(static_cast<TObject*>(l->Items(i)), FJarjestys)) FKetjut->Add(k);
  // The scope the user chose earlier is still in FToistoLaajuus, so the recurring placements come
  // back without a new question.
  LisaaToistetutKetjut(FKetjut.get());
}

void TEditori::TallennaKeskeneraiset() {
  for (int i = 0; i < FEditTiedot->Count(); ++i) {
    TEditoriTiedot* E = EditData(i);
    TEditoriTiedot* O = OrigData(i);
    if (!E || !O) continue;
    E->HandleAfterChange(this);
    O->HandleAfterChange(this);
    // The temporary record holds just what differs between loaded and edited. During a save the
    // loaded record is compared with itself, which leaves nothing to restore, because the edits
    // have gone to the server.
    FTempTiedot->Add(FTallennusKesken ? O->Muutetut(O) : O->Muutetut(E));
  }
  // Loading resets the Undo button's tag, which tells which way the button works, so it is kept
  // here and put back by PalautaKeskeneraiset.
  FTempTag = Undo->Tag();
  // Rows taken before the change stand only while they are still pending
  // (a save or a reset in between dropped them).
  if (FTallennusKesken || !FResurssienTiedotCtrl || !FResurssienTiedotCtrl->Muutoksia())
    FResurssienTiedotTemp.clear();
}

// Puts the differences kept by TallennaKeskeneraiset into the newly loaded records and returns
// whether anything was put back. A value the server has meanwhile made equal to the edit counts as
// no change.
bool TEditori::PalautaKeskeneraiset() {
  bool palautettu = false;
  auto paalla = [](TCaptionControl* c) { return c && c->EnabledStatus(); };
  for (int i = 0; i < FEditTiedot->Count(); ++i) {
    TEditoriTiedot* E = EditData(i);
    TEditoriTiedot* D = nullptr;
    // Records are paired by bar index and not by position, as the change may have added, removed
    // or reordered the pieces. A piece without a match keeps its loaded values.
    for (int j = 0; j < FTempTiedot->Count() && !D; ++j)
      if (TiedotOf(FTempTiedot.get(), j)->PalkkiIdx == E->PalkkiIdx) D = TiedotOf(FTempTiedot.get(), j);
    if (!D) continue;
    // Skips a field that is disabled after the reload, a value marked as untouched and a value
    // equal to the loaded one. What remains is a real edit and is written to the record.
    auto luku = [&](TCaptionControl* c, uint32_t Arvo, uint32_t& Kohde) {
      if (paalla(c) && Arvo != EditoriEiMuutosta && Arvo != Kohde) {
        Kohde = Arvo;
        palautettu = true;
      }
    };
    auto teksti = [&](TCaptionControl* c, const QString& Arvo, QString& Kohde) {
      if (paalla(c) && Arvo != EditoriEiDataa && Arvo != Kohde) {
        Kohde = Arvo;
        palautettu = true;
      }
    };
    // The course carries its name along, so this pair cannot go through the plain number helper.
    if (paalla(FEditKurssi) && D->Kurssi != EditoriEiMuutosta && D->Kurssi != E->Kurssi) {
      E->Kurssi = D->Kurssi;
      if (D->KurssiNimi != EditoriEiDataa) E->KurssiNimi = D->KurssiNimi;
      palautettu = true;
    }
    luku(FEditKTyyppi, D->Kurssityyppi, E->Kurssityyppi);
    luku(FEditSTyyppi, D->Sijoitustyyppi, E->Sijoitustyyppi);
    if (paalla(FEditTAMoodi) && D->TAMoodi != static_cast<int32_t>(EditoriEiMuutosta) && D->TAMoodi != E->TAMoodi) {
      E->TAMoodi = D->TAMoodi;
      palautettu = true;
    }
    teksti(FEditRyhTunnus, D->RyhmaTunnus, E->RyhmaTunnus);
    teksti(FEditPalTunnus, D->Tunnus, E->Tunnus);
    teksti(FEditLisatietoja, D->Lisatietoja, E->Lisatietoja);
    teksti(FEditMuistiinpanot, D->Muistiinpanot, E->Muistiinpanot);
    // Only an edited alternative start is put back.
    if (D->AlkaaMyohemminMuutettu && D->AlkaaMyohemmin != E->AlkaaMyohemmin) {
      E->AlkaaMyohemmin = D->AlkaaMyohemmin;
      palautettu = true;
    }
    // Flags and types run in parallel, so entry t of one belongs to entry t of the other. A new
    // resource type needs an entry in both.
    bool* liput[] = {&FOpet, &FTilat, &FHlot, &FMuut, &FOpp};
    const int tyypit[] = {vakrityyppi::Opettaja, vakrityyppi::Huone, vakrityyppi::Henkilokunta,
                          vakrityyppi::MuuResurssi, vakrityyppi::Oppilas};
    for (int t = 0; t < 5; ++t) {
      TNaytaTiedotCtrl* g = ResurssiGrid(tyypit[t]);
      TSafeTList* d = D->Lista(tyypit[t]);
      TSafeTList* e = E->Lista(tyypit[t]);
      if (!g || !g->CheckEnabled() || !d || !e || OlioListaIdxBuf(d) == OlioListaIdxBuf(e)) continue;
      E->TaytaLista(e, d);
      *liput[t] = true;
      palautettu = true;
    }
    // The combined list is rebuilt from the lists per type, because those may just have been
    // replaced. Pupils belong in it only for a reservation; otherwise they are kept in OppRes
    // alone.
    E->Resurssit->Clear();
    if (FVarattu)
      for (int j = 0; j < E->OppRes->Count(); ++j) E->Resurssit->SortAddUnique(E->OppRes->Items(j));
    for (TSafeTList* l : {E->OpeRes, E->HneRes, E->HloRes, E->MuuRes})
      for (int j = 0; l && j < l->Count(); ++j) E->Resurssit->SortAddUnique(l->Items(j));
  }
  for (int j = 0; j < FTempTiedot->Count(); ++j) delete TiedotOf(FTempTiedot.get(), j);
  FTempTiedot->Clear();
  Undo->SetTag(FTempTag);
  if (FResurssienTiedotCtrl) {
    // The grid's rows still refer to objects from before the change. They are dropped and made
    // anew from the stored indices, and a row whose resource no longer exists is left out.
    FResurssienTiedotCtrl->TyhjaaTiedot();
    TSafeTList* rivit = FResurssienTiedotCtrl->Tiedot();
    for (const TPalkinResurssinTempTieto& r : FResurssienTiedotTemp) {
      TVakriBaseClass* res = FKoulu ? FKoulu->FindOlio(r.ResurssiIdx, 0) : nullptr;
      if (!res) continue;
      auto* t = new TPalkinResurssinTieto();
      t->SetResurssi(dynamic_cast<TResurssi*>(res));
      t->SetKurssiTyyppi(dynamic_cast<TKurssiTyyppi*>(FKoulu->FindOlio(r.KTypeIdx, 0)));
      t->SetSijoitusTyyppi(dynamic_cast<TSijoitusTyyppi*>(FKoulu->FindOlio(r.STypeIdx, 0)));
      t->SplitLaskutunniste(r.Tunniste, QStringLiteral("^"), false);
      t->SetTAMoodi(r.TAMoodi);
      // Finds the place that keeps the rows in order of resource index: with rows 3 and 8 present,
      // index 5 stops at k = 1 and goes between them.
      int k = 0;
      while (k < rivit->Count() &&
             OlioIdx(static_cast<TPalkinResurssinTieto*>(rivit->Items(k))->Resurssi()) <= r.ResurssiIdx)
        ++k;
      rivit->Insert(k, t);
      palautettu = true;
    }
    FResurssienTiedotTemp.clear();
  }
  // The buttons follow what was restored, so they go dark after a save and stay lit when edits
  // survived another user's change.
  Ok->SetEnabled(palautettu);
  OkOpen->SetEnabled(palautettu);
  return palautettu;
}


// ===========================================================================
// Show, close
// ===========================================================================

void TEditori::DoShow() {
  // The content is built before the base class carries on with showing the window.
  FormShow();
  TForm::DoShow();
}

void TEditori::FormShow() {
  // Made at the first show and not in the constructor, because the lists and the working mode
  // field need the school, which is set in between.
  if (!FEditKurssi) LuoKontrollit();
  LataaKetjut();
  LuoInfoAlue();
  TaytaResurssienTiedot(false);
  TaytaSijoitukset(false);
  PaivitaMassaInfo();
  UseitaInfoPanel->BringToFront();
  FRuokaOhje->BringToFront();
  PohjaChange(nullptr);
  AsetaResurssiPaneeli();
  // Set last, so that a model change arriving while the window is being built does not start a
  // reload of half-made controls.
  FInitDone = true;
}

bool TEditori::CloseQuery() {
  if (!TForm::CloseQuery()) return false;
  // Tallenna sets this after a save that closes the window, so the user is not asked about edits
  // already dealt with.
  if (FCloseOk) return true;
  const int v = KysyTallennus(false);
  if (v == 2) return false;
  // A refused save keeps the window open. With this window as the sender, Tallenna does not call
  // Close again from within the closing.
  if (v == 6) return Tallenna(this);
  return true;
}

void TEditori::DoClose(TCloseAction& Action) {
  ClearKetjut();
  EditoriRajat() = {Left(), Top(), Width(), Height()};
  // The window is freed by the close action and not right here. Clearing the pointer now makes a
  // request arriving in between open a new editor instead of using this one.
  if (GEditori == this) GEditori = nullptr;
  Action = caFree;
  TForm::DoClose(Action);
}

void TEditori::Resize() {
  TForm::Resize();
  FormResize(this);
}

void TEditori::CancelClick(TObject*) { Close(); }

void TEditori::IdenticalMenuClick(TObject*) { VainIdenttisetMassana() = IdenticalMenu->Checked(); }


// ===========================================================================
// Saving
// ===========================================================================

namespace {

QString IlmanLoppuvalia(QString s) {
  // Cuts trailing characters up to and including the space, so also tabs and line ends: "abc \r\n"
  // becomes "abc". The text fields do not trim while typing, and this does it when saving.
  int n = s.size();
  while (n > 0 && s.at(n - 1) <= QLatin1Char(' ')) --n;
  s.truncate(n);
  return s;
}

// The server's reason for a refused save; a dropped connection says so.
void IlmoitaTallennusVirhe(const QByteArray& Vastaus, TCustomForm* Omistaja) {
  // A reason given by the server comes first. Without one, an empty reply is told as a lost
  // connection and any other as a general failure.
  QString syy = vakrikoodaus::KiellonSyy(Vastaus);
  if (syy.isEmpty())
    syy = Vastaus.isEmpty() ? LocText(3817, QStringLiteral("Yhteys palvelimelle katkesi"))
                            : LocText(3967, QStringLiteral("Tallennus epäonnistui"));
  ShowIconMessage(syy, LocText(3805, QStringLiteral("Opetustiedot")), 32515, Omistaja);
}

// The editor keeps its lists in caption order, the model in identifier
// order: the same objects in another order are no change.
bool SamatOliot(const QByteArray& A, const QByteArray& B) {
  // Each buffer is a row of four-byte indices. They are cut up, sorted and compared, so 7, 3
  // equals 3, 7, while a repeated index still has to be repeated on both sides.
  if (A.size() != B.size()) return false;
  auto jarjestetty = [](const QByteArray& b) {
    std::vector<QByteArray> v;
    for (qsizetype i = 0; i + 4 <= b.size(); i += 4) v.push_back(b.mid(i, 4));
    std::sort(v.begin(), v.end());
    return v;
  };
  return jarjestetty(A) == jarjestetty(B);
}

// For a bar with a group the pupils are read as the group's pupils on that bar, otherwise as plain
// resources. AsetaKenttienTilat reads them the same way when it compares bars.
QByteArray OppilasBuf(TPalkki* p) {
  return p->Ryhma() ? p->PalkinOppResurssitBuf(true, nullptr)
                    : p->PalkinMuutResurssitBuffer(true, vakrityyppi::Oppilas);
}

}  // namespace

// The last answer to where new pupils are added, offered again as the default: 1 is this lesson
// only, and any other answer is sent as the whole group.
int& OppLisaysValinta() {
  static int v = 1;
  return v;
}

// The last state of the tick box in the question about removing pupils from the group: 0 is
// unticked, and 1, the starting value, ticked.
int& OppPoistoValinta() {
  static int v = 1;
  return v;
}

void TEditori::OkClick(TObject* Sender) { Tallenna(Sender); }

// Sends the edits of every placement that is not left out. The sender decides what follows: OkOpen
// and TallennaMenu keep the window open, the window itself means a call from CloseQuery, and
// others close it. False means that the server refused the save.
bool TEditori::Tallenna(TObject* Sender) {
  if (!Ketju()) return true;
  // A cell still open in the rows per teacher is stored first; otherwise its text would be missing
  // from what is sent.
  if (FResurssienTiedotCtrl && FResurssienTiedotCtrl->Edit()) FResurssienTiedotCtrl->TallennaEdit(nullptr);
  // The state of the button stands for whether there are changes. The menu items can be chosen
  // without any, and then just the closing is left to do.
  if (!OkOpen->Enabled()) {
    if (Sender == TallennaJaPoistuMenu) Close();
    return true;
  }
  // A menu command does not take the focus from a field, so the field has not yet gone through its
  // exit handler. That step is done here for the field around the focused control.
  if (TWinControl* a = ActiveControl()) {
    for (TControl* c = a; c; c = c->Parent())
      if (auto* k = dynamic_cast<TCaptionControl*>(c)) {
        TarkistaRyhmaTunnus(k);
        break;
      }
  }
  const bool pysyy = Sender == OkOpen || Sender == TallennaMenu;
  // Tells MuutosPaattyi, which runs during the update after the save, not to reload a window that
  // is about to close.
  if (!pysyy) FFormSuljetaan = true;
  const bool oma = Ketju()->SijPalkki() == Ketju()->OrigPalkki();
  // While this is set, TallennaKeskeneraiset keeps no differences, so that edits just sent do not
  // come back as pending.
  FTallennusKesken = true;
  auto muutos = std::make_unique<TVakriMuutos>();
  FOppOptiot.clear();
  VakriSetSilentMode(true);
  bool ok = true;
  bool lahetetty = false;

  // The common way out, also for exceptions. It ends silent mode, frees the change buffer and
  // lowers the flags, and then either shows the tab again or closes the window.
  auto lopeta = [&]() {
    if (!ok) {
      // The reload after the failure carries the pending edits like any
      // other change, and the window stays.
      FTallennusKesken = false;
      FFormSuljetaan = false;
    }
    VakriSetSilentMode(false);
    muutos.reset();
    FOppOptiot.clear();
    FTallennusKesken = false;
    if (pysyy || !ok) {
      if (GEditori == this) PohjaChange(nullptr);
    } else if (Sender != this) {
      // The menu's "Tallenna ja poistu" closes like the button: the tabs,
      // not reloaded for a closing save, would otherwise pass for edits
      // of a bar no longer found.
      if (Sender == Ok || Sender == TallennaJaPoistuMenu) FCloseOk = true;
      Close();
    }
  };

  try {
    if (FJakso) muutos->SetMuutosJakso(FJakso->Idx());
    TVakriUser* user = VakriUser();
    const QString tunniste = user ? KayttajanTunniste() : QString();
    int muokattuja = 0;
    bool tarjotinKysytty = false;
    bool keskeytetty = false;
    for (int k = 0; k < FKetjut->Count() && !keskeytetty; ++k) {
      TPalkkiKetju* ketju = KetjuOf(FKetjut.get(), k);
      // Identical chains are handled in full. For differing ones just the first JarjLkm pieces
      // count, the same ones AsetaKenttienTilat compared.
      const int n = (FIdentical || ketju->JarjLkm() == 0) ? ketju->PalkkiPalat()->Count() : ketju->JarjLkm();
      if (n <= 0) continue;
      std::unique_ptr<TSafeTList> jp = ketju->JaksoPalkit();
      for (int j = 0; jp && j < jp->Count() && !keskeytetty; ++j) {
        auto* sij = VakriOlioAs<TPalkki>(jp.get(), j);
        if (Ohitettu(sij)) continue;
        ++muokattuja;
        for (int l = 0; l < n && l < ketju->PalkkiPalat()->Count(); ++l) {
          TPalkki* B = ketju->Pala(l);
          // Identical bars have a record for each piece. With differing bars there is one record
          // for all, and further pieces fall back to index 0.
          TEditoriTiedot* T = EditData(l < FEditTiedot->Count() ? l : 0);
          if (!T) continue;
          const QString ryhmaTunnus = IlmanLoppuvalia(T->RyhmaTunnus);
          const QString tunnus = IlmanLoppuvalia(T->Tunnus);
          const QString lisatietoja = IlmanLoppuvalia(T->Lisatietoja);
          const QString muistiinpanot = IlmanLoppuvalia(T->Muistiinpanot);
          const bool virtuaali = sij->IsVirtSijoitus();
          // A virtual placement is saved as a change to the chain's piece, tied to this placement
          // by the link index. For a real one the piece is swapped for the bar at the same
          // position in the placement's own chain, so that each placement gets its own change.
          if (virtuaali) {
            muutos->SetVirtualLinkIdx(sij->Idx());
          } else {
            muutos->SetVirtualLinkIdx(0);
            if (TPalkki* p = sij->PosPalkki(B->KetjuPositio())) B = p;
          }
          // Collects whether this bar has a change that should lead to the warning below. Group
          // fields, the alternative start and the stamps pass false for Merkitsee and do not count
          // towards it.
          bool muuttui = false;
          auto kentta = [&](TVakriBaseClass* Olio, uint8_t Nro, const QByteArray& Arvo, bool Merkitsee) {
            muutos->SetMuutosIdx(Olio->Idx());
            muutos->AddMuutos(Nro, Arvo);
            if (Merkitsee) muuttui = true;
          };
          auto paalla = [](TCaptionControl* c) { return c && c->EnabledStatus(); };
          if (TRyhma* g = B->Ryhma()) {
            // Values are compared with the live bar and not with the loaded record, so a bar that
            // already has the value gets no change. Disabled fields are passed over, since the
            // bars differ there and the field shows none of their values.
            if (paalla(FEditKurssi) && T->Kurssi != (g->Kurssi() ? g->Kurssi()->Idx() : 0))
              kentta(g, 100, IntToVarRaw(static_cast<int32_t>(T->Kurssi)), false);
            if (paalla(FEditRyhTunnus) && ryhmaTunnus != g->RyhmaTunnus()) kentta(g, 101, StrToRaw(ryhmaTunnus), false);
          }
          auto idx = [](const TVakriBaseClass* o) { return o ? o->Idx() : 0u; };
          if (paalla(FEditKTyyppi) && T->Kurssityyppi != idx(B->KurssiTyyppi(nullptr, false)))
            kentta(B, 61, IntToVarRaw(static_cast<int32_t>(T->Kurssityyppi)), true);
          if (paalla(FEditSTyyppi) && T->Sijoitustyyppi != idx(B->SijoitusTyyppi(nullptr, false)))
            kentta(B, 62, IntToVarRaw(static_cast<int32_t>(T->Sijoitustyyppi)), true);
          // A negative mode on the bar is treated as 0, the form it has in the record, and does
          // not show up as a difference.
          if (paalla(FEditTAMoodi) && T->TAMoodi != std::max(0, B->TAMoodi(nullptr, false)))
            kentta(B, 85, QByteArray::number(T->TAMoodi), true);
          if (paalla(FEditAlkaaMyohemmin) && T->AlkaaMyohemmin != B->AlkaaMyohemmin())
            kentta(B, 59, T->AlkaaMyohemmin ? QByteArray("1") : QByteArray(), false);
          if (paalla(FEditPalTunnus) && tunnus != B->Tunnus()) kentta(B, 60, StrToRaw(tunnus), true);
          if (paalla(FEditLisatietoja) && lisatietoja != B->Lisatietoja()) kentta(B, 51, StrToRaw(lisatietoja), true);
          if (paalla(FEditMuistiinpanot) && muistiinpanot != B->Muistiinpanot())
            kentta(B, 63, StrToRaw(muistiinpanot), true);
          if (user) kentta(B, 65, StrToRaw(tunniste), false);
          // The user and the time go with every bar handled. The literal text "nyt" is sent in
          // place of a time from this computer.
          kentta(B, 64, QByteArray("nyt"), false);
          const struct {
            uint8_t Kentta;
            int Tyyppi;
          } listat[] = {{56, vakrityyppi::Opettaja}, {57, vakrityyppi::Huone}, {54, vakrityyppi::Henkilokunta},
                        {58, vakrityyppi::MuuResurssi}};
          for (const auto& r : listat) {
            TNaytaTiedotCtrl* g = ResurssiGrid(r.Tyyppi);
            const QByteArray uusi = OlioListaIdxBuf(T->Lista(r.Tyyppi));
            // A grid whose ticks are disabled has nothing to say about these bars. The lists are
            // compared regardless of order, because the editor and the model sort them
            // differently.
            if (g && g->CheckEnabled() && !SamatOliot(uusi, B->PalkinMuutResurssitBuffer(true, static_cast<uint8_t>(r.Tyyppi))))
              kentta(B, r.Kentta, uusi, true);
          }
          if (FOppTiedot && FOppTiedot->CheckEnabled()) {
            const QByteArray uusi = OlioListaIdxBuf(T->OppRes);
            // The question comes last in the condition, so it is put only when the pupils have
            // changed. A refused answer leaves the pupil list out, while the other fields of the
            // bar are still sent.
            if (!SamatOliot(uusi, OppilasBuf(B)) && OppilasKysymykset(l, B->Ryhma(), T->OppRes, B, virtuaali)) {
              muutos->SetMuutosOptiot(FOppOptiot.value(l));
              kentta(B, 49, uusi, true);
            }
          }
          // Asked at most once per save. The sending starts after these loops, so a no at this
          // point means that nothing has gone to the server.
          if (muuttui && oma && !tarjotinKysytty && B->TarjotinSijoitusMuutoksia()) {
            tarjotinKysytty = true;
            if (OptionRequest(LocText(3801, QStringLiteral("Palkissa on ryhmiä, joiden opettaja- tai huonetietoa on "
                                                           "muokattu jonkin oppitunnin osalta.#13#10Jos teet palkkiin "
                                                           "muutoksia, poistuvat sijoitteluikkunassa tehdyt "
                                                           "tuntikohtaiset muutokset.#13#10Haluatko muuttaa palkkia?"))
                                  .replace(QStringLiteral("#13#10"), QStringLiteral("\r\n")),
                              LocText(3800, QStringLiteral("Palkin muutos")), nullptr, 0, rqYesNo, false, 32514,
                              Screen ? Screen->ActiveForm() : nullptr) < 0) {
              keskeytetty = true;
              break;
            }
          }
        }
      }
    }
    if (keskeytetty) {
      lopeta();
      return true;
    }
    // Every placement has been left out in the placement grid. The tab with those ticks is brought
    // to the front, so that the user sees where to change it.
    if (muokattuja == 0) {
      ShowIconMessage(LocText(8226, QStringLiteral("Yhtään sijoitusta ei ole valittu muokattavaksi.")),
                      LocText(3800, QStringLiteral("Palkin muutos")), 32515, Screen ? Screen->ActiveForm() : nullptr);
      AlaPohja->SetActivePage(SijoituksetTab);
      lopeta();
      return true;
    }
    TVakriKoulutManagerClient* talk = VakriTalk();
    const uint32_t kouluId = FKoulu ? FKoulu->KouluId() : 0;
    // The changes of all the bars travel in one buffer and one call.
    if (muutos->MuutosCount() > 0) {
      lahetetty = true;
      if (!talk || !talk->SaveMuutokset(kouluId, muutos->MuutosBuf())) {
        ok = false;
        IlmoitaTallennusVirhe(talk ? talk->ViimeisinVastaus() : QByteArray(), this);
      }
    }
    // The rows per teacher follow once the main change has been accepted, with one call for each
    // pair of placement and row. The first failure stops the loops, and rows sent before it stay
    // sent.
    if (ok && FResurssienTiedotCtrl && FResurssienTiedotCtrl->Muutoksia()) {
      TSafeTList* rivit = FResurssienTiedotCtrl->Tiedot();
      for (int k = 0; k < FKetjut->Count() && ok; ++k) {
        std::unique_ptr<TSafeTList> jp = KetjuOf(FKetjut.get(), k)->JaksoPalkit();
        for (int j = 0; jp && j < jp->Count() && ok; ++j) {
          auto* sij = VakriOlioAs<TPalkki>(jp.get(), j);
          if (Ohitettu(sij)) continue;
          for (int r = 0; r < rivit->Count() && ok; ++r) {
            auto* t = static_cast<TPalkinResurssinTieto*>(rivit->Items(r));
            lahetetty = true;
            if (!talk || !talk->AddPalkinResurssinTieto(
                             kouluId, sij->Idx(), OlioIdx(t->Resurssi()), OlioIdx(t->KurssiTyyppi()),
                             OlioIdx(t->SijoitusTyyppi()),
                             t->Laskutunniste(TVakriLaskuTunnisteet({all}), QStringLiteral("^")), t->TAMoodi())) {
              ok = false;
              IlmoitaTallennusVirhe(talk ? talk->ViimeisinVastaus() : QByteArray(), this);
            }
          }
        }
      }
    }
    if (ok && lahetetty) {
      // The marks are cleared before the update, whose reload would otherwise take the saved edits
      // for pending ones.
      TyhjaaMuutokset(true);
      VakriUpdateNow();
      if (FCloseOk) {
        lopeta();
        return true;
      }
    }
  } catch (...) {
    // Set before lopeta, which then keeps the window open instead of closing it over unsaved
    // edits.
    ok = false;
    lopeta();
    throw;
  }
  lopeta();
  // The window may have been closed by lopeta. In that case GEditori no longer points here and the
  // buttons are left alone.
  if (GEditori == this) PaivitaTallennusNapit();
  return ok;
}

// Asks what a change of pupils means for the group, and stores the answer as letters for the
// server: A adds to this lesson, AR to the whole group, D removes from the group, and DK also
// moves the choice to the course. Adding to the whole group and removing gives "ARD". False means
// that the pupil list is not to be sent.
bool TEditori::OppilasKysymykset(int Positio, TRyhma* Ryhma, TSafeTList* Oppilaat, TPalkki* Palkki,
                                 bool Virtuaali) {
  // The answer is stored by piece, so a save over several placements asks once per piece and
  // reuses the answer for the rest.
  if (Positio < FOppOptiot.size()) return FOppOptiot.at(Positio) != "ERROR";
  while (FOppOptiot.size() <= Positio) FOppOptiot.append(QByteArray());
  QString teksti;
  TRyhma* G = Ryhma;
  const QString nimiErotin = QStringLiteral("\r\n");
  if (G && Oppilaat) {
    TSafeTList uudet;
    for (int i = 0; i < Oppilaat->Count(); ++i)
      if (!G->OppilasExists(VakriOlio(Oppilaat->Items(i)))) uudet.Add(Oppilaat->Items(i));
    if (uudet.Count() > 0) {
      TStringList valinnat;
      valinnat.Add(LocText(11179, QStringLiteral("Lisää vain tälle tunnille")));
      valinnat.Add(LocText(11180, QStringLiteral("Lisää ryhmän kaikille tunneille")));
      const QString viesti =
          LocText(11181, QStringLiteral("Tunnilta löytyy opiskelijoita, jotka eivät ole vielä mukana tunnin ryhmässä. "
                                        "(%d kpl)#13#10Mille ryhmän tunneille uudet opiskelijat lisätään?"))
              .replace(QStringLiteral("#13#10"), QStringLiteral("\r\n"))
              .replace(QStringLiteral("%d"), QString::number(uudet.Count())) +
          QStringLiteral("\r\n\r\n") + ListaCaption(&uudet, nimiErotin, 10);
      int v = 0;
      // The question returns until an alternative is chosen, as there is no way to save new pupils
      // without knowing where they go.
      while (v < 1)
        v = OptionRadioRequest(viesti, LocText(9271, QStringLiteral("Varmistus")), &valinnat, OppLisaysValinta(), rqOk,
                               32514, this);
      OppLisaysValinta() = v;
      teksti += v == 1 ? QStringLiteral("A") : QStringLiteral("AR");
    }
    // Removal is asked about only for an unlocked, ordinary group and a real placement; a virtual
    // one does not touch the group.
    if (!G->Lukittu() && G->Tyyppi() == vakrityyppi::Ryhma && !Virtuaali) {
      TSafeTList poistuvat;
      for (int i = 0; i < G->OppResurssit()->Count(); ++i) {
        TVakriBaseClass* o = VakriOlio(G->OppResurssit()->Items(i));
        // A pupil is a candidate when the group has them, this bar had them and the edited list
        // has them no more.
        if (!Palkki->OppilasExists(o, false, thVakriUser, true)) continue;
        if (Oppilaat->IndexOf(VakriItem(o)) >= 0) continue;
        poistuvat.Add(VakriItem(o));
      }
      bool ohita = false;
      for (int b = 0; b < G->Palkit()->Count() && poistuvat.Count() > 0 && !ohita; ++b) {
        TPalkki* eka = VakriOlioAs<TPalkki>(G->Palkit(), b)->FirstPalkki();
        // Bars under edit in this window are passed over, because the same change removes the
        // pupil from them too. Only the group's other lessons can show that a pupil is still
        // needed.
        bool muokattava = false;
        for (int k = 0; k < FKetjut->Count() && !muokattava; ++k) {
          TPalkkiKetju* ketju = KetjuOf(FKetjut.get(), k);
          std::unique_ptr<TSafeTList> jp = ketju->JaksoPalkit();
          for (int j = 0; jp && j < jp->Count(); ++j)
            if (VakriOlioAs<TPalkki>(jp.get(), j)->FirstPalkki() == eka) muokattava = true;
          if (ketju->OrigPalkki() && ketju->OrigPalkki()->FirstPalkki() == eka) muokattava = true;
        }
        if (muokattava) continue;
        TPalkki* etsittava = eka->EtsittavaPalkki(G, 0);
        if (!etsittava) continue;
        // A lesson without a pupil list of its own cannot show who has left, so the question is
        // dropped altogether.
        if (!etsittava->OppResurssit()) {
          ohita = true;
          break;
        }
        // Whoever is still on another lesson is struck from the candidates. If X and Y were
        // removed here and Y attends another lesson of the group, the question is about X alone.
        // The loop runs backwards because deleting shifts the later entries.
        for (int i = poistuvat.Count() - 1; i >= 0; --i)
          if (etsittava->OppilasExists(VakriOlio(poistuvat.Items(i)), false, thVakriUser, true)) poistuvat.Delete(i);
      }
      if (!ohita && poistuvat.Count() > 0) {
        TStringList rasti;
        rasti.Add(LocText(3796, QStringLiteral("Siirrä poistettu valinta kurssiin")));
        const int v = OptionRequest(
            LocText(10192, QStringLiteral("Ryhmältä löytyy opiskelijoita, jotka eivät ole enää mukana yhdelläkään "
                                          "ryhmän tunnilla. (%d kpl)#13#10Haluatko poistaa nämä opiskelijat ryhmästä?"))
                    .replace(QStringLiteral("#13#10"), QStringLiteral("\r\n"))
                    .replace(QStringLiteral("%d"), QString::number(poistuvat.Count())) +
                QStringLiteral("\r\n\r\n") + ListaCaption(&poistuvat, nimiErotin, 10),
            LocText(9271, QStringLiteral("Varmistus")), &rasti, OppPoistoValinta(), rqYesNo, false, 32514, this);
        if (v >= 0) {
          OppPoistoValinta() = v;
          teksti += v == 0 ? QStringLiteral("D") : QStringLiteral("DK");
        }
      }
    }
  }
  if (G && (teksti.contains(QLatin1Char('D')) || teksti.contains(QLatin1Char('A')))) {
    if (G->Lukittu()) {
      ShowIconMessage(LocText(10193, QStringLiteral("Ryhmään ei voida lisätä uusia oppilaita, koska ryhmä on lukittu.")) +
                          QStringLiteral("\r\n\r\n") + G->Caption(),
                      LocText(3792, QStringLiteral("Valintojen muuttaminen")), 32515, this);
    } else if (!TarkistaRyhmanMaksimikoko(G, Oppilaat ? Oppilaat->Count() : 0, Palkki->OppCount(false, true)) ||
               !VahvistaLuokittaisenRyhmanMuutos(G)) {
      teksti = QStringLiteral("ERROR");
    }
  }
  // Tallenna reads this entry as the options of the pupil change. "ERROR" stays stored too, so the
  // same piece is refused for the next placement without a new message.
  FOppOptiot[Positio] = StrToRaw(teksti);
  return teksti != QLatin1String("ERROR");
}

// ===========================================================================
// Commands
// ===========================================================================

void TEditori::PaivitaUndo() {
  TPalkkiKetju* k = Ketju();
  bool nakyy = false;
  if (k) {
    TPalkki* o = k->OrigPalkki();
    // Shown only when there is something to undo towards: a real placement linked to another bar,
    // with edits of its own, identical bars and right 1.
    nakyy = Sallittu(1) && o && !o->IsVirtSijoitus() && o->VirtualLink && o->TarjotinEditoriMuutoksia() && FIdentical;
  }
  Undo->SetVisible(nakyy);
  if (nakyy) PaivitaUndoTeksti();
}

void TEditori::PaivitaUndoTeksti() {
  // Tag 0 means that the next click removes the changes made to single lessons; any other value
  // means that it brings them back.
  Undo->SetCaption(Undo->Tag() != 0 ? LocText(3790, QStringLiteral("Palauta tuntikohtaiset muutokset"))
                                    : LocText(3791, QStringLiteral("Poista tuntikohtaiset muutokset")));
}

void TEditori::UndoClick(TObject*) {
  TPalkkiKetju* k = Ketju();
  if (FEditTiedot->Count() == 0 || !k || !k->OrigPalkki()) return;
  // The linked bar has the values without the changes to single lessons, and the original bar has
  // them with the changes. The tag picks between the two.
  TPalkki* lahde = Undo->Tag() != 0 ? k->OrigPalkki() : k->OrigPalkki()->VirtualLink;
  if (!lahde) return;
  std::unique_ptr<TPalkkiKetju> uusi(LuoEditoriKetju(lahde, FJarjestys));
  // A source with another number of pieces cannot be matched to the tabs, and the values are then
  // left as they are.
  if (uusi && uusi->PalkkiPalat()->Count() == FEditTiedot->Count()) {
    for (int i = 0; i < uusi->PalkkiPalat()->Count(); ++i) {
      TPalkki* b = uusi->Pala(i);
      for (int j = 0; j < k->PalkkiPalat()->Count(); ++j) {
        // Pieces are paired by group, because their order may differ between the two chains. Only
        // the edited record is filled, so the result counts as an edit and reaches the server
        // through an ordinary save.
        if (k->Pala(j)->Ryhma() != b->Ryhma()) continue;
        if (TEditoriTiedot* t = EditData(j)) TaytaTiedot(t, b, true);
        break;
      }
    }
    TaytaResurssienTiedot(false);
  }
  uusi.reset();
  PohjaChange(this);
  // Turned after PohjaChange, which by way of PaivitaUndo writes the caption from the old tag; the
  // caption is therefore written again below.
  Undo->SetTag(Undo->Tag() == 0 ? 1 : 0);
  PaivitaUndoTeksti();
}

void TEditori::LisatoiminnotMenuClick(TObject*) {
  // Copying and pasting work on the record of one tab. With differing bars that record stands for
  // several, so both are off.
  KopioiMenu->SetEnabled(Ketju() && FIdentical);
  LiitaMenu->SetEnabled(Ketju() && FIdentical && EditoriCopyDlg() && EditoriCopyDlg()->CopyTiedot());
}

void TEditori::KopioiMenuClick(TObject*) {
  if (!Ketju()) return;
  // Brings the record up to date with the controls before it is copied.
  TallennaKontrollit();
  TEditoriTiedot* t = EditData(AktiivinenTabi());
  TEditoriCopyDlg* d = EditoriCopyDlg() ? EditoriCopyDlg() : LuoEditoriCopyDlg();
  d->SetParentForm(this);
  d->SetKoulu(FKoulu);
  d->SetVarattu(FVarattu);
  d->SetOpetusta(FOpetusta);
  d->CheckControlsEnabled(t);
  if (d->ShowModal() == 6) d->SetCopyTiedot(t);
}

void TEditori::LiitaMenuClick(TObject*) {
  TEditoriCopyDlg* d = EditoriCopyDlg();
  TEditoriTiedot* t = d ? d->CopyTiedot() : nullptr;
  if (!Ketju() || !t || !FEditKurssi) return;
  // Text that does not survive the raw encoding and back is passed as UTF-8 instead, so that no
  // characters are lost.
  auto teksti = [](const QString& s) {
    const QByteArray b = StrToRaw(s);
    return RawToStr(b) == s ? b : s.toUtf8();
  };
  auto luku = [](uint32_t v) { return IntToVarRaw(static_cast<int32_t>(v)); };
  // ChangeData sets the edited value and leaves the original, so what is pasted counts as a change
  // and can be saved.
  if (d->CopyKurssiTyyppi()) FEditKTyyppi->ChangeData(luku(t->Kurssityyppi));
  if (d->CopySijoitusTyyppi()) FEditSTyyppi->ChangeData(luku(t->Sijoitustyyppi));
  if (d->CopyTAMoodi()) FEditTAMoodi->ChangeData(luku(static_cast<uint32_t>(t->TAMoodi)));
  if (d->CopyTunnus()) FEditPalTunnus->ChangeData(teksti(t->Tunnus));
  if (d->CopyLisatiedot()) FEditLisatietoja->ChangeData(teksti(t->Lisatietoja));
  if (d->CopyMuistiinpanot()) FEditMuistiinpanot->ChangeData(teksti(t->Muistiinpanot));
  const struct {
    bool Valittu;
    TNaytaTiedotCtrl* Grid;
    TSafeTList* Lista;
  } ruksit[] = {{d->CopyOpettajat(), FOpeTiedot, t->OpeRes},
                {d->CopyOpetustilat(), FHneTiedot, t->HneRes},
                {d->CopyHenkilokunta(), FHloTiedot, t->HloRes},
                {d->CopyMuutResurssit(), FMuuTiedot, t->MuuRes},
                {d->CopyOpiskelijat(), FOppTiedot, t->OppRes}};
  for (const auto& r : ruksit)
    if (r.Valittu && r.Grid && r.Lista) {
      // ChangeChecked alters the ticks in the grid; the call after it copies them to the record
      // and sets the change flag of that resource type.
      r.Grid->ChangeChecked(r.Lista);
      ResurssiRastitMuuttuivat(r.Grid);
    }
  TallennaKontrollit();
  PaivitaTallennusNapit();
  PiirraValilehdet(nullptr);
}

void TEditori::NaytaMenuClick(TObject*) {
  const bool r1 = Sallittu(1);
  for (TMenuItem* m : {MuistiinpanotMenu, InfoPaneeliMenu, ResurssienTiedotMenu, SijoituksetMenu}) m->SetEnabled(r1);
  TPalkkiKetju* k = Ketju();
  TPalkki* sp = k ? k->SijPalkki() : nullptr;
  ToistokaavaMenu->SetEnabled(sp && sp->IsToistettu() && FIdentical);
  const bool oma = k && !k->IsVaraus() && FIdentical;
  KaikkiPalkitMenu->SetEnabled(oma);
  OppLasnaolotMenu->SetEnabled(oma);
  // The ticks are read from the windows each time, since a sub-window may have been closed by its
  // own button.
  for (TMenuItem* m : {ToistokaavaMenu, KaikkiPalkitMenu, OppLasnaolotMenu}) {
    TForm* f = *AliIkkuna(m);
    m->SetChecked(f && f->Visible());
  }
}

void TEditori::NaytaPiilotaMenuClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  // An item without AutoCheck does not turn its own tick, so it is turned here before the state is
  // sent.
  if (m && !m->AutoCheck()) m->SetChecked(!m->Checked());
  if (!TallennaMenuAsetukset(true) && m) {
    // A refused setting is the school's no more than before.
    m->SetChecked(!m->Checked());
    return;
  }
  FormResize(this);
  PaivitaInfo();
}

bool TEditori::TallennaMenuAsetukset(bool Menu) {
  if (!FKoulu) return true;
  if (!Menu) {
    // The question's own setting stays in this client.
    if (FToistoDlg) FKoulu->SetEditoriRuntime(FToistoDlg->ShowDialog() ? "1" : "0");
    return true;
  }
  QByteArray s;
  // One digit per item, in an order that LueMenuAsetukset has to share: notes, details per
  // teacher, placements, info panel. With only the placements hidden the text is "1101".
  for (TMenuItem* m : {MuistiinpanotMenu, ResurssienTiedotMenu, SijoituksetMenu, InfoPaneeliMenu})
    s += m->Checked() ? '1' : '0';
  TVakriKoulutManagerClient* talk = VakriTalk();
  // Without a connection object the choice simply holds in this window, and that counts as
  // success.
  if (!talk) return true;
  QByteArray vastaus;
  if (!talk->ChangeMenuAsetukset(FKoulu, s, 15, &vastaus)) {
    IlmoitaTallennusVirhe(vastaus, this);
    return false;
  }
  VakriUpdateNow();
  return true;
}

void TEditori::LueMenuAsetukset() {
  if (!FKoulu) return;
  const QByteArray s = FKoulu->EditoriMenuStr();
  TMenuItem* kohteet[] = {MuistiinpanotMenu, ResurssienTiedotMenu, SijoituksetMenu, InfoPaneeliMenu};
  // A shorter text, as for a school with nothing stored, leaves the remaining items as they were.
  for (int i = 0; i < 4 && i < s.size(); ++i) kohteet[i]->SetChecked(s.at(i) == '1');
  const QByteArray r = FKoulu->EditoriRuntime();
  // The written value ticks the do-not-ask box: a saved "0" ticks it.
  if (FToistoDlg && !r.isEmpty()) FToistoDlg->SetShowDialog(r.at(0) == '0');
}

// ===========================================================================
// Sub-windows, resource pages and recurring placements
// ===========================================================================

namespace {

void LisaaIdx(QByteArray& Buf, const TVakriBaseClass* Olio) {
  // Writes the index as four bytes, lowest first: 258 becomes 2, 1, 0, 0. A null object gives four
  // zero bytes.
  const uint32_t v = Olio ? Olio->Idx() : 0;
  for (int i = 0; i < 4; ++i) Buf += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

// Gives the address of the window field and not the window, so that the service opening it can
// fill in the field. An unknown sender gives null.
TForm** TEditori::AliIkkuna(TObject* Item) {
  if (Item && Item == ToistokaavaMenu) return &FToistetutForm;
  if (Item && Item == KaikkiPalkitMenu) return &FKaikkiPalkitForm;
  if (Item && Item == OppLasnaolotMenu) return &FOppLasnaolotForm;
  return nullptr;
}

void TEditori::AvaaSubFormClick(TObject* Sender) {
  TForm** f = AliIkkuna(Sender);
  if (!f) return;
  // The menu item works as a switch: a visible window is hidden, otherwise it is opened or
  // refreshed.
  if (*f && (*f)->Visible())
    (*f)->Hide();
  else
    AvaaAliIkkuna(static_cast<TMenuItem*>(Sender), nullptr, QString());
}

void TEditori::AvaaAliIkkuna(TMenuItem* Item, TObject* Kutsuja, const QString& Params) {
  TForm** f = AliIkkuna(Item);
  if (!f) return;
  TVakriPalvelut& palvelut = VakriPalvelut();
  // Asked by a display grid: the window shows the bar alone.
  const bool grididta = dynamic_cast<TNaytaTiedotCtrl*>(Kutsuja) != nullptr;
  TPalkkiKetju* k = Ketju();
  TPalkki* S = k ? k->SijPalkki() : nullptr;
  if (k && S) {
    if (Item == ToistokaavaMenu) {
      QByteArray P;
      if (S->IsToistettu() && !grididta)
        for (int i = 0; i < FKetjut->Count(); ++i) LisaaIdx(P, KetjuOf(FKetjut.get(), i)->SijPalkki());
      palvelut.AvaaToistetutSijoitukset(FToistetutForm, FKoulu, S, P);
    } else if (Item == KaikkiPalkitMenu) {
      QByteArray P;
      if (!grididta) {
        std::unique_ptr<TSafeTList> jp = k->JaksoPalkit();
        for (int i = 0; i < FKetjut->Count(); ++i) {
          LisaaIdx(P, KetjuOf(FKetjut.get(), i)->SijPalkki());
          for (int j = 0; j < jp->Count(); ++j) LisaaIdx(P, VakriOlio(jp->Items(j)));
        }
      }
      palvelut.AvaaKaikkiPalkit(FKaikkiPalkitForm, FKoulu, S, P);
    } else {
      // The attendance window follows the group of the tab in front and not that of the whole
      // chain.
      TPalkki* b = FKoulu ? FKoulu->FindPalkki(FActive.PalkkiId) : nullptr;
      TRyhma* g = b ? b->Ryhma() : nullptr;
      TObject* oppilas = nullptr;
      // The highlighted pupil is passed on when the user has just selected one or the window is
      // being opened, and only with the pupil page in front. In other cases the window is told of
      // no pupil.
      const bool auki = FOppLasnaolotForm && FOppLasnaolotForm->Visible();
      if (FOppTiedot && ResCtrl->ActivePage() == TabOpp && (Params.contains(QLatin1String("SELECT")) || !auki))
        oppilas = FOppTiedot->KorostettuOlio();
      palvelut.AvaaOppilasLasnaolot(FOppLasnaolotForm, FKoulu, g, oppilas, true);
    }
    return;
  }
  // Nothing edited: an open window is emptied.
  if (grididta || !*f || !(*f)->Visible()) return;
  if (Item == ToistokaavaMenu)
    palvelut.AvaaToistetutSijoitukset(FToistetutForm, FKoulu, nullptr, QByteArray());
  else if (Item == KaikkiPalkitMenu)
    palvelut.AvaaKaikkiPalkit(FKaikkiPalkitForm, FKoulu, nullptr, QByteArray());
  else if (Item == OppLasnaolotMenu)
    palvelut.AvaaOppilasLasnaolot(FOppLasnaolotForm, FKoulu, nullptr, nullptr, true);
}

void TEditori::AvaaLasnaolot(TObject*) { AvaaSubFormClick(OppLasnaolotMenu); }

void TEditori::TarkistaLasnaolotAli(TObject*) {
  CheckIfSubFormOpen(FParentCtrl, FOppLasnaolotForm, QStringLiteral("SELECT"));
}

void TEditori::CheckIfSubFormOpen(TObject* ParentCtrl, TForm* Form, const QString& Params) {
  // Refreshes windows that are already visible and opens none. A null Form means all three.
  for (TMenuItem* m : {ToistokaavaMenu, KaikkiPalkitMenu, OppLasnaolotMenu}) {
    TForm* f = *AliIkkuna(m);
    if ((!Form || Form == f) && f && f->Visible()) AvaaAliIkkuna(m, ParentCtrl, Params);
  }
}

void TEditori::ValitseSarakkeetMenuClick(TObject*) {
  if (FAktCtrl && FAktCtrl->ValitseNakyvat(ResCtrl->ActivePageIndex(), QStringLiteral("OHMES")))
    AsetaResurssiSarakkeet(true);
}

void TEditori::SelkarHakuClick(TObject*) {
  if (FAktCtrl) FAktCtrl->HaeZuzoderuzid();
}

void TEditori::PaivitaHakuLabel(TObject*) {
  if (!FAktCtrl) {
    SelkarHakuLbl->SetVisible(false);
    return;
  }
  AsetaHakuLabel(SelkarHakuLbl, FAktCtrl->SelkarHakuAsText(), FAktCtrl->SelkarHakuTarkenne(),
                 FAktCtrl->SelkarHakuEnabled());
}

namespace {

// The first repeated placement of the chain's placement bar.
TPalkki* EditorinToistettu(TPalkkiKetju* Ketju) {
  return Ketju && Ketju->SijPalkki() ? Ketju->SijPalkki()->ToistettuSijoitus() : nullptr;
}

}  // namespace

bool TEditori::KysyToistokaava(TSafeTList* Ketjut) {
  // The question makes sense for a single chain whose placement is repeated in the period shown,
  // and only if other placements exist and the user has not turned the question off.
  if (!Ketjut || Ketjut->Count() != 1 || !FKoulu) return false;
  TPalkki* S = EditorinToistettu(Ketju());
  if (!S || S->Jakso() != FJakso || !FToistoDlg || !FToistoDlg->ShowDialog()) return false;
  if (FKoulu->GetToistetutSijoituksetCount(S, QStringLiteral("!<>")) <= 0) return false;
  int v = 0;
  VakriSetSilentMode(true);
  try {
    v = FToistoDlg->ShowModal();
  } catch (...) {
    VakriSetSilentMode(false);
    throw;
  }
  VakriSetSilentMode(false);
  if (v != 6) {
    // With the scope empty, LisaaToistetutKetjut adds nothing, now or after a later reload.
    FToistoLaajuus.clear();
    return false;
  }
  // The scope is kept for as long as this window edits the bar, because HaeEditoitavat needs it
  // each time the chains are built again.
  FToistoLaajuus = FToistoDlg->Params();
  TallennaMenuAsetukset(false);
  return true;
}

void TEditori::LisaaToistetutKetjut(TSafeTList* Ketjut) {
  // Besides sparing a wider selection, the count test keeps the placements from being added twice,
  // as the list holds more than one chain once they are in.
  if (!Ketjut || Ketjut->Count() != 1 || !FKoulu || FToistoLaajuus.isEmpty()) return;
  TPalkkiKetju* k = Ketju();
  TPalkki* S = EditorinToistettu(k);
  if (!S || S->Jakso() != FJakso) return;
  std::unique_ptr<TSafeTList> muut = FKoulu->GetToistetutSijoitukset(S, FToistoLaajuus);
  TVakriBaseClass* kohde = k ? k->JarjKohde() : FJarjestys.get();
  for (int i = 0; i < muut->Count(); ++i)
    if (TPalkkiKetju* uusi = LuoEditoriKetju(VakriOlio(muut->Items(i)), kohde)) Ketjut->Add(uusi);
}

// ===========================================================================
// Building the panel and the grids
// ===========================================================================

void TEditori::LuoKentta(TCaptionControl* C, const QString& Otsikko, int Kentta, int Top) {
  C->SetParent(Ominaisuudet);
  // The name is made of the field number and the top, because three fields share the number 5 and
  // are told apart by their tops alone.
  C->SetName(QStringLiteral("Kentta%1_%2").arg(Kentta).arg(Top));
  C->SetCaption(Otsikko);
  C->SetBounds(ScaleByDpi(6), Top, ScaleByDpi(200), C->Height());
  C->SetOrigTop(Top);
  C->SetKentta(Kentta);
  // The fields share one change list with the window, so the list has to exist before the first
  // field is made; FormCreate sees to that.
  C->SetMuutokset(FMuutokset.get());
  C->PaintDisableCaption = true;
  C->PaintDisableControl = true;
  C->OnChange = [this](TObject* s) { KontrolliMuuttui(s); };
  C->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    OminaisuusMouseDown(s, b, sh, x, y);
  };
}

// Gives back the pointer it was passed, which is why the callers may cast the result to the type
// they just created.
TNaytaTiedotCtrl* TEditori::LuoResurssiGrid(TNaytaTiedotCtrl* Grid, TTabSheet* Tab) {
  Grid->SetKoulu(FKoulu);
  Grid->SetVainNimiSarakkeet(true);
  Grid->SetCheckEnabled(true);
  Grid->SetAlign(alClient);
  Grid->SetParent(Tab);
  Grid->SetMultiSelect(true);
  // Ticking a row is editing the bar, which the editor's own rights govern.
  Grid->SetOverrideOikeudet(true);
  Grid->OnCheckClick = [this](TObject* s) { ResurssiRastitMuuttuivat(s); };
  return Grid;
}

void TEditori::LuoKontrollit() {
  // y gathers the tops row by row. The lefts and widths set here are temporary, as FormResize
  // spreads the fields over the panel.
  int y = ScaleByDpi(6);
  FEditKurssi = new TQuorNimiListaBox(this);
  LuoKentta(FEditKurssi, LocText(17, QStringLiteral("Kurssi")), 1, y);
  FEditSTyyppi = new TQuorNimiListaBox(this);
  LuoKentta(FEditSTyyppi, LocText(138, QStringLiteral("Sijoitustyyppi")), 5, y);
  y += FEditSTyyppi->Height() + ScaleByDpi(4);
  FEditKTyyppi = new TQuorNimiListaBox(this);
  LuoKentta(FEditKTyyppi, LocText(93, QStringLiteral("Kurssityyppi")), 5, y);
  FEditRyhTunnus = new TQuorEdit(this);
  LuoKentta(FEditRyhTunnus, LocText(3813, QStringLiteral("Ryhmätunnus")), 2, y);
  // Trailing spaces are kept while typing, so that the text does not change under the caret;
  // Tallenna trims them.
  FEditRyhTunnus->TextTrimRight = false;
  FEditPalTunnus = new TQuorEdit(this);
  LuoKentta(FEditPalTunnus, LocText(3807, QStringLiteral("Tunnin tunnus")), 7, y);
  FEditPalTunnus->TextTrimRight = false;
  y += FEditKTyyppi->Height() + ScaleByDpi(4);
  FEditTAMoodi = new TQuorValintaBox(this);
  LuoKentta(FEditTAMoodi, LocText(11523, QStringLiteral("Työn luonne")), 5, y);
  {
    // Modes 1, 2 and 4 by their numbers; 3 is no mode.
    QByteArray rol = SmallIntToRaw(4);
    for (int m = 1; m <= 4; ++m) {
      const QByteArray t = StrToRaw(m == 3 ? QString() : TAMoodiNimi(m));
      rol += SmallIntToRaw(static_cast<int32_t>(t.size())) + t;
    }
    FEditTAMoodi->SetRolString(rol, QStringLiteral("0010"));
  }
  const bool ta = FKoulu && FKoulu->IsTAMoodiSeurantaKaytossa();
  FEditTAMoodi->SetVisible(ta);
  // The row takes up space only when the school follows the working mode; otherwise the fields
  // below move up.
  if (ta) y += FEditTAMoodi->Height() + ScaleByDpi(4);
  FEditAlkaaMyohemmin = new TQuorCheckBox(this);
  LuoKentta(FEditAlkaaMyohemmin, LocText(3802, QStringLiteral("Vaihtoehtoinen alkamisaika")), 6, y);
  // This field has no popup for editing in spite of differences: AsetaKenttienTilat disables it
  // without the tag 1 that the popup requires.
  FEditAlkaaMyohemmin->OnMouseDown = nullptr;
  y += FEditAlkaaMyohemmin->Height() + ScaleByDpi(4);
  FEditLisatietoja = new TQuorMemo(this);
  LuoKentta(FEditLisatietoja, LocText(100, QStringLiteral("Lisätietoja")), 4, y);
  FEditLisatietoja->TextTrimRight = false;
  FEditLisatietoja->SetHeight(ScaleByDpi(90));
  y += ScaleByDpi(90);
  FEditMuistiinpanot = new TQuorMemo(this);
  LuoKentta(FEditMuistiinpanot, LocText(8854, QStringLiteral("Muistiinpanot/kommentit")), 8, y);
  // Placed from the bottom by every resize.
  FEditMuistiinpanot->SetAnchors(TAnchors{akLeft, akTop});
  for (TQuorMemo* m : {FEditLisatietoja, FEditMuistiinpanot})
    m->OnMemoMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int yy) {
      OminaisuusMouseDown(s, b, sh, x, yy);
    };
  for (TCaptionControl* c : Kentat()) {
    if (c == FEditAlkaaMyohemmin) continue;
    // Leaving the course or the group code also looks for another group with the same code. The
    // other fields are just stored and shown again.
    if (c == FEditKurssi || c == FEditRyhTunnus)
      c->OnLineExit = [this](TObject* s) { TarkistaRyhmaTunnus(s); };
    else
      c->OnLineExit = [this](TObject* s) { PaivitaVali(s); };
  }
  // Filled for the first time here; PohjaChange fills the two type lists again for the tab in
  // front, since the allowed types depend on the bar.
  if (FKoulu) {
    TaytaNimiLista(FEditKurssi, FKoulu->Kurssit());
    TaytaTyyppiLista(FEditKTyyppi, FKoulu->KurssiTyypit(), 0);
    TaytaTyyppiLista(FEditSTyyppi, FKoulu->SijoitusTyypit(), 0);
  }
  Splitter1->SetMinSize(ScaleByDpi(320));
  FCtrlMenu = std::make_unique<TVakriEditControlsPopupMenu>();
  FCtrlMenu->CreatePopupMenus(Ominaisuudet);

  FOpeTiedot = static_cast<TNaytaOptTiedotCtrl*>(LuoResurssiGrid(new TNaytaOptTiedotCtrl(this), TabOpet));
  FHneTiedot = static_cast<TNaytaHneTiedotCtrl*>(LuoResurssiGrid(new TNaytaHneTiedotCtrl(this), TabHuoneet));
  FHloTiedot = static_cast<TNaytaHloTiedotCtrl*>(LuoResurssiGrid(new TNaytaHloTiedotCtrl(this), TabHenkilot));
  FMuuTiedot = static_cast<TNaytaMuutTiedotCtrl*>(LuoResurssiGrid(new TNaytaMuutTiedotCtrl(this), TabMuut));
  FOppTiedot = static_cast<TNaytaOppTiedotCtrl*>(LuoResurssiGrid(new TNaytaOppTiedotCtrl(this), TabOpp));
  FOppTiedot->NaytaVvtSarakkeet = false;
  FOppTiedot->OnClick = [this](TObject* s) { TarkistaLasnaolotAli(s); };
  FOppTiedot->OnAvaaOppLasnaolot = [this](TObject* s) { AvaaLasnaolot(s); };
  // Lets the room grid ask how many seats a room needs according to the edited, unsaved pupil
  // lists.
  FHneTiedot->OnGetOppilasLkm = [this](TObject* o) { return HuoneenTarvittavatPaikat(o); };
  for (TNaytaTiedotCtrl* g : Gridit()) {
    g->OnSelkarHaku = [this](TObject* s) { PaivitaHakuLabel(s); };
    if (!g->Header()) continue;
    g->Header()->SetImages(CreateSortImageList(g));
    // The teachers' menu adds the column chooser once to "Näytä".
    FSarakeMenut.emplace_back(LuoSarakeMenu([this](TObject* s) { ValitseSarakkeetMenuClick(s); }, nullptr, nullptr,
                                            nullptr, g == FOpeTiedot ? MainMenu1 : nullptr));
    g->Header()->SetPopupMenu(FSarakeMenut.back().get());
  }

  FSijoituksetCtrl = new TNaytaEditoriPalkitTiedotCtrl(this);
  FSijoituksetCtrl->SetKoulu(FKoulu);
  FSijoituksetCtrl->SetSelectedJJarj(FJakso ? FJakso->JaksoJarj() : nullptr);
  FSijoituksetCtrl->SetCheckEnabled(true);
  // Duration mode 10: lesson sessions, with unperiodised hours summed.
  TKestoMoodi kesto;
  kesto.Include(Opetustuokiot).Include(JaksottamattaSumma);
  FSijoituksetCtrl->SetKestoMode(kesto);
  FSijoituksetCtrl->SetOverrideOikeudet(true);
  FSijoituksetCtrl->SetAlign(alClient);
  FSijoituksetCtrl->SetParent(SijoituksetTab);
  FSijoituksetCtrl->CreateNaytaSarakkeet();
  FSijoituksetCtrl->OnCheckClick = [this](TObject* s) { SijoituksetCheckClick(s); };
  if (THeaderControl* h = FSijoituksetCtrl->Header()) h->SetImages(CreateSortImageList(FSijoituksetCtrl));

  FResurssienTiedotCtrl = new TNaytaEditoriResurssienTiedotCtrl(this);
  FResurssienTiedotCtrl->SetKoulu(FKoulu);
  FResurssienTiedotCtrl->SetOverrideOikeudet(true);
  FResurssienTiedotCtrl->SetAlign(alClient);
  FResurssienTiedotCtrl->SetParent(ResurssienTiedotTab);
  FResurssienTiedotCtrl->OnTiedotChange = [this](TObject* s) { ResurssienTiedotMuuttui(s); };
  // A teacher ticked but not saved is found on the tab's bar.
  FResurssienTiedotCtrl->OnGetResurssinPalkki = [this](TObject* r) { return ResurssinPalkki(r); };
  FResurssienTiedotCtrl->CreateNaytaSarakkeet();
  if (THeaderControl* h = FResurssienTiedotCtrl->Header()) h->SetImages(CreateSortImageList(FResurssienTiedotCtrl));

  AsetaResurssiSarakkeet(false);
  FormResize(this);
}

void TEditori::AsetaResurssiSarakkeet(bool Leveys) {
  // Shows the hourglass until the method returns, by whichever way.
  TCursorScope tiimalasi;
  int leveinta = 0;
  for (TNaytaTiedotCtrl* g : Gridit()) {
    g->CreateNaytaSarakkeet();
    g->NaytaRyhmaSarake();
    int w = 0;
    for (int i = 0; i < g->SarakeCount(); ++i) w += g->Sarake(i)->Width();
    leveinta = std::max(leveinta, w);
  }
  // The window is widened when the user has changed the columns or when no size is remembered from
  // an earlier window. A remembered size is otherwise left alone.
  if (Leveys || EditoriRajat().Width == 0) {
    // The rest of the window as it is, and room for the widest grid.
    int w = Width() - TabOpet->Width() + std::clamp(leveinta, ScaleByDpi(350), ScaleByDpi(550));
    // At 96 dpi a 760 wide window with a 290 wide page and columns of 700 would become 760 - 290 +
    // 550 = 1020; on a screen 1024 wide it is held to 924.
    if (Screen) w = std::min(w, Screen->Width() - 100);
    SetWidth(w);
    CenterForm(this, Screen ? Screen->ActiveForm() : nullptr);
  }
  for (TNaytaTiedotCtrl* g : Gridit()) g->OptimoiSarakeLeveys();
  if (FAktCtrl) FAktCtrl->Invalidate();
}

void TEditori::LuoInfoAlue() {
  // Built once and kept through later reloads. The destructor deletes FPalkkiInfoGrid itself, as
  // it is made without an owner.
  if (!FInfoArea) {
    FInfoArea = new TInfoCtrl(this);
    FInfoArea->SetParent(InfoPanel);
    FInfoArea->SetAlign(alClient);
    FInfoArea->CreateInfoArea(QString());
    FPalkkiInfoGrid = new TSijEditorPanel();
    FPalkkiInfoGrid->SetKoulu(FKoulu);
    FPalkkiInfoGrid->SetRaitavari(0x008000);
    FPalkkiInfoGrid->SetCaption(LocText(3811, QStringLiteral("Palkin ryhmien tiedot")));
    FInfoArea->InfoArea(0)->SetPanel(FPalkkiInfoGrid);
    // Room for the caption and the table's eight rows, also under the
    // horizontal bar that many lessons side by side bring.
    const int rivi = FPalkkiInfoGrid->RowHeight();
    const int tarve = rivi + ScaleByDpi130(4) + 8 * rivi + 2 * ScaleByDpi130(2) + InfoHissinPaksuus();
    if (InfoPanel->Height() < tarve) InfoPanel->SetHeight(tarve);
  }
  FInfoArea->SetEditablePanels(false);
  FInfoArea->ReKalusta();
  PaivitaInfo();
}

void TEditori::CheckRuokaControls() {
  // The bubble about the two start times is of use only when the field can be edited, the bar is
  // teaching and the bars are identical.
  const bool n = FEditAlkaaMyohemmin && FEditAlkaaMyohemmin->EnabledStatus() && FOpetusta && FIdentical;
  FRuokaOhje->SetVisible(n);
  if (n) PaivitaRuokaOhje();
  FormResize(this);
}

// ===========================================================================
// The panel and the tabs
// ===========================================================================

bool TEditori::FokusKentassa(const TControl* C) {
  // Climbs from the focused control through its parents, so a field counts as focused when one of
  // its inner parts is.
  for (TControl* c = ActiveControl(); c; c = c->Parent())
    if (c == C) return true;
  return false;
}

// Shows one value of the active tab. A field being typed in is left alone, except when the user
// has changed tabs (Pohjasta), as it then has to show another bar's value.
void TEditori::NaytaKentta(TCaptionControl* C, const QByteArray& Orig, const QByteArray& Edit, bool Pohjasta) {
  if (!C || !C->EnabledStatus()) return;
  // The focus sits in the field's row control, not in the field itself.
  if (!Pohjasta && FokusKentassa(C)) return;
  // The original goes in first and the edited value on top, so that the field itself knows whether
  // it has been changed. In the other order the edit would be taken for the original.
  C->SetData(C->Tag() == 2 ? StrToRaw(UseitaMarker) : Orig);
  C->ChangeData(Edit);
}

// Puts the records of the tab in front into the controls. It is run after loading, after saving
// and on leaving a field; the sender is Pohja only when the user has changed tabs.
void TEditori::PohjaChange(TObject* Sender) {
  if (!Ketju() || !FEditKurssi) return;
  TEditoriTiedot* E = EditData(AktiivinenTabi());
  TEditoriTiedot* O = OrigData(AktiivinenTabi());
  if (!E || !O) return;
  const bool pohjasta = Sender == Pohja;
  if (!FVarattu) {
    NaytaKentta(FEditKurssi, Luku(O->Kurssi), Luku(E->Kurssi), pohjasta);
    // A code beginning with one of the placeholders is not shown as an edit; the loaded code
    // returns in its place.
    if (OnPohja(E->RyhmaTunnus)) E->RyhmaTunnus = O->RyhmaTunnus;
    NaytaKentta(FEditRyhTunnus, StrToRaw(O->RyhmaTunnus), StrToRaw(E->RyhmaTunnus), pohjasta);
  }
  if (FKoulu) {
    // The lists are filled before the values are set, and with the current type, so that the value
    // shown has an entry even if the bar no longer allows it.
    TaytaTyyppiLista(FEditKTyyppi, FKoulu->KurssiTyypit(), E->Kurssityyppi);
    TaytaTyyppiLista(FEditSTyyppi, FKoulu->SijoitusTyypit(), E->Sijoitustyyppi);
  }
  NaytaKentta(FEditKTyyppi, Luku(O->Kurssityyppi), Luku(E->Kurssityyppi), pohjasta);
  NaytaKentta(FEditSTyyppi, Luku(O->Sijoitustyyppi), Luku(E->Sijoitustyyppi), pohjasta);
  NaytaKentta(FEditTAMoodi, Luku(static_cast<uint32_t>(O->TAMoodi)), Luku(static_cast<uint32_t>(E->TAMoodi)),
              pohjasta);
  NaytaKentta(FEditPalTunnus, StrToRaw(O->Tunnus), StrToRaw(E->Tunnus), pohjasta);
  NaytaKentta(FEditLisatietoja, StrToRaw(O->Lisatietoja), StrToRaw(E->Lisatietoja), pohjasta);
  NaytaKentta(FEditMuistiinpanot, StrToRaw(O->Muistiinpanot), StrToRaw(E->Muistiinpanot), pohjasta);
  NaytaKentta(FEditAlkaaMyohemmin, BoolToRawFlag(O->AlkaaMyohemmin), BoolToRawFlag(E->AlkaaMyohemmin), pohjasta);
  FActive.PalkkiId = E->PalkkiIdx;
  FOppTiedot->SetActivePalkkiIdx(static_cast<int>(E->PalkkiIdx));
  // The lists are rebuilt before the ticks are set, since a ticked resource has to be among the
  // rows.
  ListaTabChange(nullptr);
  for (int t = 1; t <= 5; ++t) {
    TNaytaTiedotCtrl* g = ResurssiGrid(t);
    if (g && g->CheckEnabled()) g->SetCheckLista(E->Lista(t));
  }
  if (FPalkkiInfoGrid) {
    FPalkkiInfoGrid->SetActiveCol(FIdentical ? AktiivinenTabi() : -1);
    if (FInfoArea) FInfoArea->Invalidate();
  }
  // A field that still holds the focus keeps its caret and selection.
  if (FActive.Kontrolli && FActive.Kontrolli->CanFocus() && !FokusKentassa(FActive.Kontrolli))
    FActive.Kontrolli->SetFocus();
  // A null sender goes through all the grids, which brings the tick flags into line with the tab
  // now in front.
  ResurssiRastitMuuttuivat(nullptr);
  RajaaOikeuksilla();
  FormResize(this);
}

void TEditori::PohjaChanging(TObject*, bool& AllowChange) {
  AllowChange = true;
  // Runs while the old tab is still active, so the values land in the record of the tab being
  // left.
  TallennaKontrollit();
}

// Copies the controls to the edited record of the tab in front. Disabled fields are passed over
// because they have been emptied and would wipe the record. An open drop-down list is not read
// either, as its choice is not yet made.
void TEditori::TallennaKontrollit() {
  if (Pohja->Tabs()->Count() == 0 || !FEditKurssi) return;
  TEditoriTiedot* E = EditData(AktiivinenTabi());
  if (!E) return;
  if (!FVarattu) {
    if (FEditKurssi->EnabledStatus() && !FEditKurssi->DroppedDown()) E->Kurssi = LueLuku(FEditKurssi);
    if (FEditRyhTunnus->EnabledStatus()) E->RyhmaTunnus = FEditRyhTunnus->GetDataText();
  }
  if (FEditPalTunnus->EnabledStatus()) E->Tunnus = FEditPalTunnus->GetDataText();
  if (FEditLisatietoja->EnabledStatus()) E->Lisatietoja = FEditLisatietoja->GetDataText();
  if (FEditMuistiinpanot->EnabledStatus()) E->Muistiinpanot = FEditMuistiinpanot->GetDataText();
  if (FEditKTyyppi->EnabledStatus() && !FEditKTyyppi->DroppedDown()) E->Kurssityyppi = LueLuku(FEditKTyyppi);
  if (FEditSTyyppi->EnabledStatus() && !FEditSTyyppi->DroppedDown()) E->Sijoitustyyppi = LueLuku(FEditSTyyppi);
  if (FEditTAMoodi->EnabledStatus() && !FEditTAMoodi->DroppedDown())
    E->TAMoodi = static_cast<int32_t>(LueLuku(FEditTAMoodi));
  if (FEditAlkaaMyohemmin->EnabledStatus()) E->AlkaaMyohemmin = FEditAlkaaMyohemmin->GetData() == "1";
  // The combined list is rebuilt from the ticks. Pupils go in only for a reservation, the same
  // rule as in PalautaKeskeneraiset.
  E->Resurssit->Clear();
  if (FVarattu && FOppTiedot->CheckEnabled())
    for (int i = 0; i < FOppTiedot->CheckLista()->Count(); ++i) E->Resurssit->Add(FOppTiedot->CheckLista()->Items(i));
  for (TNaytaTiedotCtrl* g : {static_cast<TNaytaTiedotCtrl*>(FOpeTiedot), static_cast<TNaytaTiedotCtrl*>(FHneTiedot),
                              static_cast<TNaytaTiedotCtrl*>(FHloTiedot), static_cast<TNaytaTiedotCtrl*>(FMuuTiedot)})
    if (g->CheckEnabled())
      for (int i = 0; i < g->CheckLista()->Count(); ++i) LisaaListaan(E->Resurssit, g->CheckLista()->Items(i));
  PaivitaInfo();
}

void TEditori::KontrolliMuuttui(TObject* Sender) {
  auto* c = dynamic_cast<TCaptionControl*>(Sender);
  TEditoriTiedot* E = EditData(AktiivinenTabi());
  // Setting a value from code may also raise the event, and before loading there is no record to
  // write to, so missing records and disabled fields end it here.
  if (Pohja->Tabs()->Count() == 0 || !E || !c || !c->EnabledStatus()) return;
  if (c == FEditRyhTunnus)
    E->RyhmaTunnus = c->GetDataText();
  else if (c == FEditPalTunnus)
    E->Tunnus = c->GetDataText();
  else if (c == FEditKurssi)
    E->Kurssi = LueLuku(c);
  else if (c == FEditKTyyppi)
    E->Kurssityyppi = LueLuku(c);
  else if (c == FEditSTyyppi)
    E->Sijoitustyyppi = LueLuku(c);
  else if (c == FEditTAMoodi)
    E->TAMoodi = static_cast<int32_t>(LueLuku(c));
  else if (c == FEditAlkaaMyohemmin)
    E->AlkaaMyohemmin = c->GetData() == "1";
  else if (c == FEditLisatietoja)
    E->Lisatietoja = c->GetDataText();
  else if (c == FEditMuistiinpanot)
    E->Muistiinpanot = c->GetDataText();
  PaivitaInfo();
  PaivitaTallennusNapit();
  PiirraValilehdet(nullptr);
}

void TEditori::PaivitaVali(TObject*) {
  // Stores the controls first and shows them after, so that showing the tab again does not bring
  // back an older value.
  TallennaKontrollit();
  PohjaChange(nullptr);
}

void TEditori::TarkistaRyhmaTunnus(TObject* Control) {
  TEditoriTiedot* E = EditData(AktiivinenTabi());
  TEditoriTiedot* O = OrigData(AktiivinenTabi());
  if (!Control || Pohja->Tabs()->Count() == 0 || !E || !O) return;
  // Checks only a code or course that has been changed. The message is a notice: the code is kept
  // and can be saved. The bar's own group is passed over, and the search stops at the first match.
  if ((Control == FEditRyhTunnus || Control == FEditKurssi) && !E->RyhmaTunnus.isEmpty() &&
      (E->RyhmaTunnus != O->RyhmaTunnus || E->Kurssi != O->Kurssi) && !OnPohja(E->RyhmaTunnus) && FKoulu) {
    auto* kurssi = dynamic_cast<TKurssi*>(FKoulu->FindOlio(E->Kurssi, vakrityyppi::Kurssi));
    TPalkki* p = FKoulu->FindPalkki(E->PalkkiIdx);
    for (int i = 0; kurssi && i < kurssi->Ryhmat()->Count(); ++i) {
      auto* g = VakriOlioAs<TRyhma>(kurssi->Ryhmat(), i);
      if (p && g == p->Ryhma()) continue;
      if (g->RyhmaTunnus() == E->RyhmaTunnus) {
        ShowIconMessage(Format(LocText(10194, QStringLiteral("Huomaa, että kurssilta (%s) löytyy toinenkin ryhmä "
                                                             "samalla ryhmätunnuksella (%s).")),
                               {kurssi->Caption(), g->Caption()}),
                        LocText(5515, QStringLiteral("Huomautus")), 32516, Screen ? Screen->ActiveForm() : nullptr);
        break;
      }
    }
  }
  TallennaKontrollit();
  PohjaChange(nullptr);
}

void TEditori::PaivitaInfo() {
  if (!FPalkkiInfoGrid) return;
  if (InfoPanel->Visible() && InfoPaneeliMenu->Checked()) {
    TPalkkiKetju* k = FKetjut->Count() > 0 ? KetjuOf(FKetjut.get(), 0) : nullptr;
    // The panel is given the live list of edited records, so it shows unsaved edits too. A hidden
    // panel gets null and keeps no pointer to records that may be freed.
    FPalkkiInfoGrid->SetTiedot(FIdentical ? FEditTiedot.get() : nullptr);
    FPalkkiInfoGrid->SetKetjuJarjLkm(k ? k->JarjLkm() : 100);
    FPalkkiInfoGrid->SetVarattu(FVarattu);
    FPalkkiInfoGrid->FillData();
    if (FInfoArea) FInfoArea->Invalidate();
  } else {
    FPalkkiInfoGrid->SetTiedot(nullptr);
  }
}

void TEditori::ResurssienTiedotMuuttui(TObject*) {
  // The grid stores an edit inside its own change round (no change is read
  // meanwhile): the reload at its end keeps the edit.
  if (FMuutosKaynnissa && !FUpdateKesken) OtaResurssienTiedotTalteen();
  PaivitaTallennusNapit();
  if (!FUpdateKesken) PiirraValilehdet(nullptr);
}

// ===========================================================================
// Resource lists
// ===========================================================================

void TEditori::ListaTabChange(TObject*) {
  // Rebuilds the rows of the five resource grids: which resources are listed and which are
  // disabled because they are booked or used on another tab. It starts from all active resources
  // of the school and ends by adding those ticked in the records.
  if (!FOpeTiedot || !FKoulu) return;
  for (TNaytaTiedotCtrl* g : Gridit()) g->ClearDisabledListat();
  FPaalTunnisteet->Clear();
  // Indexed by resource type, 1 to 5; slot 0 stays unused.
  std::vector<std::unique_ptr<TSafeTList>> levyt(6);
  for (auto& l : levyt) l = std::make_unique<TSafeTList>();
  // Disabled objects per type, each once.
  std::vector<std::unordered_set<void*>> estetyt(6);
  auto esta = [&](TVakriBaseClass* o) {
    const int t = o->Tyyppi();
    if (t >= 1 && t <= 5) estetyt[static_cast<size_t>(t)].insert(VakriItem(o));
  };
  auto oppilaat = std::make_unique<TSafeTList>();
  auto muut = std::make_unique<TSafeTList>();
  TSafeTList* kaikki = FKoulu->Resurssit();
  for (int i = 0; i < kaikki->Count(); ++i) {
    TVakriBaseClass* o = VakriOlio(kaikki->Items(i));
    if (o->Deleted() != dsAktiivinen) continue;
    (o->Tyyppi() == vakrityyppi::Oppilas ? oppilaat : muut)->Add(kaikki->Items(i));
  }
  // Holds only if every chain passes the test. It then permits the same resource on several tabs,
  // which is otherwise prevented further down by disabling it.
  bool tarjotinSaanto = true;
  for (int i = 0; i < FKetjut->Count(); ++i)
    if (!KetjuOf(FKetjut.get(), i)->IsOpintojaksoTarjottimessa(true)) tarjotinSaanto = false;
  auto ajat = std::make_unique<TSafeTList>();
  // The set keeps a bar that occurs in several chains from being looked at twice.
  std::unordered_set<void*> ajatMukana;
  for (int i = 0; i < FKetjut->Count(); ++i) {
    std::unique_ptr<TSafeTList> jp = KetjuOf(FKetjut.get(), i)->JaksoPalkit();
    for (int j = 0; jp && j < jp->Count(); ++j)
      if (ajatMukana.insert(jp->Items(j)).second) ajat->Add(jp->Items(j));
  }
  TVakriKoulutManagerClient* talk = VakriTalk();
  for (TSafeTList* ehdokkaat : {muut.get(), oppilaat.get()}) {
    if (ajat->Count() > 0 && ehdokkaat->Count() > 0) {
      // The filter works on a copy, because here only the identifiers of the booked resources are
      // wanted; the candidates are thinned out below if the user has asked for free ones.
      TSafeTList vapaat;
      vapaat.CopyFrom(*ehdokkaat);
      FKoulu->FilterVaratutResurssit(ajat.get(), &vapaat, FPaalTunnisteet.get(), nullptr);
      if (talk && vapaat.Count() > 0) {
        TToistenKoulujenResurssit toiset;
        talk->FindResurssienKoulut(&vapaat, toiset, TPvmArray());
        // The same person or room may be booked in another school, so those schools are asked too
        // and add their identifiers to the same list. The own school was handled above and is
        // skipped.
        for (auto& toinen : toiset)
          if (toinen && toinen->Koulu && toinen->Koulu != FKoulu && toinen->Resurssit)
            toinen->Koulu->FilterVaratutResurssit(ajat.get(), toinen->Resurssit.get(), FPaalTunnisteet.get(), nullptr);
      }
    }
    std::unordered_set<void*> varatut;
    for (int i = 0; i < FPaalTunnisteet->Count(); ++i)
      if (TResurssi* r = FKoulu->FindResurssi(FPaalTunnisteet->Strings(i), 0)) {
        varatut.insert(VakriItem(r));
        esta(r);
      }
    // Booked resources leave the list only with the box ticked; without it they stay, disabled.
    if (VainVapaat->Checked() && !varatut.empty())
      for (int i = ehdokkaat->Count() - 1; i >= 0; --i)
        if (varatut.count(ehdokkaat->Items(i))) ehdokkaat->Delete(i);
  }
  for (int i = 0; i < muut->Count(); ++i) {
    const int t = VakriOlio(muut->Items(i))->Tyyppi();
    if (t >= 2 && t <= 5) levyt[static_cast<size_t>(t)]->Add(muut->Items(i));
  }
  levyt[vakrityyppi::Oppilas]->CopyFrom(*oppilaat);
  if (VainJosTilaa->Checked()) RajaaTilatPaikkamaaralla(levyt[vakrityyppi::Huone].get());
  const int akt = AktiivinenTabi();
  // Brings back what is ticked in a record even when it was filtered out, so that a tick is not
  // hidden from the user. Something ticked on another tab is disabled here, unless the rule above
  // allows it on several.
  auto lisaa = [&](TSafeTList* l, int j) {
    for (int i = 0; l && i < l->Count(); ++i) {
      TVakriBaseClass* o = VakriOlio(l->Items(i));
      const int t = o->Tyyppi();
      if (t < 1 || t > 5) continue;
      TSafeTList* kohde = levyt[static_cast<size_t>(t)].get();
      if (kohde->IndexOf(l->Items(i)) < 0) kohde->Add(l->Items(i));
      if (j != akt && !tarjotinSaanto) esta(o);
    }
  };
  for (int j = 0; j < FEditTiedot->Count(); ++j) {
    TEditoriTiedot* t = EditData(j);
    lisaa(t->Resurssit, j);
    // For a reservation the pupils are already in the combined list.
    if (!FVarattu) lisaa(t->OppRes, j);
  }
  for (int t = 1; t <= 5; ++t) {
    TNaytaTiedotCtrl* g = ResurssiGrid(t);
    TSafeTList est;
    // With ticking disabled for the whole type, because the bars differ, every row is disabled.
    if (!g->CheckEnabled()) {
      est.CopyFrom(*levyt[static_cast<size_t>(t)]);
    } else {
      for (int i = 0; i < levyt[static_cast<size_t>(t)]->Count(); ++i)
        if (estetyt[static_cast<size_t>(t)].count(levyt[static_cast<size_t>(t)]->Items(i)))
          est.Add(levyt[static_cast<size_t>(t)]->Items(i));
    }
    g->SetDisabledLista(&est);
    g->SetNakyvaLista(levyt[static_cast<size_t>(t)].get());
  }
  if (!FUpdateKesken) {
    ResCtrl->Invalidate();
    AlaPohja->Invalidate();
  }
}

void TEditori::VainVapaatClick(TObject*) { ListaTabChange(nullptr); }

void TEditori::RajaaTilatPaikkamaaralla(TSafeTList* Lista) {
  TEditoriTiedot* A = EditData(AktiivinenTabi());
  if (!A || !Lista) return;
  // Goes backwards because entries are deleted on the way. Rooms without a stated capacity and
  // rooms already ticked on this tab are kept.
  for (int i = Lista->Count() - 1; i >= 0; --i) {
    auto* h = dynamic_cast<THuone*>(VakriOlio(Lista->Items(i)));
    if (!h || h->MaxOppilasMaara() <= 0 || A->HneRes->IndexOf(Lista->Items(i)) >= 0) continue;
    int summa = 0;
    for (int q = 0; q < FEditTiedot->Count(); ++q) {
      TEditoriTiedot* t = EditData(q);
      if (t != A && t->Resurssit->IndexOf(Lista->Items(i)) < 0) continue;
      // Adds up this tab's pupils and those of other tabs that use the room, with a number set by
      // hand going before the counted one. With 18 pupils here and 14 on another tab in the same
      // room, 32 are needed, and a room for 30 is taken off the list.
      summa += t->RyhmaManualOppLkm > 0 ? t->RyhmaManualOppLkm : (t->OppRes ? t->OppRes->Count() : 0);
    }
    if (h->MaxOppilasMaara() < summa) Lista->Delete(i);
  }
}

void TEditori::ResCtrlChange(TObject*) {
  TTabSheet* s = ResCtrl->ActivePage();
  if (s == TabOpet)
    FAktCtrl = FOpeTiedot;
  else if (s == TabHuoneet)
    FAktCtrl = FHneTiedot;
  else if (s == TabHenkilot)
    FAktCtrl = FHloTiedot;
  else if (s == TabMuut)
    FAktCtrl = FMuuTiedot;
  else
    FAktCtrl = FOppTiedot;
  PaivitaHakuLabel(nullptr);
  AsetaResurssiPaneeli();
  // Not stored while the window is being built; otherwise the page opened first would replace the
  // one the user had last.
  if (FInitDone) EditoriResTabi() = ResCtrl->ActivePageIndex();
}

// ===========================================================================
// Mass editing and change tracking
// ===========================================================================

void TEditori::AsetaKenttienTilat() {
  if (!FEditKurssi) return;
  // Its destructor runs on either return below, so that a disabled field is emptied and does not
  // go on showing a value from an earlier bar.
  struct Tyhjenna {
    TEditori* E;
    ~Tyhjenna() {
      for (TCaptionControl* c : E->Kentat()) {
        if (!c->EnabledStatus() && !c->GetData().isEmpty()) c->SetData(QByteArray());
        c->Invalidate();
      }
    }
  } tyhjenna{this};
  if (FSijoituksetCtrl) FSijoituksetCtrl->SetCheckEnabled(FIdentical);
  const bool K = Ketju() != nullptr;
  auto aseta = [](TCaptionControl* c, bool on) {
    // A field the user has opened in spite of differences stays enabled through each reload,
    // whatever the condition says.
    if (c->Tag() == 2) on = true;
    c->EnableControl(on);
  };
  aseta(FEditKurssi, K && (FOpetusta || FMuutaTyota) && Sallittu(1));
  aseta(FEditRyhTunnus, K && (FOpetusta || FMuutaTyota) && Sallittu(1));
  for (TCaptionControl* c : {static_cast<TCaptionControl*>(FEditKTyyppi), static_cast<TCaptionControl*>(FEditSTyyppi),
                             static_cast<TCaptionControl*>(FEditTAMoodi), static_cast<TCaptionControl*>(FEditPalTunnus),
                             static_cast<TCaptionControl*>(FEditLisatietoja),
                             static_cast<TCaptionControl*>(FEditMuistiinpanot)})
    aseta(c, K);
  // One chain that does not allow the alternative start is enough to disable the field for all of
  // them.
  bool vaihtoehto = K && Sallittu(1);
  for (int i = 0; vaihtoehto && i < FKetjut->Count(); ++i) {
    TPalkki* sp = KetjuOf(FKetjut.get(), i)->SijPalkki();
    if (sp && !sp->IsVaihtoehtoinenAikaEnabled()) vaihtoehto = false;
  }
  aseta(FEditAlkaaMyohemmin, vaihtoehto);
  if (!K) {
    for (TNaytaTiedotCtrl* g : Gridit()) g->Clear(0, true);
    Undo->SetVisible(false);
  }
  for (TNaytaTiedotCtrl* g : Gridit()) g->SetCheckEnabled(true);
  VainVapaat->SetEnabled(K);
  VainJosTilaa->SetEnabled(K);
  SelkarHakuLbl->SetEnabled(K);
  // One chain has nothing to be compared with.
  if (FKetjut->Count() < 2) return;
  std::vector<TPalkki*> palkit;
  for (int i = 0; i < FKetjut->Count(); ++i) {
    TPalkkiKetju* k = KetjuOf(FKetjut.get(), i);
    if (Ohitettu(k->SijPalkki())) continue;
    const int n = k->JarjLkm() != 0 ? k->JarjLkm() : k->PalkkiPalat()->Count();
    for (int j = 0; j < n && j < k->PalkkiPalat()->Count(); ++j) palkit.push_back(k->Pala(j));
  }
  // A differing field is disabled and tagged 1, which is what lets the right-click popup offer to
  // open it. One disabled for another reason keeps its tag and gets no popup.
  auto saanto = [](TCaptionControl* c, bool samat) {
    if (c->Tag() == 2) {
      c->EnableControl(true);
    } else if (c->EnabledStatus() && !samat) {
      c->EnableControl(false);
      c->SetTag(1);
    }
  };
  // Neighbours are compared in turn, and nothing here enables a field again unless its tag is 2.
  // With courses A, A, B the first pair passes and the second disables the field for good.
  for (size_t i = 1; i < palkit.size(); ++i) {
    TPalkki* A = palkit[i - 1];
    TPalkki* B = palkit[i];
    // This field goes by the editor checksum and is checked even when the bars count as identical.
    if (FEditAlkaaMyohemmin->EnabledStatus() && A->CrcEditori() != B->CrcEditori())
      FEditAlkaaMyohemmin->EnableControl(false);
    if (FIdentical) continue;
    saanto(FEditKurssi, A->Ryhma() && B->Ryhma() && A->Ryhma()->Kurssi() == B->Ryhma()->Kurssi());
    saanto(FEditSTyyppi, A->SijoitusTyyppi(nullptr, false) == B->SijoitusTyyppi(nullptr, false));
    saanto(FEditKTyyppi, A->KurssiTyyppi(nullptr, false) == B->KurssiTyyppi(nullptr, false));
    saanto(FEditTAMoodi, A->TAMoodi(nullptr, false) == B->TAMoodi(nullptr, false));
    saanto(FEditRyhTunnus, A->Ryhma() && B->Ryhma() && A->Ryhma()->RyhmaTunnus() == B->Ryhma()->RyhmaTunnus());
    saanto(FEditPalTunnus, A->Tunnus() == B->Tunnus());
    saanto(FEditLisatietoja, A->Lisatietoja() == B->Lisatietoja());
    saanto(FEditMuistiinpanot, A->Muistiinpanot() == B->Muistiinpanot());
    for (int t : {2, 3, 5, 4}) {
      TNaytaTiedotCtrl* g = ResurssiGrid(t);
      if (g->CheckEnabled() && A->PalkinMuutResurssitBuffer(true, static_cast<uint8_t>(t)) !=
                                   B->PalkinMuutResurssitBuffer(true, static_cast<uint8_t>(t))) {
        // The ticks are removed as well, because they would be those of just one of the bars.
        g->SetCheckEnabled(false);
        g->SetCheckLista(nullptr);
      }
    }
    auto oppBuf = [](TPalkki* p) {
      return p->Ryhma() ? p->PalkinOppResurssitBuf(true, nullptr)
                        : p->PalkinMuutResurssitBuffer(true, vakrityyppi::Oppilas);
    };
    if (FOppTiedot->CheckEnabled() && oppBuf(A) != oppBuf(B)) {
      FOppTiedot->SetCheckEnabled(false);
      FOppTiedot->SetCheckLista(nullptr);
    }
  }
}

// Narrows the window to what the user may do on the bar in front. It runs after AsetaKenttienTilat
// and never enables a field that was disabled there.
void TEditori::RajaaOikeuksilla() {
  TPalkki* p = FKoulu ? FKoulu->FindPalkki(FActive.PalkkiId) : nullptr;
  if (!p) return;
  if (Sallittu(1)) {
    TabOpet->SetTabVisible(true);
    TabHuoneet->SetTabVisible(true);
    TabOpp->SetTabVisible(true);
    PaivitaUndo();
  } else {
    TVakriUser* u = VakriUser();
    // Two grounds for editing: the bar is the user's own, or right 13 holds, and separately the
    // user takes part in the bar. Taking part opens the texts and most grids, but not the types or
    // the working mode.
    const bool oma = (p->IsUserMade(QStringLiteral("###")) && FIdentical) || Sallittu(13);
    const bool mukana = u && !u->TunnisteVakrissa().isEmpty() &&
                        p->ResurssiExists(u->TunnisteVakrissa(), false, thVakriUser);
    for (TCaptionControl* c : {static_cast<TCaptionControl*>(FEditKTyyppi), static_cast<TCaptionControl*>(FEditSTyyppi),
                               static_cast<TCaptionControl*>(FEditTAMoodi)})
      if (c->EnabledStatus()) c->EnableControl(oma);
    for (TCaptionControl* c : {static_cast<TCaptionControl*>(FEditLisatietoja),
                               static_cast<TCaptionControl*>(FEditMuistiinpanot),
                               static_cast<TCaptionControl*>(FEditPalTunnus)})
      if (c->EnabledStatus()) c->EnableControl(oma || mukana);
    TabOpet->SetTabVisible(Sallittu(13));
    TabHuoneet->SetTabVisible(Sallittu(13) || (Sallittu(9) && Sallittu(20)));
    TabOpp->SetTabVisible(Sallittu(4));
    for (TNaytaTiedotCtrl* g : {static_cast<TNaytaTiedotCtrl*>(FHneTiedot), static_cast<TNaytaTiedotCtrl*>(FHloTiedot),
                                static_cast<TNaytaTiedotCtrl*>(FMuuTiedot)})
      if (g->CheckEnabled()) g->SetCheckEnabled(mukana || Sallittu(13) || oma);
    // The page in front may just have been hidden, so the first visible one is taken instead.
    if (!ResCtrl->ActivePage() || !ResCtrl->ActivePage()->TabVisible())
      for (TTabSheet* t : {TabOpet, TabHuoneet, TabHenkilot, TabMuut})
        if (t->TabVisible()) {
          ResCtrl->SetActivePage(t);
          ResCtrlChange(nullptr);
          break;
        }
  }
  // Goes back to the page remembered from earlier, if that page exists and the user may see it.
  const int r = EditoriResTabi();
  if (ResCtrl->PageCount() > 0 && r < ResCtrl->PageCount() && ResCtrl->Pages(r)->TabVisible() &&
      ResCtrl->ActivePageIndex() != r) {
    ResCtrl->SetActivePageIndex(r);
    ResCtrlChange(nullptr);
  }
  if (FKoulu->IsTAMoodiSeurantaKaytossa()) FEditTAMoodi->SetVisible(p->LasketaanTyomaariin(nullptr));
}

void TEditori::OminaisuusMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int, int) {
  auto* c = dynamic_cast<TCaptionControl*>(Sender);
  // Only a plain right click on a field disabled because of differences opens the popup. The field
  // is kept in FAktEdit for the menu handler, which gets the menu item as its sender.
  if (Button != mbRight || Shift != TShiftState{ssRight} || !c || c->EnabledStatus() || c->Tag() != 1) return;
  FAktEdit = c;
  const TPoint m = TMouse::Instance().CursorPos();
  PopupMenu1->Popup(m.X, m.Y);
}

void TEditori::PopupMuokkaaVaikkaErojaClick(TObject*) {
  if (!FAktEdit) return;
  if (KysyEroavanKentanMuokkaus()) {
    TStringList tarkistus;
    tarkistus.Add(LocText(8217, QStringLiteral("Älä näytä tätä kysymystä enää jatkossa")));
    const int v = OptionRequest(
        LocText(10495, QStringLiteral("Valittujen tuntien tiedoissa on eroaja %s-kentän osalta.#13#10Jos muokkaat tätä "
                                      "kenttää, kentän tuntikohtaiset muutokset poistuvat.#13#10#13#10Haluatko "
                                      "varmasti muokata tätä kenttää?"))
            .replace(QStringLiteral("%s"), FAktEdit->Caption())
            .replace(QStringLiteral("#13#10"), QStringLiteral("\r\n")),
        LocText(9271, QStringLiteral("Varmistus")), &tarkistus, 0, rqYesNo | rqNoDefault, false, 32515, this);
    if (v < 0) return;
    // The lowest bit of the answer is the tick in the box that turns the question off for the
    // future.
    KysyEroavanKentanMuokkaus() = (v & 1) == 0;
  }
  FAktEdit->EnableControl(true);
  // The marker becomes the original and the empty value the edit, so the field starts out blank
  // and already differs from its original.
  FAktEdit->SetData(StrToRaw(UseitaMarker));
  FAktEdit->ChangeData(QByteArray());
  // Tag 2 keeps the field enabled through reloads, makes TiedotMuuttuneet report a change and
  // keeps the marker as the original whenever the tab is shown again.
  FAktEdit->SetTag(2);
  if (FAktEdit->CanFocus()) FAktEdit->SetFocus();
  Pohja->Invalidate();
}

QString TEditori::VertailuMaski() const {
  // One digit per compared item; a 0 leaves the item out. For differing bars the disabled fields
  // are left out, as their record holds the values of one bar only. Items 1 and 4 both follow the
  // course field, so a disabled course alone gives a mask that begins with 10110.
  QString m = QStringLiteral("111111111111111111111");
  if (FIdentical || !FEditKurssi) return m;
  auto nolla = [&m](int p, bool pois) {
    if (pois) m[p] = QLatin1Char('0');
  };
  nolla(1, !FEditKurssi->EnabledStatus());
  nolla(2, !FEditKTyyppi->EnabledStatus());
  nolla(3, !FEditSTyyppi->EnabledStatus());
  nolla(4, !FEditKurssi->EnabledStatus());
  nolla(5, !FEditRyhTunnus->EnabledStatus());
  nolla(6, !FEditPalTunnus->EnabledStatus());
  nolla(7, !FEditLisatietoja->EnabledStatus());
  nolla(8, !FEditMuistiinpanot->EnabledStatus());
  nolla(9, !FEditAlkaaMyohemmin->EnabledStatus());
  nolla(10, !FOpeTiedot->CheckEnabled());
  nolla(11, !FHneTiedot->CheckEnabled());
  nolla(12, !FHloTiedot->CheckEnabled());
  nolla(13, !FMuuTiedot->CheckEnabled());
  nolla(14, !FOppTiedot->CheckEnabled());
  nolla(15, !FEditTAMoodi->EnabledStatus());
  return m;
}

bool TEditori::TiedotMuuttuneet(const TEditoriTiedot* Orig, const TEditoriTiedot* Edit) const {
  if (!Orig || !Edit) return false;
  if (Edit->Muutoksia(Orig, VertailuMaski())) return true;
  // A field opened in spite of differences counts as a change even when the record pair is equal,
  // since saving can still alter the other bars.
  for (TCaptionControl* c : Kentat())
    if (c && c->Tag() == 2) return true;
  return false;
}

bool TEditori::OminaisuudetMuuttuneet() const {
  // Relies on the fields' own knowledge of their original and present values, so it covers just
  // the tab in front.
  for (TCaptionControl* c : Kentat())
    if (c && c->DataChanged()) return true;
  return false;
}

bool TEditori::IsMuutoksia() const {
  return FOpet || FTilat || FHlot || FMuut || FOpp || OminaisuudetMuuttuneet() ||
         (FResurssienTiedotCtrl && FResurssienTiedotCtrl->Muutoksia());
}

void TEditori::PaivitaTallennusNapit() {
  // The same division as in KysyTallennus: records for the other tabs, flags and fields for the
  // one in front. The two should be kept alike, or the buttons and the question would disagree.
  bool muuttunut = false;
  const int akt = AktiivinenTabi();
  for (int i = 0; i < FEditTiedot->Count() && !muuttunut; ++i)
    if (i != akt && TiedotMuuttuneet(OrigData(i), EditData(i))) muuttunut = true;
  muuttunut = muuttunut || IsMuutoksia();
  Ok->SetEnabled(muuttunut);
  OkOpen->SetEnabled(muuttunut);
  PaivitaRuokaOhje();
}

void TEditori::ResurssiRastitMuuttuivat(TObject* Sender) {
  const int akt = AktiivinenTabi();
  TEditoriTiedot* E = EditData(akt);
  TEditoriTiedot* O = OrigData(akt);
  if (akt < 0 || !E || !O || !FOpeTiedot) return;
  // Flags and types run side by side in the order of the pages.
  bool* liput[] = {&FOpet, &FTilat, &FHlot, &FMuut, &FOpp};
  const int tyypit[] = {2, 3, 5, 4, 1};
  for (int i = 0; i < 5; ++i) {
    TNaytaTiedotCtrl* g = ResurssiGrid(tyypit[i]);
    if (!g->CheckEnabled()) continue;
    // The sender may be a grid or its check column; null means every grid.
    if (Sender && Sender != g && Sender != static_cast<TObject*>(reinterpret_cast<void*>(g->ChkSarake()))) continue;
    TSafeTList* l = E->Lista(tyypit[i]);
    TSafeTList* o = O->Lista(tyypit[i]);
    if (!l) continue;
    // The ticks are copied to the edited record and then compared with the loaded one, so removing
    // a tick just added clears the flag again.
    E->TaytaLista(l, g->CheckLista());
    *liput[i] = !(o && l->SameList(*o));
  }
  PaivitaInfo();
  PaivitaTallennusNapit();
  TaytaResurssienTiedot(true);
  PiirraValilehdet(nullptr);
}

void TEditori::PaivitaMassaInfo() {
  int N = FSijoitukset->Count();
  // Placements the user has left out are taken off the number shown in the tab and in the notice.
  if (FSijoituksetCtrl && N > 0 && FSijoituksetCtrl->DisabledLista()->Count() > 0) {
    N = 0;
    for (int i = 0; i < FSijoitukset->Count(); ++i)
      if (!Ohitettu(static_cast<TPalkki*>(VakriOlio(FSijoitukset->Items(i))))) ++N;
  }
  if (SijoituksetTab->TabVisible())
    SijoituksetTab->SetCaption(QStringLiteral("%1 (%2)").arg(LocText(8145, QStringLiteral("Muokattavat sijoitukset"))).arg(N));
  MassaInfoPanel->SetVisible(N > 1);
  if (N > 1) {
    FMassaOhje->SetText(LocText(9576, QStringLiteral("Huomaa, että olet valinnut %d tuntia muokattavaksi"))
                            .replace(QStringLiteral("%d"), QString::number(N)));
    MassaInfoPanel->SetHeight(FMassaOhje->Height() + 2);
  }
  UseitaInfoPanel->SetVisible(!FIdentical);
  if (!FIdentical)
    FUseitaOhje->SetText(LocText(10195, QStringLiteral("Editoriin valituttujen tuntien tiedoissa on eroja. Voit muokata "
                                                       "tietoja, jotka ovat identtisiä kaikilla valituilla tunneilla. "
                                                       "Muut tiedot on disabloitu.")));
}

namespace {

// The page whose tab is the Index-th visible one.
TTabSheet* NakyvaSivu(TPageControl* p, int Index) {
  // Tab positions count only the visible pages. With the teachers' page hidden, position 0 is the
  // rooms, page 1.
  int n = 0;
  for (int i = 0; i < p->PageCount(); ++i) {
    if (!p->Pages(i)->TabVisible()) continue;
    if (n++ == Index) return p->Pages(i);
  }
  return nullptr;
}

}  // namespace

void TEditori::ResCtrlTabFont(TColor& Color, TFontStyles& Style, int Index) {
  Color = clGray;
  Style = TFontStyles{};
  TTabSheet* s = NakyvaSivu(ResCtrl, Index);
  const int akt = AktiivinenTabi();
  TEditoriTiedot* E = EditData(akt);
  TEditoriTiedot* O = OrigData(akt);
  if (!s || !E || !O || !FOpeTiedot) return;
  Color = clBlack;
  const int sivu = s->PageIndex();
  // Turns the page index into a resource type, so the table has to follow the order in which the
  // constructor adds the pages.
  const int tyypit[] = {2, 3, 5, 4, 1};
  if (sivu < 0 || sivu > 4) return;
  TNaytaTiedotCtrl* g = ResurssiGrid(tyypit[sivu]);
  if (!g->CheckEnabled()) {
    Color = clGray;
    return;
  }
  TSafeTList* e = E->Lista(tyypit[sivu]);
  TSafeTList* o = O->Lista(tyypit[sivu]);
  if (e && o && !e->SameList(*o)) Style = TFontStyles{fsBold};
}

void TEditori::PohjaTabFont(TColor& Color, TFontStyles& Style, int Index) {
  Color = clBlack;
  Style = TFontStyles{};
  TEditoriTiedot* E = EditData(Index);
  TEditoriTiedot* O = OrigData(Index);
  if (!E || !O) return;
  if (TiedotMuuttuneet(O, E)) Style = TFontStyles{fsBold};
  // Pieces from JarjLkm onwards are drawn in the colour of groups outside the target: with JarjLkm
  // 2 and three tabs, the one at index 2.
  if (FIdentical && Ketju() && Index >= Ketju()->JarjLkm()) Color = VakriVarit().clRyhEiKohdeText;
}

void TEditori::AlaPohjaTabFont(TColor& Color, TFontStyles& Style, int Index) {
  if (!AlaPohja->ActivePage()) return;
  TTabSheet* s = NakyvaSivu(AlaPohja, Index);
  if (s == ResurssienTiedotTab) {
    if (!FResurssienTiedotCtrl || FResurssienTiedotCtrl->Oliot()->Count() == 0)
      Color = clGrayText;
    else
      Style = FResurssienTiedotCtrl->Muutoksia() ? TFontStyles{fsBold} : TFontStyles{};
  } else if (s == SijoituksetTab) {
    // Greyed when no placement is left to edit, either because there are none or because all have
    // been left out.
    const int ohitettu = FSijoituksetCtrl ? FSijoituksetCtrl->DisabledLista()->Count() : 0;
    if (FSijoitukset->Count() <= ohitettu) Color = clGrayText;
  }
}

void TEditori::PiirraValilehdet(TCustomTabControl* Ctrl) {
  // In the middle of a change round the records are being replaced, and MuutosPaattyi redraws at
  // its end.
  if (FUpdateKesken) return;
  if (!Ctrl || Ctrl == Pohja) Pohja->Invalidate();
  if (!Ctrl || Ctrl == ResCtrl) ResCtrl->Invalidate();
  AlaPohja->Invalidate();
}

TPalkki* TEditori::ResurssinPalkki(TObject* Item) {
  TPalkkiKetju* k = Ketju();
  if (!k || !k->OrigPalkki()) return nullptr;
  // Walks the links of the original bar and looks in the edited records, so a teacher ticked a
  // moment ago is found before the bar itself knows of them.
  for (TPalkki* p = k->OrigPalkki()->FirstPalkki(); p; p = p->KetjuNext)
    for (int i = 0; i < FEditTiedot->Count(); ++i) {
      TEditoriTiedot* t = EditData(i);
      if (t->PalkkiIdx == p->Idx() && t->OpeRes && t->OpeRes->IndexOf(Item) >= 0) return p;
    }
  return nullptr;
}

// ===========================================================================
// Layout and side lists
// ===========================================================================

void TEditori::FormResize(TObject*) {
  if (!FEditLisatietoja || !FEditMuistiinpanot || FOmaAsettelu) return;
  // The lines below resize panels whose own resize event leads back here; the flag makes such a
  // nested call return at once.
  FOmaAsettelu = true;
  const int W = InfoPanel->Width() - ScaleByDpi(12);
  const int G = ScaleByDpi(6);
  // Two columns with a gap, the right one split again for the two codes: a W of 400 and a gap of 6
  // give halves of 197 and quarters of 95.
  const int Half = (W - G) / 2;
  const int Q = (Half - G) / 2;
  FEditKurssi->SetBounds(G, FEditKurssi->Top(), Half, FEditKurssi->Height());
  FEditSTyyppi->SetBounds(G + Half + G, FEditSTyyppi->Top(), Half, FEditSTyyppi->Height());
  FEditKTyyppi->SetBounds(G, FEditKTyyppi->Top(), Half, FEditKTyyppi->Height());
  FEditRyhTunnus->SetBounds(G + Half + G, FEditRyhTunnus->Top(), Q, FEditRyhTunnus->Height());
  FEditPalTunnus->SetBounds(G + Half + G + Q + G, FEditPalTunnus->Top(), Q, FEditPalTunnus->Height());
  if (FEditTAMoodi->Visible()) FEditTAMoodi->SetBounds(G, FEditTAMoodi->Top(), Half, FEditTAMoodi->Height());
  FEditAlkaaMyohemmin->SetBounds(G, FEditAlkaaMyohemmin->Top(), W, FEditAlkaaMyohemmin->Height());
  // Notes that have text stay visible although the menu item is off, so that they are not
  // overlooked.
  FEditMuistiinpanot->SetVisible(MuistiinpanotMenu->Checked() || !FEditMuistiinpanot->GetData().isEmpty());
  InfoPanel->SetVisible(InfoPaneeliMenu->Checked());
  const int bottom = InfoPanel->Visible() ? InfoPanel->Top() - 2 : Ominaisuudet->Height();
  // The two memos share what is left. With the bottom at 500 and the upper memo at 120, H is 376
  // and halved 188; the notes start at 500 - 188 - 4 = 308, just where the upper memo ends.
  int H = bottom - FEditLisatietoja->Top() - 4;
  if (FEditMuistiinpanot->Visible()) H /= 2;
  // A memo keeps its rows' height unless stretched to a height of its own.
  FEditMuistiinpanot->SetBounds(G, bottom - H - 4, W, H);
  FEditMuistiinpanot->SetMemoHeight(H);
  FEditLisatietoja->SetBounds(G, FEditLisatietoja->Top(), W, H);
  FEditLisatietoja->SetMemoHeight(H);
  // A tab that has just been shown or hidden needs its rows filled or cleared, and that is done
  // only when the state changes.
  if (ResurssienTiedotTab->TabVisible() != ResurssienTiedotMenu->Checked()) {
    ResurssienTiedotTab->SetTabVisible(ResurssienTiedotMenu->Checked());
    TaytaResurssienTiedot(false);
  }
  if (SijoituksetTab->TabVisible() != SijoituksetMenu->Checked()) {
    SijoituksetTab->SetTabVisible(SijoituksetMenu->Checked());
    TaytaSijoitukset(false);
  }
  PaivitaMassaInfo();
  // The lower tabs keep their height under the splitter; without them the
  // tab control takes the whole upper panel.
  const bool alaNakyy = ResurssienTiedotMenu->Checked() || SijoituksetMenu->Checked();
  if (alaNakyy != FAlaNakyy) {
    FAlaNakyy = alaNakyy;
    AlaPohja->SetVisible(alaNakyy);
    Splitter2->SetVisible(alaNakyy);
    // The splitter has to lie above the tabs it resizes, and showing both again does not ensure
    // that order.
    if (alaNakyy) Splitter2->SetTop(AlaPohja->Top() - Splitter2->Height());
  }
  if (FRuokaOhje->Visible()) PaivitaRuokaOhje();
  FOmaAsettelu = false;
}

void TEditori::AsetaResurssiPaneeli() {
  // The check boxes and the label are made at scaled heights, so the steps
  // between them scale too; unscaled they would overlap above 96 dpi.
  int Y = ResTausta->Height();
  // Stacks the controls upwards from the bottom, with hidden ones taking no room. At 96 dpi and a
  // height of 500 the tops are 480, 462 and 442, and the pages get 438.
  VainVapaat->SetVisible(Sallittu(13));
  VainJosTilaa->SetVisible(Sallittu(13) && ResCtrl->ActivePage() == TabHuoneet);
  if (VainVapaat->Visible()) {
    Y -= ScaleByDpi(20);
    VainVapaat->SetTop(Y);
  } else {
    Y -= 2;
  }
  if (VainJosTilaa->Visible()) {
    Y -= ScaleByDpi(18);
    VainJosTilaa->SetTop(Y);
  }
  if (SelkarHakuLbl->Visible()) {
    Y -= ScaleByDpi(20);
    SelkarHakuLbl->SetTop(Y);
  }
  ResCtrl->SetHeight(Y - 4);
}

void TEditori::PaivitaRuokaOhje() {
  if (!FRuokaOhje || !FRuokaOhje->Visible() || !FKoulu) return;
  // Adds up the pupils by start time. The choice of start comes from the edited records, so the
  // split follows the tick before it is saved.
  int normaali = 0, myohemmin = 0;
  for (int i = 0; i < FEditTiedot->Count(); ++i) {
    TEditoriTiedot* t = EditData(i);
    TPalkki* p = FKoulu->FindPalkki(t->PalkkiIdx);
    if (!p || !p->Ryhma()) continue;
    (t->AlkaaMyohemmin ? myohemmin : normaali) += p->OppCount(false, true);
  }
  FRuokaOhje->SetText(Format(LocText(9575, QStringLiteral("Jakautuminen vuoroihin: %d / %d")), {normaali, myohemmin}));
  FRuokaOhje->SetTop(FEditAlkaaMyohemmin->Top() + 2);
  // Placed against the right edge of the memo, after the text is set, since the bubble's width
  // follows its text.
  FRuokaOhje->SetLeft(FEditLisatietoja->Left() + FEditLisatietoja->Width() - FRuokaOhje->Width());
}

void TEditori::TaytaSijoitukset(bool TyhjaaRastit) {
  FSijoitukset->Clear();
  for (int i = 0; i < FKetjut->Count(); ++i) {
    std::unique_ptr<TSafeTList> jp = KetjuOf(FKetjut.get(), i)->JaksoPalkit();
    for (int j = 0; jp && j < jp->Count(); ++j) FSijoitukset->Add(jp->Items(j));
  }
  if (!FSijoituksetCtrl) return;
  for (int i = 0; i < FSijoitukset->Count(); ++i) FSijoituksetCtrl->AddOlio(static_cast<TObject*>(FSijoitukset->Items(i)), i);
  // Removes the rows beyond the new count that a longer list may have left behind.
  FSijoituksetCtrl->Clear(FSijoitukset->Count(), true);
  if (TyhjaaRastit) {
    FSijoituksetCtrl->SetCheckLista(nullptr);
    FSijoituksetCtrl->SetDisabledLista(nullptr);
  }
}

void TEditori::SijoituksetCheckClick(TObject*) {
  // Ticked rows are the ones left out. The list is copied first because AsetaKenttienTilat and the
  // count both ask Ohitettu, which reads it.
  FSijoituksetCtrl->SetDisabledLista(FSijoituksetCtrl->CheckLista());
  AsetaKenttienTilat();
  PaivitaMassaInfo();
  FSijoituksetCtrl->Invalidate();
  if (FSijoituksetCtrl->Oliot()->Count() > 0 &&
      FSijoituksetCtrl->CheckLista()->Count() >= FSijoituksetCtrl->Oliot()->Count())
    ShowIconMessage(LocText(8226, QStringLiteral("Yhtään sijoitusta ei ole valittu muokattavaksi.")),
                    LocText(3800, QStringLiteral("Palkin muutos")), 32515, Screen ? Screen->ActiveForm() : nullptr);
}

void TEditori::TaytaResurssienTiedot(bool Piirra) {
  if (!FResurssienTiedotCtrl) return;
  if (!ResurssienTiedotTab->TabVisible()) {
    if (FResurssienTiedotCtrl->Oliot()->Count() > 0) FResurssienTiedotCtrl->Clear(0, true);
    return;
  }
  int N = 0;
  TPalkki* orig = nullptr;
  if (TPalkkiKetju* k = Ketju()) {
    orig = k->OrigPalkki();
    // A teacher on several tabs gets one row, and ticks not yet saved are included.
    TSafeTList opet;
    for (int i = 0; i < FEditTiedot->Count(); ++i) {
      TSafeTList* l = EditData(i)->OpeRes;
      for (int j = 0; l && j < l->Count(); ++j) LisaaListaan(&opet, l->Items(j));
    }
    TVakriUser* u = VakriUser();
    const bool r13 = Sallittu(13);
    for (int i = 0; i < opet.Count(); ++i) {
      auto* T = dynamic_cast<TResurssi*>(VakriOlio(opet.Items(i)));
      if (!T) continue;
      // Without right 13 the user sees only their own row, and that only with right 9. The loop
      // then ends at the first hit, as there is no second row to find.
      if (!r13 && !(Sallittu(9) && u && T->Tunnistus() == u->TunnisteVakrissa())) continue;
      // A teacher whose details differ between the bars gets no row, because one row could not
      // show them.
      if (ResurssinTiedotSamat(T)) FResurssienTiedotCtrl->AddOlio(T, N++);
      if (!r13) break;
    }
  }
  FResurssienTiedotCtrl->Clear(N, false);
  // Changing the bar redraws the grid by itself; otherwise it is redrawn only on request.
  if (FResurssienTiedotCtrl->SelectedAliOlio() != orig)
    FResurssienTiedotCtrl->SetSelectedAliOlio(orig);
  else if (Piirra)
    FResurssienTiedotCtrl->Invalidate();
  PiirraValilehdet(AlaPohja);
}

bool TEditori::ResurssinTiedotSamat(TResurssi* T) {
  if (FIdentical) return true;
  // Makes one key per piece from the teacher's course type, placement type and billing
  // identifiers, and compares each with the first. One difference ends the search.
  QByteArray eka;
  bool ekaNahty = false;
  for (int i = 0; i < FKetjut->Count(); ++i) {
    TPalkkiKetju* k = KetjuOf(FKetjut.get(), i);
    if (!FOpeTiedot->CheckEnabled() && !(k->OrigPalkki() && k->OrigPalkki()->ResurssiExists(T, true, thVakriUser)))
      return false;
    const int n = k->JarjLkm() != 0 ? k->JarjLkm() : k->PalkkiPalat()->Count();
    for (int j = 0; j < n && j < k->PalkkiPalat()->Count(); ++j) {
      TPalkki* p = k->Pala(j);
      QByteArray avain = OlioIdxBuf(p->KurssiTyyppi(T, false)) + OlioIdxBuf(p->SijoitusTyyppi(T, false)) +
                         StrToRaw(p->LaskutunnisteetCaption(TVakriLaskuTunnisteet{all}, T,
                                                            QStringLiteral(", "), false, true));
      if (!ekaNahty) {
        eka = avain;
        ekaNahty = true;
      } else if (avain != eka) {
        return false;
      }
    }
  }
  return true;
}

void TEditori::VaroitaVarautuneista() {
  if (!VainVapaat->Checked()) return;
  QString teksti;
  int keratty = 0;
  for (int j = 0; j < FEditTiedot->Count(); ++j) {
    // Only resources added by the user are of interest, so those in the loaded record are passed
    // over.
    std::unique_ptr<TSafeTList> uudet(EditData(j)->KaikkiResurssit());
    std::unique_ptr<TSafeTList> vanhat(OrigData(j) ? OrigData(j)->KaikkiResurssit() : new TSafeTList());
    for (int i = 0; i < uudet->Count(); ++i) {
      if (vanhat->IndexOf(uudet->Items(i)) >= 0) continue;
      auto* R = dynamic_cast<TCustomResurssi*>(VakriOlio(uudet->Items(i)));
      // The resource has to be among the booked ones last collected by ListaTabChange and not yet
      // warned about. FPaalHerjatut keeps one change after another from repeating the message;
      // Nollaa empties it.
      if (!R || FPaalTunnisteet->IndexOf(R->Tunnistus()) < 0 || FPaalHerjatut->IndexOf(uudet->Items(i)) >= 0) continue;
      ++keratty;
      // Twenty names are listed and the twenty-first becomes "...": with 25 resources the message
      // has 20 names and one line of dots. All 25 count as told.
      if (keratty <= 20)
        teksti += QStringLiteral("\r\n") + R->LongCaption();
      else if (keratty == 21)
        teksti += QStringLiteral("\r\n...");
      FPaalHerjatut->Add(uudet->Items(i));
    }
  }
  if (!teksti.isEmpty())
    ShowIconMessage(LocText(9495, QStringLiteral("Seuraavat rastittamasi resurssit eivät ole enää vapaita!")) +
                        QStringLiteral("\r\n") + teksti,
                    LocText(6553, QStringLiteral("Varoitus")), 32515, Screen ? Screen->ActiveForm() : nullptr);
}

int TEditori::HuoneenTarvittavatPaikat(TObject* Item) {
  // Anything but a room needs no seats. For a room, the pupils of every tab that has it ticked are
  // added together, since they sit there at the same time.
  if (!dynamic_cast<THuone*>(Item)) return 0;
  int summa = 0;
  for (int i = 0; i < FEditTiedot->Count(); ++i) {
    TEditoriTiedot* t = EditData(i);
    if (t->HneRes && t->HneRes->IndexOf(Item) >= 0 && t->OppRes) summa += t->OppRes->Count();
  }
  return summa;
}

void TEditori::TaytaNimiLista(TQuorNimiListaBox* Box, TSafeTList* Lista) {
  std::vector<TVakriBaseClass*> v;
  for (int i = 0; Lista && i < Lista->Count(); ++i) v.push_back(VakriOlio(Lista->Items(i)));
  TVakriKoulu* k = FKoulu;
  // The school's own comparison decides the order when there is a school. The sort is stable, so
  // equal names keep the order of the source list.
  std::stable_sort(v.begin(), v.end(), [k](TVakriBaseClass* A, TVakriBaseClass* B) {
    return k ? k->CompareLongCaption(VakriItem(A), VakriItem(B)) < 0 : A->LongCaption() < B->LongCaption();
  });
  TPikaHakuOsumat osumat;
  for (TVakriBaseClass* o : v) osumat.push_back({static_cast<int32_t>(o->Idx()), o->LongCaption()});
  Box->OrigList = std::move(osumat);
}

void TEditori::TaytaTyyppiLista(TQuorNimiListaBox* Box, TSafeTList* Lista, uint32_t Nykyinen) {
  TPalkkiKetju* k = Ketju();
  if (!k || !Box) return;
  TPalkki* B = k->OrigPalkki();
  TSafeTList tarjotut;
  std::vector<int32_t> korostetut;
  for (int i = 0; Lista && i < Lista->Count(); ++i) {
    auto* t = dynamic_cast<TVakriTyypitys*>(VakriOlio(Lista->Items(i)));
    if (!t) continue;
    const bool sallittu = !B || t->Sallittu(B);
    // A type the bar does not allow is left out, unless it is the current one. That one stays in
    // the list and is highlighted, so that the field can show its value and the user sees that it
    // does not fit.
    if (sallittu || t->Idx() == Nykyinen) {
      tarjotut.Add(Lista->Items(i));
      if (!sallittu) korostetut.push_back(static_cast<int32_t>(t->Idx()));
    }
  }
  Box->SetHighLightLines(korostetut);
  TaytaNimiLista(Box, &tarjotut);
}
