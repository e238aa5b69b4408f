/*
 * Fetches a JSON document through the registry server session, or reads it from a file, and turns
 * its records into rows of field values. Both fetches put the response text into FFullData and
 * call Open, which parses it and settles where the records are; ReadRivi then takes one record per
 * call until FObjectIdx reaches FObjectCount. KuljePolku follows a field's path, Sijoita picks the
 * field or makes a copy of it, and Tallenna fills FRawHunkData, from which HandleRivi builds
 * FHunkData. A service that needs a ticket gets it from Login or SetTicket before the fetch by
 * names and values.
 */
#include "registry/transfers/RestJsonLoader.h"

#include <QFile>
#include <QStringDecoder>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "config/HoploParams.h"
#include "controls/kysyrivi.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/StrUtils.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/search/HakuriviParser.h"
#include "registry/transfers/ToSelkar.h"
#include "session/SkCliTalk.h"

namespace {

// Holds the place of an empty or null value. Tallenna takes an empty slot for a free one, so
// without this text the next value would slide into the gap.
const QString kJsonTyhja = QStringLiteral("@EMPTY@");

// A multi value of texts sent as UTF-8.
QByteArray Utf8Rivit(const QStringList& Rivit) {
  TCustomMulti m;
  for (const QString& r : Rivit) m.Add(r.toUtf8());
  return m.Data();
}

}  // namespace

void TRestJsonKentta::SetSarakkeet(const QString& Maar) {
  // Each part becomes one path, and its place in FXmlTagit decides the slot its value is stored
  // in. Blank parts are dropped and take no slot: of the parts a, blank and b, b gets slot 2.
  const std::unique_ptr<TSafeStringList> osat = SplitQuoted(Maar, false, u'+', u'"', false);
  for (int32_t i = 0; i < osat->Count(); ++i) {
    const QString t = Trim(osat->Strings(i));
    if (!t.isEmpty()) FXmlTagit.append(t);
  }
}

TRestJsonLoader::TRestJsonLoader() = default;
TRestJsonLoader::~TRestJsonLoader() = default;

std::unique_ptr<TLoaderKentta> TRestJsonLoader::CreateKentta() { return std::make_unique<TRestJsonKentta>(); }

void TRestJsonLoader::Init(TRekKortti* LoaderKortti) {
  TVakioLoader::Init(LoaderKortti);
  FCharSet = csAnsi;
  // Without a card the addresses, names and parameters keep their earlier values.
  if (!LoaderKortti) return;
  FAuthURL = LoaderKortti->GetText(50);
  FUserName = LoaderKortti->GetText(51);
  FPassword = LoaderKortti->GetText(52);
  FServiceURL = LoaderKortti->GetText(53);
  // Only the value 2 chooses POST; everything else means GET.
  FUsePost = VarRawToInt(LoaderKortti->Get(54)) == 2;
  FTicketServiceURL = LoaderKortti->GetText(55);
  FParamsData = LoaderKortti->Get(60);
  FParamsValuesData = LoaderKortti->Get(61);
  // Both addresses are needed for a login: the credentials are posted to FTicketServiceURL, and
  // FAuthURL is sent as the service the ticket is for.
  FLoginRequired = !FAuthURL.isEmpty() && !FTicketServiceURL.isEmpty();
}

void TRestJsonLoader::SetMaaritys(const QString& Data) {
  TVakioLoader::SetMaaritys(Data);
  // The number of defined fields, taken before a record has added copies. ReadRivi cuts FKentat
  // back to this length, and UpdateSiirtoKentat uses it as the border between defined fields and
  // copies.
  FKenttaLkm = static_cast<int32_t>(FKentat.size());
}

// Row and table tags steer the reading and are not transfer fields themselves. The first path of a
// row tag tells Open where the records are; that of a table tag names an array whose items
// KuljePolku numbers as rows.
bool TRestJsonLoader::IsSiirtoKentta(TLoaderKentta* Kentta) {
  auto* k = static_cast<TRestJsonKentta*>(Kentta);
  if (k->RowTag()) {
    FRiviTag = k->XmlTagit().value(0);
    return false;
  }
  if (k->TableTag()) {
    AddTableTag(k->XmlTagit().value(0));
    return false;
  }
  return true;
}

