// Incoming cards and their values.
#include <algorithm>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/StrUtils.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "registry/transfers/ToSelkar.h"

namespace {

// Language 1 is used when no global locale exists.
int32_t KayttoKieli() { return GlobalLocale() ? GlobalLocale()->LangId() : 1; }

// UpperNameToTitleCase changes its argument in place, so it works on a copy and the caller's text
// stays intact.
QString TitleCase(const QString& S, bool U2L) {
  QString r = S;
  if (U2L) UpperNameToTitleCase(r);
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// TToData

void TToData::SetData(const QByteArray& Value) { FData = BinMode ? Value : StrToRaw(TrimRight(RawToStr(Value))); }

// ---------------------------------------------------------------------------
// TToTieto

TToTieto::TToTieto() = default;
TToTieto::~TToTieto() = default;

// Only types 1 and 6 have a default; their counterparts 11 and 16 stay empty, as does a value
// without a target or definition.
QByteArray TToTieto::Oletus() const {
  const TKenttaMaaritys* m = Kohde ? Kohde->KenttaMaaritys() : nullptr;
  if (!m) return {};
  if (m->Tyyppi() == 1) return QByteArrayLiteral("0");
  if (m->Tyyppi() == 6) return StrToRaw(NoWord(KayttoKieli()));
  return {};
}

QByteArray TToTieto::Data() const { return FToData.Data().isEmpty() ? Oletus() : FToData.Data(); }

QString TToTieto::Caption() const { return FToData.Caption.isEmpty() ? RawToStr(Oletus()) : FToData.Caption; }

// The row getters return the bare data without the default, while GetRiviCaption goes through
// Caption() and does show it.
QByteArray TToTieto::GetRiviData(int32_t) const { return FToData.Data(); }
QString TToTieto::GetRiviText(int32_t) const { return RawToStr(FToData.Data()); }
QString TToTieto::GetRiviCaption(int32_t) const { return Caption(); }

QByteArray TToTieto::MuutosData() const {
  // No value writes nothing: the defaults are only what an empty value
  // shows (a raw number target would be written 0).
  if (FToData.Data().isEmpty()) return {};
  return MuunnaData(CheckData(Data()), false);
}

void TToTieto::SetData(const QString& Value, bool U2L) {
  QByteArray d = StrToRaw(TitleCase(Value, U2L));
  if (Kohde) d = MuunnaData(d, true);
  FToData.SetData(d);
  // The caption keeps the text as it arrived, even when conversion drops the data. For a type 1
  // target that is not raw, "abc" parses as 0 and is stored empty: Data() then gives "0", but
  // Caption() still gives "abc".
  FToData.Caption = Value;
}

void TToTieto::SetRiviData(int32_t, const QString& Caption, const QByteArray& Tieto) {
  // BinMode must be set before SetData, which reads it to decide on trimming; trimming could cut
  // meaningful bytes off the end of binary data.
  FToData.BinMode = true;
  FToData.Caption = Caption;
  FToData.SetData(Tieto);
}

void TToTieto::SetRiviText(int32_t, const QString& Caption, const QString& Tieto) {
  FToData.BinMode = false;
  FToData.Caption = Caption;
  FToData.SetData(StrToRaw(Tieto));
}

bool TToTieto::GetBinary(int32_t) const { return FToData.BinMode; }
bool TToTieto::GetUnknown(int32_t) const { return FToData.Unknown; }
void TToTieto::SetTuntematon(int32_t, bool Tuntematon) { FToData.Unknown = Tuntematon; }

// The copy points to the same target, which it does not own. FVrkKentta and Ohitettava are not
// carried over and start as false.
std::unique_ptr<TToTieto> TToTieto::Clone() const {
  auto r = std::make_unique<TToTieto>();
  r->Kohde = Kohde;
  r->Muuttuva = Muuttuva;
  r->FToData = FToData;
  return r;
}

// Runs twice in a value's life: with Syotto true when text arrives, and with false when the change
// set is built. The second pass gets the first one's output, so each type must accept its own
// input form. An empty result means no value.
QByteArray TToTieto::MuunnaData(const QByteArray& Data, bool Syotto) const {
  const TKenttaMaaritys* m = Kohde ? Kohde->KenttaMaaritys() : nullptr;
  if (!m) return Data;
  const QString s = RawToStr(Data);
  switch (m->Tyyppi()) {
    case 0:
    case 7:
    case 10:
    case 17: {
      QString r = s;
      // Character 11 stands for a line break inside one value, since real line breaks separate
      // rows in a multi-row value.
      r.replace(QChar(11), QStringLiteral("\r\n"));
      return StrToRaw(r);
    }
    case 1:
    case 11: {
      // Blank text has to leave here, because the parser's fallback of 0 would be written as a
      // real zero to a raw target.
      if (Trim(s).isEmpty()) return {};
      if (m->Parametrit().contains(QStringLiteral("KLO"))) {
        const int min = TimeTextToMinutes(s, false);
        // Times are kept from 1 to 1440 minutes: 510 passes, while 0 and 1441 give an empty value.
        if (min < 1 || min > 1440) return {};
        return StrToRaw(MinutesToText(min, QStringLiteral("."), true));
      }
      const double luku = StrToFloatDefAny(s, 0);
      // Zero and unparseable text look alike here; both become empty unless the target is raw,
      // where both are written as 0.
      if (luku == 0 && !Kohde->Raw()) return {};
      return StrToRaw(FloatToStr(luku));
    }
    case 3:
    case 13:
      return Syotto ? Data : HetuToRaw(CompleteHetu(s));
    case 4:
    case 14:
      // On input only short dates are normalised: "1.2.2024" has 8 characters and is rewritten,
      // "01.02.2024" has 10 and is kept. The stored form normalises every length.
      if (Syotto) return !s.isEmpty() && s.size() < 10 ? StrToRaw(NormalizePvmText(s)) : Data;
      return PvmTextToRaw(NormalizePvmText(s));
    case 5:
    case 15: {
      const TMurtoLuku murto = StrToMurto(s);
      if (murto == MurtoEmpty()) return {};
      return Syotto ? StrToRaw(MurtoToStr(murto)) : MurtoToRaw(murto);
    }
    case 6:
    case 16:
      if (Syotto) return Data;
      // Anything but a yes is stored as empty, not as "0". The input form keeps the word itself,
      // which RivillaDataa later tests.
      return IsYesText(s) ? QByteArrayLiteral("1") : QByteArray();
    default:
      return Data;
  }
}

QByteArray TToTieto::CheckData(const QByteArray& Data) const {
  const TKenttaMaaritys* m = Kohde ? Kohde->KenttaMaaritys() : nullptr;
  if (!m) return Data;
  if (m->IsTili()) return StrToRaw(CheckIban(RawToStr(Data)));
  if (m->IsEmail()) return StrToRaw(FilterValidEmails(RawToStr(Data)));
  return Data;
}

// ---------------------------------------------------------------------------
// TToMultiTieto

bool TToMultiTieto::RivillaDataa(const TToData& d) const {
  // In a yes/no column a "no" counts as no data, so trailing "no" rows are cut off like empty
  // ones.
  const TKenttaMaaritys* m = Kohde ? Kohde->KenttaMaaritys() : nullptr;
  if (m && (m->Tyyppi() == 6 || m->Tyyppi() == 16)) return RawIsYesText(d.Data());
  return !d.Data().isEmpty();
}

int32_t TToMultiTieto::ViimeinenDatarivi() const {
  for (int32_t i = Riveja() - 1; i >= 0; --i)
    if (RivillaDataa(FMultiToData[static_cast<size_t>(i)])) return i;
  return -1;
}

// Trailing rows without data are left out but gaps are kept: the rows "a", "", "b", "" give "a",
// an empty line and "b". No type default is filled in.
QByteArray TToMultiTieto::Data() const {
  QByteArray r;
  const int32_t k = ViimeinenDatarivi();
  for (int32_t i = 0; i <= k; ++i) {
    if (i > 0) r += "\r\n";
    r += FMultiToData[static_cast<size_t>(i)].Data();
  }
  return r;
}

// The cut follows the data, not the captions: a last row that has a caption but no data is not
// shown.
QString TToMultiTieto::Caption() const {
  QString r;
  const int32_t k = ViimeinenDatarivi();
  for (int32_t i = 0; i <= k; ++i) {
    if (i > 0) r += QStringLiteral("\r\n");
    r += FMultiToData[static_cast<size_t>(i)].Caption;
  }
  return r;
}

// Reading a row that does not exist throws from at(); only the setters, which go through Rivi(),
// make the list longer.
QByteArray TToMultiTieto::GetRiviData(int32_t Rivi) const { return FMultiToData.at(static_cast<size_t>(Rivi)).Data(); }
QString TToMultiTieto::GetRiviText(int32_t Rivi) const { return RawToStr(GetRiviData(Rivi)); }
QString TToMultiTieto::GetRiviCaption(int32_t Rivi) const { return FMultiToData.at(static_cast<size_t>(Rivi)).Caption; }
bool TToMultiTieto::GetBinary(int32_t Rivi) const { return FMultiToData.at(static_cast<size_t>(Rivi)).BinMode; }
bool TToMultiTieto::GetUnknown(int32_t Rivi) const { return FMultiToData.at(static_cast<size_t>(Rivi)).Unknown; }
// The parameter hides the method of the same name, hence the qualified call.
void TToMultiTieto::SetTuntematon(int32_t Rivi, bool Tuntematon) { TToMultiTieto::Rivi(Rivi).Unknown = Tuntematon; }

TToData& TToMultiTieto::Rivi(int32_t Rivi) {
  // A negative index would turn into a huge unsigned one. An index past the end is filled up
  // instead: with 2 rows, Rivi(4) adds three empty ones. The returned reference holds only until
  // the list next grows.
  if (Rivi < 0) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Rivi));
  while (static_cast<int32_t>(FMultiToData.size()) <= Rivi) AddTyhjaRivi();
  return FMultiToData[static_cast<size_t>(Rivi)];
}

