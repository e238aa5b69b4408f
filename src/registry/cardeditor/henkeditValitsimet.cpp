// The card editor's own menu commands: clearing a field, choosing a value
// with the pickers (cards, courses, memo texts), the clipboard, adding,
// removing and sorting rows, the page as a grid of the selected cards and
// copying content within the register; and the keys of link, memo and
// date fields that open the same pickers.
#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/OpsiEdit.h"
#include "controls/PickCode.h"
#include "controls/QuorTree.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "controls/memoform.h"
#include "controls/opsiform.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "controls/skctrlsLookup.h"
#include "controls/skctrlsSumma.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardMessage.h"
#include "platform/ComCtrls.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/cardeditor/SelkarGridForm.h"
#include "registry/cardeditor/henkedit.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {


// The question whether only new rows are added (0 Yes, -1 No, -2 closed).
int KysyUudetRivit(TCustomForm* Omistaja) {
  // Callers leave the field alone on -2 and pass `vastaus == 0` to Merge, so No (-1) still merges
  // the picked rows, only with that flag false.
  return OptionRequest(LocText(5909, QStringLiteral("Lisätäänkö kenttään ainoastaan uudet tiedot?")),
                       LocText(5908, QStringLiteral("Lisättävät rivit?")), nullptr, 0, 1, false, 32514, Omistaja);
}

}  // namespace

// True only for page index 1 of the KURSSIT register. The name is compared in upper case, so its
// stored case does not matter, and a null FKanta gives false. Most editing commands here use it as
// an early way out.
bool THenkEdit::KurssiKorttiYksi() const {
  return FIndex == 1 && FKanta && FKanta->Nimi().toUpper() == QLatin1String("KURSSIT");
}

// ---------------------------------------------------------------------------
// Clearing and choosing

void THenkEdit::TyhjennaKentta(TObject*) {
  // The target is the field in FPopCtrl, not the sender, so FPopCtrl must be set before the
  // command runs; with none set nothing happens.
  TCaptionControl* c = FPopCtrl;
  if (!c || KurssiKorttiYksi()) return;
  // An empty byte array is the cleared value. It goes through ChangeData like any other edit, and
  // only when the field accepts writing for this register.
  if (c->WriteEnabled(KantaNimi())) c->ChangeData(QByteArray());
}

void THenkEdit::ValitseListasta(TObject*) {
  TCaptionControl* c = FPopCtrl;
  // This one ReadOnly check covers all the branches below; the type of the field then decides
  // which picker opens.
  if (!c || ReadOnly()) return;
  if (dynamic_cast<TQuorMemo*>(c)) {
    MuokkaaMuistio(c);
  } else if (auto* pvm = dynamic_cast<TQuorPvmEdit*>(c)) {
    ValitseKalenterista(pvm);
  } else if (auto* link = dynamic_cast<TQuorLinkBox*>(c)) {
    const QString kanta = link->Kanta().toLower();
    // Only a free link box to "lisatiedot" opens the text editor from the menu. A plain link box
    // to the same register falls through to ValitseLinkki.
    if (dynamic_cast<TQuorFreeLinkBox*>(c) && kanta == QLatin1String("lisatiedot"))
      MuokkaaLisatieto(c);
    else if (kanta == QLatin1String("kurssit"))
      ValitseKurssi(c);
    else
      ValitseLinkki(c);
  } else if (dynamic_cast<TQuorKuva*>(c)) {
    HaeKuva(c);
  }
}

// The key and shift state are not examined, so each call for a link box opens a picker. The choice
// goes by the linked register alone, without the free link box test that ValitseListasta makes.
void THenkEdit::LinkkiKeyDown(TObject* Sender, TVirtualKey&, TShiftState) {
  auto* link = dynamic_cast<TQuorLinkBox*>(Sender);
  if (!link) return;
  const QString kanta = link->Kanta().toLower();
  if (kanta == QLatin1String("kurssit"))
    ValitseKurssi(link);
  else if (kanta == QLatin1String("lisatiedot"))
    MuokkaaLisatieto(link);
  else
    ValitseLinkki(link);
}

void THenkEdit::MuistioKeyDown(TObject* Sender, TVirtualKey&, TShiftState) {
  if (auto* memo = dynamic_cast<TQuorMemo*>(Sender)) MuokkaaMuistio(memo);
}

void THenkEdit::PvmKeyDown(TObject* Sender, TVirtualKey&, TShiftState) {
  if (auto* pvm = dynamic_cast<TQuorPvmEdit*>(Sender)) ValitseKalenterista(pvm);
}