void TRestJsonLoader::AddHeader(const QString& Key, const QString& Value) { FHeaders.append(Key + ": " + Value); }

QString TRestJsonLoader::HeaderRivit() const {
  QString r;
  for (const QString& h : FHeaders) r += h + QStringLiteral("\r\n");
  return r;
}

void TRestJsonLoader::Virhe(const QString& Teksti) {
  FError = Teksti;
  if (FOnError) FOnError(this);
}

// Prefers the server's own text and adds a positive code to it. With no text, code 404 gives
// "Virhekoodi 404" in the default wording, and zero or a negative code gives the unknown error.
void TRestJsonLoader::VastausVirhe(int32_t Koodi, const QString& Teksti) {
  if (!Teksti.isEmpty())
    Virhe(Koodi > 0 ? Teksti + Format(QStringLiteral(" (%d)"), {Koodi}) : Teksti);
  else if (Koodi <= 0)
    Virhe(LocText(9818, QStringLiteral("Tuntematon virhe")));
  else
    Virhe(Format(LocText(9817, QStringLiteral("Virhekoodi %d")), {Koodi}));
}

// ---------------------------------------------------------------------------
// Requests through the registry server

bool TRestJsonLoader::Login(const QString& KantaNimi, const QString& Username, const QString& Password) {
  // The ticket is had in two steps: the credentials are posted first, then the service is posted
  // to the address that the 201 answer gives in its Location header. The body of the 200 answer is
  // the ticket. The old one is cleared at once, so a failed login leaves none behind.
  FTicket.clear();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) {
    Virhe(QStringLiteral("Ei yhteyttä Selkariin."));
    return false;
  }
  TWebRequestResult r;
  try {
    r = talk->DoWebRequestFromServer(KantaNimi, FTicketServiceURL, QStringLiteral("POST"),
                                     Utf8Rivit({QStringLiteral("username"), QStringLiteral("password")}),
                                     Utf8Rivit({Username, Password}), false, HeaderRivit(), QByteArray(), 0, QString());
    if (r.ResultCode == 201) {
      QString osoite;
      for (const QString& rivi : r.ResultHeaders.split(QLatin1Char('\n'))) {
        if (!rivi.startsWith(QLatin1String("Location: "))) continue;
        // The prefix is ten characters long. Trimming drops the CR that a split at LF leaves at
        // the end of a CRLF line.
        osoite = rivi.mid(10).trimmed();
        break;
      }
      if (!osoite.isEmpty()) {
        r = talk->DoWebRequestFromServer(KantaNimi, osoite, QStringLiteral("POST"), Utf8Rivit({QStringLiteral("service")}),
                                         Utf8Rivit({FAuthURL}), false, HeaderRivit(), QByteArray(), 0, QString());
        if (r.ResultCode == 200 && !r.ResultDocument.isEmpty()) FTicket = r.ResultDocument;
      }
    }
  } catch (const Exception& e) {
    // The session's own failure (a time-out, a lost connection): the
    // request's values are not part of its text.
    Virhe(e.Message());
    return false;
  }
  // Here r is the answer to the last request made, so a refusal in the second step is told with
  // that step's code and text.
  if (FTicket.isEmpty()) VastausVirhe(r.ResultCode, r.ResultString);
  return !FTicket.isEmpty();
}

