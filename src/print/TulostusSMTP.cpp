/*
 * Sends a printout as a PDF attachment, either by e-mail or as a Suomi.fi message, and keeps count
 * of the outcome. The pick window, or else the form's ready choice, fills the recipient definition
 * held by FSMTPLahettaja. ValmisteleLahetys turns that definition into a field expression and
 * fetches the cards' values into VastaanottajaLista. LahetaViestit then reads the hit of the
 * current card, checks its recipients, saves and uploads the PDF and sends one request per
 * recipient entry, so ValmisteleLahetys has to come first. Results gather in the sender's
 * TSMTPLahetysLog, which builds the closing report and can open the listed cards.
 */
#include "print/TulostusSMTP.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include "Utils/Locale.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "print/TulostusForm.h"
#include "print/TulostusPalvelut.h"
#include "print/TulostusPrint.h"
#include "print/TulostusTauluSelkar.h"
#include "record/kanta.h"
#include "record/SelkarKentat.h"
#include "record/kenttamaar.h"
#include "session/CliTalk.h"
#include "session/SelkarRequests.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/selkarfileutil.h"

namespace {

QString SMTPMuoto(const QString& Teksti, int32_t Lkm) {
  return QStringLiteral("%1: %2").arg(Teksti).arg(Lkm);
}

// Splits at commas outside double-quoted items; the quotes stay.
QStringList SMTPPilkuilla(const QString& S) {
  // The text "a,b",c gives two items, "a,b" with its quotes and c. Empty input gives one empty
  // item, not an empty list, so callers must skip empties. After an unclosed quote the rest stays
  // in one item.
  QStringList out;
  QString nyt;
  bool lainaus = false;
  for (QChar c : S) {
    if (c == QLatin1Char('"')) lainaus = !lainaus;
    if (c == QLatin1Char(',') && !lainaus) {
      out << nyt;
      nyt.clear();
    } else {
      nyt += c;
    }
  }
  // The last item has no comma after it, so it is added here.
  out << nyt;
  return out;
}

}  // namespace

// Holds the one default sender that the getter and setter below share. It is a function-local
// static, so it exists from the first call on, whatever the order of static initialisation, and
// lasts until the program ends.
QString& SMTPLahettajaOletusArvo() {
  static QString s;
  return s;
}

QString SMTPLahettajaOletus() { return SMTPLahettajaOletusArvo(); }
void SetSMTPLahettajaOletus(const QString& Osoite) { SMTPLahettajaOletusArvo() = Osoite; }

// Checks the form of one address on a trimmed, lower-cased copy; the caller's text stays as it
// was. KarsiOsoitteet takes this function as its test for e-mail addresses.
bool SMTPOsoiteKelpaa(const QString& Osoite) {
  const QString s = Osoite.trimmed().toLower();
  if (s.count(QLatin1Char('@')) != 1 || s.contains(QLatin1String(".."))) return false;
  for (QChar c : s) {
    // Lower-casing came first, so a-z also covers capitals. The three code points are å, ä and ö,
    // given as numbers so that the source file's encoding does not matter.
    const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                    c == QChar(0xE5) || c == QChar(0xE4) || c == QChar(0xF6) ||
                    QStringLiteral("@/=.-+_").contains(c);
    if (!ok) return false;
  }
  // The count above guarantees exactly one @, so indexOf cannot return -1 here.
  const qsizetype at = s.indexOf(QLatin1Char('@'));
  const QString paikallinen = s.left(at), domain = s.mid(at + 1);
  if (paikallinen.isEmpty() || paikallinen.startsWith(QLatin1Char('.')) || paikallinen.endsWith(QLatin1Char('.')))
    return false;
  // At least two characters must follow the domain's first dot. In "a.fi" the dot is at 1 and the
  // size 4, and 1 < 2 passes; in "a.f" the size is 3, and 1 < 1 fails.
  const qsizetype piste = domain.indexOf(QLatin1Char('.'));
  return piste >= 0 && piste < domain.size() - 2;
}

// ---------------------------------------------------------------------------
// TSMTPLahetysLog

TSMTPLahetysLog::TSMTPLahetysLog() : FCounter(8, 0) {}

// Resets the counts and the card list only. The register and the text message setting stay as they
// were set.
void TSMTPLahetysLog::Clear() {
  std::fill(FCounter.begin(), FCounter.end(), 0);
  FCards.clear();
}

// Status is used as an index without a check, so its value must stay below the eight slots that
// the constructor makes. A Card of 0 counts the event without listing a card for the report's
// link.
void TSMTPLahetysLog::Add(TSMTPLahetysStatus Status, int32_t Card) {
  ++FCounter[static_cast<size_t>(Status)];
  if (Card > 0) FCards.push_back(Card);
}

// Translates the outcome of one request into a status. Codes 9 and 10 pass the card on, so it can
// be opened from the report; the others are counted with card 0. A code not listed here counts as
// ltError.
void TSMTPLahetysLog::AddTulos(bool Lahetetty, int32_t ErrorCode, int32_t Card) {
  if (Lahetetty) {
    Add(ltSent, 0);
    return;
  }
  switch (ErrorCode) {
    case 5:
      Add(ltSuomiFiPropsMissing, 0);
      break;
    case 7:
      Add(ltSuomiFiAllreadySent, 0);
      break;
    case 9:
      Add(ltSuomiFiNoSotu, Card);
      break;
    case 10:
      Add(ltSuomiFiRecipientNotAllowed, Card);
      break;
    default:
      Add(ltError, 0);
  }
}

