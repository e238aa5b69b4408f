// The client curriculum of module CliArv: loading, the tree, the write-back
// through the server and the date-range statistics.
#include <algorithm>
#include <memory>

#include "controls/QuorScrollbar.h"
#include "controls/QuorTree.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/SkCliTalk.h"

namespace {

// The result is null when the table is not known to the client, so the callers test the pointer
// before they use the card.
std::unique_ptr<TCustomRekKortti> UusiKortti(TKnownKanta K) {
  TKanta* kanta = TOpsi::OhjelmanKanta(K);
  return kanta ? std::unique_ptr<TCustomRekKortti>(kanta->RekKorttiCreate()) : nullptr;
}

// The talk held by the program's caches goes first; the global session stands in when there are no
// caches or they have no talk.
TVuDerovuTalk* Sessio() {
  TOhjelmanCachet* c = OhjelmanCachet();
  return c && c->Talk() ? c->Talk() : SelkarTalk();
}

// Record 1 of a node's piece.
TCustomSuoritus* EkaSuoritus(TOpsiNode* Node) {
  // FirstSuoritus has to come first: it puts the node on its first record, and Suoritus then
  // returns the record the node stands on.
  Node->FirstSuoritus();
  return Node->Suoritus();
}

// A card's bytes read into Kortti; bytes that are no card leave it empty.
bool LueData(TRekKorttiBase& Kortti, const QByteArray& Data) {
  // Empty bytes return false without touching Kortti, so a card that already had contents keeps
  // them. Only bytes that fail to parse clear it.
  if (Data.isEmpty()) return false;
  try {
    Kortti.SetData(Data);
    return true;
  } catch (const Exception&) {
    Kortti.Clear();
    return false;
  }
}

}  // namespace

TMurtoLuku TunnitMurtona(double Tunnit) {
  try {
    // A number of hours that cannot be turned into a fraction counts as zero, so one bad value
    // does not stop a whole statistics run.
    return FloatToMurtoSafe(Tunnit);
  } catch (const Exception&) {
    return MurtoZero();
  }
}

// Looks the table up in the caches' own set of tables first and in the global set after that. Null
// means that neither set exists or that the chosen one does not know the table.
TKanta* TOpsi::OhjelmanKanta(TKnownKanta K) {
  TOhjelmanCachet* c = OhjelmanCachet();
  TClientKannat* kannat = c && c->Kannat() ? c->Kannat() : ClientKannat();
  return kannat ? kannat->Known(K) : nullptr;
}

TOpsi::TOpsi(std::unique_ptr<TCustomRekKortti> RekKortti) : TCustomOpsi(std::move(RekKortti)) {
  HenkKortti = UusiKortti(TKnownKanta::OppHenk);
  OpsiRekKortti = UusiKortti(TKnownKanta::Opsi);
  // Without the program's caches no course data is set here, which is why GetEmoKurssi tests
  // KurssiData() before each use.
  if (TOhjelmanCachet* c = OhjelmanCachet()) SetKurssiData(c->OpsiKurssiData());
}

// The course cache finds this curriculum's list by the bytes of Maaritys(), so the list is freed
// here, while the base class that answers Maaritys() still exists.
TOpsi::~TOpsi() {
  HenkKortti.reset();
  OpsiRekKortti.reset();
  if (TClientKurssiCacheBase* k = KurssiCache()) k->FreeOpsiCache(this);
}

TClientKurssiCacheBase* TOpsi::KurssiCache() const {
  TOhjelmanCachet* c = OhjelmanCachet();
  return c ? c->KurssiCache() : nullptr;
}

TKurssiTyypitCache* TOpsi::KurssiTyypit() const {
  TOhjelmanCachet* c = OhjelmanCachet();
  return c ? c->KurssiTyypit() : nullptr;
}

