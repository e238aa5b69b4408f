/*
 * Holds the logged-in user's settings and rights. ReadOikeudet reads the user card, hands field
 * 1001 to the settings object, fetches a rights record for each group and tells the listeners when
 * a checksum over the result has changed. Questions about rights then go through those records,
 * and a yes from one group is enough. Settings live as packed sections in one byte string:
 * SetKantaNimi unpacks a register's section into a list, SetAsetus changes the list, and
 * OnSaveAsetukset packs it back before TallennaAsetukset sends the string to the server.
 */
#include "session/clioikeudet.h"

#include <QStringList>
#include <algorithm>
#include <exception>

#include "Utils/Log.h"
#include "Utils/MyCRC.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Exceptions.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "record/oikeudet.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"

namespace {

const QByteArray NullAsetus = QByteArrayLiteral("#NULL#");

// Pos counts from 0 and ReadRawSmallInt from 1, hence the + 1: offset 0 is read as position 1.
int32_t ReadInt16At(const QByteArray& Data, qsizetype Pos) {
  int p = static_cast<int>(Pos) + 1;
  return ReadRawSmallInt(Data, p);
}

const TRawNimiNumero* FindEntry(const TRawNimiLista& Lista, int32_t Id) {
  for (const TRawNimiNumero& e : Lista)
    if (e.Numero == Id) return &e;
  return nullptr;
}

}  // namespace

TRawNimiLista& TKayttajaAsetukset::RegisterList() {
  return FKantaNimi == QLatin1String(YleisetNimi) ? FYleisetAsetukset : FKantaAsetukset;
}

const TRawNimiLista& TKayttajaAsetukset::RegisterList() const {
  return FKantaNimi == QLatin1String(YleisetNimi) ? FYleisetAsetukset : FKantaAsetukset;
}

// Gives the offset, from 0, of the section's name length, or -1 when the walk ends without a
// match. A section is a 16-bit name length, the name, a 16-bit body length and the body: a name of
// 3 bytes and a body of 10 take 2 + 3 + 2 + 10 = 17, so the next section starts at 17.
qsizetype TKayttajaAsetukset::FindSection(const QByteArray& RawNimi) const {
  // Walk header by header, so that bytes inside a value that happen to
  // spell another section's header are never taken for that section.
  const qsizetype size = FAsetukset.size();
  qsizetype pos = 0;
  while (pos + 2 <= size) {
    const int32_t n = ReadInt16At(FAsetukset, pos);
    if (n < 0 || pos + 2 + n > size) return -1;
    if (n == RawNimi.size() && FAsetukset.mid(pos + 2, n) == RawNimi) return pos;
    const qsizetype bodyLenPos = pos + 2 + n;
    if (bodyLenPos + 2 > size) return -1;
    const int32_t b = ReadInt16At(FAsetukset, bodyLenPos);
    if (b < 0) return -1;
    pos = bodyLenPos + 2 + b;
  }
  return -1;
}

// Packs the list of the register being left back into FAsetukset, then loads the new one's. The
// save must come before the rename, since it packs under FKantaNimi and FRawKantaNimi. The same
// name again, in whatever case, changes nothing, so edits not yet packed survive.
void TKayttajaAsetukset::SetKantaNimi(const QString& Value) {
  const QString nimi = Value.toLower();
  if (nimi == FKantaNimi) return;
  OnSaveAsetukset(false);

  FKantaNimi = nimi;
  FRawKantaNimi = StrToRaw(nimi);
  TRawNimiLista& lista = RegisterList();
  FKantaAsetusStr.clear();
  lista.clear();

  const qsizetype start = FindSection(FRawKantaNimi);
  if (start < 0) return;
  int pos = static_cast<int>(start) + 1;
  UnpackLen16(FAsetukset, pos);  // the name
  FKantaAsetusStr = UnpackLen16(FAsetukset, pos);

  lista.reserve(50);
  const QByteArray& body = FKantaAsetusStr;
  int p = 1;
  // p counts from 1, so the loop ends when at most one byte is left, too little for a setting
  // number.
  while (p < body.size()) {
    const int before = p;
    TRawNimiNumero e;
    e.Numero = ReadRawSmallInt(body, p);
    e.Nimi = UnpackLen16(body, p);
    if (p == before) break;  // nothing more could be read
    if (lista.size() == lista.capacity()) lista.reserve(lista.capacity() + 20);
    lista.push_back(std::move(e));
  }
  lista.shrink_to_fit();
}

