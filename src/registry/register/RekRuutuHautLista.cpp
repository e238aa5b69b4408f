// The register window's search lists: the saved searches with the user's
// recent ones on top, the automatic browse lists of classes, teachers,
// schools and curricula with their browse buttons, the search-type box and
// the default search at opening.
#include <algorithm>
#include <memory>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/Juppari.h"
#include "controls/LargeFonts.h"
#include "controls/TulTyypit.h"
#include "controls/skctrlsCombo.h"
#include "controls/enhctrls.h"
#include "platform/ActnList.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Controls.h"
#include "platform/Menus.h"
#include "platform/ExtCtrls.h"
#include "platform/Fonts.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/register/RekRuutu.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"
#include "session/clioikeudet.h"

namespace {

// Gives null when there is no session, so a caller must test the result before asking it for
// settings, as InitPikaHaut does.
TClientOikeudet* HakuOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

// The card numbers of a curriculum's course tree (field 100 of an "opsi"
// card) as a comma-separated list, each node before the nodes under it.
// Each node is four compact values: the card, one skipped, the next node's
// and the first child's flags; the nodes are stored in the order listed.
QString OpsiKurssiNumerot(const QByteArray& D) {
  // The read position counts from 1, which is why the loop runs while p <= D.size().
  // ReadRawCompactInt moves p forward itself, so the four reads of a round must stay in this order
  // and number: one more or one less would take a flag for a card number.
  QString r;
  int p = 1;
  while (p <= D.size()) {
    // The start of the node is kept to notice a read that did not move p; without that test the
    // loop would never end on such data.
    const int alku = p;
    const int32_t n = ReadRawCompactInt(D, p);
    ReadRawCompactInt(D, p);
    ReadRawCompactInt(D, p);
    ReadRawCompactInt(D, p);
    // A cut-off node ends the list.
    if (p == alku) break;
    r += QLatin1Char(',') + QString::number(n);
  }
  // Each number is added with a comma before it, so nodes 12 and 15 give ",12,15" and the first
  // comma is cut to leave "12,15". An empty tree leaves an empty string.
  if (r.startsWith(QLatin1Char(','))) r.remove(0, 1);
  return r;
}

// Asks the server for the tree at each call. No session and an empty tree both give an empty
// string, so a caller cannot tell the two apart.
QString OpsinNumerot(int32_t Opsi) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return {};
  return OpsiKurssiNumerot(talk->GetField(QStringLiteral("opsi"), Opsi, 100));
}

// The AND (Ctrl) or OR (Shift) that joins a search to the last one; empty
// without either.
QString Liitos(TShiftState Shift) {
  // Ctrl is tested first, so Ctrl and Shift together mean AND. The text closes one bracket and
  // opens the next; the caller adds the outermost pair. "K8^V1=5" joined with "K6^V1=7" by Ctrl
  // becomes "(K8^V1=5) AND (K6^V1=7)".
  if (Shift.Contains(ssCtrl)) return QStringLiteral(") AND (");
  if (Shift.Contains(ssShift)) return QStringLiteral(") OR (");
  return {};
}

}  // namespace

// Adds one row and returns it, or null when the text is blank and no row is made. The list owns
// the item; the returned pointer stays good while the list grows, because the vector holds owning
// pointers and not the items themselves.
THakuItem* THakuList::AddHaku(int32_t Num, const QString& StrArvo) {
  if (StrArvo.trimmed().isEmpty()) return nullptr;
  QString teksti = StrArvo;
  // A name may come in parts divided by this mark, as the sort expressions in CreateAutomaattiHaut
  // build them. The first part is shown, the second only if the first is blank, and the third is
  // added after a comma: "North@^@North School@^@7A" becomes "North, 7A", and "@^@North
  // School@^@7A" becomes "North School, 7A".
  const QString erotin = QStringLiteral("@^@");
  if (StrArvo.contains(erotin)) {
    const QStringList osat = StrArvo.split(erotin);
    teksti = osat.at(0).trimmed();
    if (teksti.isEmpty() && osat.size() > 1) teksti = osat.at(1).trimmed();
    if (osat.size() > 2) teksti += QStringLiteral(", ") + osat.at(2).trimmed();
  }
  auto r = std::make_unique<THakuItem>();
  r->Nro = Num;
  r->Nimi = teksti;
  Haut.push_back(std::move(r));
  return Haut.back().get();
}

