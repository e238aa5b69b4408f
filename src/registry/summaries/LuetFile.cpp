/*
 * Builds, stores and reads back the text of a list-report definition. The Add and Set methods fill
 * line fields, KirjoitaMaaritys joins them, and SaveFile writes the text to a card of the report
 * store and then empties the lines. RestoreFile goes the other way but returns token lists to the
 * caller instead of refilling the line fields. The luetfile functions work apart from the class:
 * they wrap a finished definition text into ".ltul" bytes and parse such a file with stricter line
 * rules.
 */
#include "registry/summaries/LuetFile.h"

#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/utils.h"
#include "platform/Exceptions.h"
#include "platform/FileUtils.h"
#include "platform/Interaction.h"
#include "print/TulostusCanvas.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/summaries/LuetFileUtils.h"
#include "registry/summaries/TulosteVarasto.h"
#include "registry/summaries/Tullista.h"

namespace {

// Used for both the stored text and the ".ltul" file. Their readers split at LF and drop one CR,
// so lines ended by LF alone are read too.
const QString kLuetRivinvaihto = QStringLiteral("\r\n");

// Letters come in the fixed order B, I, U: bold and underlined gives "BU". A plain font gives an
// empty string, so its Font line ends in a comma.
QString LuetFontinTyyli(const TVirtualFont& Fontti) {
  QString s;
  if (Fontti.Style().Contains(vfsBold)) s += QLatin1Char('B');
  if (Fontti.Style().Contains(vfsItalic)) s += QLatin1Char('I');
  if (Fontti.Style().Contains(vfsUnderline)) s += QLatin1Char('U');
  return s;
}

}  // namespace

// Goes through Clear so that a new object already has the owner from TulosteidenOmistaja() instead
// of the -1 of the member's initialiser.
TLuetTulFile::TLuetTulFile() { Clear(true); }

void TLuetTulFile::ClearLines() {
  Header.clear();
  HeaderFont.clear();
  KenttaLista.clear();
  TilastoLista.clear();
  ListaFont.clear();
  AsetusLista.clear();
  FOrientation.clear();
}

// Kanta stays as it is in both cases. The owner is replaced even when the name is kept, which is
// why SaveFile carries it over this call.
void TLuetTulFile::Clear(bool MyosNimi) {
  ClearLines();
  Omistaja = TulosteidenOmistaja();
  if (MyosNimi) {
    FileName.clear();
    OikeusKaikkiKoulut = false;
    OikeusVainRyhma = 0;
    TulosteNumero = -1;
    TulosteTyypit.clear();
  }
}

// The title rows are joined by a backslash and the letter n, not by a real line break, because the
// stored text is split into lines when read: rows A and B give Title 'A\nB'.
void TLuetTulFile::AddHeader(const QStringList& Rivit) {
  Header = QStringLiteral("Title '") + Rivit.join(QStringLiteral("\\n")) + QLatin1Char('\'');
}

// Each of the two fonts has one line, so a second call for the same font replaces the first.
void TLuetTulFile::AddFont(const QString& Master, const TVirtualFont& Fontti, int32_t Koko) {
  const QString rivi = QStringLiteral("Font ") + Master + QStringLiteral(",'") + Fontti.Name() + QStringLiteral("',") +
                       QString::number(Koko) + QLatin1Char(',') + LuetFontinTyyli(Fontti);
  if (Master == QLatin1String("Header"))
    HeaderFont = rivi;
  else
    ListaFont = rivi;
}

void TLuetTulFile::AddDataTietue(const tullista::TDataTietue& Tietue, const QString& Caption) {
  const QString rivi = Caption + QStringLiteral(" '") + Tietue.Header + QStringLiteral("','") + Tietue.Code +
                       QLatin1Char('\'');
  if (Caption == QLatin1String("Field"))
    KenttaLista << rivi;
  else
    TilastoLista << rivi;
}