// The names are cleared first so that SetKantaNimi neither returns early nor packs old settings
// into the new bytes. Clearing them again after the general section is loaded leaves no register
// current, and OnSaveAsetukset(false) then does nothing until one is chosen.
void TKayttajaAsetukset::SetAsetukset(const QByteArray& Value) {
  FKantaNimi.clear();
  FRawKantaNimi.clear();
  FAsetukset = Value;
  SetKantaNimi(QLatin1String(YleisetNimi));
  FKantaNimi.clear();
  FRawKantaNimi.clear();
  FKantaAsetusStr.clear();
}

// Replaces the first entry with this Id or appends a new one. The bytes in FAsetukset follow only
// when OnSaveAsetukset packs that list.
void TKayttajaAsetukset::SetAsetus(int32_t Id, const QByteArray& Value, bool Yleinen) {
  TRawNimiLista& lista = Yleinen ? FYleisetAsetukset : RegisterList();
  for (TRawNimiNumero& e : lista) {
    if (e.Numero == Id) {
      e.Nimi = Value;
      return;
    }
  }
  lista.push_back({Id, Value});
}

void TKayttajaAsetukset::SetAsetusText(int32_t Id, const QString& Value, bool Yleinen) {
  SetAsetus(Id, StrToRaw(Value), Yleinen);
}

// ReturnNull lets the caller tell a setting that is not in the list from one stored with an empty
// value.
QByteArray TKayttajaAsetukset::Asetus(int32_t Id, bool Yleinen, bool ReturnNull) const {
  const TRawNimiNumero* e = FindEntry(Yleinen ? FYleisetAsetukset : RegisterList(), Id);
  if (e) return e->Nimi;
  return ReturnNull ? NullAsetus : QByteArray();
}

QString TKayttajaAsetukset::AsetusText(int32_t Id, bool Yleinen, bool ReturnNull) const {
  return RawToStr(Asetus(Id, Yleinen, ReturnNull));
}

// Rebuilds one section from its list and leaves the bytes of the others alone. A section not found
// is appended at the end; for a found one only the body and its length are replaced.
QString TKayttajaAsetukset::OnSaveAsetukset(bool Yleinen) {
  if (!Yleinen && FKantaNimi.isEmpty()) return QString();
  const TRawNimiLista& lista = Yleinen ? FYleisetAsetukset : RegisterList();
  const QByteArray rawNimi = Yleinen ? QByteArray(YleisetNimi) : FRawKantaNimi;

  // Everything that can fail is built before the string is touched.
  QByteArray body;
  for (const TRawNimiNumero& e : lista) {
    body += SmallIntToRaw(e.Numero);
    body += PackLen16(e.Nimi);
  }
  const QByteArray packedBody = PackLen16(body);

  const qsizetype start = FindSection(rawNimi);
  if (start < 0) {
    FAsetukset += PackLen16(rawNimi) + packedBody;
    return QString();
  }
  const qsizetype bodyLenPos = start + 2 + rawNimi.size();
  qsizetype end = FAsetukset.size();
  // FindSection matches on the name alone, so the body may be cut short. A missing length, or one
  // reaching past the data, makes the replacement run to the end of the string; a negative one
  // counts as 0. Example: with a name of 3 bytes at offset 0 and a body of 10, bodyLenPos is 5 and
  // end is 17.
  if (bodyLenPos + 2 <= FAsetukset.size()) {
    const int32_t b = ReadInt16At(FAsetukset, bodyLenPos);
    end = std::min<qsizetype>(end, bodyLenPos + 2 + std::max(0, b));
  }
  FAsetukset.replace(bodyLenPos, end - bodyLenPos, packedBody);
  return QString();
}

