// Sorting with its fixed tie-breaks, ordering chains by a class or another
// resource, the text search and the sum row of the grid.
#include <algorithm>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/grid/VakriRyhmittelyCtrlLego.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/grid/VakriRyhmittelyCtrlTunnit.h"
#include "vakri/model/SortUtils.h"
#include "vakri/model/VakriBase.h"

void TCustomRyhCtrl::Sort() {
  // A grid with a leader shows the leader's rows, so only the leader puts them in order.
  if (FLeader) return;
  SortLista(FOliot.get());
  FSortDone = true;
}

void TCustomRyhCtrl::SortValitut() {
  if (FLeader) return;
  SortLista(FValitutOliot.get());
  FSortDone = true;
}

void TCustomRyhCtrl::SortLista(TSafeTList* Lista) {
  if (FLeader) return;
  // With nothing selected the overlap column is not used as the sort key; the choice is replaced
  // by the name column for good, not just for this call.
  if (FValitutOliot->Count() == 0 && dynamic_cast<TPaallekkainSarake*>(FSortSarake)) FSortSarake = FNimiSarake;
  if (!FSortSarake) FSortSarake = FNimiSarake;
  if (!FSortSarake) return;
  const int n = Lista->Count();
  if (n <= 1) return;
  // Sized in full before any address is taken, because FSortattavat holds pointers into this
  // vector and a later growth would make them dangle.
  std::vector<TRyhSortNode> solmut(static_cast<size_t>(n));
  // Object indexes are needed only for full ties: found on first use.
  std::vector<int64_t> indeksit(static_cast<size_t>(n), -1);
  FSortattavat->Clear();
  FSortattavat->SetCapacity(n);
  for (int i = 0; i < n; ++i) {
    TRyhSortNode& s = solmut[static_cast<size_t>(i)];
    s.Olio = static_cast<TObject*>(Lista->Items(i));
    s.CacheIndex = i;
    FSortattavat->Add(&s);
  }
  // The class columns are found by what they say of themselves: most of
  // them belong to the grids built on this framework.
  FLkSarake1 = nullptr;
  // The first column of each kind wins; further ones of the same kind take no part in the
  // tie-breaks.
  FLkSarake2 = nullptr;
  for (int i = 0; i < SarakeCount(); ++i) {
    TRyhSarake* s = Sarake(i);
    const TRyhSarake::TLuokkaSarake laji = s->LuokkaSarake();
    if (laji == TRyhSarake::lsOpiskelijan && !FLkSarake1)
      FLkSarake1 = s;
    else if (laji == TRyhSarake::lsMuu && !FLkSarake2)
      FLkSarake2 = s;
  }
  // A column met again decides nothing new (the class column may be the
  // name column) and keeps one sort cache.
  std::vector<TRyhSarake*> ketju{FSortSarake};
  // The order of these calls is the order of the tie-breaks, after the clicked column.
  auto lisaa = [&](TRyhSarake* s) {
    if (s && std::find(ketju.begin(), ketju.end(), s) == ketju.end()) ketju.push_back(s);
  };
  lisaa(FLkSarake1);
  lisaa(FNimiSarake);
  lisaa(FLkSarake2);
  lisaa(FNimiSarake2);
  // A column that throws while sorting must not leave the list holding
  // the nodes of this call, nor the columns their keys.
  struct TSiivous {
    // Runs on a normal return as well as on an exception. It frees the keys before the nodes are
    // dropped from the list.
    std::vector<TRyhSarake*>& Ketju;
    TSafeTList* Lista;
    ~TSiivous() {
      for (TRyhSarake* s : Ketju) s->FreeSortCache();
      Lista->Clear();
    }
  } siivous{ketju, FSortattavat.get()};
  // The keys are built after the nodes are in the list and before the first comparison, which
  // reads them by position.
  for (TRyhSarake* s : ketju) s->InitSortCache(FSortattavat.get());
  TSafeTList* lista = FSortattavat.get();
  TVakriSortUtils::Sort(lista, [&](int A, int B) {
    // The first column that sees a difference decides, and true means that A ranks after B. On a
    // full tie the object index decides, and equal indexes also give true.
    for (TRyhSarake* s : ketju)
      if (const int r = s->SortCompare(A, B); r != 0) return r > 0;
    auto indeksi = [&](int Pos) {
      const auto* s = static_cast<TRyhSortNode*>(lista->Items(Pos));
      // Stored by CacheIndex, not by position: the nodes move while being sorted but their
      // CacheIndex stays, so each index is looked up once at most.
      int64_t& v = indeksit[static_cast<size_t>(s->CacheIndex)];
      if (v < 0) v = OlioIndeksi(s->Olio);
      return v;
    };
    return indeksi(A) >= indeksi(B);
  });
  // Reverses the finished order, so the tie-breaks turn round along with the main column.
  if (FSortReverse) TVakriSortUtils::SortReverse(lista);
  // The caller's list is written only now, so a column that throws during sorting leaves it in its
  // old order.
  for (int i = 0; i < n; ++i) Lista->SetItems(i, static_cast<TRyhSortNode*>(lista->Items(i))->Olio);
}