// Binds the search lists, the quick search, the printing commands and the
// list commands to the window's parts.
void TCustomRekRuutu::KytkeHautJaTulostus() {
  // The two header rows are members of the window because the list box keeps pointers to them, as
  // it does to the search rows. Their number -1 is what makes HakuListaDrawItem paint them as
  // headers.
  FHakuOtsikot[0].Nro = -1;
  FHakuOtsikot[0].Nimi = LocText(4946, QStringLiteral("Viimeisimmät"));
  FHakuOtsikot[1].Nro = -1;
  FHakuOtsikot[1].Nimi = LocText(30, QStringLiteral("Kaikki"));

  // Search types come from the register "tultype"; without it there is
  // nothing to choose and no box.
  if (TulTypeKaytossa()) {
    // The box stays null when types are not in use, so each method here that touches it tests for
    // that first.
    HakuTypeCombo = new TQuorValintaBox(this);
    HakuTypeCombo->SetName(QStringLiteral("HakuTypeCombo"));
    HakuTypeCombo->SetParent(LuetteloTab);
    // LuetteloTabChange decides when the box is seen; until the saved searches are shown it stays
    // hidden.
    HakuTypeCombo->SetVisible(false);
    HakuTypeCombo->SetCaption(LocText(5461, QStringLiteral("Tyypit")));
    // The window sorts the types itself.
    HakuTypeCombo->SetSortList(false);
    HakuTypeCombo->SetComboStyle(csDropDownList);
    HakuTypeCombo->SetBounds(HakuLista->Left(), HakuLista->Top(), HakuLista->Width(), HakuTypeCombo->Height());
    HakuTypeCombo->OnChange = [this](TObject* s) { HakuTypeComboChange(s); };
  }

  HakuLista->OnClick = [this](TObject* s) { HakuListaClick(s); };
  HakuLista->OnDrawItem = [this](TWinControl* c, int i, const TRect& r, TOwnerDrawState st) {
    HakuListaDrawItem(c, i, r, st);
  };
  EdellinenKortti->OnClick = [this](TObject* s) { EdellinenKorttiClick(s); };
  SeuraavaKortti->OnClick = [this](TObject* s) { SeuraavaKorttiClick(s); };

  Pikahaku->OnClick = [this](TObject* s) { PikahakuClick(s); };
  // LuoOsat creates this action without a handler and gives it Ctrl+H; it starts to work here. The
  // action does not follow the button's state, so the test keeps the shortcut from starting a
  // quick search while the button is disabled.
  PikaHakuAct->OnExecute = [this](TObject* s) {
    if (Pikahaku->Enabled()) PikahakuClick(s);
  };

  PrintButton->OnClick = [this](TObject* s) { TulEditTulostaClick(s); };
  TulEditTulosta->OnClick = [this](TObject* s) { TulEditTulostaClick(s); };
  Tulostuseditori->OnClick = [this](TObject* s) { TulostuseditoriClick(s); };
  Luettelotulostus->OnClick = [this](TObject* s) { LuettelotulostusClick(s); };

  // The context menu must already exist, which is why FormCreate calls LuoPopupMenu before this
  // method. Without a menu the rows are simply not connected.
  TMenuItem* p = FPopupMenu ? FPopupMenu->Items() : nullptr;
  // Rows are found by their place: 0 and 1 copy, 3 selects all and 5 prints, with separators
  // between them. LuoPopupMenu makes eight rows, so a row added or moved there must be followed
  // here.
  if (p && p->Count() >= 8) {
    FPopupMenu->OnPopup = [this](TObject* s) { LuettelonPopup(s); };
    p->Items(0)->OnClick = [this](TObject* s) { ListToClipClick(s); };
    p->Items(1)->OnClick = [this](TObject* s) { ListToClipClick(s); };
    p->Items(3)->OnClick = [this](TObject* s) { ValitseKaikki(s); };
    p->Items(5)->OnClick = [this](TObject* s) { TulostaNimiLista(s); };
  }
  // The same tag as the context menu's row for copying the whole list, since both come to
  // ListToClipClick.
  ListToClip->SetTag(1);
  ListToClip->OnClick = [this](TObject* s) { ListToClipClick(s); };
  SendEmail->OnClick = [this](TObject* s) { SendEmailClick(s); };
  SendSMS->OnClick = [this](TObject* s) { SendSMSClick(s); };
  Jakaumat->OnClick = [this](TObject* s) { KoosteetClick(s); };
  KenttaEdit->OnClick = [this](TObject* s) { KenttaEditClick(s); };
  Kayttajaluettelo->OnClick = [this](TObject* s) { KayttajaluetteloClick(s); };
  RollBackMenu->OnClick = [this](TObject* s) { RollBackMenuClick(s); };
  VersiotiedotMnu->OnClick = [this](TObject* s) { VersiotiedotMnuClick(s); };
  // The three help items share one handler; LuoMenut has given them the tags 1, 2 and 3.
  for (TMenuItem* m : {OhjeWwwMnu, OhjeVideotMnu, OhjeCommunityMnu})
    m->OnClick = [this](TObject* s) { OhjeMnuClick(s); };
  for (TMenuItem* m : {MnuSkeemaSuomi, MnuSkeemaRuotsi, MnuSkeemaEnglanti})
    m->OnClick = [this](TObject* s) { MnuLuoSkeemaClick(s); };
}

// The search-type box sits 3 below the list, which gives up the room for
// it; the archive choices stay where the whole list would end.
void TCustomRekRuutu::AsetteleHakuTyyppi() {
  // The height is first set back to that of the whole list, so repeated calls do not shrink it bit
  // by bit. At 96 dpi a tab control 600 high gives a list of 545; a box 21 high cuts it to 521,
  // and the box then runs from 528 to 549, where the whole list would have ended.
  if (!HakuTypeCombo || !HakuLista) return;
  HakuLista->SetTop(ScaleByDpi(4));
  HakuLista->SetHeight(std::max(0, LuetteloTab->Height() - ScaleByDpi(55)));
  if (!HakuTypeCombo->Visible()) return;
  HakuLista->SetHeight(std::max(0, HakuLista->Height() - HakuTypeCombo->Height() - ScaleByDpi(3)));
  HakuTypeCombo->SetBounds(HakuLista->Left(), HakuLista->Top() + HakuLista->Height() + ScaleByDpi(3), HakuLista->Width(),
                           HakuTypeCombo->Height());
}

// ---------------------------------------------------------------------------
// Reloading the lists

