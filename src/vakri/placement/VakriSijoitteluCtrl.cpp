// The placement grid's timetables, construction and geometry, and the
// painted time span and days to repaint.
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/views/VakriTarkistukset.h"
#include "vakri/editor/VakriEditoriForm.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/mover.h"
#include "platform/Timers.h"
#include "print/CellPrint.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaSijVaikeus.h"
#include "vakri/engines/VakriHakijaSijoitukset.h"
#include "vakri/engines/VakriHakijaTuntikaavio.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/VakriSijoitteluCtrlSisainen.h"
#include "vakri/views/VakriSijOliot.h"
#include "vakri/views/VakriSijOrganizer.h"

// A reference and not a copy: the flag behind VainIdenttisetMassana and this member are one
// variable, so a change through either shows in both.
bool& TSijCtrl::MuokkaaVainIdenttisia = VainIdenttisetMassana();

bool TSijCtrl::EditoriAuki() { return Editori() != nullptr; }

bool TSijCtrl::EditoriMuutoksia() { return Editori() && Editori()->IsMuutoksia(); }

// Null both when no editor is open and when the editor has no active bar.
TPalkki* TSijCtrl::EditorinPalkki() { return Editori() ? Editori()->ActivePalkki() : nullptr; }

void TSijCtrl::KysyMassamuokkausTapa(bool& Huomauta) { ::KysyMassamuokkausTapa(Huomauta); }

// ===========================================================================
// TSijLukkariMaalaus
// ===========================================================================

void TSijLukkariMaalaus::Clear() {
  // -1 means not set; with both ends at -1 Kesto gives 0.
  FAlkaa = -1;
  FLoppuu = -1;
}

// Never negative: with the start at 480 and the end still -1 the difference is -481, which becomes
// 0.
int32_t TSijLukkariMaalaus::Kesto() const { return std::max(0, FLoppuu - FAlkaa); }

// A negative minute is ignored and the old start stays. PisteMinuutti answers -1 for a point
// outside the lessons, so a drag that leaves them keeps the last good value.
void TSijLukkariMaalaus::AsetaAlku(int32_t Minuutti) {
  if (Minuutti < 0) return;
  FAlkaa = Minuutti;
  if (SijCtrl) FY1 = SijCtrl->MinuuttiY(Minuutti);
}

void TSijLukkariMaalaus::AsetaLoppu(int32_t Minuutti) {
  if (Minuutti < 0) return;
  FLoppuu = Minuutti;
  if (SijCtrl) FY2 = SijCtrl->MinuuttiY(Minuutti);
}

// The two pixel rows may come in either order. With a 15-minute step, a top inside 8:00-8:15 snaps
// back to 480 and a bottom inside 9:00-9:15 snaps on to 555, so the span covers every step
// touched.
void TSijLukkariMaalaus::Aseta(int32_t AY1, int32_t AY2) {
  if (!SijCtrl) return;
  const int32_t yla = std::min(AY1, AY2);
  const int32_t ala = std::max(AY1, AY2);
  const int32_t x = SijCtrl->PaivaX(SijCtrl->KorostusPaiva());
  AsetaAlku(SijCtrl->PisteMinuutti(x, yla, 1));
  // PisteMinuutti takes 1 as the start edge and any other value, such as 4, as the end edge.
  AsetaLoppu(SijCtrl->PisteMinuutti(x, ala, 4));
}

void TSijLukkariMaalaus::AsetaKlo(int32_t AAlkaa, int32_t ALoppuu) {
  AsetaAlku(std::min(AAlkaa, ALoppuu));
  AsetaLoppu(std::max(AAlkaa, ALoppuu));
}

// Copies the pixel rows as they are, without computing them again. The control is replaced only
// when the source has one.
void TSijLukkariMaalaus::Kloonaa(const TSijLukkariMaalaus* Item) {
  if (!Item) return;
  FAlkaa = Item->FAlkaa;
  FLoppuu = Item->FLoppuu;
  FY1 = Item->FY1;
  FY2 = Item->FY2;
  if (Item->SijCtrl) SijCtrl = Item->SijCtrl;
}

