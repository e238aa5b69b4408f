// The card editor's layout menu when it opens, and the field settings it
// changes: required, unique, recommended and copyable flags, default
// values, info-field definitions, choice filters, the page order, and
// new fields dropped from the field-layout editor.
#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "controls/skctrlsLookup.h"
#include "controls/skctrlsSumma.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/search/hakuform.h"

namespace {

// True for the special kinds of summary as well, since they derive from TQuorSumma, and false for
// null, so callers need no test of their own.
bool OnSumma(const TObject* C) { return dynamic_cast<const TQuorSumma*>(C) != nullptr; }

// A key-code edit field: its code is made for each card and never copied.
bool AvainkoodiEdit(const TCaptionControl* C) {
  return dynamic_cast<const TQuorEdit*>(C) && (C->Kentta() == 1046 || C->Kentta() == 1047);
}

// The value-entry menu lacks some of the entries, so a null item is passed over.
void Salli(TMenuItem* M, bool Arvo) {
  if (M) M->SetEnabled(Arvo);
}

// The control a drag started from: the dragged control, or the control of
// a drag object.
TControl* RaahattuKontrolli(TObject* Source) {
  // The drag object is tried first, as its control is the real source. A source of neither kind,
  // or null, gives null.
  if (auto* o = dynamic_cast<TDragObject*>(Source)) return o->Control();
  return dynamic_cast<TControl*>(Source);
}

}  // namespace

// ---------------------------------------------------------------------------
// The menu when it opens

void THenkEdit::AsetteluValikkoPopup() {
  // Sets each entry by the control the menu was opened on. Two pointers are used: komp, the
  // component the menu reports, for the tests of kind, and c, the remembered control, for the
  // flags. Either may be null; a cast from null fails and leaves the entry disabled.
  TComponent* komp = FMenu->PopupComponent();
  TCaptionControl* c = FPopCtrl;

  Salli(FEditMenuItem, dynamic_cast<TQuorLinkBox*>(komp) != nullptr);
  if (FHakuFilterMnu) FHakuFilterMnu->SetVisible(dynamic_cast<TQuorComboBox*>(komp) != nullptr);
  // Touched just when ShowRenameMenu has made it visible.
  if (FRenameMenuItem && FRenameMenuItem->Visible()) FRenameMenuItem->SetEnabled(c && c->AllowRenaming);
  if (FEditInfoMenuItem) {
    FEditInfoMenuItem->SetEnabled(OnSumma(komp));
    // The text is chosen again on each opening, as the same entry serves both help texts and other
    // summaries.
    if (FEditInfoMenuItem->Enabled())
      FEditInfoMenuItem->SetCaption(dynamic_cast<TQuorOhjeSumma*>(komp)
                                        ? LocText(5911, QStringLiteral("Muuta ohjetta"))
                                        : LocText(5928, QStringLiteral("Muuta infokentän määritystä")));
  }

  // This also guards the next condition: c is dereferenced there after pakollinen has shown that
  // it is not null.
  const bool pakollinen = c && !OnSumma(c);
  Salli(FPakollinenMenuItem, pakollinen);
  // Uniqueness is offered for one control at a time, and not for fields with several values,
  // choice boxes or check boxes.
  Salli(FUniikkiMenuItem, pakollinen && FSiirtoKenttaLista.size() <= 1 && !c->Multiple() &&
                              !dynamic_cast<TQuorValintaBox*>(komp) && !dynamic_cast<TQuorCheckBox*>(komp));
  // The default value is edited in a window for a single field, so a selection of two or more
  // disables it.
  Salli(FOletusMenuItem, FSiirtoKenttaLista.size() < 2 &&
                             (dynamic_cast<TQuorEdit*>(komp) || dynamic_cast<TQuorValintaBox*>(komp) ||
                              dynamic_cast<TQuorCheckBox*>(komp) || dynamic_cast<TQuorLinkBox*>(komp) ||
                              dynamic_cast<TQuorMemo*>(komp)));
  Salli(FSuositusMenuItem, c && !OnSumma(c) && !dynamic_cast<TQuorButton*>(c) && !dynamic_cast<TQuorKuva*>(c));
  Salli(FOhjeTekstiMnu, c && !OnSumma(c) && !dynamic_cast<TQuorButton*>(c));

  if (c) {
    if (FPakollinenMenuItem) FPakollinenMenuItem->SetChecked(c->Pakollinen());
    // With the two ways in a submenu, value 1 ticks the first and 2 the second. The plain entry
    // has one tick for any value above 0.
    if (FUniikkiKokoItem && FUniikkiTuplatItem) {
      FUniikkiKokoItem->SetChecked(c->Uniikki() == 1);
      FUniikkiTuplatItem->SetChecked(c->Uniikki() == 2);
    } else if (FUniikkiMenuItem) {
      FUniikkiMenuItem->SetChecked(c->Uniikki() > 0);
    }
    if (FKopioitavissaMenuItem) FKopioitavissaMenuItem->SetChecked(c->Kopioitavissa());
    if (FSuositusMenuItem) FSuositusMenuItem->SetChecked(c->Suositeltu());
  }
  // With a single page there is nowhere to move it, nor a field on it.
  Salli(FSiirraSivuMenu, PageCount() > 1);
  Salli(FSiirtoMenu, PageCount() >= 2 && c);
}

