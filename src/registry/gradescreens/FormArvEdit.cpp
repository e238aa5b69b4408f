/*
 * Shows a card's formative assessments as a sortable list and edits or deletes them through a
 * panel built in code. SetIndex reads the card into pieces, one per assessment occasion, and
 * ListaToGrid turns each record of a piece into a row. FTunLista runs parallel to the rows and
 * holds their keys, so a click leads from row to key to piece to record. Edits alter the piece in
 * memory and are collected in FMuutokset, which the owner fetches with GetChanges. While the panel
 * is open the list is disabled and the card editor is held; SuljePaneeli undoes both.
 */
#include "registry/gradescreens/FormArvEdit.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "record/muutokset.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/FormatiivinenArv.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// TekstiNro picks the localized caption, and Otsikko is the UTF-8 text passed along as its
// default.
struct TFormSarake {
  int TekstiNro;
  const char* Otsikko;
  TDataType Tyyppi;
};

// The position in this table is the column number that SoluTeksti switches on, and columns 0 and 1
// are also the secondary sort keys. Reordering the table means changing those too.
const TFormSarake kFormSarakkeet[] = {
    {35, "Pvm", dtPvm},
    {3515, "Arviointikirja", dtTeksti},
    {17, "Kurssi", dtTeksti},
    {9824, "Arvioija", dtTeksti},
};

// Both expressions yield two texts with the marker @^@ between them, the preferred one first.
// TilaisuusTeksti splits at the marker, so the marker must stay the same in all three places.
const QString kFormKirjaLauseke = QStringLiteral("K5^K2&\"@^@\"&K6^K2");
const QString kFormKurssiLauseke = QStringLiteral("K5^K1000^K2&\"@^@\"&K6^K1000^K2");

// A piece in the list's order: the highest occasion first.
bool FormEnnen(const std::unique_ptr<TFormatiivinenPala>& A, int32_t Tilaisuus) {
  return A->ArviointiTilaisuus() > Tilaisuus;
}

// Falls back to Oletus when there are no registers, the register is unknown or its first sort
// format is empty.
QString FormKantaMuoto(const QString& Kanta, const QString& Oletus) {
  TClientKannat* kannat = ClientKannat();
  TKanta* k = kannat ? kannat->FindRekByName(Kanta) : nullptr;
  const QString m = k ? k->Aakkostus(0) : QString();
  return m.isEmpty() ? Oletus : m;
}

// The occasion's own rows first (padded to their count, so that a trailing
// empty value keeps its row), then the further rows.
QByteArray FormYhdista(const QByteArray& Omat, int32_t OmatLkm, const QByteArray& Lisat) {
  TCustomMulti a;
  a.SetData(Omat);
  TCustomMulti b;
  b.SetData(Lisat);
  if (b.Count() == 0) return a.Data();
  TCustomMulti m;
  const int32_t n = std::max(OmatLkm, a.Count());
  for (int32_t i = 1; i <= n; ++i) m.AddToRivi(i, a.GetRivi(i));
  for (int32_t i = 1; i <= b.Count(); ++i) m.AddToRivi(n + i, b.GetRivi(i));
  return m.Data();
}

// Rows 1..Lkm and the rest of a multi value.
std::pair<QByteArray, QByteArray> FormJaa(const TIntegerMulti& M, int32_t Lkm) {
  TIntegerMulti a;
  TIntegerMulti b;
  for (int32_t i = 1; i <= M.Count(); ++i) {
    if (i <= Lkm)
      a.AddToRivi(i, M.GetRivi(i));
    else
      b.AddToRivi(i - Lkm, M.GetRivi(i));
  }
  return {a.Data(), b.Data()};
}

}  // namespace