void TCustomRekRuutu::InitPikaHaut(bool HaeOletus) {
  // Only slot 0, the saved searches, is dropped. The slot itself stays in the vector, so the
  // browse lists after it keep the places that their tabs point to.
  if (!FHautLst.empty() && FHautLst[0]) {
    // The box may still show its rows: they go with it.
    if (FSelHaku == FHautLst[0].get()) {
      FSelHaku = nullptr;
      if (HakuLista) HakuLista->Clear();
    }
    FHautLst[0].reset();
  }
  TKanta* kanta = RekKanta();
  if (kanta) {
    TClientOikeudet* o = HakuOikeudet();
    TKayttajaAsetukset* a = o ? o->Asetukset() : nullptr;
    // The recent searches are read once for the window's life. A second read at a later reload
    // would replace the changes that MerkitseViimeisinHaku has made in memory.
    if (a && !FRecentHautLuettu) {
      a->SetKantaNimi(kanta->Nimi() + QStringLiteral(".hku"));
      FRecentHaut = a->Asetus(1, false);
      // The settings object belongs to the session's rights and is not the window's own, so the
      // register name is put back after the one read under the ".hku" name.
      a->SetKantaNimi(kanta->Nimi());
      FRecentHautLuettu = true;
    }
  }
  // With a type shown in the box the reload goes through its change handler, which fetches the
  // searches of that type alone. Otherwise they are all fetched, with an empty type.
  if (HakuTypeCombo && !HakuTypeCombo->Text().isEmpty()) {
    HakuTypeComboChange(HakuTypeCombo);
  } else {
    HaeValmiitHaut(kanta, [this](int32_t Kortti, const QString& Nimi, const QString&) { LisaaValmisHaku(Kortti, Nimi); },
                   1, QString());
  }
  // Runs after the saved searches are loaded, since it looks for the default among their names.
  if (HaeOletus) HaeOletusHaku();
  // The box shows the list of the current tab again (loading may have
  // chosen the saved searches behind a browse tab); under the name list it
  // is filled when its tab is shown.
  if (LuetteloTab && HakuLista) {
    if (LuetteloTab->TabIndex() >= 1)
      TaytaHakuLista();
    else
      HakuLista->Clear();
  }
  TaytaHakuTyypit();
}

// The list is made when the first search arrives. If none arrives, slot 0 stays empty and
// TaytaHakuLista shows no rows. A blank name adds nothing.
void TCustomRekRuutu::LisaaValmisHaku(int32_t Kortti, const QString& Nimi) {
  LuoValmiitHaut();
  if (!FHautLst.empty() && FHautLst[0]) FHautLst[0]->AddHaku(Kortti, Nimi);
}

// Makes sure that the saved searches have a list and that FSelHaku points to it, making a new one
// only if needed. It can be called for each arriving row: after the first the early returns end it
// at once.
void TCustomRekRuutu::LuoValmiitHaut() {
  if (FSelHaku && FSelHaku->Tapa == 0) return;
  if (!FHautLst.empty() && FHautLst[0] && FHautLst[0]->Tapa == 0) {
    FSelHaku = FHautLst[0].get();
    return;
  }
  auto l = std::make_unique<THakuList>();
  l->Tapa = 0;
  l->Nimi = LocText(54, QStringLiteral("Valmiit haut"));
  l->Aakkostus = FRekisteri ? FRekisteri->Aakkostus() : QString();
  l->Kanta = FRekisteri ? FRekisteri->RekNimi() : QString();
  // The plain pointer is taken before the list is moved into the vector. The move changes the
  // owner, not the address, so FSelHaku stays good. Below, the list goes to slot 0 in each case:
  // as the first element, into an empty slot, or in front of a list already there.
  FSelHaku = l.get();
  if (FHautLst.empty())
    FHautLst.push_back(std::move(l));
  else if (!FHautLst[0])
    FHautLst[0] = std::move(l);
  else
    FHautLst.insert(FHautLst.begin(), std::move(l));
}

// Orders the types by their shown names in Finnish alphabetical order. The sort that uses it is
// stable, so types with equal names keep the order in which they were fetched.
int TCustomRekRuutu::HakuTyyppiVertailu(const hakukutsu::THakuTyyppi& A, const hakukutsu::THakuTyyppi& B) {
  return CompareTextFi(A.LNimi, B.LNimi);
}

void TCustomRekRuutu::TaytaHakuTyypit() {
  TSafeTList lista;
  HaeHakuTyypit(lista);
  FHakuTyypit.clear();
  for (int i = 0; i < lista.Count(); ++i) {
    // HaeHakuTyypit fills the list with objects that become this method's to delete. Each is
    // copied and then deleted, and the list is cleared afterwards so that it holds no pointers to
    // deleted objects.
    auto* t = static_cast<hakukutsu::THakuTyyppi*>(lista.Items(i));
    FHakuTyypit.push_back(*t);
    delete t;
  }
  lista.Clear();
  std::stable_sort(FHakuTyypit.begin(), FHakuTyypit.end(),
                   [](const auto& a, const auto& b) { return HakuTyyppiVertailu(a, b) < 0; });
  // Kept in the same order as FHakuTyypit; the choice numbers below are made from the places in
  // this list.
  FHakuTyyppiNimiLista.clear();
  for (const auto& t : FHakuTyypit) FHakuTyyppiNimiLista << t.LNimi;
  if (!HakuTypeCombo) return;
  // Choice n is the n-th type; the shown type stays shown.
  const QString valittu = HakuTypeCombo->Text();
  TPikaHakuOsumat valinnat;
  for (qsizetype i = 0; i < FHakuTyyppiNimiLista.size(); ++i)
    valinnat.push_back({static_cast<int32_t>(i + 1), FHakuTyyppiNimiLista.at(i)});
  HakuTypeCombo->SetRolList(valinnat);
  // The shown type is found again by name, as its number may change when types come or go. Place 2
  // in the list becomes the value 3; a type that is no longer there gives -1 and empties the box.
  const qsizetype i = valittu.isEmpty() ? -1 : FHakuTyyppiNimiLista.indexOf(valittu);
  HakuTypeCombo->SetData(i < 0 ? QByteArray() : IntToVarRaw(static_cast<int32_t>(i + 1)));
}