// Removes the addresses that Kelpaa rejects, in place, and tells whether one is left. Two bad
// addresses and no good one count as ltInvalidEmail twice and ltNoEmail once; a list that was
// empty from the start gives just ltNoEmail.
bool TSMTPLahetysLog::KarsiOsoitteet(QStringList& Osoitteet, int32_t Card, bool (*Kelpaa)(const QString&)) {
  // Runs from the end so that removeAt does not move the items still to be checked.
  for (int i = static_cast<int>(Osoitteet.size()) - 1; i >= 0; --i)
    if (!Kelpaa(Osoitteet[i])) {
      Add(ltInvalidEmail, Card);
      Osoitteet.removeAt(i);
    }
  if (!Osoitteet.isEmpty()) return true;
  Add(ltNoEmail, Card);
  return false;
}

// Slot 0 is left out, so this is the number of failures only as long as ltSent keeps the value 0.
int32_t TSMTPLahetysLog::VirheLkm() const {
  int32_t n = 0;
  for (size_t i = 1; i < FCounter.size(); ++i) n += FCounter[i];
  return n;
}

QString TSMTPLahetysLog::RaporttiTeksti(unsigned& Ikoni) const {
  // Set before the early return, so the caller gets an icon also when there were no failures.
  Ikoni = MB_ICONINFORMATION;
  QString t = Lkm(ltSent) == 0 ? LocText(12503, QStringLiteral("Yhtään viestiä ei lähetetty!"))
                               : SMTPMuoto(LocText(12502, QStringLiteral("Viestejä tallennettiin")), Lkm(ltSent));
  if (VirheLkm() <= 0) return t;
  t += QStringLiteral("\r\n");
  // Adds a line for a status that has a count and tells whether it did. The result decides the
  // spacing before the card section below.
  const auto rivi = [&](TSMTPLahetysStatus s, const QString& teksti) {
    if (Lkm(s) <= 0) return false;
    t += QStringLiteral("\r\n - ") + SMTPMuoto(teksti, Lkm(s));
    return true;
  };
  bool listattu = rivi(ltSuomiFiAllreadySent,
                       LocText(12545, QStringLiteral("Samat Suomi.fi-viestit oli jo aiemmin lähetetty henkilöille")));
  // Already-sent messages alone keep the information icon.
  if (VirheLkm() > Lkm(ltSuomiFiAllreadySent)) Ikoni = MB_ICONWARNING;
  // rivi must stand on the left of ||. With listattu first, an earlier line would short-circuit
  // the call and this line would be missing from the report.
  listattu = rivi(ltError, LocText(12508, QStringLiteral("Virheellisiä määrityksiä"))) || listattu;
  listattu =
      rivi(ltSuomiFiPropsMissing, LocText(12544, QStringLiteral("Virheellisiä Suomi.fi-viestien määrityksiä"))) ||
      listattu;
  // What is left are the statuses that concern single cards. With 1 ltError, 2 ltNoEmail and 1
  // ltSuomiFiAllreadySent, VirheLkm is 4 and muut is 4 - 1 - 1 - 0 = 2.
  const int32_t muut = VirheLkm() - Lkm(ltSuomiFiAllreadySent) - Lkm(ltError) - Lkm(ltSuomiFiPropsMissing);
  if (muut > 0) {
    // The text ends in one line break already if no line was listed, so one more makes the blank
    // row; after a listed line two are needed.
    t += listattu ? QStringLiteral("\r\n\r\n") : QStringLiteral("\r\n");
    t += LocText(12583, QStringLiteral("Virheelliset kortit")) + QStringLiteral(":");
    if (FTekstiviestit) {
      rivi(ltNoEmail, QStringLiteral("Puhelinnumeroita puuttuu"));
      rivi(ltInvalidEmail, QStringLiteral("Virheellisiä puhelinnumeroita"));
    } else {
      rivi(ltNoEmail, LocText(12504, QStringLiteral("Sähköpostiosoitteita puuttuu")));
      rivi(ltInvalidEmail, LocText(12505, QStringLiteral("Virheellisiä sähköpostiosoitteita")));
    }
    rivi(ltSuomiFiNoSotu, LocText(12506, QStringLiteral("Henkilötunnuksia puuttuu")));
    rivi(ltSuomiFiRecipientNotAllowed,
         LocText(12582, QStringLiteral("Ei yhteydenottolupaa tai henkilöllä turvakielto voimassa")));
  }
  return t;
}

void TSMTPLahetysLog::ShowRaport() {
  unsigned ikoni = MB_ICONINFORMATION;
  const QString teksti = RaporttiTeksti(ikoni);
  // The listed cards open from a link below the message; the dialog closes
  // after it.
  const QString linkki = FKanta && !FCards.empty()
                             ? QStringLiteral("\r\n") +
                                   LocText(12581, QStringLiteral("Avaa virheelliset kortit uuteen ikkunaan"))
                             : QString();
  // The link's callback holds this, so the log must stay alive as long as the link can be clicked.
  // The icon is passed as a resource id, translated here from the message box flag.
  OptionRequestHelpEvent(teksti, LocText(2004, QStringLiteral("Yhteenveto")), linkki,
                         [this](TObject*) { AvaaVirheellisetKortit(); }, nullptr, 0, rqOk, false,
                         ikoni == MB_ICONWARNING ? IDI_WARNING : IDI_INFORMATION, Screen->ActiveForm());
}

// The card numbers belong to the register in FKanta, so SetKanta must have been given the register
// whose cards were logged.
void TSMTPLahetysLog::AvaaVirheellisetKortit() {
  if (!FKanta || FCards.empty()) return;
  QStringList n;
  for (int32_t c : FCards) n << QString::number(c);
  TulostusPalvelut().AvaaKortitRekisteriin(FKanta->Nimi(), n.join(QStringLiteral(",")));
}