TFormArvEdit::TFormArvEdit(TComponent* AOwner)
    : TSiirtoListBox(AOwner),
      FCache(std::make_unique<TGetWithParseriCache>()),
      FMuutokset(std::make_unique<TMuutokset>()) {
  // This route bypasses the popup menu and its enabling, so the delete right is tested here.
  OnDelClick = [this](TObject* S) {
    if (FSalliPoisto) PoistaClick(S);
  };
  // A sort moves the rows but not the keys; this callback puts FTunLista in the new order.
  this->OnSort = [this](const std::vector<int32_t>& L) { RakennaAvaimet(L); };
  SetMultiSelect(true);
  TClientKannat* kannat = ClientKannat();
  // If the register is not known, FKortti stays unset and SetIndex does nothing.
  if (TKanta* k = kannat ? kannat->Known(TKnownKanta::oppformarv) : nullptr) {
    FMuutokset->SetKanta(k);
    FKortti = k->RekKorttiCreate();
  }
  SetColCount(static_cast<int32_t>(std::size(kFormSarakkeet)));
  for (int32_t c = 0; c < ColCount(); ++c) {
    const TFormSarake& s = kFormSarakkeet[c];
    Column(c)->SetCaption(LocText(s.TekstiNro, QString::fromUtf8(s.Otsikko)));
    Column(c)->SetDataType(s.Tyyppi);
  }
  SecondarySortCols().push_back(Column(0));
  SecondarySortCols().push_back(Column(1));
  FPopUp = new TPopupMenu(this);
  FPopUp->OnPopup = [this](TObject* S) { PopupAvautuu(S); };
  auto rivi = [this](int Nro, const char* Teksti, TNotifyEvent Klik) {
    auto* m = new TMenuItem(FPopUp->Items());
    m->SetCaption(LocText(Nro, QString::fromUtf8(Teksti)));
    m->OnClick = std::move(Klik);
    // Items start disabled; PopupAvautuu decides on each opening which of them apply.
    m->SetEnabled(false);
    FPopUp->Items()->Add(m);
    return m;
  };
  FMuokkaaMnu = rivi(53, "Muuta", [this](TObject* S) { MuokkaaClick(S); });
  FPoistaMnu = rivi(3, "Poista", [this](TObject* S) { PoistaClick(S); });
  Lista()->SetPopupMenu(FPopUp);
  SetPopupMenu(FPopUp);
}

TFormArvEdit::~TFormArvEdit() = default;

// Eight bytes: the occasion in the first four, the 1-based record number within its piece in the
// last four. RivinAvain takes the key apart by the same layout.
QByteArray TFormArvEdit::Avain(int32_t Tilaisuus, int32_t Tietue) { return IntToRaw(Tilaisuus) + IntToRaw(Tietue); }

void TFormArvEdit::SetHenkEdit(THenkEdit* Value) {
  FHenkEdit = Value;
  if (FHenkEdit) FForm = dynamic_cast<TCustomForm*>(FHenkEdit->RekRuutu());
}

// Owner window for the message boxes: the card editor's register window when it is a form,
// otherwise the form this list sits on.
TCustomForm* TFormArvEdit::Ikkuna() const { return FForm ? FForm : GetParentForm(const_cast<TFormArvEdit*>(this)); }

// Editing needs exactly one selected row, since the panel holds a single record; deleting accepts
// several.
void TFormArvEdit::PopupAvautuu(TObject*) {
  const bool rivi = FIndex > 0 && LineCount() > 0 && ItemIndex() >= 0;
  const int32_t valitut = Lista()->SelCount();
  FMuokkaaMnu->SetEnabled(rivi && valitut == 1 && FSalliMuokkaus);
  FPoistaMnu->SetEnabled(rivi && valitut >= 1 && FSalliPoisto);
}

// Reads the user's rights, which the menu and the delete handler rely on. Without a session or its
// rights object both flags become false, leaving the list for viewing only.
void TFormArvEdit::Init() {
  ClearLines();
  FTunLista.clear();
  CountCaptionWidths(true);
  SetSortStatus(-1);
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  FSalliMuokkaus = o && o->KannanOikeusSallittu(QStringLiteral("opphenk"), 230);
  FSalliPoisto = o && o->KannanOikeusSallittu(QStringLiteral("opphenk"), 231);
  LuoPaneeli();
}

