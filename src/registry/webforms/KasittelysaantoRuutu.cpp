/*
 * Edits a list of rules, each a search text with an instruction, in a frame that can sit in an
 * editor or in a window of its own. The commands change the caller's TSelkarSaantoList in place
 * and end in Muutettu, which notifies the owner and rebuilds the view. UpdateEhdot refills the
 * list box, and EnabloiOikeudet shows the selected rule's texts and sets the buttons. The item
 * numbers are indexes into FSaannot, so the box must be rebuilt after a change before they are
 * used again.
 */
#include "registry/webforms/KasittelysaantoRuutu.h"

#include <QScopeGuard>
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "controls/CliGfxUtils.h"
#include "controls/HakuriviAsText.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/memoform.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/search/hakuform.h"
#include "registry/webforms/LomakeEditori.h"

// While a command runs, the card editor of a web-form editor that owns the
// frame keeps its card.
class TKasittelySaantoFrame::TSaantoLukko {
 public:
  // For any other owner FEdit stays null and the lock does nothing.
  explicit TSaantoLukko(TKasittelySaantoFrame* Frame) {
    if (auto* ed = dynamic_cast<TLomakeEditori*>(Frame->Owner())) FEdit = ed->henkedit();
    if (FEdit) FEdit->SetEstaVapautus(true);
  }
  ~TSaantoLukko() {
    // Sets false instead of an earlier value, so two locks on one editor must not overlap.
    if (FEdit) FEdit->SetEstaVapautus(false);
  }
  TSaantoLukko(const TSaantoLukko&) = delete;
  TSaantoLukko& operator=(const TSaantoLukko&) = delete;

 private:
  THenkEdit* FEdit = nullptr;
};

namespace {

// Takes coordinates at the design size and scales them. Anchored to the bottom, the text keeps its
// height while the list above takes up a change of the frame's height.
TStaticText* SaantoTeksti(TWinControl* Omistaja, const char* Nimi, int Top, int Height) {
  auto* t = new TStaticText(Omistaja);
  t->SetName(QString::fromLatin1(Nimi));
  t->SetParent(Omistaja);
  t->SetAutoSize(false);
  t->SetBounds(ScaleByDpi(5), ScaleByDpi(Top), ScaleByDpi(315), ScaleByDpi(Height));
  t->SetColor(clWhite);
  // A sunken edge shades its upper and left sides and lights the lower and
  // right ones: on the white conditions page of the web-form editor the
  // light sides are white on white, and the texts show half a frame.
  t->SetBorderStyle(sbsSunken);
  // Rule texts may contain an ampersand, which is to appear as written.
  t->SetShowAccelChar(false);
  t->SetAnchors(TAnchors{akLeft, akRight, akBottom});
  return t;
}

TButton* SaantoNappi(TWinControl* Omistaja, const char* Nimi, int Left, int Top, int Width, int Height,
                     TAnchors Anchors) {
  auto* b = new TButton(Omistaja);
  b->SetName(QString::fromLatin1(Nimi));
  b->SetParent(Omistaja);
  b->SetBounds(ScaleByDpi(Left), ScaleByDpi(Top), ScaleByDpi(Width), ScaleByDpi(Height));
  b->SetAnchors(Anchors);
  return b;
}

}  // namespace