// ---------------------------------------------------------------------------
// TSMTPVastaanottajaMaaritys

TSuomiFiRecipientDatabase TSMTPVastaanottajaMaaritys::EtsiSotuKanta(const TKenttaMaaritys* EmailKMaar,
                                                                    int32_t& SotuKentta) {
  // Zeroed first, so that each early return leaves 0 as the field number together with
  // srdbUnknown.
  SotuKentta = 0;
  if (!EmailKMaar) return srdbUnknown;
  TSelkarKentat* kentat = SelkarKentat();
  TKanta* oma = EmailKMaar->KenttaList() ? EmailKMaar->KenttaList()->Kanta : nullptr;
  if (!kentat || !oma) return srdbUnknown;
  TKenttaMaaritys* sotu = kentat->EtsiSotuKentta(oma, EmailKMaar);
  if (!sotu) return srdbUnknown;
  SotuKentta = sotu->Numero();
  return TSuomiFiUtils::GetRecipientDatabaseBySotu(oma->Nimi(), SotuKentta);
}

// Turns a row choice into the index written after a field in the expression. Choice 3 is the one
// the pick window shows as "Viimeinen"; 0, or any other value, adds nothing and leaves the field
// without an index.
QString TSMTPVastaanottajaMaaritys::RiviSuffiksi(int32_t Rivi) {
  switch (Rivi) {
    case 1:
      return QStringLiteral("[1]");
    case 2:
      return QStringLiteral("[2]");
    case 3:
      return QStringLiteral("[10000]");
    default:
      return QString();
  }
}

// Finds the field from the last five digits of Tunniste in the given register, then lets the other
// overload read the row choices. If the field is not found everything is cleared, so a null
// EmailKMaar tells the failure. The link fields are not part of the number and are not set here.
void TSMTPVastaanottajaMaaritys::AddTunniste(TKanta* Kanta, int32_t Tunniste) {
  TSelkarKentat* kentat = SelkarKentat();
  TSelkarKenttaList* lista = kentat && Kanta ? kentat->ValitseKanta(Kanta) : nullptr;
  EmailKMaar = lista ? lista->EtsiKentta(Tunniste % 100000) : nullptr;
  if (EmailKMaar)
    AddTunniste(Tunniste);
  else
    Clear();
}

// Reads the row choices above the five digits of the field number. For 1210045 the e-mail row is
// 1, the link row is 12 % 10 = 2, and the field is 10045.
void TSMTPVastaanottajaMaaritys::AddTunniste(int32_t Tunniste) {
  EmailKRivi = Tunniste / 1000000;
  LinkKRivi = (Tunniste / 100000) % 10;
}

void TSMTPVastaanottajaMaaritys::Clear() {
  EmoLinkKMaar = nullptr;
  LinkKMaar = nullptr;
  EmailKMaar = nullptr;
  LinkKRivi = 0;
  EmailKRivi = 0;
}

// Copies the three field pointers but not the row choices. SMTPValListaClick relies on this: it
// sets the rows with AddTunniste first and then the fields from here.
void TSMTPVastaanottajaMaaritys::Assign(const TSMTPVastaanottajaMaaritys& Other) {
  EmoLinkKMaar = Other.EmoLinkKMaar;
  LinkKMaar = Other.LinkKMaar;
  EmailKMaar = Other.EmailKMaar;
}

TKanta* TSMTPVastaanottajaMaaritys::EmailKanta() const {
  if (!EmailKMaar || !EmailKMaar->KenttaList()) return nullptr;
  return EmailKMaar->KenttaList()->Kanta;
}

// Builds the expression that the server evaluates for each card. Links come first, each followed
// by ^: parent link 7, link 5 with row choice 2 and e-mail field 13 give K7^K5[2]^K13. An empty
// result means that there is nothing to fetch. For SuomiFiPdf it also sets SuomiFiKanta, which
// GetVastaanottajaTiedot later copies to the recipients.
QString TSMTPVastaanottajaMaaritys::GetAakkostus(TTulostusKohde Kohde) {
  if (!EmailKMaar) return QString();
  const auto polku = [this](int32_t x) {
    QString p;
    if (EmoLinkKMaar) p += QStringLiteral("K%1^").arg(EmoLinkKMaar->Numero());
    if (LinkKMaar) p += QStringLiteral("K%1").arg(LinkKMaar->Numero()) + RiviSuffiksi(LinkKRivi) + QStringLiteral("^");
    // The value 1 is written as V1 and without a row; other numbers become a K field with the
    // e-mail field's row choice.
    p += x == 1 ? QStringLiteral("V1") : QStringLiteral("K%1").arg(x) + RiviSuffiksi(EmailKRivi);
    return p;
  };
  if (Kohde != SuomiFiPdf) return polku(EmailKMaar->Numero());
  int32_t sotu = 0;
  SuomiFiKanta = TulostusPalvelut().SotuKanta(EmailKMaar, sotu);
  if (SuomiFiKanta == srdbUnknown) return QString();
  // The parts are joined with <|>, the same mark at which GetVastaanottajaTiedot splits: first the
  // recipient's card number, then one or two identity code fields. A field number of 0 is left
  // out.
  QString a = QStringLiteral("\"\"+") + polku(1);
  const auto lisaa = [&](int32_t c) {
    if (c > 0) a += QStringLiteral("+\"<|>\"+") + polku(c);
  };
  lisaa(TSuomiFiUtils::RecipientSSNField(SuomiFiKanta));
  lisaa(TSuomiFiUtils::RecipientSSNField2(SuomiFiKanta));
  return a;
}

// ---------------------------------------------------------------------------
// TSMTPVastaanottajaTiedot, TSMTPLahettaja

