/*
 * Shows a student's absences as a list with one row per absence record and collects the edits made
 * to them. SetIndex reads the card's fields into pieces kept in FPoloLista, and ListaToGrid writes
 * a row for each record of each piece. FTunLista holds one key per row, leading from the row back
 * to its field and record, so it has to follow the rows when they are cleared or sorted. The
 * user's rights decide which columns exist and are therefore read before the rows are filled.
 * Changed pieces are logged whole in FMuutokset, which GetChanges copies into the card's change
 * set.
 */
#include "registry/gradescreens/PoissaoloEdit.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "record/muutokset.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/grades/Poissaolot.h"
#include "registry/search/ValKurssi.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// Absence pieces lie above this field number; the number itself is skipped too, as the loops test
// with <=.
constexpr int32_t PoiEnsimmainenKentta = 60010;

// Koodi identifies the column in the rights, the cell texts and the column's DataInfo, whatever
// its place on screen. MaxLeveys 0 means no maximum width is set.
struct TPoiSarake {
  int32_t Koodi;
  int TekstiNro;
  const char* Otsikko;
  TDataType Tyyppi;
  int MaxLeveys;
};

// The columns in display order ("Kesto" follows "Tunti").
const TPoiSarake kPoiSarakkeet[] = {
    {1, 35, "Pvm", dtPvm, 0},
    {2, 2831, "Tunti", dtAika, 0},
    {12, 126, "Kesto", dtTeksti, 0},
    {3, 2475, "Tekijä", dtTeksti, 150},
    {4, 17, "Kurssi", dtTeksti, 150},
    {5, 2479, "Huomautus", dtTeksti, 150},
    {6, 2478, "Tiedoksi", dtTeksti, 0},
    {7, 181, "Luokitus", dtTeksti, 150},
    {8, 2474, "Syy", dtTeksti, 150},
    {9, 180, "Selvitetty", dtPvm, 0},
    {10, 2473, "Tarkennus", dtTeksti, 150},
    {13, 6877, "Selvityksen tekijä", dtTeksti, 0},
    {11, 2472, "Käsitelty", dtPvm, 0},
};

// The right that shows a column code; the next number edits it.
int32_t PoiNakyvyysOikeus(int32_t Koodi) {
  if (Koodi == 13) return 224;
  if (Koodi == 11) return 222;
  return 202 + 2 * (Koodi - 1);
}

QString PoiPvmTeksti(const QByteArray& Pakattu) {
  return Pakattu.isEmpty() ? QString() : FormatDateTime(QStringLiteral("dd.mm.yyyy"), PvmRawToDate(Pakattu, true));
}

// A piece in the list's order: the highest field number first.
bool PoiEnnen(const std::unique_ptr<TPoissaPala>& A, int32_t Kentta) { return A->KntIndex() > Kentta; }

}  // namespace

// Without the client's tables or the absence table FKortti stays null, and SetIndex then does
// nothing.
TPoissaoloEdit::TPoissaoloEdit(TComponent* AOwner)
    : TSiirtoListBox(AOwner),
      FMuutokset(std::make_unique<TMuutokset>()),
      FCache(std::make_unique<TGetWithParseriCache>()) {
  OnDelClick = [this](TObject* S) { PoistaValitut(S); };
  // A sort moves the rows, so the keys have to be put in the same order or a row would lead to
  // another record.
  this->OnSort = [this](const std::vector<int32_t>& L) { RakennaAvaimet(L); };
  SetMultiSelect(true);
  Lista()->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != mbRight) return;
    const TListCoord k = MouseCoord(X, Y);
    // The column comes from the mouse position, the row from the current selection.
    PaivitaMuutaValikko(ItemIndex(), k.Col);
  };
  TClientKannat* kannat = ClientKannat();
  if (TKanta* poi = kannat ? kannat->Known(TKnownKanta::OppHenkPoi) : nullptr) {
    FMuutokset->SetKanta(poi);
    FKortti = poi->RekKorttiCreate();
  }
  SetShowHint(true);
  // No columns until the rights show some.
  LuoSarakkeet();
}

TPoissaoloEdit::~TPoissaoloEdit() = default;

// The field number followed by the record's number, counted from 1; RivinAvain splits the key back
// into its two 4-byte halves.
QByteArray TPoissaoloEdit::Avain(int32_t Kentta, int32_t Tietue) { return IntToRaw(Kentta) + IntToRaw(Tietue); }