// ---------------------------------------------------------------------------
// TClientOikeudet

namespace {

constexpr char Muutoikeudet[] = "muutoikeudet";
constexpr int32_t OikeusTulostus = 5;
constexpr int32_t OikeusSahkoposti = 44;
constexpr int32_t OikeusSMS = 47;

// Field 10 of the user card: a link multi-value, or a single link when the
// bytes are not a well-formed multi-value.
TIntegerArray RyhmaKortit(const QByteArray& Data) {
  if (Data.isEmpty()) return {};
  int pos = 1;
  const int32_t n = ReadRawSmallInt(Data, pos);
  // The bytes count as a multi-value only if the item lengths lead exactly to the end. Two items
  // of 4 bytes make 2 + 2 * (2 + 4) = 14 bytes; pos ends at 15, and 15 - 1 equals the size. With a
  // stray byte after them the field is read as a single link.
  bool multi = pos > 1 && n >= 0;
  for (int32_t i = 0; multi && i < n; ++i) {
    const int before = pos;
    const int32_t len = ReadRawSmallInt(Data, pos);
    if (pos == before || len < 0 || pos - 1 + len > Data.size()) multi = false;
    pos += len;
  }
  if (multi && pos - 1 == Data.size()) return TLinkMulti::ToArray(Data);
  return {VarRawToInt(Data)};
}

// Appends what is not there yet, in order.
void AddUnique(TStringArray& Target, const TStringArray& Values) {
  for (const QString& v : Values)
    if (std::find(Target.begin(), Target.end(), v) == Target.end()) Target.push_back(v);
}

QString KantaNimiOf(const TCustomKanta* Kanta, const char* Operaatio) {
  if (!Kanta) throw Exception(QString::fromLatin1(Operaatio) + QStringLiteral(": Kanta is nil"));
  return Kanta->Nimi();
}

void CheckNimi(const QString& KantaNimi, const char* Operaatio) {
  if (KantaNimi.isEmpty()) throw Exception(QString::fromLatin1(Operaatio) + QStringLiteral(": Kanta is empty"));
}

}  // namespace

QString KorttinumerotHakuriviksi(const TIntegerArray& Kortit) {
  if (Kortit.empty()) return {};
  QStringList numerot;
  for (int32_t k : Kortit) numerot << QString::number(k);
  return QStringLiteral("(V1=\"") + numerot.join(QLatin1Char(';')) + QStringLiteral("\")");
}

// Unlists itself while the parent lives; a parent that goes first has detached its listeners, so
// either may be destroyed first.
TClientOikeusNotify::~TClientOikeusNotify() {
  if (FParent) FParent->DeleteNotify(this);
}

TClientOikeudet::TClientOikeudet()
    : FAsetukset(std::make_unique<TKayttajaAsetukset>()), FAsetusMuutos(std::make_unique<TMuutokset>()) {}

TClientOikeudet::~TClientOikeudet() {
  // The listeners outlive the list: they must not reach back into it.
  for (TClientOikeusNotify* n : FNotifyList) n->SetParent(nullptr);
}

// Loads nothing itself: the rights and settings stay as they were until ReadOikeudet runs.
// FGlobalUser is cleared because ReadOikeudet returns at once while it is set.
void TClientOikeudet::SetLoggedUser(int32_t Id) {
  FLoggedUser = Id;
  FGlobalUser = false;
}