std::unique_ptr<TSuoritus> TOpsi::LuoSuoritus() const {
  TOhjelmanCachet* c = OhjelmanCachet();
  // The sources come from the caches where there are any; only the talk or the tables still
  // missing are filled from the global ones.
  TSuoritusLahteet l;
  if (c) l = c->Lahteet();
  if (!l.Talk) l.Talk = SelkarTalk();
  if (!l.Kannat) l.Kannat = ClientKannat();
  return std::make_unique<TSuoritus>(l);
}

std::unique_ptr<TCustomSuoritus> TOpsi::CreateSuoritus() { return LuoSuoritus(); }

// Stores a record under its course in both places that hold it, the tree node and the completion
// card, and then has the calculated grades worked out again. The course may lack a node, in which
// case only the card gets the piece.
void TOpsi::AddSuoritus(int32_t Kurssi, TSuoritus* Suoritus) {
  if (!Suoritus) return;
  const QByteArray pala = Suoritus->Pala();
  if (TOpsiNode* n = GetNode(Kurssi)) {
    n->SetArvPala(pala);
    // Without a change of its own the student's override goes.
    if (Suoritus->GetOpsiMuutos().isEmpty() && n->OverrideKortti && !n->OverrideKortti->Empty())
      n->OverrideKortti->Clear();
  }
  // The card must have the new piece before the recalculation, because PaivitaLasArvosanat hands
  // this card to the server call.
  if (SuoritusKortti()) SuoritusKortti()->Add(Kurssi, pala);
  PaivitaLasArvosanat();
}

// Has the session calculate the grades on the completion card and then rebuilds the nodes' records
// from it. Without a card or a session nothing is rebuilt either.
void TOpsi::PaivitaLasArvosanat() {
  TCustomRekKortti* kortti = SuoritusKortti();
  TVuDerovuTalk* talk = Sessio();
  if (!kortti || !talk) return;
  // The call needs a TRekKortti. A card of that class is worked on in place; one of another class
  // goes through the copy below and is written back only when the call succeeds.
  if (auto* rek = dynamic_cast<TRekKortti*>(kortti)) {
    talk->LaskeArvosanat(*rek, this);
  } else {
    TRekKortti apu;
    apu.SetData(kortti->Data());
    if (talk->LaskeArvosanat(apu, this)) {
      // The number is taken before SetData and put back after it, so replacing the contents cannot
      // change which card this is.
      const int32_t nro = kortti->kortti();
      kortti->SetData(apu.Data());
      kortti->Setkortti(nro);
    }
  }
  BuildSuoritukset();
}

// The old list must be freed before the base class stores the new value: FreeOpsiCache searches by
// the current Maaritys(), and after the change it would look for the new bytes and leave the old
// list behind.
void TOpsi::SetMaaritys(const QByteArray& Value) {
  if (HenkiloKohtainen() && Value != Maaritys())
    if (TClientKurssiCacheBase* k = KurssiCache()) k->FreeOpsiCache(this);
  TCustomOpsi::SetMaaritys(Value);
}

// The course list is derived from the structure, so it is rebuilt as soon as the new structure is
// stored.
void TOpsi::SetRakenne(const QByteArray& Value) {
  AsetaRakenne(Value);
  BuildOpsiLista();
}

void TOpsi::SetOpsiNumero(int32_t Value) {
  // Zero is let through even when it is the current value, since the number then comes from the
  // link in HenkKortti, and that card may have changed meanwhile.
  if (Value == OpsiNumero() && Value != 0) return;
  TCustomOpsi::SetOpsiNumero(Value);
  // Cleared before any reading, so a missing card or a failed exchange leaves the flag false.
  AllwaysVertical = false;
  // The number to read is chosen in steps. With Value 0 and link 1000 of HenkKortti at 12, card 12
  // is read; with no link either, n becomes -1 and nothing is read.
  int32_t n = OpsiNumero();
  if (n == 0) n = HenkKortti ? HenkKortti->GetLink(1000) : 0;
  if (n == 0) n = -1;
  if (n > 0 && OpsiRekKortti) {
    // A card that already holds this number is not fetched again.
    bool luettu = OpsiRekKortti->kortti() == n;
    if (!luettu) {
      // A failed exchange passes to the caller; only a missing card reads as none.
      try {
        luettu = OpsiRekKortti->Read(n);
      } catch (...) {
        OpsiRekKortti->Clear();
        throw;
      }
      if (!luettu) OpsiRekKortti->Clear();
    }
    AllwaysVertical = luettu && !OpsiRekKortti->Get(300).isEmpty();
  }
}