TSMTPVastaanottajaTiedot::TSMTPVastaanottajaTiedot() = default;
TSMTPVastaanottajaTiedot::~TSMTPVastaanottajaTiedot() = default;

TSMTPLahettaja::TSMTPLahettaja()
    : FLog(std::make_unique<TSMTPLahetysLog>()), FVastaanottaja(std::make_unique<TSMTPVastaanottajaMaaritys>()) {
  Clear();
}

TSMTPLahettaja::~TSMTPLahettaja() = default;

void TSMTPLahettaja::Clear() {
  FLog->Clear();
  FVastaanottaja->Clear();
}

// Takes the form that SMTPLahettajaTeksti makes. In "Koulu" <x> the brackets are at 8 and 10, so
// the address is the 10 - 8 - 1 = 1 character between them, and the name is what precedes, without
// quotes. With no < the whole text serves as both address and name.
void TSMTPLahettaja::SetLahettaja(const QString& Teksti) {
  const qsizetype alku = Teksti.indexOf(QLatin1Char('<'));
  if (alku < 0) {
    LahettajaOsoite = Teksti.trimmed();
    LahettajaNimi = Teksti.trimmed();
  } else {
    const qsizetype loppu = Teksti.indexOf(QLatin1Char('>'), alku);
    // If the closing > is missing, the length -1 makes mid take the rest of the text.
    LahettajaOsoite = Teksti.mid(alku + 1, loppu < 0 ? -1 : loppu - alku - 1).trimmed();
    LahettajaNimi = Teksti.left(alku).remove(QLatin1Char('"')).trimmed();
  }
}

void TSMTPLahettaja::SetVastaanottaja(const TSMTPVastaanottajaMaaritys& Value) { FVastaanottaja->Assign(Value); }

// Turns the fetched hit of card Numero into recipients. E-mail and text messages give one entry
// that carries all the addresses, Suomi.fi one entry per person. The result is empty if the card
// has no hit, so HaeVastaanottajat must have filled VastaanottajaLista.
TSMTPVastaanottajaTiedotArray TSMTPLahettaja::GetVastaanottajaTiedot(int32_t Numero, TMessageType Tyyppi) const {
  TSMTPVastaanottajaTiedotArray out;
  const TPikaHakuOsuma* osuma = nullptr;
  // The first hit with this number is used. osuma points into VastaanottajaLista, which this const
  // method does not change.
  for (const TPikaHakuOsuma& o : VastaanottajaLista)
    if (o.Numero == Numero) {
      osuma = &o;
      break;
    }
  if (!osuma) return out;
  std::vector<QStringList> kohdat;
  for (const QString& item : SMTPPilkuilla(osuma->Nimi)) {
    if (item.isEmpty()) continue;
    QStringList osat = item.split(QStringLiteral("<|>"));
    // An expression whose last field was empty leaves an empty part at the end. It is dropped so
    // that k.back() below is the last code with content; a lone part is kept so that k.front()
    // exists.
    if (osat.size() > 1 && osat.back().isEmpty()) osat.removeLast();
    kohdat.push_back(osat);
  }
  // Text messages take their numbers as e-mail takes its addresses.
  if (Tyyppi == mtSMTP || Tyyppi == mtSMS) {
    for (const QStringList& k : kohdat) {
      if (out.empty()) out.push_back(std::make_unique<TSMTPVastaanottajaTiedot>());
      out.front()->Email << k.front();
    }
    return out;
  }
  if (Tyyppi != mtSuomiFi) return out;
  QStringList koodit;
  // An item is card number, then codes. One without a code, or with a first part that is not a
  // positive number, is skipped.
  for (const QStringList& k : kohdat) {
    if (k.size() < 2) continue;
    bool ok = false;
    const int32_t kortti = k.front().toInt(&ok);
    if (!ok || kortti <= 0) continue;
    // The last part is the fallback; the first part that passes CheckHetu replaces it. If none
    // passes, the fallback still goes on, and LahetaViestit logs it as ltSuomiFiNoSotu instead of
    // the person vanishing unnoticed.
    QString koodi = k.back();
    for (int i = 1; i < k.size(); ++i)
      if (CheckHetu(k[i], false, false)) {
        koodi = k[i];
        break;
      }
    // The same person can be reached through several rows, so a code already taken gets no second
    // message.
    if (koodit.contains(koodi)) continue;
    koodit << koodi;
    auto t = std::make_unique<TSMTPVastaanottajaTiedot>();
    t->SuomiFi = std::make_unique<TSuomifiRecipient>();
    t->SuomiFi->Card = kortti;
    t->SuomiFi->Database = FVastaanottaja->SuomiFiKanta;
    t->SuomiFi->SSN = koodi;
    out.push_back(std::move(t));
  }
  return out;
}

// ---------------------------------------------------------------------------
// The printout's e-mail steps