void TClientOikeudet::ReadOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientKannat* kannat = talk ? talk->Tietokanta() : nullptr;
  TKanta* passwd = kannat ? kannat->FindRekByName(QStringLiteral("Passwd")) : nullptr;
  if (FGlobalUser || !passwd) return;

  TRekKortti kortti;
  kortti.SetKanta(passwd);
  kortti.Read(FLoggedUser);
  FLoggedUserName = kortti.GetText(7);
  const QByteArray ryhmaData = kortti.Get(10);
  FOpettajaNumero = VarRawToInt(kortti.Get(11));
  FHenkiloNumero = VarRawToInt(kortti.Get(12));
  FKouluIdx = kortti.GetLink(100);
  FAsetusIdKentat = kortti.GetLink(102);
  FAsetusIdHaut = kortti.GetLink(103);
  FAsetusIdTulosteet = kortti.GetLink(104);
  FYhteisoIdx = kortti.GetLink(110);
  FVakriKeysFromUsername = TTextMulti::ToArray(kortti.Get(210));
  FAsetukset->SetAsetukset(kortti.Get(1001));
  FAsetusMuutos->SetKanta(passwd);

  // Indexes of 0 fall back to the user's school, or to 1 without a school: school 4 turns 0, 9, 0
  // into 4, 9, 4.
  const int32_t koulu = FKouluIdx > 0 ? FKouluIdx : 1;
  if (FAsetusIdKentat == 0) FAsetusIdKentat = koulu;
  if (FAsetusIdHaut == 0) FAsetusIdHaut = koulu;
  if (FAsetusIdTulosteet == 0) FAsetusIdTulosteet = koulu;

  if (TSelkarKentat* kentat = SelkarKentat(); kentat && kentat->AsetusIndex() != FAsetusIdKentat) {
    kentat->SetAsetusIndex(FAsetusIdKentat);
    kentat->UpdateAsettelu();
  }

  // The checksum covers the group field, the rights bytes of each group and four of the user's
  // numbers. It is finished after HaeRyhmaOikeudet, so a right altered inside an unchanged set of
  // groups is noticed too.
  uint32_t crc = 0xFFFFFFFFu;
  CrcLisaa(crc, ryhmaData);
  // A user taken out of every group keeps no rights from before.
  FRyhmat = RyhmaKortit(ryhmaData);
  HaeRyhmaOikeudet();
  FVakriKeysFromGroups.clear();
  // Without groups the search text would begin with AND, so the call is skipped.
  if (!FRyhmat.empty()) HaeRyhmaAvaimet(kannat->FindRekByName(QStringLiteral("groups")));
  for (const auto& o : FOikeudet) CrcLisaa(crc, o->oikeudet());

  for (int32_t v : {FOpettajaNumero, FHenkiloNumero, FKouluIdx, FAsetusIdKentat}) CrcLisaa(crc, IntToVarRaw(v));
  crc = ~crc;
  // KannanOikeusSallittu skips the opening check for the name kept here, and that answer came from
  // the old records. It is cleared before SignalChange because a listener may ask about rights at
  // once.
  FKantaNimi.clear();
  if (crc != FCrcSum) SignalChange();
  FCrcSum = crc;
}

// Gathers the field 1000 requests of the groups in one queue instead of asking one by one.
// FOikeudet keeps the order of FRyhmat; a group number below 1 still gets a record, but an
// unfilled one.
void TClientOikeudet::HaeRyhmaOikeudet() {
  FOikeudet.clear();
  TSelkarRequestQueue queue;
  for (int32_t ryhma : FRyhmat) {
    FOikeudet.push_back(std::make_unique<TOikeudet>());
    if (ryhma < 1) continue;
    auto req = std::make_unique<TGetFieldRequest>(QStringLiteral("groups"), ryhma, 1000);
    // The raw pointer stays valid while FOikeudet grows, since the vector moves the unique_ptrs
    // and not the records.
    req->SetTagObject(FOikeudet.back().get());
    req->OnHandleResponse = [](TObject* Sender) {
      auto* r = static_cast<TGetFieldRequest*>(Sender);
      if (auto* o = dynamic_cast<TOikeudet*>(r->TagObject())) o->Setoikeudet(r->Tulos());
    };
    queue.Add(std::move(req));
  }
  if (TVuDerovuTalk* talk = SelkarTalk()) talk->RequestQueue(&queue);
}