TKasittelySaantoFrame::TKasittelySaantoFrame(TComponent* AOwner) : TPanel(AOwner) {
  SetName(QStringLiteral("SaantoFrame"));
  SetBevelOuter(bvNone);
  SetShowCaption(false);
  SetBounds(0, 0, ScaleByDpi(378), ScaleByDpi(244));
  SaannotGrp = new TGroupBox(this);
  SaannotGrp->SetName(QStringLiteral("SaannotGrp"));
  SaannotGrp->SetParent(this);
  SaannotGrp->SetBounds(0, 0, ScaleByDpi(378), ScaleByDpi(244));
  SaannotGrp->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  // From here on Resize reaches UpdateEhdot and so EnabloiOikeudet, which uses the texts and
  // buttons made below; the frame must keep its size until they exist.
  KasSaannotLst = new TNumListBox(SaannotGrp);
  KasSaannotLst->SetName(QStringLiteral("KasSaannotLst"));
  KasSaannotLst->SetParent(SaannotGrp);
  KasSaannotLst->SetBounds(ScaleByDpi(5), ScaleByDpi(6), ScaleByDpi(368), ScaleByDpi(115));
  KasSaannotLst->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  KasSaannotLst->OnClick = [this](TObject*) { EnabloiOikeudet(); };
  HakuStxt = SaantoTeksti(SaannotGrp, "HakuStxt", 126, 18);
  HakuStxt->OnDblClick = [this](TObject* S) { HakuStxtDblClick(S); };
  OhjeStxt = SaantoTeksti(SaannotGrp, "OhjeStxt", 147, 64);
  OhjeStxt->OnDblClick = [this](TObject* S) { OhjeStxtDblClick(S); };
  MuutaHakuBtn = SaantoNappi(SaannotGrp, "MuutaHakuBtn", 323, 126, 50, 19, TAnchors{akRight, akBottom});
  MuutaHakuBtn->OnClick = [this](TObject* S) { HakuStxtDblClick(S); };
  MuutaOhjeBtn = SaantoNappi(SaannotGrp, "MuutaOhjeBtn", 323, 147, 50, 19, TAnchors{akRight, akBottom});
  MuutaOhjeBtn->OnClick = [this](TObject* S) { OhjeStxtDblClick(S); };
  PoistaBtn = SaantoNappi(SaannotGrp, "PoistaBtn", 5, 215, 75, 25, TAnchors{akLeft, akBottom});
  PoistaBtn->OnClick = [this](TObject* S) { PoistaBtnClick(S); };
  LisaaBtn = SaantoNappi(SaannotGrp, "LisaaBtn", 84, 215, 75, 25, TAnchors{akLeft, akBottom});
  LisaaBtn->OnClick = [this](TObject* S) { LisaaBtnClick(S); };
  Constraints().SetMinWidth(ScaleByDpi(245));
  Constraints().SetMinHeight(ScaleByDpi(180));
  LokalisoiFrame();
  EnabloiOikeudet();
}

void TKasittelySaantoFrame::LokalisoiFrame() {
  MuutaHakuBtn->SetCaption(LocText(53, QStringLiteral("Muuta")));
  MuutaOhjeBtn->SetCaption(LocText(53, QStringLiteral("Muuta")));
  PoistaBtn->SetCaption(LocText(3, QStringLiteral("Poista")));
  LisaaBtn->SetCaption(LocText(25, QStringLiteral("Lisää")));
}

// Keeps the pointer and edits through it, so the list must outlive its use here. Null gives an
// empty view.
void TKasittelySaantoFrame::SetKasittelySaannot(TSelkarSaantoList* Value) {
  FSaannot = Value;
  UpdateEhdot();
}

void TKasittelySaantoFrame::UpdateEhdot() {
  // A call that arrives during the rebuild is dropped; nested, it would clear and refill a list
  // that is half filled.
  if (FPaivittaa) return;
  {
    FPaivittaa = true;
    KasSaannotLst->SetEnabled(false);
    // Also when the rebuild fails: a list left disabled and flagged would
    // never be rebuilt again.
    const auto valmis = qScopeGuard([this] {
      KasSaannotLst->SetEnabled(true);
      FPaivittaa = false;
    });
    // The selection is kept by position: when the middle one of three rules is deleted, the rule
    // after it moves to index 1 and is selected; when the last one is deleted, nothing is.
    const int valittu = KasSaannotLst->ItemIndex();
    KasSaannotLst->Clear();
    // The count decides how wide names may be. At scale 1 and a list of 368 by 115, eight rules
    // need 8 * 14 - 3 = 109 and names get 362; ten need 137, so names get 345.
    const int lkm = FSaannot ? FSaannot->Count() : 0;
    // Room for a scroll bar when the rules do not fit.
    const int leveys = lkm * ScaleByDpi(14) - 3 > KasSaannotLst->Height() ? KasSaannotLst->Width() - ScaleByDpi(23)
                                                                           : KasSaannotLst->Width() - ScaleByDpi(6);
    TCanvas* kangas = KasSaannotLst->Canvas();
    kangas->SetFont(*KasSaannotLst->Font());
    // Each item carries its rule's index, which the commands read back through GetNum. The width
    // is kept at 1 or more for a very narrow list.
    for (int i = 0; i < lkm; ++i)
      KasSaannotLst->AddItem(EllipsisText(kangas, FSaannot->Saanto(i)->Nimi(), std::max(leveys, 1), true, 1), i);
    if (valittu >= 0 && valittu < lkm) KasSaannotLst->SetItemIndex(valittu);
  }
  EnabloiOikeudet();
}

