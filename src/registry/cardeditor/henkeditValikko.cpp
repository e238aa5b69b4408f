// The card editor's popup menu in card mode: its entries, what each one
// shows when the menu opens on a field, and the commands that open other
// windows (registers, searches, generators, distributions).
#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/Ilmoita.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "controls/skctrlsLookup.h"
#include "controls/skctrlsSumma.h"
#include "platform/Clipboard.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/cardeditor/GeneroiFrm.h"
#include "registry/cardeditor/LausePankkiPalvelut.h"
#include "registry/cardeditor/henkedit.h"
#include "session/CliTalk.h"
#include "session/RiviParseri.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Null without a session, so callers must test the result.
TClientOikeudet* Oikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

// A missing session, rights object or register counts as no right, which leaves the menu entry
// disabled.
bool KantaOikeus(TKanta* Kanta, int32_t Oikeus) {
  TClientOikeudet* o = Oikeudet();
  return o && Kanta && o->KannanOikeusSallittu(Kanta, Oikeus);
}

// The entry is owned by the menu and added at its end, so the order of the calls in
// CreateNormalMenu is the order on the screen.
TMenuItem* Kohta(TPopupMenu* Menu, int32_t Teksti, const QString& Oletus, TNotifyEvent Klikkaus) {
  auto* m = new TMenuItem(Menu);
  m->SetCaption(LocText(Teksti, Oletus));
  m->OnClick = std::move(Klikkaus);
  Menu->Items()->Add(m);
  return m;
}

void Viiva(TPopupMenu* Menu) {
  auto* m = new TMenuItem(Menu);
  // A caption of a single dash makes the entry a separator line.
  m->SetCaption(QStringLiteral("-"));
  Menu->Items()->Add(m);
}

// The field numbers a summary's search code refers to: pieces beginning
// with "K" that do not directly follow another such piece (K5^K2 names
// field 5 only), then the summary's caption.
QStringList SummanKentat(TQuorSumma* Summa) {
  // The list built here holds field pieces alone, and HaeSummaKentastaClick adds the caption
  // itself. MenuPopup relies on this: an empty list means that the code names no field.
  QStringList lista;
  TRiviParseri p;
  p.SetHakurivi(Summa->GetHakukoodi());
  bool edellinenK = false;
  for (QString pala = p.HaePala(); !pala.isEmpty(); pala = p.HaePala()) {
    const bool k = pala.startsWith(QLatin1Char('K'));
    if (k && !edellinenK) lista << pala;
    // Any other piece between two fields ends the chain, so K5&K7 lists both K5 and K7.
    edellinenK = k;
  }
  return lista;
}

}  // namespace

// ---------------------------------------------------------------------------
// Building the menu

