#include "registry/grades/Poissaolot.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/XmlTools.h"
#include "Utils/utils.h"
#include "platform/Format.h"

namespace {

const QString kMerkintaAlku = QStringLiteral("<SELKAR4TUNTIMERKINTA>");
const QString kMerkintaLoppu = QStringLiteral("</SELKAR4TUNTIMERKINTA>");
constexpr int32_t kMinuuttejaPaivassa = 1440;
// Dates up to 31.12.9999 have a text form.
constexpr int32_t kViimeinenPaiva = 2958465;

QString MerkinnanPaiva(TDateTime Pvm) {
  return Pvm >= 1 && Pvm <= kViimeinenPaiva ? DateToPvmText(Pvm) : QString();
}

QByteArray MerkinnanPakattuPvm(const QString& Teksti) {
  const QString pvm = NormalizePvmText(Teksti);
  return pvm.isEmpty() ? QByteArray() : PvmTextToRaw(pvm);
}

int32_t MerkinnanLuku(const QString& Teksti) { return StrToIntDef(Teksti, 0); }

}  // namespace

uint8_t TPoissaPala::ItemType(int32_t Item) const {
  switch (Item) {
    case 0: case 1: case 2: case 7: case 8: case 9: case 10: case 11: case 12:
      return itInt;
    case 3: case 4:
      return itBytes3;
    case 5: case 6:
      return itStr;
    default:
      return 0;
  }
}

void TPoissaPala::Clear() {
  TBittiPala::Clear();
  FKntIndex = 0;
  FPvm = 0;
  FKloMin = 0;
}

void TPoissaPala::SetKntIndex(int32_t Value) {
  FKntIndex = Value;
  FPvm = Value >> SlotBits;
  FKloMin = Value & SlotMask;
}

void TPoissaPala::PaivitaKntIndex() {
  // Wraps as the 32-bit field number does.
  FKntIndex = static_cast<int32_t>(static_cast<uint32_t>(FPvm) * 2048u + static_cast<uint32_t>(FKloMin));
}

void TPoissaPala::SetPvm(int32_t Pvm) {
  if (Pvm == FPvm) return;
  FPvm = Pvm;
  PaivitaKntIndex();
}

void TPoissaPala::SetPvm(const QByteArray& Pvm) {
  SetPvm(Pvm.isEmpty() ? 0 : static_cast<int32_t>(PvmRawToDate(Pvm, true)));
}

QByteArray TPoissaPala::GetPvm() const {
  return FPvm >= 1 && FPvm <= kViimeinenPaiva ? DateToPvmRaw(FPvm) : QByteArray();
}

void TPoissaPala::SetMinuutti(int32_t Min) {
  if (Min == FKloMin) return;
  FKloMin = Min;
  PaivitaKntIndex();
}

TDateTime TPoissaPala::GetDateTime() const {
  if (FKloMin < 0 || FKloMin >= kMinuuttejaPaivassa) return FPvm;
  return FPvm + EncodeTime(FKloMin / 60, FKloMin % 60, 0, 0);
}

TDateTime TPoissaPala::PakattuPvm(int32_t n) const {
  const QByteArray raw = GetBytes3(n);
  return raw.isEmpty() ? 0 : PvmRawToDate(raw, true);
}

void TPoissaPala::SetPakattuPvm(int32_t n, TDateTime Value) {
  if (Value >= 1 && Value <= kViimeinenPaiva)
    SetBytes3(n, DateToPvmRaw(Value));
  else
    SetItem(n, {});
}

QString TPoissaPala::GetSelvitysTekijaStr(int32_t Kieli) {
  switch (GetSelvitysTekija()) {
    case 1: return LocText(1830, QStringLiteral("Huoltaja"), Kieli);
    case 2: return LocText(33, QStringLiteral("Opiskelija"), Kieli);
    default: return QString();
  }
}