void TFormArvEdit::LuoPaneeli() {
  // The panel is built once and then only shown and hidden; its parent is the one the list had at
  // the first call.
  if (FAlaPaneeli) return;
  FAlaPaneeli = new TPanel(this);
  // As a sibling of the list the panel stays usable while MuokkaaClick keeps the list disabled; a
  // child would be disabled with it.
  FAlaPaneeli->SetParent(Parent() ? Parent() : this);
  FAlaPaneeli->SetAlign(alBottom);
  FAlaPaneeli->SetHeight(ScaleByDpi(230));
  FAlaPaneeli->SetBevelOuter(bvNone);
  FAlaPaneeli->SetBevelInner(bvNone);
  FAlaPaneeli->SetBevelKind(bkFlat);
  FAlaPaneeli->SetCaption(QString());
  FAlaPaneeli->SetVisible(false);
  FAlaScrollBox = new TScrollBox(this);
  FAlaScrollBox->SetParent(FAlaPaneeli);
  FAlaScrollBox->SetAlign(alClient);
  FAlaScrollBox->SetBorderStyle(bsNone);
  auto kentta = [this](TCaptionControl* C, int Nro, const char* Teksti) {
    C->SetParent(FAlaScrollBox);
    C->SetCaption(LocText(Nro, QString::fromUtf8(Teksti)));
  };
  auto linkki = [this](TQuorLinkBox* L, const QString& Kanta, const QString& Muoto) {
    L->SetLinkKanta(Kanta);
    L->SetLinkMuoto(Muoto);
    L->SetOnGetList([this, L](const QString& Filter, const QString& K, const QString& M, const QString& Haku, int32_t,
                              TPikaHakuOsumat& Lista) { HaeLinkkiLista(L, Filter, K, M, Haku, Lista); });
  };
  const int v = ScaleByDpi(10);
  FEditPvm = new TQuorPvmEdit(this);
  kentta(FEditPvm, 140, "Päivämäärä");
  FEditPvm->SetBounds(v, v, ScaleByDpi(100), FEditPvm->Height());
  // Date, teacher and topics are there for reference: TallennaClick writes none of them back and
  // only counts the filled topic lines.
  FEditPvm->EnableControl(false);
  FEditOpettaja = new TQuorLinkBox(this);
  kentta(FEditOpettaja, 8, "Opettaja");
  linkki(FEditOpettaja, QStringLiteral("OptHenk"), FormKantaMuoto(QStringLiteral("OptHenk"), QStringLiteral("K2&K3")));
  // Each field is placed from its neighbour's bounds, so the order of creation matters. At scale 1
  // the date spans 10-110, the teacher 120-320, the memo 10-320 below them and the topics 330-530.
  FEditOpettaja->SetBounds(FEditPvm->Left() + FEditPvm->Width() + v, v, ScaleByDpi(200), FEditOpettaja->Height());
  FEditOpettaja->EnableControl(false);
  FEditTekstiArviointi = new TQuorMemo(this);
  kentta(FEditTekstiArviointi, 5501, "Sanallinen arviointi");
  const int memoTop = FEditPvm->Top() + FEditPvm->Height() + v;
  FEditTekstiArviointi->SetBounds(FEditPvm->Left(), memoTop,
                                  FEditOpettaja->Left() + FEditOpettaja->Width() - FEditPvm->Left(),
                                  3 * FEditPvm->Height());
  FEditTekstiArviointi->SetMemoHeight(3 * FEditPvm->Height());
  FEditTekstiArviointi->SetAnchors({akLeft, akTop, akBottom});
  FEditAiheet = new TQuorLinkBox(this);
  FEditAiheet->SetMaxLines(8);
  FEditAiheet->SetMultiple(true);
  kentta(FEditAiheet, 11084, "Arviointikohteet");
  linkki(FEditAiheet, QStringLiteral("formatiivinenkohde"),
         FormKantaMuoto(QStringLiteral("formatiivinenkohde"), QStringLiteral("L2")));
  FEditAiheet->SetBounds(FEditOpettaja->Left() + FEditOpettaja->Width() + v, FEditOpettaja->Top(),
                         FEditOpettaja->Width(), FEditAiheet->Height());
  FEditAiheet->EnableControl(false);
  const int puoli = FEditAiheet->Width() / 2;
  int x = FEditAiheet->Left() + FEditAiheet->Width() + v;
  struct TLuku {
    TQuorNumEdit** Kentta;
    int Nro;
    const char* Teksti;
  };
  // Three half-width columns to the right of the topics, at scale 1 starting from 540, 650 and
  // 760. Row r in each belongs to topic row r, the pairing TallennaClick checks by.
  for (const TLuku& l : {TLuku{&FEditArviointi, 160, "Arviointi"}, TLuku{&FEditSkaalaAlku, 11507, "Skaalan alku"},
                         TLuku{&FEditSkaalaLoppu, 11508, "Skaalan loppu"}}) {
    auto* e = new TQuorNumEdit(this);
    e->SetMaxLines(8);
    e->SetMultiple(true);
    kentta(e, l.Nro, l.Teksti);
    e->SetLeader(FEditAiheet);
    e->SetBounds(x, FEditAiheet->Top(), puoli, e->Height());
    x += puoli + v;
    *l.Kentta = e;
  }
  FBtnTallenna = new TButton(this);
  FBtnTallenna->SetParent(FAlaScrollBox);
  FBtnTallenna->SetCaption(LocText(53, QStringLiteral("Muuta")));
  FBtnTallenna->SetBounds(FEditTekstiArviointi->Left(),
                          FEditTekstiArviointi->Top() + FEditTekstiArviointi->Height() + v, ScaleByDpi(60),
                          FBtnTallenna->Height());
  FBtnTallenna->OnClick = [this](TObject* S) { TallennaClick(S); };
  FBtnHylkaa = new TButton(this);
  FBtnHylkaa->SetParent(FAlaScrollBox);
  FBtnHylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  FBtnHylkaa->SetBounds(FEditTekstiArviointi->Left() + FEditTekstiArviointi->Width() - ScaleByDpi(60),
                        FBtnTallenna->Top(), ScaleByDpi(60), FBtnTallenna->Height());
  FBtnHylkaa->OnClick = [this](TObject* S) { HylkaaClick(S); };
  FBtnHylkaa->SetCancel(true);
}