void THenkEdit::CreateNormalMenu() {
  if (!FMenu) return;
  // Clearing drops the old entries, so every entry pointer must be assigned again below before
  // MenuPopup uses it.
  FMenu->Items()->Clear();
  // Wraps a member function as a click handler and passes the sender on, as several entries share
  // a command and it has to tell them apart.
  auto klik = [this](void (THenkEdit::*Komento)(TObject*)) {
    return [this, Komento](TObject* s) { (this->*Komento)(s); };
  };
  FAvaaRekMenu = Kohta(FMenu, 5915, QStringLiteral("Avaa rekisteri"), klik(&THenkEdit::AvaaRekClick));
  // Shares its command with the entry above. AvaaRekClick compares the sender with this pointer to
  // open the cards of all rows instead of one.
  FAvaaRekTaulukkoMenu = Kohta(FMenu, 31469, QStringLiteral("Avaa rekisteri (koko taulukko)"),
                               klik(&THenkEdit::AvaaRekClick));
  Viiva(FMenu);
  FHaeValinnalla = Kohta(FMenu, 5905, QStringLiteral("Hae muut"), klik(&THenkEdit::HaeSamatClick));
  FHaeTauluKoko = Kohta(FMenu, 5904, QStringLiteral("Hae samat (koko taulukko)"), klik(&THenkEdit::HaeSamatClick));
  Viiva(FMenu);
  FHaePerheMenu = Kohta(FMenu, 5903, QStringLiteral("Hae kaikki huollettavat"), klik(&THenkEdit::HaePerheClick));
  // A click has a real sender, which makes HaeSummaKentastaClick begin a new search.
  // SummaKenttaSearch calls the same method with null to go on.
  FHaeSummaKentasta = Kohta(FMenu, 31589, QStringLiteral("Etsi infokentässä määritetyt kentät"),
                            [this](TObject* s) { HaeSummaKentastaClick(s); });
  Viiva(FMenu);
  FTyhjennaMenu = Kohta(FMenu, 145, QStringLiteral("Tyhjennä"), klik(&THenkEdit::TyhjennaKentta));
  FValListastaMenu = Kohta(FMenu, 265, QStringLiteral("Valitse listasta"), klik(&THenkEdit::ValitseListasta));
  FGeneroiMenu = Kohta(FMenu, 5914, QStringLiteral("Luo sisältö"), klik(&THenkEdit::GeneroiClick));
  Viiva(FMenu);
  FJakaumaMenu = Kohta(FMenu, 5910, QStringLiteral("Tee jakauma"), klik(&THenkEdit::JakaumaClick));
  Viiva(FMenu);
  FSanlaMenu = Kohta(FMenu, 5500, QStringLiteral("Avaa lausepankki"), klik(&THenkEdit::SanlaClick));
  Viiva(FMenu);
  FKopioiMenu = Kohta(FMenu, 52, QStringLiteral("Kopioi"), klik(&THenkEdit::Leikepoyta));
  FLeikkaaMenu = Kohta(FMenu, 143, QStringLiteral("Leikkaa"), klik(&THenkEdit::Leikepoyta));
  FLiitaMenu = Kohta(FMenu, 106, QStringLiteral("Liitä"), klik(&THenkEdit::Leikepoyta));
  Viiva(FMenu);
  FLisaaRiviMenu = Kohta(FMenu, 5921, QStringLiteral("Lisää rivi"), klik(&THenkEdit::LisaaPoistaRivi));
  FPoistaRiviMenu = Kohta(FMenu, 5920, QStringLiteral("Poista rivi"), klik(&THenkEdit::LisaaPoistaRivi));
  Viiva(FMenu);
  FJarjestaAscMenu = Kohta(FMenu, 5913, QStringLiteral("Järjestä nousevasti"), klik(&THenkEdit::JarjestaRivit));
  FJarjestaDescMenu = Kohta(FMenu, 5912, QStringLiteral("Järjestä laskevasti"), klik(&THenkEdit::JarjestaRivit));
  Viiva(FMenu);
  FGridCtrlMnu = Kohta(FMenu, 9200, QStringLiteral("Välilehden tiedot taulukkona"), klik(&THenkEdit::SivuTaulukkona));
  Viiva(FMenu);
  FSiirraRekisterinSisallaMenuItem =
      Kohta(FMenu, 11556, QStringLiteral("Kopioi sisältö"), klik(&THenkEdit::KopioiSisalto));

  // These start disabled and are enabled by MenuPopup according to the field the menu opens on.
  for (TMenuItem* m : {FAvaaRekMenu, FAvaaRekTaulukkoMenu, FHaeValinnalla, FHaeTauluKoko, FTyhjennaMenu,
                       FValListastaMenu, FGeneroiMenu, FJakaumaMenu, FSanlaMenu, FKopioiMenu, FLeikkaaMenu,
                       FLiitaMenu, FSiirraRekisterinSisallaMenuItem})
    m->SetEnabled(false);
  FHaePerheMenu->SetVisible(false);
  FHaeSummaKentasta->SetVisible(false);
  FSanlaMenu->SetVisible(false);
  // Copy, cut and paste share the handler Leikepoyta, and the tags 1, 2 and 3 distinguish them.
  FKopioiMenu->SetTag(1);
  FLeikkaaMenu->SetTag(2);
  FLiitaMenu->SetTag(3);
}

// ---------------------------------------------------------------------------
// What the entries show when the menu opens

void THenkEdit::AvaaValikko(TCaptionControl* Ctrl, TPoint Kohta) {
  // The component is set first because MenuPopup takes its field from it.
  FMenu->SetPopupComponent(Ctrl);
  MenuPopup(FMenu);
  // Must come after MenuPopup, which stores the mouse position in the same field. The point given
  // by the caller then decides the row.
  FMouseRClickPos = Kohta;
}

// False for a null field too, so the entries that require it are off when the menu opens outside a
// field.
bool THenkEdit::NotVrk(TCaptionControl* Control) {
  return Control && !Control->VrkKentta && !TaulukossaVrkKentta(Control);
}

// Finds the row control that has the focus, provided it belongs to this field. Null means that the
// focus is elsewhere, not that the field has no rows.
TWinControl* THenkEdit::RiviOhjain(TCaptionControl* Control) const {
  if (!Control) return nullptr;
  TCustomForm* f = GetParentForm(this);
  TWinControl* aktiivinen = f ? f->ActiveControl() : nullptr;
  // The form may have no active control of its own, and then the screen's is tried.
  if (!aktiivinen) aktiivinen = Screen->ActiveControl();
  if (aktiivinen && Control->FindRivi(aktiivinen) > 0) return aktiivinen;
  return nullptr;
}

int THenkEdit::RiviKohdassa(TCaptionControl* Control, TPoint Kohta) const {
  if (!Control) return 0;
  // A row in focus wins over the mouse position.
  if (TWinControl* r = RiviOhjain(Control)) return Control->FindRivi(r);
  // Below the last row counts on (the callers cap it at the row count).
  const int y = Control->ScreenToClient(Kohta).Y;
  // Rows are counted from one. With a label of 18 and a row height of 20 the step is 22, so y 50
  // gives (50 - 18) / 22 + 1 = 2. A point on the label gives 0, no row.
  const int h = Control->RowHeight() + 2;
  if (y < Control->LabelHeight() || h <= 0) return 0;
  return (y - Control->LabelHeight()) / h + 1;
}