// Course 1 and a curriculum without a school limit pass at once. Without a course cache nothing
// can be checked, and the course is let through rather than hidden.
bool TOpsi::KoulunKurssi(int32_t Kurssi) {
  if (KouluIdx == 0 || Kurssi == 1) return true;
  TClientKurssiCacheBase* k = KurssiCache();
  return k ? k->KoulunKurssi(Kurssi, KouluIdx) : true;
}

// Returns true when the course is to be left out. The chosen filters are alternatives: with
// ofArvioidut and ofNaytot on, a course without a grade stays if it has one entry counted by
// GetNaytotLkm. With no filters on, nothing is left out.
bool TOpsi::Hylataan(int32_t Kurssi, TCustomSuoritus* Suoritus) {
  if (OpsiFilters.Empty()) return false;
  TCustomArvoSanat* arvot = ArvosanaCache();
  struct TOminaisuus {
    TOpsiFilter Suodin;
    bool Suorituksella;
    int32_t (TCustomOpsi::*Lkm)(int32_t);
  };
  // Suoritus may be null, as it is for a node with children; then the record tests are all false
  // and only the counts for the course decide.
  const int32_t arvosana = Suoritus ? Suoritus->GetArvosana() : 0;
  const TOminaisuus ominaisuudet[] = {
      {ofArvioidut, Suoritus && arvosana > 0, &TCustomOpsi::GetArvosteltuLkm},
      {ofValitut, Suoritus && Suoritus->GetValinta() > 0, &TCustomOpsi::GetValintaLkm},
      {ofHylsyt, Suoritus && arvosana > 0 && arvot && arvot->Hylatty(arvosana), &TCustomOpsi::GetHylatytLkm},
      {ofNaytot, Suoritus && !Suoritus->GetNaytot(false, false).isEmpty(), &TCustomOpsi::GetNaytotLkm},
      {ofTopit, Suoritus && !Suoritus->GetTopit(false, false).isEmpty(), &TCustomOpsi::GetToppejaLkm},
      {ofHyvLuvut, Suoritus && !Suoritus->GetHyvLuvut(false, false).isEmpty(), &TCustomOpsi::GetHyvLuvutLkm},
  };
  for (const TOminaisuus& o : ominaisuudet) {
    if (!OpsiFilters.Contains(o.Suodin)) continue;
    if (o.Suorituksella) return false;
    // The count is asked only for a chosen filter, and only after the record itself has failed the
    // test.
    if ((this->*o.Lkm)(Kurssi) > 0) return false;
  }
  return true;
}

// Tells whether the course has an override. A filled card on the node settles it; otherwise the
// curriculum's entry is brought in first, so this call can change the node. The card is looked up
// again afterwards because the refresh may have created it.
bool TOpsi::OnOverride(TOpsiNode* Node) {
  if (Node->OverrideKortti && !Node->OverrideKortti->Empty()) return true;
  RefreshOpsiOverride(Node->Kurssi);
  TRekKorttiBase* o = KurssinOverrideKortti(Node->Kurssi);
  return o && !o->Empty();
}

void TOpsi::BuildTree(TQuorTree* Tree) {
  if (!Tree) return;
  // The position is read before the items are cleared, and set again only after the tree is full
  // and enabled, when there is something to scroll.
  const int paikka = Tree->GetScrollbarPosition();
  Tree->Items()->Clear();
  Tree->SetEnabled(false);
  if (TOpsiNode* juuri = RootNode()) LisaaPuuhun(Tree, juuri, nullptr, nullptr);
  Tree->SetEnabled(true);
  if (paikka > 0 && Tree->VertScroll() && Tree->VertScroll()->Visible()) Tree->SetScrollbarPosition(paikka);
}

