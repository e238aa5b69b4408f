// The web-service pages of the settings window: general settings, what may
// be edited in the web service, and which persons may edit or print there.
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/enhctrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/TreeView.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriCliAsetuksetForm.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/views/VakriMenuUtils.h"

namespace vakriasetuksethoplo {

// Positions and sizes in these pages are written in 96 DPI units and pass through here, so a bare
// number given to SetBounds would stay small on a scaled screen.
int HoploDp(int v) { return ScaleByDpi(v); }

// The y is relative to the parent's client area. Callers step it by 22, which leaves 3 units
// between boxes that are 19 high. The click handler is left unset for the caller to attach.
TCheckBox* HoploChk(TComponent* o, TWinControl* p, int nro, const QString& t, int y) {
  auto* c = new TCheckBox(o);
  c->SetCaption(LocText(nro, t));
  c->SetBounds(HoploDp(10), HoploDp(y), HoploDp(420), HoploDp(19));
  c->SetParent(p);
  return c;
}

// The right anchor lets the frame widen with its page, while the controls made by HoploChk and
// HoploCmb keep their fixed width inside it.
TGroupBox* HoploGrp(TComponent* o, TWinControl* p, int nro, const QString& t, int y, int h) {
  auto* g = new TGroupBox(o);
  g->SetCaption(LocText(nro, t));
  g->SetBounds(HoploDp(8), HoploDp(y), HoploDp(440), HoploDp(h));
  g->SetAnchors(TAnchors{akLeft, akTop, akRight});
  g->SetParent(p);
  return g;
}

TPanel* HoploPnl(TComponent* o, TWinControl* p, TAlign a, int h) {
  auto* s = new TPanel(o);
  s->SetCaption(QString());
  s->SetBevelOuter(bvNone);
  s->SetHeight(HoploDp(h));
  s->SetAlign(a);
  s->SetParent(p);
  return s;
}

// Makes a label and, 16 units below it, a drop-down list, so one pair takes 16 + 23 = 39 units of
// height. The label comes back through lbl, which is overwritten on each call. A caller that
// passes the same variable again keeps just the last label, and the earlier ones stay reachable
// through their owner and parent.
TNumComboBox* HoploCmb(TComponent* o, TWinControl* p, TLabel*& lbl, int nro, const QString& t, int y) {
  lbl = new TLabel(o);
  lbl->SetCaption(LocText(nro, t));
  lbl->SetBounds(HoploDp(10), HoploDp(y), HoploDp(420), HoploDp(16));
  lbl->SetParent(p);
  auto* c = new TNumComboBox(o);
  c->SetStyle(csDropDownList);
  c->SetBounds(HoploDp(10), HoploDp(y + 16), HoploDp(300), HoploDp(23));
  c->SetParent(p);
  return c;
}

}  // namespace vakriasetuksethoplo

using namespace vakriasetuksethoplo;