void THenkEdit::MenuPopup(TObject*) {
  if (!FMenu || FMenu->Items()->Count() == 0) return;
  FMouseRClickPos = Mouse->CursorPos();
  // The field is kept for the commands, which run after the menu has been used and read it from
  // here. It is null when the menu opens outside a field.
  FPopCtrl = dynamic_cast<TCaptionControl*>(FMenu->PopupComponent());
  // Layout mode has its own entries and rules.
  if (FEditMode) {
    AsetteluValikkoPopup();
    return;
  }
  // The entries of card mode have not been built yet, and there is nothing to set.
  if (!FTyhjennaMenu) return;

  TCaptionControl* c = FPopCtrl;
  const QString kanta = KantaNimi();
  const bool notVrk = NotVrk(c);
  // With no card open, clearing, choosing from a list and generating are all off.
  const bool kortti = FIndex != 0;
  const bool kirjoitettava = c && c->EnabledCheck(0) && c->WriteEnabled(kanta);
  const bool moni = c && c->Multiple();
  const bool summa = dynamic_cast<TQuorSumma*>(c) != nullptr;
  const bool arvSyotto = ArvSyottoEditori();

  // 1. clear
  FTyhjennaMenu->SetEnabled(kortti && c && kirjoitettava && !(moni && c->RyhmaMuutos()) && !summa);

  // 2. wards of a guardian
  FHaePerheMenu->SetVisible(kanta.compare(QLatin1String("OppHenk"), Qt::CaseInsensitive) == 0 && c &&
                            (c->Kentta() == 105 || c->Kentta() == 106));

  // 3. the focused row of a multi-row link, memo or date field
  TWinControl* riviCtrl = nullptr;
  // Set for these three kinds only. For other multi-row fields it stays null, which keeps the
  // choose entry disabled in step 8.
  if (moni && (dynamic_cast<TQuorLinkBox*>(c) || dynamic_cast<TQuorMemo*>(c) || dynamic_cast<TQuorPvmEdit*>(c)))
    riviCtrl = RiviOhjain(c);

  // 4, 5. opening the linked register
  if (c) {
    FAvaaRekTaulukkoMenu->SetVisible(moni);
    FAvaaRekMenu->SetCaption(moni ? LocText(31470, QStringLiteral("Avaa rekisteri (valittu rivi)"))
                                  : LocText(5915, QStringLiteral("Avaa rekisteri")));
  }
  if (auto* link = dynamic_cast<TQuorLinkBox*>(c)) {
    TClientKannat* kannat = ClientKannat();
    TKanta* linkattu = kannat ? kannat->FindRekByName(link->Kanta()) : nullptr;
    // A link to an unknown or hidden register cannot be opened from here.
    if (!linkattu || linkattu->Hidden()) {
      FAvaaRekMenu->SetEnabled(false);
      FAvaaRekTaulukkoMenu->SetEnabled(false);
    } else {
      TClientOikeudet* o = Oikeudet();
      const QString avattava = link->KantaNimi();
      // The right to open is asked with KantaNimi(), while the register above was looked up with
      // Kanta().
      const bool sallittu = o && !avattava.isEmpty() && o->KannanAvausSallittu(avattava);
      FAvaaRekMenu->SetEnabled(sallittu);
      FAvaaRekTaulukkoMenu->SetEnabled(sallittu);
      // Registers with .tul in their name open in the print editor, one at a time: the whole-table
      // entry is hidden, and the other one needs an actual link and right 10.
      if (linkattu->Nimi().contains(QLatin1String(".tul")) && sallittu) {
        FAvaaRekTaulukkoMenu->SetVisible(false);
        bool arvo;
        if (!moni) {
          arvo = link->GetDataLink() > 0;
        } else {
          // The focused row's combo tells whether that row has a value. Without a focused row
          // there is nothing to open.
          TNumComboBox* cb = dynamic_cast<TNumComboBox*>(riviCtrl);
          arvo = cb && cb->AbsIndex() > 0;
        }
        FAvaaRekMenu->SetEnabled(arvo && KantaOikeus(linkattu, 10));
        // The caption changes only if the entry stayed enabled, so a disabled one keeps the text
        // given above.
        if (FAvaaRekMenu->Enabled())
          FAvaaRekMenu->SetCaption(LocText(5902, QStringLiteral("Avaa tulostuseditorissa")));
      }
    }
  } else {
    FAvaaRekMenu->SetEnabled(false);
    FAvaaRekTaulukkoMenu->SetEnabled(false);
  }

  // 6, 7. the phrase bank and the choose entry's caption
  auto* memo = dynamic_cast<TQuorMemo*>(c);
  FSanlaMenu->SetVisible(memo && !summa && FShowSanlaMenu);
  if (memo) {
    FValListastaMenu->SetCaption(LocText(5919, QStringLiteral("Muokkaa sisältöä")));
    if (FSanlaMenu->Visible()) FSanlaMenu->SetEnabled(kortti && kirjoitettava);
  } else if (dynamic_cast<TQuorPvmEdit*>(c)) {
    FValListastaMenu->SetCaption(LocText(6471, QStringLiteral("Valitse kalenterista")));
  } else if (dynamic_cast<TQuorKuva*>(c)) {
    FValListastaMenu->SetCaption(LocText(6846, QStringLiteral("Hae kuva...")));
  } else {
    FValListastaMenu->SetCaption(LocText(265, QStringLiteral("Valitse listasta")));
  }

  // 8. choosing a value
  {
    // Three questions in turn: may the field be written, is it of a kind that can be chosen, and
    // does one of the exceptions below rule it out.
    bool ok = c && kortti && c->WriteEnabled(kanta);
    if (ok) {
      if (moni)
        ok = riviCtrl && c->EnabledCheck(c->FindRivi(riviCtrl));
      else
        ok = c->EnabledCheck(0);
    }
    if (ok) {
      const bool luokka = dynamic_cast<TQuorLinkBox*>(c) || memo || dynamic_cast<TQuorPvmEdit*>(c);
      // A picture can be set for exactly one selected card. HaeKuva refuses two or more as well,
      // as it can be reached with another sender.
      const bool kuva = dynamic_cast<TQuorKuva*>(c) && FRekRuutu && FRekRuutu->IsantaValitut().size() == 1;
      ok = luokka || kuva;
    }
    // Where ArvSyottoEditori holds, the values of fields 1 and 18 are not chosen from here.
    if (ok && arvSyotto && (c->Kentta() == 1 || c->Kentta() == 18)) ok = false;
    if (ok && kanta.compare(QLatin1String("suornaytot"), Qt::CaseInsensitive) == 0)
      if (auto* link = dynamic_cast<TQuorLinkBox*>(c); link && link->Kanta().toLower() == QLatin1String("arvosana"))
        ok = false;
    FValListastaMenu->SetEnabled(ok);
  }

  // 9. searching the same value
  {
    // A summary has no stored value to compare, except the check box kind, which HaeSamatClick
    // searches with its own code.
    const bool ok = FRekRuutu && c && (!summa || dynamic_cast<TQuorChkSumma*>(c)) && !arvSyotto &&
                    KantaOikeus(FKanta, 15);
    FHaeValinnalla->SetEnabled(ok);
    FHaeTauluKoko->SetEnabled(ok);
    if (c) {
      // Only a multi-row field has both the row and the whole-table search. For others one entry
      // remains, with the plain caption.
      FHaeTauluKoko->SetVisible(moni);
      FHaeValinnalla->SetCaption(moni ? LocText(5901, QStringLiteral("Hae samat (rivikohtainen)"))
                                      : LocText(5900, QStringLiteral("Hae samat")));
    }
  }

  // 10. the fields an info field names
  {
    auto* s = dynamic_cast<TQuorSumma*>(c);
    // The entry shows only when the summary's code names at least one field.
    FHaeSummaKentasta->SetVisible(s && !SummanKentat(s).isEmpty());
  }

  // 11. generating, distributions and the page as a table
  if (arvSyotto || (FRekRuutu && FRekRuutu->IsantaPieni())) {
    FGeneroiMenu->SetVisible(false);
    FJakaumaMenu->SetVisible(false);
    FGridCtrlMnu->SetVisible(false);
  } else {
    // Shown again should the same editor serve a full window after a small one.
    FGridCtrlMnu->SetVisible(true);
    FGeneroiMenu->SetVisible(notVrk);
    if (c && (c->Kentta() == 1046 || c->Kentta() == 1047)) {
      // Looked up again here, as step 3 does so for three field kinds only. If no row has the
      // focus, row 0 asks about the whole field.
      riviCtrl = RiviOhjain(c);
      const int rivi = riviCtrl ? c->FindRivi(riviCtrl) : 0;
      FGeneroiMenu->SetEnabled(kortti && c->EnabledCheck(rivi) && c->WriteEnabled(kanta) && !summa);
      // GeneroiClick reads this tag to choose its window: 2 for the key code and 1 for other
      // content. It must therefore be set each time the menu opens.
      FGeneroiMenu->SetTag(2);
      FGeneroiMenu->SetCaption(LocText(6930, QStringLiteral("Luo avainkoodi")));
    } else {
      const QString tyyppi = c ? c->Tyyppi.toLower() : QString();
      // The enabled state of the clear entry stands in for the whole test of an open card and a
      // writable field that is not a summary, so step 1 has to run first.
      FGeneroiMenu->SetEnabled(c && FTyhjennaMenu->Enabled() && !moni &&
                               (tyyppi == QLatin1String("txt") || tyyppi == QLatin1String("num") ||
                                tyyppi == QLatin1String("pass")) &&
                               c->Kentta() != 60007);
      FGeneroiMenu->SetTag(1);
      FGeneroiMenu->SetCaption(LocText(5914, QStringLiteral("Luo sisältö")));
    }
    FJakaumaMenu->SetVisible(true);
    FJakaumaMenu->SetEnabled(c && !summa && !dynamic_cast<TQuorKuva*>(c) && KantaOikeus(FKanta, 35));
  }

  // 12-14. the clipboard
  const bool kuva = dynamic_cast<TQuorKuva*>(c) != nullptr;
  const bool check = dynamic_cast<TQuorCheckBox*>(c) != nullptr;
  FKopioiMenu->SetEnabled(c && !check && !dynamic_cast<TQuorChkSumma*>(c) && !kuva);
  {
    // In a group change mode the clear entry may be off for the whole field, and yet the focused
    // row can be cut if that row itself is enabled.
    const bool ryhmaRivi = c && c->GroupChangeMode() != 0 && riviCtrl && c->EnabledCheck(c->FindRivi(riviCtrl));
    FLeikkaaMenu->SetEnabled(c && !check && !dynamic_cast<TQuorAakkostusRivi*>(c) && !kuva && notVrk &&
                             (FTyhjennaMenu->Enabled() || ryhmaRivi));
  }
  {
    TClipboard* leike = Clipboard();
    // Pasting takes all that cutting does, and text on the clipboard besides.
    FLiitaMenu->SetEnabled(FLeikkaaMenu->Enabled() && leike && leike->HasFormat(CF_TEXT) && notVrk);
  }

  // 15. rows
  FLisaaRiviMenu->SetEnabled(false);
  FJarjestaAscMenu->SetEnabled(false);
  // In that editor the row commands vanish for fields 18 and 100 and when there is no field at
  // all. Elsewhere they are shown again, as the same menu serves field after field.
  if (arvSyotto && (!c || c->Kentta() == 18 || c->Kentta() == 100)) {
    for (TMenuItem* m : {FLisaaRiviMenu, FPoistaRiviMenu, FJarjestaAscMenu, FJarjestaDescMenu}) m->SetVisible(false);
  } else {
    for (TMenuItem* m : {FLisaaRiviMenu, FPoistaRiviMenu, FJarjestaAscMenu, FJarjestaDescMenu}) m->SetVisible(true);
    bool lisaa = false;
    if (c) {
      const bool oppHenk = kanta.compare(QLatin1String("OppHenk"), Qt::CaseInsensitive) == 0;
      // Rows of the group led by field 4401 in the student register cannot be added, removed or
      // sorted, whichever of its columns the menu opens on.
      if (!(oppHenk && (c->Kentta() == 4401 || c->GetLeader() == 4401))) {
        lisaa = FTyhjennaMenu->Enabled() && moni && notVrk;
        // A row spans the whole group, so the leader must be writable as well as the column
        // clicked.
        if (lisaa && c->Leader()) lisaa = c->Leader()->WriteEnabled(kanta);
      }
    }
    FLisaaRiviMenu->SetEnabled(lisaa);
    FPoistaRiviMenu->SetEnabled(lisaa);
    // Sorting needs right 42 on top of everything that adding a row needs.
    FJarjestaAscMenu->SetEnabled(lisaa && KantaOikeus(FKanta, 42));
    FJarjestaDescMenu->SetEnabled(FJarjestaAscMenu->Enabled());
  }

  // 16. the page as a table
  FGridCtrlMnu->SetEnabled(FGridCtrlMnu->Visible() && !ReadOnly() && FRekRuutu &&
                           !FRekRuutu->IsantaValitut().empty());

  // 17. copying within the register
  if (FRekRuutu) {
    const int siirto = FRekRuutu->IsantaSisainenSiirto();
    // A negative value leaves the entry as it was. Of the others, 1 alone can enable it.
    if (siirto >= 0) {
      auto* muistio = dynamic_cast<TQuorMemo*>(c);
      FSiirraRekisterinSisallaMenuItem->SetEnabled(
          siirto == 1 && c && !kuva && !dynamic_cast<TQuorButton*>(c) && !summa && !dynamic_cast<TQuorColor*>(c) &&
          !(muistio && moni));
    }
  }
}

