/*
 * Carries what the entity grids have in common: the row list with its registry search, column
 * creation, the popup menu, requests to the server and the windows opened beside the grid. Rows
 * come from a kept full list, filtered by the search when there is one, so clearing the search can
 * restore them. Menu items are made on demand by separate methods, and MenuPopup later decides
 * which of those that exist are shown and enabled. Changes go out as packed object indexes or
 * change records; the server's answer is copied, the data is updated, and a refusal is then
 * reported. Behaviour varies with the grid's base kind and with callbacks the owner may set.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"

#include <QtEndian>
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlInfoSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTilat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriCliTalkKoodaus.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/views/VakriSelkarTunnistus.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"
#include "vakri/views/VakriPalvelut.h"

namespace {

constexpr int IkoniKysymys = 32514;
constexpr int IkoniVaroitus = 32515;

// Any missing link, be it session, register or rights, means no.
bool ResAvausSallittu(TKanta* Kanta) {
  TClientTalkBase* talk = SelkarTalk();
  return talk && Kanta && talk->Oikeudet() && talk->Oikeudet()->KannanAvausSallittu(Kanta);
}

// The byte order is fixed whatever the host: 258 becomes 02 01 00 00.
QByteArray Int32Le(uint32_t V) {
  QByteArray b(4, '\0');
  qToLittleEndian<uint32_t>(V, b.data());
  return b;
}

// The flag kind a check column changes; 0 for a column of another class.
int RastiLaji(TRyhSarake* S) {
  // The first matching class decides. CheckClick ignores a column that gives 0, so a new check
  // column needs a number here before clicking it does anything. A null column also ends at 0,
  // since the casts of null fail.
  if (dynamic_cast<TLaskeLaajuusSarake*>(S)) return 2;
  if (dynamic_cast<TTuntiOpettajaSarake*>(S)) return 3;
  if (dynamic_cast<TKuljetuksessaSarake*>(S)) return 4;
  if (dynamic_cast<TLuokanErityisLuokkaSarake*>(S)) return 5;
  if (dynamic_cast<TSalliPaallekkaisyydetSarake*>(S)) return 6;
  if (dynamic_cast<TKLasketaanHuojennuksiinSarake*>(S)) return 7;
  if (dynamic_cast<TEstettyHoplossaSarake*>(S)) return 8;
  if (dynamic_cast<TReunatuntiSarake*>(S)) return 9;
  if (dynamic_cast<TSalliOpetusSarake*>(S)) return 10;
  if (dynamic_cast<TSalliMuuTyoSarake*>(S)) return 11;
  if (dynamic_cast<TSalliVarausSarake*>(S)) return 12;
  if (dynamic_cast<TRyhmaEstaMaxOppLkmYlitysSarake*>(S)) return 13;
  return 0;
}

}  // namespace


TResTiedotCtrl::TResTiedotCtrl(TComponent* AOwner)
    : TCustomRyhCtrl(AOwner), FNakyvaLista(std::make_unique<TSafeTList>()) {}

TResTiedotCtrl::~TResTiedotCtrl() {
  // Each field is cleared before its window goes.
  for (TForm** f : {&FKaikkiPalkitForm, &FOppLasnaolotForm, &FLisaaMuutaTyotaForm, &FTALajitForm}) {
    // The pointer is held locally so that code reached while the window is being destroyed finds
    // the field already null. Deleting a null pointer is harmless, so windows that were not opened
    // need no test.
    TForm* ikkuna = *f;
    *f = nullptr;
    delete ikkuna;
  }
}


// ---- rows

void TResTiedotCtrl::SetNakyvaLista(const TSafeTList* Lista) {
  // A null list counts as an empty one.
  const int n = Lista ? Lista->Count() : 0;
  // The list is the same when it holds the same object pointers in the same order. A grid without
  // rows is rebuilt in every case, even if the lists match.
  bool sama = Oliot()->Count() > 0 && n == FNakyvaLista->Count();
  for (int i = 0; sama && i < n; ++i) sama = Lista->Items(i) == FNakyvaLista->Items(i);
  if (sama) {
    // The objects are the same but their contents may have changed, so the rows are kept and just
    // sorted, summed and painted again.
    SetSortSarake(SortSarake());
    Sort();
    NollaaSarakeSummaRivit();
    Invalidate();
    return;
  }
  FNakyvaLista->Clear();
  for (int i = 0; i < n; ++i) FNakyvaLista->Add(Lista->Items(i));
  RakennaRivit();
}

// The counter n advances for accepted objects alone, so the rows stay contiguous. With four
// objects of which the search finds the first and the last, they get positions 0 and 1 and Clear
// receives 2.
void TResTiedotCtrl::RakennaRivit() {
  int n = 0;
  for (int i = 0; i < FNakyvaLista->Count(); ++i) {
    auto* o = static_cast<TObject*>(FNakyvaLista->Items(i));
    if (!FVakriSelkarHaku || FVakriSelkarHaku->FindOlio(o)) AddOlio(o, n++);
  }
  Clear(n);
}

QString TResTiedotCtrl::SelkarHaku() const { return FVakriSelkarHaku ? FVakriSelkarHaku->SelkarHaku() : QString(); }

QString TResTiedotCtrl::SelkarHakuAsText() const {
  return FVakriSelkarHaku ? FVakriSelkarHaku->SelkarHakuAsText() : QString();
}

QString TResTiedotCtrl::SelkarHakuTarkenne() const {
  return FVakriSelkarHaku ? FVakriSelkarHaku->SelkarHakuTarkenne() : QString();
}

// The rows are rebuilt before the callback, so the view already sees the full list when it is
// told.
void TResTiedotCtrl::TyhjaaHaku() {
  if (FVakriSelkarHaku) FVakriSelkarHaku->Clear();
  RakennaRivit();
  if (OnSelkarHaku) OnSelkarHaku(this);
}

// MenuPopup runs first to bring the item's state up to date; the search then starts under the same
// conditions as from the menu.
void TResTiedotCtrl::HaeZuzoderuzid() {
  MenuPopup(nullptr);
  if (FHaeZuzoderuzidMenu && FHaeZuzoderuzidMenu->Visible() && FHaeZuzoderuzidMenu->Enabled())
    SelkarHakuClick(FHaeZuzoderuzidMenu);
}

void TResTiedotCtrl::SelkarHakuClick(TObject* Sender) {
  if (!FSelkarKanta) return;
  // The search object is created at the first use and kept, which is why the text getters above
  // return an empty string until then.
  if (!FVakriSelkarHaku) FVakriSelkarHaku = std::make_unique<TVakriSelkarHaku>();
  // The view is told also when the search failed; the failure goes on.
  struct TKerro {
    TResTiedotCtrl* Grid;
    ~TKerro() {
      if (Grid->OnSelkarHaku) Grid->OnSelkarHaku(Grid);
    }
  };
  // Clearing is handled before the guard below exists, because TyhjaaHaku calls OnSelkarHaku
  // itself and the view would otherwise be told twice.
  if (Sender && Sender == FTyhjaaHakuMenu) {
    TyhjaaHaku();
    return;
  }
  // The guard's destructor calls OnSelkarHaku on the way out: after RakennaRivit when the search
  // succeeds, or during unwinding when Hae throws, in which case the rows stay as they were.
  TKerro kerro{this};
  FVakriSelkarHaku->SetKoulu(Koulu());
  FVakriSelkarHaku->SetHakuTyyppi(FPerusTyyppi);
  // The search gets the full list and not the filtered rows, so a new search replaces the previous
  // one instead of narrowing it.
  FVakriSelkarHaku->SetTarkistettavat(FNakyvaLista.get());
  FVakriSelkarHaku->SetSelkarKanta(FSelkarKanta);
  FVakriSelkarHaku->Hae();
  RakennaRivit();
}

bool TResTiedotCtrl::SelkarHakuEnabled() const {
  return FSelkarHakuEnabled && SelkarTalk() && FSelkarKanta && KannanHakuSallittu(FSelkarKanta);
}

void TResTiedotCtrl::EnabledPopUpMenu(bool OnOff) { SetPopupMenu(OnOff ? MainMenu() : nullptr); }

// ---- columns

TSafeStringList* TResTiedotCtrl::ValittavatSarakkeet(const QString&) {
  // The caller receives a raw pointer and with it the ownership of the list.
  return EntiteettiSarakeKatalogi(Koulu()).release();
}

void TResTiedotCtrl::CreateSarakkeet(const QString&) { TyhjaaSarakkeet(); }

TRyhSarake* TResTiedotCtrl::LisaaSarake(TRyhSarake* Sarake, int Nro, const QString& Caption, int Oletus,
                                        const QString& Hint) {
  // The method owns the column from here on. If the school has no information for the number, the
  // column is deleted and null returned, so callers must use the returned pointer and not the one
  // they passed in.
  std::unique_ptr<TRyhSarake> s(Sarake);
  int32_t koko = 0, paikka = 100;
  if (!Koulu() || !Koulu()->GetSarInfo(Nro, koko, paikka)) return nullptr;
  s->SetNro(Nro);
  s->SetPaikkaNro(paikka);
  s->SetAllowSelect(true);
  if (!Hint.isEmpty()) s->SetHint(Hint);
  // A stored width above 0 wins; otherwise the default is used. With koko 0 and Oletus 80 the
  // width is 80 scaled by the screen's DPI.
  const int leveys = koko > 0 ? ScaleSarakeWidth(koko, Oletus, 0) : OletusSarakeWidth(Caption, Oletus);
  return AddSarake(s.release(), Caption, leveys);
}

int TResTiedotCtrl::OletusSarakeWidth(const QString&, int Oletus) {
  // The table's default, scaled; a caption longer than that is shortened
  // by the header like any other.
  return ScaleByDpi(Oletus);
}

// ---- menus

TMenuItem* TResTiedotCtrl::UusiMenu(const QString& Caption, TNotifyEvent OnClick, bool Enabled) {
  // The menu is the item's owner, and the item goes last, so items appear in the order they are
  // created. The returned pointer is for setting a shortcut or keeping in a field.
  auto* m = new TMenuItem(MainMenu());
  m->SetCaption(Caption);
  m->OnClick = std::move(OnClick);
  m->SetEnabled(Enabled);
  MainMenu()->Items()->Add(m);
  return m;
}

void TResTiedotCtrl::UusiViiva() { UusiMenu(QStringLiteral("-"), nullptr); }

void TResTiedotCtrl::LuoPoistaMenu(const QString& Caption) {
  UusiViiva();
  // The right decides the initial state; MenuPopup tests it again together with the selection.
  FPoistaMenu = UusiMenu(Caption.isEmpty() ? LocText(3, QStringLiteral("Poista")) : Caption,
                         [this](TObject* S) { PoistaClick(S); }, VakriOikeus(12));
  FPoistaMenu->SetShortCut(ShortCut(VK_DELETE, TShiftState{}));
  UusiViiva();
}

void TResTiedotCtrl::LuoMuutaVariMenu() {
  FMuutaVariMenu = UusiMenu(LocText(3526, QStringLiteral("Muuta väriä")) + QStringLiteral("..."),
                            [this](TObject* S) { MuutaVari(S); }, VakriOikeus(12));
}

void TResTiedotCtrl::LuoMuutaKorttiNroMenu() {
  // Without a session the item is not made at all, so MenuPopup has to test the field before using
  // it. The other registry menus follow the same pattern.
  if (!SelkarTalk()) return;
  const QString c = FPerusTyyppi == 10
                        ? LocText(8479, QStringLiteral("Muuta arviointikirjan korttinumero"))
                        : LocText(7314, QStringLiteral("Muuta Selkarin korttinumero"));
  FMuutaSelkarKorttiNroMenu =
      UusiMenu(c + QStringLiteral("..."), [this](TObject* S) { MuutaKorttiNroClick(S); }, VakriOikeus(12));
}

void TResTiedotCtrl::LuoAvaaSelkarMenut(const QString& Caption) {
  if (!SelkarTalk()) return;
  UusiViiva();
  // The two items are independent: a grid may have either, both or neither. They share a click
  // handler, which tells them apart by the sender.
  if (FArvKanta)
    FAvaaSelkarArvRek =
        UusiMenu(LocText(6980, QStringLiteral("Avaa arviointikirja Selkarissa")) + QStringLiteral("..."),
                 [this](TObject* S) { AvaaSelkarRekClick(S); });
  if (FSelkarKanta) {
    QString c = Caption;
    // A caption given by the caller wins. Otherwise it follows the register's name, compared
    // without regard to case, with a general text for other registers.
    if (c.isEmpty()) {
      const QString nimi = FSelkarKanta->Nimi();
      if (nimi.compare(QLatin1String("Kurssit"), Qt::CaseInsensitive) == 0)
        c = LocText(6889, QStringLiteral("Avaa kurssi Selkarissa")) + QStringLiteral("...");
      else if (nimi.compare(QLatin1String("Lk"), Qt::CaseInsensitive) == 0)
        c = LocText(10991, QStringLiteral("Avaa luokan opiskelijat Selkarissa")) + QStringLiteral("...");
      else
        c = LocText(3538, QStringLiteral("Avaa Selkarissa")) + QStringLiteral("...");
    }
    FAvaaSelkarRek = UusiMenu(c, [this](TObject* S) { AvaaSelkarRekClick(S); });
    FAvaaSelkarRek->SetShortCut(ShortCut('E', TShiftState{ssCtrl}));
  }
  UusiViiva();
}

void TResTiedotCtrl::LuoNaytaMenut() {
  UusiViiva();
  FAvaaRyhMenu = UusiMenu(LocText(8153, QStringLiteral("Näytä valitun ryhmittely")) + QStringLiteral("..."),
                          [this](TObject* S) { AvaaRyhmittelyClick(S); });
  FAvaaRyhMenu->SetShortCut(ShortCut(VK_F11, TShiftState{ssCtrl}));
  FAvaaSijMenu = UusiMenu(LocText(8154, QStringLiteral("Näytä valitun työjärjestys")) + QStringLiteral("..."),
                          [this](TObject* S) { AvaaSijoitteluClick(S); });
  FAvaaSijMenu->SetShortCut(ShortCut(VK_F12, TShiftState{ssCtrl}));
  UusiViiva();
}

void TResTiedotCtrl::LuoLaskutunnisteMenu() {
  if (!SelkarTalk()) return;
  // Created disabled; MenuPopup enables it when there is a session, a selection and the right to
  // edit.
  FMuutaLaskutunniste =
      UusiMenu(LocText(6524, QStringLiteral("Muuta laskentatunnistetta")) + QStringLiteral("..."),
               [this](TObject* S) { MuutaLaskutunnisteet(S); }, false);
  FMuutaLaskutunniste->SetShortCut(ShortCut('L', TShiftState{ssCtrl}));
}

void TResTiedotCtrl::LuoVaihdaKouluMenu() {
  UusiViiva();
  FVaihdaKouluMenu = UusiMenu(LocText(9945, QStringLiteral("Vaihda työjärjestystä...")),
                              [this](TObject* S) { VaihdaKouluClick(S); });
}

void TResTiedotCtrl::LuoLisaaMuutaTyotaMenu() {
  UusiViiva();
  FLisaaMuutaTyotaMenu = UusiMenu(LocText(6564, QStringLiteral("Lisää opettajalle muuta työtä...")),
                                  [this](TObject* S) { LisaaMuutaTyotaClick(S); });
}

void TResTiedotCtrl::LuoKaikkiPalkitMenu() {
  FAvaaKaikkiPalkitMenu = UusiMenu(FPerusTyyppi == 39 ? LocText(3452, QStringLiteral("Muun työn tunnit..."))
                                                      : LocText(3492, QStringLiteral("Ryhmän tunnit...")),
                                   [this](TObject* S) { KaikkiPalkitClick(S); });
}

void TResTiedotCtrl::LuoOppLasnaolotMenu() {
  FAvaaOppLasnaolotMenu =
      UusiMenu(LocText(10190, QStringLiteral("Opiskelijoiden läsnäolot tunneilla")) + QStringLiteral("..."),
               [this](TObject* S) { OppLasnaolotClick(S); });
}

void TResTiedotCtrl::LuoSelkarHakuMenut() {
  if (!SelkarTalk()) return;
  UusiViiva();
  // This item and the clearing item below use the same handler, which recognises the clearing by
  // its sender. Both start disabled until MenuPopup has checked the state.
  FHaeZuzoderuzidMenu = UusiMenu(LocText(6554, QStringLiteral("Rajaa Selkarin haulla")) + QStringLiteral("..."),
                                 [this](TObject* S) { SelkarHakuClick(S); }, false);
  FHaeZuzoderuzidMenu->SetShortCut(ShortCut('R', TShiftState{ssCtrl}));
  FTyhjaaHakuMenu =
      UusiMenu(LocText(6555, QStringLiteral("Tyhjää haku")), [this](TObject* S) { SelkarHakuClick(S); }, false);
  UusiViiva();
}

void TResTiedotCtrl::SarakeRightClick(TRyhSarake*, TObject*, int X, int Y) {
  TPopupMenu* m = MainMenu();
  if (!m) return;
  // Above the drawing area the click is on the headers, so automatic opening is turned off and no
  // menu is shown there.
  if (Y < PiirtoRect().Top) {
    m->SetAutoPopup(false);
    return;
  }
  m->SetAutoPopup(true);
  const bool valittu = ValitutOliot()->Count() > 0;
  // The first item keeps its visibility; the rest follow the selection. This has to precede the
  // popup, because several conditions in MenuPopup combine the item's current visibility with
  // their own and so can hide an item but not bring it back.
  for (int i = 1; i < m->Items()->Count(); ++i) m->Items()->Items(i)->SetVisible(valittu);
  const TPoint p = ClientToScreen(TPoint(X, Y));
  m->Popup(p.X, p.Y);
}

// Each item is tested for null, since a grid creates just the items it needs. Visibility mostly
// answers whether the action makes sense here, and the enabled state whether the rights and the
// number of selected rows allow it.
void TResTiedotCtrl::MenuPopup(TObject* Sender) {
  TCustomRyhCtrl::MenuPopup(Sender);
  const int valitut = ValitutOliot()->Count();
  const bool yksi = valitut == 1;
  const bool selkar = SelkarTalk() != nullptr;
  if (FPoistaMenu) FPoistaMenu->SetEnabled(VakriOikeus(12) && valitut > 0);
  if (FAvaaSelkarRek)
    FAvaaSelkarRek->SetVisible(FAvaaSelkarRek->Visible() && valitut > 0 && selkar && FSelkarKanta &&
                               ResAvausSallittu(FSelkarKanta) && AvaaSelkarsessaKaytossa() &&
                               !SelkarKorttiNroStr(ValitutOliot(), false).isEmpty());
  if (FMuutaLaskutunniste) {
    // An item that is already hidden stays hidden; a visible one is hidden when the grid shows no
    // billing parts to edit.
    if (FMuutaLaskutunniste->Visible()) FMuutaLaskutunniste->SetVisible(LaskutunnisteOsat() != 0);
    FMuutaLaskutunniste->SetEnabled(selkar && valitut > 0 && VakriOikeus(12));
  }
  // The search item is settled before the clearing item, whose enabled state is read from it.
  if (FHaeZuzoderuzidMenu) {
    FHaeZuzoderuzidMenu->SetVisible(SelkarHakuEnabled());
    if (FHaeZuzoderuzidMenu->Visible()) FHaeZuzoderuzidMenu->SetEnabled(KannanHakuSallittu(FSelkarKanta));
  }
  if (FTyhjaaHakuMenu) {
    FTyhjaaHakuMenu->SetVisible(SelkarHakuEnabled());
    // Clearing needs a search text to clear in addition to an enabled search.
    if (FTyhjaaHakuMenu->Visible())
      FTyhjaaHakuMenu->SetEnabled(FHaeZuzoderuzidMenu && FHaeZuzoderuzidMenu->Enabled() && !SelkarHaku().isEmpty());
  }
  if (FMuutaVariMenu) FMuutaVariMenu->SetEnabled(VakriOikeus(12) && valitut > 0);
  if (FMuutaSelkarKorttiNroMenu) FMuutaSelkarKorttiNroMenu->SetEnabled(selkar && FSelkarKanta && VakriOikeus(12) && yksi);
  if (FAvaaSijMenu) {
    FAvaaSijMenu->SetVisible(valitut > 0);
    // The window is opened for one object, so several selected rows leave the item visible but
    // disabled. Either of the two rights is enough.
    FAvaaSijMenu->SetEnabled(yksi && (VakriOikeus(2) || VakriOikeus(244)));
  }
  if (FAvaaRyhMenu) {
    FAvaaRyhMenu->SetVisible(valitut > 0);
    FAvaaRyhMenu->SetEnabled(yksi && (VakriOikeus(2) || VakriOikeus(243)));
  }
  if (FAvaaSelkarArvRek) {
    TClientKannat* kannat = SelkarRekisterit();
    TKanta* arv = kannat ? kannat->FindRekByName(QStringLiteral("PkHenk")) : nullptr;
    FAvaaSelkarArvRek->SetVisible(FAvaaSelkarArvRek->Visible() && valitut > 0 && selkar && arv &&
                                  ResAvausSallittu(arv) && !SelkarKorttiNroStr(ValitutOliot(), true).isEmpty());
  }
  if (FLisaaMuutaTyotaMenu) {
    FLisaaMuutaTyotaMenu->SetVisible(FLisaaMuutaTyotaMenu->Visible() && Koulu() &&
                                     Koulu()->IsMuutTehtavatToimintoKaytossa());
    FLisaaMuutaTyotaMenu->SetEnabled(valitut > 0 && VakriOikeus(12));
  }
  if (FAvaaKaikkiPalkitMenu) FAvaaKaikkiPalkitMenu->SetEnabled(yksi);
  if (FAvaaOppLasnaolotMenu) {
    TRyhma* r = AktiivinenRyhma();
    FAvaaOppLasnaolotMenu->SetVisible(r != nullptr);
    TObject* k = KorostettuOlio();
    // Needs a group with students and a highlighted row that is not among the disabled ones.
    FAvaaOppLasnaolotMenu->SetEnabled(r && k && DisabledLista()->IndexOf(k) < 0 && r->OppCount(false) > 0);
  }
  if (FVaihdaKouluMenu) {
    auto* o = dynamic_cast<TVakriBaseClass*>(KorostettuOlio());
    // Offered when the owner has set the callback and the highlighted object is a TToisenTALaji or
    // belongs to a school other than the grid's.
    FVaihdaKouluMenu->SetVisible(OnVaihdaKoulu && o &&
                                 (dynamic_cast<TToisenTALaji*>(o) || (o->Koulu() && o->Koulu() != Koulu())));
  }
}

void TResTiedotCtrl::HandleListaKeyDown() {
  TCustomRyhCtrl::HandleListaKeyDown();
  // The panel is told after the base has handled the key, so it sees the grid's new state.
  if (auto* p = dynamic_cast<TRyhCtrlPaneeli*>(Parent())) p->RyhCtrlNappain(this);
}

// ---- requests

QByteArray TResTiedotCtrl::ValitutIdxBuf() const {
  // Four bytes per object, lowest first. Objects of other classes and those with index 0 are left
  // out, so selected indexes 5, 0 and 258 give eight bytes: 05 00 00 00 02 01 00 00. The result
  // can be empty although rows are selected.
  QByteArray b;
  TSafeTList* v = ValitutOliot();
  for (int i = 0; i < v->Count(); ++i) {
    auto* o = dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(v->Items(i)));
    if (o && o->Idx() != 0) b += Int32Le(o->Idx());
  }
  return b;
}

void TResTiedotCtrl::IlmoitaHylatty(const QByteArray& Vastaus) {
  QString syy = vakrikoodaus::KiellonSyy(Vastaus);
  // An answer without a readable reason still gives the user a general message.
  if (syy.isEmpty()) syy = LocText(3967, QStringLiteral("Tallennus epäonnistui"));
  ShowOptionMessage(syy, LocText(6191, QStringLiteral("Toiminto estetty")), nullptr, 0, false, IkoniVaroitus,
                    Screen->ActiveForm());
}

bool TResTiedotCtrl::LahetaJaPaivita(const std::function<bool()>& Laheta) {
  // The connection is tested before Laheta is called, so the callables passed in may use
  // VakriTalk() directly. Without a connection the result is false and no message is shown.
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return false;
  const bool ok = Laheta();
  // The answer is copied before the update, so the message below describes this request even if
  // the update exchanges messages of its own.
  const QByteArray vastaus = talk->ViimeisinVastaus();
  VakriUpdateNow();
  if (!ok) IlmoitaHylatty(vastaus);
  return ok;
}

void TResTiedotCtrl::PoistaClick(TObject*) {
  // On a base-data panel the panel deletes through the grid and refreshes.
  if (auto* p = dynamic_cast<TRyhCtrlPaneeli*>(Parent()); p && p->RyhCtrlPoistaTieto(this)) return;
  PoistaOlioita();
}

// Returns true when the user agrees, which is answer 0. An empty text gives the general question
// with the count and a question icon; a text from a derived class is shown as it is with a warning
// icon.
bool TResTiedotCtrl::PoistaValitut(const QString& Teksti) {
  const bool oma = Teksti.isEmpty();
  const QString viesti =
      oma ? QString(LocText(3588, QStringLiteral("Haluatko poistaa valitut tiedot? (%d kpl)")))
                .replace(QLatin1String("%d"), QString::number(ValitutOliot()->Count()))
          : Teksti;
  return OptionRequest(viesti, LocText(141, QStringLiteral("Poistetaanko?")), nullptr, 0, rqYesNo | rqNoDefault,
                       false, oma ? IkoniKysymys : IkoniVaroitus, OwnerForm()) == 0;
}

void TResTiedotCtrl::PoistaOlioita() {
  // The question is asked through the virtual method, so a derived grid can word it or refuse
  // without touching the sending below.
  if (ValitutOliot()->Count() == 0 || !PoistaValitut(QString())) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !Koulu()) return;
  const bool ok = talk->PoistaOlioita(Koulu()->KouluId(), FPerusTyyppi, ValitutIdxBuf(), QString());
  // Copied before the update for the same reason as in LahetaJaPaivita.
  const QByteArray vastaus = talk->ViimeisinVastaus();
  VakriUpdateNow();
  if (ok) return;
  // A refusal is never silent: the owner words it, else the server's text.
  if (OnShowErrorMessage)
    OnShowErrorMessage(FPerusTyyppi);
  else
    IlmoitaHylatty(vastaus);
}

// A click on a highlighted row outside the selection changes that row alone; otherwise the whole
// selection changes. The clicked column tells which flag is meant, and one new value is sent for
// all the objects.
void TResTiedotCtrl::CheckClick(TObject* Sender) {
  auto* s = dynamic_cast<TRyhSarake*>(static_cast<TObject*>(Sender));
  const int laji = RastiLaji(s);
  if (laji == 0 || !Koulu()) return;
  TObject* korostettu = KorostettuOlio();
  TSafeTList* valitut = ValitutOliot();
  QByteArray idt;
  bool uusi = false;
  if (korostettu && valitut->IndexOf(korostettu) < 0) {
    // Anything other than 1 counts as unchecked, so the click then turns the flag on.
    uusi = s->GetIntSisalto(korostettu) != 1;
    if (auto* o = dynamic_cast<TVakriBaseClass*>(korostettu); o && o->Idx() != 0) idt = Int32Le(o->Idx());
  } else {
    if (valitut->Count() == 0) return;
    if (valitut->Count() > 1 &&
        OptionRequest(LocText(3296, QStringLiteral("Muutos vaikuttaa useampaan kohteeseen. Tallennetaanko muutokset?")),
                      LocText(3295, QStringLiteral("Vahvista muutos")), nullptr, 0, rqYesNo, false, IkoniKysymys,
                      Screen->ActiveForm()) != 0)
      return;
    // The first selected row decides the direction for all: with values 1, 0, 0 the new value is
    // off and all three end up unchecked.
    uusi = s->GetIntSisalto(static_cast<TObject*>(valitut->Items(0))) != 1;
    idt = ValitutIdxBuf();
  }
  // Objects with index 0 are not packed, so there may be nothing left to send.
  if (idt.isEmpty()) return;
  const uint32_t koulu = Koulu()->KouluId();
  LahetaJaPaivita([&] { return VakriTalk()->MuutaRastia(koulu, idt, uusi, laji); });
}

// The number as the user edits it. A course may give several separated by commas, a missing number
// of a resource or group shows as 0, and other objects give an empty text.
QString TResTiedotCtrl::SelkarKorttiNroTeksti(TObject* Olio) {
  if (auto* r = dynamic_cast<TResurssi*>(Olio)) return QString::number(r->SelkarKorttiNro());
  if (auto* k = dynamic_cast<TKurssi*>(Olio)) return k->GetKurssiNumerotStr(false);
  if (auto* g = dynamic_cast<TRyhma*>(Olio)) return QString::number(g->ArvKirjaKortti());
  return QString();
}

// Asks for a new card number, checks it, has the user confirm it and saves it. Three kinds of
// input are told apart: empty, which clears the number, a comma-separated list, accepted for
// courses, and a single number, which is looked up in the register.
void TResTiedotCtrl::MuutaKorttiNroClick(TObject*) {
  TKanta* kanta = FPerusTyyppi == 10 ? FArvKanta : FSelkarKanta;
  auto* olio = dynamic_cast<TVakriBaseClass*>(SelectedOlio());
  TVuDerovuTalk* selkar = SelkarTalk();
  if (!olio || !selkar || !kanta || !Koulu()) return;
  const bool arvKirja = kanta == FArvKanta && FPerusTyyppi == 10;
  const bool kurssi = dynamic_cast<TKurssi*>(olio) != nullptr;
  QString otsikko = LocText(7317, QStringLiteral("Anna korttinumero"));
  QString selitys;
  QString vanha = SelkarKorttiNroTeksti(olio);
  if (kurssi && vanha.contains(QLatin1Char(','))) {
    selitys = LocText(10992, QStringLiteral("Syötä ensin aineen korttinumero, jonka jälkeen aineen kurssien "
                                            "korttinumerot pilkuin eroteltuna."));
    otsikko = LocText(11195, QStringLiteral("Anna korttinumerot"));
  }
  // Zero stands for no number, so the field opens empty; a typed 0 is likewise treated as
  // clearing.
  if (vanha == QLatin1String("0")) vanha.clear();
  QString vastaus = vanha;
  if (!AskText(otsikko, vastaus, Screen->ActiveForm(), selitys)) return;
  vastaus = vastaus.trimmed();
  if (vastaus == QLatin1String("0")) vastaus.clear();
  const bool lista = kurssi && vastaus.contains(QLatin1Char(','));
  const QString muutaOtsikko = LocText(7314, QStringLiteral("Muuta Selkarin korttinumero"));
  // Carries the outcome to the end: -2 is invalid input and gets a message, other negative values
  // end quietly, and 0 or more saves. Clearing a number that was already empty leaves it at -1, so
  // nothing happens.
  int r0 = -1;
  if (vastaus.isEmpty()) {
    if (!vanha.isEmpty())
      r0 = OptionRequest(LocText(8599, QStringLiteral("Haluatko varmasti tyhjätä Selkarin korttinumeron?")),
                         muutaOtsikko, nullptr, 0, rqYesNo | rqNoDefault, false, IkoniVaroitus, Screen->ActiveForm());
  } else if (vastaus == vanha) {
    return;
  } else if (lista) {
    // A list is checked for form but not looked up in the register. Blank parts are skipped:
    // "12,,15" and "12, 15" pass, while "12,x" and "12,0" give -2.
    r0 = 1;
    for (const QString& osa : vastaus.split(QLatin1Char(','))) {
      if (osa.trimmed().isEmpty()) continue;
      bool ok = false;
      if (osa.trimmed().toInt(&ok) <= 0 || !ok) r0 = -2;
    }
  } else {
    bool ok = false;
    const int nro = vastaus.toInt(&ok);
    // The whole text must be a number of at least 1; "12a" fails the conversion.
    if (!ok || nro < 1) {
      r0 = -2;
    } else {
      TPikaHakuOsumat osumat;
      selkar->HaeNumRivi(kanta->Nimi(), vastaus, kanta->Aakkostus(), osumat, false);
      QString loydetty;
      // The first hit's name is shown in the confirmation so the user can see whose card the
      // number is.
      if (!osumat.empty()) loydetty = osumat.front().Nimi;
      std::unique_ptr<TStringList> rasti;
      if (loydetty.isEmpty()) {
        if (arvKirja) {
          ShowOptionMessage(
              QString(LocText(8482, QStringLiteral("Arviointikirjan korttinumeroa (%s) ei löytynyt Selkarin "
                                                   "arviointirekisteristä. Toimintoa ei voitu jatkaa.")))
                  .replace(QLatin1String("%s"), vastaus),
              LocText(6191, QStringLiteral("Toiminto estetty")), nullptr, 0, false, IkoniVaroitus,
              Screen->ActiveForm());
          return;
        }
        loydetty = QStringLiteral("???");
        rasti = std::make_unique<TStringList>();
        rasti->Add(LocText(7323, QStringLiteral("Hyväksy, vaikka korttinumeroa ei löytynyt Selkarin rekisteristä")));
      }
      auto pari = [](int Nro, const char* Oletus, const QString& Arvo) {
        return LocText(Nro, QString::fromUtf8(Oletus)) + QStringLiteral(": ") + Arvo;
      };
      const QString tiedot =
          arvKirja ? pari(266, "Korttinumero", vastaus) + QStringLiteral("\r\n") +
                         pari(8483, "Ryhmän nimi Vakrissa", olio->LongCaption()) + QStringLiteral("\r\n") +
                         pari(8484, "Arviointikirja Selkarissa", loydetty)
                   : pari(266, "Korttinumero", vastaus) + QStringLiteral("\r\n") +
                         pari(7324, "Nimi Vakrissa", olio->Caption()) + QStringLiteral("\r\n") +
                         pari(7325, "Kortti Selkarissa", loydetty);
      const QString viesti =
          LocText(7315, QStringLiteral("Haluatko varmasti muuttaa Selkarin korttinumeron Vakriin?")) +
          QStringLiteral("\r\n\r\n") + tiedot + QStringLiteral("\r\n\r\n") +
          LocText(8485, QStringLiteral("Muuta korttinumero vain, jos tiedät varmasti, että antamasi korttinumero on "
                                       "oikein!"));
      r0 = OptionRequest(viesti, muutaOtsikko, rasti.get(), 0, rqYesNo | rqNoDefault, rasti != nullptr, IkoniKysymys,
                         Screen->ActiveForm());
    }
  }
  if (r0 == -2) {
    ShowOptionMessage(
        LocText(10993, QStringLiteral("Syöttämäsi korttinumero on virheellinen.#13#10Tietoa ei tallennettu.")),
        LocText(6191, QStringLiteral("Toiminto estetty")), nullptr, 0, false, IkoniVaroitus, Screen->ActiveForm());
    return;
  }
  if (r0 < 0) return;
  TVakriMuutos m;
  m.SetMuutosIdx(olio->Idx());
  // The same text field takes all the outcomes: an empty text, one number or a course's list.
  m.AddMuutosText(25, vastaus);
  const uint32_t koulu = Koulu()->KouluId();
  const QByteArray buf = m.MuutosBuf();
  LahetaJaPaivita([&] { return VakriTalk()->SaveMuutokset(koulu, buf); });
  if (vastaus.isEmpty()) return;
  // The rows are compared after the save and the update, so the edited row normally matches
  // itself. Hence the warning starts from 2. Texts are compared whole, so a course's list matches
  // just an identical list.
  int sama = 0;
  for (int i = 0; i < Oliot()->Count(); ++i)
    if (SelkarKorttiNroTeksti(static_cast<TObject*>(Oliot()->Items(i))) == vastaus) ++sama;
  if (sama >= 2)
    ShowOptionMessage(QString(LocText(8598, QStringLiteral("Korttinumero (%s) löytyi useammalta riviltä. Korttinumero "
                                                           "saa olla Vakrissa vain kertaalleen!#13#10Korjaa "
                                                           "virheellinen korttinumero!")))
                          .replace(QLatin1String("%s"), vastaus),
                      LocText(6553, QStringLiteral("Varoitus")), nullptr, 0, false, IkoniVaroitus,
                      Screen->ActiveForm());
}

// ---- related windows

void TResTiedotCtrl::AvaaSijoitteluClick(TObject*) { AvaaAikatauluIkkuna(true); }

void TResTiedotCtrl::AvaaRyhmittelyClick(TObject*) { AvaaAikatauluIkkuna(false); }

// The new window opens beside the timetabling window the grid sits in.
void TResTiedotCtrl::AvaaAikatauluIkkuna(bool Sijoittelu) {
  // Exactly one selected row is required, which also makes taking item 0 below valid.
  if (!SingleVal() || !Koulu()) return;
  TObject* o = static_cast<TObject*>(ValitutOliot()->Items(0));
  TForm* ikkuna = dynamic_cast<TVakriPaaForm*>(OwnerForm());
  TJakso* jakso = nullptr;
  TVakriBaseClass* olio = nullptr;
  TObject* ketju = nullptr;
  // A bar or a chain brings its own period and is passed as the chain; another object is passed as
  // itself with the school's current period. So one of olio and ketju is set and the other stays
  // null.
  if (auto* p = dynamic_cast<TPalkki*>(o)) {
    jakso = p->Jakso();
    ketju = p;
  } else if (auto* k = dynamic_cast<TPalkkiKetju*>(o)) {
    jakso = k->Jakso();
    ketju = k;
  } else if (auto* v = dynamic_cast<TVakriBaseClass*>(o)) {
    const int t = v->Tyyppi();
    // Objects of other kinds open no window.
    if (t != 1 && t != 2 && t != 3 && t != 4 && t != 5 && t != 11) return;
    jakso = Koulu()->CurrentJakso();
    olio = v;
  } else {
    return;
  }
  if (Sijoittelu)
    AvaaSijoittelu(ikkuna, Koulu(), jakso, olio, ketju, false);
  else
    AvaaRyhmittely(ikkuna, Koulu(), jakso, olio, ketju, false);
}

void TResTiedotCtrl::VaihdaKouluClick(TObject*) {
  if (OnVaihdaKoulu) OnVaihdaKoulu(KorostettuOlio());
}

void TResTiedotCtrl::MuutaLaskutunnisteet(TObject*) {
  const uint8_t osat = LaskutunnisteOsat();
  if (osat == 0) return;
  VakriPalvelut().AvaaLaskutunnisteDialogi(Koulu(), ValitutOliot(), osat);
}

// ---- the windows beside the grid

void TResTiedotCtrl::KaikkiPalkitClick(TObject* Sender) {
  // An owner that has set the callback takes over completely, and the grid's own window is not
  // used.
  if (OnAvaaKaikkiPalkit) {
    OnAvaaKaikkiPalkit(Sender);
    return;
  }
  TRyhma* r = AktiivinenRyhma();
  // The last argument tells whether the call came from a menu item. PaivitaLapsiIkkunat calls with
  // a null sender, so a refresh passes false.
  if (r) VakriPalvelut().AvaaRyhmanPalkit(FKaikkiPalkitForm, Koulu(), r, dynamic_cast<TMenuItem*>(Sender) != nullptr);
}

void TResTiedotCtrl::OppLasnaolotClick(TObject* Sender) {
  if (OnAvaaOppLasnaolot) {
    OnAvaaOppLasnaolot(Sender);
    return;
  }
  TRyhma* r = AktiivinenRyhma();
  if (!r) return;
  // The selected row is passed on when it is a student; otherwise the window gets null and just
  // the group.
  TObject* y = YksiValittu();
  VakriPalvelut().AvaaOppilasLasnaolot(FOppLasnaolotForm, Koulu(), r, dynamic_cast<TOppilas*>(y) ? y : nullptr,
                                          dynamic_cast<TMenuItem*>(Sender) != nullptr);
}

void TResTiedotCtrl::TALajitClick(TObject* Sender) {
  if (!SingleVal()) return;
  VakriPalvelut().AvaaOpettajanTALajit(FTALajitForm, Koulu(), static_cast<TObject*>(ValitutOliot()->Items(0)),
                                          dynamic_cast<TMenuItem*>(Sender) != nullptr);
}

void TResTiedotCtrl::LisaaMuutaTyotaClick(TObject*) {
  if (ValitutOliot()->Count() == 0) return;
  TVakriPalvelut& k = VakriPalvelut();
  // For these two kinds the selected rows go to the teacher variant, which takes no period; for
  // the rest the current period goes along.
  if (FPerusTyyppi == 2 || FPerusTyyppi == 41) {
    k.LisaaMuutaTyotaOpettajille(FLisaaMuutaTyotaForm, Koulu(), ValitutOliot());
  } else {
    k.LisaaMuutaTyota(FLisaaMuutaTyotaForm, Koulu(), ValitutOliot(), Koulu() ? Koulu()->CurrentJakso() : nullptr);
  }
}

void TResTiedotCtrl::PaivitaLapsiIkkunat(TObject*) {
  // Windows that are not open are left alone, so a change of selection refreshes them without
  // opening new ones. The null sender marks the call as a refresh.
  if (FKaikkiPalkitForm && FKaikkiPalkitForm->Visible()) KaikkiPalkitClick(nullptr);
  if (FOppLasnaolotForm && FOppLasnaolotForm->Visible()) OppLasnaolotClick(nullptr);
  if (FTALajitForm && FTALajitForm->Visible()) TALajitClick(nullptr);
}

void TResTiedotCtrl::AvaaSelkarRekClick(TObject* Sender) {
  const bool arvKirja = Sender && Sender == FAvaaSelkarArvRek;
  TClientKannat* kannat = SelkarRekisterit();
  TKanta* kanta = arvKirja ? (kannat ? kannat->FindRekByName(QStringLiteral("PkHenk")) : nullptr) : FSelkarKanta;
  if (!kanta || ValitutOliot()->Count() == 0) return;
  // The name is taken before the register is switched for classes, as the person test below still
  // relies on the original.
  const QString nimi = kanta->Nimi().toLower();
  const bool luokat = nimi == QLatin1String("lk");
  // A class opens its students' cards.
  if (luokat && kannat) kanta = kannat->FindRekByName(QStringLiteral("OppHenk"));
  if (!kanta) return;
  const bool henkilot = luokat || nimi == QLatin1String("opphenk") || nimi == QLatin1String("opthenk") ||
                        nimi == QLatin1String("henkilokunta");
  std::unique_ptr<TSafeTList> tunnistetut;
  // Points either to the grid's selection or to the recognised list, which tunnistetut keeps alive
  // until the cards have been opened.
  const TSafeTList* avattavat = ValitutOliot();
  if (henkilot) {
    tunnistetut.reset(TunnistaSelkarsessa(kanta->Nimi(), ValitutOliot(), true));
    avattavat = tunnistetut.get();
  }
  // Covers both a null result from the recognition and one where nobody was found.
  if (!avattavat || avattavat->Count() == 0) return;
  AvaaSelkarsessa(kanta, SelkarKorttiNroStr(avattavat, arvKirja));
}

void TResTiedotCtrl::AvaaLaskutunnistePicker(TObject* Sender) {
  // The defaults fit the billing codes; the branches below replace what differs. For the account
  // number haku stays empty, so the choice is not limited.
  QString otsikko, kanta = QStringLiteral("laskutunnisteet"), aakk = QStringLiteral("K2&K3"), haku;
  int moodi = 2;
  auto* s = static_cast<TObject*>(Sender);
  if (dynamic_cast<TKustannusPaikkaSarake*>(s)) {
    otsikko = LocText(6520, QStringLiteral("Valitse kustannuspaikka"));
    kanta = QStringLiteral("kustalueet");
    aakk = QStringLiteral("K3&K2");
    moodi = 3;
  } else if (auto* l = dynamic_cast<TLaskutunnisteSarake*>(s); l && l->Numero() >= 1 && l->Numero() <= 3) {
    // Only billing codes 1-3 have a list; the account number picks from all.
    const int n = l->Numero();
    // The number picks both the title and the register field: code 1 uses text 6521 and field K6,
    // code 3 uses text 6523 and field K8. The %B marks are not touched by arg and go on to the
    // picker.
    otsikko = LocText(6520 + n, QStringLiteral("Valitse laskentatunniste %1").arg(n));
    haku = QStringLiteral("(K6=%B0% JA K7=%B0% JA K8=%B0%) TAI K%1=%B1%").arg(5 + n);
  }
  PickEditTieto(otsikko, kanta, aakk, haku, moodi);
}

TJaksoJarj* TResTiedotCtrl::LuoUusiJJarj() {
  return VakriPalvelut().UusiArvKerratJJarj(Koulu(), dynamic_cast<TForm*>(Screen->ActiveForm()));
}

// Collects a bit for each given column number that is on show: cost place 2, codes 4, 8 and 16,
// account 32. With the cost place and the second code visible the result is 2 + 8 = 10; 0 means
// none is shown.
uint8_t TResTiedotCtrl::NaytetytLaskuOsat(int Kp, int T1, int T2, int T3, int Tili) const {
  uint8_t osat = 0;
  for (int i = 0; i < SarakeCount(); ++i) {
    const int n = Sarake(i)->Nro();
    if (n == Kp) osat |= 2;
    if (n == T1) osat |= 4;
    if (n == T2) osat |= 8;
    if (n == T3) osat |= 16;
    if (n == Tili) osat |= 32;
  }
  return osat;
}