int32_t TRestJsonLoader::FetchJSONData(const QString& KantaNimi, const QStringList& Params) {
  QStringList parit;
  for (const QString& p : Params) {
    if (p.isEmpty()) continue;
    // The first equals sign divides the text, so a value may hold more of them, and one blank on
    // each side of the sign is dropped: "a = b=c" gives the name "a" and the value "b=c". A text
    // without the sign is a name with an empty value.
    const qsizetype yht = p.indexOf(QLatin1Char('='));
    QString nimi = yht < 0 ? p : p.left(yht);
    QString arvo = yht < 0 ? QString() : p.mid(yht + 1);
    if (nimi.endsWith(QLatin1Char(' '))) nimi.chop(1);
    if (arvo.startsWith(QLatin1Char(' '))) arvo.remove(0, 1);
    parit << UrlEncodeUtf8(nimi, false) + QLatin1Char('=') + UrlEncodeUtf8(arvo, false);
  }
  FFullData.clear();
  FError.clear();
  // No ticket here: the session refuses parameters beside a payload, so
  // this form cannot carry one. Its callers' services need no login.
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) {
    Virhe(QStringLiteral("Ei yhteyttä Selkariin."));
    return -1;
  }
  TWebRequestResult r;
  try {
    r = talk->DoWebRequestFromServer(KantaNimi, FServiceURL, FUsePost ? QStringLiteral("POST") : QStringLiteral("GET"),
                                     QByteArray(), QByteArray(), true, HeaderRivit(),
                                     parit.join(QLatin1Char('&')).toUtf8(), 0, QStringLiteral("application/json"));
  } catch (const Exception& e) {
    Virhe(e.Message());
    return -1;
  }
  // An empty body counts as a failure whatever the result code is.
  if (r.ResultDocument.isEmpty()) {
    VastausVirhe(r.ResultCode, r.ResultString);
    return -1;
  }
  FFullData = r.ResultDocument;
  Open();
  // Open clears FError and sets it again if the document or its record list is unusable, so an
  // empty error means the count is valid. It can be 0 for an empty list.
  return FError.isEmpty() ? FObjectCount : -1;
}

int32_t TRestJsonLoader::FetchJSONData(const QString& KantaNimi, const QByteArray& ParamNimet,
                                       const QByteArray& ParamDatat) {
  FFullData.clear();
  FError.clear();
  // A copy, because ParseHakuDatat replaces the values with the parsed ones.
  QByteArray datat = ParamDatat;
  // A cancelled question also ends the fetch with -1, but sets no error text.
  if (!ParseHakuDatat(KantaNimi, ParamNimet, datat)) return -1;
  TCustomMulti nimet, arvot;
  if (FLoginRequired) {
    // The ticket goes inside a text constant: a quote would end it.
    if (FTicket.contains(QLatin1Char('"'))) {
      Virhe(LocText(9816, QStringLiteral("Virheellinen tiketti")));
      return -1;
    }
    // Names and values are paired by position, so the ticket must go to the same place in both
    // lists, here ahead of the caller's parameters.
    nimet.Add(QByteArray("ticket"));
    arvot.Add(StrToRaw(QLatin1Char('"') + FTicket + QLatin1Char('"')));
  }
  TCustomMulti n, d;
  n.SetData(ParamNimet);
  d.SetData(datat);
  for (int32_t i = 1; i <= n.Count(); ++i) {
    nimet.Add(n.GetRivi(i));
    arvot.Add(i <= d.Count() ? d.GetRivi(i) : QByteArray());
  }
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) {
    Virhe(QStringLiteral("Ei yhteyttä Selkariin."));
    return -1;
  }
  TWebRequestResult r;
  try {
    r = talk->DoWebRequestFromServer(KantaNimi, FServiceURL, FUsePost ? QStringLiteral("POST") : QStringLiteral("GET"),
                                     nimet.Count() ? nimet.Data() : QByteArray(),
                                     nimet.Count() ? arvot.Data() : QByteArray(), true, HeaderRivit(), QByteArray(), 0,
                                     QStringLiteral("application/json"));
  } catch (const Exception& e) {
    Virhe(e.Message());
    return -1;
  }
  if (r.ResultDocument.isEmpty()) {
    VastausVirhe(r.ResultCode, r.ResultString);
    return -1;
  }
  FFullData = r.ResultDocument;
  Open();
  return FError.isEmpty() ? FObjectCount : -1;
}

