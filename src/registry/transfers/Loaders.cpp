#include "registry/transfers/Loaders.h"

#include <QFileInfo>

#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "platform/Exceptions.h"
#include "platform/StrUtils.h"
#include "platform/Format.h"
#include "record/kanta.h"

namespace {

const QString kCrLfMerkki = QStringLiteral("#13#10");

// Items at Sep outside double-quoted stretches, quotes kept, each trimmed.
QStringList JaaLainaten(const QString& S, QChar Sep, bool Trimmaa) {
  QStringList r;
  if (S.isEmpty()) return r;
  const std::unique_ptr<TSafeStringList> osat = SplitQuoted(S, false, Sep, u'"', Trimmaa);
  for (int32_t i = 0; i < osat->Count(); ++i) r.append(osat->Strings(i));
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// TCustomLoader

TCustomLoader::TCustomLoader() = default;
TCustomLoader::~TCustomLoader() = default;

TSiirtoCharSet TCustomLoader::CharSetKoodista(int32_t Koodi) {
  switch (Koodi) {
    case 2: return csOEM;
    case 3: return cs7bit;
    case 4: return csUtf;
    default: return csAnsi;
  }
}

QString TCustomLoader::ReadSourceRivi() { return FReader ? FReader->ReadTextLine() : QString(); }

void TCustomLoader::Close() { FReader.reset(); }

bool TCustomLoader::EndOfFile() { return !FReader || FReader->EoF(); }

QString TCustomLoader::GetRivi() {
  QString r = ReadSourceRivi();
  r.replace(kCrLfMerkki, QStringLiteral("\r\n"));
  r.replace(QStringLiteral("#11"), QString(QChar(11)));
  return r;
}

void TCustomLoader::Init(TRekKortti* LoaderKortti) {
  if (!LoaderKortti) return;
  SetMaaritys(LoaderKortti->GetText(100));
  FCharSet = CharSetKoodista(VarRawToInt(LoaderKortti->Get(20)));
}

void TCustomLoader::Open() {
  FReader.reset();
  // The reader would make a missing file.
  if (!QFileInfo(FFileName).isFile()) throw TQuorFileException(QStringLiteral("Cannot open file %1").arg(FFileName));
  auto r = std::make_unique<TQuorFileReader>(FFileName, FCharSet);
  r->Open();
  FReader = std::move(r);
}

void TCustomLoader::SetMaaritys(const QString&) {}

bool TCustomLoader::IsSiirtoKentta(TLoaderKentta*) { return true; }

void TCustomLoader::UpdateSiirtoKentat(TToKenttaLista&) {}

// ---------------------------------------------------------------------------
// TCustomTxtLoader

TCustomTxtLoader::TCustomTxtLoader() = default;
TCustomTxtLoader::~TCustomTxtLoader() = default;

TLoaderKentta* TCustomTxtLoader::LoaderKenttaOfIndex(int32_t Idx) const {
  // The first field is not handed out here (Kentat has it).
  if (Idx <= 0 || static_cast<size_t>(Idx) >= FKentat.size()) return nullptr;
  return FKentat[static_cast<size_t>(Idx)].get();
}

// ---------------------------------------------------------------------------
// TVakioLoader

TVakioLoader::TVakioLoader() { FCharSet = csAnsi; }
TVakioLoader::~TVakioLoader() = default;

void TVakioLoader::TyhjennaHunk() {
  FHunkData.clear();
  FHunkAlku = 0;
}

void TVakioLoader::SetMaaritys(const QString& Data) {
  FTableTagit.clear();
  FTableRivit.clear();
  QString teksti = Data;
  teksti.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  teksti.replace(u'\r', u'\n');
  for (const QString& rivi : teksti.split(u'\n')) {
    if (rivi.isEmpty()) continue;
    std::unique_ptr<TLoaderKentta> k = CreateKentta();
    k->SetLoader(this);
    if (!k->SetMaaritys(rivi) || !IsSiirtoKentta(k.get())) continue;
    k->SetIndex(static_cast<int32_t>(FKentat.size()));
    FHunkData.append(k->Nimi());
    FKentat.push_back(std::move(k));
  }
  FHunkNimi = QStringLiteral("SIIRTOHEADER %1").arg(FHunkData.size() - FHunkAlku);
}

void TVakioLoader::ReadRivi() {
  const QString rivi = ReadSourceRivi();
  TyhjennaHunk();
  HandleRivi(rivi);
  FHunkNimi = QStringLiteral("SIIRTO %1").arg(FHunkData.size());
}

void TVakioLoader::HandleRivi(const QString& Rivi) {
  for (const auto& k : FKentat) FHunkData.append(static_cast<TVakioKentta*>(k.get())->GetPalaData(Rivi));
}

std::unique_ptr<TLoaderKentta> TVakioLoader::CreateKentta() { return std::make_unique<TVakioKentta>(); }

void TVakioLoader::AddTableTag(const QString& Tag) {
  if (FTableTagit.contains(Tag)) return;
  FTableTagit.append(Tag);
  FTableRivit.push_back(1);
}

QString TVakioLoader::GetRivi() {
  // A pending section line (a header of no fields too) goes out before
  // the next record is read.
  if (HunkTyhja() && FHunkNimi.isEmpty()) ReadRivi();
  QString r;
  if (!FHunkNimi.isEmpty()) {
    r = FHunkNimi;
    FHunkNimi.clear();
  } else if (!HunkTyhja()) {
    r = FHunkData[FHunkAlku++];
    if (HunkTyhja()) TyhjennaHunk();
  }
  r.replace(kCrLfMerkki, QStringLiteral("\r\n"));
  return r;
}

bool TVakioLoader::EndOfFile() { return FHunkNimi.isEmpty() && HunkTyhja() && (!FReader || FReader->EoF()); }

void TVakioLoader::Close() {
  TCustomTxtLoader::Close();
  FHunkNimi.clear();
  TyhjennaHunk();
}

// ---------------------------------------------------------------------------
// TErotinLoader

TErotinLoader::TErotinLoader() = default;

void TErotinLoader::Init(TRekKortti* LoaderKortti) {
  if (LoaderKortti) SetErotin(LoaderKortti->GetText(11));
  TVakioLoader::Init(LoaderKortti);
}

void TErotinLoader::SetErotin(const QString& Value) {
  FErotin = Value;
  FErotin.replace(QStringLiteral("#TAB"), QStringLiteral("\t"));
  if (FErotin.isEmpty()) FErotin = QStringLiteral(",");
}

QStringList TErotinLoader::JaaRivi(const QString& Rivi, QChar Erotin) {
  QStringList osat;
  const qsizetype n = Rivi.size();
  qsizetype i = 0;
  for (;;) {
    QString osa;
    if (i < n && Rivi[i] == u'"') {
      // Quoted: a quote closes only before a separator or the line end. A
      // doubled quote is one quote: the separated-values writer and
      // spreadsheets double it, and their files read back as written.
      ++i;
      bool suljettu = false;
      while (i < n) {
        const QChar c = Rivi[i];
        if (c == u'"') {
          if (i + 1 < n && Rivi[i + 1] == u'"') {
            osa += u'"';
            i += 2;
            continue;
          }
          if (i + 1 == n || Rivi[i + 1] == Erotin) {
            ++i;
            suljettu = true;
            break;
          }
        }
        osa += c;
        ++i;
      }
      // An item that never closes keeps its opening quote.
      if (!suljettu) osa.prepend(u'"');
    } else {
      const qsizetype alku = i;
      while (i < n && Rivi[i] != Erotin) ++i;
      osa = Rivi.mid(alku, i - alku);
      if (osa.size() >= 2 && osa.startsWith(u'\'') && osa.endsWith(u'\'')) osa = osa.mid(1, osa.size() - 2);
    }
    osat.append(osa);
    if (i >= n) break;
    ++i;  // the separator
  }
  return osat;
}

void TErotinLoader::HandleRivi(const QString& Rivi) {
  const QStringList osat = JaaRivi(Rivi, FErotin.isEmpty() ? QChar(u',') : FErotin[0]);
  for (const auto& k : FKentat) FHunkData.append(static_cast<TErotinKentta*>(k.get())->GetPalaData(osat));
}

std::unique_ptr<TLoaderKentta> TErotinLoader::CreateKentta() { return std::make_unique<TErotinKentta>(); }

// ---------------------------------------------------------------------------
// TFromMemoryLoader

TFromMemoryLoader::TFromMemoryLoader() = default;
TFromMemoryLoader::~TFromMemoryLoader() = default;

void TFromMemoryLoader::InitMemory(const QStringList& SiirtoData) {
  if (FOnData) return;
  FSiirtoData = SiirtoData;
  FOnData = true;
}

void TFromMemoryLoader::Open() {
  if (!FOnData) return;
  FSiirtoLength = static_cast<int32_t>(FSiirtoData.size()) - 1;
  FSiirtoLine = 0;
}

bool TFromMemoryLoader::EndOfFile() { return !FOnData || FSiirtoLength < FSiirtoLine; }

QString TFromMemoryLoader::ReadSourceRivi() {
  if (FSiirtoLine < 0 || FSiirtoLine >= FSiirtoData.size()) {
    ++FSiirtoLine;
    return {};
  }
  return FSiirtoData[FSiirtoLine++];
}

// ---------------------------------------------------------------------------
// TLoaderKentta

TLoaderKentta::TLoaderKentta() = default;
TLoaderKentta::~TLoaderKentta() = default;

bool TLoaderKentta::IsValid() const { return !FNimi.isEmpty(); }

void TLoaderKentta::SetSarakkeet(const QString&) {}

bool TLoaderKentta::SetMaaritys(const QString& Maar) {
  const std::unique_ptr<TSafeStringList> osat = SplitQuoted(Maar, true, u',', u'"', false);
  auto osa = [&](int32_t i) { return i < osat->Count() ? osat->Strings(i) : QString(); };
  SetSarakkeet(osa(0));
  FNimi = osa(1);
  SetHandler(osa(2));
  SetRemap(osa(3));
  return IsValid();
}

void TLoaderKentta::SetHandler(const QString& Maar) {
  FHandlers = JaaLainaten(Maar.toUpper(), u'/', true);
  for (qsizetype i = FHandlers.size() - 1; i >= 0; --i) {
    const QString& h = FHandlers[i];
    if (h == QStringLiteral("ROW") || h == QStringLiteral("TABLE")) {
      (h == QStringLiteral("ROW") ? FRowTag : FTableTag) = true;
      FHandlers.clear();
      return;
    }
    if (WildcardMatch(h, QStringLiteral("FORCEROW*"))) {
      FForceRow = StrToIntDef(h.mid(8, 10), 0);
      FHandlers.removeAt(i);
    } else if (h == QStringLiteral("MERGEDATA")) {
      FMergeTag = true;
      FHandlers.removeAt(i);
    } else if (h == QStringLiteral("RAW")) {
      FRaw = true;
      FHandlers.removeAt(i);
    }
  }
}

void TLoaderKentta::SetRemap(const QString& Maar) { FRemap = JaaLainaten(Maar, u'/', true); }

void TLoaderKentta::ApplyHandlers(QString& Value) const {
  for (const QString& h : FHandlers) {
    Value = ApplySiirtoConversion(h, Value, false);
    if (h == QStringLiteral("BOOLEAN")) {
      if (Value == QStringLiteral("1"))
        Value = LocText(70, QStringLiteral("Kyllä"));
      else if (Value.isEmpty())
        Value = LocText(105, QStringLiteral("Ei"));
    }
  }
  if (FRemap.isEmpty()) return;
  for (const QString& e : FRemap) {
    // The first "->" whose left side the value (wildcards allowed) matches.
    for (qsizetype p = e.indexOf(QStringLiteral("->")); p >= 0; p = e.indexOf(QStringLiteral("->"), p + 1)) {
      if (WildcardMatch(e.left(p), Value)) {
        Value = e.mid(p + 2);
        return;
      }
    }
  }
  bool ok = false;
  const int n = Trim(Value).toInt(&ok);
  if (ok && n >= 1 && n <= FRemap.size()) Value = FRemap[n - 1];
}

// ---------------------------------------------------------------------------
// TVakioKentta

bool TVakioKentta::IsValid() const { return TLoaderKentta::IsValid() && FAlku > 0 && FPituus > 0; }

void TVakioKentta::SetSarakkeet(const QString& Maar) {
  const QString m = Trim(Maar);
  FPituus = 0;
  const qsizetype viiva = m.indexOf(u'-');
  if (viiva < 0) {
    FAlku = StrToIntDef(m, 0);
    return;
  }
  FAlku = StrToIntDef(m.left(viiva), 0);
  const int32_t loppu = StrToIntDef(m.mid(viiva + 1, 100), 0);
  if (loppu >= FAlku) FPituus = loppu - FAlku + 1;
}

QString TVakioKentta::GetPalaData(const QString& Rivi) const {
  QString arvo = TrimRight(Rivi.mid(FAlku - 1, FPituus));
  ApplyHandlers(arvo);
  return TrimRight(arvo);
}

// ---------------------------------------------------------------------------
// TErotinKentta

bool TErotinKentta::IsValid() const { return TLoaderKentta::IsValid() && FSarCount > 0; }

void TErotinKentta::SetSarakkeet(const QString& Maar) {
  FSarakkeet.clear();
  FSarCount = 0;
  for (const QString& osa : JaaLainaten(Maar, u'+', false)) {
    const int32_t n = StrToIntDef(osa, 0);
    if (n <= 0) continue;
    // A field left out here would leave its values out of every card
    // without a word: the whole definition fails instead.
    if (FSarakkeet.size() >= static_cast<size_t>(kMaxSarakkeet))
      throw ERangeError(QStringLiteral("Range check error"));
    FSarakkeet.push_back(n);
    FSarCount = static_cast<int32_t>(FSarakkeet.size());
  }
}

QString TErotinKentta::GetPalaData(const QStringList& Osat) const {
  QString arvo;
  for (const int32_t s : FSarakkeet)
    if (s <= Osat.size()) arvo += Osat[s - 1] + u' ';
  arvo = TrimRight(arvo);
  ApplyHandlers(arvo);
  return TrimRight(arvo);
}