// ---------------------------------------------------------------------------
// Flags

namespace {

enum class TAsetteluLippu { Pakollinen, Suositeltu, Kopioitavissa };

// Reads the flag that AsetaLippu writes. A new flag needs a case in both; the return at the end
// covers a value outside the enumeration.
bool Lippu(const TCaptionControl* C, TAsetteluLippu L) {
  switch (L) {
    case TAsetteluLippu::Pakollinen: return C->Pakollinen();
    case TAsetteluLippu::Suositeltu: return C->Suositeltu();
    case TAsetteluLippu::Kopioitavissa: return C->Kopioitavissa();
  }
  return false;
}

void AsetaLippu(TCaptionControl* C, TAsetteluLippu L, bool Arvo) {
  switch (L) {
    case TAsetteluLippu::Pakollinen: C->SetPakollinen(Arvo); break;
    case TAsetteluLippu::Suositeltu: C->SetSuositeltu(Arvo); break;
    case TAsetteluLippu::Kopioitavissa: C->SetKopioitavissa(Arvo); break;
  }
}

}  // namespace

// One flag for the popup control, or for the whole selection when several
// controls are selected; summaries never carry these flags, buttons are never
// recommended, key codes never required or copied.
static void VaihdaLippu(THenkEdit* Edit, TCaptionControl* Pop, const std::vector<TCaptionControl*>& Valitut,
                        TAsetteluLippu L) {
  if (!Pop) return;
  // A selection of one is handled like none: the popup control is the one that changes.
  if (Valitut.size() > 1) {
    // The new value is the opposite of the popup control's and goes to all, instead of each being
    // reversed. If the popup control is off and the others are on and off, all end up on.
    const bool arvo = !Lippu(Pop, L);
    for (TCaptionControl* c : Valitut) {
      if (OnSumma(c)) continue;
      if (L == TAsetteluLippu::Suositeltu && dynamic_cast<TQuorButton*>(c)) continue;
      if (L != TAsetteluLippu::Suositeltu && IsAvainkoodiKentta(c->Kentta(), Edit->Kanta())) continue;
      AsetaLippu(c, L, arvo);
    }
    return;
  }
  AsetaLippu(Pop, L, !Lippu(Pop, L));
}

void THenkEdit::PakollinenClick(TObject*) { VaihdaLippu(this, FPopCtrl, FSiirtoKenttaLista, TAsetteluLippu::Pakollinen); }

void THenkEdit::SuositusClick(TObject*) { VaihdaLippu(this, FPopCtrl, FSiirtoKenttaLista, TAsetteluLippu::Suositeltu); }

void THenkEdit::KopioitavissaClick(TObject*) {
  VaihdaLippu(this, FPopCtrl, FSiirtoKenttaLista, TAsetteluLippu::Kopioitavissa);
}

// The value is 0 for not unique, 1 for unique in the whole register and 2 for unique with
// duplicates allowed for the same person. Choosing the way in force clears it, and choosing the
// other switches to it: the tagged entry turns 0 or 1 into 2 and 2 into 0, the untagged one turns
// 0 or 2 into 1 and 1 into 0.
void THenkEdit::UniikkiClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m || !FPopCtrl) return;
  const int u = FPopCtrl->Uniikki();
  if (m->Tag() != 0)
    FPopCtrl->SetUniikki(u < 2 ? 2 : 0);
  else
    FPopCtrl->SetUniikki(u <= 0 || u >= 2 ? 1 : 0);
}