// Builds pages 5, 6 and 7, so those entries of Sivut must exist first. It creates the check boxes,
// frames and empty person lists. LuoHoploKontrollit then adds the combo boxes, hints and rows, and
// it reads the controls made here, so it must run second.
void TVakriAsetuksetForm::LuoHoploSivut() {
  // Sivu5
  HoploYleAseFrame = HoploGrp(this, Sivut[5], 8876, QStringLiteral("Yleiset asetukset Hoplossa"), 8, 330);
  TGroupBox* g = HoploYleAseFrame;
  NaytaLisatiedotHoplossa = HoploChk(this, g, 8879, QStringLiteral("Näytä sijoitusten lisätiedot Hoplossa"), 20);
  NaytaLuokatHoplossa = HoploChk(this, g, 9245, QStringLiteral("Näytä sijoitusten luokat Hoplossa"), 42);
  NaytaMuistiinpanotHoplossa =
      HoploChk(this, g, 10514, QStringLiteral("Näytä sijoitusten muistiinpanot opettajille Hoplossa"), 64);
  SalliTulosteetHoplossa =
      HoploChk(this, g, 9646, QStringLiteral("Salli tiedoston tulosteiden tulostus Hoplossa"), 86);

  // Sivu6
  HoploModAseFrame = HoploGrp(this, Sivut[6], 8496, QStringLiteral("Työjärjestyksen muokkaus Hoplossa"), 8, 160);
  g = HoploModAseFrame;
  SalliRyhmienSijoitteluHoplossa =
      HoploChk(this, g, 8498, QStringLiteral("Salli ryhmien sijoitus, raahaus ja poisto Hoplossa"), 20);
  SalliVaraustenSijoitteluHoplossa =
      HoploChk(this, g, 8499, QStringLiteral("Salli varausten sijoitus, raahaus ja poisto Hoplossa"), 42);
  SalliOminaisuudetHoplossa =
      HoploChk(this, g, 8500, QStringLiteral("Salli sijoitusten ominaisuuksien muokkaus Hoplossa"), 64);
  SalliJaksottamattomatHoplossa =
      HoploChk(this, g, 8501, QStringLiteral("Salli jaksottamattomien sijoittelu Hoplossa"), 86);
  SalliMenneetHoplossa = HoploChk(this, g, 8502, QStringLiteral("Salli menneiden sijoitusten muokkaus Hoplossa"), 108);
  SalliTehtavienSijoitteluHoplossa =
      HoploChk(this, g, 9111, QStringLiteral("Salli muiden tehtävien sijoitus, raahaus ja poisto Hoplossa"), 130);
  // The first frame on the page ends at 8 + 160 = 168, so this one starts 6 units below it. Making
  // the first frame taller means moving this one too.
  HoploRyhAseFrame = HoploGrp(this, Sivut[6], 12457, QStringLiteral("Ryhmien muokkaus Hoplossa"), 174, 110);
  EstaRyhmaMaxOppLkmYlitysHoplossa =
      HoploChk(this, HoploRyhAseFrame, 12458,
               QStringLiteral("Estä ryhmän maksimikoon ylitys opettajilta Hoplossa (oletus)"), 20);
  auto* ohje = new TLabel(this);
  EstaRyhmaMaxOppLkmYlitysHoplossaOhje = ohje;
  ohje->SetName(QStringLiteral("EstaRyhmaMaxOppLkmYlitysHoplossaOhje"));
  ohje->SetCaption(LocText(12459, QStringLiteral("(Tämä asetus tulee aina oletuksena uudelle ryhmälle. Ryhmän "
                                                 "maksimikoon ylitys Hoplossa voidaan estää tai sallia "
                                                 "ryhmäkohtaisesti Perustiedot-ikkunassa)")));
  ohje->SetAutoSize(false);
  ohje->SetWordWrap(true);
  ohje->SetTransparent(true);
  ohje->SetBounds(HoploDp(28), HoploDp(42), HoploDp(400), HoploDp(60));
  ohje->SetParent(HoploRyhAseFrame);
  // These boxes go through SalliOptMuokkausCheckClick, which may remind the user that no person
  // has the right yet and which ends by calling CheckControlEnabled. The three display options in
  // the next loop need no person rights and go straight to CheckControlEnabled.
  for (TCheckBox* c : {SalliTulosteetHoplossa, SalliRyhmienSijoitteluHoplossa, SalliVaraustenSijoitteluHoplossa,
                       SalliOminaisuudetHoplossa, SalliJaksottamattomatHoplossa, SalliMenneetHoplossa,
                       SalliTehtavienSijoitteluHoplossa, EstaRyhmaMaxOppLkmYlitysHoplossa})
    c->OnClick = [this](TObject* x) { SalliOptMuokkausCheckClick(x); };
  for (TCheckBox* c : {NaytaLisatiedotHoplossa, NaytaLuokatHoplossa, NaytaMuistiinpanotHoplossa})
    c->OnClick = [this](TObject* x) { CheckControlEnabled(x); };

  // Sivu7: two groups, one visible at a time.
  auto ryhma = [this](TGroupBox*& frame, TLabel*& o, TPanel*& yla, TNumCheckListBox*& lista, TPanel*& ala, int nro,
                      const QString& otsikko, int ohjeNro, const QString& ohjeTeksti, const QString& ohjeNimi) {
    // The frame, label, panels and list are reference parameters, so the form's own fields are
    // filled in as the lambda runs. Both frames are aligned to fill page 7, which works because
    // NaytaHloOikeudet shows just one of them at a time.
    frame = HoploGrp(this, Sivut[7], nro, otsikko, 8, 400);
    frame->SetAlign(alClient);
    o = new TLabel(this);
    o->SetName(ohjeNimi);
    o->SetCaption(LocText(ohjeNro, ohjeTeksti));
    o->SetAutoSize(false);
    o->SetWordWrap(true);
    o->SetHeight(HoploDp(34));
    o->SetAlign(alTop);
    o->SetParent(frame);
    yla = HoploPnl(this, frame, alTop, 40);
    ala = HoploPnl(this, frame, alBottom, 36);
    lista = new TNumCheckListBox(this);
    lista->SetMultiSelect(true);
    lista->SetExtendedSelect(true);
    lista->SetAlign(alClient);
    lista->SetParent(frame);
    // The handlers hold the list pointer by value and pass it on as the sender. CheckListBoxClick
    // and its companions compare that sender with SalliTulostusHoplossa to decide which list they
    // serve, so it has to be the list itself.
    TNumCheckListBox* l = lista;
    l->OnClick = [this, l](TObject*) { CheckListBoxClick(l); };
    l->OnClickCheck = [this, l](TObject*) { CheckListBoxClickCheck(l); };
    l->OnMouseLeave = [this, l](TObject*) { CheckListBoxMouseLeave(l); };
  };
  ryhma(HoploModFrame, SalliMuokkausHoplossaOhje, HoploModYlaPanel, SalliMuokkausHoplossa, HoploModAlaPanel, 11638,
        QStringLiteral("Muokkaus Hoplossa"), 9647,
        QStringLiteral("Rastita listalta opettajat, joille annetaan oikeus muokata tätä tiedostoa Hoplossa"),
        QStringLiteral("SalliMuokkausHoplossaOhje"));
  ryhma(HoploTulFrame, SalliTulostusHoplossaOhje, HoploTulYlaPanel, SalliTulostusHoplossa, HoploTulAlaPanel, 11637,
        QStringLiteral("Tulostus Hoplossa"), 9648,
        QStringLiteral("Rastita listalta opettajat, joille annetaan oikeus tulostaa tämän tiedoston tulosteita Hoplossa"),
        QStringLiteral("SalliTulostusHoplossaOhje"));
  // There is one pair of buttons for both lists. They are created without a parent, and the
  // NaytaHloOikeudet call at the end of this method puts them on a bottom panel. That call must
  // therefore stay after both frames and both buttons have been made.
  kaikki = new TButton(this);
  kaikki->SetCaption(LocText(30, QStringLiteral("Kaikki")));
  kaikki->SetBounds(HoploDp(10) - 1, HoploDp(5), HoploDp(90), HoploDp(25));
  kaikki->OnClick = [this](TObject* x) { CheckListBoxButtonClick(x); };
  Tyhjaa = new TButton(this);
  Tyhjaa->SetCaption(LocText(55, QStringLiteral("Tyhjää")));
  Tyhjaa->SetBounds(HoploDp(330), HoploDp(5), HoploDp(90), HoploDp(25));
  Tyhjaa->SetAnchors(TAnchors{akRight, akTop});
  Tyhjaa->OnClick = [this](TObject* x) { CheckListBoxButtonClick(x); };
  NaytaHloOikeudet(0);
}