void TPoissaoloEdit::SetHenkEdit(THenkEdit* Value) {
  FHenkEdit = Value;
  if (FHenkEdit) FForm = dynamic_cast<TCustomForm*>(FHenkEdit->RekRuutu());
}

// Also the way the list is enabled again after a refill: ListaToGrid disables it and then calls
// this with the stored state.
void TPoissaoloEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (Value) SetHint(QString());
  Lista()->SetEnabled(!Value);
}

TCustomForm* TPoissaoloEdit::Ikkuna() const { return FForm ? FForm : GetParentForm(const_cast<TPoissaoloEdit*>(this)); }

// Without a session or its rights the answer is no, so the columns stay hidden.
bool TPoissaoloEdit::Oikeus(int32_t Nro) const {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  return o && o->KannanOikeusSallittu(QStringLiteral("OppHenk"), Nro);
}

void TPoissaoloEdit::Init() {
  ClearLines();
  EnabloiOikeudet();
  CountCaptionWidths(true);
  FHoploTunnukset.clear();
  // Sort order and menu are set up only while there is no popup menu; later cards keep the order
  // the user chose.
  if (FPopup) return;
  SetSortStatus(-1);
  LuoValikko();
}

void TPoissaoloEdit::VapautaPalat() { FPoloLista.clear(); }

void TPoissaoloEdit::SetIndex(int32_t Value) {
  if (!FKortti) return;
  SuljeLisays();
  FIndex = Value;
  // The old pieces must go before Init: a change in the rights makes it refill the grid, which
  // would show the previous card's absences.
  VapautaPalat();
  Init();
  FKortti->Clear();
  if (FIndex > 0) {
    TVuDerovuTalk* talk = SelkarTalk();
    // A card that can't be read leaves the list empty, but the fields below are still asked from
    // the server.
    if (FKortti->Read(FIndex)) {
      SetEnabled(false);
      try {
        QByteArray tieto;
        for (int32_t k = FKortti->GetFirst(tieto); k > 0; k = FKortti->GetNext(tieto)) {
          if (k <= PoiEnsimmainenKentta) continue;
          auto p = std::make_unique<TPoissaPala>();
          p->SetKntIndex(k);
          // The field number and the data are both set before the type is asked. Pieces of other
          // types are left out of the list and destroyed here.
          p->SetPoissaPala(tieto);
          const TPoissaoloTyyppi t = p->Tyyppi();
          if (t == ptPoissaolo || t == ptPoissaoloIlmoitus) LisaaPala(std::move(p));
        }
        ListaToGrid({});
      } catch (const Exception&) {
        // The control was disabled for the load, so it is enabled again before the error goes on
        // to the caller.
        SetEnabled(true);
        throw;
      }
      SetEnabled(true);
    }
    if (talk) {
      FHoploTunnukset = TLinkMulti::ToArray(talk->GetField(QStringLiteral("opphenk"), FIndex, 1043));
      FKursseittain =
          IsYesText(talk->GetWithParseri(QStringLiteral("opphenk"), QStringLiteral("K15[1]^K1076"), FIndex, nullptr, 0));
      // The second condition can only turn the flag off, so it is asked only when the first one
      // holds.
      if (FKursseittain)
        FKursseittain = !IsYesText(
            talk->GetWithParseri(QStringLiteral("opphenk"), QStringLiteral("K8^K1053"), FIndex, nullptr, 0));
    }
  }
  CountCaptionWidths(false);
  FMuutokset->SetKortti(FIndex);
}

// Keeps the highest field number first: 60025 goes between 60030 and 60020. The piece needs its
// number before this call, and the number must not change while it is in the list, as EtsiPala
// searches by halving.
void TPoissaoloEdit::LisaaPala(std::unique_ptr<TPoissaPala> P) {
  const auto i = std::lower_bound(FPoloLista.begin(), FPoloLista.end(), P->KntIndex(), PoiEnnen);
  FPoloLista.insert(i, std::move(P));
}

TPoissaPala* TPoissaoloEdit::EtsiPala(int32_t Kentta) const {
  const auto i = std::lower_bound(FPoloLista.begin(), FPoloLista.end(), Kentta, PoiEnnen);
  return i != FPoloLista.end() && (*i)->KntIndex() == Kentta ? i->get() : nullptr;
}

// The list owns the pieces, so P is destroyed here and the caller must not use it afterwards.
void TPoissaoloEdit::PoistaPala(TPoissaPala* P) {
  const auto i = std::find_if(FPoloLista.begin(), FPoloLista.end(), [P](const auto& x) { return x.get() == P; });
  if (i != FPoloLista.end()) FPoloLista.erase(i);
}