// The value of the painted span for the bar being placed. Work other than teaching counts as
// hours, 90 minutes being 90/60. Teaching adds up the values of the lessons in the span in lesson
// mode and otherwise lets the grid convert the minutes. Without a bar or a grid the result is
// zero.
TMurtoLuku TSijLukkariMaalaus::Vvt() const {
  TPalkki* p = SijCtrl ? SijCtrl->PaallekkaisPalkki() : nullptr;
  if (!p) return MurtoZero();
  if (!p->IsOpetusta()) return MakeMurto(Kesto(), 60, true);
  TSijGrid* g = SijCtrl->Grid() ? SijCtrl->Grid() : (SijCtrl->Koulu() ? SijCtrl->Koulu()->DefaultGrid() : nullptr);
  if (!g) return MurtoZero();
  if (SijCtrl->SijMoodi() == smOppitunti) {
    TMurtoLuku summa = MurtoZero();
    std::unique_ptr<TSafeTList> tunnit = g->GetTunnit(FAlkaa, FLoppuu, SijCtrl->KorostusPaiva());
    for (int i = 0; i < tunnit->Count(); ++i)
      summa = MurtoAdd(summa, static_cast<TSijGridTunti*>(tunnit->Items(i))->Vvt());
    return summa;
  }
  return g->GetMinuuttiVvt(Kesto());
}

// ===========================================================================
// TPiirrettavatPaivat
// ===========================================================================

void TPiirrettavatPaivat::Piirra(int32_t Paiva) {
  // -1 marks the whole week. Days 1 to 7 index the array directly, so slot 0 is not used, and
  // other values are ignored.
  if (Paiva == -1)
    PiirraKaikki();
  else if (Paiva >= 1 && Paiva <= 7)
    FPaivat[static_cast<size_t>(Paiva)] = true;
}

void TPiirrettavatPaivat::Nollaa() {
  FPaivat.fill(false);
  FKaikki = false;
}

// No marked day also means all, so a repaint after Nollaa covers everything. A single marked day
// turns the answer to false unless FKaikki is set.
bool TPiirrettavatPaivat::PiirretaankoKaikki() const {
  if (FKaikki) return true;
  for (int i = 1; i <= 7; ++i)
    if (FPaivat[static_cast<size_t>(i)]) return false;
  return true;
}

bool TPiirrettavatPaivat::IsPiirrettavaPaiva(int32_t Paiva) const {
  if (PiirretaankoKaikki()) return true;
  return Paiva >= 1 && Paiva <= 7 && FPaivat[static_cast<size_t>(Paiva)];
}

// Gives the lowest marked day, or -1 for all. With days 2 and 5 marked it answers 2, so a caller
// that must cover each marked day should ask IsPiirrettavaPaiva.
int32_t TPiirrettavatPaivat::GetPiirrettavaPaiva() const {
  if (PiirretaankoKaikki()) return -1;
  for (int i = 1; i <= 7; ++i)
    if (FPaivat[static_cast<size_t>(i)]) return i;
  return -1;
}

// ===========================================================================
// TSijLukkariData
// ===========================================================================

TSijLukkariData::TSijLukkariData() = default;

// The searches are given back through FreeHaku and not deleted, while the placement objects in
// Sijoitukset are this object's own.
TSijLukkariData::~TSijLukkariData() {
  ClearPaallHaku();
  ClearHaku();
  ClearSijVaikeusHaku();
  ClearSijoitukset();
}

namespace {
// Replaces the held search with Uusi and frees the old one. If the same search is handed over
// again, the extra take is freed at once and the pointer stays, so one later release is enough. A
// null Uusi just lets go of the old one.
template <class T>
void OtaHaku(TObject* Caller, T*& Pidetty, T* Uusi) {
  TVakriHakija* h = VakriHakija();
  if (Uusi && Uusi == Pidetty) {
    if (h) h->FreeHaku(Caller, Uusi);
    return;
  }
  if (Pidetty && h) h->FreeHaku(Caller, Pidetty);
  Pidetty = Uusi;
}
// The pointer is cleared even when the search engine is already gone, so a second call does
// nothing.
template <class T>
void VapautaHaku(TObject* Caller, T*& Pidetty) {
  if (Pidetty) {
    if (TVakriHakija* h = VakriHakija()) h->FreeHaku(Caller, Pidetty);
  }
  Pidetty = nullptr;
}
}  // namespace