// Reloads the saved searches for the type shown in the box. The type is found by comparing its
// shown name, while its other name, Nimi, goes to the fetch. A text that matches no type leaves
// the lists as they are.
void TCustomRekRuutu::HakuTypeComboChange(TObject*) {
  if (!HakuTypeCombo) return;
  const QString teksti = HakuTypeCombo->Text();
  auto t = std::find_if(FHakuTyypit.begin(), FHakuTyypit.end(),
                        [&teksti](const auto& x) { return CompareTextFi(x.LNimi, teksti) == 0; });
  if (t == FHakuTyypit.end()) return;
  const QString tyyppi = t->Nimi;
  if (!FHautLst.empty() && FHautLst[0]) {
    // The box's rows point to the items that the next line deletes, so they must go first.
    if (HakuLista && FSelHaku == FHautLst[0].get()) HakuLista->Clear();
    FHautLst[0]->Clear();
  }
  HaeValmiitHaut(RekKanta(), [this](int32_t Kortti, const QString& Nimi, const QString&) { LisaaValmisHaku(Kortti, Nimi); },
                 1, tyyppi);
  // Needed also when the type has no searches and no row came to create the list. TaytaHakuLista
  // then chooses FSelHaku again by the current tab, so a browse tab in view keeps its own list.
  LuoValmiitHaut();
  TaytaHakuLista();
}

// ---------------------------------------------------------------------------
// The list box

void TCustomRekRuutu::TaytaHakuLista() {
  if (!HakuLista || !LuetteloTab) return;
  const int tab = LuetteloTab->TabIndex();
  // The last tab holds the saved searches but their list is in slot 0; a browse tab has the same
  // number as its slot. With the tabs names, classes, teachers and saved searches, tab 3 gives
  // slot 0 and tab 1 gives slot 1. The name tab also gives slot 0, which HaeOletusHaku relies on
  // when it fills the box behind it.
  const int k = tab == LuetteloTab->Tabs()->Count() - 1 ? 0 : std::max(0, tab);
  THakuList* l = k < static_cast<int>(FHautLst.size()) ? FHautLst[k].get() : nullptr;
  HakuLista->Clear();
  // FSelHaku must follow the box's content, because HakuListaValinta decides from its Tapa how a
  // chosen row is run. It becomes null if the slot is empty.
  FSelHaku = l;
  if (l && l->Tapa == 0) LisaaViimeisimmatHaut();
  if (l)
    for (const auto& r : l->Haut) HakuLista->AddItem(r->Nimi, r->Nro, QString(), r.get());
  // Brings back the row last chosen on this tab, stored by HakuListaValinta. A new browse tab
  // starts with -1, no row.
  if (tab >= 1 && tab - 1 < static_cast<int>(FHakuListaExValinnat.size())) {
    const int i = FHakuListaExValinnat[tab - 1];
    if (i < HakuLista->Count()) HakuLista->SetItemIndex(i);
  }
}

void TCustomRekRuutu::LisaaViimeisimmatHaut() {
  if (!HakuLista || !FSelHaku || FSelHaku->Tapa != 0 || FHautLst.empty() || FSelHaku != FHautLst[0].get()) return;
  // The recent searches are shown as extra rows on top and come again in their usual place below.
  // In this list, then, a row's place in the box differs from its place in Haut, and the row's own
  // number must be used to run it.
  const TIntegerArray viimeiset = TLinkMulti::ToArray(FRecentHaut);
  if (viimeiset.empty()) return;
  HakuLista->AddItem(FHakuOtsikot[0].Nimi, FHakuOtsikot[0].Nro, QString(), &FHakuOtsikot[0]);
  for (int32_t n : viimeiset) {
    // A recent number that is not among the loaded searches is passed over, for example when the
    // box is limited to another type. It stays in FRecentHaut and shows again when its search is
    // loaded.
    auto r = std::find_if(FSelHaku->Haut.begin(), FSelHaku->Haut.end(), [n](const auto& h) { return h->Nro == n; });
    if (r != FSelHaku->Haut.end()) HakuLista->AddItem((*r)->Nimi, (*r)->Nro, QString(), r->get());
  }
  HakuLista->AddItem(FHakuOtsikot[1].Nimi, FHakuOtsikot[1].Nro, QString(), &FHakuOtsikot[1]);
}

// Moves the search to the front of the recent ones: 5, 8, 3 becomes 8, 5, 3 when 8 is run. A new
// number first cuts the list to nine, so it never grows past ten here. The box is not refilled
// until TaytaHakuLista runs next.
void TCustomRekRuutu::MerkitseViimeisinHaku(int32_t Kortti) {
  TIntegerArray l = TLinkMulti::ToArray(FRecentHaut);
  auto i = std::find(l.begin(), l.end(), Kortti);
  if (i != l.end())
    l.erase(i);
  else
    while (l.size() > 9) l.pop_back();
  l.insert(l.begin(), Kortti);
  FRecentHaut = TLinkMulti::ToMulti(l);
}

