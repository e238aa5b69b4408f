/*
 * Turns the server's attachment listings into a sorted list of items, and uploads or deletes
 * single files through the session SelkarTalk gives. HaeLiitteet empties the list; LisaaRivit then
 * walks each reply, Init decodes a row with the cursor, and the list takes over the item at its
 * sorted place. The comparison reads the list's current style and direction, so a change reaches
 * rows already listed when Jarjesta runs. An upload leaves the list as it is: HaeLiitteet must run
 * again to show the new file.
 */
#include "registry/cardeditor/LiitteetCommon.h"

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kentat.h"
#include "record/kortti.h"
#include "registry/cardeditor/LiitteetUtils.h"
#include "session/SkCliTalk.h"
#include "session/selkarfileutil.h"

namespace {

// A cursor over one listing row.
class TLiiteRiviLukija {
 public:
  explicit TLiiteRiviLukija(const QByteArray& Rivi) : FRivi(Rivi) {}
  qsizetype Jaljella() const { return FRivi.size() - FPos; }
  uint16_t Pituus() {
    Tarvitse(2);
    const auto b0 = static_cast<uint8_t>(FRivi[FPos]);
    const auto b1 = static_cast<uint8_t>(FRivi[FPos + 1]);
    FPos += 2;
    // Low byte first: 0x2C 0x01 gives 300.
    return static_cast<uint16_t>(b0 | (b1 << 8));
  }
  int16_t Small() { return static_cast<int16_t>(Pituus()); }
  int32_t Int() {
    Tarvitse(4);
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(FRivi[FPos + i]);
    FPos += 4;
    return static_cast<int32_t>(v);
  }
  char Tavu() {
    Tarvitse(1);
    return FRivi[FPos++];
  }
  QString Teksti() {
    const uint16_t n = Pituus();
    // The length is checked against what is left before the text is read, so a cut row raises
    // instead of being read past its end.
    Tarvitse(n);
    const QString s = RawToStr(FRivi.constData() + FPos, n);
    FPos += n;
    return s;
  }

 private:
  void Tarvitse(qsizetype n) const {
    if (Jaljella() < n) throw ERangeError(QStringLiteral("Attachment row too short"));
  }
  // Held by reference: the row must outlive the cursor.
  const QByteArray& FRivi;
  qsizetype FPos = 0;
};

// The source file name kept in the server name: what follows the second
// "_" (one blank after it dropped); the last part with fewer separators.
QString LiiteLahdeNimi(const QString& ServerFile) {
  // "opphenk_12_my_file.pdf" gives "my_file.pdf", as later underscores belong to the name;
  // "a_b.txt" has one separator and gives "b.txt".
  const qsizetype eka = ServerFile.indexOf(QLatin1Char('_'));
  if (eka < 0) return ServerFile;
  const qsizetype toka = ServerFile.indexOf(QLatin1Char('_'), eka + 1);
  QString s = ServerFile.mid((toka < 0 ? eka : toka) + 1);
  if (s.startsWith(QLatin1Char(' '))) s.remove(0, 1);
  return s;
}

int32_t LiiteKieli() { return GlobalLocale() ? GlobalLocale()->LangId() : 0; }

// Date d.m.yyyy and time hh:mm as one moment; an unreadable part counts 0.
TDateTime LiiteHetki(const TLiiteItem* I) {
  TDateTime pvm = 0;
  const QStringList osat = I->Pvm().split(QLatin1Char('.'));
  if (osat.size() == 3) {
    bool ok1 = false, ok2 = false, ok3 = false;
    const int d = osat[0].trimmed().toInt(&ok1);
    const int m = osat[1].trimmed().toInt(&ok2);
    const int y = osat[2].trimmed().toInt(&ok3);
    if (!(ok1 && ok2 && ok3) || !TryEncodeDate(y, m, d, pvm)) pvm = 0;
  }
  const int h = I->Klo().mid(0, 2).toInt();
  const int min = I->Klo().mid(3, 2).toInt();
  // Days, with the time as a fraction: 13:30 is 810 minutes and adds 0.5625.
  return pvm + (h * 60 + min) / 1440.0;
}

}  // namespace

// ---------------------------------------------------------------------------
// TLiiteItem

TLiiteItem::TLiiteItem(TCustomKenttaMaaritys* AllekirjoitusKenttaMaar)
    : FAllekirjoitusKenttaMaar(AllekirjoitusKenttaMaar) {}

TLiiteItem::~TLiiteItem() = default;