// Adds a node and then its children. A course of another school gets no line of its own, but its
// children are still visited and hang from the nearest ancestor shown, because oma starts as
// EmoPuussa. A course left out by the filters returns early and takes its whole subtree with it.
void TOpsi::LisaaPuuhun(TQuorTree* Tree, TOpsiNode* Node, TOpsiNode* Emo, TQuorNode* EmoPuussa) {
  TQuorNode* oma = EmoPuussa;
  if (KoulunKurssi(Node->Kurssi)) {
    if (Emo) {
      // A node with children is judged by counts alone. A leaf directly under MuidenEmo() is
      // judged by its own first record. The root has no Emo and is not filtered.
      if (Node->Esikoinen) {
        if (Hylataan(Node->Kurssi, nullptr)) return;
      } else if (Emo->Kurssi == MuidenEmo() && SuoritusKortti()) {
        if (Hylataan(Node->Kurssi, EkaSuoritus(Node))) return;
      }
    }
    QString nimi = PuunKurssiNimi(Node->Kurssi, EkaSuoritus(Node), false);
    if (nimi.isEmpty()) nimi = QStringLiteral("0");
    if (OnOverride(Node)) nimi += OverHuomautus;
    oma = Tree->Items()->AddNode(EmoPuussa, nimi, EmoPuussa ? Child : Root);
    oma->SetData(Node->Kurssi);
  }
  for (TOpsiNode* c = Node->Esikoinen; c; c = c->Veli) LisaaPuuhun(Tree, c, Node, oma);
}

// Renames one line in place, without rebuilding the tree. A course that has no line, for instance
// because a filter hid it, is passed over.
void TOpsi::RefreshKurssi(TQuorTree* Tree, int32_t Kurssi, bool Reload) {
  if (!Tree) return;
  TQuorNode* n = Tree->Items()->DataNode(Kurssi);
  if (!n) return;
  QString nimi = PuunKurssiNimi(Kurssi, nullptr, Reload);
  TRekKorttiBase* o = KurssinOverrideKortti(Kurssi);
  if (o && !o->Empty()) nimi += OverHuomautus;
  n->SetCaption(nimi);
}

QString TOpsi::PuunKurssiNimi(int32_t Kurssi, TCustomSuoritus* Suoritus, bool Reload) {
  TClientKurssiCacheBase* k = KurssiCache();
  return k ? k->KurssiNimi(Kurssi, Suoritus, this, Reload) : QString();
}

void TOpsi::RefreshOpsiOverride(int32_t Kurssi) {
  QByteArray d;
  if (OpsiRekKortti) {
    // Field 102 of the curriculum's card is itself a card whose field numbers are course numbers:
    // the override of course 57 is its field 57.
    TRekKorttiBase ohitukset;
    if (LueData(ohitukset, OpsiRekKortti->Get(102))) d = ohitukset.Get(Kurssi);
  }
  TRekKorttiBase* o = KurssinOverrideKortti(Kurssi);
  // An empty card on the course is filled where it is. If the curriculum has no override either,
  // LueData leaves it empty and only the number is set.
  if (o && o->Empty()) {
    LueData(*o, d);
    o->Setkortti(Kurssi);
    return;
  }
  if (d.isEmpty()) return;
  std::unique_ptr<TRekKorttiBase> uusi;
  if (o) {
    // Reading into O empties it on failure: try the bytes on a scratch card
    // first so the student's own override survives a corrupt entry.
    TRekKorttiBase koe;
    if (!LueData(koe, d)) return;
    // The node's own card handed back to it.
    uusi.reset(o);
  } else if (std::unique_ptr<TCustomRekKortti> k = UusiKortti(TKnownKanta::Kurssit)) {
    uusi = std::move(k);
  } else {
    uusi = std::make_unique<TRekKorttiBase>();
  }
  LueData(*uusi, d);
  uusi->Setkortti(Kurssi);
  AddOverride(std::move(uusi));
}