void TToMultiTieto::JarjestaRivit(const std::vector<int32_t>& Jarjestys) {
  if (Jarjestys.size() != FMultiToData.size()) return;
  // The new order is built aside because a row may be needed after its old place is overwritten.
  // {2, 0, 1} turns a, b, c into c, a, b; a bad index throws before the rows are touched.
  std::vector<TToData> uudet;
  uudet.reserve(FMultiToData.size());
  for (const int32_t i : Jarjestys) uudet.push_back(FMultiToData.at(static_cast<size_t>(i)));
  FMultiToData = std::move(uudet);
}

void TToMultiTieto::AddTyhjaRivi() { FMultiToData.emplace_back(); }

void TToMultiTieto::SetData(const QString& Value, bool U2L) {
  // Splitting an empty text still gives one piece, so an empty value adds an empty row and later
  // values keep their row index. Removing "\r" lets both line-end styles work.
  for (QString pala : Value.split(u'\n')) {
    pala.remove(u'\r');
    pala = TitleCase(pala, U2L);
    TToData d;
    d.SetData(MuunnaData(StrToRaw(pala), true));
    d.Caption = pala;
    FMultiToData.push_back(std::move(d));
  }
}

void TToMultiTieto::SetRiviData(int32_t Rivi, const QString& Caption, const QByteArray& Tieto) {
  TToData& d = TToMultiTieto::Rivi(Rivi);
  d.BinMode = true;
  d.Caption = Caption;
  d.SetData(Tieto);
}