// Fills the controls that LuoHoploSivut created and adds four combo boxes below the check boxes on
// page 5. Without a school the fixed choices and hints are still set, but the person lists are
// left empty and the two reminder texts at the end are not written.
void TVakriAsetuksetForm::LuoHoploKontrollit() {
  TLabel* lbl = nullptr;
  // Top and Height are in device pixels while HoploCmb expects 96 DPI units, so the sum is scaled
  // back first. At 96 DPI the box gives 86 + 19 = 105, and y becomes 111. The combo blocks then
  // start at 111, 154, 197 and 240, and the last one ends at 279, inside the frame's 330. The max
  // keeps the divisor from being zero.
  const int y = (SalliTulosteetHoplossa->Top() + SalliTulosteetHoplossa->Height()) * 96 / std::max(1, HoploDp(96)) + 6;
  FDefaultJJarjHoplossa =
      HoploCmb(this, HoploYleAseFrame, lbl, 8602, QStringLiteral("Oletusjaksojärjestelmä Hoplossa"), y);
  // The combo box starts disabled and is enabled by AsetaHoploKaytossa together with the other
  // controls.
  FDefaultJJarjHoplossa->SetEnabled(false);
  FRyhmanNimenMuotoHoplossa =
      HoploCmb(this, HoploYleAseFrame, lbl, 8880, QStringLiteral("Näytä ryhmän nimessä Hoplossa"), y + 43);
  FSijoitustenVariHoplossa =
      HoploCmb(this, HoploYleAseFrame, lbl, 8881, QStringLiteral("Näytä sijoituksen taustaväri Hoplossa"), y + 86);
  FTarjottimenVariHoplossa =
      HoploCmb(this, HoploYleAseFrame, lbl, 9335, QStringLiteral("Näytä tarjotinryhmän väri Hoplossa"), y + 129);
  // The flag marks a choice made by the user. While FInitDone is still false, selecting the stored
  // value during the fill below cannot be mistaken for an edit.
  FDefaultJJarjHoplossa->OnChange = [this](TObject*) {
    if (FInitDone) FDefaultJJarjHoplossaMuutettu = true;
  };

  TVakriKoulu* k = FKoulu;
  if (k) {
    TSafeTList* jarj = k->JaksoJarjestelmat();
    for (int i = 0; i < jarj->Count(); ++i) {
      TVakriBaseClass* j = VakriOlio(jarj->Items(i));
      FDefaultJJarjHoplossa->AddItem(j->Caption(), static_cast<int32_t>(j->Idx()));
    }
    // The selection goes by the object's index given to AddItem, not by the row's position, so the
    // order of the systems in the list does not matter.
    FDefaultJJarjHoplossa->SetAbsIndex(static_cast<int32_t>(OlioIdx(k->DefaultJaksoJarjHoplossa())));
  }
  const QStringList nimet = RyhmaNimiVaihtoehdot();
  // The choices are numbered from 1, which leaves 0 free to mean that nothing has been stored. The
  // first name format is item 1, and a stored 0 is shown as that item below.
  for (int i = 0; i < nimet.size(); ++i) FRyhmanNimenMuotoHoplossa->AddItem(nimet[i], i + 1);
  const QString oletus = LocText(147, QStringLiteral("Oletus"));
  const QString kurssityyppi = LocText(3206, QStringLiteral("Kurssityypin mukaan"));
  const QString sijoitustyyppi = LocText(3205, QStringLiteral("Sijoitustyypin mukaan"));
  // The second argument is the value a choice is selected by, not its row. The fourth row here has
  // the value 90 and the fifth 33, so rows may be reordered, but changing a number would break the
  // match with the values read from the school.
  FSijoitustenVariHoplossa->AddItem(oletus, 1);
  FSijoitustenVariHoplossa->AddItem(LocText(8841, QStringLiteral("Opettajan mukaan")), 2);
  FSijoitustenVariHoplossa->AddItem(LocText(8842, QStringLiteral("Opetustilan mukaan")), 3);
  FSijoitustenVariHoplossa->AddItem(kurssityyppi, 90);
  FSijoitustenVariHoplossa->AddItem(sijoitustyyppi, 33);
  FTarjottimenVariHoplossa->AddItem(oletus, 1);
  FTarjottimenVariHoplossa->AddItem(kurssityyppi, 90);
  FTarjottimenVariHoplossa->AddItem(sijoitustyyppi, 33);
  if (k) {
    FRyhmanNimenMuotoHoplossa->SetAbsIndex(k->HoploNaytaRyhmaNimiFormat() ? k->HoploNaytaRyhmaNimiFormat() : 1);
    FSijoitustenVariHoplossa->SetAbsIndex(k->HoploNaytaSijoitustenVariFormat() ? k->HoploNaytaSijoitustenVariFormat()
                                                                               : 1);
    // A stored 0 selects 90, the choice by course type, whereas the two combo boxes above fall
    // back to item 1.
    FTarjottimenVariHoplossa->SetAbsIndex(k->HoploNaytaTarjottimenVariFormat() ? k->HoploNaytaTarjottimenVariFormat()
                                                                               : 90);
  }

  // Hints.
  QString vihje = FormatMarkup(QStringLiteral("<h2> </h2>"),
                               LocText(9779, QStringLiteral("Oikeus tulostaa seuraavia Vakri tulosteita Hoplossa")) +
                                   ":");
  const std::pair<int, const char*> tulosteet[] = {{187, "Jaksotus"},
                                                   {3377, "Opettajan työsuunnitelma"},
                                                   {9608, "Opettajan työsuunnitelma jaksottain"},
                                                   {6600, "Opettajan tuntijako laskentatunnisteittain"},
                                                   {6602, "Opettajan jaksottainen tuntijako laskentatunnisteittain"}};
  for (const auto& t : tulosteet) vihje += QStringLiteral("\r\n") + LocText(t.first, QString::fromUtf8(t.second));
  vihje += QStringLiteral("\r\n");
  AddInfoItem(vihje, LocText(9780, QStringLiteral("Tämä oikeus ei koske työjärjestyksen tulostusta Hoplon kautta")),
              QString(), QStringLiteral("<color=clMaroon> </color>"));
  SalliTulosteetHoplossa->SetHint(vihje);
  SalliTulosteetHoplossa->SetShowHint(true);
  NaytaMuistiinpanotHoplossa->SetHint(LocText(
      10516,
      QStringLiteral("Muistiinpanot näytetään vain henkilöille, joilla on oikeus työjärjestyksen muokkaukseen Hoplossa")));
  NaytaMuistiinpanotHoplossa->SetShowHint(true);

  // The person lists.
  SalliTulostusHoplossa->Clear();
  SalliMuokkausHoplossa->Clear();
  if (!k) return;
  // Adds one group of people under a heading. The flag tulostus picks the print right or the edit
  // right for the tick, and vainHenkilot leaves out resources whose identifier fails IsHex32. The
  // entries are cast without a check, so each list passed in must hold TResurssi objects.
  auto lisaaRyhma = [](TNumCheckListBox* l, const QString& otsikko, TSafeTList* lista, bool tulostus,
                       bool vainHenkilot) {
    bool otsikkoLisatty = false;
    for (int i = 0; i < lista->Count(); ++i) {
      auto* r = static_cast<TResurssi*>(lista->Items(i));
      if (vainHenkilot && !IsHex32(r->Tunnistus())) continue;
      // The heading waits for the first accepted row, so a group where nobody qualifies leaves no
      // heading behind. It carries the number 0, while a person's row carries the object's index,
      // which TallennaHloOikeudet uses to find the person again.
      if (!otsikkoLisatty) {
        l->AddItem(otsikko, 0);
        otsikkoLisatty = true;
      }
      const int rivi = l->AddItem(r->Caption(), static_cast<int32_t>(r->Idx()));
      l->SetChecked(rivi, tulostus ? r->HoploSalliTulostus() : r->HoploSalliMuokkaus());
    }
  };
  const QString opettajat = LocText(6, QStringLiteral("Opettajat"));
  // The print list has teachers alone. The edit list starts with the same teachers in the same
  // order, followed by staff and by persons among the other resources. The two have equal row
  // counts exactly when those extra groups add nothing, and CheckListBoxMouseLeave relies on this.
  lisaaRyhma(SalliTulostusHoplossa, opettajat, k->Opettajat(), true, false);
  lisaaRyhma(SalliMuokkausHoplossa, opettajat, k->Opettajat(), false, false);
  lisaaRyhma(SalliMuokkausHoplossa, LocText(41, QStringLiteral("Henkilökunta")), k->Henkilokunta(), false, false);
  lisaaRyhma(SalliMuokkausHoplossa,
             LocText(40, QStringLiteral("Muut resurssit")) + QStringLiteral(" (") +
                 LocText(9982, QStringLiteral("henkilöt")) + QStringLiteral(")"),
             k->MuutResurssit(), false, true);

  FHoploModInfo->SetText(LocText(11581, QStringLiteral("Muista antaa myös tarvittavat oikeudet osiossa:")) +
                         QStringLiteral("\r\n") + HoploModAseFrame->Caption());
  FHoploTulInfo->SetText(LocText(11582, QStringLiteral("Muista antaa myös oikeus:")) + QStringLiteral("\r\n") +
                         SalliTulosteetHoplossa->Caption());
}