// Sets the flag on the active page and does not toggle it: a second click changes nothing, and
// clearing is done field by field or by selection.
void THenkEdit::KaikkiKopioitaviksiClick(TObject*) {
  for (TCaptionControl* c : SivunControls(ActiveScrollBox()))
    if (!OnSumma(c) && !AvainkoodiEdit(c)) c->SetKopioitavissa(true);
}

// Like the command above, this works on the active page and just turns the flag on. Check boxes
// are left out along with summaries.
void THenkEdit::KaikkiPakollisiksiClick(TObject*) {
  for (TCaptionControl* c : SivunControls(ActiveScrollBox()))
    if (!OnSumma(c) && !dynamic_cast<TQuorCheckBox*>(c)) c->SetPakollinen(true);
}

// ---------------------------------------------------------------------------
// Default values, info fields, choice filters

void THenkEdit::OletusarvoClick(TObject*) {
  TCaptionControl* c = FPopCtrl;
  if (!c) return;
  auto* omistaja = dynamic_cast<TCustomForm*>(Owner());
  auto ruutu = std::make_unique<TAakkostusHakuruutu>(omistaja);
  // Kept while the window is open and cleared right after it closes, as in MuokkaaNakyma.
  FHakuRuutu = ruutu.get();
  ruutu->SetCaption(LocText(5925, QStringLiteral("Oletusarvo kentälle:")) + QLatin1Char(' ') + c->Caption());
  ruutu->SetKanta(FKanta);
  ruutu->SetRuutuTyyppi(rtMuu);
  ruutu->SetHakuRivi(c->OletusMaaritys);
  ruutu->SetOletusHeti(c->OletusHeti);
  CenterForm(ruutu.get(), omistaja);
  ruutu->ShowModal();
  FHakuRuutu = nullptr;
  if (Application->Terminated()) {
    (void)ruutu.release();
    return;
  }
  // Both parts are stored together on OK. An empty row is accepted here, which is how a default
  // value is removed.
  if (ruutu->ClickedOk()) {
    c->OletusMaaritys = ruutu->HakuRivi();
    c->OletusHeti = ruutu->OletusHeti();
  }
}

// Works in two steps, first the name and then the content. The name is stored between them, so
// cancelling the second window keeps the new name and the old content. A help text has its own
// editor instead.
void THenkEdit::MuutaInfokenttaaClick(TObject*) {
  auto* summa = dynamic_cast<TQuorSumma*>(FPopCtrl);
  if (!summa) return;
  if (dynamic_cast<TQuorOhjeSumma*>(summa)) {
    MuokkaaMuistio(summa);
    return;
  }
  const bool chk = dynamic_cast<TQuorChkSumma*>(summa) != nullptr;
  auto* omistaja = dynamic_cast<TCustomForm*>(Owner());
  QString nimi = summa->Caption();
  bool rivita = summa->Rivita;
  // An empty caption goes with a check summary, which has no row setting; the value returned for
  // it is not stored either.
  const QString rivitys = chk ? QString() : LocText(10283, QStringLiteral("Rivitä moniriviset kentät"));
  const bool ok =
      AskTextWithCheck(LocText(5927, QStringLiteral("Summakentän nimi")), QString(), rivitys, nimi, rivita, omistaja);
  // Cancelled, or an empty name: the field stays as it was.
  if (!ok || nimi.trimmed().isEmpty() || Application->Terminated()) return;
  summa->SetCaption(nimi);
  if (!chk) summa->Rivita = rivita;

  auto ruutu = std::make_unique<TKntEditHakuruutu>(omistaja);
  FHakuRuutu = ruutu.get();
  ruutu->SetCaption(LocText(5924, QStringLiteral("Sisällön määritys infokentälle:")) + QLatin1Char(' ') + nimi);
  ruutu->SetKanta(FKanta);
  ruutu->SetMenuVisible(false);
  ruutu->SetRuutuTyyppi(chk ? rtHaku : rtAakk);
  ruutu->SetHakuRivi(summa->Hakukoodi);
  CenterForm(ruutu.get(), omistaja);
  ruutu->ShowModal();
  FHakuRuutu = nullptr;
  // The row is copied out while the window still exists, because the window is destroyed before
  // the code is stored. Cancelling gives the present code, which the comparison at the end then
  // leaves alone.
  const QString koodi = ruutu->ClickedOk() ? ruutu->HakuRivi() : summa->Hakukoodi;
  if (Application->Terminated()) {
    (void)ruutu.release();
    return;
  }
  ruutu.reset();
  if (koodi != summa->Hakukoodi) summa->Hakukoodi = koodi;
}