void TToMultiTieto::SetRiviText(int32_t Rivi, const QString& Caption, const QString& Tieto) {
  TToData& d = TToMultiTieto::Rivi(Rivi);
  d.BinMode = false;
  d.Caption = Caption;
  d.SetData(StrToRaw(Tieto));
}

// Rows kept from an existing card are not copied; the clone starts without them until SetOldData
// is called on it.
std::unique_ptr<TToTieto> TToMultiTieto::Clone() const {
  auto r = std::make_unique<TToMultiTieto>();
  r->Kohde = Kohde;
  r->Muuttuva = Muuttuva;
  r->FMultiToData = FMultiToData;
  return r;
}

// RiviLkm must equal the number of packed rows in Data: MuutosData adds it to the count without
// parsing the bytes.
void TToMultiTieto::SetOldData(const QByteArray& Data, int32_t RiviLkm) {
  FOldData = Data;
  FOldRiviLkm = RiviLkm;
}

// Unlike MuutosData, this packs trailing empty rows too, so the matching count is Riveja().
QByteArray TToMultiTieto::PakatutRivit() const {
  QByteArray r;
  for (const TToData& d : FMultiToData) r += PackLen16(CheckData(MuunnaData(d.Data(), false)));
  return r;
}

QByteArray TToMultiTieto::MuutosData() const {
  std::vector<QByteArray> tallennettavat;
  tallennettavat.reserve(FMultiToData.size());
  int32_t k = -1;
  for (size_t i = 0; i < FMultiToData.size(); ++i) {
    // Rows are converted before the last one is chosen, because conversion can empty a row, such
    // as a "no" or an unparseable number.
    tallennettavat.push_back(MuunnaData(FMultiToData[i].Data(), false));
    if (!tallennettavat.back().isEmpty()) k = static_cast<int32_t>(i);
  }
  if (k >= 0) {
    // With 2 old rows and incoming "a", "", "b", "", k is 2 and the count is 2 + 1 + 2 = 5,
    // followed by the old rows and three packed ones. Whatever CheckData returns below, a row
    // keeps its slot, so the count stays right.
    QByteArray r = SmallIntToRaw(k + 1 + FOldRiviLkm);
    if (FOldRiviLkm > 0) r += FOldData;
    for (int32_t i = 0; i <= k; ++i) r += PackLen16(CheckData(tallennettavat[static_cast<size_t>(i)]));
    return r;
  }
  // When nothing comes in, the old rows are written back alone; an empty result would not preserve
  // them.
  if (FOldRiviLkm > 0) return SmallIntToRaw(FOldRiviLkm) + FOldData;
  return {};
}