// Builds a separate card that the caller owns; the node's card is only read. The curriculum's
// override is laid down first and the course's own one is merged into it. Null means that neither
// has any contents.
std::unique_ptr<TRekKorttiBase> TOpsi::KurssinOverrideKorttiMerged(int32_t Kurssi) {
  auto tulos = std::make_unique<TRekKorttiBase>();
  if (OpsiRekKortti) {
    TRekKorttiBase ohitukset;
    if (LueData(ohitukset, OpsiRekKortti->Get(102))) LueData(*tulos, ohitukset.Get(Kurssi));
  }
  TRekKorttiBase* oma = KurssinOverrideKortti(Kurssi);
  if (oma && !oma->Empty()) {
    if (tulos->Empty())
      tulos->SetData(oma->Data());
    else
      tulos->Merge(oma);
  }
  if (tulos->Empty()) return nullptr;
  tulos->Setkortti(Kurssi);
  return tulos;
}

// Returns the course numbers packed one after another with IntToRaw, in the order the runner
// visits them. An empty grade list gives an empty result without a run.
QByteArray TOpsi::GetKurssitArvosteltuArvosanoilla(const TIntegerArray& ArvArr) {
  QByteArray tulos;
  if (ArvArr.empty()) return tulos;
  TOpsiRunner r(this);
  r.AddProc = [&](int32_t Kurssi, TCustomSuoritus* S, TRunnerFlags) {
    const int32_t a = S->GetArvosana();
    if (a > 0 && IntInArray(a, ArvArr)) tulos += IntToRaw(Kurssi);
  };
  r.Run(RootNode());
  return tulos;
}

// Finds the course under which Kurssi is to be placed, trying six sources in order of precedence.
// A candidate is accepted when it is in the curriculum, or when it is among MuutNodet and can
// itself be placed.
int32_t TOpsi::GetEmoKurssi(int32_t Kurssi, TOpsiNode* CustNode, const std::vector<TOpsiNode*>& MuutNodet,
                            const TIntegerArray& KielletytEmot) {
  TRekKorttiBase* ov = KurssinOverrideKortti(Kurssi, CustNode);
  TIntegerArray kielletyt = KielletytEmot;
  // The course bars itself as its own parent. The list is a copy that grows with each nested call,
  // which is what ends the recursion when courses point at each other.
  kielletyt.push_back(Kurssi);
  TKurssiTyypitCache* tyypit = KurssiTyypit();
  auto tyypinEmo = [tyypit](int32_t Tyyppi) { return tyypit ? tyypit->GetEmokurssi(Tyyppi) : 0; };
  const int32_t omaTyyppi = CustNode ? EkaSuoritus(CustNode)->GetTyyppi() : 0;
  int32_t e = 0;
  // The order is the override's parent, the parent for the record's own type, that for the
  // override's type, the course's own parent, that for the course's type, and last MuidenEmo().
  for (int lahde = 1; lahde <= 6; ++lahde) {
    switch (lahde) {
      case 1:
        if (ov) e = ov->GetLink(900);
        break;
      case 2:
        if (CustNode && omaTyyppi > 0) e = tyypinEmo(omaTyyppi);
        break;
      case 3:
        if (ov) e = tyypinEmo(ov->GetLink(7));
        break;
      case 4:
        e = KurssiData() ? KurssiData()->EmoKurssi(Kurssi) : 0;
        break;
      case 5:
        // The course's general type is asked only when the record has no type of its own, so it
        // cannot outvote a type set on the record.
        if (!CustNode || omaTyyppi == 0) e = tyypinEmo(KurssiData() ? KurssiData()->Tyyppi(Kurssi) : 0);
        break;
      default:
        // The general fallback needs a barred course in the caller's list. A nested call has at
        // least one, so an outside parent can land there.
        if (!KielletytEmot.empty()) e = MuidenEmo();
        break;
    }
    if (e <= 0 || IntInArray(e, kielletyt)) {
      e = 0;
      continue;
    }
    if (KurssiOpsissa(e)) return e;
    const auto muu = std::find_if(MuutNodet.begin(), MuutNodet.end(), [e](TOpsiNode* n) { return n && n->Kurssi == e; });
    // Say course 20 wants 30 and 30 wants 20. The nested call for 30 has 20 barred, so it goes on
    // to its next source instead of returning to 20.
    if (muu != MuutNodet.end()) {
      // The outside parent is placed first, so this completion can go under it.
      if (GetEmoKurssi(e, *muu, MuutNodet, kielletyt) > 0) return e;
      e = 0;
    }
  }
  return e;
}