QString SMTPLahettajaTeksti() {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (!o) return QString();
  // Reads one value from the server. A missing card or a failed read gives empty text, so the
  // loops below go on to their next source.
  const auto arvo = [talk](const char* Kanta, const QString& Aakk, int32_t Kortti) {
    if (Kortti <= 0) return QString();
    try {
      return talk->GetWithParseri(QString::fromLatin1(Kanta), Aakk, Kortti, nullptr, 0).trimmed();
    } catch (const Exception&) {
      return QString();
    }
  };
  const int32_t user = o->LoggedUser(), ope = o->Opettajanumero(), koulu = o->KouluIdx();
  QString osoite = SMTPLahettajaOletus();
  // The sources are in order of preference, and a source is read only while the address is still
  // empty. A default sender set beforehand therefore wins without asking the server. The name
  // below is looked up in the same way, but in its own order.
  for (const auto& [k, a, c] : {std::tuple{"passwd", QStringLiteral("K15"), user},
                                std::tuple{"opthenk", QStringLiteral("K13"), ope},
                                std::tuple{"kouluntiedot", QStringLiteral("K908"), koulu},
                                std::tuple{"kouluntiedot", QStringLiteral("K23"), koulu}})
    if (osoite.isEmpty()) osoite = arvo(k, a, c);
  QString nimi;
  for (const auto& [k, a, c] : {std::tuple{"opthenk", QStringLiteral("K2&K5"), ope},
                                std::tuple{"passwd", QStringLiteral("K7"), user},
                                std::tuple{"kouluntiedot", QStringLiteral("K907"), koulu},
                                std::tuple{"kouluntiedot", QStringLiteral("K2"), koulu}})
    if (nimi.isEmpty()) nimi = arvo(k, a, c);
  return !osoite.contains(QLatin1Char('<')) && !nimi.isEmpty()
             ? QStringLiteral("\"") + nimi + QStringLiteral("\" <") + osoite + QStringLiteral(">")
             : QString();
}

// Adds the sending tab to the print form, if the user's rights and the register allow it. Each
// failed test returns before the form is touched, so the tab is then simply not there.
void TTulostusTauluSelkar::SetSMTPLahetysKentat(TTulostusKohde Kohde, const TPikaHakuOsumat& SMTPVastaanottajat) {
  TKanta* kanta = Kanta();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!kanta || !talk || !talk->Oikeudet()) return;
  TClientOikeudet* o = talk->Oikeudet();
  if (Kohde == SMTPPdf && !o->KannanOikeusSallittu(kanta, 44)) return;
  if (Kohde == SuomiFiPdf) {
    // Suomi.fi sending is limited to these two registers, and the value selects the right to ask
    // for. For other registers it is 0, which ends the method.
    const int32_t oikeus = kanta->Nimi().compare(QStringLiteral("opphenk"), Qt::CaseInsensitive) == 0        ? 1
                           : kanta->Nimi().compare(QStringLiteral("opppaatokset"), Qt::CaseInsensitive) == 0 ? 2
                                                                                                              : 0;
    if (oikeus == 0 || !o->KannanOikeusSallittu(QStringLiteral("mdsuomifimessages"), oikeus)) return;
  }
  if (Kohde != SMTPPdf && Kohde != SuomiFiPdf) return;
  if (!FTulostusForm) return;
  // With no ready recipients the tab is still useful if a link field leads to an e-mail field,
  // since one can then be picked from the list.
  if (SMTPVastaanottajat.empty() && !LinkinSahkopostiKentta()) return;
  const QString teksti = SMTPLahettajaTeksti();
  if (Kohde == SMTPPdf)
    FTulostusForm->SetSMTPVastaanottajat(SMTPVastaanottajat);
  else
    FTulostusForm->SetSuomiFiVastaanottajat(SMTPVastaanottajat);
  FTulostusForm->OnSMTPValListaClick = [this](TObject* s) { SMTPValListaClick(s); };
  FTulostusForm->SetSMTPLahettaja(teksti);
  FTulostusForm->CreateSMTPTab(Kohde);
  // Drops a field picked earlier, so that ValmisteleLahetys starts from the choice made on the
  // form.
  FSMTPLahettaja->Clear();
}

namespace {

// One recipient field choice of the pick window: its text, number and the
// fields it follows.
struct TSMTPKenttaValinta {
  QString Teksti;
  // Packs the e-mail field's number and the row choices. The link fields do not fit in it, so
  // Maaritys carries them beside it.
  int32_t Numero = 0;
  TSMTPVastaanottajaMaaritys Maaritys;
};

}  // namespace

// Prefers the register's Kentat list and falls back to KaikkiKentat when that is missing or empty.
// The result may be null, and callers test it in their loop conditions.
TKenttaList* SMTPKannanKentat(TKanta* Kanta) {
  TSelkarKentat* kentat = SelkarKentat();
  if (!kentat || !Kanta) return nullptr;
  TKenttaList* l = kentat->Kentat(Kanta);
  if (l && l->Count() > 0) return l;
  return kentat->KaikkiKentat(Kanta);
}

namespace {

// Collects the rows of the pick window. KeraaSahkopostiKentat walks the fields and hands each
// e-mail field to LisaaVastaanottajaValinta, which adds the row choices; calling it again with
// another link adds to the same list.
class TSMTPKenttaKeraaja {
 public:
  TSMTPKenttaKeraaja(TKanta* Kanta, TTulostusKohde Kohde) : FKanta(Kanta), FKohde(Kohde) {}
  // The order matters: SMTPValListaClick shows the texts in this order and uses the window's
  // result as an index here.
  std::vector<TSMTPKenttaValinta> Valinnat;

  // The e-mail fields of the register behind EmoLink (the printout's own
  // without one): its own and those behind each of its link fields.
  void KeraaSahkopostiKentat(const TKenttaMaaritys* EmoLink) {
    TKanta* kanta = EmoLink ? EmoLink->LinkKantaOsoite() : FKanta;
    TKenttaList* l = SMTPKannanKentat(kanta);
    for (int i = 0; l && i < l->Count(); ++i) {
      const TKenttaMaaritys* k = l->Maaritys(i);
      // A field of type -1 is a link to another register. It is followed one level and not
      // further, so registers that link to each other cannot cause an endless walk.
      if (k->Tyyppi() == -1) {
        TKenttaList* kohde = SMTPKannanKentat(k->LinkKantaOsoite());
        for (int j = 0; kohde && j < kohde->Count(); ++j)
          if (kohde->Maaritys(j)->IsEmail()) LisaaVastaanottajaValinta(EmoLink, k, kohde->Maaritys(j));
      } else if (k->IsEmail()) {
        LisaaVastaanottajaValinta(EmoLink, nullptr, k);
      }
    }
  }

