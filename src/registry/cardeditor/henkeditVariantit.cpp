// The card editor as its hosts use it: the register windows' editor, the
// grade-entry editor of the study-record tabs and its verbal-assessment
// variant.
#include <algorithm>
#include <memory>
#include <vector>

#include "controls/LargeFonts.h"
#include "controls/skctrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsSumma.h"
#include "platform/Controls.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "registry/cardeditor/henkedit.h"
#include "session/clioikeudet.h"

// ---------------------------------------------------------------------------
// TRekisteriHenkEdit

TScrollBox* TRekisteriHenkEdit::FindPage(const QString& Name, bool LuoUusi) {
  return THenkEdit::FindPage(Name, LuoUusi);
}

// The base class sets up the menu first; outside edit mode its result is left alone, so the copy
// items are decided here only while a card is being edited.
void TRekisteriHenkEdit::MenuPopup(TObject* Sender) {
  THenkEdit::MenuPopup(Sender);
  if (!FEditMode) return;
  TCaptionControl* c = FPopCtrl;
  if (FSiirtoMenu) FSiirtoMenu->SetEnabled(c != nullptr);
  // Both copy items start disabled and are enabled only by the branches below, so an early return
  // leaves them off.
  if (FKopioitavissaMenuItem) FKopioitavissaMenuItem->SetEnabled(false);
  if (FKaikkiKopioitaviksiItem) FKaikkiKopioitaviksiItem->SetEnabled(false);
  // A key code is made for each card: it is never copied to another.
  const bool avainkoodi = dynamic_cast<TQuorEdit*>(c) && (c->Kentta() == 1046 || c->Kentta() == 1047);
  // The flag on the control itself is cleared before it is read below, and the else branch tests
  // avainkoodi again, so the item is not offered for a key code.
  if (avainkoodi) c->SetKopioitavissa(false);
  if (!c || !FKopioitavissaMenuItem) return;
  if (c->Kopioitavissa()) {
    FKopioitavissaMenuItem->SetEnabled(true);
  } else {
    // Without a register the name is empty, matches neither of the two compared, and both copy
    // items stay disabled.
    const QString kanta = FKanta ? FKanta->Nimi() : QString();
    const bool kopioiva = kanta.compare(QLatin1String("OppHenk"), Qt::CaseInsensitive) == 0 ||
                          kanta.compare(QLatin1String("hakijat"), Qt::CaseInsensitive) == 0;
    if (kopioiva && !dynamic_cast<TQuorSumma*>(c) && !avainkoodi) {
      FKopioitavissaMenuItem->SetEnabled(true);
      if (FKaikkiKopioitaviksiItem) FKaikkiKopioitaviksiItem->SetEnabled(true);
    }
  }
  // Enabled and ticked are separate: a field that may be made copyable but is not yet so shows an
  // enabled item without a tick.
  FKopioitavissaMenuItem->SetChecked(FKopioitavissaMenuItem->Enabled() && c->Kopioitavissa());
}

// ---------------------------------------------------------------------------
// TArvSyottoHenkEdit

TArvSyottoHenkEdit::TArvSyottoHenkEdit(TComponent* AOwner) : THenkEdit(AOwner) {
  OnCheckEnabledSpecial = [this](TCaptionControl* c) { return ArvSyottoEnabledSpecial(c); };
}

// Both arguments are ignored: this editor has one page, made on the first call and returned for
// each later one, whatever name is asked for.
TScrollBox* TArvSyottoHenkEdit::FindPage(const QString&, bool) {
  if (FScrollBox) return FScrollBox;
  FScrollBox = new TScrollBox(this);
  FScrollBox->SetParent(this);
  FScrollBox->SetBounds(0, 0, Width(), Height());
  FScrollBox->SetBorderStyle(bsNone);
  FScrollBox->SetVisible(true);
  FScrollBox->SetEnabled(true);
  FScrollBox->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  // A negative delta scrolls down and a positive one up; zero does nothing and leaves handled as
  // it came.
  FScrollBox->OnMouseWheel = [this](TObject* s, TShiftState sh, int delta, TPoint p, bool& handled) {
    if (delta < 0)
      HiiriRullaAlas(s, sh, p, handled);
    else if (delta > 0)
      HiiriRullaYlos(s, sh, p, handled);
  };
  FScrollBox->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    HandleMouseDown(s, b, sh, x, y);
  };
  KytkeRaahaus(FScrollBox);
  return FScrollBox;
}

QString TArvSyottoHenkEdit::GetHenkEditLinkKanta(int32_t KntNum) {
  switch (KntNum) {
    case 1: return QStringLiteral("Arvosana");
    case 4: return QStringLiteral("KurType");
    case 5: return QStringLiteral("OptHenk");
    case 9: return QStringLiteral("Koulut");
    default: return QString();
  }
}