// Turns the selected item into a rule, or null when nothing is selected or the index is out of
// range; null clears both texts and disables the buttons that act on a rule.
void TKasittelySaantoFrame::EnabloiOikeudet() {
  const int i = KasSaannotLst->ItemIndex();
  const int32_t nro = i >= 0 ? KasSaannotLst->GetNum(i) : -1;
  const TSaantoMaaritys* s = FSaannot && nro >= 0 && nro < FSaannot->Count() ? FSaannot->Saanto(nro) : nullptr;
  MuutaHakuBtn->SetEnabled(s);
  MuutaOhjeBtn->SetEnabled(s);
  PoistaBtn->SetEnabled(s);
  HakuStxt->SetCaption(s ? KannanHakuriviAsText(FKanta, s->Koodi()) : QString());
  OhjeStxt->SetCaption(s ? s->Ohje() : QString());
}

void TKasittelySaantoFrame::Resize() {
  TPanel::Resize();
  // The constructor sizes the frame before the list exists.
  if (KasSaannotLst) UpdateEhdot();
}

namespace {

// Owned by the form the frame is on, so that they are centred over it.
TComponent* DialoginOmistaja(TControl* Frame) {
  TCustomForm* f = GetParentForm(Frame);
  return f ? static_cast<TComponent*>(f) : Frame;
}

}  // namespace

// Returns the edited text, or Haku unchanged on cancel. The text alone cannot show a cancel, so
// FOkClicked records it for LisaaBtnClick.
QString TKasittelySaantoFrame::EditHaku(const QString& Haku) {
  THakuRuutu r(DialoginOmistaja(this));
  r.SetCaption(LocText(2643, QStringLiteral("Tarkistussäännön määritys")));
  r.SetShowArkistoKentta(true);
  r.SetKanta(FKanta);
  r.SetVakiot(TVakiot{1, 12, 13, 17, 18});
  r.SetRuutuTyyppi(rtHaku);
  r.SetHakuRivi(Haku);
  r.SetPosition(poOwnerFormCenter);
  r.ShowModal();
  FOkClicked = r.ClickedOk();
  return FOkClicked ? r.HakuRivi() : Haku;
}

QString TKasittelySaantoFrame::EditOhje(const QString& Ohje) {
  TMemoFrm m(DialoginOmistaja(this));
  m.SetCaption(LocText(2642, QStringLiteral("Tarkistussäännön ohje")));
  m.SetTeksti(Ohje);
  m.SetPosition(poOwnerFormCenter);
  return m.ShowModal() == mrOk ? m.SafeTeksti() : Ohje;
}

void TKasittelySaantoFrame::Muutettu() {
  if (OnSaannotChange) OnSaannotChange(this);
  UpdateEhdot();
}

// Asks for the search, then the instruction, and adds the rule when both are filled. Until then
// the unique_ptr owns it, so an early return frees it.
void TKasittelySaantoFrame::LisaaBtnClick(TObject*) {
  if (!FSaannot) return;
  TSaantoLukko lukko(this);
  auto uusi = std::make_unique<TSaantoMaaritys>();
  uusi->SetKoodi(EditHaku(QString()));
  if (!FOkClicked) return;
  const QString virhe = LocText(2640, QStringLiteral("Virheellinen määritys"));
  if (uusi->Koodi().isEmpty()) {
    ShowMessageBox(LocText(2639, QStringLiteral("Tarkistussäännön määritys ei saa olla tyhjä.")), virhe, MB_OK);
    return;
  }
  // An empty or cancelled instruction leads to a question: yes drops the new rule, no asks again.
  // The check for a terminating application keeps the loop from asking on while the program
  // closes.
  while (uusi->Ohje().isEmpty()) {
    if (Application && Application->Terminated()) return;
    uusi->SetOhje(EditOhje(uusi->Ohje()));
    if (!uusi->Ohje().isEmpty()) break;
    if (ShowMessageBox(LocText(2641, QStringLiteral("Tarkistussäännön ohje ei saa olla tyhjä. Poistetaanko määritys?")),
                       virhe, MB_YESNO) == IDYES)
      return;
  }
  // From here the list holds the rule, and PoistaBtnClick takes it back on removal.
  FSaannot->Add(uusi.release());
  Muutettu();
}

void TKasittelySaantoFrame::PoistaBtnClick(TObject*) {
  const int i = KasSaannotLst->ItemIndex();
  const int32_t nro = i >= 0 ? KasSaannotLst->GetNum(i) : -1;
  if (!FSaannot || nro < 0 || nro >= FSaannot->Count()) return;
  TSaantoLukko lukko(this);
  // Ownership is taken before Delete, after which nro no longer names this rule. The object is
  // freed when the function ends, after Muutettu has rebuilt the view without it.
  std::unique_ptr<TSaantoMaaritys> poistettu(FSaannot->Saanto(nro));
  FSaannot->Delete(nro);
  Muutettu();
}