// Index 0 shows the edit rights and any other value the print rights, in the same order as the
// child nodes that SalliOptMuokkausCheckClick selects. The shared buttons move to the visible
// frame's bottom panel.
void TVakriAsetuksetForm::NaytaHloOikeudet(int Index) {
  const bool muokkaus = Index == 0;
  HoploModFrame->SetVisible(muokkaus);
  HoploTulFrame->SetVisible(!muokkaus);
  TPanel* ala = muokkaus ? HoploModAlaPanel : HoploTulAlaPanel;
  kaikki->SetParent(ala);
  Tyhjaa->SetParent(ala);
  // The position is measured from the new parent, so it has to come after SetParent. At 96 DPI a
  // panel 420 wide and a button 90 wide give 420 - 10 + 1 - 90 = 321.
  Tyhjaa->SetLeft(ala->ClientWidth() - HoploDp(10) + 1 - Tyhjaa->Width());
}

// Without a user object the answer is no.
bool TVakriAsetuksetForm::TarkistaHoploOikeus() const { return VakriUser() && VakriUser()->Sallittu(27); }

// Controls that do not exist yet are skipped while enabling or disabling. Enabling goes on to read
// the check boxes and panels directly, so for true the pages from LuoHoploSivut must already be
// built. When disabling, the visibility of the upper panels is left as it was.
void TVakriAsetuksetForm::AsetaHoploKaytossa(bool Kaytossa) {
  for (TControl* c : std::initializer_list<TControl*>{
           SalliRyhmienSijoitteluHoplossa, SalliVaraustenSijoitteluHoplossa, SalliOminaisuudetHoplossa,
           SalliJaksottamattomatHoplossa, SalliMenneetHoplossa, SalliTehtavienSijoitteluHoplossa,
           EstaRyhmaMaxOppLkmYlitysHoplossa, FDefaultJJarjHoplossa, FRyhmanNimenMuotoHoplossa,
           FSijoitustenVariHoplossa, FTarjottimenVariHoplossa, NaytaLisatiedotHoplossa, NaytaMuistiinpanotHoplossa,
           NaytaLuokatHoplossa, SalliTulosteetHoplossa, SalliMuokkausHoplossa, SalliTulostusHoplossa,
           // The lists' notes follow the lists.
           SalliMuokkausHoplossaOhje, SalliTulostusHoplossaOhje, kaikki, Tyhjaa})
    if (c) c->SetEnabled(Kaytossa);
  if (!Kaytossa) return;
  // The upper panel of each rights page shows while the matching general option is off. For
  // printing that is a single box, and for editing it shows when none of the six edit options is
  // ticked, since rights given to a person need one of them as well.
  HoploTulYlaPanel->SetVisible(!SalliTulosteetHoplossa->Checked());
  const bool jokin = SalliRyhmienSijoitteluHoplossa->Checked() || SalliVaraustenSijoitteluHoplossa->Checked() ||
                     SalliOminaisuudetHoplossa->Checked() || SalliJaksottamattomatHoplossa->Checked() ||
                     SalliMenneetHoplossa->Checked() || SalliTehtavienSijoitteluHoplossa->Checked();
  HoploModYlaPanel->SetVisible(!jokin);
}

