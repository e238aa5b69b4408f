// The inputs with which the fuzz targets once found a crash, a hang or a
// leak (tests/fuzz/regressions/<target>/, one file each) run through the
// same target in the ordinary tests, so that a fault once mended stays
// mended. The targets are compiled into this binary with their entry points
// renamed (tests/CMakeLists.txt); a broken check throws instead of trapping.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <exception>
#include <optional>

#include "fuzz/FuzzSupport.h"
#include "support/GlobalPrinterScope.h"

extern "C" {
int arvosanat_fuzz_one(const uint8_t* Data, size_t Size);
int bittipala_fuzz_one(const uint8_t* Data, size_t Size);
int hakuvastaus_fuzz_one(const uint8_t* Data, size_t Size);
int kortti_fuzz_one(const uint8_t* Data, size_t Size);
int kryptaaja_fuzz_one(const uint8_t* Data, size_t Size);
int lomake_fuzz_one(const uint8_t* Data, size_t Size);
int multi_fuzz_one(const uint8_t* Data, size_t Size);
int opsi_fuzz_one(const uint8_t* Data, size_t Size);
int parametrit_fuzz_one(const uint8_t* Data, size_t Size);
int tcpframe_fuzz_one(const uint8_t* Data, size_t Size);
int tulfile_fuzz_one(const uint8_t* Data, size_t Size);
int vakri_kortti_fuzz_one(const uint8_t* Data, size_t Size);
}

namespace {

struct TFuzzKohde {
  const char* Nimi;
  int (*Yksi)(const uint8_t*, size_t);
  // The report definitions measure with the print engine's printer, which
  // the fuzz target makes at its start.
  bool Tulostin = false;
};

const TFuzzKohde kKohteet[] = {
    {"arvosanat_fuzz", arvosanat_fuzz_one},   {"bittipala_fuzz", bittipala_fuzz_one},
    {"hakuvastaus_fuzz", hakuvastaus_fuzz_one}, {"kortti_fuzz", kortti_fuzz_one},
    {"kryptaaja_fuzz", kryptaaja_fuzz_one},   {"lomake_fuzz", lomake_fuzz_one},
    {"multi_fuzz", multi_fuzz_one},           {"opsi_fuzz", opsi_fuzz_one},
    {"parametrit_fuzz", parametrit_fuzz_one}, {"tcpframe_fuzz", tcpframe_fuzz_one},
    {"tulfile_fuzz", tulfile_fuzz_one, true}, {"vakri_kortti_fuzz", vakri_kortti_fuzz_one},
};

QString FuzzKansio() { return QStringLiteral(SELKAR_FUZZ_DIR); }

QStringList Syotteet(const QString& Kohde) {
  QStringList tiedostot;
  QDirIterator it(FuzzKansio() + QStringLiteral("/regressions/") + Kohde, QDir::Files);
  while (it.hasNext()) tiedostot << it.next();
  tiedostot.sort();
  return tiedostot;
}

class FuzzRegressionTest : public ::testing::TestWithParam<TFuzzKohde> {};

TEST_P(FuzzRegressionTest, EveryInputThatOnceFoundAFaultIsReadSafely) {
  const TFuzzKohde& k = GetParam();
  std::optional<testsupport::TGlobalPrinterScope> tulostin;
  if (k.Tulostin) tulostin.emplace();
  for (const QString& polku : Syotteet(QString::fromLatin1(k.Nimi))) {
    SCOPED_TRACE(polku.toStdString());
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tavut = f.readAll();
    try {
      k.Yksi(reinterpret_cast<const uint8_t*>(tavut.constData()), static_cast<size_t>(tavut.size()));
    } catch (const TFuzzFinding& l) {
      ADD_FAILURE() << "check failed: " << l.What << " (" << l.File << ":" << l.Line << ")";
    } catch (const std::exception& e) {
      ADD_FAILURE() << "escaped: " << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kohteet, FuzzRegressionTest, ::testing::ValuesIn(kKohteet),
                         [](const ::testing::TestParamInfo<TFuzzKohde>& i) { return std::string(i.param.Nimi); });

// Every target of the folder is replayed here, and every folder of inputs
// belongs to a target: none is left out unseen.
TEST(FuzzRegressionTargetsTest, EveryTargetAndEveryFolderOfInputsIsReplayed) {
  QStringList kohteet;
  for (const TFuzzKohde& k : kKohteet) kohteet << QString::fromLatin1(k.Nimi);
  const QDir kansio(FuzzKansio());
  for (const QFileInfo& f : kansio.entryInfoList({QStringLiteral("*_fuzz.cpp")}, QDir::Files))
    EXPECT_TRUE(kohteet.contains(f.baseName())) << f.fileName().toStdString() << " is not replayed";
  const QDir syotteet(FuzzKansio() + QStringLiteral("/regressions"));
  for (const QString& d : syotteet.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    EXPECT_TRUE(kohteet.contains(d)) << "regressions/" << d.toStdString() << " has no target";
}

}  // namespace