// Collects field 210 of the user's groups. The search finds only groups where the field is filled,
// so the other cards are not read; groups 3 and 7 give (V1="3;7") AND K210<>"".
void TClientOikeudet::HaeRyhmaAvaimet(TKanta* Ryhmat) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !Ryhmat) return;
  TPikaHakuOsumat osumat;
  talk->HaeHaku(QStringLiteral("groups"), KorttinumerotHakuriviksi(FRyhmat) + QStringLiteral(" AND K210<>\"\""),
                QStringLiteral("V1"), osumat);
  for (const TPikaHakuOsuma& osuma : osumat) {
    TRekKortti kortti;
    kortti.SetKanta(Ryhmat);
    if (kortti.Read(osuma.Numero)) AddUnique(FVakriKeysFromGroups, TTextMulti::ToArray(kortti.Get(210)));
  }
}

std::unique_ptr<TClientOikeusNotify> TClientOikeudet::CreateNotify() {
  auto n = std::make_unique<TClientOikeusNotify>();
  FNotifyList.push_back(n.get());
  n->SetParent(this);
  return n;
}

void TClientOikeudet::DeleteNotify(TClientOikeusNotify* Notify) {
  const auto it = std::find(FNotifyList.begin(), FNotifyList.end(), Notify);
  if (it != FNotifyList.end()) FNotifyList.erase(it);
}

void TClientOikeudet::SignalChange() {
  // A listener may take itself off the list while being told.
  const std::vector<TClientOikeusNotify*> kuulijat = FNotifyList;
  for (TClientOikeusNotify* n : kuulijat) {
    // Looked up in the live list before n is touched, because an earlier listener's OnChange may
    // have destroyed it.
    if (std::find(FNotifyList.begin(), FNotifyList.end(), n) == FNotifyList.end()) continue;
    if (n->OnChange) n->OnChange(this);
  }
}

bool TClientOikeudet::KannanAvausSallittu(const TCustomKanta* Kanta) {
  return KannanAvausSallittu(KantaNimiOf(Kanta, "KannanAvausSallittu"));
}

bool TClientOikeudet::KannanAvausSallittu(const QString& KantaNimi) {
  CheckNimi(KantaNimi, "KannanAvausSallittu");
  if (KaikkiSallittu()) return true;
  // Decided by the register's own section of each record: the same bytes
  // inside some other section do not open the register.
  for (const auto& o : FOikeudet) {
    o->SetKantaNimi(KantaNimi);
    if (o->KantaSallittu()) return true;
  }
  return false;
}

bool TClientOikeudet::KannanOikeusSallittu(const TCustomKanta* Kanta, int32_t Id) {
  return KannanOikeusSallittu(KantaNimiOf(Kanta, "KannanOikeusSallittu"), Id);
}

bool TClientOikeudet::KannanOikeusSallittu(const QString& KantaNimi, int32_t Id) {
  return KannanOikeusSallittu(KantaNimi, TIntegerArray{Id});
}

bool TClientOikeudet::KannanOikeusSallittu(const TCustomKanta* Kanta, const TIntegerArray& Ids) {
  return KannanOikeusSallittu(KantaNimiOf(Kanta, "KannanOikeusSallittu"), Ids);
}

// Rights of the groups add up: one may open the register and another grant the right, and one Id
// out of Ids is enough. FKantaNimi remembers the last register found open, so repeated questions
// skip the opening check. An empty Ids gives false unless everything is allowed.
bool TClientOikeudet::KannanOikeusSallittu(const QString& KantaNimi, const TIntegerArray& Ids) {
  CheckNimi(KantaNimi, "KannanOikeusSallittu");
  if (KaikkiSallittu()) return true;
  if (KantaNimi != FKantaNimi) {
    if (!KannanAvausSallittu(KantaNimi)) {
      FKantaNimi.clear();
      return false;
    }
    FKantaNimi = KantaNimi;
  }
  for (const auto& o : FOikeudet) {
    // Set again even when the name matches FKantaNimi: KannanAvausSallittu stops at the first
    // record that opens the register, so later records may still stand at another one.
    o->SetKantaNimi(FKantaNimi);
    for (int32_t id : Ids)
      if (o->Sallittu(id)) return true;
  }
  return false;
}