void TCustomRekRuutu::LuetteloTabChange(TObject*) {
  if (!LuetteloTab) return;
  const int tab = LuetteloTab->TabIndex();
  // The scroll place of the tab being left must be read before TaytaHakuLista empties the box.
  // When the tab has not changed, the list is not rebuilt and only the visibility below is set.
  if (tab != FExHakuTab) {
    if (FExHakuTab > 0 && FExHakuTab - 1 < static_cast<int>(FHakuListaExScrollPositions.size()))
      FHakuListaExScrollPositions[FExHakuTab - 1] = HakuLista->TopIndex();
    if (tab >= 1) {
      TaytaHakuLista();
      if (tab - 1 < static_cast<int>(FHakuListaExScrollPositions.size()))
        HakuLista->SetTopIndex(FHakuListaExScrollPositions[tab - 1]);
    }
    FExHakuTab = tab;
  }
  const bool nimet = tab <= 0;
  for (TControl* c : std::initializer_list<TControl*>{NimiListaBox, HakuNimi, RefreshImg, HakuLkm, AakkostusMaar})
    c->SetVisible(nimet);
  for (TControl* c : std::initializer_list<TControl*>{HakuLista, MyosArk, VainArk}) c->SetVisible(!nimet);
  if (HakuTypeCombo) {
    // The type box belongs to the saved searches. It stays in view when a chosen type gives no
    // rows, because without it the user could not choose another type.
    const bool viimeinen = !nimet && tab == LuetteloTab->Tabs()->Count() - 1;
    const bool tyyppi = viimeinen && (HakuLista->Count() > 0 || !HakuTypeCombo->Text().isEmpty());
    // The list and the box share the same space, so the layout is done again when the box appears
    // or goes, and only then.
    if (HakuTypeCombo->Visible() != tyyppi) {
      HakuTypeCombo->SetVisible(tyyppi);
      AsetteleLista();
    }
  }
  // Both archive choices are cleared at every call. HakuListaValinta sets them before it starts
  // its search and comes here only after it.
  MyosArk->SetChecked(false);
  VainArk->SetChecked(false);
  // Slot 0 is kept for the saved searches, so more than one slot means that there is a browse list
  // to step through.
  const bool selattavat = FHautLst.size() > 1;
  SeuraavaEdellinenPaneeli->SetVisible(nimet && selattavat);
  // During the first FormShow the focus is left alone; FormShow sets it itself and then raises
  // this flag.
  if (FViewDidLoad) {
    TWinControl* kohde = nimet ? static_cast<TWinControl*>(NimiListaBox) : HakuLista;
    if (kohde->CanFocus()) kohde->SetFocus();
  }
}

// ---------------------------------------------------------------------------
// Running a row

void TCustomRekRuutu::HakuListaClick(TObject*) { HakuListaValinta(KeyboardShiftState()); }

// Runs the chosen row. A browse row goes to HaeAutomaattiHaku, while a saved search is read from
// its card and may be joined to the last one. The window then returns to the name list, unless the
// row was only remembered as the first of a combination.
void TCustomRekRuutu::HakuListaValinta(TShiftState Shift) {
  if (!HakuLista) return;
  const int i = HakuLista->ItemIndex();
  if (i < 0 || i >= HakuLista->Count()) return;
  // The row carries a pointer to its THakuItem, so the recent rows and the usual ones work alike.
  // Headers do nothing when clicked.
  auto* rivi = dynamic_cast<THakuItem*>(HakuLista->GetTunniste(i)->Olio);
  if (!rivi || rivi->IsHeader()) return;
  if (FExHakuTab >= 1 && FExHakuTab - 1 < static_cast<int>(FHakuListaExValinnat.size()))
    FHakuListaExValinnat[FExHakuTab - 1] = i;
  bool luetteloon = true;
  if (FSelHaku && FSelHaku->Tapa >= 1 && FSelHaku->Tapa <= 4) {
    if (Clear()) luetteloon = HaeAutomaattiHaku(Shift);
  } else if (FSelHaku) {
    TClientKannat* kannat = ClientKannat();
    TKanta* kanta = RekKanta();
    // The saved searches are cards of a companion register, named after this one with ".hku" at
    // the end. The row's number is the card to read.
    TKanta* hku = kannat && kanta ? kannat->FindRekByName(kanta->Nimi() + QStringLiteral(".hku")) : nullptr;
    if (!hku) return;
    std::unique_ptr<TRekKortti> kortti = hku->RekKorttiCreate();
    if (!kortti) return;
    kortti->Read(rivi->Nro);
    // The default search at opening runs under the busy indicator and is
    // not one of the user's own.
    if (!VuzirVisible() && !FOletusHakuKaynnissa) MerkitseViimeisinHaku(rivi->Nro);
    QString rivit = RawToStr(kortti->Get(3));
    const QString liitos = Liitos(Shift);
    QString nimi;
    // Joining needs an earlier search, a line on this card and Ctrl or Shift. Without the key the
    // card's line is run alone under its own name.
    if (!FLastHaku.isEmpty() && !rivit.isEmpty() && !liitos.isEmpty()) {
      rivit = QLatin1Char('(') + FLastHaku + liitos + rivit + QLatin1Char(')');
      nimi = LocText(7758, QStringLiteral("Yhdistetty haku"));
    } else if (FLastHaku.isEmpty() && !liitos.isEmpty()) {
      // The first of a combination only remembers its line.
      FLastHaku = rivit;
      // Returns without leaving the tab, so the user can pick the next search of the combination
      // straight away.
      return;
    } else {
      nimi = RawToStr(kortti->Get(2));
    }
    bool ok = false;
    const int32_t moodi = RawToStr(kortti->Get(52)).trimmed().toInt(&ok);
    // A field that holds no number counts as 1, which sets neither archive choice. 0 sets the one
    // that includes the archive and 2 the one for the archive alone, but a choice that the user
    // has already made is kept.
    FLastHakuArkMode = ok ? moodi : 1;
    if (!MyosArk->Checked() && !VainArk->Checked()) {
      if (FLastHakuArkMode == 0) MyosArk->SetChecked(true);
      if (FLastHakuArkMode == 2) VainArk->SetChecked(true);
    }
    // Nothing is searched if Clear() refuses. The remembered curriculum list is dropped after the
    // search, because it can only be joined with another curriculum.
    if (Clear()) {
      HaeHaku(nullptr, rivit, QString(), nimi, false);
      FLastOpsiHaku.clear();
    }
  }
  if (luetteloon) {
    LuetteloTab->SetTabIndex(0);
    LuetteloTabChange(LuetteloTab);
  }
}