// Serves the search of both link fields. The typed text becomes a prefix pattern, "Ma" turning
// into "Ma*", and an empty Muoto means the field's own format. Without a session Lista is left as
// it was.
void TFormArvEdit::HaeLinkkiLista(TQuorLinkBox* Kentta, const QString& Filter, const QString& Kanta,
                                  const QString& Muoto, const QString& Haku, TPikaHakuOsumat& Lista) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  talk->HaeLinkCache(Kanta, QStringLiteral("#KNT#") + (Muoto.isEmpty() ? Kentta->LinkMuoto() : Muoto),
                     Filter + QStringLiteral("*"), 0, 40, false, Lista, false, -1, Haku);
}

void TFormArvEdit::SuljePaneeli() {
  // Whether the panel was open is noted before hiding it. SetIndex calls this on every load, and
  // when no edit was under way the hold and the enabled state must be left alone.
  const bool auki = FAlaPaneeli && FAlaPaneeli->Visible();
  if (FAlaPaneeli) FAlaPaneeli->SetVisible(false);
  if (!auki) return;
  // The edit held the card: loading or leaving ends the hold in full.
  if (FHenkEdit) FHenkEdit->SetEstaVapautus(false);
  SetEnabled(true);
}

// Loads card Value and drops any open edit; zero or a negative number just empties the list. The
// pieces are destroyed here, so no pointer from EtsiPala may be kept over this call.
void TFormArvEdit::SetIndex(int32_t Value) {
  if (!FKortti) return;
  SuljePaneeli();
  FIndex = Value;
  FArvPalaLista.clear();
  ClearLines();
  FTunLista.clear();
  FKortti->Clear();
  if (FIndex > 0) {
    // The list is disabled during the read and must be enabled again on both ways out, hence the
    // catch that rethrows.
    SetEnabled(false);
    try {
      if (FKortti->Read(FIndex)) {
        QByteArray tieto;
        // The field number k doubles as the occasion number of the piece; a k of 0 or less ends
        // the walk.
        for (int32_t k = FKortti->GetFirst(tieto); k > 0; k = FKortti->GetNext(tieto)) {
          auto p = std::make_unique<TFormatiivinenPala>();
          p->SetPala(tieto);
          p->SetArviointiTilaisuus(k);
          LisaaPala(std::move(p));
        }
      }
      ListaToGrid({});
    } catch (const Exception&) {
      SetEnabled(true);
      throw;
    }
    SetEnabled(true);
  }
  CountCaptionWidths(false);
  FMuutokset->SetKortti(Value);
}

