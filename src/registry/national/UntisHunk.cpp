/*
 * Turns the two comma-separated files of an Untis folder into blocks of teachers, students and
 * groups. LueUntis reads the whole export on the first Open, Lue or HunkCount, lessons before
 * choices, because a choice is joined to a group that must already exist. People get negative
 * running numbers from their list positions, and the groups refer to them by these numbers. Lue
 * then hands out one block per call and moves a cursor, from which HunkCount works out what is
 * left.
 */
#include "registry/national/UntisHunk.h"

#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/FileUtils.h"
#include "platform/Format.h"
#include "platform/StrUtils.h"

namespace {

std::unique_ptr<TSafeStringList> UntisKentat(const QString& rivi) {
  return SplitQuoted(rivi, true, u',', u'"', false);
}

// Student names compare without regard to case.
QString UntisOppAvain(const QString& s) { return s.toCaseFolded(); }

}  // namespace

TUntisPk::TUntisPk() : FOppilaat(std::make_unique<TSafeStringList>()) {}

TUntisPk::~TUntisPk() = default;

// The key joins the first and seventh fields: "12" and "MA" give "12/MA". LueUntis builds the same
// key from the second and third fields of a choice row, so both must change together.
void TUntisPk::SetData(const QString& Rivi) {
  const std::unique_ptr<TSafeStringList> k = UntisKentat(Rivi);
  if (k->Count() < 7)
    throw EUntisVirhe(QStringLiteral("Untisin tuntirivillä on alle seitsemän kenttää: %1").arg(Rivi));
  Kurssi = k->Get(6);
  Id = k->Get(0) + u'/' + Kurssi;
  OpeLyh = k->Get(5);
  Luokka = k->Get(4);
}

void TUntisPk::AddOppilas(const QString& Value) { FOppilaat->Add(Value); }

QString TUntisPk::GetOppilaat() const {
  QString s;
  for (int i = 0; i < FOppilaat->Count(); ++i) s += u' ' + FOppilaat->Get(i);
  return s;
}

TUntisHunkFile::TUntisHunkFile()
    : FOppilaat(std::make_unique<TSafeStringList>()), FOpettajat(std::make_unique<TSafeStringList>()) {}

TUntisHunkFile::~TUntisHunkFile() { TUntisHunkFile::Close(); }

void TUntisHunkFile::Close() { Reader.reset(); }

bool TUntisHunkFile::Open() {
  if (FUntisLuettu) return true;
  return LueUntis();
}

// False means the file is missing or does not open; a file without rows still gives true. Reader
// is a member, so Close can drop a file left open when Rivi raises.
bool TUntisHunkFile::LueRivit(const QString& Tiedosto, const std::function<void(const QString&)>& Rivi) {
  const QString polku = FHakemisto + Tiedosto;
  if (!FileExists(polku)) return false;
  try {
    Reader = std::make_unique<TQuorFileReader>(polku, csAnsi);
    Reader->Open();
  } catch (const Exception&) {
    Reader.reset();
    return false;
  }
  while (!Reader->EoF()) {
    const QString r = Reader->ReadTextLine().trimmed();
    if (r.isEmpty()) break;
    Rivi(r);
  }
  Reader.reset();
  return true;
}