// ---------------------------------------------------------------------------
// Date-range statistics

bool TOpsi::Lasketaan(int32_t Arvosana, int32_t Tyyppi) const {
  TCustomArvoSanat* arvot = ArvosanaCache();
  return Arvosana > 0 && arvot && arvot->LasketaanOv(Arvosana, Tyyppi);
}

// With a cache the type may come from the record, an override or the course; without one only the
// record's own type is known, and 0 means none.
int32_t TOpsi::SuorTyyppi(int32_t Kurssi, TCustomSuoritus* Suoritus) {
  TClientKurssiCacheBase* k = KurssiCache();
  return k ? k->KurssiTyyppi(Kurssi, Suoritus, this) : (Suoritus ? Suoritus->GetTyyppi() : 0);
}

bool TOpsi::LasketaankoTilastoihin(int32_t Kurssityyppi, int32_t TilastoIdx) {
  TKurssiTyypitCache* t = KurssiTyypit();
  return t && t->GetLaskeOvTilastoihin(Kurssityyppi, TilastoIdx);
}

bool TOpsi::LaskeKaikkiTilastoihin(int32_t Kurssityyppi, int32_t TilastoIdx) {
  (void)Kurssityyppi;
  (void)TilastoIdx;
  return true;
}

// Only a type marked to be skipped is left out. Without the type cache everything counts.
bool TOpsi::LaskeHuomioiSummassa(int32_t Kurssityyppi) {
  TKurssiTyypitCache* t = KurssiTyypit();
  return !(t && t->GetOhitaInfoSummassa(Kurssityyppi));
}

// Both tests have the same form, so the runner need not know whether the types are limited. The
// returned function holds this and must not outlive the curriculum.
TGetTilastoihinProc TOpsi::TyyppiTesti(bool KaikkiTyypit) {
  if (KaikkiTyypit) return [this](int32_t t, int32_t i) { return LaskeKaikkiTilastoihin(t, i); };
  return [this](int32_t t, int32_t i) { return LasketaankoTilastoihin(t, i); };
}

// Runs the tree once with a date range, a type test and an adder. The sum gathers in
// FTilastoTulos, which is shared by all these statistics and reset here, so a caller must take its
// result before the next round starts.
void TOpsi::TilastoKierros(TDateTime PvmA, TDateTime PvmB, const TGetTilastoihinProc& Testi, int32_t TilastoIdx,
                           const TOpsiRunnerAdder& Adder) {
  FTilastoTulos = MurtoZero();
  TOpsiRunner r(this);
  r.TilastoHaku = true;
  r.HakuAlkuPvm = PvmA;
  r.HakuLoppuPvm = PvmB;
  r.OnGetTilastoihin = Testi;
  r.TilastoIdx = TilastoIdx;
  r.AddProc = Adder;
  r.Run(RootNode());
}

namespace {

enum class TTilastoLaajuus { Ov, OpTaiOv, Op, Tun, TKI, Osp };

}  // namespace