void TLiiteItem::Clear() {
  // The signature definition and the insertion number are not reset; Init clears first and still
  // needs the definition.
  FOmistaja = 0;
  FPvm.clear();
  FKlo.clear();
  FLocalFile.clear();
  FServerFile.clear();
  FKoko = 0;
  FLiiteKortti = 0;
  FNakyyHoplossa = false;
  FAllekirjoitusTila.clear();
}

void TLiiteItem::Init(int32_t Omistaja, const QByteArray& Rivi) {
  Clear();
  FOmistaja = Omistaja;
  TLiiteRiviLukija r(Rivi);
  FServerFile = r.Teksti();
  FKoko = r.Int();
  const QString aika = r.Teksti();
  // "5.3.2024 13:45:10" gives the date "5.3.2024" and the time "13:45"; without a blank the text
  // is taken as a time and the date stays empty.
  const qsizetype tyhja = aika.indexOf(QLatin1Char(' '));
  if (tyhja < 0) {
    FKlo = aika.left(5);
  } else {
    FPvm = aika.left(tyhja);
    FKlo = aika.mid(tyhja + 1, 5);
  }
  // Tells a row without a source name from one that carries an empty name; the name is derived
  // from the server name in the first case alone.
  bool lahde = false;
  // The optional parts follow in order; the first one missing ends the row.
  if (r.Jaljella() >= 4) {
    FLiiteKortti = r.Int();
    if (r.Jaljella() >= 2) {
      FNakyyHoplossa = r.Tavu() == '1';
      if (r.Jaljella() >= 2) {
        const int32_t n = r.Small();
        if (FAllekirjoitusKenttaMaar)
          FAllekirjoitusTila = FAllekirjoitusKenttaMaar->Rol(n, LiiteKieli());
        else
          FAllekirjoitusTila = QString::number(n);
        if (r.Jaljella() >= 2) {
          FLocalFile = r.Teksti();
          lahde = true;
        }
      }
    }
  }
  if (!lahde) FLocalFile = LiiteLahdeNimi(FServerFile);
}

// ---------------------------------------------------------------------------
// TLiiteLista

TLiiteLista::TLiiteLista() {
  // Vertaa applies the direction but the tie-break does not, so equal rows keep their order in
  // both directions.
  SetOnSortCompare([this](void* a, void* b) {
    const auto* x = static_cast<const TLiiteItem*>(a);
    const auto* y = static_cast<const TLiiteItem*>(b);
    const int32_t c = Vertaa(x, y);
    if (c != 0) return c;
    // Equal rows stay in the order they came.
    return x->Jarjestys() < y->Jarjestys() ? -1 : x->Jarjestys() > y->Jarjestys() ? 1 : 0;
  });
}

TLiiteLista::~TLiiteLista() { ClearRows(); }

void TLiiteLista::ClearRows() {
  // The list holds bare pointers, so the items are deleted before the pointers are dropped.
  for (int i = 0; i < Count(); ++i) delete Item(i);
  Clear();
}

int TLiiteLista::LisaaJarjestykseen(TLiiteItem* Item) {
  // Set before SortAdd, whose comparison reads it. The counter is not restarted by ClearRows, so
  // numbers stay unique over refills.
  Item->SetJarjestys(++FSeuraava);
  return SortAdd(Item);
}

void TLiiteLista::Jarjesta() { SortAgain(); }

int32_t TLiiteLista::Vertaa(const TLiiteItem* A, const TLiiteItem* B) const {
  int32_t c = 0;
  switch (FSortStyle) {
    case 2:
      c = CompareTextFi(A->LocalFile(), B->LocalFile());
      break;
    case 3:
      c = A->Koko() < B->Koko() ? -1 : A->Koko() > B->Koko() ? 1 : 0;
      break;
    default: {
      const TDateTime a = LiiteHetki(A);
      const TDateTime b = LiiteHetki(B);
      c = a < b ? -1 : a > b ? 1 : 0;
      break;
    }
  }
  // Brought to -1, 0 or 1 first, so the sign can be turned whatever size of number CompareTextFi
  // returns.
  c = c < 0 ? -1 : c > 0 ? 1 : 0;
  return FDescending ? -c : c;
}

// ---------------------------------------------------------------------------
// TAttachmentClient

TAttachmentClient::TAttachmentClient() : FLiiteList(std::make_unique<TLiiteLista>()) {}

TAttachmentClient::~TAttachmentClient() = default;