// Takes ownership and keeps the descending order that EtsiPala's binary search depends on. Adding
// 7 to 9, 5, 2 skips 9 and inserts before 5.
void TFormArvEdit::LisaaPala(std::unique_ptr<TFormatiivinenPala> P) {
  const auto i = std::lower_bound(FArvPalaLista.begin(), FArvPalaLista.end(), P->ArviointiTilaisuus(), FormEnnen);
  FArvPalaLista.insert(i, std::move(P));
}

// Null when the card has no piece for the occasion. The list keeps ownership of the returned
// piece.
TFormatiivinenPala* TFormArvEdit::EtsiPala(int32_t Tilaisuus) const {
  const auto i = std::lower_bound(FArvPalaLista.begin(), FArvPalaLista.end(), Tilaisuus, FormEnnen);
  return i != FArvPalaLista.end() && (*i)->ArviointiTilaisuus() == Tilaisuus ? i->get() : nullptr;
}

// Destroys the piece, so P must not be used afterwards.
void TFormArvEdit::PoistaPala(TFormatiivinenPala* P) {
  const auto i =
      std::find_if(FArvPalaLista.begin(), FArvPalaLista.end(), [P](const auto& x) { return x.get() == P; });
  if (i != FArvPalaLista.end()) FArvPalaLista.erase(i);
}

// Uses the text before the marker, or the one after it when the first is blank: "@^@Biology" gives
// "Biology", while "Physics@^@Biology" gives "Physics". A text without the marker is used whole.
QString TFormArvEdit::TilaisuusTeksti(const QString& Lauseke, int32_t Tilaisuus) {
  const QString t = FCache->Get(QStringLiteral("wformatiivinen"), Lauseke, Tilaisuus, 0);
  const qsizetype i = t.indexOf(QStringLiteral("@^@"));
  if (i < 0) return t.trimmed();
  const QString ensin = t.left(i).trimmed();
  return ensin.isEmpty() ? t.mid(i + 3).trimmed() : ensin;
}

// Date and teacher come from the record last chosen with P->SetIndex, so the caller must select it
// first; the book and course texts depend on the occasion alone.
QString TFormArvEdit::SoluTeksti(int32_t Sarake, TFormatiivinenPala* P) {
  switch (Sarake) {
    case 0: {
      const QByteArray pvm = P->ArviointiPvm();
      return pvm.isEmpty() ? QString() : PvmRawToText(pvm);
    }
    case 1: return TilaisuusTeksti(kFormKirjaLauseke, P->ArviointiTilaisuus());
    case 2: return TilaisuusTeksti(kFormKurssiLauseke, P->ArviointiTilaisuus());
    case 3: {
      if (P->Opettaja() <= 0) return LocText(11502, QStringLiteral("Opiskelija/huoltaja"));
      TOhjelmanCachet* c = OhjelmanCachet();
      return c && c->Opettajat() ? c->Opettajat()->GetNimi(P->Opettaja(), false) : QString();
    }
    default: return QString();
  }
}