// Parses each value as a whole search row of the form "name"=value and cuts the name off again.
// Datat is replaced only after every row has succeeded; a failure or a cancelled question leaves
// it as it was.
bool TRestJsonLoader::ParseHakuDatat(const QString& KantaNimi, const QByteArray& Nimet, QByteArray& Datat) {
  TCustomMulti nimet, datat, tulos;
  nimet.SetData(Nimet);
  datat.SetData(Datat);
  THakuriviParser parseri;
  parseri.SetOnGetUserValue([this](QString& Value, bool& SaveDefault, const QString& Cap, const QString& Info,
                                   int Tyyppi) { return AskUserValue(Value, SaveDefault, Cap, Info, Tyyppi); });
  for (int32_t i = 1; i <= nimet.Count(); ++i) {
    QString nimi = nimet.GetRiviText(i);
    // A quote inside the name would end the quoted part too early. The change touches only this
    // row, not the name that is sent.
    nimi.replace(QLatin1Char('"'), QLatin1Char('?'));
    const QString alku = QLatin1Char('"') + nimi + QStringLiteral("\"=");
    QString rivi;
    try {
      // A name without a value is parsed with an empty one, so the result has one value for each
      // name.
      rivi = parseri.ParseHakurivi(KantaNimi, alku + (i <= datat.Count() ? datat.GetRiviText(i) : QString()));
    } catch (const Exception& e) {
      // A failure of the fetch is told through the loader's error, as
      // every other one is.
      Virhe(e.Message());
      return false;
    }
    if (parseri.Cancelled()) return false;
    // For the name a and the value 5 the row is "a"=5: the first four characters go and 5 is left.
    // A row that the parser has given another beginning is kept whole.
    if (rivi.startsWith(alku)) rivi.remove(0, alku.size());
    tulos.AddText(rivi);
  }
  Datat = tulos.Data();
  return true;
}

bool TRestJsonLoader::AskUserValue(QString& Value, bool, const QString& Cap, const QString& Info, int) {
  // The answer is edited in a copy, so Value stays untouched when the question is cancelled.
  QString vastaus = Value;
  if (!AskText(Format(LocText(8318, QStringLiteral("Anna %s")), {Cap}), vastaus, Screen->ActiveForm(), Info))
    return false;
  // A quote in the answer would end the text constant, so ab"c becomes "ab?c" with the outer
  // quotes added below.
  vastaus.replace(QLatin1Char('"'), QLatin1Char('?'));
  Value = QLatin1Char('"') + vastaus.trimmed() + QLatin1Char('"');
  return true;
}

// ---------------------------------------------------------------------------
// The document

void TRestJsonLoader::Open() {
  FError.clear();
  FObjectCount = 0;
  FListaObject = nullptr;
  FBaseObject.reset();
  // A file name takes precedence over text already in FFullData. If the file cannot be read, the
  // text is emptied and the parse below reports the failure, since an empty text is not JSON.
  if (!FFileName.isEmpty()) {
    QFile f(FFileName);
    if (f.exists() && f.open(QIODevice::ReadOnly)) {
      QByteArray b = f.readAll();
      // The byte order mark goes before decoding, as the ANSI branch would turn it into characters
      // ahead of the document.
      if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
      // The file is tried as UTF-8 and read as ANSI if that fails. Stateless decoding also counts
      // a sequence cut off at the end as an error.
      QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      const QString teksti = utf8(b);
      FFullData = utf8.hasError() ? RawToStrCharSet(b, csAnsi) : teksti;
    } else {
      FFullData.clear();
    }
  }
  TJson j = TJson::parse(FFullData.toStdString(), nullptr, false);
  if (j.is_discarded()) {
    Virhe(LocText(9820, QStringLiteral("Tietojen avaaminen epäonnistui")));
    return;
  }
  FBaseObject = std::make_unique<TJson>(std::move(j));
  if (!FRiviTag.isEmpty()) {
    TJson* c = FBaseObject.get();
    // With the tag "a->b", the document {"a":{"b":[{},{}]}} gives the inner array and a count of
    // 2. Each name is checked before it is followed, because operator[] would add a missing member
    // to the document.
    for (const QString& osa : FRiviTag.split(QStringLiteral("->"))) {
      const std::string nimi = osa.toStdString();
      if (!c->is_object() || !c->contains(nimi)) {
        c = nullptr;
        break;
      }
      c = &(*c)[nimi];
    }
    if (c && c->is_array()) {
      FListaObject = c;
      FObjectCount = static_cast<int32_t>(c->size());
    } else {
      // FObjectCount is still 0 here, so ReadRivi takes nothing from a document whose list was not
      // found.
      Virhe(Format(LocText(9819, QStringLiteral("Tietuetta %s ei löydy tai se ei ole listaobjekti")), {FRiviTag}));
    }
  } else if (FBaseObject->is_array()) {
    FListaObject = FBaseObject.get();
    FObjectCount = static_cast<int32_t>(FBaseObject->size());
  } else {
    // The whole document is one record. FListaObject stays null, which makes ReadRivi use the
    // root.
    FObjectCount = 1;
  }
}