void TCustomRyhCtrl::HeaderSectionClick(THeaderSection* Section) {
  // An open editor is saved and closed first, because sorting moves the row it stands on.
  if (TCustomSarakeEdit* e = Edit()) {
    e->SaveRyhEdit();
    StopEdit(this);
  }
  TRyhSarake* sarake = nullptr;
  for (int i = 0; i < SarakeCount() && !sarake; ++i)
    if (Sarake(i)->Otsikko() == Section) sarake = Sarake(i);
  if (!sarake) return;
  // A period's column chooses the period shown instead of sorting.
  if (sarake->JaksotusSarake())
    if (TJakso* j = static_cast<TTuntiSarake*>(sarake)->Jakso(); j && j != FSelectedJakso) {
      // Only a period other than the current one is chosen here. A click on the column of the
      // period already shown falls through and sorts.
      SetSelectedJakso(j);
      FHeader->Invalidate();
      return;
    }
  // The press on the header has applied the choice column to the selected
  // students already (the grid's SarakeClick).
  if (sarake->OtsikkoValitsee()) {
    PaintRivit(true);
    return;
  }
  // A class column first makes its class the one the chains are ordered by, unless another
  // resource is in that role. The rows are then sorted by the column as usual.
  if (auto* lego = dynamic_cast<TLegoSarake*>(sarake))
    if (!IndexMuuResurssi() && lego->Luokka() && lego->Luokka() != IndexLuokka()) SetIndexLuokka(lego->Luokka());
  TCustomRyhCtrl* l = LeaderCtrl();
  // A second click on the same column turns the direction; a new column starts in the normal one.
  if (l->FSortSarake == sarake) {
    l->FSortReverse = !l->FSortReverse;
  } else {
    l->FSortSarake = sarake;
    l->FSortReverse = false;
  }
  l->Sort();
  l->PaintRivit(true);
}

void TCustomRyhCtrl::SetIndexLuokka(TRyhma* Value) {
  TCustomRyhCtrl* l = LeaderCtrl();
  if (l->FIndexLuokka == Value) return;
  l->FIndexLuokka = Value;
  // Clearing the class leaves the chains in their present order, since there is nothing to order
  // them by.
  if (!Value) return;
  JarjestaIndeksinMukaan();
  l->PaintRivit(true);
}

void TCustomRyhCtrl::SetIndexMuuResurssi(TResurssi* Value) {
  TCustomRyhCtrl* l = LeaderCtrl();
  if (l->FIndexMuuResurssi == Value) return;
  l->FIndexMuuResurssi = Value;
  if (!Value) return;
  // The other resource takes over, so the class is forgotten before the chains are reordered.
  l->FIndexLuokka = nullptr;
  JarjestaIndeksinMukaan();
  l->PaintRivit(true);
}

void TCustomRyhCtrl::JarjestaIndeksinMukaan() {
  // The other resource goes before the class when both are set.
  TVakriBaseClass* kohde = IndexMuuResurssi();
  if (!kohde) kohde = IndexLuokka();
  if (!kohde) return;
  TSafeTList* rivit = Rivit();
  for (int i = 0; i < rivit->Count(); ++i)
    if (auto* k = dynamic_cast<TPalkkiKetju*>(static_cast<TObject*>(rivit->Items(i)))) {
      k->Jarjesta(kohde, thVakriUser);
      // The cache is renewed after the pieces have moved and before the sorting below, because
      // sort values such as the group size are read from it.
      k->UpdateCache();
    }
  Sort();
  SortValitut();
  NollaaSarakeSummaRivit();
}

// ---- search

namespace {

// "*letters*" is the common pattern: a text matches when its lower-case
// form contains the lower-cased letters (what WildcardMatch does for it),
// tested without building the lower-case copy of every cell.
class THakuKuvio {
 public:
  explicit THakuKuvio(const QString& Kuvio) : FKuvio(Kuvio) {
    // Anything shorter than three characters has no letters between the stars and is left to
    // WildcardMatch, as are patterns with inner wildcards or letters above code 255.
    if (Kuvio.size() < 3 || !Kuvio.startsWith(QLatin1Char('*')) || !Kuvio.endsWith(QLatin1Char('*'))) return;
    const QString keski = Kuvio.mid(1, Kuvio.size() - 2);
    for (QChar c : keski)
      if (c == QLatin1Char('*') || c == QLatin1Char('?') || c.unicode() > 255) return;
    FPieni = LowerStr(keski);
    // If lowering changed the length, the letter-by-letter comparison would not hold, so the slow
    // way is kept.
    if (FPieni.size() != keski.size()) return;
    // A table of lower-case forms for codes 0 to 255. Osuu may index it only after checking that
    // the text has no larger code.
    for (int c = 0; c < 256; ++c) FPienet[c] = QChar(static_cast<char16_t>(c)).toLower().unicode();
    FNopea = true;
  }
  bool Osuu(const QString& S) const {
    if (!FNopea) return WildcardMatch(S, FKuvio);
    const qsizetype n = S.size(), m = FPieni.size();
    const QChar* p = S.constData();
    for (qsizetype i = 0; i < n; ++i)
      if (p[i].unicode() > 255) return WildcardMatch(S, FKuvio);
    const QChar* q = FPieni.constData();
    // Tries each starting place where the letters still fit: a text of 5 and letters of 2 give
    // starts 0 to 3. An empty text never matches.
    for (qsizetype i = 0; i + m <= n; ++i) {
      qsizetype k = 0;
      while (k < m && FPienet[p[i + k].unicode()] == q[k].unicode()) ++k;
      if (k == m) return true;
    }
    return false;
  }