// Rebuilds the rows from the pieces in memory without reading the card again. SelectedItems are
// keys from Avain, which still find their rows when sorting has moved them.
void TFormArvEdit::ListaToGrid(const QList<QByteArray>& SelectedItems) {
  ClearLines();
  FTunLista.clear();
  CountCaptionWidths(true);
  int32_t rivi = 0;
  for (const auto& p : FArvPalaLista) {
    const int32_t n = p->GetPalaLkm();
    for (int32_t t = 1; t <= n; ++t) {
      p->SetIndex(t);
      // One key is added per row, in step with rivi, so that FTunLista[row] names the record shown
      // there.
      FTunLista << Avain(p->ArviointiTilaisuus(), t);
      for (int32_t c = 0; c < ColCount(); ++c) Add(rivi, c, SoluTeksti(c, p.get()), clBlack);
      ++rivi;
    }
  }
  if (rivi > 0) SortAgain();
  // Selecting comes after sorting, because keys are matched to rows by their position in
  // FTunLista.
  ValitseAvaimilla(FTunLista, SelectedItems);
}

// Jarjestys gives for each displayed row its number before sorting. With occasion 9 holding two
// records and occasion 5 one, the keys are (9,1), (9,2), (5,1), and the order 2, 0, 1 makes them
// (5,1), (9,1), (9,2). The loops must walk the pieces exactly as ListaToGrid does.
void TFormArvEdit::RakennaAvaimet(const std::vector<int32_t>& Jarjestys) {
  QList<QByteArray> avaimet;
  for (const auto& p : FArvPalaLista) {
    const int32_t n = p->GetPalaLkm();
    for (int32_t t = 1; t <= n; ++t) avaimet << Avain(p->ArviointiTilaisuus(), t);
  }
  FTunLista.clear();
  for (int32_t i : Jarjestys) FTunLista << avaimet.value(i);
}

std::pair<int32_t, int32_t> TFormArvEdit::RivinAvain(int32_t Rivi) const {
  const QByteArray a = FTunLista.value(Rivi);
  // A row outside the list yields an empty key and so -1 for both numbers; callers test for an
  // occasion above 0.
  if (a.size() != 8) return {-1, -1};
  return {RawToInt(a.left(4)), RawToInt(a.mid(4, 4))};
}

void TFormArvEdit::ClearMuutokset() { FMuutokset->Clear(); }

// Adds this list's changes to the card's own and keeps them here; ClearMuutokset is what empties
// them.
void TFormArvEdit::GetChanges(TCustomMuutokset* MainMuutokset) {
  if (MainMuutokset && FMuutokset->Count() > 0) FMuutokset->CopyTo(MainMuutokset);
}

bool TFormArvEdit::IsChanged() const { return FMuutokset->Count() > 0; }

// Passes on the current state, so it has to be called after FMuutokset has been updated.
void TFormArvEdit::AnnounceChange() {
  if (FHenkEdit && FHenkEdit->OnKenttaChange) FHenkEdit->OnKenttaChange(this, IsChanged());
}

// ---------------------------------------------------------------------------
// Editing

void TFormArvEdit::MuokkaaClick(TObject*) {
  const int32_t r = ItemIndex();
  if (r < 0) return;
  const auto [tilaisuus, tietue] = RivinAvain(r);
  TFormatiivinenPala* p = tilaisuus > 0 ? EtsiPala(tilaisuus) : nullptr;
  if (!p) return;
  LuoPaneeli();
  p->SetIndex(tietue);
  FMuokattavaPala.HeaderIndex = tilaisuus;
  FMuokattavaPala.InternalIndex = tietue;
  TVuDerovuTalk* talk = SelkarTalk();
  const QString kanta = QStringLiteral("wformatiivinen");
  const QByteArray omat = talk ? talk->GetField(kanta, tilaisuus, 8) : QByteArray();
  const QByteArray lisat = talk ? talk->GetField(kanta, tilaisuus, 10) : QByteArray();
  // The count of the occasion's own topics is the boundary between own and further rows. It is
  // kept until saving, where FormJaa splits the edited values at the same row.
  FMuokattavaPala.AiheCount = MultiRivienLkm(omat);
  FEditAiheet->SetData(MultiMerge(omat, lisat, false));
  FEditPvm->SetData(p->ArviointiPvm());
  FEditOpettaja->SetData(p->Opettaja() != 0 ? IntToVarRaw(p->Opettaja()) : QByteArray());
  FEditTekstiArviointi->SetData(p->TekstiarvioRaw());
  const int32_t n = FMuokattavaPala.AiheCount;
  // Own and further values are stored apart but edited as one column. The padding to n keeps the
  // first further value beside the first further topic even if the last own topics have no value.
  FEditArviointi->SetData(FormYhdista(p->Arvio(), n, p->OpeLisArvio()));
  FEditSkaalaAlku->SetData(FormYhdista(p->SkaalaAlku(), n, p->SkaalaAlkuOpeLis()));
  FEditSkaalaLoppu->SetData(FormYhdista(p->SkaalaLoppu(), n, p->SkaalaLoppuOpeLis()));
  // The list stays disabled and the card editor held until SuljePaneeli, so the row being edited
  // cannot be changed from the list meanwhile.
  SetEnabled(false);
  if (FHenkEdit) FHenkEdit->SetEstaVapautus(true);
  FAlaPaneeli->SetVisible(true);
}