// Puts FObjectIdx back to zero, which Open does not do, so a new document is read from its start
// after a Close. FFullData is kept.
void TRestJsonLoader::Close() {
  TVakioLoader::Close();
  FListaObject = nullptr;
  FBaseObject.reset();
  FObjectIdx = 0;
  FObjectCount = 0;
  FRawHunkData.clear();
}

// Drops the parsed tree but keeps its text in FFullData. FListaObject points into the tree and
// must not outlive it.
void TRestJsonLoader::FreeObjects() {
  FListaObject = nullptr;
  FBaseObject.reset();
}

// The last record has already been counted in FObjectIdx while its values still wait in the hunk,
// so the hunk must be used up as well.
bool TRestJsonLoader::EndOfFile() { return FObjectIdx >= FObjectCount && FHunkNimi.isEmpty() && HunkTyhja(); }

// Sets a text member in each record that is an object, replacing one of the same name. It works on
// the parsed tree, so it has to come after Open and before the records are read.
void TRestJsonLoader::AddCustomNode(const QString& Name, const QString& Value) {
  const std::string n = Name.toStdString(), v = Value.toStdString();
  if (FListaObject) {
    for (TJson& o : *FListaObject)
      if (o.is_object()) o[n] = v;
  } else if (FBaseObject && FBaseObject->is_object()) {
    (*FBaseObject)[n] = v;
  }
}

// ---------------------------------------------------------------------------
// Records

void TRestJsonLoader::ReadRivi() {
  if (FObjectIdx >= FObjectCount || !FBaseObject) return;
  TyhjennaHunk();
  FMerge = false;
  FMergeKohde = -1;
  FRawHunkData.clear();
  // Drops the copies made for the previous record, so that each record starts from the defined
  // fields alone.
  FKentat.resize(static_cast<size_t>(FKenttaLkm));
  FTaulu = -1;
  FTauluRivi = 0;
  const TJson& tietue = FListaObject ? (*FListaObject)[static_cast<size_t>(FObjectIdx)] : *FBaseObject;
  for (int32_t i = 0; i < FKenttaLkm; ++i) {
    const QStringList polut = JsonKentta(i)->XmlTagit();
    for (qsizetype t = 0; t < polut.size(); ++t) {
      // Slots count from one: a field with two paths fills slots 1 and 2 of the same row.
      const int32_t s = static_cast<int32_t>(t) + 1;
      // A record that is itself an array is read as if the members of its items belonged to one
      // record.
      if (tietue.is_array()) {
        for (const TJson& alkio : tietue) KuljePolku(alkio, i, s, polut[t]);
      } else {
        KuljePolku(tietue, i, s, polut[t]);
      }
    }
  }
  ++FObjectIdx;
  HandleRivi(QString());
  // The name carries the number of values in the hunk. As it is not empty, it also keeps EndOfFile
  // false.
  FHunkNimi = QStringLiteral("SIIRTO %1").arg(FHunkData.size());
}