// Value is appended exactly as given. One that holds a comma or a blank must come already quoted
// to stay a single token when read back.
void TLuetTulFile::AddSetting(const QString& Nimi, const QString& Value) {
  AsetusLista << QStringLiteral("Set '") + Nimi + QStringLiteral("',") + Value;
}

void TLuetTulFile::SetOrientationLine(bool Landscape) {
  FOrientation = QStringLiteral("Orientation ") + (Landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"));
}

// If no printer can be created the line says Portrait.
void TLuetTulFile::SetOrientation() {
  if (!GlobalPrinter) CreateGlobalPrinter();
  SetOrientationLine(GlobalPrinter && GlobalPrinter->GetOrientation() == vpoLandscape);
}

// The order is fixed, and unset lines are still written as blank ones: an empty object gives five
// bare CR LF pairs. RestoreFile skips blank lines, so they do no harm there.
QString TLuetTulFile::KirjoitaMaaritys() const {
  QString s;
  auto rivi = [&s](const QString& r) { s += r + kLuetRivinvaihto; };
  rivi(Header);
  rivi(HeaderFont);
  for (const QString& r : KenttaLista) rivi(r);
  for (const QString& r : TilastoLista) rivi(r);
  rivi(ListaFont);
  for (const QString& r : AsetusLista) rivi(r);
  rivi(QString());
  rivi(FOrientation);
  return s;
}

// A blank name returns false without a message; a missing store or a failed write shows one. After
// a failure the lines and the number are still there, so the save can be tried again.
bool TLuetTulFile::SaveFile() {
  using namespace tulostevarasto;
  if (FileName.trimmed().isEmpty()) return false;
  // A report without a card drops the owner it carries, together with OikeusKaikkiKoulut; the
  // owner is then asked anew below.
  if (TulosteNumero <= 0 && Omistaja >= 0) {
    OikeusKaikkiKoulut = false;
    Omistaja = -1;
  }
  const QString teksti = KirjoitaMaaritys();
  if (Omistaja < 0) Omistaja = TulosteidenOmistaja();
  TKanta* varasto = LuoTulosteKanta();
  if (!varasto) {
    ShowMessageBox(LocText(5768, QStringLiteral("Tulosteen tallentaminen epäonnistui!")),
                   LocText(242, QStringLiteral("Tallennus epäonnistui!")), MB_OK);
    return false;
  }
  std::unique_ptr<TRekKortti> kortti = varasto->RekKorttiCreate();
  KirjoitaTulosteenYhteiset(*kortti, TTulosteLaji::Luettelo, FileName, Omistaja, OikeusKaikkiKoulut, OikeusVainRyhma);
  kortti->Add(KenttaTyypit, TulosteTyypit);
  kortti->Add(KenttaMaaritys, teksti.toUtf8());
  const int32_t nro = KirjoitaTulosteKortti(*kortti, TulosteNumero);
  if (nro <= 0) {
    ShowMessageBox(LocText(5768, QStringLiteral("Tulosteen tallentaminen epäonnistui!")),
                   LocText(242, QStringLiteral("Tallennus epäonnistui!")), MB_OK);
    return false;
  }
  // Keeping the number makes the next save pass it on to KirjoitaTulosteKortti instead of -1.
  TulosteNumero = nro;
  // The stored owner stays known: a later save writes it again.
  const int32_t omistaja = Omistaja;
  // The lines are gone after a successful save, so they must be added again before another one.
  Clear(false);
  Omistaja = omistaja;
  return true;
}

// An empty vector is a success, not a failure: without FullRestore only the name, rights, owner
// and types are read. Failure is std::nullopt.
std::optional<std::vector<QStringList>> TLuetTulFile::RestoreFile(bool FullRestore) {
  using namespace tulostevarasto;
  TKanta* varasto = TulosteNumero > 0 ? EtsiTulosteVarasto(Kanta) : nullptr;
  if (!varasto) return std::nullopt;
  std::unique_ptr<TRekKortti> kortti = varasto->RekKorttiCreate();
  if (!kortti->Read(TulosteNumero) || kortti->Empty()) return std::nullopt;
  // Checked before any member is set, so a card of another kind leaves the object unchanged.
  if (kortti->GetText(KenttaLaji).compare(QStringLiteral("list"), Qt::CaseInsensitive) != 0) return std::nullopt;
  FileName = kortti->GetText(KenttaNimi);
  OikeusKaikkiKoulut = kortti->Get(KenttaKaikkiKoulut) == QByteArray("1");
  OikeusVainRyhma = kortti->GetLink(KenttaVainRyhma);
  Omistaja = kortti->GetLink(KenttaOmistaja);
  TulosteTyypit = kortti->Get(KenttaTyypit);
  std::vector<QStringList> rivit;
  if (!FullRestore) return rivit;
  const QString teksti = kortti->GetText(KenttaMaaritys);
  for (QStringView r : QStringView(teksti).split(u'\n')) {
    if (r.endsWith(u'\r')) r.chop(1);
    if (r.isEmpty()) continue;
    // A line of more tokens than the program writes is left out.
    if (std::optional<QStringList> osat = luetfileutils::PilkoMaaritysRivi(r.toString()))
      rivit.push_back(*osat);
    else
      TLog::Warning(QStringLiteral("TLuetTulFile.RestoreFile"),
                    QStringLiteral("Line skipped in %1: %2").arg(FileName, r.toString()));
  }
  return rivit;
}

bool TLuetTulFile::PoistaFile() {
  using namespace tulostevarasto;
  TKanta* varasto = TulosteNumero > 0 ? EtsiTulosteVarasto(Kanta) : nullptr;
  if (!varasto) return false;
  std::unique_ptr<TRekKortti> kortti = varasto->RekKorttiCreate();
  if (!kortti->Read(TulosteNumero) || kortti->Empty()) return false;
  // The name is set before the kind is tested, so FileName holds the card's name even when the
  // card is not a list and stays undeleted.
  FileName = kortti->GetText(KenttaNimi);
  if (kortti->GetText(KenttaLaji).compare(QStringLiteral("list"), Qt::CaseInsensitive) != 0) return false;
  return PoistaTulosteKortti(varasto, TulosteNumero);
}

// The leading :: is needed: without it the name would find this method itself.
TKanta* TLuetTulFile::LuoTulosteKanta() const { return ::LuoTulosteKanta(Kanta); }

bool TLuetTulFile::ReadOnly() const { return TulosteVainLuku(Omistaja); }

// ---- the ".ltul" file

namespace luetfile {

namespace {

const QByteArray kLtulBom("\xEF\xBB\xBF");

// Items of a line's arguments: split at commas outside quotes; a quote
// opens at an item's start and closes right before a comma or at the end.
QStringList LtulOsat(const QString& A) {
  QStringList osat;
  const qsizetype n = A.size();
  qsizetype i = 0;
  for (;;) {
    // Each round reads one item from i on; loppu becomes the position of the comma after it and
    // stays -1 until an end is found.
    qsizetype loppu = -1;
    QString osa;
    if (i < n && A.at(i) == u'\'') {
      // Only a quote followed by a comma closes the item, so commas inside are kept: 'a,b',3 gives
      // a,b and 3.
      const qsizetype k = A.indexOf(QStringLiteral("',"), i + 1);
      if (k >= 0) {
        osa = A.mid(i + 1, k - i - 1);
        loppu = k + 1;
      } else if (n - i >= 2 && A.endsWith(u'\'')) {
        // The last item, closed by the text's final quote. The length test keeps a lone quote from
        // serving as both the opening and the closing one.
        osat << A.mid(i + 1, n - i - 2);
        return osat;
      }
    }
    if (loppu < 0) {
      // Unquoted items, and those whose quote never closes, run to the next comma; in the latter
      // case the quote stays in the text.
      loppu = A.indexOf(u',', i);
      if (loppu < 0) loppu = n;
      osa = A.mid(i, loppu - i);
    }
    osat << osa;
    if (loppu >= n) return osat;
    i = loppu + 1;
    // A comma at the very end means one more, empty item. A Font line without style letters, such
    // as X,'Sans',10, thus still has its four items.
    if (i >= n) {
      osat << QString();
      return osat;
    }
  }
}

}  // namespace

// The keyword ends at the first blank and must match in case. Unlike PilkoMaaritysRivi, the result
// is not padded and empty items keep their place: Field '','K2' gives Field, an empty string and
// K2.
std::optional<QStringList> LtulRivi(const QString& Rivi) {
  const qsizetype tyhja = Rivi.indexOf(u' ');
  if (tyhja < 0) return std::nullopt;
  const QString avain = Rivi.left(tyhja);
  const QStringList osat = LtulOsat(Rivi.mid(tyhja + 1));
  // The item counts match what the Add and Set methods of TLuetTulFile write; a new keyword or
  // item there needs its change here.
  static const struct {
    const char* Avain;
    int Lkm;
  } lajit[] = {{"Title", 1}, {"Font", 4}, {"Field", 2}, {"Stat", 2}, {"Set", 2}, {"Orientation", 1}};
  for (const auto& l : lajit)
    if (avain == QLatin1String(l.Avain)) {
      if (osat.size() != l.Lkm) return std::nullopt;
      return QStringList{avain} + osat;
    }
  return std::nullopt;
}

// Maaritys already ends in CR LF, so the added one makes a blank last line, which LtulRivi rejects
// and LueLtul leaves out.
QByteArray LtulSisalto(const QString& KantaNimi, const QString& Nimi, const QString& Maaritys) {
  const QString teksti = QLatin1String(Tunniste) + kLuetRivinvaihto + QStringLiteral("DATABASE ") + KantaNimi +
                         kLuetRivinvaihto + Nimi + kLuetRivinvaihto + Maaritys + kLuetRivinvaihto;
  return kLtulBom + teksti.toUtf8();
}

bool KirjoitaLtul(const QString& Polku, const QString& KantaNimi, const QString& Nimi, const QString& Maaritys) {
  try {
    TQuorFileWriter w(Polku, csUtf);
    w.SetWriteThenRename(true);
    // LtulSisalto has already put the byte order mark in front.
    w.SetNoBOM(true);
    w.WriteRaw(LtulSisalto(KantaNimi, Nimi, Maaritys));
    w.Commit();
    return true;
  } catch (const Exception& e) {
    TLog::Warning(QStringLiteral("KirjoitaLtul"), e.Message());
    return false;
  }
}

// The first line is returned as read and not compared with luetfile::Tunniste, so that check is
// the caller's. A file of fewer than three lines still gives a result, with the remaining header
// fields empty.
std::optional<TLtul> LueLtul(const QString& Polku) {
  if (!FileExists(Polku)) return std::nullopt;
  QByteArray data;
  try {
    TQuorFileReader r(Polku, csAnsi);
    r.Open();
    data = r.ReadRawFullData();
  } catch (const Exception& e) {
    TLog::Warning(QStringLiteral("LueLtul"), e.Message());
    return std::nullopt;
  }
  const bool utf8 = HasUtf8Bom(Polku);
  TLtul t;
  int n = 0;
  for (QByteArray r : data.split('\n')) {
    if (r.endsWith('\r')) r.chop(1);
    const QString rivi = utf8 ? QString::fromUtf8(r) : RawToStr(r);
    // The header lines go by position, so a blank one still counts. From the fourth line on,
    // unusable lines are dropped without a log entry.
    switch (n++) {
      case 0: t.Tunniste = rivi; break;
      case 1: t.Kanta = rivi; break;
      case 2: t.Nimi = rivi; break;
      default:
        if (std::optional<QStringList> osat = LtulRivi(rivi)) t.Rivit.push_back(*osat);
    }
  }
  return t;
}

}  // namespace luetfile