namespace {

// The record's scope of one kind; credits may fall back to study weeks
// times 15/10.
TMurtoLuku SuorituksenLaajuus(TCustomSuoritus* S, TTilastoLaajuus Laji) {
  switch (Laji) {
    case TTilastoLaajuus::OpTaiOv: {
      const TMurtoLuku op = S->GetOpisteita();
      // A record without credits but with 4 study weeks gives 4 * 15/10 = 6. Credits that are not
      // zero are used as they are.
      return MurtoIsZero(op) ? MurtoMul(S->GetOpareita(), MakeMurto(15, 10, true)) : op;
    }
    case TTilastoLaajuus::Tun:
      return S->GetTuntimaara() > 0 ? TunnitMurtona(S->GetTuntimaara()) : MurtoZero();
    case TTilastoLaajuus::Ov:
      return S->GetLaajuus(ltOv);
    case TTilastoLaajuus::Op:
      return S->GetLaajuus(ltOp);
    case TTilastoLaajuus::TKI:
      return S->GetLaajuus(ltTKI);
    case TTilastoLaajuus::Osp:
      return S->GetLaajuus(ltOsp);
  }
  return MurtoZero();
}

}  // namespace

// Adds one for each grade that counts. The type tested is the record's own, whereas the adders
// that call SuorTyyppi also take the course's type into account.
void TOpsi::LaskeArvosanaTilastoon(int32_t, TCustomSuoritus* S, TRunnerFlags) {
  if (Lasketaan(S->GetArvosana(), S->GetTyyppi())) FTilastoTulos = MurtoAddInt(FTilastoTulos, 1);
}

void TOpsi::LaskeOpareitaTilastoon(int32_t Kurssi, TCustomSuoritus* S, TRunnerFlags) {
  if (Lasketaan(S->GetArvosana(), SuorTyyppi(Kurssi, S)))
    FTilastoTulos = MurtoAdd(FTilastoTulos, SuorituksenLaajuus(S, TTilastoLaajuus::Ov));
}

void TOpsi::LaskeOpisteitaTilastoon(int32_t Kurssi, TCustomSuoritus* S, TRunnerFlags) {
  if (Lasketaan(S->GetArvosana(), SuorTyyppi(Kurssi, S)))
    FTilastoTulos = MurtoAdd(FTilastoTulos, SuorituksenLaajuus(S, TTilastoLaajuus::OpTaiOv));
}

void TOpsi::LaskeTuntejaTilastoon(int32_t Kurssi, TCustomSuoritus* S, TRunnerFlags) {
  if (Lasketaan(S->GetArvosana(), SuorTyyppi(Kurssi, S)))
    FTilastoTulos = MurtoAdd(FTilastoTulos, SuorituksenLaajuus(S, TTilastoLaajuus::Tun));
}

void TOpsi::LaskeTKITilastoon(int32_t, TCustomSuoritus* S, TRunnerFlags) {
  if (Lasketaan(S->GetArvosana(), S->GetTyyppi()))
    FTilastoTulos = MurtoAdd(FTilastoTulos, SuorituksenLaajuus(S, TTilastoLaajuus::TKI));
}

void TOpsi::LaskeOsaamispisteitaTilastoon(int32_t, TCustomSuoritus* S, TRunnerFlags) {
  if (Lasketaan(S->GetArvosana(), S->GetTyyppi()))
    FTilastoTulos = MurtoAdd(FTilastoTulos, SuorituksenLaajuus(S, TTilastoLaajuus::Osp));
}

void TOpsi::LaskeSuoritetutOpisteet(int32_t Kurssi, TCustomSuoritus* S, TRunnerFlags) {
  if (Lasketaan(S->GetArvosana(), SuorTyyppi(Kurssi, S)))
    FTilastoTulos = MurtoAdd(FTilastoTulos, SuorituksenLaajuus(S, TTilastoLaajuus::Op));
}

// Binds a member function to this object in the form the runner calls.
TOpsiRunnerAdder TOpsi::Lisaaja(TOpsiLisaaja Lisaa) {
  return [this, Lisaa](int32_t K, TCustomSuoritus* S, TRunnerFlags F) { (this->*Lisaa)(K, S, F); };
}

int32_t TOpsi::LaskeArvosanaLkmTilasto(TDateTime PvmA, TDateTime PvmB, bool KaikkiTyypit, int32_t TilastoIdx) {
  TilastoKierros(PvmA, PvmB, TyyppiTesti(KaikkiTyypit), TilastoIdx, Lisaaja(&TOpsi::LaskeArvosanaTilastoon));
  // The sum of ones is held as a fraction, so it is divided out: 7/1 gives 7. The lower limit of 1
  // keeps a zero denominator from dividing.
  return static_cast<int32_t>(MurtoNumerator(FTilastoTulos) / std::max<int64_t>(1, MurtoDenominator(FTilastoTulos)));
}