// ---------------------------------------------------------------------------
// TToKortti

TToKortti::TToKortti(TToSelkarSiirto* Siirto) : FSiirto(Siirto) {}

// Defined here, like the destructor, because the header only forward-declares TVrkKentat and
// unique_ptr needs the full type to delete it.
void TToKortti::SetVrkKentat(std::unique_ptr<TVrkKentat> Value) { FVrkKentat = std::move(Value); }
TToKortti::~TToKortti() = default;

void TToKortti::AddTieto(TKohdeKentta* Kohde, const QString& Tieto) {
  if (!Kohde) return;
  // The flag can only fall: once a non-empty text has been seen, later empty ones do not raise it
  // again.
  if (FTyhjaRivi) FTyhjaRivi = Tieto.isEmpty();
  const bool u2l = FSiirto && FSiirto->Optiot().Sisaltaa(soU2L) && Kohde->U2LSallittu();
  // A second text for the same target replaces a single value but adds rows to a multi-row one,
  // which is how repeated columns build a table.
  if (TToTieto* t = GetTieto(Kohde)) {
    t->SetData(Tieto, u2l);
    return;
  }
  std::unique_ptr<TToTieto> t = Kohde->Multi() ? std::make_unique<TToMultiTieto>() : std::make_unique<TToTieto>();
  t->Kohde = Kohde;
  t->SetData(Tieto, u2l);
  FTiedot.push_back(std::move(t));
}

// Targets are matched by pointer, so two target objects with equal expressions are still different
// fields.
TToTieto* TToKortti::GetTieto(const TKohdeKentta* Kohde) const {
  for (const auto& t : FTiedot)
    if (t->Kohde == Kohde) return t.get();
  return nullptr;
}

void TToKortti::RemoveTieto(const TKohdeKentta* Kohde) {
  std::erase_if(FTiedot, [Kohde](const std::unique_ptr<TToTieto>& t) { return t->Kohde == Kohde; });
}

// Removing first keeps one value per target, but destroys the old value and any pointer GetTieto
// gave to it. UusiTieto must be non-null and already carry its Kohde, because lookups read it from
// there.
void TToKortti::ChangeTieto(TKohdeKentta* Kohde, std::unique_ptr<TToTieto> UusiTieto) {
  RemoveTieto(Kohde);
  FTiedot.push_back(std::move(UusiTieto));
}

QByteArray TToKortti::GetKohdeData(const TKohdeKentta* Kohde) const {
  const TToTieto* t = GetTieto(Kohde);
  return t ? t->Data() : QByteArray();
}

QString TToKortti::GetKohdeText(const TKohdeKentta* Kohde) const { return RawToStr(GetKohdeData(Kohde)); }

void TToKortti::AddTunnistusKortti(int32_t Numero) {
  // A sub-card starts unselected, so PoistaValitsemattomatAliKortit drops it unless it has been
  // marked meanwhile.
  auto k = std::make_unique<TToKortti>(FSiirto);
  k->FNumero = Numero;
  FAliKortit.push_back(std::move(k));
}

void TToKortti::PoistaValitsemattomatAliKortit() {
  std::erase_if(FAliKortit, [](const std::unique_ptr<TToKortti>& k) { return !k->FValittu; });
}