 private:
  // Adds the choices for one path to an e-mail field. A link or e-mail field with several rows
  // gives three choices each, so both together give 3 x 3 = 9; with neither there is one.
  void LisaaVastaanottajaValinta(const TKenttaMaaritys* Emo, const TKenttaMaaritys* Link,
                                 const TKenttaMaaritys* Email) {
    TSuomiFiRecipientDatabase laji = srdbUnknown;
    if (FKohde == SuomiFiPdf) {
      int32_t sotu = 0;
      laji = TulostusPalvelut().SotuKanta(Email, sotu);
      if (laji == srdbUnknown) return;
    }
    const QString emoNimi = Emo ? Emo->Nimi() : QString();
    QString viimeinen = FKohde == SuomiFiPdf ? TSuomiFiUtils::GetRecipientLoc(laji) : Email->Nimi();
    // A Suomi.fi recipient is a person, so the text names the kind of recipient and not the field.
    // It is left out where the link's own name or the same parent name already tells it.
    if (FKohde == SuomiFiPdf && (Link || viimeinen == emoNimi)) viimeinen.clear();
    const QStringList rivit{QStringLiteral("[1]"), QStringLiteral("[2]"),
                            QStringLiteral("[") + LocText(4797, QStringLiteral("Viimeinen")) + QStringLiteral("]")};
    const bool linkRivit = Link && Link->IsMulti();
    const bool emailRivit = Email->IsMulti();
    // Makes one choice from a pair of row choices, 0 meaning no row. Parent A, link B with row 1
    // and e-mail field C give "A -> B [1] -> C"; without the parent the text is "B [1] -> C".
    const auto lisaa = [&](int LinkRivi, int EmailRivi) {
      QStringList osat;
      if (Link) osat << Link->Nimi() + (LinkRivi > 0 ? QStringLiteral(" ") + rivit[LinkRivi - 1] : QString());
      if (!viimeinen.isEmpty() || EmailRivi > 0) {
        QString v = viimeinen;
        if (EmailRivi > 0) v += (v.isEmpty() ? QString() : QStringLiteral(" ")) + rivit[EmailRivi - 1];
        osat << v;
      }
      QString teksti = emoNimi;
      if (!Emo) {
        teksti = osat.join(QStringLiteral(" -> "));
      } else if (!osat.isEmpty()) {
        teksti += QStringLiteral(" -> ") + osat.join(QStringLiteral(" -> "));
      }
      TSMTPKenttaValinta v;
      v.Teksti = teksti;
      v.Numero = TSMTPVastaanottajaMaaritys::Tunniste(Email->Numero(), EmailRivi, LinkRivi);
      // Both text and number must match for a duplicate. The number does not hold the links, so
      // two paths to the same field share it and differ by text. The return leaves just this
      // lambda, and the loops below continue.
      for (const TSMTPKenttaValinta& o : Valinnat)
        if (o.Teksti == v.Teksti && o.Numero == v.Numero) return;
      v.Maaritys.EmoLinkKMaar = Emo;
      v.Maaritys.LinkKMaar = Link;
      v.Maaritys.EmailKMaar = Email;
      Valinnat.push_back(std::move(v));
    };
    // A field with a single row runs once with 0; one with several rows runs from 1 to 3, the
    // indexes of rivit plus one.
    for (int l = linkRivit ? 1 : 0; l <= (linkRivit ? 3 : 0); ++l)
      for (int e = emailRivit ? 1 : 0; e <= (emailRivit ? 3 : 0); ++e) lisaa(l, e);
  }

  TKanta* FKanta;
  TTulostusKohde FKohde;
};

}  // namespace

// Looks only behind link fields; an e-mail field of the register itself does not count.
bool TTulostusTauluSelkar::LinkinSahkopostiKentta() {
  TKenttaList* l = SMTPKannanKentat(Kanta());
  for (int i = 0; l && i < l->Count(); ++i) {
    const TKenttaMaaritys* k = l->Maaritys(i);
    if (k->Tyyppi() != -1) continue;
    TKenttaList* kohde = SMTPKannanKentat(k->LinkKantaOsoite());
    for (int j = 0; kohde && j < kohde->Count(); ++j)
      if (kohde->Maaritys(j)->IsEmail()) return true;
  }
  return false;
}