TMurtoLuku TOpsi::LaskeOvTilasto(TDateTime PvmA, TDateTime PvmB, bool KaikkiTyypit, int32_t TilastoIdx) {
  TilastoKierros(PvmA, PvmB, TyyppiTesti(KaikkiTyypit), TilastoIdx, Lisaaja(&TOpsi::LaskeOpareitaTilastoon));
  return FTilastoTulos;
}

TMurtoLuku TOpsi::LaskeOpTilasto(TDateTime PvmA, TDateTime PvmB, bool KaikkiTyypit, int32_t TilastoIdx) {
  TilastoKierros(PvmA, PvmB, TyyppiTesti(KaikkiTyypit), TilastoIdx, Lisaaja(&TOpsi::LaskeOpisteitaTilastoon));
  return FTilastoTulos;
}

TMurtoLuku TOpsi::LaskeTunTilasto(TDateTime PvmA, TDateTime PvmB, bool KaikkiTyypit, int32_t TilastoIdx) {
  TilastoKierros(PvmA, PvmB, TyyppiTesti(KaikkiTyypit), TilastoIdx, Lisaaja(&TOpsi::LaskeTuntejaTilastoon));
  return FTilastoTulos;
}

// Picks the adder by kind of scope. For ltOp only real credits count here, without the study-week
// fallback that LaskeOpTilasto uses. A kind without an adder returns zero before any round is run.
TMurtoLuku TOpsi::LaskeSuoritettuLaajuus(TDateTime PvmA, TDateTime PvmB, TLaajuusTyyppi LaajuusTyyppi) {
  TOpsiRunnerAdder adder;
  switch (LaajuusTyyppi) {
    case ltOv: adder = Lisaaja(&TOpsi::LaskeOpareitaTilastoon); break;
    case ltOp: adder = Lisaaja(&TOpsi::LaskeSuoritetutOpisteet); break;
    case ltTun: adder = Lisaaja(&TOpsi::LaskeTuntejaTilastoon); break;
    case ltTKI: adder = Lisaaja(&TOpsi::LaskeTKITilastoon); break;
    case ltOsp: adder = Lisaaja(&TOpsi::LaskeOsaamispisteitaTilastoon); break;
    default: return MurtoZero();
  }
  // The type test ignores the statistics index, so the 0 passed with it has no effect.
  TilastoKierros(
      PvmA, PvmB, [this](int32_t t, int32_t) { return LaskeHuomioiSummassa(t); }, 0, adder);
  return FTilastoTulos;
}

// Sums the scope of one course type by going through the nodes directly, so FTilastoTulos is left
// alone. Both ends of the date range are included, and records with a calculated grade are
// skipped.
TMurtoLuku TOpsi::LaskeKaikkiSuorituksetHuomioidenPvmt(int32_t KurssinTyyppi, TLaajuusTyyppi LaskeMode,
                                                       TDateTime Low, TDateTime High) {
  TMurtoLuku summa = MurtoZero();
  TCustomSuoritus* s = OpsiSuoritus();
  for (TOpsiNode* n : OpsinKurssit(okKaikki)) {
    // One record object is refilled for each node, so its values hold only until the next turn of
    // the loop.
    s->SetArvPala(n->ArvPala());
    if (s->GetArvLaskettu()) continue;
    const int32_t tyyppi = SuorTyyppi(n->Kurssi, s);
    if (tyyppi != KurssinTyyppi || !Lasketaan(s->GetArvosana(), tyyppi)) continue;
    const TDateTime pvm = s->Pvm();
    if (pvm < Low || pvm > High) continue;
    summa = MurtoAdd(summa, s->GetLaajuus(LaskeMode));
  }
  return summa;
}