void TSijLukkariData::AddHaku(TSijoituksetHaku* AHaku) { OtaHaku(this, Haku, AHaku); }
void TSijLukkariData::AddPaallHaku(TPaallekkaisyydetHaku* AHaku) { OtaHaku(this, PaallHaku, AHaku); }
void TSijLukkariData::AddSijVaikeusHaku(TSijVaikeusHaku* AHaku) { OtaHaku(this, SijVaikeusHaku, AHaku); }
void TSijLukkariData::ClearHaku() { VapautaHaku(this, Haku); }
void TSijLukkariData::ClearPaallHaku() { VapautaHaku(this, PaallHaku); }
void TSijLukkariData::ClearSijVaikeusHaku() { VapautaHaku(this, SijVaikeusHaku); }
void TSijLukkariData::ClearSijoitukset() { Sijoitukset.clear(); }

// ===========================================================================
// TSijCtrl: construction
// ===========================================================================

namespace {
// The position is the icon's number, and the loop in the constructor relies on there being 12
// names.
const char* const IkoniNimet[12] = {"NASTA",      "NUOLI_GREEN", "ARKKI",      "HAHMO",           "KYNA",
                                    "NUOLI_GRAY", "NUOLI_RED",   "TOISTO",     "ARKKI_BLUE",      "ARKKI_WHITEBLUE",
                                    "POINT_WHITE", "POINT_GRAY"};
}  // namespace

// Makes everything that does not need a parent. The headers are made by Init, which places them in
// Parent(), so Init belongs after the parent is set.
TSijCtrl::TSijCtrl(TComponent* AOwner) : TCustomControl(AOwner) {
  SetShowHint(true);
  SetBounds(Left(), Top(), ScaleByDpi(100), ScaleByDpi(40));
  Font()->SetName(QStringLiteral("Arial"));
  FKorostus = std::make_unique<TSijLukkariMaalaus>();
  FKorostus->SijCtrl = this;
  FSijOrganizer = std::make_unique<TSijOrganizer>();
  FSijOrganizer->SetOnFlushPala(
      [this](TObject* Sender, TObject* Pala, int32_t X1, int32_t X2) { LuoSijOlio(Sender, Pala, X1, X2); });
  FMouseTunnit = std::make_unique<TSafeTList>();
  FPaintPaivat = std::make_unique<TPiirrettavatPaivat>();
  FTmpBitMap = std::make_unique<TBitmap>();
  // The off-screen bitmap gets the control's font, so that text handled there has the same name,
  // style and size.
  FTmpBitMap->Canvas()->Font()->SetName(Font()->Name());
  FTmpBitMap->Canvas()->Font()->SetStyle(Font()->Style());
  FTmpBitMap->Canvas()->Font()->SetSize(Font()->Size());
  FTodayTimer = new TTimer(this);
  // Made stopped; once enabled it ticks once a minute.
  FTodayTimer->SetEnabled(false);
  FTodayTimer->SetInterval(60000);
  FTodayTimer->SetOnTimer([this](TObject* Sender) { TodayTimerTimer(Sender); });
  for (int i = 0; i < 12; ++i) {
    auto b = std::make_unique<TBitmap>();
    b->SetTransparent(true);
    // Icons 3 to 5 (HAHMO, KYNA and NUOLI_GRAY) use white as the see-through colour, set before
    // the image is loaded.
    if (i >= 3 && i <= 5) b->SetTransparentColor(clWhite);
    b->LoadFromResourceName(HInstance, QString::fromLatin1(IkoniNimet[i]));
    // FIkonitRaw only borrows: the bitmaps belong to FIkonit. The pointers hold when that vector
    // grows, as only the owners are moved.
    FIkonitRaw.push_back(b.get());
    FIkonit.push_back(std::move(b));
  }
  FApuCell = std::make_unique<TCellPrint>();
}