// Lets the user pick the recipient field and stores it in FSMTPLahettaja, from where
// ValmisteleLahetys uses it ahead of the form's own list.
void TTulostusTauluSelkar::SMTPValListaClick(TObject*) {
  TKanta* kanta = Kanta();
  if (!kanta || !FTulostusForm) return;
  const TTulostusKohde kohde = FTulostusForm->TulostusTapaKohde(FTulostusForm->TulostusTapaTab->TabIndex());
  if (kohde != SMTPPdf && kohde != SuomiFiPdf) return;
  TSMTPKenttaKeraaja keraaja(kanta, kohde);
  if (kohde == SMTPPdf) {
    keraaja.KeraaSahkopostiKentat(nullptr);
  } else {
    // For Suomi.fi the person is in the printed register itself if it is one of these two. From
    // other registers the search goes through the link field to each of them, if there is one.
    const QString opp = KnownKantaName(TKnownKanta::OppHenk), hak = KnownKantaName(TKnownKanta::hakijat);
    if (kanta->Nimi().compare(opp, Qt::CaseInsensitive) == 0 || kanta->Nimi().compare(hak, Qt::CaseInsensitive) == 0) {
      keraaja.KeraaSahkopostiKentat(nullptr);
    } else if (TSelkarKentat* kentat = SelkarKentat()) {
      for (const QString& k : {opp, hak})
        if (TKenttaMaaritys* l = kentat->EtsiLinkKentta(kanta, k)) keraaja.KeraaSahkopostiKentat(l);
    }
  }
  std::unique_ptr<TPickOne> valitsin(new TPickOne(Application));
  valitsin->SetCaller(PCLista);
  valitsin->SetCaption(kohde == SuomiFiPdf ? LocText(12588, QStringLiteral("Valitse vastaanottajaksi"))
                                           : LocText(2700, QStringLiteral("Haetaan kentästä")));
  TStringList tekstit;
  for (const TSMTPKenttaValinta& v : keraaja.Valinnat) tekstit.Add(v.Teksti);
  valitsin->SetLista(&tekstit);
  valitsin->SetParentForm(FTulostusForm);
  valitsin->ShowModal();
  const int32_t i = valitsin->Result();
  // Closing the window without a choice also clears the recipient picked before.
  if (i < 0 || i >= static_cast<int32_t>(keraaja.Valinnat.size())) {
    FSMTPLahettaja->Clear();
    return;
  }
  const TSMTPKenttaValinta& v = keraaja.Valinnat[static_cast<size_t>(i)];
  TSMTPVastaanottajaMaaritys* m = FSMTPLahettaja->Vastaanottaja();
  // AddTunniste must set the row choices from the number, because Assign copies just the fields.
  m->AddTunniste(v.Numero);
  m->Assign(v.Maaritys);
  FTulostusForm->UpdateSMTPVastaanottajatCombo(TPikaHakuOsumat{{v.Numero, v.Teksti}});
}

// Run before LahetaViestit. A field from the pick window is used as it is; otherwise the form's
// choice is looked up in the register. True means that a choice was read, not that a recipient was
// found for any card.
bool TTulostusTauluSelkar::ValmisteleLahetys(TTulostusKohde Kohde) {
  if (!FTulostusForm) return false;
  TSMTPVastaanottajaMaaritys* v = FSMTPLahettaja->Vastaanottaja();
  if (!v->EmailKMaar) {
    FSMTPLahettaja->Clear();
    const QByteArray valinta = FTulostusForm->GetSMTPVastaanottaja();
    // The choice counts from 1, so 1 means lista[0]. An empty value becomes 0 and is refused by
    // the range check below.
    const int32_t n = valinta.isEmpty() ? 0 : VarRawToInt(valinta);
    const TPikaHakuOsumat& lista =
        Kohde == SMTPPdf ? FTulostusForm->SMTPVastaanottajat() : FTulostusForm->SuomiFiVastaanottajat();
    if (n < 1 || n > static_cast<int32_t>(lista.size())) return false;
    v->AddTunniste(Kanta(), lista[static_cast<size_t>(n - 1)].Numero);
  }
  // The definition must be complete before this, as the query is built from it.
  HaeVastaanottajat(Kohde);
  FSMTPLahettaja->SetLahettaja(FTulostusForm->SMTPLahettaja());
  FSMTPLahettaja->Log()->Clear();
  return true;
}

void TTulostusTauluSelkar::HaeVastaanottajat(TTulostusKohde Kohde) {
  if (Kohde != SMTPPdf && Kohde != SuomiFiPdf) return;
  // This call also sets SuomiFiKanta, so it is needed even before the expression itself is used.
  const QString aakk = FSMTPLahettaja->Vastaanottaja()->GetAakkostus(Kohde);
  // Emptied before the tests below, so that an early return does not leave the recipients of an
  // earlier query.
  FSMTPLahettaja->VastaanottajaLista.clear();
  TVuDerovuTalk* talk = SelkarTalk();
  if (aakk.isEmpty() || !talk || !Kanta() || !FTulostusForm) return;
  QStringList numerot;
  // An explicit set of cards goes before the form's list. Otherwise the ticked rows are used:
  // ListaNumerot and Lista run in step, index by index, and the Count test covers a list shorter
  // than the numbers.
  if (FVastaanottajaKortit) {
    for (int32_t k : *FVastaanottajaKortit)
      if (k > 0) numerot << QString::number(k);
  } else {
    for (size_t i = 0; i < FTulostusForm->ListaNumerot.size(); ++i)
      if (static_cast<int>(i) < FTulostusForm->Lista->Count() && FTulostusForm->Lista->Checked(static_cast<int>(i)))
        numerot << QString::number(FTulostusForm->ListaNumerot[i]);
  }
  talk->HaeNumRivi(Kanta()->Nimi(), numerot.join(QStringLiteral(",")), aakk, FSMTPLahettaja->VastaanottajaLista,
                   false);
}

QString SMTPLiitaTiedosto(const QString& Tiedosto) {
  QString palvelinNimi = QFileInfo(Tiedosto).fileName();
  palvelinNimi.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")));
  TMailAttachmentFile liite;
  liite.SetFileName(QStringLiteral("$(SELKARATTACHMENT)") + palvelinNimi);
  liite.SetLocalName(Tiedosto);
  try {
    return liite.CopyToServer() ? liite.FileName() : QString();
  } catch (const std::exception&) {
    return QString();
  }
}

// The names follow a 16-bit count in packed form, so the list can hold at most 32767 of them.
QByteArray SMTPLiitteet(const QStringList& PalvelinNimet) {
  QByteArray b = SmallIntToRaw(static_cast<int16_t>(PalvelinNimet.size()));
  for (const QString& n : PalvelinNimet) b += PackText16(n);
  return b;
}