// ---------------------------------------------------------------------------
// The commands that open other windows

void THenkEdit::AvaaRekClick(TObject* Sender) {
  auto* link = dynamic_cast<TQuorLinkBox*>(FPopCtrl);
  if (!link || !FRekRuutu) return;
  TClientKannat* kannat = ClientKannat();
  TKanta* kanta = kannat ? kannat->FindRekByName(link->KantaNimi()) : nullptr;
  if (!kanta) return;
  // Stays empty when nothing is linked, and the register is then opened with an empty card list.
  QString kortit;
  if (!link->Multiple()) {
    const int32_t k = link->GetDataLink();
    if (k > 0) kortit = QString::number(k);
  } else if (Sender == FAvaaRekTaulukkoMenu) {
    QStringList l;
    // Empty rows are stored as zero and left out: 12, 0, 40 gives "12,40".
    for (int32_t k : TLinkMulti::ToArray(link->GetData()))
      if (k != 0) l << QString::number(k);
    kortit = l.join(QLatin1Char(','));
  } else {
    const int rivi = RiviKohdassa(link, FMouseRClickPos);
    if (rivi >= 1) {
      // Rows are counted from one by RiviKohdassa and from zero by GetLineDataLink. Row 0, the
      // label, was ruled out above.
      const int32_t k = link->GetLineDataLink(rivi - 1);
      if (k > 0) kortit = QString::number(k);
    }
  }
  FRekRuutu->IsantaAvaaRekisteri(link->Kanta(), kanta->RekisteriNimi(), kortit);
}