// Follows the path one name per call and gives what it finds at the end to Sijoita. For "a->b" and
// {"a":[{"b":1},{"b":2}]} that is 1 and then 2. A missing member or a value that is not an object
// ends the walk with nothing stored.
void TRestJsonLoader::KuljePolku(const TJson& Arvo, int32_t Kentta, int32_t Slotti, const QString& Polku) {
  if (!Arvo.is_object()) return;
  const qsizetype nuoli = Polku.indexOf(QStringLiteral("->"));
  const bool yhdista = JsonKentta(Kentta)->MergeTag();
  if (nuoli < 0) {
    const auto it = Arvo.find(Polku.toStdString());
    if (it == Arvo.end()) return;
    if (it->is_array()) {
      // The first item stored sets FMergeKohde, and the following ones are joined to it. Both are
      // reset after the loop, or the next array would be added to this value.
      FMerge = yhdista;
      for (const TJson& alkio : *it) Sijoita(alkio, Kentta, Slotti);
      FMerge = false;
      FMergeKohde = -1;
    } else if (!it->is_object()) {
      Sijoita(*it, Kentta, Slotti);
    }
    return;
  }
  const QString eka = Polku.left(nuoli);
  const QString loput = Polku.mid(nuoli + 2);
  const auto it = Arvo.find(eka.toStdString());
  if (it == Arvo.end()) return;
  if (!it->is_array()) {
    KuljePolku(*it, Kentta, Slotti, loput);
    return;
  }
  // An array named by a table tag ties its items to row numbers counted from 1, which Sijoita
  // compares with the RiviNro of the fields.
  const qsizetype taulu = FTableTagit.indexOf(eka);
  if (taulu >= 0) FTaulu = static_cast<int32_t>(taulu);
  if (!it->empty()) {
    FMerge = yhdista;
    int32_t n = 1;
    for (const TJson& alkio : *it) {
      if (FTaulu >= 0) FTauluRivi = n;
      KuljePolku(alkio, Kentta, Slotti, loput);
      ++n;
    }
    FMerge = false;
    FMergeKohde = -1;
  }
  FTaulu = -1;
}

// Looks for a free slot in the field and then in its copies, which share its Index, and makes a
// new copy when all are taken. Three values for one field outside a table so end up in the field
// and two copies.
void TRestJsonLoader::Sijoita(const TJson& Arvo, int32_t Kentta, int32_t Slotti) {
  QString teksti;
  // Numbers and booleans keep their JSON spelling, such as 1.5 or true. Null goes on as an empty
  // text, while objects and arrays are passed over.
  if (Arvo.is_string())
    teksti = QString::fromStdString(Arvo.get<std::string>());
  else if (Arvo.is_number() || Arvo.is_boolean())
    teksti = QString::fromStdString(Arvo.dump());
  else if (!Arvo.is_null())
    return;
  teksti.replace(QStringLiteral("\r\n"), QStringLiteral("\v"));
  // The place of a merged value is already settled, so the search is skipped: after x, the item y
  // makes the slot x, vertical tab, y.
  if (FMergeKohde >= 0) {
    QStringList& paikat = FRawHunkData[static_cast<size_t>(FMergeKohde)];
    while (paikat.size() < Slotti) paikat.append(QString());
    paikat[Slotti - 1] += QLatin1Char('\v') + teksti;
    return;
  }
  const int32_t lkm = static_cast<int32_t>(FKentat.size());
  const int32_t alkup = JsonKentta(Kentta)->Index();
  for (int32_t p = Kentta; p < lkm; ++p) {
    const TRestJsonKentta* k = JsonKentta(p);
    if (p != Kentta && k->Index() != alkup) continue;
    // A row passed over on the way gets the empty marker if its slot is still free, so that a
    // later value cannot slide into a row whose item lacked this member.
    if (FTaulu >= 0 && k->RiviNro() != FTauluRivi) {
      Tallenna(p, Slotti, QString());
      continue;
    }
    if (Tallenna(p, Slotti, teksti)) return;
  }
  int32_t kohde = Kentta;
  if (FTaulu >= 0) {
    // Table copies continue from the last field of this Index, and the rows between are made
    // first. If that field is row 1 and the value belongs to row 4, rows 2 and 3 are added with
    // the empty marker and the copy below becomes row 4.
    for (int32_t p = static_cast<int32_t>(FKentat.size()) - 1; p >= 0; --p)
      if (JsonKentta(p)->Index() == alkup) {
        kohde = p;
        break;
      }
    while (JsonKentta(kohde)->RiviNro() < FTauluRivi - 1) {
      const int32_t c = KopioiKentta(kohde);
      if (c < 0) break;
      Tallenna(c, Slotti, QString());
      kohde = c;
    }
  }
  const int32_t kopio = KopioiKentta(kohde);
  if (kopio >= 0) Tallenna(kopio, Slotti, teksti);
}