bool TClientOikeudet::TulostusSallittu(const TCustomKanta* Kanta) {
  if (!Kanta) throw Exception(QStringLiteral("TulostusSallittu: Kanta is nil"));
  return TulostusSallittu(Kanta->Nimi());
}

bool TClientOikeudet::TulostusSallittu(const QString& KantaNimi) {
  CheckNimi(KantaNimi, "TulostusSallittu");
  return KaikkiSallittu() || KannanOikeusSallittu(KantaNimi, OikeusTulostus);
}

// General rights are kept like those of a register named "muutoikeudet", so that section must open
// before the Id counts.
bool TClientOikeudet::YleisetOikeusSallittu(int32_t Id) {
  return KannanOikeusSallittu(QLatin1String(Muutoikeudet), Id);
}

bool TClientOikeudet::OikeusJossainRekisterissa(int32_t Oikeus) {
  if (KaikkiSallittu()) return true;
  TVuDerovuTalk* talk = SelkarTalk();
  TClientKannat* kannat = talk ? talk->Tietokanta() : nullptr;
  if (!kannat) return false;
  const std::unique_ptr<TSafeStringList> nimet = kannat->Kannat();
  for (int i = 0; i < nimet->Count(); ++i) {
    const QString nimi = nimet->Get(i);
    if (nimi.contains(QLatin1String(".knt")) || nimi.contains(QLatin1String(".hku")) ||
        nimi.contains(QLatin1String(".tul")))
      continue;
    if (KannanOikeusSallittu(nimi, Oikeus)) return true;
  }
  return false;
}

bool TClientOikeudet::OikeusLahettaaSahkopostia() {
  return KaikkiSallittu() || OikeusJossainRekisterissa(OikeusSahkoposti);
}

bool TClientOikeudet::OikeusLahettaaSMS() { return KaikkiSallittu() || OikeusJossainRekisterissa(OikeusSMS); }

// KenttaOikeudet is a row of 16-bit group numbers: 6 bytes are read at 0, 2 and 4, and a lone last
// byte is ignored. Only membership in FRyhmat counts, so empty data gives false.
bool TClientOikeudet::KenttaSallittu(const QByteArray& KenttaOikeudet) const {
  for (qsizetype i = 0; i + 2 <= KenttaOikeudet.size(); i += 2) {
    const int32_t ryhma = RawToSmallInt(KenttaOikeudet.mid(i, 2));
    if (std::find(FRyhmat.begin(), FRyhmat.end(), ryhma) != FRyhmat.end()) return true;
  }
  return false;
}

bool TClientOikeudet::KaikkiSallittu() const {
  return std::any_of(FOikeudet.begin(), FOikeudet.end(), [](const auto& o) { return o->KaikkiSallittu(); });
}

bool TClientOikeudet::YllapitoSallittu() const {
  if (FGlobalUser) return true;
  return std::any_of(FOikeudet.begin(), FOikeudet.end(), [](const auto& o) { return o->YllapitoSallittu(); });
}

bool TClientOikeudet::VakriSallittu(int32_t Id) {
  return std::any_of(FOikeudet.begin(), FOikeudet.end(), [Id](const auto& o) { return o->VakriSallittu(Id); });
}

bool TClientOikeudet::VakriKaikkiSallittu() const {
  return std::any_of(FOikeudet.begin(), FOikeudet.end(), [](const auto& o) { return o->VakriKaikkiSallittu(); });
}

bool TClientOikeudet::VakriVersionHallintaSallittu() {
  return std::any_of(FOikeudet.begin(), FOikeudet.end(),
                     [](const auto& o) { return o->VakriVersionHallintaSallittu(); });
}