// Fields 21, 22 and 100 are closed, 50 to 52 follow FLaajennettuMuuArviointi, and the rest are
// open, as is a null control.
bool TArvSyottoHenkEdit::ArvSyottoEnabledSpecial(TCaptionControl* FControl) {
  if (!FControl) return true;
  switch (FControl->Kentta()) {
    case 21:
    case 22:
    case 100: return false;
    case 50:
    case 51:
    case 52: return FLaajennettuMuuArviointi;
    default: return true;
  }
}

// Adds nothing to an empty menu or after another line, so setters can call it freely without a
// leading or doubled separator.
void TArvSyottoHenkEdit::LisaaErotin() {
  TMenuItem* items = FMenu->Items();
  if (items->Count() == 0 || items->Items(items->Count() - 1)->IsLine()) return;
  auto* viiva = new TMenuItem(FMenu);
  viiva->SetCaption(QStringLiteral("-"));
  items->Add(viiva);
}

// The setters append, so the order in which the host calls them is the order in the menu. Null
// clears the stored pointer and adds nothing.
void TArvSyottoHenkEdit::SetAsteikko(TMenuItem* Value) {
  FAsteikkoMnu = Value;
  if (Value) FMenu->Items()->Add(Value);
}

void TArvSyottoHenkEdit::SetKopioiSuoritus(TMenuItem* Value) {
  FCopySuorMenu = Value;
  if (!Value) return;
  LisaaErotin();
  FMenu->Items()->Add(Value);
}

void TArvSyottoHenkEdit::SetLiitaSuoritus(TMenuItem* Value) {
  FPasteSuorMenu = Value;
  if (!Value) return;
  // Copy and paste stand together.
  TMenuItem* items = FMenu->Items();
  // Only the last item is looked at: copy then paste gives line, copy, paste, but an item added
  // between them makes paste start a group of its own.
  const bool kopioPerassa = FCopySuorMenu && items->Count() > 0 && items->Items(items->Count() - 1) == FCopySuorMenu;
  if (!kopioPerassa) LisaaErotin();
  items->Add(Value);
}

void TArvSyottoHenkEdit::SetHaePoissaolot(TMenuItem* Value) {
  FHaePoissaMenu = Value;
  if (!Value) return;
  LisaaErotin();
  FMenu->Items()->Add(Value);
}

void TArvSyottoHenkEdit::MenuPopup(TObject* Sender) {
  THenkEdit::MenuPopup(Sender);
  TCaptionControl* c = dynamic_cast<TCaptionControl*>(FMenu->PopupComponent());
  // Must follow the base call, which would otherwise have the last word on the edit item for
  // fields 1, 4 and 18.
  if (FEditMode && c && FEditMenuItem && (c->Kentta() == 1 || c->Kentta() == 4 || c->Kentta() == 18))
    FEditMenuItem->SetEnabled(false);
  // The host's hook runs last, on the finished menu; it gets null when the menu was not opened on
  // a caption control.
  if (OnShowPopup) OnShowPopup(c);
}

// ---------------------------------------------------------------------------
// TSanlaArvHenkEdit

void TSanlaArvHenkEdit::KenttaNaytetaan(TKenttaMaaritys* Kentta, TAluKentta* AKentta) {
  if (!Kentta || !AKentta) return;
  const int32_t n = Kentta->Numero();
  if (n != 1 && n != 2 && n != 5 && n != 11) return;
  // New records are filled instead of changing the ones passed in, because the place, filter and
  // link set below belong to this view only.
  auto maar = std::make_unique<TKenttaMaaritys>();
  maar->SetKanta(Kentta->Kanta());
  maar->SetMaaritys(Kentta->Maaritys());
  maar->SetNumero(n);
  auto alu = std::make_unique<TAluKentta>();
  alu->SetMaaritys(AKentta->Maaritys());

  // The places are screen pixels; the control scales its layout record,
  // so the record gets them at 96 dpi. Fields 5 and 11 go below the control
  // made last.
  auto alle = [this]() {
    // At 96 dpi a last control at top 10 and 40 high gives 55; on an empty page the result is 5.
    const std::vector<TCaptionControl*> lista = SivunControls(FScrollBox);
    const int alin = lista.empty() ? 0 : lista.back()->Top() + lista.back()->Height();
    return UnscaleByDpi(alin + ScaleByDpi(5));
  };
  switch (n) {
    case 1:
      alu->SetTop(10);
      alu->SetLeft(10);
      alu->SetWidth(200);
      break;
    case 2:
      alu->SetTop(10);
      alu->SetLeft(215);
      alu->SetWidth(100);
      break;
    case 5:
      alu->SetTop(alle());
      alu->SetLeft(10);
      alu->SetWidth(200);
      alu->SetHakuFilter(KorttinumerotHakuriviksi(FSallitutOpet));
      break;
    default:
      alu->SetTop(alle());
      alu->SetLeft(10);
      // The width 305 from left 10 ends at 315, the right edge of field 2 (215 + 100), so the text
      // spans the whole first row.
      alu->SetWidth(305);
      // The assessment text is written, not chosen.
      maar->SetLinkKanta(QString());
      maar->SetLinkMuoto(QString());
      break;
  }
  AddControl(maar.get(), alu.get());
}