// ---------------------------------------------------------------------------
// The pickers

void THenkEdit::ValitseLinkki(TCaptionControl* Control) {
  auto* link = dynamic_cast<TQuorLinkBox*>(Control);
  if (!link || KurssiKorttiYksi()) return;
  TEstaVapautusScope esto(this);
  // A multi-row field edits the control of the current row. When there is none, or the field has a
  // single row, the field's own control is used, and it must be a TNumComboBox for the picker to
  // open.
  TWinControl* rivi = Control->Multiple() ? RiviOhjain(Control) : nullptr;
  if (!rivi) rivi = Control->GetControl();
  auto* combo = dynamic_cast<TNumComboBox*>(rivi);
  if (!combo) return;
  auto* omistaja = dynamic_cast<TCustomForm*>(Owner());
  TLinkPicker picker;
  // Several cards can be picked only into a multi-row field of type "lnk" that has no leader.
  // Other fields take one card for one row.
  picker.MultiSelection =
      Control->Multiple() && Control->Tyyppi.toLower() == QLatin1String("lnk") && !Control->Leader();
  if (TPickOne* f = picker.PickForm()) {
    // HakuBtn is shown only when a session with rights exists, the field names a register and that
    // register grants right 15; a null at any step hides it.
    TVuDerovuTalk* talk = SelkarTalk();
    TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
    if (f->HakuBtn)
      f->HakuBtn->SetVisible(o && !link->Kanta().isEmpty() && o->KannanOikeusSallittu(link->Kanta(), 15));
    if (omistaja) CenterForm(f, omistaja);
  }
  picker.Caption = LocText(107, QStringLiteral("Valitse kortti"));
  picker.KantaNimi = link->Kanta();
  picker.HakuAakk = link->LinkMuoto();
  picker.HakuRivi = link->HakuFilter();
  // Opening the picker again on the same field resumes at its last list position, while another
  // field starts from 0. The comparison must come before lastCtrl is overwritten below.
  picker.ListPosition = lastCtrl == link ? lastListPos : 0;
  picker.Pick();
  lastCtrl = link;
  // The position is stored before the result is checked, so it is remembered even when nothing was
  // picked.
  lastListPos = picker.ListPosition;
  if (picker.PickIndex() <= 0) return;

  if (picker.MultiSelection && !picker.PickSelection().isEmpty()) {
    const int vastaus = KysyUudetRivit(dynamic_cast<TCustomForm*>(Parent()) ? dynamic_cast<TCustomForm*>(Parent())
                                                                            : GetParentForm(this));
    if (vastaus == -2) return;
    // The picked cards are merged into a copy of the field's present data and written back in one
    // change.
    TLinkMulti m;
    m.SetData(Control->GetData());
    m.Merge(picker.PickSelection(), vastaus == 0);
    Control->ChangeData(m.Data());
  } else if (dynamic_cast<TQuorFreeLinkBox*>(link)) {
    // A free link box takes the picked text instead of the card number, with trailing white space
    // removed first.
    QString t = picker.PickText();
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    combo->ChangeText(t);
  } else if (Control->Multiple()) {
    // FindRivi counts visible rows from 1, so the scroll offset is added to reach the stored row:
    // visible row 2 with an offset of 3 is row 5. A sum of 0 writes nothing.
    const int r = Control->FindRivi(rivi) + Control->ScrollPosition();
    if (r > 0) {
      TLinkMulti m;
      m.SetData(Control->GetData());
      m.AddToRivi(r, picker.PickIndex());
      Control->ChangeData(m.Data());
    }
  } else {
    Control->ChangeData(IntToVarRaw(picker.PickIndex()));
  }
}

