// In-place editing of the grid: starting an edit over a cell, committing
// it to the owner (one object or every selected one), the check, colour and
// memo edits and the date, list and registry pickers of the editors.
#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "controls/calendarform.h"
#include "controls/memoform.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriHost.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/views/VakriPalvelut.h"


namespace {

// The index must lie within Count. The list stores untyped pointers, and the cast holds only
// because the lists passed here contain TObject pointers.
TObject* MuokkausOlio(const TSafeTList* Lista, int I) { return static_cast<TObject*>(Lista->Items(I)); }

// The memo dialog: the program's text dialog without word wrap.
bool KysyMemo(const QString& Caption, QString& Teksti) {
  // Teksti is written only when the dialog closes with mrOk. After a cancel it still equals the
  // old text, and the caller's comparison finds nothing to store.
  auto f = std::make_unique<TMemoFrm>(Screen->ActiveForm());
  f->SetPosition(poOwnerFormCenter);
  f->SetWordWrap(false);
  f->SetCaption(Caption);
  f->SetTeksti(Teksti);
  const int tulos = f->ShowModal();
  Screen->SetCursor(crDefault);
  if (Application->Terminated()) return false;
  if (tulos != mrOk) return false;
  Teksti = f->Teksti();
  return true;
}

// The memo column of the work-time remarks edits several objects at once.
bool MemoMassaMuokattava(TRyhSarake* Sarake) { return Sarake && Sarake->MemoMassaMuokattava(); }

}  // namespace

// ---- start, commit, stop

bool TCustomRyhCtrl::StartEdit(TRyhSarake* Sarake, int Rivi) {
  // The leader of a grid group holds FEdit and the FEditors pool, so one editor at a time serves
  // the leader and its slaves. False comes back only when the rights refuse; a missing column or a
  // row out of range still answers true, after any earlier edit has been saved and closed.
  TCustomRyhCtrl* l = LeaderCtrl();
  if (!FOverrideOikeudet) {
    TVakriUser* u = VakriUser();
    if (!u || !u->Sallittu(EditOikeus())) return false;
  }
  if (OnStartEdit) OnStartEdit(this);
  // The open edit is stored and closed first, because the same editor object may be reused below
  // and its row, object and text overwritten. The row list is fetched after this, as storing runs
  // owner code that may change the rows.
  if (l->FEdit) {
    l->FEdit->SaveRyhEdit();
    StopEdit(this);
  }
  TSafeTList* rivit = Rivit();
  if (!Sarake || Rivi < 0 || Rivi >= rivit->Count()) return true;
  TObject* olio = MuokkausOlio(rivit, Rivi);
  const TSarakeEditMode moodi = Sarake->RiviEditMode(olio);
  const bool combo = moodi == editCombo || moodi == editValinta;
  TCustomSarakeEdit* e = l->FEdit;
  // StopEdit has cleared FEdit, so normally an editor is taken from the pool. Combo modes need a
  // TComboSarakeEdit and other inline modes a TTextSarakeEdit; a second edit of a text column thus
  // reuses the first one's editor. Check, colour and memo modes skip the search and end in the
  // switch.
  if (!e) {
    if (moodi != editCheck && moodi != editVari && moodi != editMemo)
      for (int i = 0; i < l->FEditors->Count() && !e; ++i) {
        auto* ed = static_cast<TCustomSarakeEdit*>(l->FEditors->Items(i));
        if (combo ? dynamic_cast<TComboSarakeEdit*>(ed) != nullptr : dynamic_cast<TTextSarakeEdit*>(ed) != nullptr)
          e = ed;
      }
    if (!e) {
      switch (moodi) {
        case editVari:
          // The row must be highlighted before the call, since MuutaVari takes its target from
          // KorostettuOlio and is not told the row.
          SetKorostettuRivi(Rivi);
          MuutaVari(this);
          return true;
        case editCheck:
          if (CheckSarakeValitsee())
            MuutaValinta(Sarake);
          else if (!RastitVainLuku() && OnCheckClick)  // a display grid without checks does nothing
            OnCheckClick(Sarake);
          return true;
        case editMemo:
          // EditMemo is not told the row either: it works on the object under the mouse press, or
          // else the highlighted one.
          EditMemo(Sarake);
          return true;
        default: break;
      }
      e = combo ? static_cast<TCustomSarakeEdit*>(new TComboSarakeEdit(l))
                : static_cast<TCustomSarakeEdit*>(new TTextSarakeEdit(l));
      l->FEditors->Add(e);
    }
  }
  l->FEdit = e;
  // The parent is the grid being edited, not the leader, and EditVisible relies on that to tell
  // which grid shows the editor. It stays hidden until text and position are in place.
  e->SetParent(this);
  e->SetVisible(false);
  // The handlers capture the leader, so a save or an exit runs on the leader even when the editor
  // sits in a slave.
  e->OnSaveText = [l](TObject* Sender) { l->TallennaEdit(Sender); };
  e->OnClick = Sarake->OnEditClick;
  e->OnExit = [l](TObject* Sender) { l->StopEdit(Sender); };
  // Scrolling comes before eka is read further down, so the position is computed from the scroll
  // offset after the row has been brought into view.
  UpdateScroll(Rivi);
  SetKorostettuRivi(Rivi);
  e->SetSarake(Sarake);
  e->SetRiviNro(Rivi);
  // The object must be set before GetEditTieto is called, because columns read their starting text
  // through the open editor's EditOlio.
  e->SetEditOlio(olio);
  e->SetTieto(Sarake->GetEditTieto());
  // The original is read back from the editor instead of the column. If the editor reshapes the
  // text, that alone does not count as a change in TallennaEdit.
  e->SetOrigTieto(e->GetTieto());
  const int eka = l->FHissiPlus;
  // With eka 10, Rivi 12, a row height of 20 and Top 5, the editor lands at (12 - 10) * 20 + 5 =
  // 45 and is 19 high.
  e->SetPosition((Rivi - eka) * FRiviKork + FPiirtoRect.Top, FRiviKork - 1);
  e->SetEditEnabled(Sarake->EditSallittu(olio));
  e->UpdatePosition(FScrollPlus);
  e->SetVisible(true);
  e->BeginEdit();
  PaintRivit(true);
  return true;
}

