// The e-mail and national e-message tabs of the print dialog: sender,
// recipient, subject and message. The dialog only collects them; the
// registry printout fills the recipient lists and reads the values.
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// General right 7: the user may edit the e-mail sender.
bool SMTPLahettajaOikeus() {
  // No session, no rights object and an exception from the rights check all count as a missing
  // right, so the sender field then stays disabled.
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !talk->Oikeudet()) return false;
  try {
    return talk->Oikeudet()->YleisetOikeusSallittu(7);
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace

// The three fixed tabs take indexes 0 to 2, so entry n of FSMTPTabit belongs to tab n + 3. With
// both kinds added, index 3 gives SMTPPdf and 4 gives SuomiFiPdf; index 5, or -1 when no tab is
// selected, gives Hylkaa.
TTulostusKohde TTulostusValintaForm::TulostusTapaKohde(int Index) const {
  const int i = Index - 3;
  if (i < 0 || i >= static_cast<int>(FSMTPTabit.size())) return Hylkaa;
  return FSMTPTabit[static_cast<size_t>(i)];
}

void TTulostusValintaForm::CreateSMTPTab(TTulostusKohde Kohde) {
  if (Kohde != SMTPPdf && Kohde != SuomiFiPdf) return;
  // A kind already in FSMTPTabit has its tab, so repeated calls change nothing.
  for (TTulostusKohde k : FSMTPTabit)
    if (k == Kohde) return;
  const QString otsikko = Kohde == SMTPPdf ? LocText(502, QStringLiteral("Sähköpostiin"))
                                           : LocText(12501, QStringLiteral("Suomi.fi-viestit"));
  // The e-mail tab comes before the national one when both are offered.
  if (Kohde == SMTPPdf && !FSMTPTabit.empty()) {
    // Past the duplicate check a non-empty FSMTPTabit can hold only SuomiFiPdf. The caption goes
    // to tab 3 and the kind to entry 0; both inserts must match or TulostusTapaKohde would name
    // the wrong target.
    TulostusTapaTab->Tabs()->Insert(3, otsikko);
    FSMTPTabit.insert(FSMTPTabit.begin(), Kohde);
  } else {
    TulostusTapaTab->Tabs()->Add(otsikko);
    FSMTPTabit.push_back(Kohde);
  }
  // The controls outlive SMTPFormClose, which removes only the tabs, so later showings reuse them.
  if (!FSMTPLahettajaEdit) LuoSMTPKontrollit();
}

// Must run only once per dialog: each run would widen the window again and wrap OnResize in one
// more handler. CreateSMTPTab guards this by testing FSMTPLahettajaEdit.
void TTulostusValintaForm::LuoSMTPKontrollit() {
  SMTPGrp->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  FSMTPPopUpMenu = new TPopupMenu(this);
  FSMTPValitseListaMenu = new TMenuItem(this);
  FSMTPValitseListaMenu->SetCaption(LocText(265, QStringLiteral("Valitse listasta")));
  FSMTPValitseListaMenu->OnClick = [this](TObject* s) {
    // Looked up at click time, so the owner may set or replace the handler after the menu is made.
    if (OnSMTPValListaClick) OnSMTPValListaClick(s);
  };
  FSMTPPopUpMenu->Items()->Add(FSMTPValitseListaMenu);

  // Every field starts at the same place; AsetteleSMTPKontrollit stacks them once an added tab is
  // shown.
  const auto paikka = [this](TCaptionControl* c, const char* nimi, const QString& otsikko) {
    c->SetName(QString::fromLatin1(nimi));
    c->SetParent(SMTPGrp);
    c->SetBounds(ScaleByDpi(8), ScaleByDpi(16), SMTPGrp->Width() - ScaleByDpi(16), c->Height());
    c->SetCaption(otsikko);
    c->OnChange = [this](TObject*) { PaivitaKontrollit(); };
  };
  FSMTPLahettajaEdit = new TQuorEdit(this);
  paikka(FSMTPLahettajaEdit, "SMTPLahettajaEdit", LocText(217, QStringLiteral("Lähettäjä")));
  // SetSMTPLahettaja may have been called before the field existed; its stored value is put in
  // here.
  FSMTPLahettajaEdit->SetText(FSMTPLahettaja);

  FSMTPVastaanottajaCombo = new TQuorValintaBox(this);
  paikka(FSMTPVastaanottajaCombo, "SMTPVastaanottajaCombo", LocText(4240, QStringLiteral("Vastaanottaja")));
  FSMTPVastaanottajaCombo->SetComboStyle(csDropDownList);
  // The choice is a position in the recipient list, so the rows must keep the order of that list.
  FSMTPVastaanottajaCombo->SetSortList(false);
  if (TWinControl* rivi = FSMTPVastaanottajaCombo->RowControl(0)) rivi->SetPopupMenu(FSMTPPopUpMenu);
  FSMTPVastaanottajaCombo->SetPopupMenu(FSMTPPopUpMenu);
  // Passes the combo itself as Sender, which lets SMTPVastaanottajaValitse tell gaining focus from
  // a press of the button.
  FSMTPVastaanottajaCombo->OnFocus = [this](TObject*) { SMTPVastaanottajaValitse(FSMTPVastaanottajaCombo); };

  FSMTPVastaanottajaButton = new TButton(SMTPGrp);
  FSMTPVastaanottajaButton->SetName(QStringLiteral("SMTPVastaanottajaButton"));
  FSMTPVastaanottajaButton->SetParent(SMTPGrp);
  FSMTPVastaanottajaButton->SetBounds(0, 0, ScaleByDpi(30), ScaleByDpi(23));
  FSMTPVastaanottajaButton->SetCaption(QStringLiteral("..."));
  FSMTPVastaanottajaButton->SetHint(LocText(265, QStringLiteral("Valitse listasta")));
  FSMTPVastaanottajaButton->SetShowHint(true);
  FSMTPVastaanottajaButton->OnClick = [this](TObject* s) { SMTPVastaanottajaValitse(s); };

  FSMTPOtsikkoEdit = new TQuorEdit(this);
  paikka(FSMTPOtsikkoEdit, "SMTPOtsikkoEdit", LocText(50, QStringLiteral("Otsikko")));

  FSMTPViestiMemo = new TQuorMemo(this);
  paikka(FSMTPViestiMemo, "SMTPViestiMemo", LocText(4228, QStringLiteral("Viesti")));

  OnKeyUp = [this](TObject*, TVirtualKey&, TShiftState) { PaivitaKontrollit(); };

  // 60 pixels more room for the fields: the object-kind tabs keep their
  // width, the output tabs take it.
  const int lisa = ScaleByDpi(60);
  // Position and widths are read before the window grows and set explicitly afterwards, so any
  // resizing of the tabs that the growth causes is overwritten.
  const int vasen = TulostusTapaTab->Left();
  const int tabLeveys = TulostusTapaTab->Width();
  const int kohdeLeveys = TulostettavatTab->Width();
  Constraints().SetMinWidth(0);
  SetClientWidth(ClientWidth() + lisa);
  TulostettavatTab->SetWidth(kohdeLeveys);
  TulostusTapaTab->SetBounds(vasen, TulostusTapaTab->Top(), tabLeveys + lisa, TulostusTapaTab->Height());
  SMTPGrp->SetWidth(SMTPGrp->Width() + lisa);
  // The earlier handler is copied into the lambda and still runs first.
  const TNotifyEvent ennen = OnResize;
  OnResize = [this, ennen](TObject* s) {
    if (ennen) ennen(s);
    const TTulostusKohde k = TulostusTapaKohde(TulostusTapaTab->TabIndex());
    if (k != Hylkaa) AsetteleSMTPKontrollit(k);
  };
}

// Stacks the fields downwards, each top computed from the actual height of the one above. At 96
// dpi with a sender and recipient 40 high, the sender spans 16 to 56 and the recipient 58 to 98;
// the next field starts at 100.
void TTulostusValintaForm::AsetteleSMTPKontrollit(TTulostusKohde Kohde) {
  if (!FSMTPLahettajaEdit) return;
  const int vasen = ScaleByDpi(8);
  const int leveys = SMTPGrp->Width() - ScaleByDpi(16);
  FSMTPLahettajaEdit->SetBounds(vasen, ScaleByDpi(16), leveys, FSMTPLahettajaEdit->Height());
  int y = FSMTPLahettajaEdit->Top() + FSMTPLahettajaEdit->Height() + ScaleByDpi(2);
  // The 32 left free is the button's 30 plus a gap of 2, so the button ends level with the other
  // fields' right edge.
  FSMTPVastaanottajaCombo->SetBounds(vasen, y, leveys - ScaleByDpi(32), FSMTPVastaanottajaCombo->Height());
  const int alas = FSMTPVastaanottajaCombo->Top() + FSMTPVastaanottajaCombo->Height();
  FSMTPVastaanottajaButton->SetBounds(FSMTPVastaanottajaCombo->Left() + FSMTPVastaanottajaCombo->Width() +
                                          ScaleByDpi(2),
                                      alas - FSMTPVastaanottajaButton->Height(), FSMTPVastaanottajaButton->Width(),
                                      FSMTPVastaanottajaButton->Height());
  y = alas + ScaleByDpi(2);
  // Only e-mail has a subject; on the national tab the message moves up into its place.
  FSMTPOtsikkoEdit->SetVisible(Kohde == SMTPPdf);
  if (Kohde == SMTPPdf) {
    FSMTPOtsikkoEdit->SetBounds(vasen, y, leveys, FSMTPOtsikkoEdit->Height());
    y = FSMTPOtsikkoEdit->Top() + FSMTPOtsikkoEdit->Height() + ScaleByDpi(2);
  }
  FSMTPViestiMemo->SetBounds(vasen, y, leveys, FSMTPViestiMemo->Height());
  // The message takes the remaining height less a margin of 8, but at least 1 when the group is
  // too low.
  FSMTPViestiMemo->SetMemoHeight(std::max(1, SMTPGrp->Height() - ScaleByDpi(8) - y));
}

// Both tabs share one combo, so each change refills it from the tab's own list and drops the
// earlier choice.
void TTulostusValintaForm::SMTPTabChange() {
  const TTulostusKohde k = TulostusTapaKohde(TulostusTapaTab->TabIndex());
  if (k == Hylkaa) return;
  AsetteleSMTPKontrollit(k);
  UpdateSMTPVastaanottajatCombo(k == SMTPPdf ? FSMTPVastaanottajat : FSuomiFiVastaanottajat);
}

void TTulostusValintaForm::UpdateSMTPVastaanottajatCombo(const TPikaHakuOsumat& Lista) {
  if (!FSMTPVastaanottajaCombo) return;
  QByteArray rol = SmallIntToRaw(static_cast<int32_t>(Lista.size()));
  for (const TPikaHakuOsuma& o : Lista) rol += PackText16(o.Nimi);
  // The old position is cleared first, as it would point at another recipient in the new list.
  FSMTPVastaanottajaCombo->SetData(QByteArray());
  if (Lista.empty())
    FSMTPVastaanottajaCombo->ClearRolList();
  else
    FSMTPVastaanottajaCombo->SetRolString(rol, QString());
  if (Lista.size() == 1) {
    // A sole recipient is chosen at once; positions count from 1.
    FSMTPVastaanottajaCombo->SetData(IntToVarRaw(1));
    PaivitaKontrollit();
  }
}

QByteArray TTulostusValintaForm::GetSMTPVastaanottaja() {
  if (!FSMTPVastaanottajaCombo) return QByteArray();
  const QByteArray d = FSMTPVastaanottajaCombo->GetData();
  // Position 0 means no choice. A result of 3 refers to element 2 of the recipient vector.
  return VarRawToInt(d) > 0 ? d : QByteArray();
}

QString TTulostusValintaForm::SMTPLahettaja() const {
  return FSMTPLahettajaEdit ? const_cast<TQuorEdit*>(FSMTPLahettajaEdit)->Text() : QString();
}

void TTulostusValintaForm::SetSMTPLahettaja(const QString& Value) {
  FSMTPLahettaja = Value;
  if (FSMTPLahettajaEdit) FSMTPLahettajaEdit->SetText(Value);
}

QString TTulostusValintaForm::SMTPOtsikko() const { return FSMTPOtsikkoEdit ? const_cast<TQuorEdit*>(FSMTPOtsikkoEdit)->Text() : QString(); }

QString TTulostusValintaForm::SMTPViesti() const {
  TMemo* m = FSMTPViestiMemo ? FSMTPViestiMemo->Memo(0) : nullptr;
  return m ? m->Text() : QString();
}

void TTulostusValintaForm::SMTPVastaanottajaValitse(TObject* Sender) {
  // With recipients listed, focusing the combo must leave the user there to pick one. The button
  // gets past this test and asks the owner even then.
  if (Sender == FSMTPVastaanottajaCombo && !FSMTPVastaanottajaCombo->RolList().empty()) return;
  if (OnSMTPValListaClick) OnSMTPValListaClick(Sender);
  // Focus moves on to the next field: the subject where it shows, otherwise the message.
  if (FSMTPOtsikkoEdit && FSMTPOtsikkoEdit->Visible()) {
    if (FSMTPOtsikkoEdit->CanFocus()) FSMTPOtsikkoEdit->SetFocus();
  } else if (FSMTPViestiMemo && FSMTPViestiMemo->CanFocus()) {
    FSMTPViestiMemo->SetFocus();
  }
}

// Can only disable Kirjoittimelle, never enable it, so the button's general state must be set
// before this runs.
void TTulostusValintaForm::PaivitaSMTPKontrollit() {
  const TTulostusKohde k = TulostusTapaKohde(TulostusTapaTab->TabIndex());
  if (!FSMTPLahettajaEdit) return;
  FSMTPLahettajaEdit->SetEnabled(SMTPLahettajaOikeus());
  if (k == Hylkaa) return;
  // Text of spaces alone counts as missing. The subject is required for e-mail only.
  const bool valmis = !SMTPLahettaja().trimmed().isEmpty() && !GetSMTPVastaanottaja().isEmpty() &&
                      !SMTPViesti().trimmed().isEmpty() && (k != SMTPPdf || !SMTPOtsikko().trimmed().isEmpty());
  if (!valmis) Kirjoittimelle->SetEnabled(false);
}

void TTulostusValintaForm::SMTPFormClose() {
  // A removed tab cannot stay current: the printer tab takes its place.
  if (TulostusTapaKohde(TulostusTapaTab->TabIndex()) != Hylkaa) TulostusTapaTab->SetTabIndex(0);
  while (TulostusTapaTab->Tabs()->Count() > 3) TulostusTapaTab->Tabs()->Delete(TulostusTapaTab->Tabs()->Count() - 1);
  // Cleared last, because the test of the current tab above still needs the kinds.
  FSMTPTabit.clear();
}
