#include "session/clioikeudet.h"

#include "Utils/utils.h"

namespace {

const QByteArray NullAsetus = QByteArrayLiteral("#NULL#");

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

void TKayttajaAsetukset::SetAsetukset(const QByteArray& Value) {
  FKantaNimi.clear();
  FRawKantaNimi.clear();
  FAsetukset = Value;
  SetKantaNimi(QLatin1String(YleisetNimi));
  FKantaNimi.clear();
  FRawKantaNimi.clear();
  FKantaAsetusStr.clear();
}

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

QByteArray TKayttajaAsetukset::Asetus(int32_t Id, bool Yleinen, bool ReturnNull) const {
  const TRawNimiNumero* e = FindEntry(Yleinen ? FYleisetAsetukset : RegisterList(), Id);
  if (e) return e->Nimi;
  return ReturnNull ? NullAsetus : QByteArray();
}

QString TKayttajaAsetukset::AsetusText(int32_t Id, bool Yleinen, bool ReturnNull) const {
  return RawToStr(Asetus(Id, Yleinen, ReturnNull));
}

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
  if (bodyLenPos + 2 <= FAsetukset.size()) {
    const int32_t b = ReadInt16At(FAsetukset, bodyLenPos);
    end = std::min<qsizetype>(end, bodyLenPos + 2 + std::max(0, b));
  }
  FAsetukset.replace(bodyLenPos, end - bodyLenPos, packedBody);
  return QString();
}

// ---------------------------------------------------------------------------
// TClientOikeudet

TClientOikeudet::TClientOikeudet() = default;

TClientOikeudet::~TClientOikeudet() = default;

void TClientOikeudet::SetLoggedUser(int32_t Id) {
  FLoggedUser = Id;
  FGlobalUser = false;
}

QString TClientOikeudet::TulHaku(int32_t /*AsetusIndex*/, bool /*VainKoulunOmatHautJaTul*/) { return QString(); }
