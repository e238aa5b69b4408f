// The form-definition register's files: a form card written into a ".lom"
// file of its own and read back into a new card.
#include <QStringList>

#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Buttons.h"
#include "platform/CodePages.h"
#include "platform/FileUtils.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/hakuosumat.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/register/LomakeRekRuutu.h"
#include "registry/webforms/LomakeEditori.h"
#include "session/SkCliTalk.h"

namespace {

const QString kTunniste = QStringLiteral("SELKARFORM");
const QString kRivinvaihto = QStringLiteral("\r\n");

// The link field of a type-4 form's pages, by its form register; 0 none.
int32_t TabKentta(int32_t LomakeKanta) {
  switch (LomakeKanta) {
    case 11: return 14;
    case 12: return 13;
    case 33: return 16;
    case 35: return 12;
    default: return 0;
  }
}

// A line into its key and value at the first blank; without a blank all
// of it is the key.
void JaaAvainJaArvo(const QString& Rivi, QString& Avain, QString& Arvo) {
  const qsizetype i = Rivi.indexOf(QLatin1Char(' '));
  if (i < 0) {
    Avain = Rivi;
    Arvo.clear();
  } else {
    Avain = Rivi.left(i);
    Arvo = Rivi.mid(i + 1);
  }
}

int32_t Luku(const QString& S) {
  bool ok = false;
  const int32_t n = S.trimmed().toInt(&ok);
  return ok ? n : 0;
}

// A file that does not exist yet in Kansio: Nimi.lom, else Nimi(2).lom, ...
QString VapaaTiedosto(const QString& Kansio, const QString& Nimi) {
  QString polku = Kansio + Nimi + QStringLiteral(".lom");
  for (int i = 2; FileExists(polku); ++i) polku = Kansio + Nimi + QStringLiteral("(%1).lom").arg(i);
  return polku;
}

}  // namespace

QString TLomakeRekRuutu::GetTabLinkit(TRekKortti* Kortti) {
  if (!Kortti || VarRawToInt(Kortti->Get(160)) != 4) return {};
  const int32_t kentta = TabKentta(VarRawToInt(Kortti->Get(10)));
  return kentta ? JoinIntArray(MultiLinkitTaulukoksi(Kortti->Get(kentta)), QStringLiteral(",")) : QString();
}

void TLomakeRekRuutu::SetTabLinkit(const QString& Arvo) {
  if (!FHenkEdit || LomakeTyyppi() != 4) return;
  const int32_t kentta = TabKentta(LomakeKanta());
  if (!kentta) return;
  TIntegerArray kortit;
  for (int32_t n : StrToIntArray(Arvo))
    if (n > 0) kortit.push_back(n);
  FHenkEdit->ChangeFieldData(kentta, TaulukkoMultiLinkeiksi(kortit));
}

QByteArray TLomakeRekRuutu::LomakeTiedosto(TRekKortti* Kortti) {
  if (!Kortti) return {};
  QStringList rivit;
  rivit << kTunniste << QStringLiteral("NAME ") + RawToStr(Kortti->Get(2))
        << QStringLiteral("DB ") + QString::number(VarRawToInt(Kortti->Get(10)))
        << QStringLiteral("LANG ") + QString::number(VarRawToInt(Kortti->Get(11)))
        << QStringLiteral("TYPE ") + QString::number(VarRawToInt(Kortti->Get(160)))
        << QStringLiteral("TAB ") + GetTabLinkit(Kortti) << QStringLiteral("DEFINITION");
  QString teksti = rivit.join(kRivinvaihto) + kRivinvaihto;
  // The definition's lines as they are, each ending in a line break (its
  // last one gets none added, so that a read file writes back the same).
  QString maaritys = RawToStr(Kortti->Get(1001));
  if (!maaritys.isEmpty() && !maaritys.endsWith(QLatin1Char('\n'))) maaritys += kRivinvaihto;
  teksti += maaritys;
  if (IsAnsiSafe(teksti)) return StrToAnsiStrict(teksti);
  return QByteArrayLiteral("\xEF\xBB\xBF") + teksti.toUtf8();
}

QString TLomakeRekRuutu::UniikkiLomakeNimi(const QString& Nimi) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta) return Nimi;
  // The search line has no escape inside quotes: a double quote of the
  // name matches as any one character.
  auto vapaa = [&](const QString& Ehdokas) {
    TPikaHakuOsumat osumat;
    QString haettava = Ehdokas;
    haettava.replace(QLatin1Char('"'), QLatin1Char('?'));
    talk->HaeAdvHaku(FKanta->Nimi(), QStringLiteral("K2=\"") + haettava + QLatin1Char('"'), QStringLiteral("K2"), -1,
                     -1, 0, 0, osumat, 0, QStringLiteral(","), -1);
    return osumat.empty();
  };
  if (vapaa(Nimi)) return Nimi;
  QString ehdokas;
  for (int i = 2; i < 10000; ++i) {
    ehdokas = Nimi + QStringLiteral(" (%1)").arg(i);
    if (vapaa(ehdokas)) break;
  }
  return ehdokas;
}

