/*
 * Lists colour settings, resources and types with their colours and passes a wish to change one to
 * the owner through OnChangeColor. The owner knows a row as a void pointer: RiviOlio turns it into
 * the grid's object and OwnerOlio turns it back, so the two have to match. Most grids use the
 * owner's objects as rows, while the settings grid wraps each setting in a TVariRivi.
 * ValitutOliotBuffer and SetValitutOliotBuffer store the selection as indexes, so it can be
 * restored after the rows have been filled again.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlVarit.h"

#include <QtEndian>

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "platform/ComCtrls.h"
#include "vakri/views/VakriHost.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriVarit.h"

namespace {

// The setting behind a row, or null when the row is no TVariRivi. The shared code uses this to
// tell the settings grid's rows from resources and types.
TVakriVari* AsetusRivi(TObject* O) {
  auto* r = dynamic_cast<TVariRivi*>(O);
  return r ? r->Vari() : nullptr;
}

}  // namespace

TColor TVariAsetusSarake::TaustaVari(TObject* Olio) {
  // A setting's colour may be a symbolic system colour, so it is resolved to RGB. Rows that hold
  // no setting take the base column's colour.
  if (TVakriVari* v = AsetusRivi(Olio)) return ColorToRGB(v->FColor);
  return TVariSarake::TaustaVari(Olio);
}

// ---- the base

TVariTiedotCtrl::TVariTiedotCtrl(TComponent* AOwner) : TCustomRyhCtrl(AOwner) {
  CreateMenus();
  auto* s = new TVariAsetusSarake;
  s->SetAllowSelect(true);
  s->SetEditMode(editVari);
  s->SetNoAutoSize(true);
  // The colour takes place 0 and the derived grids number their columns from 1. It is also the
  // name column until their constructors choose another.
  s->SetPaikkaNro(0);
  FVariSarake = AddSarake(s, LocText(3534, QStringLiteral("Väri")), ScaleByDpi(35));
  SetNimiSarake(FVariSarake);
  // A colour cell's edit asks the owner, as the menu does.
  SetOverrideOikeudet(false);
}

TVariTiedotCtrl::~TVariTiedotCtrl() = default;

void TVariTiedotCtrl::CreateMenus() {
  // A second call keeps the existing menu and its handlers.
  if (FMainMenu) return;
  // The grid's own items are not offered here: only the colour change.
  FMainMenu = new TPopupMenu(this);
  FMuutaVariItem = new TMenuItem(FMainMenu);
  FMuutaVariItem->SetCaption(LocText(3533, QStringLiteral("Muuta väriä...")));
  FMuutaVariItem->OnClick = [this](TObject* S) { MuutaVariClick(S); };
  FMainMenu->Items()->Add(FMuutaVariItem);
  // The right is asked each time the menu opens, so a change of user shows at once. Without a user
  // the item is disabled.
  FMainMenu->OnPopup = [this](TObject*) {
    TVakriUser* u = VakriUser();
    FMuutaVariItem->SetEnabled(u && u->Sallittu(12));
  };
}

// Without a selected row there is nothing to recolour and no menu appears. Popup wants screen
// coordinates, while the click comes in the grid's own.
void TVariTiedotCtrl::SarakeRightClick(TRyhSarake*, TObject*, int X, int Y) {
  if (ValitutOliot()->Count() == 0 || !FMainMenu) return;
  const TPoint p = ClientToScreen(TPoint(X, Y));
  FMainMenu->Popup(p.X, p.Y);
}

void TVariTiedotCtrl::OikeaKlikkaus(int X, int Y) { SarakeRightClick(nullptr, OlioAt(Y), X, Y); }

// A setting closed to users stops here with a message, except in admin mode. Resource and type
// rows give no setting and go straight to the owner.
void TVariTiedotCtrl::MuutaVariClick(TObject*) {
  if (TVakriVari* v = AsetusRivi(SelectedOlio()); v && !v->FEnabled && !VakriHostAdminMode()) {
    ShowOptionMessage(LocText(3264, QStringLiteral("Tätä värimääritystä käyttäjä ei voi itse muuttaa.")),
                      LocText(3263, QStringLiteral("Vakrin värit")), nullptr, 0, false, 32516, Screen->ActiveForm());
    return;
  }
  if (OnChangeColor) OnChangeColor(this);
}

// Takes the highlighted row, or the first selected one if none is highlighted. Rows that are not
// settings, and the case of no row at all, go to the base class.
void TVariTiedotCtrl::MuutaVari(TObject* Sender) {
  TObject* kohde = KorostettuOlio();
  if (!kohde && ValitutOliot()->Count() > 0) kohde = static_cast<TObject*>(ValitutOliot()->Items(0));
  if (!AsetusRivi(kohde)) {
    TCustomRyhCtrl::MuutaVari(Sender);
    return;
  }
  // The owner changes the selected settings: a pressed one outside the
  // selection is changed alone.
  if (ValitutOliot()->IndexOf(kohde) < 0) SetSelectedOlio(kohde);
  MuutaVariClick(Sender);
}

// The pointer is first cast back to TVakriBaseClass, the type it had before it became void. Going
// straight to TObject could give a wrong address.
TObject* TVariTiedotCtrl::RiviOlio(void* Olio) { return static_cast<TObject*>(static_cast<TVakriBaseClass*>(Olio)); }

void TVariTiedotCtrl::LisaaRivi(void* Olio, int Rivi) { AddOlio(RiviOlio(Olio), Rivi); }

// Jata is passed on to Clear, with a negative value taken as 0.
void TVariTiedotCtrl::TyhjaaRivit(int Jata) { Clear(Jata < 0 ? 0 : Jata); }

// Gives back the owner's pointer, not the grid's row object. A row number outside the list gives
// null.
void* TVariTiedotCtrl::Olio(int Rivi) const {
  if (Rivi < 0 || Rivi >= Oliot()->Count()) return nullptr;
  return OwnerOlio(static_cast<TObject*>(Oliot()->Items(Rivi)));
}

bool TVariTiedotCtrl::Selected(int Rivi) const {
  if (Rivi < 0 || Rivi >= Oliot()->Count()) return false;
  return ValitutOliot()->IndexOf(Oliot()->Items(Rivi)) >= 0;
}

// The present selection is copied, changed by one row and set as a whole. A row already in the
// wanted state causes no selection change.
void TVariTiedotCtrl::SetSelected(int Rivi, bool Value) {
  if (Rivi < 0 || Rivi >= Oliot()->Count() || Selected(Rivi) == Value) return;
  TSafeTList l;
  for (int i = 0; i < ValitutOliot()->Count(); ++i) l.Add(ValitutOliot()->Items(i));
  if (Value)
    l.Add(Oliot()->Items(Rivi));
  else
    l.Remove(Oliot()->Items(Rivi));
  SetValitutOliot(&l);
}

std::vector<void*> TVariTiedotCtrl::ValitutRivit() const {
  // In row order, as the rows show them.
  std::vector<void*> v;
  for (int i = 0; i < Oliot()->Count(); ++i)
    if (Selected(i)) v.push_back(Olio(i));
  return v;
}

// Asetus must tell the true type behind the pointer, since a void pointer cannot be checked at run
// time. The callers get it from the class of the grid.
static int32_t RivinIdx(void* Olio, bool Asetus) {
  if (Asetus) return static_cast<TVakriVari*>(Olio)->FIdx;
  return static_cast<int32_t>(static_cast<TVakriBaseClass*>(Olio)->Idx());
}

// Four little-endian bytes for each selected row, in row order. Indexes 1 and 258 give 01 00 00 00
// 02 01 00 00.
QByteArray TVariTiedotCtrl::ValitutOliotBuffer() const {
  const bool asetus = dynamic_cast<const TYleisetVariTiedotCtrl*>(this) != nullptr;
  QByteArray b;
  for (void* o : ValitutRivit()) {
    char c[4];
    qToLittleEndian<int32_t>(RivinIdx(o, asetus), c);
    b.append(c, 4);
  }
  return b;
}

// Replaces the whole selection with the rows whose index is in the buffer. Indexes with no row are
// passed over, an empty buffer clears the selection, and an incomplete tail is ignored: 10 bytes
// give two indexes.
void TVariTiedotCtrl::SetValitutOliotBuffer(const QByteArray& Buf) {
  const bool asetus = dynamic_cast<const TYleisetVariTiedotCtrl*>(this) != nullptr;
  std::vector<int32_t> idxt;
  for (qsizetype i = 0; i + 4 <= Buf.size(); i += 4) idxt.push_back(qFromLittleEndian<int32_t>(Buf.constData() + i));
  TSafeTList l;
  for (int i = 0; i < Oliot()->Count(); ++i)
    if (std::find(idxt.begin(), idxt.end(), RivinIdx(Olio(i), asetus)) != idxt.end()) l.Add(Oliot()->Items(i));
  SetValitutOliot(&l);
}

// A listed row is found by the owner's pointer and asked through its own row object. For a pointer
// that is not listed, RiviOlio supplies the object.
TColor TVariTiedotCtrl::OlionVari(void* Olio) {
  for (int i = 0; i < Oliot()->Count(); ++i)
    if (this->Olio(i) == Olio) return FVariSarake->TaustaVari(static_cast<TObject*>(Oliot()->Items(i)));
  return FVariSarake->TaustaVari(RiviOlio(Olio));
}

// ---- resources and types

TResurssiVariTiedotCtrl::TResurssiVariTiedotCtrl(TComponent* AOwner) : TVariTiedotCtrl(AOwner) {
  auto* lyh = new TLyhenneSarake;
  lyh->SetAllowSelect(true);
  lyh->SetPaikkaNro(1);
  SetSortSarake(AddSarake(lyh, LocText(197, QStringLiteral("Lyh.")), ScaleByDpi(50)));
  auto* nimi = new TCaptionSarake;
  nimi->SetAllowSelect(true);
  nimi->SetPaikkaNro(2);
  SetNimiSarake(AddSarake(nimi, LocText(8, QStringLiteral("Opettaja")), ScaleByDpi(150)));
  SetMultiSelect(true);
}

// The starting colour for a change, taken from the first selected row. An object with no colours
// of its own gets the default its kind is drawn with: the reserved background for placement types,
// the ordinary one for others and for an empty selection.
TColor TResurssiVariTiedotCtrl::MuutettavaColor() {
  TObject* o = ValitutOliot()->Count() > 0 ? static_cast<TObject*>(ValitutOliot()->Items(0)) : nullptr;
  if (auto* r = dynamic_cast<TCustomResurssi*>(o); r && r->VaritMaaritelty()) return r->GetVari(1, VakriVarit().clSijoitusTausta);
  // The settings window lists types in this grid too.
  if (auto* t = dynamic_cast<TVakriTyypitys*>(o); t && t->VaritMaaritelty()) return t->GetVari(1, VakriVarit().clSijoitusTausta);
  if (dynamic_cast<TSijoitusTyyppi*>(o)) return VakriVarit().clSijoitusTaustaVarattu;
  return VakriVarit().clSijoitusTausta;
}

// ---- course types and placement types

TColor TTyypitVariTiedotCtrl::MuutettavaColor() {
  TObject* o = ValitutOliot()->Count() > 0 ? static_cast<TObject*>(ValitutOliot()->Items(0)) : nullptr;
  if (auto* t = dynamic_cast<TVakriTyypitys*>(o); t && t->VaritMaaritelty())
    return t->GetVari(1, VakriVarit().clSijoitusTaustaVarattu);
  return VakriVarit().clSijoitusTaustaVarattu;
}

TSijoitusTyyppiVariTiedotCtrl::TSijoitusTyyppiVariTiedotCtrl(TComponent* AOwner) : TTyypitVariTiedotCtrl(AOwner) {
  auto* lyh = new TLyhenneSarake;
  lyh->SetAllowSelect(true);
  lyh->SetPaikkaNro(1);
  SetSortSarake(AddSarake(lyh, LocText(84, QStringLiteral("Lyhenne")), ScaleByDpi(150)));
  auto* nimi = new TCaptionSarake;
  nimi->SetAllowSelect(true);
  nimi->SetPaikkaNro(2);
  SetNimiSarake(AddSarake(nimi, LocText(7, QStringLiteral("Nimi")), ScaleByDpi(200)));
  SetMultiSelect(true);
}

TKurssiTyyppiVariTiedotCtrl::TKurssiTyyppiVariTiedotCtrl(TComponent* AOwner) : TTyypitVariTiedotCtrl(AOwner) {
  auto* nimi = new TCaptionSarake;
  nimi->SetAllowSelect(true);
  nimi->SetPaikkaNro(1);
  SetNimiSarake(AddSarake(nimi, LocText(7, QStringLiteral("Nimi")), ScaleByDpi(200)));
  // With no abbreviation column here, the name serves for sorting too.
  SetSortSarake(NimiSarake());
  SetMultiSelect(true);
}

// ---- the program's colour settings

TYleisetVariTiedotCtrl::TYleisetVariTiedotCtrl(TComponent* AOwner) : TVariTiedotCtrl(AOwner) {
  auto* nakyma = new TVariNakymaSarake;
  nakyma->SetAllowSelect(true);
  nakyma->SetPaikkaNro(1);
  SetSortSarake(AddSarake(nakyma, LocText(3524, QStringLiteral("Näkymä")), ScaleByDpi(100)));
  auto* tyyppi = new TVariTyyppiSarake;
  tyyppi->SetAllowSelect(true);
  tyyppi->SetPaikkaNro(2);
  AddSarake(tyyppi, LocText(51, QStringLiteral("Tyyppi")), ScaleByDpi(60));
  auto* selite = new TVariSeliteSarake;
  selite->SetAllowSelect(true);
  selite->SetPaikkaNro(3);
  SetNimiSarake(AddSarake(selite, LocText(89, QStringLiteral("Selite")), ScaleByDpi(310)));
}

TColor TYleisetVariTiedotCtrl::MuutettavaColor() {
  // Without a selection, or with a row that no longer has a setting, the answer is 0.
  if (ValitutOliot()->Count() == 0) return 0;
  TVakriVari* v = AsetusRivi(static_cast<TObject*>(ValitutOliot()->Items(0)));
  return v ? v->FColor : 0;
}

// A setting already among the rows keeps its wrapper, so the selection and the row list go on
// pointing to the same object. Otherwise a new one is made; FRivit owns it and the grid holds a
// bare pointer.
TObject* TYleisetVariTiedotCtrl::RiviOlio(void* Olio) {
  auto* v = static_cast<TVakriVari*>(Olio);
  for (const auto& r : FRivit)
    if (r->Vari() == v && Oliot()->IndexOf(r.get()) >= 0) return r.get();
  FRivit.push_back(std::make_unique<TVariRivi>(v));
  return FRivit.back().get();
}

// The base call comes first, since what is left in Oliot() then tells which rows went. Those are
// dropped from the selection before they are detached, so no selected row is left without its
// setting.
void TYleisetVariTiedotCtrl::TyhjaaRivit(int Jata) {
  TVariTiedotCtrl::TyhjaaRivit(Jata);
  // Rows that left keep no setting: the settings are freed on refresh.
  TSafeTList valitut;
  for (int i = 0; i < ValitutOliot()->Count(); ++i)
    if (Oliot()->IndexOf(ValitutOliot()->Items(i)) >= 0) valitut.Add(ValitutOliot()->Items(i));
  if (valitut.Count() != ValitutOliot()->Count()) SetValitutOliot(&valitut);
  for (const auto& r : FRivit)
    if (Oliot()->IndexOf(r.get()) < 0) r->Irrota();
}

void* TYleisetVariTiedotCtrl::OwnerOlio(TObject* Rivi) const { return AsetusRivi(Rivi); }

// ---- colour-setting columns

TVariNakymaSarake::TVariNakymaSarake() : FLukko(std::make_unique<TBitmap>()) {
  FLukko->LoadFromResourceName(QStringLiteral("LUKKO"));
  FLukko->SetTransparent(true);
}
// A unique_ptr cannot be copied, so the copied column loads a lock picture of its own.
TVariNakymaSarake::TVariNakymaSarake(const TVariNakymaSarake& Lahde)
    : TInfoSarake(Lahde), FLukko(std::make_unique<TBitmap>()) {
  FLukko->LoadFromResourceName(QStringLiteral("LUKKO"));
  FLukko->SetTransparent(true);
}
TVariNakymaSarake::~TVariNakymaSarake() = default;

QString TVariNakymaSarake::GetInfo(TObject* Olio) {
  TVakriVari* v = AsetusRivi(Olio);
  return v ? v->FIkkuna : QString();
}
QString TVariNakymaSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

void TVariNakymaSarake::PaintOlio(TObject* Olio) {
  TCanvas* c = RiviCanvas();
  const QString teksti = GetInfo(Olio);
  int margin = MarginLeft(Olio);
  c->Font()->SetSize(FontSize(teksti, margin));
  c->Font()->SetStyle(FontStyle(Olio));
  c->Font()->SetColor(TekstiVari(Olio));
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(TaustaVari(Olio));
  const int y = MarginTop();
  c->FillRect(SoluRect());
  // The lock is drawn after the fill, which would otherwise cover it. The text area starts 8
  // pixels to the right of the lock's left edge with or without a lock, so the texts line up: with
  // FLeft 100 the lock is at 103 and the text at 113.
  if (TVakriVari* v = AsetusRivi(Olio); v && !v->FEnabled) c->Draw(FLeft + 3, y + 3, FLukko.get());
  c->TextRect(TRect(FLeft + 11, y, FLeft + FWidth, y + RiviKorkeus()), FLeft + 13, y, teksti);
  // The style is put back so that a bold or other style does not carry over to what is drawn next
  // on the row's canvas.
  c->Font()->SetStyle({});
}

QString TVariTyyppiSarake::GetInfo(TObject* Olio) {
  TVakriVari* v = AsetusRivi(Olio);
  return v ? v->FTyyppi : QString();
}
QString TVariTyyppiSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

QString TVariSeliteSarake::GetInfo(TObject* Olio) {
  // The caption comes from the setting, as the wrapper row is not the object that is described.
  // Other rows use the ordinary caption.
  if (TVakriVari* v = AsetusRivi(Olio)) return v->Caption();
  return TCaptionSarake::GetInfo(Olio);
}

// Any kind not named here gets the resource grid, which can also show types. Sort pictures are
// added only to a header that has none.
TVariTiedotLista* LuoVariTiedotCtrl(TComponent* Owner, TVariListaLaji Laji) {
  TVariTiedotCtrl* g = nullptr;
  if (Laji == vllYleiset)
    g = new TYleisetVariTiedotCtrl(Owner);
  else if (Laji == vllKurssiTyypit)
    g = new TKurssiTyyppiVariTiedotCtrl(Owner);
  else if (Laji == vllSijoitusTyypit)
    g = new TSijoitusTyyppiVariTiedotCtrl(Owner);
  else
    g = new TResurssiVariTiedotCtrl(Owner);
  // Both windows that show these lists sort them by a header click.
  if (THeaderControl* h = g->Header(); h && !h->Images()) h->SetImages(CreateSortImageList(g));
  return g;
}
