/*
 * Reads records from an XML document into field values. Open checks the prolog and loads the
 * parser; ReadRivi then scans one record and hands element texts to Sijoita, which puts them into
 * field slots through Tallenna. When a slot is taken, KopioiKentta appends a copy of the field,
 * and HandleRivi turns the slots into FHunkData. FKentat, FRawHunkData and FHunkData share
 * positions: the defined fields stand below FKenttaLkm, the record's copies from there on.
 * UpdateSiirtoKentat must run before the next ReadRivi, which forgets the copies.
 */
#include "registry/transfers/XmlLoader.h"

#include <QFile>
#include <QXmlStreamReader>

#include "Utils/SafeStringList.h"
#include "Utils/XmlTools.h"
#include "platform/Exceptions.h"
#include "platform/StrUtils.h"
#include "registry/transfers/ToSelkar.h"

namespace {

// Markers inside a slot. kTyhja stands for an element met without text, which a bare empty string
// could not tell from a slot not yet written; kPakko reserves a slot that a later value may still
// take.
const QString kTyhja = QStringLiteral("@EMPTY@");
const QString kPakko = QStringLiteral("@FORCE@");

// True when the prolog declares a document type. Only the prolog is read:
// declarations are parsed, never expanded.
bool OnDokumenttityyppi(const QByteArray& Data) {
  QXmlStreamReader r(Data);
  while (!r.atEnd()) {
    switch (r.readNext()) {
      case QXmlStreamReader::DTD: return true;
      case QXmlStreamReader::StartElement:
      case QXmlStreamReader::Invalid: return false;
      default: break;
    }
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// TXmlKentta

void TXmlKentta::SetSarakkeet(const QString& Maar) {
  // A tag's place in FXmlTagit decides its slot: for NAME+CITY, NAME fills slot 1 and CITY slot 2.
  // Upper case is needed because ReadRivi compares upper-cased element names.
  const std::unique_ptr<TSafeStringList> osat = SplitQuoted(Maar, false, u'+', u'"', false);
  for (int32_t i = 0; i < osat->Count(); ++i) {
    const QString t = Trim(osat->Strings(i));
    if (!t.isEmpty()) FXmlTagit.append(t.toUpper());
  }
}

bool TXmlKentta::IsValid() const { return !FXmlTagit.isEmpty() && (!FNimi.isEmpty() || FRowTag || FTableTag); }

QString TXmlKentta::GetPalaData(const QStringList& Paikat) const {
  QString r;
  for (QString p : Paikat) {
    // An empty slot adds no blank in front of the next one.
    p.remove(kTyhja);
    p.remove(kPakko);
    r = Trim(r + u' ' + p);
  }
  ApplyHandlers(r);
  return r;
}

// ---------------------------------------------------------------------------
// TXmlLoader

TXmlLoader::TXmlLoader() = default;
TXmlLoader::~TXmlLoader() = default;

std::unique_ptr<TLoaderKentta> TXmlLoader::CreateKentta() { return std::make_unique<TXmlKentta>(); }

void TXmlLoader::Init(TRekKortti* LoaderKortti) {
  TVakioLoader::Init(LoaderKortti);
  // The document names its own encoding.
  FCharSet = csAnsi;
}

void TXmlLoader::SetMaaritys(const QString& Data) {
  TVakioLoader::SetMaaritys(Data);
  FKenttaLkm = static_cast<int32_t>(FKentat.size());
}

// Also collects the structure: a row or table marker leaves its first tag here and is reported as
// no transfer field.
bool TXmlLoader::IsSiirtoKentta(TLoaderKentta* Kentta) {
  auto* k = static_cast<TXmlKentta*>(Kentta);
  if (k->RowTag()) {
    FRiviTag = k->FXmlTagit.value(0);
    return false;
  }
  if (k->TableTag()) {
    AddTableTag(k->FXmlTagit.value(0));
    return false;
  }
  return true;
}

void TXmlLoader::AddTableTag(const QString& Tag) { TVakioLoader::AddTableTag(Tag.toUpper()); }

void TXmlLoader::Open() {
  TVakioLoader::Open();
  // Stays true through a throw or an early return, so ReadRivi then scans nothing.
  FEOF = true;
  QFile f(FFileName);
  QByteArray data;
  if (f.open(QIODevice::ReadOnly)) data = f.readAll();
  if (OnDokumenttityyppi(data)) throw Exception(QStringLiteral("Error: TXmlLoader.Open!"));
  auto p = std::make_unique<TSafeXmlParser>();
  // A document the reader declines gives no records.
  if (!p->LoadFromFile(FFileName)) return;
  FXmlParser = std::move(p);
  FEOF = false;
}

bool TXmlLoader::EndOfFile() { return FEOF && FHunkNimi.isEmpty() && HunkTyhja(); }

void TXmlLoader::Close() {
  TVakioLoader::Close();
  FRawHunkData.clear();
  FKopioKentat.clear();
  FXmlParser.reset();
  FEOF = true;
}

// Slotti counts from 1, Paikka from 0. A slot takes a value when it is unwritten or holds kPakko;
// otherwise the result is false, which tells Sijoita that the element is repeated. Empty text is
// stored as kTyhja, so an empty element occupies its slot as well.
bool TXmlLoader::Tallenna(int32_t Paikka, int32_t Slotti, const QString& Arvo) {
  if (Slotti < 1 || Paikka < 0) return false;
  if (FRawHunkData.size() <= static_cast<size_t>(Paikka)) FRawHunkData.resize(static_cast<size_t>(Paikka) + 1);
  QStringList& paikat = FRawHunkData[static_cast<size_t>(Paikka)];
  if (paikat.size() >= Slotti) {
    const QString& vanha = paikat[Slotti - 1];
    if (!vanha.isEmpty() && vanha != kPakko) return false;
  }
  while (paikat.size() < Slotti) paikat.append(QString());
  paikat[Slotti - 1] = Arvo.isEmpty() ? kTyhja : Arvo;
  return true;
}

void TXmlKentta::KopioiOsat(const TXmlKentta& L) {
  FXmlTagit = L.FXmlTagit;
  FNimi = L.FNimi;
  FHandlers = L.FHandlers;
  FRemap = L.FRemap;
  FRaw = L.FRaw;
  FForceRow = L.FForceRow;
  FIndex = L.FIndex;
  FMergeTag = L.FMergeTag;
}

// Appends a copy one row below its source and returns its position, or -1 when the copy is
// invalid. The source's position goes to FKopioKentat so that UpdateSiirtoKentat can repeat the
// step on its own list.
int32_t TXmlLoader::KopioiKentta(int32_t Index) {
  const TXmlKentta* l = XmlKentta(Index);
  auto k = std::make_unique<TXmlKentta>();
  k->KopioiOsat(*l);
  k->FLoader = this;
  k->FRiviNro = l->FRiviNro + 1;
  if (!k->IsValid()) return -1;
  FKentat.push_back(std::move(k));
  FKopioKentat.push_back(Index);
  return static_cast<int32_t>(FKentat.size()) - 1;
}

// Several defined fields may take the same element, so all of them are tried; copies are tried
// while none has taken it. A refusal is kept in hylkaaja until a later success cancels it. Outside
// tables, with one field for TEL, the first TEL fills that field and the second is refused there
// and goes to a new copy.
void TXmlLoader::Sijoita(const QString& Nimi, const QString& Arvo, int32_t Taulu, int32_t TauluRivi) {
  const int32_t lkm = static_cast<int32_t>(FKentat.size());
  bool tallennettu = false;
  int32_t hylkaaja = -1, hylkaajaTagi = -1, pakkoRyhma = 0;
  for (int32_t p = 0; p < lkm; ++p) {
    if (tallennettu && p >= FKenttaLkm) break;
    const TXmlKentta* k = XmlKentta(p);
    const int32_t t = k->IndexOfTag(Nimi);
    if (t < 0) continue;
    // Inside a table a field serves one row; its unwritten slot is closed as empty so that no
    // later row slips into it.
    if (Taulu >= 0 && k->RiviNro() != TauluRivi) {
      Tallenna(p, t + 1, QString());
      hylkaaja = p;
      hylkaajaTagi = t;
    } else if (Tallenna(p, t + 1, Arvo)) {
      tallennettu = true;
      hylkaaja = -1;
    } else if (hylkaaja < 0) {
      hylkaaja = p;
      hylkaajaTagi = t;
      pakkoRyhma = k->ForceRow();
    }
  }
  if (hylkaaja < 0) return;
  const int32_t alkuperainen = XmlKentta(hylkaaja)->Index();
  // Rows that lacked the element get empty copies, which keeps row numbers aligned: with the last
  // copy at row 1 and TauluRivi 4, the loop adds rows 2 and 3, and the copy made after it becomes
  // row 4.
  if (Taulu >= 0) {
    for (int32_t p = static_cast<int32_t>(FKentat.size()) - 1; p >= 0; --p)
      if (XmlKentta(p)->Index() == alkuperainen) {
        hylkaaja = p;
        break;
      }
    while (XmlKentta(hylkaaja)->RiviNro() < TauluRivi - 1) {
      const int32_t c = KopioiKentta(hylkaaja);
      if (c < 0) break;
      Tallenna(c, hylkaajaTagi + 1, QString());
      hylkaaja = c;
    }
  }
  const int32_t kopio = KopioiKentta(hylkaaja);
  if (kopio >= 0) Tallenna(kopio, hylkaajaTagi + 1, Arvo);
  if (pakkoRyhma <= 0) return;
  // Reservations left over from the group's previous row become empty, then the sibling fields get
  // copies reserved with kPakko for the new one.
  for (size_t p = 0; p < FKentat.size() && p < FRawHunkData.size(); ++p)
    if (FKentat[p]->ForceRow() == pakkoRyhma) FRawHunkData[p].replaceInStrings(kPakko, kTyhja);
  for (int32_t p = 0; p < FKenttaLkm; ++p) {
    if (XmlKentta(p)->ForceRow() != pakkoRyhma || XmlKentta(p)->Index() == alkuperainen) continue;
    const int32_t c = KopioiKentta(p);
    if (c >= 0) Tallenna(c, hylkaajaTagi + 1, kPakko);
  }
}

void TXmlLoader::ReadRivi() {
  TyhjennaHunk();
  FRawHunkData.clear();
  FKopioKentat.clear();
  FKentat.resize(static_cast<size_t>(FKenttaLkm));
  for (int32_t& r : FTableRivit) r = 1;
  int32_t syvyys = 0, taulu = -1, tauluRivi = 0;
  bool alkanut = false;
  QString sisalto, alkuNimi;
  try {
    while (!FEOF && FXmlParser) {
      if (!FXmlParser->Scan()) FEOF = true;
      const QString nimi = FXmlParser->CurName().toUpper();
      if (!alkanut && !nimi.isEmpty() && nimi == FRiviTag) alkanut = true;
      if (!alkanut) continue;
      switch (FXmlParser->CurPartType()) {
        case ptEmptyTag:
          sisalto.clear();
          Sijoita(nimi, sisalto, taulu, tauluRivi);
          break;
        case ptContent:
          // Layout between elements is no value.
          if (Trim(FXmlParser->CurContent()).isEmpty()) break;
          sisalto = FXmlParser->CurContent();
          Sijoita(alkuNimi, sisalto, taulu, tauluRivi);
          break;
        case ptStartTag: {
          ++syvyys;
          sisalto.clear();
          alkuNimi = nimi;
          const qsizetype t = FTableTagit.indexOf(nimi);
          if (t >= 0) {
            taulu = static_cast<int32_t>(t);
            tauluRivi = FTableRivit[static_cast<size_t>(t)];
          }
          break;
        }
        case ptEndTag:
          // Text was already placed at ptContent and sisalto still holds it here; an element
          // without text is placed now, as empty.
          if (sisalto.isEmpty()) Sijoita(nimi, QString(), taulu, tauluRivi);
          --syvyys;
          if (taulu >= 0 && FTableTagit[taulu] == nimi) {
            FTableRivit[static_cast<size_t>(taulu)] = tauluRivi + 1;
            taulu = -1;
          }
          break;
        default:
          break;
      }
      // The depth is back at 0 at the record's own end tag, or at once when the record is a single
      // empty tag.
      if (syvyys <= 0) break;
    }
  } catch (...) {
    throw Exception(QStringLiteral("Error: TXmlLoader.ReadRivi!"));
  }
  HandleRivi(QString());
  FHunkNimi = QStringLiteral("SIIRTO %1").arg(FHunkData.size());
}

void TXmlLoader::HandleRivi(const QString&) {
  try {
    for (size_t i = 0; i < FRawHunkData.size(); ++i)
      FHunkData.append(i < FKentat.size() ? XmlKentta(static_cast<int32_t>(i))->GetPalaData(FRawHunkData[i])
                                          : QString());
  } catch (...) {
    throw Exception(QStringLiteral("Error: TXmlLoader.HandleRivi!"));
  }
}

void TXmlLoader::UpdateSiirtoKentat(TToKenttaLista& Kentat) {
  if (FKopioKentat.empty()) return;
  // Copies of the previous record are cut off first. A position in FKopioKentat may itself be a
  // copy, which works because copies are appended in the order in which KopioiKentta made them.
  if (Kentat.size() > static_cast<size_t>(FKenttaLkm)) Kentat.resize(static_cast<size_t>(FKenttaLkm));
  for (const int32_t p : FKopioKentat)
    if (static_cast<size_t>(p) < Kentat.size()) Kentat.push_back(Kentat[static_cast<size_t>(p)]->Kopioi());
  FKopioKentat.clear();
}