// Turns the field's value into a search condition, each kind of field in its own form, and hands
// it to the host. Field 5, row 2 and the text abc give K5[2]="abc".
void THenkEdit::HaeSamatClick(TObject* Sender) {
  TCaptionControl* c = dynamic_cast<TCaptionControl*>(FMenu->PopupComponent());
  if (!c || !FRekRuutu) return;
  const int32_t f = c->Kentta();
  int rivi = 1;
  QString riviOsa;
  QByteArray arvo;
  if (c->Multiple()) {
    // Kept between 1 and the number of rows: a click level with row 7 of a field of 5 rows means
    // row 5.
    rivi = std::max(1, std::min(RiviKohdassa(c, FMouseRClickPos), c->Lines()));
    arvo = c->GetLineData(rivi - 1);
    // The value is read by visible row, but the condition needs the row in the whole table, so the
    // scroll position is added only after the read: visible row 2 scrolled by 10 becomes [12].
    if (c->Scroll()) rivi += c->ScrollPosition();
    riviOsa = QStringLiteral("[%1]").arg(rivi);
  } else {
    arvo = c->GetData();
  }
  // Without the row part the condition concerns every row, but the value sought is still that of
  // the row clicked.
  if (Sender == FHaeTauluKoko) riviOsa.clear();
  auto teksti = [&](const QString& t) {
    QString s = t;
    // A quotation mark would end the quoted value too early, so it is replaced by a question mark.
    s.replace(QLatin1Char('"'), QLatin1Char('?'));
    // The row part and the text are filled in by one arg call, so a percent sign in the user's
    // text is not taken for a place marker.
    return QStringLiteral("K%1%2=\"%3\"").arg(f).arg(riviOsa, s);
  };
  QString haku;
  // Tested before the link box, so that a free link is searched by its text and not by a linked
  // number.
  if (dynamic_cast<TQuorFreeLinkBox*>(c)) {
    haku = teksti(c->OpenData(arvo));
  } else if (dynamic_cast<TQuorLinkBox*>(c)) {
    // Compares the linked number itself, as in K5[2]^V1=123, so two cards with the same shown text
    // are not mixed up.
    haku = QStringLiteral("K%1%2^V1=%3").arg(f).arg(riviOsa).arg(VarRawToInt(arvo));
  } else if (auto* pvm = dynamic_cast<TQuorPvmEdit*>(c)) {
    haku = QStringLiteral("K%1%2=\"%3\"").arg(f).arg(riviOsa, pvm->OpenData(arvo));
  } else if (dynamic_cast<TQuorValintaBox*>(c)) {
    // Takes off the scroll position added above, since the text is read by visible row: 12 - 1 -
    // 10 gives index 1, the second visible row.
    haku = QStringLiteral("K%1%2=\"%3\"").arg(f).arg(riviOsa, c->GetLineText(rivi - 1 - c->ScrollPosition()));
  } else if (dynamic_cast<TQuorCheckBox*>(c)) {
    haku = QStringLiteral("K%1%2=%3").arg(f).arg(riviOsa, arvo.isEmpty() ? QStringLiteral("%B0%")
                                                                          : QStringLiteral("%B1%"));
  } else if (dynamic_cast<TQuorTextMurto*>(c)) {
    // The stored 4-byte fraction searched as its decimal value, all decimals.
    const QString t = arvo.isEmpty() ? QString() : MurtoToDecimalText(RawToMurto(arvo), -1, false);
    haku = QStringLiteral("K%1%2=\"%3\"").arg(f).arg(riviOsa, t);
  } else if (auto* kuva = dynamic_cast<TQuorKuva*>(c)) {
    // A picture is not compared by content. The search finds cards that have one, K7<>"", or that
    // lack one, K7="", as this card does.
    haku = QStringLiteral("K%1%2\"\"").arg(f).arg(kuva->RowFilled(0) ? QStringLiteral("<>") : QStringLiteral("="));
  } else if (dynamic_cast<TQuorNumEdit*>(c)) {
    QString t = c->OpenData(arvo);
    // The search code takes a decimal point, so 2,5 becomes 2.5. An empty number is searched as 0,
    // since the value here stands without quotes.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty()) t = QStringLiteral("0");
    haku = QStringLiteral("K%1%2=%3").arg(f).arg(riviOsa, t);
  } else if (auto* chk = dynamic_cast<TQuorChkSumma*>(c)) {
    skctrls::TCustomCheckBox* box = chk->Box(0);
    // The summary's own code is the condition, and a minus in front turns it round when the box is
    // not checked.
    haku = chk->GetHakukoodi();
    if (!box || !box->Checked()) haku.prepend(QLatin1Char('-'));
  } else if (auto* sotu = dynamic_cast<TQuorSotuEdit*>(c)) {
    haku = QStringLiteral("K%1%2=\"%3\"").arg(f).arg(riviOsa, sotu->OpenData(arvo));
  } else {
    haku = teksti(c->OpenData(arvo));
  }
  FRekRuutu->IsantaHaeSamat(haku);
}