 private:
  QString FKuvio;
  QString FPieni;
  bool FNopea = false;
  char16_t FPienet[256] = {};
};

}  // namespace

void TCustomRyhCtrl::SetEtsittava(const QString& Value) {
  FEtsittava = Value;
  // A new search text begins from the top row.
  FEtsiRivi = 0;
  Invalidate();
}

bool TCustomRyhCtrl::Etsi() {
  QString s = FEtsittava;
  // The outer stars are hidden from the user and put back below. "abc" becomes "*abc*", while
  // "abc*" keeps the single star the user typed. Cancelling leaves the earlier search text as it
  // was.
  if (s.size() >= 2 && s.startsWith(QLatin1Char('*')) && s.endsWith(QLatin1Char('*'))) s = s.mid(1, s.size() - 2);
  if (!AskText(LocText(3269, QStringLiteral("Anna hakusana")), s, Screen->ActiveForm())) return false;
  if (!s.isEmpty() && !s.startsWith(QLatin1Char('*')) && !s.endsWith(QLatin1Char('*')))
    s = QStringLiteral("*") + s + QStringLiteral("*");
  SetEtsittava(s);
  return EtsiNext();
}

bool TCustomRyhCtrl::EtsiNext() {
  if (FEtsittava.isEmpty()) return false;
  // The old selection is dropped before searching, so a search without a match leaves nothing
  // selected.
  LeaderCtrl()->FValitutOliot->Clear();
  TSafeTList* rivit = Rivit();
  // A position equal to the row count is left alone: after a match on the last row the next call
  // reports that nothing more was found, and the one after that starts from the top.
  if (FEtsiRivi > rivit->Count()) FEtsiRivi = 0;
  const THakuKuvio kuvio(FEtsittava);
  for (int r = FEtsiRivi; r < rivit->Count(); ++r) {
    auto* o = static_cast<TObject*>(rivit->Items(r));
    for (int j = 0; j < SarakeCount(); ++j)
      if (kuvio.Osuu(Sarake(j)->Text(o))) {
        UpdateScroll(r);
        if (SelectedOlio() != o) SetSelectedOlio(o);
        // The next call continues below this row, so a row matching in several columns is found
        // only once per round.
        FEtsiRivi = r + 1;
        return true;
      }
  }
  FEtsiRivi = 0;
  Invalidate();
  ShowOptionMessage(LocText(3270, QStringLiteral("Hakua vastaavaa tietoa ei löytynyt.")),
                    LocText(5948, QStringLiteral("Hakutulos")), nullptr, 0, false, 32516, Screen->ActiveForm());
  return false;
}

// ---- sum row

void TCustomRyhCtrl::AsetaSummatKaikille(bool Value, TSummaRiviMode Mode, bool ModeToo) {
  // The flag is written to this grid, the leader and each slave, so their sum rows appear together
  // whichever grid was asked.
  TCustomRyhCtrl* l = LeaderCtrl();
  auto aseta = [&](TCustomRyhCtrl* g) {
    g->FShowSummat = Value;
    if (ModeToo) g->FSummaRiviMode = Mode;
  };
  aseta(this);
  aseta(l);
  for (int i = 0; i < l->FSlaves->Count(); ++i) aseta(static_cast<TCustomRyhCtrl*>(l->FSlaves->Items(i)));
  PaintRivit(true);
}

void TCustomRyhCtrl::SetShowSummat(bool Value) {
  if (FShowSummat == Value) return;
  AsetaSummatKaikille(Value, FSummaRiviMode, false);
}

void TCustomRyhCtrl::SetSummaRiviMode(TSummaRiviMode Value) {
  // Choosing a real mode also brings the sum row into view; srmNone does not hide it.
  if (Value != srmNone) SetShowSummat(true);
  if (FSummaRiviMode == Value) return;
  AsetaSummatKaikille(FShowSummat, Value, true);
}

// Replaces the sum text in all columns of the leader and its slaves, so that no sum from earlier
// rows is left standing. Called after the rows, their order or the selection have changed.
void TCustomRyhCtrl::NollaaSarakeSummaRivit() {
  TCustomRyhCtrl* l = LeaderCtrl();
  auto nollaa = [](TCustomRyhCtrl* g) {
    for (int i = 0; i < g->SarakeCount(); ++i) g->Sarake(i)->SetSummaRiviText(QStringLiteral("###"));
  };
  nollaa(l);
  for (int i = 0; i < l->FSlaves->Count(); ++i) nollaa(static_cast<TCustomRyhCtrl*>(l->FSlaves->Items(i)));
}