void TCustomRyhCtrl::TallennaEdit(TObject*) {
  TCustomRyhCtrl* l = LeaderCtrl();
  TCustomSarakeEdit* e = l->FEdit;
  if (!e) return;
  // Unchanged text is not sent to the owner, but the editor is closed in either case.
  const QString tieto = e->GetTieto();
  if (tieto != e->OrigTieto()) {
    TSafeTList* valitut = l->FValitutOliot.get();
    TRyhSarake* sarake = e->Sarake();
    TObject* olio = e->EditOlio();
    // The editor may close while the owner stores; its state is read first.
    const QString orig = e->OrigTieto();
    // The edit is reported to the grid the column belongs to, which need not be the leader running
    // this method.
    TCustomRyhCtrl* omistaja = sarake && sarake->Parent() ? sarake->Parent() : this;
    // A mass change needs a column that permits it, at least two selected objects and the edited
    // one among them. With three rows selected and the edit on a fourth, only the fourth changes.
    const bool massa =
        sarake && sarake->MassaMuokattava() && valitut->Count() > 1 && valitut->IndexOf(olio) >= 0;
    if (massa) {
      // An unset OnVarmistaMuutos counts as consent. A refusal stores nothing, and the typed text
      // is dropped when StopEdit clears the editor.
      if (VarmistaMassamuutos() && (!OnVarmistaMuutos || OnVarmistaMuutos(sarake))) {
        TVakriHiljaa hiljaa;
        // The selection is copied first, so an OnEdit handler that alters the selected list cannot
        // disturb the loop.
        std::vector<TObject*> kohteet;
        for (int i = 0; i < valitut->Count(); ++i) kohteet.push_back(MuokkausOlio(valitut, i));
        // The old value is passed as an empty string, since the objects may have differing ones.
        // The first false from OnEdit ends the loop; objects already stored keep the new value.
        if (omistaja->OnEdit)
          for (TObject* o : kohteet)
            if (!omistaja->OnEdit(omistaja, o, sarake, tieto, QString())) break;
      }
      FDoMouseUp = true;
    } else if (!OnVarmistaMuutos || OnVarmistaMuutos(sarake)) {
      TVakriHiljaa hiljaa;
      if (omistaja->OnEdit) omistaja->OnEdit(omistaja, olio, sarake, tieto, orig);
    }
  }
  StopEdit(this);
}