void THenkEdit::HaePerheClick(TObject*) {
  // The guardian field is a link: its card number.
  const int32_t huoltaja = FNykKortti ? FNykKortti->GetLink(105) : 0;
  TVuDerovuTalk* talk = SelkarTalk();
  if (huoltaja == 0 || !FRekRuutu || !talk) return;
  const QString n = QString::number(huoltaja);
  // arg replaces every %1 at once and leaves %B0% alone. The hits are cards whose field 105 or 106
  // links to this guardian, directly or through field 50 of the linked card.
  const QString haku = QStringLiteral("K1=%B0% AND (K105^V1=%1 OR K106^V1=%1 OR K105^K50^V1=%1 OR K106^K50^V1=%1)")
                           .arg(n);
  TPikaHakuOsumat osumat;
  talk->HaeHaku(QStringLiteral("opphenk"), haku, QStringLiteral("V1"), osumat);
  // A single hit is taken to be the card on the screen, so there is nothing more to show.
  if (osumat.size() <= 1) {
    ShowIlmo(FRekRuutu->IsantaIkkuna(), LocText(5899, QStringLiteral("Ei muita huollettavia.")), QString(), 2);
    return;
  }
  QStringList kortit;
  for (const auto& o : osumat) kortit << QString::number(o.Numero);
  // Done before the list opens, because this card is normally among the hits.
  FRekRuutu->IsantaVapautaLukuun(FIndex);
  TClientKannat* kannat = ClientKannat();
  TKanta* opp = kannat ? kannat->FindRekByName(QStringLiteral("OppHenk")) : nullptr;
  FRekRuutu->IsantaAvaaRekisteri(QStringLiteral("OppHenk"), opp ? opp->RekisteriNimi() : QString(),
                                 kortit.join(QLatin1Char(',')));
}