bool TUntisHunkFile::LueUntis() {
  // Set before reading, so that Lue and HunkCount do not try a failed folder again.
  FUntisLuettu = true;
  if (FileName().trimmed().isEmpty()) return false;
  FHakemisto = IncludeTrailingPathDelimiter(FileName());
  const bool pkOk = LueRivit(FPkFile, [this](const QString& r) {
    auto pk = std::make_unique<TUntisPk>();
    pk->SetData(r);
    if (!pk->OpeLyh.isEmpty()) {
      const QString lyh = AnsiUpperCase(pk->OpeLyh);
      auto o = FOptIndeksi.constFind(lyh);
      if (o == FOptIndeksi.cend()) o = FOptIndeksi.insert(lyh, static_cast<int32_t>(FOpettajat->Add(lyh)));
      // List position 0 becomes -1, position 1 becomes -2. Lue counts its cursor down before
      // writing it, so the teacher's own block carries the same number.
      pk->Opettaja = -(o.value() + 1);
    }
    const auto aiempi = FPkIndeksi.constFind(pk->Id);
    // Rows with one key make one group: classes "9A" and "9B" become "9A/9B", and the first row's
    // teacher stays.
    if (aiempi != FPkIndeksi.cend()) {
      TUntisPk& e = *FPaivakirjat[aiempi.value()];
      e.Luokka += u'/' + pk->Luokka;
      return;
    }
    FPkIndeksi.insert(pk->Id, FPaivakirjat.size());
    FPaivakirjat.push_back(std::move(pk));
  });
  if (!pkOk) return false;
  return LueRivit(FOppFile, [this](const QString& r) {
    const std::unique_ptr<TSafeStringList> k = UntisKentat(r);
    if (k->Count() < 3)
      throw EUntisVirhe(QStringLiteral("Untisin valintarivillä on alle kolme kenttää: %1").arg(r));
    QString opp = k->Get(0);
    // "x#12" and "opp12" both become "12"; the list keeps the first spelling met.
    const qsizetype risu = opp.indexOf(u'#');
    if (risu >= 0)
      opp.remove(0, risu + 1);
    else if (opp.startsWith(QLatin1String("opp")))
      opp.remove(0, 3);
    const QString avain = UntisOppAvain(opp);
    auto o = FOppIndeksi.constFind(avain);
    if (o == FOppIndeksi.cend()) o = FOppIndeksi.insert(avain, static_cast<int32_t>(FOppilaat->Add(opp)));
    // The student is listed even when the choice has no positive lesson number or its group is
    // unknown.
    if (StrToIntDef(k->Get(1), 0) > 0) {
      const auto pk = FPkIndeksi.constFind(k->Get(1) + u'/' + k->Get(2));
      if (pk != FPkIndeksi.cend()) FPaivakirjat[pk.value()]->AddOppilas(QString::number(-(o.value() + 1)));
    }
  });
}

int32_t TUntisHunkFile::HunkCount(const QString& Name) {
  if (!FUntisLuettu) LueUntis();
  // The cursors of people run from 0 downwards and are added, while the group cursor is an index
  // and is subtracted: three teachers with the cursor at -1 leave two.
  const int32_t opt = FOpettajat->Count() + FOptKursori;
  const int32_t opp = FOppilaat->Count() + FOppKursori;
  const int32_t pk = static_cast<int32_t>(FPaivakirjat.size() - FPkKursori);
  const QString n = AnsiUpperCase(Name);
  if (n.isEmpty()) return opt + opp + pk;
  if (n == QLatin1String("OPT-NIMI")) return opt;
  if (n == QLatin1String("OPP-NIMI")) return opp;
  if (n == QStringLiteral("OPETUSRYHMÄ")) return pk;
  return 0;
}

bool TUntisHunkFile::Lue() {
  if (!FUntisLuettu) LueUntis();
  FHunkNimi.clear();
  FHunkData->Clear();
  const auto henkilo = [this](const QString& nimi, const QString& teksti, int32_t& kursori) {
    FHunkNimi = nimi;
    --kursori;
    for (const QString& r : {teksti, QString(), QString(), QString(), QString::number(kursori)}) FHunkData->Add(r);
  };
  if (FOpettajat->Count() + FOptKursori > 0) {
    henkilo(QStringLiteral("OPT-NIMI"), FOpettajat->Get(-FOptKursori), FOptKursori);
  } else if (FOppilaat->Count() + FOppKursori > 0) {
    henkilo(QStringLiteral("OPP-NIMI"), FOppilaat->Get(-FOppKursori), FOppKursori);
  } else if (FPkKursori < FPaivakirjat.size()) {
    // Moved out of the list, so the group is freed once its block is filled.
    const std::unique_ptr<TUntisPk> pk = std::move(FPaivakirjat[FPkKursori++]);
    FHunkNimi = QStringLiteral("OPETUSRYHMÄ");
    for (const QString& r : {pk->Kurssi, QStringLiteral("0"), pk->Luokka, QStringLiteral("0"),
                             QString::number(pk->Opettaja), QStringLiteral("0"), pk->GetOppilaat()})
      FHunkData->Add(r);
  } else {
    FEof = true;
    return false;
  }
  FRiviCount = FHunkData->Count();
  return true;
}