// When the user ticks the first option of its kind and no row in the matching person list is
// ticked, this shows a message and moves to that list. Changes made before FInitDone, and
// unticking, skip the reminder but still reach CheckControlEnabled.
void TVakriAsetuksetForm::SalliOptMuokkausCheckClick(TObject* Sender) {
  auto* box = dynamic_cast<TCheckBox*>(Sender);
  if (FInitDone && box && box->Checked() && FKoulu) {
    TNumCheckListBox* lista = nullptr;
    TTreeNode* solmu = nullptr;
    int lkm = 0;
    if (box == SalliTulosteetHoplossa) {
      lista = SalliTulostusHoplossa;
      solmu = HoploHloOikNode->Item(1);
      // The value 1 means that printing is not yet allowed in the stored settings, so this tick
      // turns it on for the first time. If it is already stored as allowed, the result is 0 and no
      // reminder appears.
      lkm = FKoulu->HoploSalliTulosteet() ? 0 : 1;
    } else {
      lista = SalliMuokkausHoplossa;
      solmu = HoploHloOikNode->Item(0);
      const TVakriKoulu* k = FKoulu;
      const bool tallennettu = k->HoploSalliRyhmienSijoittelu() || k->HoploSalliVaraustenSijoittelu() ||
                               k->HoploSalliOminaisuudet() || k->HoploSalliJaksottamattomat() ||
                               k->HoploSalliMenneidenMuokkaus() || k->HoploSalliTehtavienSijoittelu();
      // Boxes are counted just when no edit option is stored as on. The first tick then gives lkm
      // 1 and may bring the reminder, and a second tick gives 2 and stays quiet. With one option
      // already stored, lkm stays 0.
      if (!tallennettu)
        for (TCheckBox* c : {SalliRyhmienSijoitteluHoplossa, SalliVaraustenSijoitteluHoplossa,
                             SalliOminaisuudetHoplossa, SalliJaksottamattomatHoplossa, SalliMenneetHoplossa,
                             SalliTehtavienSijoitteluHoplossa})
          if (c->Checked()) ++lkm;
    }
    bool yksikaan = false;
    for (int i = 0; i < lista->Count(); ++i) yksikaan = yksikaan || lista->Checked(i);
    if (lkm == 1 && lista->Count() > 0 && !yksikaan) {
      ShowOptionMessage(
          LocText(9649, QStringLiteral("Yhdellekään tiedoston opettajalla ei ole vielä oikeutta tähän toimintoon "
                                       "Hoplossa.")) +
              QStringLiteral("\r\n") +
              Format(LocText(9650, QStringLiteral("Saat määritettyä oikeudet \"%s\" -osiossa.")), {solmu->Text()}),
          LocText(5515, QStringLiteral("Huomautus")), nullptr, 0, false, IDI_QUESTION, this);
      Puu->SetSelected(solmu);
    }
  }
  CheckControlEnabled(Sender);
}