void THenkEdit::ValitseKurssi(TCaptionControl* Control) {
  auto* link = dynamic_cast<TQuorLinkBox*>(Control);
  if (!link || KurssiKorttiYksi()) return;
  TEstaVapautusScope esto(this);
  TWinControl* rivi = Control->Multiple() ? RiviOhjain(Control) : nullptr;
  if (!rivi) rivi = Control->GetControl();
  auto* combo = dynamic_cast<TNumComboBox*>(rivi);
  if (!combo) return;
  auto* omistaja = dynamic_cast<TCustomForm*>(Owner());
  const int riviNro = Control->FindRivi(rivi);
  // Rows count from 1 but GetLineDataLink takes an index from 0; the max keeps a row number of 0
  // from becoming -1. The value is both the starting selection and the later test for a change.
  const int32_t nykyinen = link->GetLineDataLink(std::max(0, riviNro - 1));
  // Declared before suodinPuu, which takes this form as its owner. Locals are destroyed in reverse
  // order, so the tree goes before the form.
  auto f = std::make_unique<TSelectKurssiForm>(omistaja);
  f->SetAakkostus(link->LinkMuoto());
  f->SetSelectedKurssi(nykyinen);
  f->SetMultiSelect(Control->Multiple());
  // Work-based learning, demonstrations and recognitions link only to the
  // courses that allow them.
  TQuorNode* (THenkEdit::*suodin)(TQuorNode*) = nullptr;
  // Only field 3 of these three registers gets a search and a filter. Elsewhere suodin stays null
  // and sallittu accepts every course.
  if (Control->Kentta() == 3) {
    const QString kanta = KantaNimi().toLower();
    if (kanta == QLatin1String("suortopit")) {
      f->SetHaku(QStringLiteral("K911=%B0% AND K7^K84=%B1%"));
      suodin = &THenkEdit::TopKurssiSuodin;
    } else if (kanta == QLatin1String("suornaytot")) {
      f->SetHaku(QStringLiteral("K910=%B0% AND K7^K81=%B1%"));
      suodin = &THenkEdit::NayttoKurssiSuodin;
    } else if (kanta == QLatin1String("suorhyvluvut")) {
      f->SetHaku(QStringLiteral("K912=%B0% JA K7^K85=%B1%"));
      suodin = &THenkEdit::HyvLukuKurssiSuodin;
    }
  }
  // The picker's node event hands over the course number only; the filter
  // reads it from a node of a tree of its own.
  TQuorTree suodinPuu(f.get());
  // Course numbers the filter has refused. A number found here is refused again without running
  // the filter, so selecting a refused course in the tree and then pressing OK runs it once.
  std::vector<int32_t> estetyt;
  // Numbers of 0 or less pass, because they mean removing the course. Accepted courses are not
  // remembered, so they are filtered again on OK. The tree is emptied first and holds one node at
  // a time.
  auto sallittu = [&](int32_t Kurssi, const QString& Teksti) {
    if (!suodin || Kurssi <= 0) return true;
    if (std::find(estetyt.begin(), estetyt.end(), Kurssi) != estetyt.end()) return false;
    suodinPuu.Items()->Clear();
    TQuorNode* n = suodinPuu.Items()->AddNode(nullptr, Teksti, Root);
    n->SetData(Kurssi);
    if ((this->*suodin)(n)) return true;
    estetyt.push_back(Kurssi);
    return false;
  };
  if (suodin)
    f->SetOnTreeNodeSelect([&](TObject*, int32_t Kurssi) {
      // The row list supplies the text for the number. The result of sallittu is dropped:
      // selecting a node only runs the filter and records a refusal, and the decision is made
      // after OK.
      for (const TOpsiKurssiRivi& r : f->KurPaneeli()->OpsiPuu.Rivit)
        if (r.Numero == Kurssi) {
          sallittu(Kurssi, r.Teksti);
          break;
        }
    });
  CenterForm(f.get(), omistaja);
  const int tulos = f->ShowModal();
  // When the application has terminated during the dialog, the pointer gives up the form so that
  // it is not deleted here, and the field is left unwritten. The other dialogs in this file follow
  // the same pattern.
  if (Application->Terminated()) {
    (void)f.release();
    return;
  }
  if (tulos != mrOk) return;

  // Two or more picked courses are merged into the whole field. A single one continues below and
  // replaces the current row only.
  if (f->ValLkm() > 1) {
    const int vastaus = KysyUudetRivit(GetParentForm(this));
    if (vastaus == -2) return;
    TCustomMulti m;
    m.SetData(Control->GetData());
    m.Merge(f->ValData(), vastaus == 0);
    ChangeFieldData(Control->Kentta(), m.Data());
    return;
  }
  const int32_t valittu = f->SelectedKurssi();
  // An unchanged choice ends here, so confirming an empty row with nothing selected (0 and 0) does
  // not raise the removal question.
  if (valittu == nykyinen) return;
  // A refused course is not written (the filter told the user once).
  if (!sallittu(valittu, f->SelectedKurssiStr())) return;
  const bool poisto = valittu <= 0;
  if (poisto) {
    const QString kysymys =
        LocText(7335, QStringLiteral("Olet poistamassa kurssia %s-kentästä. Haluatko jatkaa?"))
            .replace(QStringLiteral("%s"), Control->Caption());
    // Only the answer 0 goes on to remove the course; any other leaves the field as it was.
    if (OptionRequest(kysymys, LocText(5906, QStringLiteral("Kurssi-kentän tyhjäys")), nullptr, 0, 9, false, 32514,
                      omistaja) != 0)
      return;
  }
  // A removal is written as empty data. In a multi-row field that empty value is put on the row,
  // and the whole list then becomes the new field data.
  QByteArray uusi = poisto ? QByteArray() : IntToVarRaw(valittu);
  if (Control->Multiple()) {
    const int r = riviNro + Control->ScrollPosition();
    TCustomMulti m;
    m.SetData(Control->GetData());
    if (r > 0) m.AddToRivi(r, uusi);
    uusi = m.Data();
  }
  ChangeFieldData(Control->Kentta(), uusi);
}