// Returns true when a search was started. False means that there was nothing to run or that a
// curriculum was only remembered for joining, and the caller then stays on the browse tab.
bool TCustomRekRuutu::HaeAutomaattiHaku(TShiftState Shift) {
  if (!FSelHaku || !HakuLista) return false;
  // The row's place is used directly in Haut. That holds for browse lists because TaytaHakuLista
  // puts no recent rows on top of them.
  const int i = HakuLista->ItemIndex();
  if (i < 0 || i >= static_cast<int>(FSelHaku->Haut.size())) return false;
  const THakuItem* rivi = FSelHaku->Haut[i].get();
  const int32_t c = rivi->Nro;
  const QString rek = FRekisteri ? FRekisteri->RekNimi().toLower() : QString();
  const QString liitos = Liitos(Shift);
  // The browse sequence holds no header rows: the shown entry is the row's
  // place among the rows that are not headers.
  auto selausIndeksi = [this, i] {
    // With the rows header, 7A, 7B, header, 8A, a click on 8A is place 4. Two headers stand before
    // it, so the result is 2, the place of 8A in a sequence of 7A, 7B, 8A.
    int n = i;
    for (int j = 0; j < i; ++j)
      if (FSelHaku->Haut[j]->IsHeader()) --n;
    return n;
  };
  QString rivit;
  QString nimi;
  const int tapa = FSelHaku->Tapa;
  switch (tapa) {
    case 1:
      if (rek == QLatin1String("opphenk"))
        rivit = QStringLiteral("K8^V1=%1").arg(c);
      else if (rek == QLatin1String("pkhenk"))
        rivit = QStringLiteral("K10^V1=%1 OR F37()^K8^V1=%1").arg(c);
      else
        rivit = QStringLiteral("K2^K8^V1=%1").arg(c);
      // The previous and next buttons go on from the entry chosen here.
      FSelausHakuIndex = selausIndeksi();
      break;
    case 2:
      rivit = QStringLiteral("(K6^V1=%1 OR K115^V1=%1)").arg(c);
      FSelausHakuIndex = selausIndeksi();
      break;
    case 3: {
      TKanta* kanta = RekKanta();
      rivit = QStringLiteral("K%1^V1=%2").arg(kanta ? kanta->IndexKentta() : 0).arg(c);
      break;
    }
    case 4: {
      // A curriculum gives card numbers and not a search expression, and HaeHaku is told so by its
      // last argument below.
      const QString lista = OpsinNumerot(c);
      rivit = lista;
      // Number lists are joined with a comma, so Ctrl and Shift do the same here. With "30,31"
      // remembered, choosing a curriculum of 12 and 15 gives "12,15,30,31".
      if (!liitos.isEmpty() && !FLastOpsiHaku.isEmpty() && !lista.isEmpty()) {
        rivit = lista + QLatin1Char(',') + FLastOpsiHaku;
        nimi = LocText(7758, QStringLiteral("Yhdistetty haku"));
      } else if (!liitos.isEmpty() && FLastOpsiHaku.isEmpty()) {
        FLastOpsiHaku = lista;
        // The first curriculum of a combination is only remembered, and the tab stays open for the
        // next choice.
        return false;
      } else {
        nimi = rivi->Nimi;
      }
      FLastOpsiHaku = rivit;
      // An expression and a number list cannot be joined, so each kind of search forgets the
      // other's last line. The kinds 1 to 3 do the opposite below.
      FLastHaku.clear();
      MyosArk->SetChecked(true);
      break;
    }
    default:
      return false;
  }
  if (tapa != 4) {
    if (!liitos.isEmpty() && !FLastHaku.isEmpty()) {
      rivit = QLatin1Char('(') + FLastHaku + liitos + rivit + QLatin1Char(')');
      nimi = LocText(7758, QStringLiteral("Yhdistetty haku"));
    } else {
      nimi = rivi->Nimi;
    }
    FLastOpsiHaku.clear();
  }
  // The curriculum list is kept aside and put back after the search, so the next choice with Ctrl
  // or Shift can add to it whatever HaeHaku does to the field.
  const QString opsiHaku = FLastOpsiHaku;
  HaeHaku(nullptr, rivit, QString(), nimi, tapa == 4);
  if (tapa == 4) FLastOpsiHaku = opsiHaku;
  return true;
}

// ---------------------------------------------------------------------------
// Browse lists