TSijCtrl::~TSijCtrl() {
  FVenyttaja.reset();
  FRaahaaja.reset();
  FMaalaaja.reset();
  // Runs the destructor of each timetable, which gives its searches back while the control's other
  // members still exist.
  FLukkarit.clear();
  if (FTuntiKaavioHaku) {
    if (TVakriHakija* h = VakriHakija()) h->FreeHaku(this, reinterpret_cast<TVakriHaku*>(FTuntiKaavioHaku));
    FTuntiKaavioHaku = nullptr;
  }
  FTodayTimer->SetEnabled(false);
  if (FOhje) {
    TSpeechBubbleControl* o = FOhje;
    // The member is cleared before the delete, so code that runs during it finds null and not a
    // dying bubble.
    FOhje = nullptr;
    delete o;
  }
}

// The order matters: the day header moves the control down first, and the hour headers then copy
// its top and height. The left one must precede the right one, which is placed by the width the
// left one leaves.
void TSijCtrl::Init() {
  SetAnchors({akLeft, akTop, akRight, akBottom});
  CreatePaivaHeader();
  CreateTuntiHeader(alLeft);
  CreateTuntiHeader(alRight);
}

void TSijCtrl::CreatePaivaHeader() {
  const int h = ScaleByDpi(20);
  SetTop(h);
  FPaivaHeader = new TSijPaivaHeader(this);
  FPaivaHeader->SetParent(Parent());
  // The header takes the strip the control has just vacated and one pixel more, so it overlaps the
  // control's first row.
  FPaivaHeader->SetBounds(Left(), Top() - h, Width(), h + 1);
  FPaivaHeader->SetSijCtrl(this);
  if (Parent()) SetHeight(Parent()->ClientHeight() - Top());
}

// With w = 36 and a parent 1000 wide, the left call sets the control to 36 with width 1000 - 72 =
// 928. The right call then places its header at 36 + 928 = 964, flush with the parent's edge.
void TSijCtrl::CreateTuntiHeader(TAlign Algn) {
  const int w = ScaleByDpi(36);
  SetLeft(w);
  auto* h = new TSijTuntiHeader(this);
  h->SetParent(Parent());
  if (Algn == alLeft) {
    h->SetBounds(Left() - w, Top(), w, Height());
    FTuntiHeaderLeft = h;
    h->SetTextAlign(taLeftJustify);
    h->SetAnchors({akLeft, akTop, akBottom});
  } else {
    h->SetBounds(w + Width(), Top(), w, Height());
    FTuntiHeaderRight = h;
    h->SetTextAlign(taRightJustify);
    h->SetAnchors({akTop, akRight, akBottom});
  }
  h->SetSijCtrl(this);
  h->Font()->SetName(QStringLiteral("Arial"));
  if (Parent()) SetWidth(Parent()->ClientWidth() - 2 * Left());
}

// ===========================================================================
// Timetables
// ===========================================================================

namespace {
// Caption order (ordinal, case-sensitive), ties by the school's index order.
int VertaaLukkarit(TVakriBaseClass* A, TVakriBaseClass* B) {
  const QString ca = A ? A->Caption() : QString();
  const QString cb = B ? B->Caption() : QString();
  const int c = QString::compare(ca, cb, Qt::CaseSensitive);
  if (c != 0) return c < 0 ? -1 : 1;
  // The tie-break separates two objects with the same caption, so the binary search can tell them
  // apart.
  if (A && A->Koulu()) return A->Koulu()->CompareIdx(A, B);
  const uint32_t ia = OlioIdx(A), ib = OlioIdx(B);
  return ia < ib ? -1 : (ia > ib ? 1 : 0);
}
}  // namespace

// Binary search in the sorted timetables. On a match it goes on to the left, so the result is the
// first match or else the insertion point: for 1B among 1A, 1C, 2B it returns 1 with Loytyi false.
int32_t TSijCtrl::EtsiLukkari(TVakriBaseClass* Naytettava, bool& Loytyi) const {
  int lo = 0, hi = static_cast<int>(FLukkarit.size()) - 1;
  Loytyi = false;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = VertaaLukkarit(FLukkarit[static_cast<size_t>(mid)]->Naytettava(), Naytettava);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) Loytyi = true;
    }
  }
  return lo;
}

