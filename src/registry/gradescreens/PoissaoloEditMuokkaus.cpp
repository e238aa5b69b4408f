// The editing actions of the lesson-mark list: its menus, the add panel,
// changing, removing, copying and pasting marks.
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/askoptionsfrm.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "controls/FormUtil.h"
#include "platform/Clipboard.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "record/muutokset.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/PoissaoloEdit.h"
#include "registry/grades/Poissaolot.h"
#include "registry/search/ValKurssi.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"

namespace {

// The minute part has 11 bits: more would spill into the day.
constexpr int32_t PoiMaxMinuutti = TPoissaPala::SlotMask;

// Appends one item under Isa and returns it, so the caller can keep the pointer and set its state.
// Isa is either the popup's root or another item, in which case the new row becomes a submenu
// entry. The tag matters for the change menu: MuutaValitut reads it from its Sender to learn what
// to change.
TMenuItem* PoiValikkoRivi(TMenuItem* Isa, int Nro, const char* Teksti, int32_t Tag, TNotifyEvent Klik) {
  auto* m = new TMenuItem(Isa);
  m->SetCaption(LocText(Nro, QString::fromUtf8(Teksti)));
  m->SetTag(Tag);
  m->OnClick = std::move(Klik);
  Isa->Add(m);
  return m;
}

// An unset date stays an empty string, so the date questions in KysyMuutos start blank for a mark
// that has none.
QString PoiPvm(const QByteArray& Pakattu) { return Pakattu.isEmpty() ? QString() : PvmRawToText(Pakattu); }

// Minutes since midnight as hours and minutes, both padded to two digits: 495 gives 495 / 60 = 8
// and 495 % 60 = 15, shown as "08.15".
QString PoiKello(int32_t M) {
  return QStringLiteral("%1.%2").arg(M / 60, 2, 10, QLatin1Char('0')).arg(M % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

// ---------------------------------------------------------------------------
// Menus

void TPoissaoloEdit::LuoValikko() {
  FPopup = new TPopupMenu(Parent() ? static_cast<TComponent*>(Parent()) : this);
  // One popup serves the list, the editor around it and the panel's link boxes. The component it
  // opens over decides which items appear, so that choice is made anew at each opening.
  FPopup->OnPopup = [this](TObject*) { ValikkoAvautuu(FPopup->PopupComponent()); };
  TMenuItem* juuri = FPopup->Items();
  // The tag -1 matches no column code, so the first PaivitaMuutaValikko call for a real column
  // finds a difference and builds the item. Until then it has neither a handler nor submenu rows.
  FMuutaMnu = PoiValikkoRivi(juuri, 2496, "Muuta", -1, {});
  FMuutaMnu->SetEnabled(false);
  FLisaaMnu = PoiValikkoRivi(juuri, 25, "Lisää", 0, [this](TObject* S) { AvaaLisays(S); });
  FLisaaMnu->SetEnabled(false);
  FPoistaMnu = PoiValikkoRivi(juuri, 3, "Poista", 0, [this](TObject* S) { PoistaValitut(S); });
  FPoistaMnu->SetEnabled(false);
  FValitseListastaMnu = PoiValikkoRivi(juuri, 265, "Valitse listasta", 0, [this](TObject* S) { ValitseListasta(S); });
  FValitseListastaMnu->SetEnabled(false);
  FKopioiLeikepoydalleMenu =
      PoiValikkoRivi(juuri, 6465, "Kopioi leikepöydälle", 0, [this](TObject* S) { KopioiLeikepoydalle(S); });
  FKopioiLeikepoydalleMenu->SetEnabled(false);
  FLiitaLeikepoydaltaMenu =
      PoiValikkoRivi(juuri, 5226, "Liitä leikepöydältä", 0, [this](TObject* S) { LiitaLeikepoydalta(S); });
  Lista()->SetPopupMenu(FPopup);
  SetPopupMenu(FPopup);
  // The panel may be built before or after the menu. If it already exists it gets the popup here;
  // otherwise LuoLisaysPaneeli attaches it once FPopup is set. A link box added to the panel
  // belongs in both loops.
  if (FScrollBox) {
    FScrollBox->SetPopupMenu(FPopup);
    for (TQuorLinkBox* l : {FTekijaOpt, FTekijaHlo, FKurssi, FLuokitus, FSyy}) l->SetPopupMenu(FPopup);
  }
}

void TPoissaoloEdit::ValikkoAvautuu(TComponent* Kohde) {
  // Kept after the menu closes: KopioiLeikepoydalle uses it to choose between the selected rows
  // and the panel, and ValitseListasta to find the link box, since their Sender is then just the
  // menu item.
  FValikonKohde = Kohde;
  const bool lista = Kohde == this || Kohde == Lista() || !Kohde;
  if (lista) {
    FValitseListastaMnu->SetVisible(false);
    FLiitaLeikepoydaltaMenu->SetVisible(false);
    for (TMenuItem* m : {FLisaaMnu, FMuutaMnu, FPoistaMnu}) m->SetVisible(true);
    const bool valittu = Lista()->SelCount() > 0;
    FKopioiLeikepoydalleMenu->SetEnabled(valittu);
    // Over the editor itself no cell is pointed at, so there is no column to change. Over the list
    // the enabled state is left as PaivitaMuutaValikko set it.
    if (Kohde == this) FMuutaMnu->SetEnabled(false);
    // Adding needs a loaded card, an editable list and all four rights together. When marks are
    // kept by course, right 209 is required too, because TarkistaLisattava then turns down a
    // lesson mark without a course.
    bool lisaa = FIndex != 0 && !FReadOnly && Oikeus(200) && Oikeus(203) && Oikeus(205) && Oikeus(207);
    if (FKursseittain) lisaa = lisaa && Oikeus(209);
    FLisaaMnu->SetEnabled(lisaa);
    FPoistaMnu->SetEnabled(FIndex != 0 && !FReadOnly && LineCount() > 0 && Kohde != this && ItemIndex() >= 0 &&
                           valittu && Oikeus(201));
  } else {
    for (TMenuItem* m : {FLisaaMnu, FMuutaMnu, FPoistaMnu}) m->SetVisible(false);
    FValitseListastaMnu->SetVisible(true);
    FLiitaLeikepoydaltaMenu->SetVisible(true);
    FKopioiLeikepoydalleMenu->SetEnabled(true);
    // Picking from a list makes sense just for a link box that is enabled. Over another control of
    // the panel the cast gives nullptr and the item stays visible but greyed.
    auto* l = dynamic_cast<TQuorLinkBox*>(Kohde);
    FValitseListastaMnu->SetEnabled(l && l->Enabled());
  }
}

// Fits the change item to the cell at Rivi and Sarake. The column's DataInfo holds its code, which
// becomes the item's tag; the caption and submenu are rebuilt when that code differs from the
// current tag. Calling it with -1, -1 resets and disables the item, as LukuTilaViesti does.
void TPoissaoloEdit::PaivitaMuutaValikko(int32_t Rivi, int32_t Sarake) {
  auto nollaa = [this] {
    FMuutaMnu->Clear();
    FMuutaMnu->SetCaption(LocText(53, QStringLiteral("Muuta")));
    FMuutaMnu->SetTag(-1);
    FMuutaMnu->OnClick = {};
  };
  if (!FMuutaMnu) return;
  if (Rivi < 0 || Sarake < 0 || Sarake >= ColCount() || LineCount() == 0 || Lista()->SelCount() == 0 ||
      (FHenkEdit && FHenkEdit->ReadOnly())) {
    // The reset also puts the tag back to -1. Without that, returning to the same column later
    // would look like no change and leave the item without its caption and handler.
    nollaa();
    FMuutaMnu->SetEnabled(false);
    return;
  }
  const auto [kentta, tietue] = RivinAvain(Rivi);
  TPoissaPala* p = EtsiPala(kentta);
  if (p) p->SetIndex(tietue);
  const int32_t koodi = Column(Sarake)->DataInfo().toInt();
  auto muuta = [this](TObject* S) { MuutaValitut(S); };
  // Moving between rows of one column skips the rebuild. What depends on the row, the check marks
  // and the enabled state, is therefore set below, outside this block.
  if (koodi != FMuutaMnu->Tag()) {
    nollaa();
    FMuutaMnu->SetTag(koodi);
    struct TOtsikko {
      int32_t Koodi;
      int Nro;
      const char* Teksti;
    };
    static const TOtsikko otsikot[] = {
        {1, 2495, "Muuta merkinnän pvm"},          {2, 2494, "Vaihda merkinnän"},
        {3, 2492, "Vaihda tekijä"},                {4, 2491, "Vaihda kurssi"},
        {5, 2490, "Muuta huomautus"},              {6, 2489, "Huomatus tiedoksi"},
        {7, 2488, "Vaihda merkinnän luokitus"},    {8, 2487, "Vaihda merkinnän syy"},
        {9, 2486, "Muuta selvityksen pvm"},        {10, 2485, "Muuta selvityksen tarkennus"},
        {11, 2484, "Muuta käsittelypvm"},          {12, 2444, "Muuta merkinnän kesto"},
        {13, 6876, "Muuta selvityksen tekijä"},
    };
    for (const TOtsikko& o : otsikot)
      if (o.Koodi == koodi)
        FMuutaMnu->SetCaption(LocText(o.Nro, QString::fromUtf8(o.Teksti)) +
                              (koodi == 2 ? QStringLiteral("...") : QString()));
    // Columns 2 and 3 each stand for two different values, so their submenu rows carry tags of
    // their own, 100 to 103. KysyMuutos has no case for a plain 2 or 3.
    if (koodi == 2) {
      PoiValikkoRivi(FMuutaMnu, 2493, "Kellonaika", 100, muuta);
      PoiValikkoRivi(FMuutaMnu, 2831, "Tunti", 101, muuta);
    } else if (koodi == 3) {
      PoiValikkoRivi(FMuutaMnu, 8, "Opettaja", 102, muuta);
      PoiValikkoRivi(FMuutaMnu, 41, "Henkilökunta", 103, muuta);
    } else if (koodi == 6) {
      PoiValikkoRivi(FMuutaMnu, 70, "Kyllä", 6, muuta);
      PoiValikkoRivi(FMuutaMnu, 105, "Ei", 6, muuta);
    } else {
      // For the remaining columns the item itself is clicked, and its tag is the column code that
      // KysyMuutos and MuutaMerkinta switch on.
      FMuutaMnu->OnClick = muuta;
    }
  }
  if (koodi == 6 && FMuutaMnu->Count() == 2) {
    FMuutaMnu->Items(0)->SetChecked(p && p->GetHuomautusTiedoksi());
    FMuutaMnu->Items(1)->SetChecked(p && !p->GetHuomautusTiedoksi());
  }
  // The duration (12) has no right of its own here: it follows the time and lesson column, code 2,
  // just as the panel's duration field does.
  FMuutaMnu->SetEnabled(SarakeMuokattava(koodi == 12 ? 2 : koodi));
}

// ---------------------------------------------------------------------------
// The add panel

void TPoissaoloEdit::LuoLisaysPaneeli() {
  // The controls are created once, but the loop at the end runs on every call, so a change in the
  // user's rights reaches the fields the next time the panel is opened.
  if (!FLisaysPnl) {
    FLisaysPnl = new TPanel(this);
    // Placed beside the list, not inside it, when there is a parent: AvaaLisays disables the list
    // while the panel is open, and a child of a disabled control would not take input either.
    FLisaysPnl->SetParent(Parent() ? Parent() : this);
    FLisaysPnl->SetAlign(alBottom);
    FLisaysPnl->SetHeight(ScaleByDpi(134));
    FLisaysPnl->SetBevelOuter(bvNone);
    FLisaysPnl->SetBevelKind(bkFlat);
    FLisaysPnl->SetCaption(QString());
    FLisaysPnl->SetVisible(false);
    FScrollBox = new TScrollBox(this);
    FScrollBox->SetParent(FLisaysPnl);
    FScrollBox->SetAlign(alClient);
    FScrollBox->SetBorderStyle(bsNone);
    // Wired before the buttons exist, which is why SijoitaHylkaa checks its pointers before it
    // places anything.
    FScrollBox->OnResize = [this](TObject*) { SijoitaHylkaa(); };
    auto kentta = [this](TCaptionControl* C, int Nro, const char* Teksti, int Leveys) {
      C->SetParent(FScrollBox);
      C->SetCaption(LocText(Nro, QString::fromUtf8(Teksti)));
      C->SetWidth(ScaleByDpi(Leveys));
    };
    auto linkki = [this, &kentta](int Nro, const char* Teksti, int Leveys, const QString& Kanta, const QString& Muoto) {
      auto* l = new TQuorLinkBox(this);
      kentta(l, Nro, Teksti, Leveys);
      l->SetLinkKanta(Kanta);
      l->SetLinkMuoto(Muoto);
      // The handlers outlive this function, so they capture the box pointer by value. The helper
      // kentta is captured by reference in the outer lambda, which works because that lambda is
      // called during the build and not kept.
      l->SetOnGetList([this, l](const QString& Filter, const QString& K, const QString& M, const QString& Haku,
                                int32_t, TPikaHakuOsumat& Lista) { HaeLinkkiLista(l, Filter, K, M, Haku, Lista); });
      l->OnLinkBoxKeyDown = [this](TObject* S, TVirtualKey& Key, TShiftState) {
        if (Key == VK_F3) ValitseListasta(S);
      };
      return l;
    };
    // The display format set for the card base wins; "K2" is the fallback when KantaMuoto returns
    // nothing. KysyMuutos applies the same rule to its teacher and staff pickers.
    auto muoto = [this](const QString& Kanta) {
      const QString m = KantaMuoto(Kanta);
      return m.isEmpty() ? QStringLiteral("K2") : m;
    };
    FPvm = new TQuorPvmEdit(this);
    kentta(FPvm, 140, "Päivämäärä", 65);
    FAlkuaika = new TQuorKloEdit(this);
    kentta(FAlkuaika, 2481, "Klo", 47);
    FTunti = new TQuorNumEdit(this);
    kentta(FTunti, 2831, "Tunti", 32);
    FKesto = new TQuorNumEdit(this);
    kentta(FKesto, 126, "Kesto", 47);
    FTekijaOpt = linkki(8, "Opettaja", 180, QStringLiteral("opthenk"), muoto(QStringLiteral("OptHenk")));
    FTekijaHlo = linkki(41, "Henkilökunta", 175, QStringLiteral("henkilokunta"), muoto(QStringLiteral("Henkilokunta")));
    FKurssi = linkki(17, "Kurssi", 175, QStringLiteral("kurssit"), muoto(QStringLiteral("Kurssit")));
    FHuomautus = new TQuorEdit(this);
    kentta(FHuomautus, 2479, "Huomautus", 286);
    FTiedoksi = new TQuorCheckBox(this);
    kentta(FTiedoksi, 2478, "Tiedoksi", 100);
    FLuokitus = linkki(2477, "Merkinnän luokitus", 175, QStringLiteral("polostatus"), QStringLiteral("L2&L4"));
    FSyy = linkki(2476, "Merkinnän syy", 175, QStringLiteral("istuntosyyt"), QStringLiteral("L2"));
    FTekijaOpt->OnChange = [this](TObject* S) { TekijaMuuttui(S); };
    FTekijaHlo->OnChange = [this](TObject* S) { TekijaMuuttui(S); };
    FTallennaBtn = new TButton(this);
    FTallennaBtn->SetParent(FScrollBox);
    FTallennaBtn->SetCaption(LocText(1, QStringLiteral("Tallenna")));
    FTallennaBtn->OnClick = [this](TObject* S) { TallennaLisays(S); };
    FHylkaaBtn = new TButton(this);
    FHylkaaBtn->SetParent(FScrollBox);
    FHylkaaBtn->SetCaption(LocText(5, QStringLiteral("Hylkää")));
    FHylkaaBtn->SetAnchors({akTop, akRight});
    FHylkaaBtn->OnClick = [this](TObject* S) { HylkaaLisays(S); };
    // The counterpart of the check in LuoValikko, for a menu that was created first.
    if (FPopup) {
      FScrollBox->SetPopupMenu(FPopup);
      for (TQuorLinkBox* l : {FTekijaOpt, FTekijaHlo, FKurssi, FLuokitus, FSyy}) l->SetPopupMenu(FPopup);
    }
  }
  // Pairs each field with the column code whose edit right governs it. Time, lesson and duration
  // share code 2 and both doer fields share code 3, so eleven fields depend on eight codes.
  const std::pair<TCaptionControl*, int32_t> kentat[] = {
      {FPvm, 1},     {FAlkuaika, 2}, {FTunti, 2},     {FKesto, 2},    {FTekijaOpt, 3}, {FTekijaHlo, 3},
      {FKurssi, 4},  {FHuomautus, 5}, {FTiedoksi, 6}, {FLuokitus, 7}, {FSyy, 8}};
  for (const auto& [c, koodi] : kentat) c->EnableControl(SarakeMuokattava(koodi));
}

// Lays the fields out in two rows. Each position is derived from the previous control's real
// width, so a wider field pushes the ones after it to the right. The second row starts below the
// date field and ends with FSyy, whose right edge SijoitaHylkaa uses; that call must therefore
// come last.
void TPoissaoloEdit::AsetteleLisays() {
  const int v = ScaleByDpi(5);
  int x = ScaleByDpi(6);
  for (TCaptionControl* c : std::initializer_list<TCaptionControl*>{FPvm, FAlkuaika, FTunti, FKesto, FTekijaOpt,
                                                                    FTekijaHlo, FKurssi}) {
    c->SetBounds(x, ScaleByDpi(6), c->Width(), c->Height());
    x += c->Width() + v;
  }
  const int y = FPvm->Top() + FPvm->Height() + ScaleByDpi(4);
  FHuomautus->SetBounds(FPvm->Left(), y, FHuomautus->Width(), FHuomautus->Height());
  // The check box is moved down a little to line up with the edit parts of its neighbours, which
  // have a caption above them.
  FTiedoksi->SetBounds(FHuomautus->Left() + FHuomautus->Width() + v, y + ScaleByDpi(12), FTiedoksi->Width(),
                       FTiedoksi->Height());
  FLuokitus->SetBounds(FTiedoksi->Left() + FTiedoksi->Width() + v, y, FLuokitus->Width(), FLuokitus->Height());
  FSyy->SetBounds(FLuokitus->Left() + FLuokitus->Width() + v, y, FSyy->Width(), FSyy->Height());
  SijoitaHylkaa();
}

void TPoissaoloEdit::SijoitaHylkaa() {
  if (!FTallennaBtn || !FScrollBox) return;
  const int top = FScrollBox->ClientHeight() - FTallennaBtn->Height() - ScaleByDpi(18);
  FTallennaBtn->SetBounds(ScaleByDpi(4), top, FTallennaBtn->Width(), FTallennaBtn->Height());
  const int w = FHylkaaBtn->Width();
  // The discard button lines up with the right edge of FSyy unless the visible area ends sooner.
  // With FSyy at 300, 175 wide, a 75 wide button and a client width of 450 at normal scale, the
  // choices are 401 and 371, so it goes to 371.
  const int left = std::min(FSyy->Left() + FSyy->Width() - w + 1, FScrollBox->ClientWidth() - w - ScaleByDpi(4));
  FHylkaaBtn->SetBounds(left, top, w, FHylkaaBtn->Height());
}

// Returns true when the card is read-only and the user has been told, in which case the calling
// action must stop. Without a card editor it returns false and the action goes on. Adding,
// removing and changing all start with this check.
bool TPoissaoloEdit::LukuTilaViesti() {
  if (!FHenkEdit || !FHenkEdit->ReadOnly()) return false;
  OptionRequest(LocText(2483, QStringLiteral("Rekisterikortti on lukutilassa. Valitse rekisterikortti uudelleen, jos "
                                             "haluat tehdä muutoksia.")),
                LocText(2482, QStringLiteral("Rekisterikortti lukutilassa")), nullptr, 0, rqOk, false, IDI_WARNING,
                Ikkuna());
  // Resets the change item, so the menu no longer offers a change the card would refuse.
  PaivitaMuutaValikko(-1, -1);
  return true;
}

void TPoissaoloEdit::NaytaVirhe(const QString& Otsikko, const QString& Viesti) {
  OptionRequest(Viesti, Otsikko, nullptr, 0, rqOk, false, IDI_WARNING, Ikkuna());
}

void TPoissaoloEdit::AvaaLisays(TObject*) {
  if (LukuTilaViesti()) return;
  // Stays set after this method returns, for as long as the panel is open. TallennaLisays and
  // HylkaaLisays clear it; a new way of closing the panel has to do the same.
  if (FHenkEdit) FHenkEdit->SetEstaVapautus(true);
  LuoLisaysPaneeli();
  // A second call with the panel already open must not put the default date and duration over what
  // the user has typed.
  if (FLisaysPnl->Visible()) return;
  FLisaysPnl->SetVisible(true);
  AsetteleLisays();
  // Today and the default lesson length are suggestions the user can overwrite. The other fields
  // are empty, since SuljeLisays cleared them.
  FPvm->SetData(DateToPvmRaw(Date()));
  FKesto->SetData(StrToRaw(QString::number(FOletusTuntipituus)));
  // The list is locked while a mark is being typed, so the rows cannot be changed underneath the
  // panel. SuljeLisays unlocks it.
  SetEnabled(false);
  SijoitaHylkaa();
}

// Reads the panel into a free-standing mark that the caller owns. Nothing is checked or recorded
// here: saving passes the result through TarkistaLisattava first, while discarding and copying use
// it as it is, half filled or not.
std::unique_ptr<TPoissaPala> TPoissaoloEdit::LisattavaMerkinta() {
  auto p = std::make_unique<TPoissaPala>();
  p->SetPvm(FPvm->GetData());
  bool ok = false;
  int32_t m = FAlkuaika->GetDataText().trimmed().toInt(&ok);
  if (!ok) m = 0;
  // The start time wins over the lesson number. With 510 as the time and 2 as the lesson the
  // minute part is 510; with no usable time it is 2, and with neither it is 0, which
  // TarkistaLisattava refuses.
  if (m == 0) m = FTunti->GetDataText().trimmed().toInt();
  p->SetMinuutti(m);
  p->SetTuntiPituus(FKesto->GetDataText().trimmed().toInt());
  p->SetLuokitus(VarRawToInt(FLuokitus->GetData()));
  p->SetKuriLuokitus(VarRawToInt(FSyy->GetData()));
  p->SetKurssi(VarRawToInt(FKurssi->GetData()));
  p->SetOpe(VarRawToInt(FTekijaOpt->GetData()));
  p->SetHenkiloKunta(VarRawToInt(FTekijaHlo->GetData()));
  p->SetHuomautus(FHuomautus->GetDataText());
  // The check box counts as ticked when its data is not empty, whatever the data is.
  p->SetHuomautusTiedoksi(!FTiedoksi->GetData().isEmpty());
  return p;
}

// Tests the requirements in order and reports the first one that fails, so the user sees one
// message at a time. The upper limit protects the field number: day 45000 with minute part 2048
// would give 45000 x 2048 + 2048, which is day 45001 with minute part 0, a whole-day notice on the
// wrong day.
bool TPoissaoloEdit::TarkistaLisattava(TPoissaPala* Pala) {
  const QString otsikko = LocText(2450, QStringLiteral("Pakollisia tietoja puuttuu!"));
  QString virhe;
  if (Pala->Pvm() < 1)
    virhe = LocText(2461, QStringLiteral("Päivämäärä täyttämättä!"));
  else if (Pala->GetMinuutti() <= 0)
    virhe = LocText(2449, QStringLiteral("Kellonaika tai tunti täytettävä!"));
  else if (Pala->GetMinuutti() > PoiMaxMinuutti)
    virhe = LocText(0, QStringLiteral("Tunti tai kellonaika on liian suuri (enintään 2047)."));
  else if (Pala->GetOpe() <= 0 && Pala->GetHenkiloKunta() <= 0)
    virhe = LocText(2448, QStringLiteral("Opettaja tai henkilökunta täyttämättä!"));
  else if (FKursseittain && Pala->GetKurssi() == 0 && Pala->GetMinuutti() < 1440)
    virhe = LocText(2447, QStringLiteral("Kurssi täyttämättä!"));
  if (virhe.isEmpty()) return true;
  NaytaVirhe(otsikko, virhe);
  return false;
}

// Turns the panel's contents into a recorded change. If the check fails, the panel stays open with
// its contents and the list stays locked, so the user can correct the entry.
void TPoissaoloEdit::TallennaLisays(TObject*) {
  std::unique_ptr<TPoissaPala> p = LisattavaMerkinta();
  if (!TarkistaLisattava(p.get())) return;
  const int32_t kentta = p->KntIndex();
  TPoissaPala* kohde = EtsiPala(kentta);
  if (!kohde) {
    // The raw pointer is taken before the mark is moved into the list, because p is empty
    // afterwards. The object itself stays where it is and kohde remains valid.
    kohde = p.get();
    LisaaPala(std::move(p));
  } else {
    // The day and minute part already hold a mark, so the new one joins the same field as another
    // record.
    kohde->InsertPoissaPala(p->PoissaPala(), 0);
  }
  // A change replaces the value of a whole field. The complete piece is recorded, so marks already
  // in the field are kept along with the new one.
  FMuutokset->AddMuutos(kentta, kohde->PoissaPala(), MuutosIgnore);
  ListaToGrid({Avain(kentta, kohde->Index())});
  SuljeLisays();
  AnnounceChange();
  if (FHenkEdit) FHenkEdit->SetEstaVapautus(false);
}

// Reads the fields once more to see whether something would be lost, and asks if so. A negative
// answer from OptionRequest leaves the panel open, the list locked and the card still held.
void TPoissaoloEdit::HylkaaLisays(TObject*) {
  const std::unique_ptr<TPoissaPala> p = LisattavaMerkinta();
  if (!p->PoissaPala().isEmpty() &&
      OptionRequest(LocText(2454, QStringLiteral("Haluatko poistua tallentamatta tietoja")),
                    LocText(2453, QStringLiteral("Poissaolotietoja merkitty")), nullptr, 0, rqYesNo, false,
                    IDI_WARNING, Ikkuna()) < 0)
    return;
  SuljeLisays();
  if (FHenkEdit) FHenkEdit->SetEstaVapautus(false);
}

void TPoissaoloEdit::SuljeLisays() {
  // Comes before the panel check, so the list is enabled even if no panel was ever built.
  SetEnabled(true);
  if (!FLisaysPnl) return;
  FLisaysPnl->SetVisible(false);
  // Emptying the fields here keeps one mark's values from turning up in the next one. The date and
  // duration are filled again by AvaaLisays.
  for (TCaptionControl* c : std::initializer_list<TCaptionControl*>{
           FPvm, FAlkuaika, FTunti, FKesto, FTekijaOpt, FTekijaHlo, FKurssi, FHuomautus, FTiedoksi, FLuokitus, FSyy})
    c->SetData(QByteArray());
}

// Each field is enabled while the other is empty, and only for a user who
// may change the doer column (code 3): emptying one field must not open
// the other to a user without that right.
void TPoissaoloEdit::TekijaMuuttui(TObject* Sender) {
  if (Sender == FTekijaOpt)
    FTekijaHlo->EnableControl(FTekijaOpt->GetData().isEmpty() && SarakeMuokattava(3));
  else if (Sender == FTekijaHlo)
    FTekijaOpt->EnableControl(FTekijaHlo->GetData().isEmpty() && SarakeMuokattava(3));
}

void TPoissaoloEdit::HaeLinkkiLista(TQuorLinkBox* Kentta, const QString& Filter, const QString& Kanta,
                                    const QString& Muoto, const QString& Haku, TPikaHakuOsumat& Lista) {
  // Without a connection the result list is left as it came in. An empty Muoto falls back on the
  // field's own format, and the asterisk turns the typed text into a prefix search.
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  talk->HaeLinkCache(Kanta, QStringLiteral("#KNT#") + (Muoto.isEmpty() ? Kentta->LinkMuoto() : Muoto),
                     Filter + QStringLiteral("*"), 0, 40, false, Lista, false, -1, Haku);
}

// ---------------------------------------------------------------------------
// Removing

void TPoissaoloEdit::PoistaValitut(TObject*) {
  if (LukuTilaViesti()) return;
  // Repeats the menu's test of right 201, so the action depends on the right itself and not on the
  // state of the menu item.
  if (!Oikeus(201)) return;
  TEstaVapautusScope pito(FHenkEdit);
  if (ItemIndex() < 0) return;
  std::vector<int32_t> rivit;
  for (int32_t r = GetValittu(); r >= 0; r = GetNextValittu()) rivit.push_back(r);
  if (rivit.empty()) return;
  // Asks for confirmation when more than one row is selected; a single mark is removed at once.
  if (rivit.size() > 1 &&
      OptionRequest(Format(LocText(2471, QStringLiteral("Olet poistamassa %d poissaoloa. Haluatko jatkaa?")),
                           {static_cast<int>(rivit.size())}),
                    LocText(2470, QStringLiteral("Poissaolojen poistaminen")), nullptr, 0, rqYesNo, false,
                    IDI_QUESTION, Ikkuna()) < 0)
    return;
  std::vector<TPoissaPala*> muutetut;
  for (int32_t r : rivit) {
    const auto [kentta, tietue] = RivinAvain(r);
    TPoissaPala* p = EtsiPala(kentta);
    if (!p) continue;
    p->SetIndex(tietue);
    p->PoistaPoissaolo(false);
    // Several rows can belong to one field. Each piece is listed once, so its change is recorded
    // once, after all its removals.
    if (std::find(muutetut.begin(), muutetut.end(), p) == muutetut.end()) muutetut.push_back(p);
  }
  KirjaaMuutetut(muutetut);
  // The records after a removed one moved up: the rows get their keys anew.
  const int32_t ylin = Lista()->TopIndex();
  ListaToGrid({});
  if (ylin > 0) Lista()->SetTopIndex(ylin);
  AnnounceChange();
}

// ---------------------------------------------------------------------------
// Changing

bool TPoissaoloEdit::KysyMuutos(int32_t Tag, TPoissaPala* Fokus, QString& Arvo) {
  TCustomForm* f = Ikkuna();
  auto linkki = [&](const QString& Otsikko, const QString& Kanta, const QString& Muoto) {
    TLinkPicker picker;
    if (TPickOne* pf = picker.PickForm(); pf && f) CenterForm(pf, f);
    picker.Caption = Otsikko;
    picker.KantaNimi = Kanta;
    picker.HakuAakk = Muoto;
    picker.Pick();
    if (picker.PickIndex() < 0) return false;
    Arvo = QString::number(picker.PickIndex());
    return true;
  };
  auto muoto = [this](const QString& Kanta) {
    const QString m = KantaMuoto(Kanta);
    return m.isEmpty() ? QStringLiteral("K2") : m;
  };
  switch (Tag) {
    case 1: {
      const QString q = LocText(2469, QStringLiteral("Vaihda merkinnän päivämäärä"));
      Arvo = PoiPvm(Fokus->GetPvm());
      return AskDate(q, Arvo, f, q);
    }
    case 4: {
      // Created when first needed and then reused, also by ValitseListasta. It has no owner
      // component, so the unique_ptr alone frees it.
      if (!FSelectKurssiFrm) FSelectKurssiFrm = std::make_unique<TValitseKurssi>(nullptr);
      FSelectKurssiFrm->SetCaption(LocText(2464, QStringLiteral("Vaihda merkinnän kurssi")));
      if (f) CenterForm(FSelectKurssiFrm.get(), f);
      if (FSelectKurssiFrm->ShowModal() != mrOk || FSelectKurssiFrm->Kurssi() <= 0) return false;
      Arvo = QString::number(FSelectKurssiFrm->Kurssi());
      return true;
    }
    case 5: {
      const QString q = LocText(2463, QStringLiteral("Muuta huomatus"));
      Arvo = Fokus->GetHuomautus();
      return AskText(q, Arvo, f, q);
    }
    case 6:
      Arvo = Fokus->GetHuomautusTiedoksi() ? QString() : QStringLiteral("1");
      return true;
    case 7:
      return linkki(LocText(2488, QStringLiteral("Vaihda merkinnän luokitus")), QStringLiteral("polostatus"),
                    QStringLiteral("L2&L4"));
    case 8:
      return linkki(LocText(2487, QStringLiteral("Vaihda merkinnän syy")), QStringLiteral("istuntosyyt"),
                    QStringLiteral("L2"));
    case 9: {
      const QString q = LocText(2486, QStringLiteral("Muuta selvityksen pvm"));
      Arvo = PoiPvm(Fokus->GetSelvitysPvm());
      return AskDate(q, Arvo, f, q);
    }
    case 10: {
      const QString q = LocText(2485, QStringLiteral("Muuta selvityksen tarkennus"));
      Arvo = Fokus->GetSelvitysTarkennus();
      return AskText(q, Arvo, f, q);
    }
    case 11: {
      const QString q = LocText(2462, QStringLiteral("Muuta pvm jolloin selvitys käsitelty"));
      Arvo = PoiPvm(Fokus->GetSelvitysKasiteltyPvm());
      return AskDate(q, Arvo, f, q);
    }
    case 12: {
      const QString q = LocText(2443, QStringLiteral("Vaihda merkinnän kesto"));
      Arvo = Fokus->GetTuntiPituus() < 1 ? QString() : QString::number(Fokus->GetTuntiPituus());
      if (!AskText(q, Arvo, f, q)) return false;
      // Text that is not a number becomes 0, so what goes on is always a plain decimal number.
      Arvo = QString::number(Arvo.trimmed().toInt());
      return true;
    }
    case 13: {
      const QString q = LocText(6876, QStringLiteral("Muuta selvityksen tekijä"));
      auto l = std::make_unique<TStringList>();
      l->Add(QStringLiteral("- ") + LocText(6878, QStringLiteral("poista selvityksen tekijä")) +
             QStringLiteral(" -"));
      l->Add(LocText(1830, QStringLiteral("Huoltaja")));
      l->Add(LocText(33, QStringLiteral("Opiskelija")));
      // Accounts that are not positive are left out of both lists, which keeps this vector in step
      // with the rows after the three fixed ones.
      std::vector<int32_t> tunnukset;
      for (int32_t t : FHoploTunnukset) {
        if (t <= 0) continue;
        tunnukset.push_back(t);
        l->Add(LocText(7106, QStringLiteral("Hoplotunnus")) + QStringLiteral(": ") +
               LinkkiTeksti(QStringLiteral("wpasswd"), QStringLiteral("K2&K3"), t));
      }
      TStrings* lista = l.get();
      const int i = KysyVaihtoehto(q, LocText(6879, QStringLiteral("Valitse merkinnälle selvityksen tekijä")), lista,
                                   f, false);
      if (i < 0) return false;
      // Rows 0 to 2 pass as they are and an account as its negative number. With the accounts 0,
      // 512 and 733 the zero is skipped, 512 is row 3 and 733 row 4; choosing row 4 gives
      // tunnukset[1] and the answer "-733". MuutaMerkinta tells the two kinds apart by the sign.
      Arvo = QString::number(i <= 2 ? i : -tunnukset[static_cast<size_t>(i - 3)]);
      return true;
    }
    case 100: {
      const QString q = LocText(2468, QStringLiteral("Vaihda merkinnän kellonaika"));
      const int32_t m = Fokus->GetMinuutti();
      Arvo = m >= 61 && m <= 1439 ? PoiKello(m) : QString();
      if (!AskText(q, Arvo, f, q)) return false;
      // The typed time goes on as a count of minutes, because MuutaMerkinta adds it straight to
      // the day part of the field number.
      Arvo = QString::number(TimeTextToMinutes(Arvo, false));
      return true;
    }
    case 101: {
      const QString q = LocText(2467, QStringLiteral("Vaihda merkinnän tunti"));
      const int32_t m = Fokus->GetMinuutti();
      Arvo = m >= 1 && m <= 23 ? QString::number(m) : QString();
      if (!AskText(q, Arvo, f, q)) return false;
      Arvo = QString::number(Arvo.trimmed().toInt());
      return true;
    }
    case 102:
      return linkki(LocText(2466, QStringLiteral("Vaihda merkinnän opettaja")), QStringLiteral("opthenk"),
                    muoto(QStringLiteral("OptHenk")));
    case 103:
      return linkki(LocText(2465, QStringLiteral("Vaihda merkinnän henkilö")), QStringLiteral("henkilokunta"),
                    muoto(QStringLiteral("Henkilokunta")));
    default:
      return false;
  }
}

// Applies one answer to the record P currently points at, so the caller must have called SetIndex
// first. Ordinary properties are written in place. A new date, time or lesson means another field
// number, which is just returned; moving the record is left to MuutaValitut.
int32_t TPoissaoloEdit::MuutaMerkinta(int32_t Tag, TPoissaPala* P, const QString& Arvo) {
  const int32_t luku = Arvo.toInt();
  const int32_t paiva = P->Pvm();
  switch (Tag) {
    case 1: {
      if (Arvo.trimmed().isEmpty()) {
        NaytaVirhe(LocText(2461, QStringLiteral("Päivämäärä täyttämättä!")),
                   LocText(2460, QStringLiteral("Tuntimerkintää ei voi tallentaa ilman päivämäärää!")));
        return -1;
      }
      const auto uusi = static_cast<int32_t>(PvmRawToDate(PvmTextToRaw(Arvo), true));
      // Keeps the minute part and replaces the day: lesson 3 on day 45000 is 45000 x 2048 + 3 =
      // 92160003, and on day 45001 it becomes 92162051.
      return uusi * 2048 + P->GetMinuutti();
    }
    case 4: P->SetKurssi(luku); break;
    case 5: P->SetHuomautus(Arvo); break;
    case 6: P->SetHuomautusTiedoksi(!Arvo.isEmpty()); break;
    case 7: P->SetLuokitus(luku); break;
    case 8: P->SetKuriLuokitus(luku); break;
    // Unlike the mark's own date, this one may be blank; a blank answer removes it.
    case 9: P->SetSelvitysPvm(Arvo.trimmed().isEmpty() ? QByteArray() : PvmTextToRaw(Arvo)); break;
    case 10: P->SetSelvitysTarkennus(Arvo); break;
    case 11: P->SetSelvitysKasiteltyPvm(Arvo.trimmed().isEmpty() ? QByteArray() : PvmTextToRaw(Arvo)); break;
    case 12: P->SetTuntiPituus(luku); break;
    case 13:
      // One of the two is set and the other cleared, so a mark never keeps both: 2 gives doer 2
      // and account 0, -733 gives doer 0 and account 733, and 0 clears both.
      P->SetSelvitysTekija(luku > 0 ? luku : 0);
      P->SetSelvitysPasswd(luku < 0 ? -luku : 0);
      break;
    case 100:
    case 101: {
      if (Tag == 100 && luku == 0) {
        NaytaVirhe(LocText(2459, QStringLiteral("Kellonaika täyttämättä!")),
                   LocText(2458, QStringLiteral("Tuntimerkintää ei voi tallentaa ilman kellonaikaa!")));
        return -1;
      }
      if (luku < 0 || luku > PoiMaxMinuutti) {
        NaytaVirhe(LocText(2450, QStringLiteral("Pakollisia tietoja puuttuu!")),
                   LocText(0, QStringLiteral("Tunti tai kellonaika on liian suuri (enintään 2047).")));
        return -1;
      }
      // Runs after the range check, so a refused answer leaves the duration alone. It also runs
      // before MuutaValitut copies the record, so a moved mark takes the cleared duration along.
      if (Tag == 101) P->SetTuntiPituus(0);
      return paiva * 2048 + luku;
    }
    case 102:
      // A mark has either a teacher or a staff member as its doer. Setting one clears the other,
      // here and in the next case.
      P->SetHenkiloKunta(0);
      P->SetOpe(luku);
      break;
    case 103:
      P->SetOpe(0);
      P->SetHenkiloKunta(luku);
      break;
    default: break;
  }
  return P->KntIndex();
}

// Asks once, using the focused row for the starting value, and applies the answer to every
// selected mark. Marks whose date, time or lesson changes move to another field; the others are
// changed in place. The touched fields are then recorded and the changed rows selected again under
// their new keys.
void TPoissaoloEdit::MuutaValitut(TObject* Sender) {
  if (LukuTilaViesti()) return;
  TEstaVapautusScope pito(FHenkEdit);
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  const int32_t tag = m ? m->Tag() : -1;
  const int32_t fokusRivi = ItemIndex();
  if (fokusRivi < 0) return;
  const auto [fKentta, fTietue] = RivinAvain(fokusRivi);
  TPoissaPala* fokus = EtsiPala(fKentta);
  if (!fokus) return;
  fokus->SetIndex(fTietue);
  const int32_t ylin = Lista()->TopIndex();
  QString arvo;
  if (!KysyMuutos(tag, fokus, arvo)) return;
  std::vector<int32_t> rivit;
  for (int32_t r = GetValittu(); r >= 0; r = GetNextValittu()) rivit.push_back(r);
  // The marks first: moving one to another field renumbers the rest.
  std::vector<std::pair<TPoissaPala*, int32_t>> merkinnat;
  for (int32_t r : rivit) {
    const auto [kentta, tietue] = RivinAvain(r);
    if (TPoissaPala* p = EtsiPala(kentta)) merkinnat.emplace_back(p, tietue);
  }
  std::vector<TPoissaPala*> muutetut;
  auto lisaa = [&muutetut](TPoissaPala* P) {
    if (std::find(muutetut.begin(), muutetut.end(), P) == muutetut.end()) muutetut.push_back(P);
  };
  QList<QByteArray> valitut;
  std::vector<std::pair<TPoissaPala*, int32_t>> kohteet;
  for (const auto& [p, tietue] : merkinnat) {
    p->SetIndex(tietue);
    // Compared with the piece after the change. A mark that already had the chosen value then
    // records nothing and is not reselected.
    const QByteArray ennen = p->PoissaPala();
    const int32_t vanhaKentta = p->KntIndex();
    const int32_t uusiKentta = MuutaMerkinta(tag, p, arvo);
    if (uusiKentta < 0) continue;
    if (uusiKentta != vanhaKentta) {
      // The record is copied out before it is removed, since it is the copy that goes into the
      // target field. Both pieces are listed as changed: the old field loses a mark and the new
      // one gains it.
      const QByteArray tietueData = p->GetSelectedPala();
      p->PoistaPoissaolo(false);
      lisaa(p);
      TPoissaPala* kohde = EtsiPala(uusiKentta);
      if (!kohde) {
        // No mark exists yet at the new day and minute part, so a new piece is made for that
        // field. Adding it to the list does not disturb the pointers gathered above, because the
        // list holds unique_ptrs and the pieces themselves do not move.
        auto uusi = std::make_unique<TPoissaPala>();
        uusi->SetKntIndex(uusiKentta);
        uusi->SetPoissaPala(tietueData);
        kohde = uusi.get();
        LisaaPala(std::move(uusi));
      } else {
        kohde->InsertPoissaPala(tietueData, 0);
      }
      kohde->SetIndex(kohde->GetPoissapalaLkm());
      lisaa(kohde);
      kohteet.emplace_back(kohde, kohde->Index());
    } else if (p->PoissaPala() != ennen) {
      lisaa(p);
      kohteet.emplace_back(p, tietue);
    }
  }
  // The keys of the changed marks once the placeholders are dropped: each
  // moves up by the placeholders before it in its piece.
  for (const auto& [p, tietue] : kohteet) {
    // If a change moved record 1 out of a field and record 3 is to be selected, one placeholder
    // stands before it and its key becomes 3 - 1 = 2.
    int32_t ennen = 0;
    for (int32_t j = 1; j < tietue; ++j) {
      p->SetIndex(j);
      if (p->ValittuTyhja()) ++ennen;
    }
    valitut << Avain(p->KntIndex(), tietue - ennen);
  }
  // Has to follow the loop above, which counts placeholders that are still in the pieces.
  KirjaaMuutetut(muutetut);
  ListaToGrid(valitut);
  if (ylin > 0) Lista()->SetTopIndex(ylin);
  AnnounceChange();
}

// ---------------------------------------------------------------------------
// Clipboard

void TPoissaoloEdit::KopioiLeikepoydalle(TObject*) {
  QString teksti;
  if (FValikonKohde == this || FValikonKohde == Lista() || !FValikonKohde) {
    // A scratch mark, refilled for each row. Fields the user may not see are blanked in it, so the
    // loaded pieces stay untouched.
    TPoissaPala apu;
    for (int32_t r = GetValittu(); r >= 0; r = GetNextValittu()) {
      const auto [kentta, tietue] = RivinAvain(r);
      TPoissaPala* p = EtsiPala(kentta);
      if (!p) continue;
      p->SetIndex(tietue);
      // Only what the user may see goes along; the account never does.
      apu.SetKntIndex(p->KntIndex());
      apu.SetPoissaPala(p->GetSelectedPala());
      apu.SetIndex(1);
      if (!SarakeNakyy(1)) apu.SetPvm(0);
      if (!SarakeNakyy(2)) apu.SetMinuutti(0);
      // Pairs of item number in the record and the column code that must be visible. Items 7 and 8
      // both depend on the doer column, and item 10 on the time column. A new item in the record
      // needs a pair here, or it is copied regardless of rights.
      static const std::pair<int32_t, int32_t> kohdat[] = {{0, 7}, {1, 8},  {2, 4},  {3, 9},  {4, 11}, {5, 5},
                                                         {6, 10}, {7, 3}, {8, 3}, {9, 6}, {10, 2}, {11, 13}};
      for (const auto& [kohta, koodi] : kohdat)
        if (!SarakeNakyy(koodi)) apu.SetItem(kohta, QByteArray());
      apu.SetItem(12, QByteArray());
      teksti += apu.GetXMLPala();
    }
  } else if (FPvm) {
    teksti = LisattavaMerkinta()->GetXMLPala();
  }
  if (!teksti.isEmpty()) Clipboard()->SetAsText(teksti);
}

// Fills the panel from a copied mark. Nothing is saved: the user still has to press save, and the
// values then pass TarkistaLisattava. Text without the expected opening tag is ignored, as is a
// paste before the panel exists.
void TPoissaoloEdit::LiitaLeikepoydalta(TObject*) {
  const QString teksti = Clipboard()->AsText();
  if (!teksti.startsWith(QLatin1String("<SELKAR4TUNTIMERKINTA>")) || !FPvm) return;
  TPoissaPala p;
  p.SetXMLPala(teksti);
  auto ota = [](TCaptionControl* C, const QByteArray& Data) {
    // Fields that fail the enabled check keep their contents, so pasting does not get round the
    // column rights applied in LuoLisaysPaneeli.
    if (C->EnabledCheck(0)) C->SetData(Data);
  };
  ota(FPvm, p.GetPvm());
  const int32_t m = p.GetMinuutti();
  if (m >= 1 && m <= 24 && FTunti->EnabledCheck(0))
    FTunti->SetData(StrToRaw(QString::number(m)));
  else if (m >= 61 && m <= 1439)
    ota(FAlkuaika, StrToRaw(QString::number(m)));
  // A mark without a duration leaves the suggested one in place. The link fields below behave
  // differently: a missing value empties them.
  if (p.GetTuntiPituus() > 0) ota(FKesto, StrToRaw(QString::number(p.GetTuntiPituus())));
  auto linkki = [&ota](TCaptionControl* C, int32_t Arvo) { ota(C, Arvo > 0 ? IntToVarRaw(Arvo) : QByteArray()); };
  linkki(FLuokitus, p.GetLuokitus());
  linkki(FSyy, p.GetKuriLuokitus());
  linkki(FKurssi, p.GetKurssi());
  linkki(FTekijaOpt, p.GetOpe());
  linkki(FTekijaHlo, p.GetHenkiloKunta());
  if (FHuomautus->EnabledCheck(0)) FHuomautus->SetDataText(p.GetHuomautus());
  // Pasting can tick the box but does not clear it.
  if (p.GetHuomautusTiedoksi()) ota(FTiedoksi, QByteArray("1"));
}

void TPoissaoloEdit::ValitseListasta(TObject* Sender) {
  // F3 passes the link box itself as Sender. From the menu, Sender is the menu item, so the box
  // the menu was opened over is used instead.
  auto* l = dynamic_cast<TQuorLinkBox*>(Sender);
  if (!l) l = dynamic_cast<TQuorLinkBox*>(FValikonKohde);
  if (!l) return;
  const int32_t nyt = VarRawToInt(l->GetData());
  if (l->Kanta().compare(QLatin1String("kurssit"), Qt::CaseInsensitive) == 0) {
    if (!FSelectKurssiFrm) FSelectKurssiFrm = std::make_unique<TValitseKurssi>(nullptr);
    FSelectKurssiFrm->SetKurssi(nyt);
    if (TCustomForm* f = Ikkuna()) CenterForm(FSelectKurssiFrm.get(), f);
    // The data is changed only for a real choice that differs from the present course, so
    // confirming the same course does not count as an edit.
    if (FSelectKurssiFrm->ShowModal() == mrOk && FSelectKurssiFrm->Kurssi() > 0 && FSelectKurssiFrm->Kurssi() != nyt)
      l->ChangeData(IntToVarRaw(FSelectKurssiFrm->Kurssi()));
    return;
  }
  TLinkPicker picker;
  if (TPickOne* pf = picker.PickForm(); pf && Ikkuna()) CenterForm(pf, Ikkuna());
  picker.Caption = LocText(107, QStringLiteral("Valitse kortti"));
  picker.KantaNimi = l->Kanta();
  picker.HakuAakk = l->LinkMuoto();
  picker.Pick();
  if (picker.PickIndex() < 0) return;
  // Trailing spaces are cut before the comparison, so padding alone does not make the text look
  // changed.
  QString t = picker.PickText();
  while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
  // The choice is entered as text through the box's inner combo. If the control is of another
  // type, nothing happens.
  auto* combo = dynamic_cast<TNumComboBox*>(l->GetControl());
  if (combo && t != combo->Text()) combo->ChangeText(t);
}