void TPoissaPala::SetOpeHetulla(const QString& Hetu) { (void)Hetu; }
void TPoissaPala::SetOpeLyhenteella(const QString& Lyh) { (void)Lyh; }
void TPoissaPala::SetHloHetulla(const QString& Hetu) { (void)Hetu; }
void TPoissaPala::SetKurssiKoodilla(const QString& Koodi) { (void)Koodi; }
void TPoissaPala::SetKurssiLyhenteella(const QString& Lyh) { (void)Lyh; }
void TPoissaPala::SetLuokitusKoodilla(const QString& Koodi) { (void)Koodi; }

TPoissaoloTyyppi TPoissaPala::Tyyppi() const {
  if (FKloMin < 0 || FKloMin > SlotMask) return ptUnknown;
  if (FKloMin == 0) return ptPoissaoloIlmoitus;
  if (FKloMin < 24) return ptPoissaolo;
  if (FKloMin < 60) return ptRisuRuusu;
  return ptPoissaolo;
}

bool TPoissaPala::IsAjankohtana(TDateTime DateFirst, TDateTime DateLast, bool LoppuPaiva) const {
  if (FPvm < DateFirst || FPvm > DateLast) return false;
  if (FPvm > DateFirst + 1 && FPvm < DateLast - 1) return true;
  const TDateTime t = GetDateTime();
  return DateFirst <= t && t <= (LoppuPaiva ? DateLast + 1 : DateLast);
}

bool TPoissaPala::PakollisetTaytetty() const {
  return FPvm >= 1 && FKloMin >= 0 && FKloMin < kMinuuttejaPaivassa && GetTuntiPituus() != 0 &&
         (GetOpe() != 0 || GetHenkiloKunta() != 0);
}