void TCustomRyhCtrl::StopEdit(TObject*) {
  TCustomRyhCtrl* l = LeaderCtrl();
  // A slave holds no edit of its own, so the call is passed to the leader, which also notifies the
  // slaves.
  if (l != this) {
    l->StopEdit(this);
    return;
  }
  if (FEdit) {
    // FEdit is cleared before the editor is hidden, because hiding may fire OnExit, which leads
    // back here; the nested call then finds no editor to close. The editor itself stays in the
    // pool for the next edit.
    TCustomSarakeEdit* e = FEdit;
    FEdit = nullptr;
    e->SetVisible(false);
    e->Clear();
  }
  // The stop handlers run even when no edit was open, so they must tolerate repeated calls.
  for (int i = 0; i < FSlaves->Count(); ++i) {
    auto* s = static_cast<TCustomRyhCtrl*>(FSlaves->Items(i));
    if (s->OnStopEdit) s->OnStopEdit(s);
  }
  if (OnStopEdit) OnStopEdit(this);
  if (auto* p = dynamic_cast<TRyhCtrlPaneeli*>(Parent())) p->RyhCtrlEditStop(this);
  FEditOlioIdx = 0;
}

bool TCustomRyhCtrl::EditVisible(TCustomRyhCtrl* AParent) const {
  const TCustomSarakeEdit* e = LeaderCtrl()->FEdit;
  if (!e || !e->Visible()) return false;
  if (!Parent() || !Parent()->CanFocus()) return false;
  // A null AParent accepts the editor in whichever grid of the group it sits; otherwise it must
  // sit in exactly that grid.
  return !AParent || e->Parent() == AParent;
}

bool TCustomRyhCtrl::AloitaMuokkaus(TRyhSarake* Sarake, TObject* Olio, int X) {
  if (!Sarake->AllowEdit() || !Sarake->EditSallittu(Olio)) return false;
  // An object that is not among the rows gives -1, which StartEdit accepts without opening
  // anything.
  const int rivi = Rivit()->IndexOf(Olio);
  switch (Sarake->EditMode()) {
    case editVari: {
      TVakriUser* u = VakriUser();
      // The answer is true even when right 12 is missing, so it does not prove that a colour was
      // edited.
      if (FOverrideOikeudet || (u && u->Sallittu(12))) StartEdit(Sarake, rivi);
      return true;
    }
    case editCheck:
    case editMemo: {
      const TRect laatikko = Sarake->MuokkausLaatikko();
      // Only X comes from the caller; the height tested is the middle of the row, 10 for a row of
      // 20. Left and Top belong to the box, Right and Bottom do not, and a press outside it starts
      // nothing.
      const int y = FRiviKork / 2;
      if (X < laatikko.Left || X >= laatikko.Right || y < laatikko.Top || y >= laatikko.Bottom) return false;
      StartEdit(Sarake, rivi);
      return true;
    }
    default:
      // The edit may have opened although the answer is false: that happens when the object is not
      // selected.
      return StartEdit(Sarake, rivi) && ValitutOliot()->IndexOf(Olio) >= 0;
  }
}

// ---- objects of an edit

TSafeTList* TCustomRyhCtrl::EditOliot() const {
  // The caller owns the returned list, though not the objects in it. With no edit open it is
  // empty, not null.
  auto* lista = new TSafeTList();
  const TCustomSarakeEdit* e = LeaderCtrl()->FEdit;
  if (!e || !e->EditOlio()) return lista;
  TSafeTList* v = ValitutOliot();
  if (v->IndexOf(e->EditOlio()) < 0) {
    lista->Add(e->EditOlio());
  } else {
    for (int i = 0; i < v->Count(); ++i) lista->Add(v->Items(i));
  }
  return lista;
}

bool TCustomRyhCtrl::MultiEdit() const {
  std::unique_ptr<TSafeTList> l(EditOliot());
  return l->Count() > 1;
}

TSafeTList* TCustomRyhCtrl::GetEditoitavat() const {
  // Chains are replaced by their bars of the selected period, and duplicates are dropped: a
  // selected chain with bars A and B, plus bar B selected separately, yields A and B. The caller
  // owns the list.
  auto* lista = new TSafeTList();
  TSafeTList* v = ValitutOliot();
  auto lisaa = [lista](TObject* o) {
    if (lista->IndexOf(o) < 0) lista->Add(o);
  };
  for (int i = 0; i < v->Count(); ++i) {
    TObject* o = MuokkausOlio(v, i);
    if (auto* k = dynamic_cast<TPalkkiKetju*>(o)) {
      std::unique_ptr<TSafeTList> p = k->JaksoPalkit(SelectedJakso(), true);
      for (int j = 0; p && j < p->Count(); ++j) lisaa(MuokkausOlio(p.get(), j));
    } else {
      lisaa(o);
    }
  }
  return lista;
}

// ---- memo, colour and the pickers