void THenkEdit::HaeSummaKentastaClick(TObject* Sender) {
  auto* summa = dynamic_cast<TQuorSumma*>(FPopCtrl);
  if (!summa) return;
  // A real sender means a new search from the menu: the remembered field is forgotten and the mark
  // on the last found control is removed.
  if (Sender) {
    FLastSearchSummaKentta.clear();
    if (FLastSearchPoint != -1) {
      // The index may be older than the present controls, so it is checked against their number
      // before use.
      if (FLastSearchPoint >= 0 && FLastSearchPoint < static_cast<int>(FCapControls.size()))
        FCapControls[static_cast<size_t>(FLastSearchPoint)]->SetPaintAttentionColor(false);
      FLastSearchPoint = -1;
    }
  }
  QStringList lista = SummanKentat(summa);
  lista << summa->Caption();
  QStringList ehdokkaat;
  // Going on, just the candidate after the last one is tried, and the end wraps to the start: in
  // K5, K7, caption, K7 leads to the caption and the caption to K5. If the last one is no longer
  // listed, the search ends.
  if (!FLastSearchSummaKentta.isEmpty()) {
    const qsizetype i = lista.indexOf(FLastSearchSummaKentta);
    if (i >= 0) ehdokkaat << lista.at(i + 1 < lista.size() ? i + 1 : 0);
  } else {
    // A new search tries all candidates in order and stops at the first that is found on the card.
    ehdokkaat = lista;
  }
  QString loppu;
  TSelkarKentat* maar = SelkarKentat();
  for (const QString& e : ehdokkaat) {
    // The caption is searched as a text and ends the round whether or not it is found.
    if (e == summa->Caption()) {
      FindField(e, true, true);
      loppu = e;
      break;
    }
    bool ok = false;
    int32_t nro = 0;
    {
      QString digits;
      // Takes the digits right after the K, so K105[2] gives 105. A piece without digits fails the
      // conversion and is passed over.
      for (qsizetype i = 1; i < e.size() && e.at(i).isDigit(); ++i) digits += e.at(i);
      nro = digits.toInt(&ok);
    }
    TKenttaMaaritys* m = (ok && nro > 0 && maar && FKanta) ? maar->Kentta(FKanta, nro) : nullptr;
    if (m && FindField(m->Nimi(), true, true)) {
      loppu = e;
      break;
    }
  }
  // Empty when nothing was found, which also makes SummaKenttaSearch return false and tells the
  // host that there is no next one.
  FLastSearchSummaKentta = loppu;
  if (FRekRuutu) FRekRuutu->IsantaEtsiSeuraava(!FLastSearchSummaKentta.isEmpty());
}