void TLomakeRekRuutu::LueTiedostostaClick(TObject*) {
  if (!FForm || !FHenkEdit || !TallennaEnsin()) return;
  struct TEstaVapautus {
    THenkEdit* Edit;
    explicit TEstaVapautus(THenkEdit* E) : Edit(E) { Edit->SetEstaVapautus(true); }
    ~TEstaVapautus() { Edit->SetEstaVapautus(false); }
  } esta(FHenkEdit);
  FForm->UusiClick(FForm->CloneKortti);
  TFileRequest pyynto;
  pyynto.Title = LocText(5207, QStringLiteral("Valitse tuotava lomake"));
  pyynto.Filter = LocText(5171, QStringLiteral("Lomaketiedostot")) + QStringLiteral(" (.lom, .txt)|*.lom;*.txt|") +
                  LocText(5170, QStringLiteral("Kaikki tiedostot")) + QStringLiteral(" (*.*)|*.*");
  pyynto.FilterIndex = 1;
  pyynto.FileMustExist = true;
  if (!Interaction().File(pyynto) || pyynto.FileName.isEmpty()) return;

  TQuorFileReader lukija(pyynto.FileName, csAnsi);
  const QString ensimmainen = lukija.ReadTextLine();
  if (ensimmainen == kTunniste) {
    bool maaritysta = false;
    QString maaritys;
    while (!lukija.EoF()) {
      const QString rivi = lukija.ReadTextLine();
      if (maaritysta) {
        maaritys += rivi + kRivinvaihto;
        continue;
      }
      QString avain, arvo;
      JaaAvainJaArvo(rivi, avain, arvo);
      if (avain == QLatin1String("NAME"))
        FHenkEdit->ChangeFieldData(2, StrToRaw(UniikkiLomakeNimi(arvo)));
      else if (avain == QLatin1String("DB"))
        FHenkEdit->ChangeFieldData(10, IntToVarRaw(Luku(arvo)));
      else if (avain == QLatin1String("LANG"))
        FHenkEdit->ChangeFieldData(11, IntToVarRaw(Luku(arvo)));
      else if (avain == QLatin1String("TYPE"))
        FHenkEdit->ChangeFieldData(160, IntToVarRaw(Luku(arvo)));
      else if (avain == QLatin1String("TAB"))
        SetTabLinkit(arvo);
      else if (avain == QLatin1String("DEFINITION"))
        maaritysta = true;
    }
    VaihdaTietokanta(false);
    if (FLomakeEditori) FLomakeEditori->ChangeMaaritys(FLomakeEditori->Kanta() ? maaritys : QString());
    EnabloiOikeudet(nullptr);
    return;
  }
  // The older layout: "field;value" lines after a first line that is not read.
  while (!lukija.EoF()) {
    const QString rivi = lukija.ReadTextLine();
    if (rivi.isEmpty()) continue;
    const std::unique_ptr<TSafeStringList> osat = SplitQuoted(rivi, true, QLatin1Char(';'), QLatin1Char('"'), false);
    if (!osat || osat->Count() != 2) continue;
    const QString avain = osat->Strings(0);
    const QString arvo = osat->Strings(1);
    if (avain == QLatin1String("2")) {
      FHenkEdit->ChangeFieldData(2, StrToRaw(UniikkiLomakeNimi(arvo)));
    } else if (avain == QLatin1String("10") || avain == QLatin1String("11")) {
      FHenkEdit->ChangeFieldData(avain.toInt(), UnicodeToCodePage(1252, arvo));
    } else if (avain == QLatin1String("1001")) {
      VaihdaTietokanta(false);
      QString maaritys = arvo;
      maaritys.replace(QStringLiteral("#13#10"), kRivinvaihto);
      if (FLomakeEditori) FLomakeEditori->ChangeMaaritys(maaritys);
      EnabloiOikeudet(nullptr);
    }
  }
}

void TLomakeRekRuutu::TallennaTiedostoonClick(TObject*) {
  if (!FForm || !FKanta || !TallennaEnsin()) return;
  const TIntegerArray valitut = FForm->Valitut();
  if (valitut.empty()) return;
  std::unique_ptr<TRekKortti> kortti = FKanta->RekKorttiCreate();
  kortti->Read(valitut.front());
  TFileRequest pyynto;
  pyynto.Save = true;
  pyynto.Title = LocText(5206, QStringLiteral("Tallenna lomake tiedostoon"));
  pyynto.FileName = RemoveInvalidFileNameChars(RawToStr(kortti->Get(2)) + QStringLiteral(".lom"));
  pyynto.DefaultExt = QStringLiteral("lom");
  pyynto.OverwritePrompt = true;
  if (!Interaction().File(pyynto) || pyynto.FileName.isEmpty()) return;
  TQuorFileWriter::SimpleWriteRaw(pyynto.FileName, LomakeTiedosto(kortti.get()));
  const QString kansio = ExtractFilePath(pyynto.FileName);
  for (size_t i = 1; i < valitut.size(); ++i) {
    std::unique_ptr<TRekKortti> seuraava = FKanta->RekKorttiCreate();
    seuraava->Read(valitut[i]);
    const QString polku = VapaaTiedosto(kansio, RemoveInvalidFileNameChars(RawToStr(seuraava->Get(2))));
    TQuorFileWriter::SimpleWriteRaw(polku, LomakeTiedosto(seuraava.get()));
  }
}
