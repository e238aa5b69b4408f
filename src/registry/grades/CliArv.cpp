/*
 * Fills the client's grade-scale and course caches, works out whether what is linked to a study
 * record is passed, open or failed, and moves a record in and out as XML. Cards reach the caches
 * one at a time, handed to the base class under the cache's lock. The state queries turn a link
 * field into card numbers, read a grade for each, gather them through one classifier and close
 * with one shared rule. The name setters run the base setter first, then look up the name of the
 * number the record now holds and drop that number when the names disagree.
 */
#include "registry/grades/CliArv.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Utils/ThreadLock.h"
#include "Utils/utils.h"
#include "platform/Exceptions.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/grades/CliCache.h"
#include "session/SkCliTalk.h"

// The session is fetched once, at construction, and kept as a plain pointer that this class does
// not delete.
TArvosanat::TArvosanat(TKurssiTyypitCache* Tyypit) : TArvosanat(Tyypit, SelkarTalk()) {}

TArvosanat::TArvosanat(TKurssiTyypitCache* Tyypit, TVuDerovuTalk* Talk) : FTyypit(Tyypit), FTalk(Talk) {}

void TArvosanat::GetFromServer() {
  if (FTalk) SetArvosanat(FTalk->HaeArvosanaMaaritykset());
}