void TAttachmentClient::LisaaRivit(const QByteArray& Vastaus, TCustomKenttaMaaritys* Allekirjoitus) {
  // Anything shorter than a card's header holds no attachments.
  if (Vastaus.size() < TRekKorttiBase::HeaderSize) return;
  TRekKorttiBase kortti;
  kortti.SetData(Vastaus);
  QByteArray rivi;
  for (int32_t k = kortti.GetFirst(rivi); k != 0; k = kortti.GetNext(rivi)) {
    auto item = std::make_unique<TLiiteItem>(Allekirjoitus);
    try {
      // The owner is the client's card also for rows listed from the person's other cards.
      item->Init(FKortti, rivi);
    } catch (const Exception&) {
      // The unique_ptr deletes the half-filled item, and the remaining rows are still read.
      continue;
    }
    FLiiteList->LisaaJarjestykseen(item.release());
  }
}

std::vector<int32_t> TAttachmentClient::MuutKortit() {
  std::vector<int32_t> out;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return out;
  const QString hetu = HetuRawToText(talk->GetField(QStringLiteral("OppHenk"), FKortti, 5));
  // Without a valid identity code there is nothing to join the cards by, so no other cards are
  // returned.
  if (!CheckHetu(hetu, true, false)) return out;
  TPikaHakuOsumat osumat;
  talk->HaeLinkCache(QStringLiteral("OppHenk"), QStringLiteral("K5"), hetu, FKortti, 20, true, osumat, true, -1,
                     QString());
  for (const TPikaHakuOsuma& o : osumat) {
    // The lookup may return the card itself, whose rows HaeLiitteet has already added.
    if (o.Numero == FKortti) continue;
    if (IsYesText(talk->GetWithParseri(QStringLiteral("OppHenk"), QStringLiteral("K15^K821"), o.Numero, nullptr, 0)))
      out.push_back(o.Numero);
  }
  return out;
}

void TAttachmentClient::HaeLiitteet() {
  TVuDerovuTalk* talk = SelkarTalk();
  TCustomKenttaMaaritys* allekirjoitus = nullptr;
  if (talk && talk->Tietokanta() && SelkarKentat()) {
    if (TKanta* liitteet = talk->Tietokanta()->FindRekByName(QStringLiteral("liitteet")))
      allekirjoitus = SelkarKentat()->Kentta(liitteet, 9);
  }
  // Emptied before the session is checked, so without a session the list is empty rather than
  // stale.
  FLiiteList->ClearRows();
  if (!talk) return;
  LisaaRivit(talk->HaeLiiteTiedostot(FKantaNimi, FKortti), allekirjoitus);
  if (!FKantaNimi.startsWith(QLatin1String("opphenk"), Qt::CaseInsensitive)) return;
  for (int32_t toinen : MuutKortit()) LisaaRivit(talk->HaeLiiteTiedostot(FKantaNimi, toinen), allekirjoitus);
}

QString TAttachmentClient::UploadAttachment(const QString& CliFilename) {
  TSelkarAttachmentFile tiedosto;
  // The macro is put in front after GetFilename has cleaned the name, and the local folder is cut
  // off: card 12 and "C:\tmp\a.pdf" give "$(SELKARDOCS)opphenk_12_a.pdf".
  tiedosto.SetFileName(QString::fromLatin1(kSelkarDocs) +
                       TAttachmentUtils::GetFilename(FKantaNimi, FKortti, LiiteTiedostoOsa(CliFilename)));
  tiedosto.SetLocalName(CliFilename);
  if (!tiedosto.CopyToServer()) return QString();
  tiedosto.UpdateKortti();
  return tiedosto.ServerFileName();
}

bool TAttachmentClient::DeleteAttachment(int32_t Idx) {
  if (Idx < 0 || Idx >= FLiiteList->Count()) return false;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return false;
  TLiiteItem* item = FLiiteList->Item(Idx);
  if (!talk->PoistaLiiteTiedosto(item->ServerFile(), 0, QString())) return false;
  // Delete takes out the pointer and leaves the item, which is freed after it so that the list
  // never holds a dead one.
  FLiiteList->Delete(Idx);
  delete item;
  return true;
}

void TAttachmentClient::SetSortOrder(int32_t NewOrder) {
  if (NewOrder != 0 && NewOrder != 2 && NewOrder != 3) return;
  FLiiteList->SetSortStyle(NewOrder);
  if (FLiiteList->Count() > 0) FLiiteList->Jarjesta();
}