void TKasittelySaantoFrame::HakuStxtDblClick(TObject*) {
  const int i = KasSaannotLst->ItemIndex();
  const int32_t nro = i >= 0 ? KasSaannotLst->GetNum(i) : -1;
  if (!FSaannot || nro < 0 || nro >= FSaannot->Count()) return;
  TSaantoLukko lukko(this);
  TSaantoMaaritys* s = FSaannot->Saanto(nro);
  const QString haku = EditHaku(s->Koodi());
  // Cancel gives back the old text, so it ends here too, without a change notice; an emptied
  // search leaves the rule as it was.
  if (haku.isEmpty() || haku == s->Koodi()) return;
  s->SetKoodi(haku);
  Muutettu();
}

void TKasittelySaantoFrame::OhjeStxtDblClick(TObject*) {
  const int i = KasSaannotLst->ItemIndex();
  const int32_t nro = i >= 0 ? KasSaannotLst->GetNum(i) : -1;
  if (!FSaannot || nro < 0 || nro >= FSaannot->Count()) return;
  TSaantoLukko lukko(this);
  TSaantoMaaritys* s = FSaannot->Saanto(nro);
  const QString ohje = EditOhje(s->Ohje());
  // An instruction cannot be emptied here, which keeps the rule LisaaBtnClick sets for new ones.
  if (ohje.isEmpty() || ohje == s->Ohje()) return;
  s->SetOhje(ohje);
  Muutettu();
}

// ---------------------------------------------------------------------------
// The window

TKasittelysaantoRuutu::TKasittelysaantoRuutu(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("KasittelysaantoRuutu"));
  SetCaption(LocText(5825, QStringLiteral("Tarkistussäännöt")));
  SetClientWidth(ScaleByDpi(415));
  SetClientHeight(ScaleByDpi(277));
  Constraints().SetMinWidth(ScaleByDpi(245));
  Constraints().SetMinHeight(ScaleByDpi(180));
  SaantoPanel = new TPanel(this);
  SaantoPanel->SetName(QStringLiteral("SaantoPanel"));
  SaantoPanel->SetParent(this);
  SaantoPanel->SetBevelOuter(bvNone);
  SaantoPanel->SetShowCaption(false);
  SaantoPanel->SetBounds(ScaleByDpi(4), ScaleByDpi(4), ScaleByDpi(415 - 8), ScaleByDpi(277 - 41));
  SaantoPanel->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  // The owner is this window and not a TLomakeEditori, so TSaantoLukko finds no card editor to
  // hold here.
  SaantoFrame = new TKasittelySaantoFrame(this);
  SaantoFrame->SetParent(SaantoPanel);
  SaantoFrame->SetAlign(alClient);
  SuljeBtn = new TButton(this);
  SuljeBtn->SetName(QStringLiteral("SuljeBtn"));
  SuljeBtn->SetParent(this);
  SuljeBtn->SetCaption(LocText(4, QStringLiteral("Sulje")));
  // Closing undoes nothing: changes have already gone into the caller's list.
  SuljeBtn->SetModalResult(mrOk);
  SuljeBtn->SetCancel(true);
  SuljeBtn->SetBounds(ScaleByDpi(415 - 83), ScaleByDpi(277 - 33), ScaleByDpi(75), ScaleByDpi(25));
  SuljeBtn->SetAnchors(TAnchors{akRight, akBottom});
}

void TKasittelysaantoRuutu::Resize() {
  TForm::Resize();
  // The size calls in the constructor come before the frame exists.
  if (SaantoFrame) SaantoFrame->UpdateEhdot();
}

void TKasittelysaantoAvaaja::MuokkaaSaantoja(TCustomForm* Editori, TKanta* Kanta, TSelkarSaantoList* Saannot,
                                            const QString& Otsikko) {
  std::unique_ptr<TKasittelysaantoRuutu> ruutu(new TKasittelysaantoRuutu(Editori));
  ruutu->SetCaption(Otsikko);
  // The database is set first because SetKasittelySaannot refreshes the view, which renders search
  // texts with it. The window is destroyed on return, while the edited rules stay with the caller.
  ruutu->SaantoFrame->SetKanta(Kanta);
  ruutu->SaantoFrame->SetKasittelySaannot(Saannot);
  ruutu->SetPosition(poOwnerFormCenter);
  ruutu->ShowModal();
}