void THenkEdit::GeneroiClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  TCaptionControl* c = FPopCtrl;
  if (ReadOnly() || !FMenu->PopupComponent() || !c) return;
  FEstaVapautus = true;
  // Switches the reservation off on every way out, early returns and exceptions included.
  struct TPalauta {
    THenkEdit* E;
    ~TPalauta() { E->SetEstaVapautus(false); }
  } palauta{this};
  auto* omistaja = dynamic_cast<TCustomForm*>(Owner());
  // The tag comes from the clicked entry, or from the menu's own entry if the sender is something
  // else. MenuPopup has set it to suit the field.
  const bool avain = item ? item->Tag() == 2 : FGeneroiMenu->Tag() == 2;
  std::unique_ptr<TCustomGeneroiForm> f;
  if (avain)
    f = std::make_unique<TGeneroiAvainkoodiForm>(omistaja);
  else
    f = std::make_unique<TGeneroiDataForm>(omistaja);
  f->SetKanta(FKanta);
  CenterForm(f.get(), omistaja);
  if (avain) {
    f->SetKentanTyyppi(c->Multiple() ? QStringLiteral("multi") : QString());
    // The row is settled before the window opens, while the field still has the focus.
    TWinControl* kohde = RiviOhjain(c);
    if (!kohde) kohde = c->GetControl();
    const int tulos = f->ShowModal();
    if (Application->Terminated()) {
      (void)f.release();
      return;
    }
    auto* edit = dynamic_cast<TCustomEdit*>(kohde);
    if (edit && tulos == mrOk) {
      // The text goes to one row, and then the data of the whole field is read back and reported,
      // so the other rows are kept.
      edit->SetText(f->DataStr());
      c->ChangeData(c->GetData());
    }
  } else {
    // The cast holds because this branch is reached only when the data form was made above.
    auto* data = static_cast<TGeneroiDataForm*>(f.get());
    f->SetKentanTyyppi(c->Tyyppi);
    TClientOikeudet* o = Oikeudet();
    TKayttajaAsetukset* asetukset = o ? o->Asetukset() : nullptr;
    if (asetukset) {
      // The register is set before text 170 is read. The same setting is written back after OK, so
      // the suffix used last is offered next time.
      asetukset->SetKantaNimi(KantaNimi());
      data->SetMailSuffix(asetukset->AsetusText(170, false));
    }
    const int tulos = f->ShowModal();
    if (Application->Terminated()) {
      (void)f.release();
      return;
    }
    if (tulos == mrOk) {
      c->SetText(f->DataStr());
      if (asetukset) asetukset->SetAsetusText(170, data->MailSuffix(), false);
    }
  }
}

// Builds the expression whose values are counted. A multi-row field is narrowed to the focused
// row, or to the first row if none has the focus.
void THenkEdit::JakaumaClick(TObject*) {
  auto* c = dynamic_cast<TCaptionControl*>(FMenu->PopupComponent());
  if (!c) return;
  QString viite;
  if (c->Multiple()) {
    TWinControl* r = RiviOhjain(c);
    viite = r ? QStringLiteral("K%1[%2]").arg(c->Kentta()).arg(c->FindRivi(r))
              : QStringLiteral("K%1[1]").arg(c->Kentta());
  } else {
    viite = QStringLiteral("K%1").arg(c->Kentta());
  }
  QString lauseke = viite;
  auto* link = dynamic_cast<TQuorLinkBox*>(c);
  // A plain link is counted by the fields that its display format shows, so each of them must be
  // reached through the link.
  if (link && !dynamic_cast<TQuorFreeLinkBox*>(c)) {
    QString muoto = link->LinkMuoto();
    muoto.replace(QLatin1Char('+'), QLatin1Char('&'));
    QStringList osat;
    QString osa;
    bool lainaus = false;
    for (QChar ch : muoto) {
      if (ch == QLatin1Char('"')) lainaus = !lainaus;
      // Only an "&" outside quotation marks separates parts. The format K2&" & "&K3 gives the
      // parts K2, " & " and K3.
      if (ch == QLatin1Char('&') && !lainaus) {
        osat << osa;
        osa.clear();
      } else {
        osa += ch;
      }
    }
    osat << osa;
    // Parts starting with K or L get the link in front, and quoted texts stay. For field 5 the
    // example above becomes K5^K2&" & "&K5^K3.
    for (QString& o : osat)
      if (o.startsWith(QLatin1Char('K')) || o.startsWith(QLatin1Char('L'))) o.prepend(viite + QLatin1Char('^'));
    lauseke = osat.join(QLatin1Char('&'));
  }
  if (FRekRuutu) FRekRuutu->IsantaAvaaJakauma(c->Kentta(), lauseke);
}

void THenkEdit::SanlaClick(TObject*) {
  auto* memo = dynamic_cast<TQuorMemo*>(FPopCtrl);
  if (!memo) return;
  TWinControl* sivu = memo->Parent();
  // The bank takes its left edge and width from the page and its height on the screen from the
  // memo, so it spans the page just below the field. A memo without a parent is measured by
  // itself.
  const TPoint sivuAlku = sivu ? sivu->ClientToScreen(TPoint(0, 0)) : memo->ClientToScreen(TPoint(0, 0));
  const TPoint kentta = sivu ? sivu->ClientToScreen(TPoint(memo->Left(), memo->Top())) : memo->ClientToScreen(TPoint(0, 0));
  const int leveys = (sivu ? sivu->Width() : memo->Width()) - ScaleByDpi(4);
  // The card stays reserved while the bank is open; closing it lets go.
  // Reserved once shown: taking the bank over first lets its previous host
  // go, which may be this editor opening it again for another memo.
  if (LausePankkiPalvelut().NaytaLausePankki(memo, this, sivuAlku.X + ScaleByDpi(2), leveys,
                                             kentta.Y + memo->Height() + ScaleByDpi(2),
                                             [this](TObject*) { SetEstaVapautus(false); }))
    SetEstaVapautus(true);
}