void TCustomRekRuutu::CreateAutomaattiHaut(int32_t Tapa) {
  // The kind is noted before the tests below, so AutomaattiHaut also holds kinds that end up
  // without a tab.
  AutomaattiHaut.push_back(Tapa);
  FSelattavatKortit.clear();
  for (const auto& l : FHautLst)
    if (l && l->Tapa == Tapa) return;
  TVuDerovuTalk* talk = SelkarTalk();
  TClientKannat* kannat = ClientKannat();
  if (!talk || !LuetteloTab) return;
  TClientOikeudet* o = talk->Oikeudet();
  const int32_t koulu = o ? o->KouluIdx() : 0;
  const int32_t yhteiso = o ? o->YhteisoIdx() : 0;
  const int32_t opettaja = o ? o->Opettajanumero() : 0;
  const QString rek = FRekisteri ? FRekisteri->RekNimi().toLower() : QString();

  auto l = std::make_unique<THakuList>();
  l->Tapa = Tapa;
  switch (Tapa) {
    case 1: {
      l->Nimi = LocText(15, QStringLiteral("Luokat"));
      l->Kanta = QStringLiteral("lk");
      l->Aakkostus = QStringLiteral("K2");
      // Names are asked for in three parts here, divided by the mark that AddHaku splits at. The
      // row then shows the first part before the class name.
      if (koulu == 0 || yhteiso > 0)
        l->Aakkostus = QStringLiteral("K15[1]^K9&\"@^@\"&K15[1]^K2&\"@^@\"&") + l->Aakkostus;
      l->Haku = QStringLiteral("K1=%B0% AND (K548=\"\" OR N548=2)");
      // A user with a teacher number gets the own classes on top, found with the same conditions
      // and one more that ties them to the teacher. If none is found, no headers are made and the
      // list is plain.
      if (opettaja > 0) {
        QString omat = l->Haku + QStringLiteral(" AND (K4^V1=%1 OR K40^V1=%1 OR K41^V1=%1").arg(opettaja);
        TKanta* lk = kannat ? kannat->FindRekByName(QStringLiteral("Lk")) : nullptr;
        TSelkarKentat* kentat = SelkarKentat();
        if (lk && kentat && kentat->KentanTyyppi(lk, 42) == -2) omat += QStringLiteral(" OR K42^V1=%1").arg(opettaja);
        omat += QLatin1Char(')');
        TPikaHakuOsumat osumat;
        talk->HaeHaku(l->Kanta, omat, l->Aakkostus, osumat);
        if (!osumat.empty()) {
          l->Haut.push_back(std::make_unique<THakuItem>());
          l->Haut.back()->Nro = -1;
          l->Haut.back()->Nimi = LocText(7318, QStringLiteral("Omat luokat/ryhmät"));
          for (const TPikaHakuOsuma& h : osumat) {
            // A passing list is used only to turn the name into its shown form. The text must be
            // copied at once, since the item goes with the list at the end of the round. A blank
            // name gives no item, and the name is then used as it came.
            THakuList apu;
            const THakuItem* a = apu.AddHaku(h.Numero, h.Nimi);
            const QString teksti = a ? a->Nimi : h.Nimi;
            FSelattavatKortit.push_back({h.Numero, teksti});
            l->Haut.push_back(std::make_unique<THakuItem>());
            l->Haut.back()->Nro = h.Numero;
            l->Haut.back()->Nimi = teksti;
          }
          l->Haut.push_back(std::make_unique<THakuItem>());
          l->Haut.back()->Nro = -1;
          l->Haut.back()->Nimi = LocText(7319, QStringLiteral("Muut luokat/ryhmät"));
        }
      }
      break;
    }
    case 2: {
      l->Nimi = LocText(6, QStringLiteral("Opettajat"));
      l->Kanta = QStringLiteral("opthenk");
      TKanta* opt = kannat ? kannat->FindRekByName(QStringLiteral("opthenk")) : nullptr;
      // The register's own order is used when there is one, with fields 2 and 3 as the fallback.
      l->Aakkostus = opt ? opt->Aakkostus(0) : QString();
      if (l->Aakkostus.isEmpty()) l->Aakkostus = QStringLiteral("K2&K3");
      l->Haku = QStringLiteral("K1=%B0%");
      if (rek == QLatin1String("pkhenk")) {
        if (opettaja <= 0 || (o && o->KannanOikeusSallittu(QStringLiteral("pkhenk"), 246))) {
          l->Haku = QStringLiteral("#KNT#K1=%B0%");
        } else {
          // A teacher without the right browses the classes instead.
          CreateAutomaattiHaut(1);
          // The call above has done all the work for the class list, so the half-made teacher list
          // is simply dropped here.
          return;
        }
      }
      break;
    }
    case 3:
      l->Nimi = LocText(231, QStringLiteral("Koulut"));
      l->Kanta = QStringLiteral("kouluntiedot");
      l->Aakkostus = QStringLiteral("K9&\"@^@\"&K2");
      l->Haku = QStringLiteral("K1=%B0%");
      // The schools are limited only when the user has both a school and a yhteiso; otherwise all
      // that match are listed.
      if (koulu > 0 && yhteiso > 0) l->Haku += QStringLiteral(" AND K500^V1=") + QString::number(yhteiso);
      break;
    case 4:
      l->Nimi = LocText(142, QStringLiteral("Opsit"));
      l->Kanta = QStringLiteral("opsi");
      l->Aakkostus = koulu != 0 ? QStringLiteral("K2") : QStringLiteral("K15[1]^K9&\"@^@\"&K15[1]^K2&\"@^@\"&K2");
      l->Haku = QStringLiteral("K1=%B0%");
      break;
    default:
      return;
  }
  TPikaHakuOsumat osumat;
  talk->HaeHaku(l->Kanta, l->Haku, l->Aakkostus, osumat);
  // A browse list without rows gets no tab. This comes before the tabs and the vectors are
  // touched, so nothing has to be undone.
  if (osumat.empty()) {
    FSelattavatKortit.clear();
    return;
  }
  // Both vectors get one entry for each browse tab, read at the tab's number minus one. They must
  // grow together with the tabs.
  FHakuListaExScrollPositions.push_back(0);
  FHakuListaExValinnat.push_back(-1);
  // The new tab goes just before the last one, so the saved searches stay last as TaytaHakuLista
  // expects. With two tabs it is put at place 1, the next one at place 2, which are also their
  // slots in FHautLst.
  LuetteloTab->Tabs()->Insert(std::max(0, LuetteloTab->Tabs()->Count() - 1), l->Nimi);
  for (const TPikaHakuOsuma& h : osumat) {
    const THakuItem* r = l->AddHaku(h.Numero, h.Nimi);
    FSelattavatKortit.push_back({h.Numero, r ? r->Nimi : h.Nimi});
  }
  for (TButton* b : {EdellinenKortti, SeuraavaKortti}) {
    b->SetVisible(true);
    b->SetEnabled(FSelattavatKortit.size() > 1);
  }
  // An empty slot is set aside for the saved searches if they are not loaded yet, so the first
  // browse list still lands in slot 1.
  if (FHautLst.empty()) FHautLst.push_back(nullptr);
  FHautLst.push_back(std::move(l));
  SeuraavaEdellinenPaneeli->SetVisible(LuetteloTab->TabIndex() <= 0);
}