// Checks all rows before touching the piece: an error message leaves the record as it was and the
// panel open for correction.
void TFormArvEdit::TallennaClick(TObject*) {
  TFormatiivinenPala* p = EtsiPala(FMuokattavaPala.HeaderIndex);
  if (!p) return;
  p->SetIndex(FMuokattavaPala.InternalIndex);
  TIntegerMulti arvio;
  arvio.SetData(FEditArviointi->GetData());
  TIntegerMulti alku;
  alku.SetData(FEditSkaalaAlku->GetData());
  TIntegerMulti loppu;
  loppu.SetData(FEditSkaalaLoppu->GetData());
  const int32_t n = FEditAiheet->GetFilledLines();
  // Values on rows without a topic are dropped. Removing from the end leaves the numbers of the
  // remaining rows unchanged.
  for (TIntegerMulti* m : {&arvio, &alku, &loppu})
    while (m->Count() > n) m->RemoveRivi(m->Count());
  auto virhe = [this](const QString& Viesti) {
    OptionRequest(Viesti, LocText(3347, QStringLiteral("Virhe tallennettaessa")), nullptr, 0, rqOk, false, IDI_ERROR,
                  Ikkuna());
  };
  for (int32_t r = 1; r <= n; ++r) {
    // A row missing from a column counts as 0, which here means no value given.
    const int32_t a = r <= arvio.Count() ? arvio.GetRivi(r) : 0;
    const int32_t s = r <= alku.Count() ? alku.GetRivi(r) : 0;
    const int32_t e = r <= loppu.Count() ? loppu.GetRivi(r) : 0;
    if (a < 0 || s < 0 || e < 0) {
      virhe(LocText(11504, QStringLiteral("Negatiiviset arvot kielletty")));
      return;
    }
    if (a > 0 && s == 0) {
      virhe(Format(LocText(11505, QStringLiteral("Arviointiskaalan alkuarvo puuttuu rivillä %d")), {r}));
      return;
    }
    // The limits belong to the scale: 4 and 10 both pass on 4-10, 11 does not. A missing end of
    // scale is 0 and is caught here as well, as the start is above 0 by now.
    if (a > 0 && !(s <= a && a <= e)) {
      virhe(Format(LocText(11506, QStringLiteral("Arviointi %d ei osu skaalaan %d - %d rivillä %d")), {a, s, e, r}));
      return;
    }
    // A scale without an assessment is cleared rather than refused. Only rows that exist are
    // written, so the columns do not grow.
    if (a == 0 && (s != 0 || e != 0)) {
      if (r <= alku.Count()) alku.AddToRivi(r, 0);
      if (r <= loppu.Count()) loppu.AddToRivi(r, 0);
    }
  }
  const int32_t omat = FMuokattavaPala.AiheCount;
  const auto [arvioA, arvioB] = FormJaa(arvio, omat);
  const auto [alkuA, alkuB] = FormJaa(alku, omat);
  const auto [loppuA, loppuB] = FormJaa(loppu, omat);
  p->SetArvio(arvioA);
  p->SetOpeLisArvio(arvioB);
  p->SetSkaalaAlku(alkuA);
  p->SetSkaalaAlkuOpeLis(alkuB);
  p->SetSkaalaLoppu(loppuA);
  p->SetSkaalaLoppuOpeLis(loppuB);
  p->SetTekstiarvioRaw(FEditTekstiArviointi->GetData());
  // The change carries the occasion's whole piece with all its records, not just the edited one.
  FMuutokset->AddMuutos(p->ArviointiTilaisuus(), p->Pala(), MuutosIgnore);
  // The new values can move the row in the sort, so it is selected again by its key.
  ListaToGrid({Avain(FMuokattavaPala.HeaderIndex, FMuokattavaPala.InternalIndex)});
  AnnounceChange();
  SuljePaneeli();
}