void THenkEdit::MuokkaaMuistio(TCaptionControl* Control) {
  if (!Control || KurssiKorttiYksi()) return;
  auto* ohje = dynamic_cast<TQuorOhjeSumma*>(Control);
  TWinControl* rivi = Control->Multiple() ? RiviOhjain(Control) : nullptr;
  if (!rivi) rivi = Control->GetControl();
  auto* memo = dynamic_cast<TMemo*>(rivi);
  // A TQuorOhjeSumma needs no memo control, since its text is written through the field itself;
  // other fields must have a TMemo.
  if (!rivi || (!ohje && !memo)) return;
  const int riviNro = std::max(1, Control->FindRivi(rivi));
  TEstaVapautusScope esto(this);
  auto* omistaja = dynamic_cast<TCustomForm*>(Owner());
  auto f = std::make_unique<TMemoFrm>(omistaja);
  CenterForm(f.get(), omistaja);
  f->SetCaption(Control->Caption());
  f->SetTeksti(RawToStr(Control->GetLineData(riviNro - 1)));
  const int tulos = f->ShowModal();
  if (Application->Terminated()) {
    (void)f.release();
    return;
  }
  if (tulos != mrOk) return;
  if (ohje) {
    ohje->SetDataText(f->Teksti());
  } else {
    // The text has to be in the memo before GetData is called, as the result of that call is what
    // ChangeData receives.
    memo->SetText(f->Teksti());
    Control->ChangeData(Control->GetData());
  }
}

void THenkEdit::MuokkaaLisatieto(TCaptionControl* Control) {
  if (!Control) return;
  TEstaVapautusScope esto(this);
  auto* omistaja = dynamic_cast<TCustomForm*>(Owner());
  auto f = std::make_unique<TLisatietoMemoFrm>(omistaja);
  CenterForm(f.get(), omistaja);
  f->SetCaption(Control->Caption());
  f->SetTeksti(Control->Text());
  const int tulos = f->ShowModal();
  if (Application->Terminated()) {
    (void)f.release();
    return;
  }
  if (tulos != mrOk) return;
  // Unlike MuokkaaMuistio, this stores the text from TekstiRivivaihdotPois, and sets it on the
  // field instead of a row control.
  Control->SetText(f->TekstiRivivaihdotPois());
  Control->ChangeData(Control->GetData());
}

// ---------------------------------------------------------------------------
// The clipboard

void THenkEdit::Leikepoyta(TObject* Sender) {
  TCaptionControl* c = FPopCtrl;
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  // Messages go to the focused control, while the checks use the field in FPopCtrl. Tag 1 copies,
  // 2 cuts and any other value pastes.
  TWinControl* kohde = Screen->ActiveControl();
  if (!c || !item || !kohde || dynamic_cast<TQuorCheckBox*>(c) || dynamic_cast<TQuorChkSumma*>(c)) return;
  if (item->Tag() == 1) {
    // A search-line field shows its rows as static texts, which take no copy
    // message: its row text goes to the clipboard as a summary's does.
    if (!dynamic_cast<TQuorSumma*>(c) && !dynamic_cast<TQuorHakuRivi*>(c) &&
        !dynamic_cast<TQuorAakkostusRivi*>(c) && c->EnabledCheck(0)) {
      SendClipboardMessage(kohde, TClipboardMessage::Copy);
      return;
    }
    int rivi = 1;
    // The row comes from the right-click position and is held between 1 and the line count: 5 in a
    // field of 3 lines gives 3, and a field with no lines gives 1.
    if (c->Multiple()) rivi = std::max(1, std::min(RiviKohdassa(c, FMouseRClickPos), c->Lines()));
    if (TClipboard* leike = Clipboard()) leike->SetAsText(c->GetLineText(rivi - 1));
    return;
  }
  TEstaVapautusScope esto(this);
  SendClipboardMessage(kohde, item->Tag() == 2 ? TClipboardMessage::Cut : TClipboardMessage::Paste);
  // After a cut or paste the combo field is told to update, but only if the focused control is one
  // of its rows.
  if (auto* combo = dynamic_cast<TQuorComboBox*>(c))
    if (c->FindRivi(kohde) > 0) combo->UpdateText(kohde);
}