// The index may step past the end here; SelaaAutomaattiHakua brings it round.
void TCustomRekRuutu::SeuraavaKorttiClick(TObject*) {
  if (FSelattavatKortit.empty()) return;
  ++FSelausHakuIndex;
  SelaaAutomaattiHakua();
}

void TCustomRekRuutu::EdellinenKorttiClick(TObject*) {
  if (FSelattavatKortit.empty()) return;
  --FSelausHakuIndex;
  SelaaAutomaattiHakua();
}

void TCustomRekRuutu::SelaaAutomaattiHakua() {
  if (FSelattavatKortit.empty() || !Clear()) return;
  const int n = static_cast<int>(FSelattavatKortit.size());
  // The sequence runs in a ring. With three cards, 3 becomes 0 and -1 becomes 2.
  int i = FSelausHakuIndex;
  if (i >= n) i = 0;
  if (i < 0) i = n - 1;
  FSelausHakuIndex = i;
  // The neighbours are worked out for the hints, which name the card each button leads to. At
  // place 2 of three cards the next is 0 and the previous is 1; with a single card both are that
  // card.
  const int seuraava = i == n - 1 ? 0 : i + 1;
  const int edellinen = i == 0 ? n - 1 : i - 1;
  EdellinenKortti->SetHint(FSelausHint + QLatin1Char(' ') + FSelattavatKortit[edellinen].Nimi);
  SeuraavaKortti->SetHint(FSelausHint + QLatin1Char(' ') + FSelattavatKortit[seuraava].Nimi);
  const int32_t c = FSelattavatKortit[i].Numero;
  const QString rek = FRekisteri ? FRekisteri->RekNimi().toLower() : QString();
  QString rivit;
  bool numerot = false;
  if (rek == QLatin1String("opphenk")) {
    rivit = QStringLiteral("K8^V1=%1").arg(c);
  } else if (rek == QLatin1String("pkhenk")) {
    rivit = QStringLiteral("K6^V1=%1 OR K115^V1=%1").arg(c);
  } else if (rek == QLatin1String("kurssit")) {
    // Courses are found by the curriculum's card numbers, so the flag tells HaeHaku that the line
    // is a list of numbers.
    rivit = OpsinNumerot(c);
    numerot = true;
  } else {
    TKanta* kanta = RekKanta();
    const int32_t k = kanta ? kanta->IndexKentta() : 0;
    // The first arg() fills both places of %1 and the second fills %2: field 7 and card 3 give
    // "K7^V1=3 OR K7^V1=0". Cards whose link is 0 thus come along for each entry.
    rivit = QStringLiteral("K%1^V1=%2 OR K%1^V1=0").arg(k).arg(c);
  }
  HaeHaku(nullptr, rivit, QString(), FSelattavatKortit[i].Nimi, numerot);
  LuetteloTab->SetTabIndex(0);
  LuetteloTabChange(LuetteloTab);
}

// ---------------------------------------------------------------------------
// The default search and painting

void TCustomRekRuutu::HaeOletusHaku() {
  // The two message registers open without a default search.
  const QString rek = FRekisteri ? FRekisteri->RekNimi().toLower() : QString();
  if (rek == QLatin1String("wviestit") || rek == QLatin1String("wviestiheaders") || !HakuLista) return;
  TVuzirNaytto odota;
  // HakuListaValinta reads this flag and then leaves the recent searches alone. The small struct
  // lowers it in its destructor, so the early returns below need not remember to.
  FOletusHakuKaynnissa = true;
  struct TPalautus {
    bool& Lippu;
    ~TPalautus() { Lippu = false; }
  } palautus{FOletusHakuKaynnissa};
  TaytaHakuLista();
  // Waiting messages are handled before the search, so the window can paint itself. Other handlers
  // may run during this call.
  Application->ProcessMessages();
  if (HakuLista->Count() > 0) {
    const QString oletus = LocText(257, QStringLiteral(" (oletus)"));
    const QString multi = QStringLiteral(" ") + LocText(7097, QStringLiteral("(oletus-multi)"));
    // The whole list is searched for the first mark before the second is tried, so a plain default
    // wins even when a multi default stands above it.
    for (const QString& merkki : {oletus, multi}) {
      for (int i = 0; i < HakuLista->Count(); ++i) {
        if (!HakuLista->Items()->Strings(i).contains(merkki)) continue;
        HakuLista->SetItemIndex(i);
        // The empty shift state keeps the search from being joined to an earlier one, whatever
        // keys are down while the window opens.
        HakuListaValinta({});
        return;
      }
    }
    // If there are saved searches but none is marked as default, nothing is searched. The empty
    // search below runs only when the box has no rows at all.
    return;
  }
  HaeHaku(nullptr, QString(), QString(), QString(), false);
}

void TCustomRekRuutu::HakuListaDrawItem(TWinControl*, int Index, const TRect& Rect, TOwnerDrawState) {
  if (!HakuLista || Index < 0 || Index >= HakuLista->Count()) return;
  TCanvas* c = HakuLista->Canvas();
  // Headers are known by their negative number, here the -1 given when they were made.
  const bool otsikko = HakuLista->GetNum(Index) < 0;
  c->Font()->SetColor(otsikko ? LightenColor(clMoneyGreen, 20) : clWindowText);
  c->Brush()->SetColor(otsikko ? ScaleColor(clMoneyGreen, 50) : clMoneyGreen);
  c->FillRect(Rect);
  // The text starts below the room for accents, which FormCreate has added to the row height by
  // the same AccentRoom.
  c->TextOut(Rect.Left + 2, Rect.Top + AccentRoom(*c->Font()), HakuLista->Items()->Strings(Index));
}