// Stores the value unless the slot is taken, and tells by false that the caller must look further.
// The lists grow as needed, so a field that found nothing may have an empty list or none.
bool TRestJsonLoader::Tallenna(int32_t Paikka, int32_t Slotti, const QString& Arvo) {
  if (Slotti < 1 || Paikka < 0) return false;
  if (FRawHunkData.size() <= static_cast<size_t>(Paikka)) FRawHunkData.resize(static_cast<size_t>(Paikka) + 1);
  QStringList& paikat = FRawHunkData[static_cast<size_t>(Paikka)];
  if (paikat.size() >= Slotti && !paikat[Slotti - 1].isEmpty()) return false;
  while (paikat.size() < Slotti) paikat.append(QString());
  paikat[Slotti - 1] = Arvo.isEmpty() ? kJsonTyhja : Arvo;
  if (FMerge && FMergeKohde < 0) FMergeKohde = Paikka;
  return true;
}

// Returns the position of the new copy in FKentat, or -1 when the copy is not valid. Validity is
// asked only after the loader and the row number, one above the source's, are set.
int32_t TRestJsonLoader::KopioiKentta(int32_t Index) {
  const TRestJsonKentta* l = JsonKentta(Index);
  auto k = std::make_unique<TRestJsonKentta>();
  k->KopioiOsat(*l);
  // A copy leaves its force group behind.
  k->FForceRow = 0;
  k->SetLoader(this);
  k->SetRiviNro(l->RiviNro() + 1);
  if (!k->IsValid()) return -1;
  FKentat.push_back(std::move(k));
  // Tells UpdateSiirtoKentat to cut its list back before it adds clones for this record.
  FPoistaYlimKentat = true;
  return static_cast<int32_t>(FKentat.size()) - 1;
}

void TRestJsonLoader::HandleRivi(const QString&) {
  try {
    // The row text is not used; position i here is position i in FKentat. There may be fewer
    // values than fields, when the last fields found nothing.
    for (size_t i = 0; i < FRawHunkData.size(); ++i)
      FHunkData.append(i < FKentat.size() ? JsonKentta(static_cast<int32_t>(i))->GetPalaData(FRawHunkData[i])
                                          : QString());
  } catch (...) {
    throw Exception(QStringLiteral("Error: TRestJsonLoader.HandleRivi!"));
  }
}

void TRestJsonLoader::UpdateSiirtoKentat(TToKenttaLista& Kentat) {
  // The previous record's copies go, also when this record made none.
  if (FPoistaYlimKentat || Kentat.size() > FKentat.size()) {
    if (Kentat.size() > static_cast<size_t>(FKenttaLkm)) Kentat.resize(static_cast<size_t>(FKenttaLkm));
    FPoistaYlimKentat = false;
  }
  const size_t alku = Kentat.size();
  // Each field copy gets a clone of the entry at its Index. With 3 defined fields and 5 in
  // FKentat, a list of 3 grows by two clones.
  for (size_t p = alku; p < FKentat.size(); ++p) {
    const auto idx = static_cast<size_t>(JsonKentta(static_cast<int32_t>(p))->Index());
    if (idx < Kentat.size()) Kentat.push_back(Kentat[idx]->Kopioi());
  }
}