// Keeps the row numbers of the current selection, separately for each list, so that
// CheckListBoxClickCheck can apply one tick to all of them.
void TVakriAsetuksetForm::CheckListBoxClick(TObject* Sender) {
  auto* l = dynamic_cast<TNumCheckListBox*>(Sender);
  if (!l) return;
  TSafeIntList* valitut = l == SalliTulostusHoplossa ? FCheckedTulTemp.get() : FCheckedModTemp.get();
  valitut->Clear();
  for (int i = 0; i < l->Count(); ++i)
    if (l->Selected(i)) valitut->AddInt(i);
}

// Lets a tick on one selected row set every selected row. With rows 2, 3 and 5 selected and just 3
// ticked, clicking the box of row 2 ticks all three. Clicking again, when all are ticked, clears
// all three.
void TVakriAsetuksetForm::CheckListBoxClickCheck(TObject* Sender) {
  auto* l = dynamic_cast<TNumCheckListBox*>(Sender);
  if (!l) return;
  TSafeIntList* valitut = l == SalliTulostusHoplossa ? FCheckedTulTemp.get() : FCheckedModTemp.get();
  const int rivi = l->ItemIndex();
  // With fewer than two remembered rows, or a click on a row outside the selection, the ordinary
  // toggle stands. An ItemIndex of -1 also ends here, because remembered rows are numbered from 0.
  if (valitut->Count() < 2 || valitut->FindInt(rivi) < 0) return;
  // The click's own toggle is undone: the whole selection follows.
  l->SetChecked(rivi, !l->Checked(rivi));
  // The rows are examined as they were before the click. If the clicked row was the last empty one
  // and its toggle had been kept, no empty row would be found and the whole selection would be
  // cleared instead of ticked.
  bool jokinTyhja = false;
  for (int i = 0; i < valitut->Count(); ++i) {
    const int r = valitut->GetInt(i);
    if (r >= 0 && r < l->Count() && !l->Checked(r)) jokinTyhja = true;
  }
  for (int i = 0; i < valitut->Count(); ++i) {
    const int r = valitut->GetInt(i);
    // The remembered numbers are positions, not persons, so any that no longer fit the list are
    // passed over. The rows that are set are also selected again, so the next click can act on the
    // same group.
    if (r < 0 || r >= l->Count()) continue;
    l->SetChecked(r, jokinTyhja);
    l->SetSelected(r, true);
  }
}