void TFormArvEdit::HylkaaClick(TObject*) { SuljePaneeli(); }

// Deletes the selected records in two passes: first each is emptied in place, then every touched
// piece is compacted and recorded as one change.
void TFormArvEdit::PoistaClick(TObject*) {
  if (FHenkEdit && FHenkEdit->ReadOnly()) {
    OptionRequest(LocText(2483, QStringLiteral("Rekisterikortti on lukutilassa. Valitse rekisterikortti uudelleen, "
                                               "jos haluat tehdä muutoksia.")),
                  LocText(2482, QStringLiteral("Rekisterikortti lukutilassa")), nullptr, 0, rqOk, false, IDI_WARNING,
                  Ikkuna());
    return;
  }
  // Declared ahead of the question, so the hold covers the confirmation dialog and lasts until the
  // method returns.
  TEstaVapautusScope pito(FHenkEdit);
  if (ItemIndex() < 0) return;
  std::vector<int32_t> rivit;
  for (int32_t r = GetValittu(); r >= 0; r = GetNextValittu()) rivit.push_back(r);
  if (rivit.empty()) return;
  // A single row is deleted without asking; for several, a negative answer cancels before anything
  // has changed.
  if (rivit.size() > 1 &&
      OptionRequest(Format(LocText(11503, QStringLiteral("Olet poistamassa %d arviointia. Haluatko jatkaa?")),
                           {static_cast<int>(rivit.size())}),
                    LocText(11311, QStringLiteral("Arvioinnin poistaminen")), nullptr, 0, rqYesNo, false,
                    IDI_QUESTION, Ikkuna()) < 0)
    return;
  std::vector<TFormatiivinenPala*> muutetut;
  for (int32_t r : rivit) {
    const auto [tilaisuus, tietue] = RivinAvain(r);
    TFormatiivinenPala* p = tilaisuus > 0 ? EtsiPala(tilaisuus) : nullptr;
    if (!p) continue;
    p->SetIndex(tietue);
    // If the piece did not take the record number, the row is skipped, as DeletePala would
    // otherwise hit whichever record is current.
    if (p->Index() != tietue) continue;
    // An empty record in its place keeps the other rows' record numbers.
    p->DeletePala(true);
    // Each piece is listed once however many of its rows go: the next loop may destroy it, and a
    // second entry would then point to freed memory.
    if (std::find(muutetut.begin(), muutetut.end(), p) == muutetut.end()) muutetut.push_back(p);
  }
  for (TFormatiivinenPala* p : muutetut) {
    // Compacting waits until all rows are handled. Were record 1 of three removed outright, the
    // old record 3 would become 2 and be deleted by the key meant for the old 2.
    p->PoistaTyhjat();
    FMuutokset->AddMuutos(p->ArviointiTilaisuus(), p->Pala(), MuutosIgnore);
    // A piece left without records goes from memory too, after its change has been recorded, since
    // PoistaPala frees it.
    if (p->GetPalaLkm() == 0 || p->Pala().isEmpty()) PoistaPala(p);
  }
  // The records after a removed one moved up: the rows get their keys anew.
  const int32_t ylin = Lista()->TopIndex();
  ListaToGrid({});
  // Keeps the scroll position within the shorter list: a top row of 8 with five rows left becomes
  // 4.
  if (ylin > 0) Lista()->SetTopIndex(std::min(ylin, std::max(0, LineCount() - 1)));
  AnnounceChange();
}