// Limits the choices a field offers. A link field gets a search condition on its linked register,
// and a choice box gets a list for ticking the choices to hide. Other controls fall through both
// tests.
void THenkEdit::HakuFilterClick(TObject*) {
  auto* omistaja = dynamic_cast<TCustomForm*>(Owner());
  if (auto* link = dynamic_cast<TQuorLinkBox*>(FPopCtrl)) {
    TClientKannat* kannat = ClientKannat();
    TKanta* linkattu = kannat ? kannat->FindRekByName(link->Kanta()) : nullptr;
    // The condition can be built only against the linked register, so if that is not found the
    // command ends here.
    if (!linkattu) return;
    auto ruutu = std::make_unique<THakuRuutu>(omistaja);
    FHakuRuutu = ruutu.get();
    ruutu->SetCaption(LocText(9240, QStringLiteral("Suodata vaihtoehtoja")) + QStringLiteral(": ") +
                      link->Caption());
    ruutu->SetKanta(linkattu);
    ruutu->SetRuutuTyyppi(rtHaku);
    ruutu->SetHakuRivi(link->HakuFilter());
    ruutu->SetShowArkistoKentta(false);
    CenterForm(ruutu.get(), omistaja);
    ruutu->ShowModal();
    FHakuRuutu = nullptr;
    if (Application->Terminated()) {
      (void)ruutu.release();
      return;
    }
    if (ruutu->ClickedOk()) {
      link->SetHakuFilter(ruutu->HakuRivi());
      link->SetShowHint(false);
      // The first combo box shows the condition as readable text, as a sign in the layout that a
      // filter is on.
      if (TNumComboBox* box = link->Combo(0)) {
        box->SetText(ruutu->HakuRiviAsText());
        link->UpdateText(box);
      }
    }
    return;
  }
  if (auto* valinta = dynamic_cast<TQuorValintaBox*>(FPopCtrl)) {
    // The ticks are made in a local copy, so cancelling leaves the control's own setting
    // untouched.
    QByteArray piilotetut = valinta->PiilotettavatRollit();
    if (!AskCheckList(valinta->GetListaIlmanPiilotettuja(), piilotetut, omistaja,
                      LocText(9354, QStringLiteral("Valitse piilotettavat"))))
      return;
    valinta->SetPiilotettavatRollit(piilotetut);
    valinta->SetShowHint(false);
    if (TNumComboBox* box = valinta->Combo(0)) {
      // The box tells that choices are hidden, not which ones; with none hidden the text is
      // emptied.
      box->SetText(valinta->PiilotettavatRollit().isEmpty() ? QString()
                                                            : LocText(9353, QStringLiteral("Vaihtoehtoja piilotettu")));
      valinta->UpdateText(box);
    }
  }
}

// ---------------------------------------------------------------------------
// The page order

void THenkEdit::SiirraSivuClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  auto* aktiivinen = dynamic_cast<TTabSheet*>(FindActivePage());
  if (!m || !aktiivinen) return;
  // The entry's position in the menu is the target page's index, so the menus must stay in page
  // order. The bounds test covers a menu with more entries than there are pages.
  const int i = m->MenuIndex();
  if (i < 0 || i >= PageCount()) return;
  TTabSheet* kohde = Pages(i);
  if (kohde == aktiivinen) return;
  // The active page comes to stand just before the target.
  const int oma = aktiivinen->PageIndex();
  // Taking the active page out shifts the later ones down by one, hence i - 1 when moving right.
  // From A B C D, moving A before D goes to index 2 and gives B C A D; moving D before B goes to
  // index 1 and gives A D B C.
  aktiivinen->SetPageIndex(oma < i ? i - 1 : i);
  for (TMenuItem* valikko : {FSiirraSivuMenu, FSiirtoMenu}) {
    if (!valikko) continue;
    // The entries stay where they are and just get new captions. Their handlers go by position or
    // caption, so nothing else has to change.
    for (int s = 0; s < valikko->Count() && s < PageCount(); ++s) valikko->Items(s)->SetCaption(Pages(s)->Caption());
  }
  SetActivePage(aktiivinen);
}