void TToKortti::FilterSamat() {
  const bool moniRivit = FSiirto && FSiirto->Optiot().Sisaltaa(soMonirivit);
  const bool kirjainkoko = FSiirto && FSiirto->Optiot().Sisaltaa(soCaseSens);
  // When old rows are kept, incoming rows are added behind them, so even equal rows would change
  // the card; no sub-card may be dropped then.
  if (moniRivit)
    for (const auto& t : FTiedot)
      if (t->Kohde && t->Kohde->Multi()) return;
  // Counting down keeps the remaining indexes valid after an erase, and testing before the
  // decrement handles an empty list without unsigned wrap-around.
  for (size_t i = FAliKortit.size(); i-- > 0;) {
    const TToKortti& ali = *FAliKortit[i];
    bool samat = true;
    for (const auto& t : FTiedot) {
      const TToTieto* vanha = ali.GetTieto(t->Kohde);
      // A field missing from the existing card counts as equal only if the incoming value is empty
      // as well.
      if (!vanha) {
        samat = t->Data().isEmpty();
      } else {
        const TKenttaMaaritys* m = t->Kohde ? t->Kohde->KenttaMaaritys() : nullptr;
        // Exact comparison applies only to fields that are not choices; a choice is compared with
        // CompareTextFi whatever the option says.
        if (kirjainkoko && !(m && m->Valinta()))
          samat = t->Data() == vanha->Data();
        else
          samat = CompareTextFi(RawToStr(t->Data()), RawToStr(vanha->Data())) == 0;
      }
      if (!samat) break;
    }
    if (samat) FAliKortit.erase(FAliKortit.begin() + static_cast<qsizetype>(i));
  }
}

// Kohde is the key column. One permutation is worked out from it and then applied to the table's
// columns, so that the cells of a row stay together. Every false return comes before the first
// reordering.
bool TToKortti::SortHuoltajaTaulukko(const TKohdeKentta* Kohde) {
  const TToTieto* avaimet = GetTieto(Kohde);
  if (FAliKortit.empty() || !avaimet) return false;
  const TToTieto* viite = nullptr;
  for (const auto& ali : FAliKortit) {
    const TToTieto* t = ali->GetTieto(Kohde);
    if (t && t->Riveja() > 0) {
      viite = t;
      break;
    }
  }
  if (!viite) return false;
  const int32_t n = avaimet->Riveja();
  // Only rows that both sides have can be compared; existing rows beyond the incoming count are
  // ignored.
  const int32_t m = std::min(n, viite->Riveja());
  // Existing cards that list their guardians in other orders leave the
  // incoming order as it is.
  for (const auto& ali : FAliKortit) {
    const TToTieto* t = ali->GetTieto(Kohde);
    if (!t || t == viite || t->Data().isEmpty()) continue;
    if (t->Riveja() < m) return false;
    for (int32_t j = 0; j < m; ++j)
      if (t->GetRiviData(j) != viite->GetRiviData(j)) return false;
  }
  // paikka[j] is the incoming row that goes to place j. With existing A, B, C and incoming C, A,
  // D, matching gives {1, -1, 0}; the unmatched D then fills the gap, {1, 2, 0}, and the result is
  // A, D, C.
  std::vector<int32_t> paikka(static_cast<size_t>(n), -1);
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = 0; j < m; ++j) {
      if (CompareTextFi(avaimet->GetRiviText(i), viite->GetRiviText(j)) != 0) continue;
      // Two incoming rows matching the same existing row are ambiguous, including two empty keys
      // against one empty key, so the order is left alone.
      if (paikka[static_cast<size_t>(j)] >= 0) return false;
      paikka[static_cast<size_t>(j)] = i;
      break;
    }
  }
  std::vector<bool> sijoitettu(static_cast<size_t>(n), false);
  for (const int32_t p : paikka)
    if (p >= 0) sijoitettu[static_cast<size_t>(p)] = true;
  // The search for an unplaced row cannot run past the end: each row was placed at most once, so
  // there are as many unplaced rows as open places.
  int32_t seuraava = 0;
  for (int32_t& p : paikka) {
    if (p >= 0) continue;
    while (sijoitettu[static_cast<size_t>(seuraava)]) ++seuraava;
    p = seuraava;
    sijoitettu[static_cast<size_t>(seuraava)] = true;
  }
  for (const auto& t : FTiedot) {
    auto* multi = dynamic_cast<TToMultiTieto*>(t.get());
    const TKenttaMaaritys* md = t->Kohde ? t->Kohde->KenttaMaaritys() : nullptr;
    // The permutation fits only columns with exactly n rows; a column of another length keeps its
    // order.
    if (!multi || !md || multi->Riveja() != n) continue;
    if (t->Kohde->Numero() == 90 || md->Leader() == 90) multi->JarjestaRivit(paikka);
  }
  return true;
}