// Carries the selection and scroll position over to the other list, so the user finds the same
// teachers when changing page. Equal counts mean that both lists hold the same rows, and with
// unequal counts the selection is not copied.
void TVakriAsetuksetForm::CheckListBoxMouseLeave(TObject* Sender) {
  auto* l = dynamic_cast<TNumCheckListBox*>(Sender);
  if (!l) return;
  TNumCheckListBox* toinen = l == SalliTulostusHoplossa ? SalliMuokkausHoplossa : SalliTulostusHoplossa;
  if (toinen->Count() == l->Count())
    for (int i = 0; i < l->Count(); ++i) toinen->SetSelected(i, l->Selected(i));
  // The lists can differ in length, so the top row is limited to the other list's last row. A top
  // row of 40 becomes 29 in a list of 30 rows.
  if (l->Count() > 0 && toinen->Count() > 0) toinen->SetTopIndex(std::min(l->TopIndex(), toinen->Count() - 1));
}

// The buttons are shared, so the visible frame tells which list is meant. Any sender other than
// kaikki clears the ticks. Nothing is sent to the server until TallennaHloOikeudet runs.
void TVakriAsetuksetForm::CheckListBoxButtonClick(TObject* Sender) {
  TNumCheckListBox* l = HoploModFrame->Visible() ? SalliMuokkausHoplossa : SalliTulostusHoplossa;
  const bool rasti = Sender == kaikki;
  for (int i = 0; i < l->Count(); ++i) l->SetChecked(i, rasti);
}