// ---------------------------------------------------------------------------
// Rows

void THenkEdit::LisaaPoistaRivi(TObject* Sender) {
  TCaptionControl* c = FPopCtrl;
  if (!c || !c->Multiple()) return;
  TWinControl* r = RiviOhjain(c);
  if (!r) return;
  const int rivi = c->FindRivi(r);
  // Rows of grouped fields are added and removed through the leader, so its write permission
  // counts; a field without a leader acts for itself.
  TCaptionControl* johtaja = c->Leader() ? c->Leader() : c;
  if (!johtaja->WriteEnabled(KantaNimi())) return;
  // The row as stored: the visible row plus the scroll offset.
  if (rivi < 1 || rivi + c->ScrollPosition() > c->GetFilledLinesGroup()) return;
  // Any sender except FPoistaRiviMenu adds a row. The index passed counts visible rows from 0,
  // without the scroll offset.
  johtaja->AddRemoveRow(Sender != FPoistaRiviMenu, rivi - 1);
}

void THenkEdit::JarjestaRivit(TObject* Sender) {
  TCaptionControl* c = FPopCtrl;
  if (!c || !c->Multiple() || !RiviOhjain(c)) return;
  if (c->Leader() && !c->Leader()->WriteEnabled(KantaNimi())) return;
  // Any sender except FJarjestaDescMenu gives true as the first argument.
  c->SortRows(Sender != FJarjestaDescMenu, {});
}

// ---------------------------------------------------------------------------
// The page as a grid, copying within the register

void THenkEdit::SivuTaulukkona(TObject*) {
  TEstaVapautusScope esto(this);
  TSelkarKentat* maar = SelkarKentat();
  TScrollBox* sb = ActiveScrollBox();
  if (!FRekRuutu || !maar || !sb || !FKanta) return;
  // The grid form receives the address of this list, so the list is declared before the form and
  // outlives it.
  TSafeTList kentat;
  for (TCaptionControl* c : SivunControls(sb)) {
    // Summaries have no field of the register; search-line fields do.
    if (dynamic_cast<TQuorSumma*>(c)) continue;
    if (TKenttaMaaritys* m = maar->Kentta(FKanta, c->Kentta())) kentat.Add(m);
  }
  if (kentat.Count() == 0) return;
  TCustomForm* ikkuna = FRekRuutu->IsantaIkkuna();
  auto f = std::make_unique<TSelkarGridFrm>(ikkuna);
  f->SetKanta(FKanta);
  f->SetAakkostus(FRekRuutu->IsantaAakkostus());
  f->SetKentat(&kentat);
  f->SetKortit(FRekRuutu->IsantaValitut());
  auto* sivu = dynamic_cast<TTabSheet*>(FindActivePage());
  f->SetCaption(FRekRuutu->IsantaOtsikko() + QStringLiteral(" - ") + (sivu ? sivu->Caption() : QString()));
  if (ikkuna) {
    f->SetWidth(ikkuna->Width() - ScaleByDpi(40));
    f->SetHeight(ikkuna->Height() - ScaleByDpi(60));
    CenterForm(f.get(), ikkuna);
  }
  f->ShowModal();
  if (Application->Terminated()) {
    (void)f.release();
    return;
  }
  // The card is loaded again only when the grid reports a change, so that the editor shows what
  // was edited there.
  if (f->IsMuuttunut()) FRekRuutu->IsantaLataaKortti();
}

void THenkEdit::KopioiSisalto(TObject*) {
  if (!FRekRuutu || !FPopCtrl) return;
  // The card is saved first, and a save that returns false stops the copying.
  if (FRekRuutu->IsantaTallenna()) FRekRuutu->IsantaKopioiSisalto(FPopCtrl);
}