// Sends the printout of the current card to its recipients. It needs the recipients and the sender
// that ValmisteleLahetys set, and adds to the log without clearing it, so calls for several cards
// add up to one report.
void TTulostusTauluSelkar::LahetaViestit(TTulostusKohde Kohde) {
  const TMessageType tyyppi = Kohde == SuomiFiPdf ? mtSuomiFi : mtSMTP;
  TSMTPLahetysLog* log = FSMTPLahettaja->Log();
  log->SetKanta(Kanta());
  // An empty or malformed id parses as null, and a new one is made. A valid one is kept, so the
  // messages of later calls share the same queue.
  if (tyyppi == mtSuomiFi && QUuid::fromString(FSuomiFiQueueId).isNull())
    FSuomiFiQueueId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  const int32_t kortti = TunnistusIdx();
  TSMTPVastaanottajaTiedotArray vastaanottajat = FSMTPLahettaja->GetVastaanottajaTiedot(kortti, tyyppi);
  const TSuomiFiDatabase sfKanta =
      Kanta() ? TSuomiFiUtils::DatabaseNameToDatabase(Kanta()->Nimi()) : sdbUnknown;
  TVuDerovuTalk* talk = SelkarTalk();
  try {
    for (auto& v : vastaanottajat) {
      if (tyyppi == mtSMTP) {
        // Drops bad addresses from the entry itself, so EmailAsText below gives the remaining
        // ones. With none left the entry is skipped, and the log already holds the reason.
        if (!log->KarsiOsoitteet(v->Email, kortti, SMTPOsoiteKelpaa)) continue;
      } else {
        if (sfKanta == sdbUnknown) {
          log->Add(ltError, 0);
          continue;
        }
        if (!v->SuomiFi || v->SuomiFi->Card <= 0 || v->SuomiFi->Database == srdbUnknown) {
          log->Add(ltSuomiFiPropsMissing, 0);
          continue;
        }
        if (!CheckHetu(v->SuomiFi->SSN, false, false)) {
          // Logs the printed card and not the recipient's own, because the report opens its cards
          // in the register given to SetKanta.
          log->Add(ltSuomiFiNoSotu, kortti);
          continue;
        }
      }
      // The user's own file stays; only the program's temporary file goes.
      const bool oma = !Tiedosto().isEmpty();
      QString tiedosto = oma ? Tiedosto()
                             : TulostusTempHakemisto() + QStringLiteral("printout") + QString::number(kortti) +
                                   QStringLiteral(".pdf");
      // Called on each way out after this point. It reads tiedosto by reference, so it removes the
      // name in use after SaveToFile, which takes the name as a changeable reference.
      const auto poista = [&] {
        if (!oma) QFile::remove(tiedosto);
      };
      try {
        if (Tulostaja()) Tulostaja()->SaveToFile(tiedosto, false);
      } catch (const std::exception&) {
        Application->MessageBox(LocText(3968, QStringLiteral("Pdf-tulosteen tallennus epäonnistui.")),
                                LocText(3967, QStringLiteral("Tallennus epäonnistui")), MB_OK | MB_ICONWARNING);
      }
      // Without a connection the name is empty and the entry ends below, so the code after that
      // may use talk without testing it.
      const QString liite = talk ? SMTPLiitaTiedosto(tiedosto) : QString();
      if (liite.isEmpty()) {
        Application->MessageBox(
            LocText(7033, QStringLiteral("Liitetiedoston (%s) liittäminen ei onnistunut!!")).replace(QStringLiteral("%s"), tiedosto),
            LocText(3967, QStringLiteral("Tallennus epäonnistui")), MB_OK | MB_ICONWARNING);
        poista();
        continue;
      }
      TSendMessageRequest req(talk->Oikeudet() ? talk->Oikeudet()->KouluIdx() : 0, tyyppi,
                              tyyppi == mtSMTP ? v->EmailAsText() : QString(), true);
      TMessageProps* p = req.Props();
      p->SendDateTime = Now();
      p->Subject = FTulostusForm ? FTulostusForm->SMTPOtsikko() : QString();
      p->Body = FTulostusForm ? FTulostusForm->SMTPViesti() : QString();
      p->Sender->Name = FSMTPLahettaja->LahettajaNimi;
      p->Sender->EmailAddress = FSMTPLahettaja->LahettajaOsoite;
      p->LangId = GlobalLocale() ? GlobalLocale()->LangId() : 1;
      p->Attachments = SMTPLiitteet({liite});
      if (tyyppi == mtSuomiFi) {
        p->Recipient->SuomiFi->Card = v->SuomiFi->Card;
        p->Recipient->SuomiFi->Database = v->SuomiFi->Database;
        p->Recipient->SuomiFi->SSN = v->SuomiFi->SSN;
        p->Sender->SuomiFi->Database = sfKanta;
        p->Sender->SuomiFi->Card = kortti;
        p->Sender->SuomiFi->MessageName = TulosteNimi();
        p->Sender->SuomiFi->MessageDescription = p->Body;
        p->Sender->SuomiFi->MessageDigest = PrintoutMD5Digest();
        p->Sender->SuomiFi->MessageId = TulosteNumero();
        p->SuomiFi->QueueId = FSuomiFiQueueId;
      }
      try {
        talk->Request(&req);
        log->AddTulos(req.Success(), req.ErrorCode(), kortti);
      } catch (...) {
        // The temporary file must go also when the request throws. The error is then passed on to
        // the outer handler.
        poista();
        throw;
      }
      poista();
    }
  } catch (...) {
    // The pages are emptied here and after the loop, not inside it, because each recipient's PDF
    // is saved from the same pages.
    if (Tulostaja()) Tulostaja()->Clear();
    throw;
  }
  if (Tulostaja()) Tulostaja()->Clear();
}