// Inserts at the place found, which keeps the order EtsiLukkari depends on; an object already
// shown is not added twice. FIndex and the sizes are not touched, so LaskeLukkariKoot has to be
// run for the new count.
void TSijCtrl::Add(TVakriBaseClass* ANaytettava) {
  FEtsittavaLukkari = ANaytettava;
  bool loytyi = false;
  const int i = EtsiLukkari(ANaytettava, loytyi);
  if (!loytyi) {
    auto l = std::make_unique<TSijLukkariData>();
    l->SetNaytettava(ANaytettava);
    FLukkarit.insert(FLukkarit.begin() + i, std::move(l));
  }
  ClearPaallekkaisyydet();
}

void TSijCtrl::ClearLukkarit(const TSafeTList* Naytettavat) {
  // The list names what stays; a null list removes all. Going backwards keeps an erase from
  // shifting the items not yet visited.
  for (size_t i = FLukkarit.size(); i-- > 0;) {
    TVakriBaseClass* o = FLukkarit[i]->Naytettava();
    if (!Naytettavat || Naytettavat->IndexOf(o) < 0) FLukkarit.erase(FLukkarit.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TSijCtrl::ClearLukkarit(TVakriBaseClass* ANaytettava) {
  for (size_t i = FLukkarit.size(); i-- > 0;)
    if (FLukkarit[i]->Naytettava() != ANaytettava) FLukkarit.erase(FLukkarit.begin() + static_cast<std::ptrdiff_t>(i));
}

// The current timetable is emptied before the removal, because FIndex is a position and may mean
// another timetable afterwards. The other timetables that stay keep their placements.
void TSijCtrl::Clear(const TSafeTList* Naytettavat) {
  if (TSijLukkariData* l = NykyinenLukkari()) l->ClearSijoitukset();
  ClearLukkarit(Naytettavat);
  ClearKorostus();
  ClearPaallekkaisyydet();
  if (FPaivia != 0) LaskeLukkariKoot();
}

void TSijCtrl::Clear(TVakriBaseClass* ANaytettava) {
  if (TSijLukkariData* l = NykyinenLukkari()) l->ClearSijoitukset();
  ClearLukkarit(ANaytettava);
  ClearKorostus();
  ClearPaallekkaisyydet();
  if (FPaivia != 0) {
    LaskeLukkariKoot();
    Invalidate();
  }
}

TSijLukkariData* TSijCtrl::NykyinenLukkari() const {
  // FIndex can lie past the end after timetables are removed, so callers must be ready for null.
  if (FIndex < 0 || FIndex >= static_cast<int32_t>(FLukkarit.size())) return nullptr;
  return FLukkarit[static_cast<size_t>(FIndex)].get();
}

TVakriBaseClass* TSijCtrl::NykyinenNaytettava() const {
  TSijLukkariData* l = NykyinenLukkari();
  return l ? l->Naytettava() : nullptr;
}

// The first in caption order, not the current one; that is NykyinenNaytettava.
TVakriBaseClass* TSijCtrl::Naytettava() const { return FLukkarit.empty() ? nullptr : FLukkarit.front()->Naytettava(); }

// ===========================================================================
// Geometry
// ===========================================================================

int32_t TSijCtrl::PaivaLeveys() const {
  // A width of 0 means not computed yet; the days then share the whole control evenly.
  if (FPaivaLeveys == 0 && FPaivia > 0) return Width() / FPaivia;
  return FPaivaLeveys;
}

// LaskeLukkariKoot leaves 0 for a single timetable outside mini mode, which then takes the full
// height.
int32_t TSijCtrl::PaivaKorkeus() const { return FPaivaKorkeus != 0 ? FPaivaKorkeus : Height(); }

// With three timetables per row, index 4 is in column 1 and, by LukkariRivi, in row 1.
int32_t TSijCtrl::LukkariSarake() const { return FLukkareitaPerRivi > 0 ? FIndex % FLukkareitaPerRivi : 0; }

int32_t TSijCtrl::LukkariRivi() const { return FLukkareitaPerRivi > 0 ? FIndex / FLukkareitaPerRivi : 0; }

// Left edge of a day in the current timetable; Paiva 0 gives the edge of the first day. With 5
// days of 50, a gap of 10, margin 4, column 1 and day index 2: 260 + 4 + 100 = 364.
int32_t TSijCtrl::PaivaX(int32_t Paiva) const {
  const int32_t pl = PaivaLeveys();
  const int32_t i = Paiva == 0 ? 0 : ViikonpaivaToIndex(Paiva);
  return LukkariSarake() * (pl * FPaivia + FLukkariGap) + FLeftMargin + i * pl;
}

int32_t TSijCtrl::MinuuttiY(int32_t Minuutti) const {
  const int32_t span = FPaivaLoppuu - FPaivaAlkaa + 1;
  if (span <= 0) return 0;
  const int32_t k = PaivaKorkeus();
  // Multiplies before dividing so that whole numbers lose little. For a day 480-959, height 500
  // and caption 20, minute 600 lies at 20 + 120 * 480 / 480 = 140 in the first row.
  return LukkariRivi() * k + FCaptionHeight + (Minuutti - FPaivaAlkaa) * (k - FCaptionHeight) / span;
}

int32_t TSijCtrl::XPaiva(int32_t X) const {
  const int32_t pl = PaivaLeveys();
  if (pl <= 0 || X < PaivaX(0)) return -1;
  // Counts days from 1: 120 pixels in with days of 50 gives 3, thus index 2. Points beyond the
  // last shown day give -1.
  int32_t n = (X - PaivaX(0)) / pl + 1;
  if (n > 7 || n > FPaivia) n = -1;
  if (n < 0) return -1;
  return IndexToViikonpaiva(n - 1);
}

TSijGrid* TSijCtrl::KaytettavaGrid() const { return FGrid; }

// Suunta decides who gets a break. With lessons 480-525 and 540-585, a point at 530 belongs to the
// first for a positive value, to the second for a negative one and to neither for 0.
TSijGridTunti* TSijCtrl::TuntiXY(int32_t X, int32_t Y, int32_t Suunta) const {
  if (!FGrid) return nullptr;
  const int32_t pl = PaivaLeveys();
  for (int i = 0; i < FPaivia && i < 7; ++i) {
    const int32_t w = IndexToViikonpaiva(i);
    const int32_t x0 = PaivaX(w);
    if (X < x0 || X > x0 + pl) continue;
    TSijGridPaiva* d = FGrid->GetPaiva(w);
    if (!d) continue;
    const int32_t n = d->RealTunnitCount();
    for (int j = 0; j < n; ++j) {
      TSijGridTunti* t = d->GetRealTunti(j);
      int32_t yla = MinuuttiY(t->Alkaa());
      int32_t ala = MinuuttiY(t->Loppuu());
      if (Suunta > 0 && j + 1 < n) ala = MinuuttiY(d->GetRealTunti(j + 1)->Alkaa());
      if (Suunta < 0 && j > 0) yla = MinuuttiY(d->GetRealTunti(j - 1)->Loppuu());
      if (yla <= Y && Y <= ala) return t;
    }
  }
  return nullptr;
}

int32_t TSijCtrl::TuntiRajaY(int32_t X, int32_t Y, int32_t Raja) const {
  Y = std::clamp(Y, 0, Height());
  // The drag direction since the mouse went down picks the lesson when the pointer is in a break.
  TSijGridTunti* t = TuntiXY(X, Y, Y - FMouseDownY);
  if (!t) return -1;
  return MinuuttiY(Raja == 1 ? t->Alkaa() : t->Loppuu());
}

// Finds the step that holds Y, moves Y to the step's edge and returns that edge's minute. From 480
// by 15, a Y between 495 and 510 gives 495 for Raja 1 and 510 otherwise. Outside the day it
// returns -1 and leaves Y alone.
int32_t TSijCtrl::SovitaMinuuttiin(int32_t& Y, int32_t Raja) const {
  const int32_t askel = FSijTarkkuus > 0 ? FSijTarkkuus : 15;
  for (int32_t m = FPaivaAlkaa; m < FPaivaLoppuu; m += askel) {
    const int32_t y0 = MinuuttiY(m), y1 = MinuuttiY(m + askel);
    if (y0 <= Y && Y < y1) {
      if (Raja == 1) {
        Y = y0;
        return m;
      }
      Y = y1;
      return m + askel;
    }
  }
  return -1;
}

int32_t TSijCtrl::PisteMinuutti(int32_t X, int32_t Y, int32_t Raja) const {
  if (FSijMoodi == smOppitunti) {
    TSijGridTunti* t = TuntiXY(X, Y, 0);
    if (!t) return -1;
    return Raja == 1 ? t->Alkaa() : t->Loppuu();
  }
  // Y is this method's own copy, so the snapping does not reach the caller.
  return SovitaMinuuttiin(Y, Raja);
}

TCustomSijoitusOlio* TSijCtrl::SijOlioXY(int32_t X, int32_t Y, bool MyosToisetKoulut) {
  if (SijoitusKaynnissa() && !EditoriAuki()) return nullptr;
  // In mini mode the lookup also makes the timetable under the point the current one, through
  // FIndex.
  TSijLukkariData* l = FMiniLukkariMode ? LukkariXY(X, Y, false) : NykyinenLukkari();
  if (!l) return nullptr;
  TCustomSijoitusOlio* viimeinen = nullptr;
  for (const auto& o : l->Sijoitukset) {
    if (o->IsToisenKoulunSijoitus() && !MyosToisetKoulut) continue;
    if (o->Left() <= X && X <= o->Left() + o->Width() && o->Top() <= Y && Y <= o->Top() + o->Height()) {
      // A placement of the own school wins at once; anything else hit is only remembered, and the
      // last such object is returned if no own one is found.
      if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get()); s && !s->IsToisenKoulunSijoitus()) return s;
      viimeinen = o.get();
    }
  }
  return viimeinen;
}

// The geometry methods read FIndex, so each timetable is tried by making it current. On a hit
// FIndex stays there; on a miss it is left at the last one tried.
TSijLukkariData* TSijCtrl::LukkariXY(int32_t X, int32_t Y, bool SisaltaenOtsikko) {
  if (!FGrid) return nullptr;
  for (size_t i = 0; i < FLukkarit.size(); ++i) {
    FIndex = static_cast<int32_t>(i);
    const int32_t yla = PaivaAlkaaY() - (SisaltaenOtsikko ? FCaptionHeight : 0);
    const int32_t vika = IndexToViikonpaiva(std::max(0, std::min(FPaivia, 7) - 1));
    if (yla <= Y && Y <= PaivaLoppuuY() && PaivaX(IndexToViikonpaiva(0)) <= X && X <= PaivaX(vika) + PaivaLeveys())
      return FLukkarit[i].get();
  }
  return nullptr;
}

// Null means there is no current timetable, an empty vector that nothing was hit. The pointers are
// borrowed from Sijoitukset and end with it.
std::unique_ptr<std::vector<TSijoitusOlio*>> TSijCtrl::SijOliotAlueella(const TRect& Alue) const {
  TSijLukkariData* l = NykyinenLukkari();
  if (!l) return nullptr;
  auto tulos = std::make_unique<std::vector<TSijoitusOlio*>>();
  const auto sisalla = [](int x, int y, const TRect& r) { return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom; };
  const auto kulmaSisalla = [&](const TRect& a, const TRect& b) {
    return sisalla(a.Left, a.Top, b) || sisalla(a.Right - 1, a.Top, b) || sisalla(a.Left, a.Bottom - 1, b) ||
           sisalla(a.Right - 1, a.Bottom - 1, b);
  };
  for (const auto& o : l->Sijoitukset) {
    auto* s = dynamic_cast<TSijoitusOlio*>(o.get());
    if (!s || s->IsToisenKoulunSijoitus()) continue;
    const TRect r = s->BoundsRect();
    // Two rectangles crossing like a plus sign have no corner inside each other; this overlap test
    // finds them. Merely touching edges do not count.
    const bool risti = (r.Left < Alue.Right && Alue.Left < r.Right && r.Top < Alue.Bottom && Alue.Top < r.Bottom);
    if (kulmaSisalla(r, Alue) || kulmaSisalla(Alue, r) || risti) tulos->push_back(s);
  }
  return tulos;
}

std::unique_ptr<std::vector<TSijoitusOlio*>> TSijCtrl::GetMaalatunSijoitukset(int32_t Paiva, int32_t Alkaa,
                                                                              int32_t Kesto) const {
  const int32_t x = PaivaX(Paiva) + 1;
  // The area is drawn in by a pixel on each side, so that neighbours sharing an edge are not
  // picked up. It uses the computed FPaivaLeveys, so the sizes must have been calculated.
  return SijOliotAlueella(TRect(x, MinuuttiY(Alkaa) + 1, x + FPaivaLeveys - 2, MinuuttiY(Alkaa + Kesto) - 1));
}

QByteArray TSijCtrl::TunnitBuf(int32_t Paiva, int32_t EkaMin, int32_t Kesto) const {
  if (!FGrid || FSijMoodi == smMinuutti) return {};
  const int32_t i = ViikonpaivaToIndex(Paiva);
  if (Paiva < 1 || i < 0 || i >= FPaivia) return {};
  std::unique_ptr<TSafeTList> t = FGrid->GetTunnit(EkaMin, EkaMin + Kesto, Paiva);
  if (t->Count() == 0) return {};
  auto* eka = static_cast<TSijGridTunti*>(t->Items(0));
  auto* vika = static_cast<TSijGridTunti*>(t->Items(t->Count() - 1));
  // The span must begin and end exactly on lesson edges. With lessons 480-525 and 540-585, start
  // 480 and length 105 pass, while length 100 gives an empty buffer.
  if (eka->Alkaa() != EkaMin || vika->Loppuu() != EkaMin + Kesto) return {};
  return OlioListaIdxBuf(t.get());
}

// Chooses how many timetables go on a row, then the day size, the centring margin and, in mini
// mode, the caption height. Without days it returns before any division by their number.
void TSijCtrl::LaskeLukkariKoot() {
  if (FPaivia == 0) return;
  const int32_t n = static_cast<int32_t>(FLukkarit.size());
  const int32_t W = Width(), H = Height(), G = FLukkariGap;
  const int32_t m = n > 1 ? 8 : 6;
  const int32_t AW = W - m, AH = H - 4;
  FLukkareitaPerRivi = 1;
  FPaivaLeveys = AW / FPaivia;
  FPaivaKorkeus = 0;
  if (n == 0) return;
  if (n > 1) {
    FLukkareitaPerRivi = n;
    FPaivaLeveys = (AW - (n - 1) * G) / (FPaivia * n);
    FPaivaKorkeus = AH;
    // Tries more and more rows. Four timetables of 5 days in 1000 x 600 with gap 10: one row gives
    // days 48 wide, two rows 99 wide and 300 high, four rows 200 wide and 150 high.
    for (int32_t i = 1; i <= n; ++i) {
      const int32_t d = (n + i - 1) / i;
      const int32_t r = (n + d - 1) / d;
      const int32_t a = AH / r;
      const int32_t c = (AW - (d - 1) * G) / (FPaivia * d);
      if (c > 0 && a > 0) {
        const double suhde = static_cast<double>(c) / (c + a) * 100.0;
        // Stops when the day width exceeds 30 % of width plus height and keeps the layout before:
        // in that example 99 of 399 is 25 and passes, 200 of 350 is 57 and ends the search at two
        // per row.
        if (static_cast<int32_t>(std::nearbyint(suhde)) > 30) break;
      }
      FPaivaLeveys = c;
      FPaivaKorkeus = a;
      FLukkareitaPerRivi = d;
    }
  }
  if (FMiniLukkariMode) {
    if (FPaivaKorkeus == 0) FPaivaKorkeus = H - 4;
    // Keeps a mini timetable at most three times as wide as high: 5 days at height 100 are limited
    // to 60 each.
    FPaivaLeveys = std::min(FPaivaLeveys, FPaivaKorkeus * 3 / FPaivia);
  }
  // 0 would be read by PaivaLeveys as not computed.
  if (FPaivaLeveys == 0) FPaivaLeveys = 1;
  FLeftMargin = (W - FPaivaLeveys * FPaivia * FLukkareitaPerRivi - (FLukkareitaPerRivi - 1) * G) / 2;
  FSijOrganizer->SetPaivaLeveys(FPaivaLeveys);
  if (FMiniLukkariMode) {
    // An eighth of the row height kept within 17-19: height 120 gives 15 and so 17, height 200
    // gives 25 and so 19.
    if (MiniIlmanOtsikkoa())
      FCaptionHeight = 4;
    else
      FCaptionHeight = std::clamp(PaivaKorkeus() / 8, 17, 19);
  }
}