// Collects the rows whose tick differs from the right held in the model and sends them in one
// buffer. FKoulu must be set whenever the list has rows. The result is true when the save succeeds
// or there is nothing to save, and false when there is no connection object or the save fails.
bool TVakriAsetuksetForm::TallennaHloOikeudet(TNumCheckListBox* Lista, bool Tulostus) {
  TVakriMuutos m;
  for (int i = 0; i < Lista->Count(); ++i) {
    // Rows whose number does not lead to a TResurssi are skipped, so they add nothing to the
    // change buffer.
    auto* r = dynamic_cast<TResurssi*>(FKoulu->FindOlio(static_cast<uint32_t>(Lista->GetNum(i)), -1));
    if (!r) continue;
    const bool nyt = Lista->Checked(i);
    if (nyt == (Tulostus ? r->HoploSalliTulostus() : r->HoploSalliMuokkaus())) continue;
    m.SetMuutosIdx(r->Idx());
    // A person's change record numbers its items apart from the card's
    // fields: 36 is a teacher's job title, 37 the print right, 38 the edit
    // right (the card keeps them in its fields 35, 36 and 37).
    m.AddMuutos(Tulostus ? 37 : 38, nyt ? QByteArray("1") : QByteArray("0"));
  }
  if (m.MuutosBuf().isEmpty()) return true;
  TVakriKoulutManagerClient* talk = VakriTalk();
  const bool ok = talk && talk->SaveMuutokset(FKoulu->KouluId(), m.MuutosBuf());
  // The update is requested whether or not the save succeeded. This method does not change the
  // rights in the model itself, so until they are refreshed, another save would find the same
  // differences and send them again.
  VakriUpdateNow();
  return ok;
}