bool TClientOikeudet::VakriYhteysavaintenMuokkausSallittu() {
  return std::any_of(FOikeudet.begin(), FOikeudet.end(),
                     [](const auto& o) { return o->VakriYhteysavaimetSallittu(); });
}

// Keys a, b from the user card and b, c from the groups give a, b, c: the user's own come first
// and repeats are dropped.
TStringArray TClientOikeudet::VakriConnectionSecrets() const {
  TStringArray out;
  AddUnique(out, FVakriKeysFromUsername);
  AddUnique(out, FVakriKeysFromGroups);
  return out;
}

// Index 4 with groups 3 and 7 gives (K20=%B1% OR K15^V1=4) AND (K21^V1=0 OR K21^V1=3 OR K21^V1=7).
// The arg call fills only %1; %B1% stays as text. The K21 part is left out when everything is
// allowed, so index 0 then gives an empty text.
QString TClientOikeudet::TulHaku(int32_t AsetusIndex, bool VainKoulunOmatHautJaTul) {
  QString s;
  if (AsetusIndex != 0) {
    s = VainKoulunOmatHautJaTul ? QStringLiteral("(K15^V1=%1)").arg(AsetusIndex)
                                : QStringLiteral("(K20=%B1% OR K15^V1=%1)").arg(AsetusIndex);
  }
  if (KaikkiSallittu()) return s;
  if (!s.isEmpty()) s += QStringLiteral(" AND ");
  s += QStringLiteral("(K21^V1=0");
  for (int32_t r : FRyhmat) s += QStringLiteral(" OR K21^V1=") + QString::number(r);
  s += QLatin1Char(')');
  return s;
}

QByteArray TClientOikeudet::Asetus(int32_t Id, bool Yleinen, bool ReturnNull) const {
  return FAsetukset->Asetus(Id, Yleinen, ReturnNull);
}

QString TClientOikeudet::AsetusText(int32_t Id, bool Yleinen, bool ReturnNull) const {
  return RawToStr(Asetus(Id, Yleinen, ReturnNull));
}

// True also when no user is logged in, as there is nothing to save. Exceptions caught while saving
// become a logged text and false.
bool TClientOikeudet::TallennaAsetukset() {
  if (FLoggedUser <= 0) return true;
  const QString context = QStringLiteral("TClientOikeudet.TallennaAsetukset");
  QString failure;
  try {
    // Both lists must be packed before Asetukset() is read below; otherwise changes made with
    // SetAsetus would be missing from field 1001.
    FAsetukset->OnSaveAsetukset(false);
    FAsetukset->OnSaveAsetukset(true);
    if (!FAsetusMuutos->Kanta()) {
      TVuDerovuTalk* talk = SelkarTalk();
      if (talk && talk->Tietokanta()) FAsetusMuutos->SetKanta(talk->Tietokanta()->FindRekByName(QStringLiteral("Passwd")));
    }
    if (!FAsetusMuutos->Kanta()) {
      failure = QStringLiteral("no users register");
    } else {
      FAsetusMuutos->SetKortti(FLoggedUser);
      FAsetusMuutos->AddMuutos(1001, FAsetukset->Asetukset(), MuutosIgnore);
      if (FAsetusMuutos->Save(false) == 0) failure = QStringLiteral("the server refused the save");
      FAsetusMuutos->Clear();
    }
  } catch (const Exception& e) {
    failure = e.Message();
  } catch (const std::exception& e) {
    failure = QString::fromLocal8Bit(e.what());
  }
  if (failure.isEmpty()) return true;
  // Not shown to the user; the caller decides. The settings stay in memory.
  TLog::Warning(context, QStringLiteral("Settings not saved: ") + failure);
  try {
    // An exception above skips the Clear after Save, and a change left behind could go out with
    // the next save.
    FAsetusMuutos->Clear();
  } catch (const Exception& e) {
    TLog::Warning(context, e.Message());
  }
  return false;
}