void TArvosanat::SetArvosanat(const QByteArray& SrvData) {
  TRekKorttiBase vastaus;
  try {
    vastaus.SetData(SrvData);
  } catch (const Exception&) {
    return;
  }
  // The fields are gathered and sorted before the lock is taken, so it is held only while cards
  // are handed to the cache. The stable sort keeps entries with equal numbers in reply order.
  std::vector<std::pair<int32_t, QByteArray>> kentat;
  QByteArray tieto;
  for (int32_t k = vastaus.GetFirst(tieto); k > 0; k = vastaus.GetNext(tieto)) kentat.emplace_back(k, tieto);
  std::stable_sort(kentat.begin(), kentat.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  TLockHold hold(Lock(), QStringLiteral("SetArvosanat"));
  for (const auto& [numero, data] : kentat) {
    TRekKortti kortti;
    try {
      kortti.SetData(data);
    } catch (const Exception&) {
      continue;  // a grade that is not a card is left out
    }
    // The field number in the reply is the grade's card number, so it goes on the card before
    // ArvosanaChanged sees it.
    kortti.Setkortti(numero);
    ArvosanaChanged(nullptr, &kortti);
  }
}

bool TArvosanat::HuomioiHylsySuorituksena(int32_t Kurssityyppi) {
  return FTyypit && FTyypit->GetHylsySuorituksena(Kurssityyppi);
}

TSuoritus::TSuoritus(const TSuoritusLahteet& Lahteet) : FLahteet(Lahteet) {}

QString TSuoritus::Nimi(const QString& Kanta, const QString& Muoto, int32_t Kortti) const {
  if (!FLahteet.Talk || Kortti <= 0) return {};
  return FLahteet.Talk->GetWithParseri(Kanta, Muoto, Kortti, nullptr, 0);
}

// Adds one grade to a running result: Tila and Avoin carry over between calls and are not cleared
// here. Passing is tested first and depends on the record's own course type. Grade 0, a grade that
// neither passes nor fails, and any grade when there is no grade cache only mark the result open
// and leave Tila as it was.
void TSuoritus::Luokittele(int32_t Arvosana, int32_t& Tila, bool& Avoin) const {
  TCustomArvoSanat* arvosanat = ArvosanaCache();
  if (Arvosana == 0) {
    Avoin = true;
  } else if (arvosanat && arvosanat->LasketaanOv(Arvosana, GetTyyppi())) {
    Tila = 1;
  } else if (arvosanat && arvosanat->Hylatty(Arvosana)) {
    Tila = 2;
  } else {
    Avoin = true;
  }
}

namespace {

// The status once the links are gone through: open when something was and
// no link passed.
int32_t Tulos(int32_t Tila, bool Avoin) { return Tila != 1 && Avoin ? 0 : Tila; }

// The grade of Kurssi's row: rows of Kurssit and Arvosanat run in step.
bool RivinArvosana(TRekKorttiBase& Kortti, int32_t Kurssi, int32_t KurssiKentta, int32_t ArvKentta,
                   int32_t& Arvosana) {
  // With courses {12, 15} and grades {8}, course 15 is at index 1, past the end of the grades, so
  // it yields grade 0 and true: the row exists but is ungraded. If a course is listed twice, its
  // first row decides.
  const TIntegerArray kurssit = MultiLinkitTaulukoksi(Kortti.Get(KurssiKentta));
  const auto it = std::find(kurssit.begin(), kurssit.end(), Kurssi);
  if (it == kurssit.end()) return false;
  const TIntegerArray arvot = MultiLinkitTaulukoksi(Kortti.Get(ArvKentta));
  const size_t i = static_cast<size_t>(it - kurssit.begin());
  Arvosana = i < arvot.size() ? arvot[i] : 0;
  return true;
}

}  // namespace

// One pass settles the state at once, but a failure does not, since a later link may pass. A
// failed grade followed by grade 0 leaves Tila 2 with Avoin set, which Tulos turns into 0; a
// failed grade alone gives 2. If no link is above 0 the answer is -1.
int32_t TSuoritus::GetNayttoTila() {
  const TIntegerArray linkit = MultiLinkitTaulukoksi(GetNaytot(false, false));
  if (linkit.empty()) return -1;
  int32_t tila = -1;
  bool avoin = false;
  for (int32_t l : linkit) {
    if (l <= 0) continue;
    const QByteArray arv = FLahteet.Talk ? FLahteet.Talk->GetField(QStringLiteral("suornaytot"), l, 40) : QByteArray();
    Luokittele(VarRawToInt(arv), tila, avoin);
    if (tila == 1) return 1;
  }
  return Tulos(tila, avoin);
}

int32_t TSuoritus::LinkkienTila(const QByteArray& Linkit, TKnownKanta Kanta, int32_t Kurssi, int32_t ArvKentta,
                                bool Jaksot) {
  const TIntegerArray linkit = MultiLinkitTaulukoksi(Linkit);
  if (linkit.empty()) return -1;
  TKanta* kanta = FLahteet.Kannat ? FLahteet.Kannat->Known(Kanta) : nullptr;
  if (!kanta) return -1;
  // One card buffer serves all the links. A card that cannot be read, or that has no row for
  // Kurssi, gives no grade.
  std::unique_ptr<TRekKortti> kortti = kanta->RekKorttiCreate();
  int32_t tila = -1;
  bool avoin = false;
  for (int32_t l : linkit) {
    if (l <= 0 || !kortti->Read(l)) continue;
    if (Jaksot) {
      const int32_t jakso = kortti->GetLink(99);
      // A period accepted as a whole passes every course of it.
      if (jakso == 1) return 1;
      if (jakso == 0) avoin = true;
    }
    int32_t arv = 0;
    if (!RivinArvosana(*kortti, Kurssi, 3, ArvKentta, arv)) continue;
    Luokittele(arv, tila, avoin);
    if (tila == 1) return 1;
  }
  return Tulos(tila, avoin);
}

int32_t TSuoritus::GetHyvLukuTila(int32_t Kurssi) {
  return LinkkienTila(GetHyvLuvut(false, false), TKnownKanta::suorhyvluvut, Kurssi, 40, false);
}

int32_t TSuoritus::GetTopHyv(int32_t Kurssi) {
  return LinkkienTila(GetTopit(false, false), TKnownKanta::suortopit, Kurssi, 11, true);
}

QString TSuoritus::GetXMLArvPala(int32_t Kurssi) {
  (void)Kurssi;
  TXmlNimet nimet;
  nimet.Asteikko = [this](int32_t a) { return Nimi(QStringLiteral("asteikot"), QStringLiteral("L2"), a); };
  nimet.KurssiTyyppi = [this](int32_t t) { return FLahteet.Tyypit ? FLahteet.Tyypit->GetLocaleNimi(t, 0, true) : QString(); };
  nimet.Opettaja = [this](int32_t o) { return FLahteet.Opettajat ? FLahteet.Opettajat->GetNimi(o, false) : QString(); };
  nimet.Oppilaitos = [this](int32_t k) { return Nimi(QStringLiteral("koulut"), QStringLiteral("K2"), k); };
  nimet.TopPaikka = [this](int32_t p) { return Nimi(QStringLiteral("tyossaopp"), QStringLiteral("K2"), p); };
  return XmlArvPala(nimet);
}

bool TSuoritus::SetXMLArvPala(const QString& Value, int32_t Kurssi, TCustomOpsi* Opsi) {
  const QString alku = QStringLiteral("<SELKAR4SUORITUS>");
  const QString loppu = QStringLiteral("</SELKAR4SUORITUS>");
  // The first closing tag must also end the text. Two records in a row, or text after the tag, do
  // not count as a whole record, and the piece is then not emptied first.
  const qsizetype l = Value.indexOf(loppu);
  if (Value.startsWith(alku) && l >= 0 && l + loppu.size() == Value.size()) {
    // A whole record replaces what the piece held.
    SetArvPala(QByteArray());
    UusiSuoritus();
  }
  const bool ok = TCustomSuoritus::SetXMLArvPala(Value, Kurssi, Opsi);
  if (TClientKurssiCacheBase* k = FLahteet.Kurssit) {
    // Only values still zero after the base class has read the XML are taken from the course, so
    // values given in the XML win. This happens whatever the base class returned, and that result
    // is passed on unchanged.
    if (MurtoIsZero(GetOpareita())) SetOpareita(k->KurssiOv(Kurssi, this, Opsi, false));
    if (MurtoIsZero(GetOpisteita())) SetOpisteita(k->KurssiOp(Kurssi, this, Opsi, false));
    if (MurtoIsZero(GetTKIPist())) SetTKIPist(k->KurssiTKI(Kurssi, this, Opsi, false));
    if (MurtoIsZero(GetOsaamispisteita())) SetOsaamispisteita(k->KurssiOsp(Kurssi, this, Opsi, false));
    if (GetTuntimaara() == 0.0) SetTuntimaara(k->KurssiTuntimaara(Kurssi, this, Opsi, false));
    if (GetTyyppi() == 0) SetTyyppi(k->KurssiTyyppi(Kurssi, this, Opsi));
  }
  return ok;
}

void TSuoritus::SetTyyppiNimi(const QString& Value) {
  TCustomSuoritus::SetTyyppiNimi(Value);
  if (GetTyyppi() <= 0) return;
  const QString nimi = FLahteet.Tyypit ? FLahteet.Tyypit->GetLocaleNimi(GetTyyppi(), 0, true) : QString();
  // A type whose name does not fit the given text is reset to 0 rather than kept as a wrong match.
  if (!WildcardMatch(nimi, Value)) SetTyyppi(0);
}

void TSuoritus::SetOpeNimi(const QString& Value) {
  TCustomSuoritus::SetOpeNimi(Value);
  if (GetOpettaja() <= 0) return;
  const QString nimi = FLahteet.Opettajat ? FLahteet.Opettajat->GetNimi(GetOpettaja(), false) : QString();
  // A teacher is kept when either name matches the other as the pattern, so this check is looser
  // than those for type, school and workplace.
  if (!WildcardMatch(nimi, Value) && !WildcardMatch(Value, nimi)) SetOpettaja(0);
}

void TSuoritus::SetKouluNimi(const QString& Value) {
  TCustomSuoritus::SetKouluNimi(Value);
  if (GetKoulu() <= 0) return;
  if (!WildcardMatch(Nimi(QStringLiteral("koulut"), QStringLiteral("K2"), GetKoulu()), Value)) SetKoulu(0);
}

void TSuoritus::SetTopPaikkaNimi(const QString& Value) {
  TCustomSuoritus::SetTopPaikkaNimi(Value);
  if (GetTyopaikka() <= 0) return;
  if (!WildcardMatch(Nimi(QStringLiteral("tyossaopp"), QStringLiteral("K2"), GetTyopaikka()), Value)) SetTyopaikka(0);
}

TSuoritusHelper::TSuoritusHelper(TGradebookSuorKantaMode Mode, TClientKannat* Kannat)
    : TCustomSuoritusHelper(Mode), FKannat(Kannat) {}

void TSuoritusHelper::Init() {
  if (!FKannat) return;
  TKanta* suor = FKannat->Known(SuorKantaMode() == gbPkSuor ? TKnownKanta::PkSuor : TKnownKanta::OppSuor);
  TKanta* pk = FKannat->Known(TKnownKanta::PkHenk);
  // A register that is not available leaves its buffer null, while the other is still set.
  SetKortit(suor ? suor->RekKorttiCreate() : nullptr, pk ? pk->RekKorttiCreate() : nullptr);
}

// Kurssit is used at once to create the base class's buffer, so it must not be null. The pointer
// is kept for InitCache and must outlive the cache.
TCliKurssiCache::TCliKurssiCache(TKanta* Kurssit)
    : TCustomKurssit(Kurssit->RekKorttiCreate()), FKurssit(Kurssit) {}

void TCliKurssiCache::InitCache(const TIntegerArray& Kurssit) {
  TLockHold hold(Lock(), QStringLiteral("InitCache"));
  TIntegerArray puuttuvat;
  for (int32_t k : Kurssit)
    if (KelvollinenKurssi(k) && !KurssiCachessa(k) && !IntInArray(k, puuttuvat)) puuttuvat.push_back(k);
  if (puuttuvat.empty()) return;
  std::unique_ptr<TRekKortti> kortti = FKurssit->RekKorttiCreate();
  // Every number is announced before the first Read; mixing the two loops would lose the single
  // batch.
  for (int32_t k : puuttuvat) kortti->AddPrefetch(k);
  for (int32_t k : puuttuvat)
    if (kortti->Read(k)) KurssiChanged(nullptr, kortti.get());
}