bool TPoissaPala::Tarkista() {
  SetExceptionMode(true);
  try {
    (void)GetTuntiPituus();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

QString TPoissaPala::GetXMLPala() const {
  QString xml;
  auto lisaa = [&xml](const char* Nimi, const QString& Arvo) {
    if (Arvo.isEmpty()) return;
    const QString nimi = QLatin1String(Nimi);
    // Escaped: a remark with "<" or "&" must read back, or the mark is lost.
    xml += QLatin1Char('<') + nimi + QLatin1Char('>') + XmlEscapeContent(Arvo) + QLatin1String("</") + nimi +
           QLatin1Char('>');
  };
  auto luku = [](int32_t v) { return v > 0 ? QString::number(v) : QString(); };
  lisaa("PVM", MerkinnanPaiva(FPvm));
  if (FKloMin >= 1 && FKloMin <= 24)
    lisaa("TUNTI", QString::number(FKloMin));
  else if (FKloMin > 60 && FKloMin < kMinuuttejaPaivassa)
    lisaa("TUNTI", MinutesToText(FKloMin, QStringLiteral("."), false));
  lisaa("KESTO", luku(GetTuntiPituus()));
  lisaa("OPETTAJA", luku(GetOpe()));
  lisaa("HENKILO", luku(GetHenkiloKunta()));
  lisaa("KURSSI", luku(GetKurssi()));
  lisaa("HUOMIOITA", GetHuomautus());
  if (GetHuomautusTiedoksi()) lisaa("TIEDOKSI", QStringLiteral("1"));
  lisaa("LUOKITUS", luku(GetLuokitus()));
  lisaa("SYY", luku(GetKuriLuokitus()));
  lisaa("SELVITETTY", MerkinnanPaiva(GetExcuseDate()));
  lisaa("SELVTARKENNUS", GetSelvitysTarkennus());
  lisaa("SELVTEKIJA", luku(GetSelvitysTekija()));
  lisaa("KASITELTY", MerkinnanPaiva(GetExcuseSeen()));
  return xml.isEmpty() ? QString() : kMerkintaAlku + xml + kMerkintaLoppu;
}

bool TPoissaPala::SetXMLPala(const QString& Data) {
  if (!Data.startsWith(kMerkintaAlku) || !Data.contains(kMerkintaLoppu)) return false;
  TSafeXmlParser xml;
  if (!xml.LoadFragment(Data)) return false;
  bool ok = true;
  QString nimi;
  while (xml.Scan()) {
    switch (xml.CurPartType()) {
      case ptStartTag:
        nimi = xml.CurName().toUpper();
        continue;
      case ptEndTag:
        if (xml.CurName().toUpper() == QLatin1String("SELKAR4TUNTIMERKINTA")) return ok;
        continue;
      case ptContent:
        break;
      default:
        continue;
    }
    const QString c = xml.CurContent();
    if (nimi == QLatin1String("PVM")) {
      SetPvm(MerkinnanPakattuPvm(c));
    } else if (nimi == QLatin1String("TUNTI")) {
      int32_t n = MerkinnanLuku(c);
      if (n < 1 || n > 24) n = TimeTextToMinutes(c, false);
      if ((n >= 1 && n <= 24) || (n > 60 && n < kMinuuttejaPaivassa)) SetMinuutti(n);
    } else if (nimi == QLatin1String("KESTO")) {
      const int32_t n = MerkinnanLuku(c);
      if (n >= 1 && n < kMinuuttejaPaivassa) SetTuntiPituus(n);
    } else if (nimi == QLatin1String("OPETTAJA")) {
      SetOpe(std::max(MerkinnanLuku(c), 0));
    } else if (nimi == QLatin1String("HENKILO")) {
      SetHenkiloKunta(std::max(MerkinnanLuku(c), 0));
    } else if (nimi == QLatin1String("KURSSI")) {
      SetKurssi(std::max(MerkinnanLuku(c), 0));
    } else if (nimi == QLatin1String("LUOKITUS")) {
      SetLuokitus(std::max(MerkinnanLuku(c), 0));
    } else if (nimi == QLatin1String("SYY")) {
      SetKuriLuokitus(std::max(MerkinnanLuku(c), 0));
    } else if (nimi == QLatin1String("OPETTAJAHETU")) {
      SetOpeHetulla(CompleteHetu(c));
    } else if (nimi == QLatin1String("HENKILOHETU")) {
      SetHloHetulla(CompleteHetu(c));
    } else if (nimi == QLatin1String("OPETTAJALYH")) {
      SetOpeLyhenteella(c);
    } else if (nimi == QLatin1String("KURSSIKOODI")) {
      SetKurssiKoodilla(c);
    } else if (nimi == QLatin1String("KURSSILYH")) {
      SetKurssiLyhenteella(c);
    } else if (nimi == QLatin1String("LUOKITUSKOODI")) {
      SetLuokitusKoodilla(c);
    } else if (nimi == QLatin1String("HUOMIOITA")) {
      ok = SetHuomautus(QString(c).replace(QLatin1String("#13#10"), QLatin1String("\r\n"))) && ok;
    } else if (nimi == QLatin1String("SELVTARKENNUS")) {
      ok = SetSelvitysTarkennus(QString(c).replace(QLatin1String("#13#10"), QLatin1String("\r\n"))) && ok;
    } else if (nimi == QLatin1String("TIEDOKSI")) {
      // "KYLLÄ" too: the yes-words in any case, Ä included.
      SetHuomautusTiedoksi(IsYesText(c.toLower()));
    } else if (nimi == QLatin1String("SELVITETTY")) {
      SetSelvitysPvm(MerkinnanPakattuPvm(c));
    } else if (nimi == QLatin1String("KASITELTY")) {
      SetSelvitysKasiteltyPvm(MerkinnanPakattuPvm(c));
    } else if (nimi == QLatin1String("SELVTEKIJA")) {
      const int32_t n = MerkinnanLuku(c);
      if (n >= 0 && n <= 2) SetSelvitysTekija(n);
    }
    nimi.clear();
  }
  return ok;
}