// ---------------------------------------------------------------------------
// Fields dropped from the field-layout editor

bool THenkEdit::KenttaEditoristaRaahattu(TObject* Source) const {
  // True just when the source lies on the field-layout editor's window. A true result therefore
  // also means that FKenttaEditori is set, which PudotaKentat relies on.
  TControl* c = RaahattuKontrolli(Source);
  TCustomForm* ikkuna = FKenttaEditori ? FKenttaEditori->KenttaEditoriIkkuna() : nullptr;
  return c && ikkuna && GetParentForm(c) == ikkuna;
}

// The source is recognized by class and component name together, so renaming either component in
// the editor window would end the dropping without an error.
void THenkEdit::RaahausSallittu(TObject*, TObject* Source, int, int, TDragState, bool& Accept) {
  TControl* c = RaahattuKontrolli(Source);
  // The field tree and the info-field list of the field-layout editor, not
  // a namesake in another window.
  Accept = c && KenttaEditoristaRaahattu(Source) &&
           ((dynamic_cast<TChkQuorTree*>(c) && c->Name() == QLatin1String("KenttaPuu")) ||
            (dynamic_cast<TNumCheckListBox*>(c) && c->Name() == QLatin1String("SummaLista")));
}

// Gives a control both halves of the drop, replacing any drag handlers it had. The handlers hold
// this object's pointer, so it must outlive the controls connected here.
void THenkEdit::KytkeRaahaus(TControl* Kohde) {
  if (!Kohde) return;
  Kohde->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st, bool& ok) {
    RaahausSallittu(s, src, x, y, st, ok);
  };
  Kohde->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) { PudotaKentat(s, src, x, y); };
}

// Places the fields waiting in the buffer where the drop happened. The drag source merely shows
// where the drop comes from; what is placed is read from FUusiKenttaBuffer.
void THenkEdit::PudotaKentat(TObject* Sender, TObject* Source, int X, int Y) {
  // A drop on a control reports a point relative to that control, while placing needs one relative
  // to the page: 10 inside a control at 160 becomes 170.
  if (auto* c = dynamic_cast<TCaptionControl*>(Sender)) {
    X += c->Left();
    Y += c->Top();
  }
  if (!KenttaEditoristaRaahattu(Source)) return;

  // Every leader must be there first; one refusal drops the whole drop.
  // The check may append a leader to the buffer, so it is walked by index.
  for (size_t i = 0; i < FUusiKenttaBuffer.size(); ++i) {
    auto* m = dynamic_cast<TKenttaMaaritys*>(FUusiKenttaBuffer[i]);
    // Summaries fail the cast above and need no leader. All checks are made before the first field
    // is placed, so a refusal leaves the page unchanged.
    if (m && !FKenttaEditori->VarmistaTaiLisaaLeader(m)) {
      FUusiKenttaBuffer.clear();
      return;
    }
  }

  const int s = ScaleByDpi(8);
  // The sideways offset for the next field. It grows by the width of each placed field plus one
  // grid step: at 96 dpi, a field 150 wide puts the next one 158 further on, before snapping.
  int siirto = 0;
  while (!FUusiKenttaBuffer.empty()) {
    // Placed while still in the buffer, so that the field-layout editor
    // hears of it.
    TObject* o = FUusiKenttaBuffer.front();
    if (auto* summa = dynamic_cast<TSummaKentta*>(o)) {
      AddNewSumma(summa, (X / 8) * 8, (Y / 8) * 8);
    } else if (auto* m = dynamic_cast<TKenttaMaaritys*>(o)) {
      // Read before the call, which gives the field its layout. A field that already had one is
      // refused there, and its old control must not widen the offset.
      const bool uusi = !m->AluKentta();
      AddNewControl(m, ((X + siirto) / s) * 8, (Y / s) * 8);
      // Several fields dropped at once stand side by side.
      if (TCaptionControl* c = uusi ? FindControl(m->Numero()) : nullptr) siirto += c->Width() + s;
    }
    // Runs on every round, also for an object of neither kind or a refused field; otherwise the
    // loop would meet the same front entry for ever.
    DeleteFromBuffer(o);
  }
}