void TPoissaoloEdit::EnabloiOikeudet() {
  bool muuttui = false;
  for (const TPoiSarake& s : kPoiSarakkeet) {
    if (s.Koodi == 12) continue;
    const int32_t r = PoiNakyvyysOikeus(s.Koodi);
    auto& o = FSarOikeudet[static_cast<size_t>(s.Koodi)];
    const bool nakyy = Oikeus(r);
    // Only a change in what is visible rebuilds the columns, and as that empties the grid, the
    // rows are filled again. A changed edit right is just stored for SarakeMuokattava.
    if (nakyy != o.first) muuttui = true;
    o.first = nakyy;
    o.second = Oikeus(r + 1);
  }
  if (muuttui) {
    LuoSarakkeet();
    ListaToGrid({});
  }
  LuoLisaysPaneeli();
}

bool TPoissaoloEdit::SarakeNakyy(int32_t Koodi) const {
  return Koodi >= 1 && Koodi <= 13 && FSarOikeudet[static_cast<size_t>(Koodi)].first;
}

bool TPoissaoloEdit::SarakeMuokattava(int32_t Koodi) const {
  return SarakeNakyy(Koodi) && FSarOikeudet[static_cast<size_t>(Koodi)].second;
}

// Code 2 counts twice because the duration column comes with it: with codes 1, 2 and 5 visible the
// result is 4. LuoSarakkeet sets the column count from this, so both must treat code 12 alike.
int32_t TPoissaoloEdit::SarakeLkm() const {
  int32_t n = 0;
  for (int32_t k = 1; k <= 13; ++k)
    if (k != 12 && SarakeNakyy(k)) n += k == 2 ? 2 : 1;
  return n;
}

void TPoissaoloEdit::LuoSarakkeet() {
  // A failure while the columns are built leaves the columns made so far;
  // the card still opens.
  try {
    TSiirtoListBox::Clear();
    // The rows go with the old columns, so their keys go too.
    FTunLista.clear();
    SetColCount(SarakeLkm());
    int32_t c = 0;
    for (const TPoiSarake& s : kPoiSarakkeet) {
      // Code 12 has no entry set in the rights table, so it asks for code 2.
      if (!SarakeNakyy(s.Koodi == 12 ? 2 : s.Koodi) || c >= ColCount()) continue;
      TSiirtoColumn* col = Column(c++);
      col->SetCaption(LocText(s.TekstiNro, QString::fromUtf8(s.Otsikko)));
      // The column's code: what the change menu and the cells go by.
      col->SetDataInfo(QString::number(s.Koodi));
      col->SetDataType(s.Tyyppi);
      if (s.MaxLeveys > 0) col->SetMaxWidth(ScaleByDpi(s.MaxLeveys));
      if (s.Koodi == 1 || s.Koodi == 2 || s.Koodi == 13) SecondarySortCols().push_back(col);
    }
  } catch (const std::exception&) {
  }
}

void TPoissaoloEdit::ClearLines() {
  FTunLista.clear();
  TSiirtoListBox::ClearLines();
}

// A link of 0 or less means no card and gives an empty text without a lookup.
QString TPoissaoloEdit::LinkkiTeksti(const QString& Kanta, const QString& Muoto, int32_t Kortti) {
  return Kortti > 0 ? FCache->Get(Kanta, Muoto, Kortti, 0) : QString();
}

QString TPoissaoloEdit::KantaMuoto(const QString& Kanta) const {
  TClientKannat* kannat = ClientKannat();
  TKanta* k = kannat ? kannat->FindRekByName(Kanta) : nullptr;
  return k ? k->Aakkostus(0) : QString();
}

QString TPoissaoloEdit::HenkilokuntaMuoto() const {
  TClientKannat* kannat = ClientKannat();
  TKanta* k = kannat ? kannat->FindRekByName(QStringLiteral("Henkilokunta")) : nullptr;
  TVuDerovuTalk* talk = SelkarTalk();
  const int32_t koulu = talk && talk->Oikeudet() ? talk->Oikeudet()->KouluIdx() : 0;
  return k ? k->Aakkostus(koulu) : QString();
}