void TCustomRyhCtrl::EditMemo(TRyhSarake* Sarake) {
  TObject* olio = FMouseDownOlio ? FMouseDownOlio : KorostettuOlio();
  if (!Sarake || !olio) return;
  const QString vanha = Sarake->GetStrSisalto(olio);
  TSafeTList* valitut = ValitutOliot();
  TCustomRyhCtrl* omistaja = Sarake->Parent() ? Sarake->Parent() : this;
  auto otsikko = [Sarake](const QString& Kohde) { return Sarake->Caption() + QStringLiteral(": ") + Kohde; };
  // In a mass edit the dialog opens with the text of the one object, and an accepted change writes
  // the new text to all the selected ones, whatever they held before.
  if (MemoMassaMuokattava(Sarake) && valitut->Count() > 1 && valitut->IndexOf(olio) >= 0) {
    QString uusi = vanha;
    const bool ok = KysyMemo(otsikko(LocText(132, QStringLiteral("(useita)"))), uusi);
    if (ok && uusi != vanha && VarmistaMassamuutos() && (!OnVarmistaMuutos || OnVarmistaMuutos(Sarake))) {
      TVakriHiljaa hiljaa;
      std::vector<TObject*> kohteet;
      for (int i = 0; i < valitut->Count(); ++i) kohteet.push_back(MuokkausOlio(valitut, i));
      if (omistaja->OnEdit)
        for (TObject* o : kohteet)
          if (!omistaja->OnEdit(omistaja, o, Sarake, uusi, QString())) break;
    }
    FDoMouseUp = true;
    return;
  }
  // An object outside TVakriBaseClass has no caption to offer, so the title then ends after the
  // colon.
  auto* vo = dynamic_cast<TVakriBaseClass*>(olio);
  QString uusi = vanha;
  const bool ok = KysyMemo(otsikko(vo ? vo->Caption() : QString()), uusi);
  if (ok && uusi != vanha && (!OnVarmistaMuutos || OnVarmistaMuutos(Sarake))) {
    TVakriHiljaa hiljaa;
    if (omistaja->OnEdit) omistaja->OnEdit(omistaja, olio, Sarake, uusi, vanha);
  }
}

void TCustomRyhCtrl::MuutaVari(TObject*) {
  TObject* kohde = KorostettuOlio();
  TSafeTList* valitut = ValitutOliot();
  // Without a highlighted row the first selected object decides the default and current colour.
  if (!kohde && valitut->Count() > 0) kohde = MuokkausOlio(valitut, 0);
  if (!kohde) return;
  TColor oletus = clNone;
  TColor nykyinen = clNone;
  if (auto* r = dynamic_cast<TResurssi*>(kohde)) {
    oletus = VakriVarit().clSijoitusTausta;
    nykyinen = r->VaritMaaritelty() ? r->GetVari(1, oletus) : oletus;
  } else if (auto* s = dynamic_cast<TSijoitusTyyppi*>(kohde)) {
    oletus = VakriVarit().clSijoitusTaustaVarattu;
    nykyinen = s->VaritMaaritelty() ? s->GetVari(1, oletus) : oletus;
  } else if (auto* t = dynamic_cast<TKurssiTyyppi*>(kohde)) {
    oletus = VakriVarit().clSijoitusTausta;
    nykyinen = t->VaritMaaritelty() ? t->GetVari(1, oletus) : oletus;
  } else {
    return;
  }
  std::vector<TVakriBaseClass*> muutettavat;
  // A target outside the selection is changed alone. Otherwise the whole selection is, and only
  // the target's kind was tested above.
  if (valitut->IndexOf(kohde) < 0) {
    muutettavat.push_back(dynamic_cast<TVakriBaseClass*>(kohde));
  } else {
    for (int i = 0; i < valitut->Count(); ++i)
      if (auto* o = dynamic_cast<TVakriBaseClass*>(MuokkausOlio(valitut, i))) muutettavat.push_back(o);
  }
  if (!FColorDialog) {
    FColorDialog = new TColorDialog(this);
    FColorDialog->SetOptions(TColorDialogOptions{cdFullOpen});
  }
  FColorDialog->SetColor(nykyinen);
  // The default colour is offered as a custom colour so it can be picked again; the current one
  // joins it only when it differs.
  QStringList omat{QStringLiteral("ColorA=") + ColorToHexText(oletus)};
  if (nykyinen != oletus) omat << QStringLiteral("ColorB=") + ColorToHexText(nykyinen);
  FColorDialog->SetCustomColors(omat);
  TVakriHiljaa hiljaa;
  if (FColorDialog->Execute()) ::MuutaVarit(FKoulu, muutettavat, FColorDialog->Color());
}

void TCustomRyhCtrl::OpenKysyPvm(TObject* Sender) {
  TCustomSarakeEdit* e = Edit();
  auto* sarake = dynamic_cast<TRyhSarake*>(Sender);
  if (!e) return;
  QString teksti = e->GetTieto();
  // An empty cell opens the calendar on the column's default date, provided the sender is a
  // column.
  if (teksti.isEmpty() && sarake) teksti = sarake->GetOletusPvm(e->EditOlio());
  auto f = std::make_unique<TCalendarFrm>(Screen->ActiveForm());
  f->SetPosition(poOwnerFormCenter);
  f->SetDefaultDate(PvmKloToDateTime(teksti, QString()));
  f->ShowModal();
  if (Application->Terminated()) return;
  // A result of 0 leaves the editor as it was. A picked date only changes the editor's text;
  // TallennaEdit stores it later, because it then differs from the original.
  if (f->Result() > 0) e->SetTieto(FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy"), f->Result()));
}

void TCustomRyhCtrl::OpenPicker(TObject* Sender) {
  TCustomSarakeEdit* e = Edit();
  auto* sarake = dynamic_cast<TRyhSarake*>(Sender);
  auto* c = e ? dynamic_cast<TComboSarakeEdit*>(e) : nullptr;
  if (!c || !sarake) return;
  std::unique_ptr<TSafeStringList> lista(sarake->GetPickerVaihtoehdot());
  if (!lista) return;
  const QString otsikko = LocText(265, QStringLiteral("Valitse listasta"));
  TComboBox* cb = c->Combo();
  const QString nykyinen = cb->ItemIndex() >= 0 ? cb->Items()->Strings(cb->ItemIndex()) : QString();
  std::vector<int> valitut;
  {
    auto f = std::make_unique<TPickOne>(Screen->ActiveForm());
    // Over the window the person works in, not in a corner of the screen.
    f->SetParentForm(Screen->ActiveForm());
    f->SetCaption(otsikko);
    f->SetCaller(PCLista);
    f->SetLista(lista.get());
    f->SetChosenText(nykyinen);
    // A column that joins its values lets several rows be picked.
    TNumListBox* rivit = f->ValLista()->ValLista();
    if (sarake->MultiSelect()) rivit->SetMultiSelect(true);
    f->ShowModal();
    if (f->Result() >= 0) {
      if (rivit->MultiSelect())
        for (int i = 0; i < rivit->Count(); ++i)
          if (rivit->Selected(i)) valitut.push_back(rivit->GetNum(i));
      // One selected row is the row the dialog answered (the search line's).
      if (valitut.size() < 2) valitut = {f->Result()};
    }
  }
  if (valitut.empty()) return;
  QStringList osat;
  for (int i : valitut)
    if (i + 1 >= 0 && i + 1 < cb->Items()->Count()) osat << cb->Items()->Strings(i + 1);
  cb->SetText(osat.join(QLatin1Char('/')));
}

bool TCustomRyhCtrl::PickEditTieto(const QString& Caption, const QString& KantaNimi, const QString& HakuAakk,
                                   const QString& HakuRivi, int FieldNum) {
  TCustomSarakeEdit* e = Edit();
  TClientTalkBase* talk = SelkarTalk();
  if (!e || !talk) return false;
  // Right 15 for the register only decides whether the search button shows; picking works without
  // it.
  const bool haku = talk->Oikeudet() && talk->Oikeudet()->KannanOikeusSallittu(KantaNimi, 15);
  int32_t kortti = 0;
  bool valittu = false;
  {
    TLinkPicker p;
    // Over the window the person works in, not in a corner of the screen.
    if (p.PickForm()) p.PickForm()->SetParentForm(Screen->ActiveForm());
    p.SetCaller(PCVakri);
    p.Caption = Caption;
    p.KantaNimi = KantaNimi;
    p.HakuAakk = HakuAakk;
    p.HakuRivi = HakuRivi;
    if (p.PickForm() && p.PickForm()->HakuBtn) p.PickForm()->HakuBtn->SetVisible(haku);
    p.Pick();
    // The answer is copied out because the picker is destroyed at the end of this block, before
    // the field text is fetched.
    kortti = p.PickIndex();
    valittu = kortti > 0;
  }
  if (!valittu) return false;
  const QString teksti = talk->GetFieldText(KantaNimi, kortti, FieldNum);
  // An empty field counts as a failed pick and leaves the editor's text untouched.
  if (teksti.isEmpty()) return false;
  e->SetTieto(teksti);
  return true;
}