// The getters read the piece's current record, so P->SetIndex must have chosen the record first.
// Codes without a case give an empty text.
QString TPoissaoloEdit::SoluTeksti(int32_t Koodi, TPoissaPala* P) {
  switch (Koodi) {
    case 1: return PoiPvmTeksti(P->GetPvm());
    case 2: {
      const int32_t m = P->GetMinuutti();
      // From 60 up the value is minutes of the day: 495 gives "08.15". Values 1 to 23 are shown as
      // a plain number, while 0 and 24 to 59 leave the cell empty.
      if (m >= 60 && m <= 1439)
        return QStringLiteral("%1.%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
      return m >= 1 && m <= 23 ? QString::number(m) : QString();
    }
    case 12: return P->GetTuntiPituus() > 0 ? QString::number(P->GetTuntiPituus()) : QString();
    case 3: {
      // A teacher link takes precedence; the staff link is used only when there is none.
      if (P->GetOpe() > 0) {
        TOhjelmanCachet* c = OhjelmanCachet();
        return c && c->Opettajat() ? c->Opettajat()->GetNimi(P->GetOpe(), false) : QString();
      }
      return LinkkiTeksti(QStringLiteral("henkilokunta"), HenkilokuntaMuoto(), P->GetHenkiloKunta());
    }
    case 4: {
      if (P->GetKurssi() <= 0) return QString();
      TOhjelmanCachet* c = OhjelmanCachet();
      return c && c->KurssiCache() ? c->KurssiCache()->KurssiNimi(P->GetKurssi(), nullptr, FOpsi, false) : QString();
    }
    case 5: return P->GetHuomautus();
    case 6: return P->GetHuomautusTiedoksi() ? QStringLiteral("X") : QString();
    case 7: {
      const int32_t l = P->GetLuokitus();
      if (l <= 0) return QString();
      const QString t = LinkkiTeksti(QStringLiteral("polostatus"), QStringLiteral("L2&L4"), l);
      // A classification whose text comes back empty still shows its number, so the row isn't
      // mistaken for an unclassified one.
      return t.isEmpty() ? LocText(6689, QStringLiteral("Kortti puuttuu")) + QStringLiteral(" (") + QString::number(l) +
                               QLatin1Char(')')
                         : t;
    }
    case 8: return LinkkiTeksti(QStringLiteral("istuntosyyt"), QStringLiteral("L2"), P->GetKuriLuokitus());
    case 9: return PoiPvmTeksti(P->GetSelvitysPvm());
    case 10: return P->GetSelvitysTarkennus();
    case 13: {
      if (P->GetSelvitysPasswd() > 0) {
        const QString t = LinkkiTeksti(QStringLiteral("wpasswd"), QStringLiteral("K2&K3"), P->GetSelvitysPasswd());
        return t.isEmpty() ? LocText(4151, QStringLiteral("Poistettu kortti")) : t;
      }
      return P->GetSelvitysTekijaStr(0);
    }
    case 11: return PoiPvmTeksti(P->GetSelvitysKasiteltyPvm());
    default: return QString();
  }
}

void TPoissaoloEdit::TaytaRivi(int32_t Rivi, TPoissaPala* P) {
  for (int32_t c = 0; c < ColCount(); ++c) Add(Rivi, c, SoluTeksti(Column(c)->DataInfo().toInt(), P), clBlack);
}

void TPoissaoloEdit::ListaToGrid(const QList<QByteArray>& SelectedItems) {
  ClearLines();
  CountCaptionWidths(true);
  // Without visible columns there is nothing to fill; the rows and keys are already cleared and
  // the list has not been disabled yet.
  if (SarakeLkm() == 0) return;
  Lista()->SetEnabled(false);
  // The read-only state is written again also when a cell's lookup
  // fails, so that the list is not left disabled.
  struct TLopuksi {
    TPoissaoloEdit* E;
    bool Ohi = false;
    ~TLopuksi() {
      if (!Ohi) E->SetReadOnly(E->FReadOnly);
    }
  } lopuksi{this};
  int32_t rivi = 0;
  for (const auto& p : FPoloLista) {
    const int32_t n = p->GetPoissapalaLkm();
    for (int32_t t = 1; t <= n; ++t) {
      p->SetIndex(t);
      // The key is added in step with the row, so FTunLista[rivi] belongs to row rivi until a
      // sort.
      FTunLista << Avain(p->KntIndex(), t);
      TaytaRivi(rivi++, p.get());
    }
  }
  // From here the state is written directly, and the guard's destructor does nothing.
  lopuksi.Ohi = true;
  SetReadOnly(FReadOnly);
  if (!FPoloLista.empty() && SortStatus() != -1) SortAgain();
  // Selection comes last, since it looks the keys up in the order the rows have after sorting.
  ValitseAvaimilla(FTunLista, SelectedItems);
}

// Jarjestys gives, for each row shown, its number in fill order. The keys are therefore rebuilt in
// the order ListaToGrid fills the rows and then picked: keys A, B, C with the order 2, 0, 1 become
// C, A, B.
void TPoissaoloEdit::RakennaAvaimet(const std::vector<int32_t>& Jarjestys) {
  QList<QByteArray> avaimet;
  for (const auto& p : FPoloLista) {
    const int32_t n = p->GetPoissapalaLkm();
    for (int32_t t = 1; t <= n; ++t) avaimet << Avain(p->KntIndex(), t);
  }
  FTunLista.clear();
  for (int32_t i : Jarjestys) FTunLista << avaimet.value(i);
}

// A row outside the list yields an empty key and so the pair -1, -1, which callers can tell from a
// real field and record.
std::pair<int32_t, int32_t> TPoissaoloEdit::RivinAvain(int32_t Rivi) const {
  const QByteArray a = FTunLista.value(Rivi);
  if (a.size() != 8) return {-1, -1};
  return {RawToInt(a.left(4)), RawToInt(a.mid(4, 4))};
}

void TPoissaoloEdit::KirjaaMuutetut(const std::vector<TPoissaPala*>& Muutetut) {
  for (TPoissaPala* p : Muutetut) {
    p->PoistaTyhjat();
    // Logged before the removal, because PoistaPala destroys p. A piece left without records is
    // logged with empty data; pointers to such pieces in Muutetut are invalid after the call.
    FMuutokset->AddMuutos(p->KntIndex(), p->PoissaPala(), MuutosIgnore);
    if (p->PoissaPala().isEmpty()) PoistaPala(p);
  }
}

// True when the caller may go on: the add panel is missing or hidden, or the user agrees to drop
// the unsaved entry.
bool TPoissaoloEdit::Clear() {
  if (!FLisaysPnl || !FLisaysPnl->Visible()) return true;
  return OptionRequest(LocText(2446, QStringLiteral("Hoplon merkintää ei ole tallennettu. Hylätäänkö muutokset?")),
                       LocText(2445, QStringLiteral("Hoplon merkinnän lisääminen")), nullptr, 0, rqYesNo, false,
                       IDI_WARNING, Ikkuna()) >= 0;
}

void TPoissaoloEdit::ClearMuutokset() { FMuutokset->Clear(); }

void TPoissaoloEdit::GetChanges(TCustomMuutokset* MainMuutokset) {
  if (MainMuutokset && FMuutokset->Count() > 0) FMuutokset->CopyTo(MainMuutokset);
}

bool TPoissaoloEdit::IsChanged() const { return FMuutokset->Count() > 0; }

void TPoissaoloEdit::AnnounceChange() {
  if (FHenkEdit && FHenkEdit->OnKenttaChange) FHenkEdit->OnKenttaChange(this, IsChanged());
}

void TPoissaoloEdit::KloonaaKortista(TRekKortti* RekKortti) {
  if (!RekKortti) return;
  QByteArray tieto;
  for (int32_t k = RekKortti->GetFirst(tieto); k > 0; k = RekKortti->GetNext(tieto)) {
    if (k <= PoiEnsimmainenKentta) continue;
    auto p = std::make_unique<TPoissaPala>();
    p->SetKntIndex(k);
    if (p->Tyyppi() != ptPoissaolo) continue;
    p->SetPoissaPala(tieto);
    // The copied fields are logged as changes, so they reach the new card through GetChanges like
    // edits made by hand.
    FMuutokset->AddMuutos(k, tieto, MuutosIgnore);
    LisaaPala(std::move(p));
  }
  ListaToGrid({});
  AnnounceChange();
}

void TPoissaoloEdit::RemapPolonKurssi(int32_t Vanha, int32_t Uusi) {
  for (const auto& p : FPoloLista) {
    bool muuttui = false;
    const int32_t n = p->GetPoissapalaLkm();
    for (int32_t t = 1; t <= n; ++t) {
      p->SetIndex(t);
      if (p->GetKurssi() != Vanha) continue;
      p->SetKurssi(Uusi);
      muuttui = true;
    }
    // The piece is stored as one field, so it is logged once with all its records, however many of
    // them changed course. Untouched pieces are not logged.
    if (muuttui) FMuutokset->AddMuutos(p->KntIndex(), p->PoissaPala(), MuutosIgnore);
  }
}
