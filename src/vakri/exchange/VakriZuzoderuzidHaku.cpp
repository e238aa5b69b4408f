// The registry queries of the import window: the search line of a family,
// running it, the iCalendar file names, and one query per record family.
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/Tilakone.h"
#include "controls/hakuform.h"
#include "platform/CodePages.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "session/SelkarRequests.h"
#include "session/ServerRequestClasses.h"
#include "session/SkCliTalk.h"
#include "vakri/exchange/VakriKurssiSiirto.h"
#include "vakri/exchange/VakriZuzoderuzidCsv.h"
#include "vakri/exchange/VakriZuzoderuzidForm.h"
#include "vakri/model/VakriBaseKoulu.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"

namespace {

// Must be the same text in the template and in the split: ZhTuloste has the server put it after
// every item, and ZhTOsat cuts the hit's text at it again.
const QString kZhErotin = QStringLiteral("<|>");

// A control that is null reads as not chosen, so callers can ask about a control without checking
// for it first.
bool ZhRuksattu(const TCheckBox* C) { return C && C->Checked(); }
bool ZhRuksattu(const TRadioButton* R) { return R && R->Checked(); }

// An output template: every expression followed by the separator; an
// empty expression leaves its item empty.
QString ZhTuloste(std::initializer_list<QString> Lausekkeet) {
  // {K2, empty, K3} becomes K2+"<|>"+"<|>"+K3+"<|>". The empty middle item still gets its
  // separator, so K3 stays item 2. The queries below rely on this: an item's index in the hit is
  // its place in the list, whether or not an optional field was asked for.
  QStringList osat;
  const QString erotin = QLatin1Char('"') + kZhErotin + QLatin1Char('"');
  for (const QString& l : Lausekkeet) osat << (l.isEmpty() ? erotin : l + QLatin1Char('+') + erotin);
  return osat.join(QLatin1Char('+'));
}

// The items of a hit's text; a missing item reads as empty.
class ZhTOsat {
 public:
  // The template ends in a separator, so the split gives one empty item more than there were
  // expressions; no reader asks for it.
  explicit ZhTOsat(const QString& Teksti) : FOsat(Teksti.split(kZhErotin)) {}
  QString operator()(int I) const { return I < FOsat.size() ? FOsat.at(I) : QString(); }

 private:
  QStringList FOsat;
};

QString ZhSuodatettu(const QString& S) { return TZizirUimiFormatter::GetValidText(S); }

// Gives nullptr both when there are no client registers and when the name is not among them;
// ZhMaaritelty takes either as "field not defined".
TKanta* ZhRekisteri(const QString& Nimi) {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->FindRekByName(Nimi) : nullptr;
}

// Asked before an optional field is put into a template or a condition. A null register or missing
// field definitions count as not defined, so the query then leaves the field out.
bool ZhMaaritelty(TKanta* Kanta, int32_t Kentta) {
  TSelkarKentat* kentat = SelkarKentat();
  return Kanta && kentat && kentat->Kentta(Kanta, Kentta) != nullptr;
}

bool ZhMaaritelty(const QString& Kanta, int32_t Kentta) { return ZhMaaritelty(ZhRekisteri(Kanta), Kentta); }

// Never returns null: without a server connection it throws, which lets callers use the result
// directly.
TVuDerovuTalk* ZhSelkar() {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) throw Exception(LocText(4637, QStringLiteral("Serveri sai virheilmoituksen tiedon hakemisen yhteydessä.")));
  return talk;
}

// A card number once in a list kept in first-seen order.
void ZhLisaaKerran(std::vector<int32_t>& Lista, int32_t Nro) {
  if (std::find(Lista.begin(), Lista.end(), Nro) == Lista.end()) Lista.push_back(Nro);
}

// {12, 7} gives V1="12;7". An empty list would still give a non-empty line, V1="", so callers test
// the list before they build the line.
QString ZhNumeroHaku(const std::vector<int32_t>& Nrot) {
  QStringList t;
  for (int32_t n : Nrot) t << QString::number(n);
  return QStringLiteral("V1=\"") + t.join(QLatin1Char(';')) + QLatin1Char('"');
}

// Blanks around the number are accepted, but empty text or trailing letters are not. N is 0 after
// a failure, so the return value has to be read to tell that from a real 0.
bool ZhOnkoKokonaisluku(const QString& S, int32_t& N) {
  bool ok = false;
  N = S.trimmed().toInt(&ok);
  return ok;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared machinery.

QString TZuzoderuzidForm::SiirtoHakuRivi(const QString& HakuRivi, uint8_t ArkMode, bool OmaHaku) const {
  // Only this branch uses the caller's HakuRivi and ArkMode. Once the window has a register and
  // OmaHaku is false, both are ignored and the line comes from what was found or picked in that
  // register, which is why HaeMuutRekisterit can pass an empty line and 0.
  if (OmaHaku || !FKanta) {
    QString rivi = HakuRivi;
    LisaaArkistoEhto(ArkMode, rivi);
    return rivi;
  }
  // The line of everything found is returned as it stands, without the archive condition being
  // added here.
  if (ZhRuksattu(KaikkiOpt)) return FHaetutHaku;
  QString valitut = FValitutHaku;
  // The picked numbers are held with commas, while the V1 condition is written with semicolons:
  // 3,8 becomes V1="3;8". The result starts with V, so HaeRekisterista sends it as a condition and
  // not as a number list.
  valitut.replace(QLatin1Char(','), QLatin1Char(';'));
  return QStringLiteral("V1=\"") + valitut + QLatin1Char('"');
}

namespace {

// The register search of VuzirHaku that also tells whether the server
// failed it: the search layer shows that and gives no hits, which a half
// import must not take for an empty register.
class TZhHakuRequest : public THakijaRequest {
 public:
  using THakijaRequest::THakijaRequest;
  // The code is read before the base class handles the reply, so the flag is set even if that
  // handling throws.
  void HandleResponse(TServerParamHandler& Params) override {
    FEpaonnistui = Params.ResponseCode() == 500;
    THakijaRequest::HandleResponse(Params);
  }
  bool FEpaonnistui = false;
};

}  // namespace

// Every family's main search passes through here. The result is the hits, each carrying the output
// template's text in Nimi. An empty result means the search succeeded and found nothing; a
// rejected line or a server failure leaves by exception instead.
TPikaHakuOsumat TZuzoderuzidForm::HaeRekisterista(const QString& KantaNimi, const QString& HakuRivi,
                                                  const QString& Tulostus, int32_t KouluHaku, int32_t LajiHaku) {
  TVuDerovuTalk* talk = ZhSelkar();
  // A line that begins with a digit 1-9 is a list of card numbers, such as 12,15, and goes to the
  // number search. KouluHaku and LajiHaku have no effect on that path. A condition such as
  // V1="12;15" starts with a letter and takes the request below.
  if (!HakuRivi.isEmpty() && HakuRivi.at(0) >= QLatin1Char('1') && HakuRivi.at(0) <= QLatin1Char('9')) {
    TPikaHakuOsumat osumat;
    talk->HaeNumRivi(KantaNimi, HakuRivi, Tulostus, osumat, false);
    return osumat;
  }
  TZhHakuRequest req(KantaNimi, HakuRivi, Tulostus);
  // A school number of 0 or less means no limit by school, passed on as an empty list and not as a
  // list holding 0.
  req.SetKoulut(KouluHaku > 0 ? TIntegerArray{KouluHaku} : TIntegerArray{});
  req.SetOppLaji(LajiHaku);
  req.SetMultiErotin(QStringLiteral(","));
  // The line is parsed before anything is sent. One that does not pass ends the import with an
  // EAbort that carries no text.
  if (!req.PreValidate(talk->HakuriviParser())) throw EAbort(QString());
  // HideVuzir is called only if ShowVuzir returned true, and on both ways out, so an exception
  // from the request does not leave it showing.
  const bool vuzir = talk->ShowVuzir();
  try {
    talk->Request(&req);
  } catch (...) {
    if (vuzir) talk->HideVuzir();
    throw;
  }
  if (vuzir) talk->HideVuzir();
  // The search layer has said it already.
  if (req.FEpaonnistui) throw EAbort(LocText(4637, QStringLiteral("Serveri sai virheilmoituksen tiedon hakemisen yhteydessä.")));
  return req.Lista();
}

// An empty expression means no file names are wanted and is refused silently; only one that is
// present but does not parse against Kanta brings up the warning. In both cases the import goes on
// without names.
bool TZuzoderuzidForm::TarkistaIcsHaku(TKanta* Kanta, const QString& Lauseke) {
  if (Lauseke.isEmpty()) return false;
  TTilakone kone;
  kone.SetKanta(Kanta);
  kone.SetHakurivi(Lauseke);
  if (kone.TarkistaRivi(Pieni, true)) return true;
  MessageBox(LocText(9244, QStringLiteral("VakriServer.ini tiedostossa määritelty iCalendar tiedostonimen haku on "
                                          "virheellinen.")) +
                 QStringLiteral(" (") + (Kanta ? Kanta->Nimi() : QString()) + QStringLiteral(")\r\n") +
                 LocText(8129, QStringLiteral("Ole hyvä ja ota yhteys ylläpitäjään.")),
             LocText(235, QStringLiteral("Tiedonsiirto Selkarista")), MB_OK | MB_ICONWARNING);
  return false;
}

// Joins the separate file name search to a record by card number. The first hit with that number
// wins, all its spaces are removed ("Aalto Eva 8A" gives "AaltoEva8A"), and a record with no hit
// gets an empty name. The list is walked from the start for each record.
QString TZuzoderuzidForm::IcsTiedostoNimi(const TPikaHakuOsumat& Osumat, int32_t KorttiNro) {
  for (const TPikaHakuOsuma& o : Osumat)
    if (o.Numero == KorttiNro) {
      QString nimi = o.Nimi;
      nimi.remove(QLatin1Char(' '));
      return nimi;
    }
  return QString();
}

// Runs the family's search a second time with the configured expression as the output template, so
// each hit's Nimi is the file name itself. Callers pass the same search line and limits as in
// their main search, so that the two results cover the same cards.
TPikaHakuOsumat TZuzoderuzidForm::HaeIcsNimet(uint32_t Tyyppi, TKanta* TarkistusKanta, const QString& KantaNimi,
                                              const QString& HakuRivi, int32_t KouluHaku, int32_t LajiHaku) {
  TVakriClientTalk* vakri = VakriTalk();
  if (!vakri) return {};
  // TarkistusKanta, whose fields the expression is checked against, can differ from KantaNimi, the
  // register searched: the staff query checks against the teacher register.
  const QString lauseke = vakri->GetICSFilenameHaku(Tyyppi);
  if (!TarkistaIcsHaku(TarkistusKanta, lauseke)) return {};
  return HaeRekisterista(KantaNimi, HakuRivi, lauseke, KouluHaku, LajiHaku);
}

// A readable colour goes into both outputs as the same decimal text. An empty name, or one that
// StringToColor rejects, ends in the fixed pair at the bottom, so both outputs are set either way.
void TZuzoderuzidForm::TyypinVarit(const QString& Arvo, QString& Vari1, QString& Vari0) {
  int pos = 1;
  // The text is converted to the ANSI code page first because UnpackText16 reads bytes; reading
  // starts from position 1.
  const QString nimi = UnpackText16(UnicodeToCodePage(CP_ACP, Arvo), pos);
  if (!nimi.isEmpty()) {
    // A colour text that names no colour reads as no colour rather than
    // ending the whole import.
    try {
      const QString arvo = QString::number(static_cast<int32_t>(StringToColor(nimi)));
      Vari1 = arvo;
      Vari0 = arvo;
      return;
    } catch (const EConvertError&) {
    }
  }
  Vari1 = QStringLiteral("12632256");
  Vari0 = QStringLiteral("0");
}

// ---------------------------------------------------------------------------
// Persons.

void TZuzoderuzidForm::HaeOppilaat() {
  if (FCancelled || !ZhRuksattu(chkOpiskelijat)) return;
  // In simulation students are moved to their coming class: items 0 and 6 are asked from other
  // fields, and the class details are looked up separately in the loop.
  const bool simulointi = ZhRuksattu(OppSim);
  const QString rivi = SiirtoHakuRivi(FOppHaku, FOppArkMode, false);
  // The reads i(0) to i(20) below follow this order, so a new expression belongs at the end, or
  // every later index has to move with it.
  const QString tuloste = ZhTuloste({simulointi ? QStringLiteral("K8^K3") : QStringLiteral("K8^K2"),
                                   QStringLiteral("K8^K6"), QStringLiteral("K2"), QStringLiteral("K3"),
                                   QStringLiteral("K4"), QStringLiteral("V12"),
                                   simulointi ? QStringLiteral("K274") : QStringLiteral("K9^K2"), QStringLiteral("N6"),
                                   ZhMaaritelty(QStringLiteral("opphenk"), 40000) ? QStringLiteral("K40000") : QString(),
                                   ZhMaaritelty(QStringLiteral("lk"), 9) ? QStringLiteral("K8^K9^K2") : QString(),
                                   QStringLiteral("K8^N81"), QStringLiteral("K273"), QStringLiteral("K15[1]^K2"),
                                   QStringLiteral("K8^K15[1]^K2"), QStringLiteral("K4555[1]^K3"),
                                   QStringLiteral("K8030^K2"), QStringLiteral("K8031^K2"),
                                   QStringLiteral("K8^K557[1]^K3"), QStringLiteral("K8^K8030^K2"),
                                   QStringLiteral("K8^K8031^K2"), QStringLiteral("K5")});
  const TPikaHakuOsumat osumat = HaeRekisterista(QStringLiteral("opphenk"), rivi, tuloste, FOppKouluHaku, FOppLajiHaku);
  const TPikaHakuOsumat ics =
      HaeIcsNimet(1, ZhRekisteri(QStringLiteral("opphenk")), QStringLiteral("opphenk"), rivi, FOppKouluHaku, FOppLajiHaku);
  // HaeValinnat sends these card numbers with its course request, so this query has to run before
  // it. They are replaced only after both searches have succeeded; when the students are not
  // chosen, the early return leaves the earlier contents in place.
  FOppMkl.clear();
  for (const TPikaHakuOsuma& o : osumat) FOppMkl += IntToRaw(o.Numero);

  // Used only by the class lookup in simulation; its items are the ones read through l(0) to l(5).
  const QString luokkaTuloste = ZhTuloste({QStringLiteral("K6"), QStringLiteral("N81"), QStringLiteral("K15[1]^K2"),
                                         QStringLiteral("K557[1]^K3"), QStringLiteral("K8030^K2"),
                                         QStringLiteral("K8031^K2")});
  for (const TPikaHakuOsuma& osuma : osumat) {
    const ZhTOsat i(osuma.Nimi);
    // Starting values from the student's present class. Outside simulation they go into the line
    // as they are, apart from the filtering of the class name and description.
    QString luokka = i(0), kuvaus = i(1), erityis = i(10), koulu = i(12), luokanKoulu = i(13);
    TZuzoderuzidTili luokanTili{i(17), i(18), i(19)};
    if (simulointi) {
      // Item 11 names the coming class; if it is empty, item 0 stands in. With neither, no lookup
      // is made and the present class's values stay.
      const QString nimi = !i(11).isEmpty() ? i(11) : i(0);
      if (!nimi.isEmpty()) {
        TPikaHakuOsumat lk;
        // One query per student, by class name together with the student's school, since the name
        // alone could match classes of several schools.
        ZhSelkar()->HaeAdvHaku(QStringLiteral("lk"),
                             QStringLiteral("K1=%B0% JA ") +
                                 QStringLiteral("K2=\"%1\" JA K15[1]^K2=\"%2\"").arg(nimi, i(12)),
                             luokkaTuloste, 0, 1, 0, 0, lk, 0, QStringLiteral(","), -1);
        // When no class matches, every l() is empty: description, special class and class account
        // are then cleared rather than kept from the old class, while the name and both school
        // fields remain.
        const ZhTOsat l(lk.empty() ? QString() : lk.front().Nimi);
        luokka = ZhSuodatettu(nimi);
        kuvaus = l(0);
        erityis = l(1);
        luokanTili = {l(3), l(4), l(5)};
        if (!l(2).isEmpty()) koulu = luokanKoulu = ZhSuodatettu(l(2));
      }
    }
    TZuzoderuzidOppilas o;
    o.KorttiNro = osuma.Numero;
    o.Sukunimi = ZhSuodatettu(i(2));
    o.Etunimet = ZhSuodatettu(i(3));
    o.Kutsumanimi = ZhRuksattu(chkKutsumaNimet) ? ZhSuodatettu(i(4)) : QString();
    o.Luokka = ZhSuodatettu(luokka);
    o.LuokanKuvaus = ZhSuodatettu(kuvaus);
    o.Tunniste = !i(8).isEmpty() ? i(8) : i(5);  // empty: generated by the writer
    o.LkAste = i(6);
    // The grade comes from item 6, or else from the present class. Only that fallback is raised by
    // one in simulation: class grade 7 becomes 8, while a grade that is not a whole number is kept
    // unchanged.
    if (o.LkAste.isEmpty()) {
      o.LkAste = i(9);
      int32_t aste = 0;
      if (simulointi && ZhOnkoKokonaisluku(i(9), aste)) o.LkAste = QString::number(aste + 1);
    }
    // Has to come after the grade is settled, as the grade replaces the class. Grade 8 gives class
    // "8" with description "Luokka-aste: 8"; a student without a grade goes to class "-".
    if (ZhRuksattu(ChkLkAsteLuokat)) {
      o.Luokka = o.LkAste.isEmpty() ? QStringLiteral("-") : o.LkAste;
      o.LuokanKuvaus = LocText(124, QStringLiteral("Luokka-aste")) + QStringLiteral(": ") + o.Luokka;
    }
    o.Sukupuoli = i(7);
    o.ErityisLuokka = erityis;
    o.Koulu = koulu;
    o.LuokanKoulu = luokanKoulu;
    o.OmaTili = {i(14), i(15), i(16)};
    o.LuokanTili = luokanTili;
    o.Hetu = i(20);
    o.IcsNimi = IcsTiedostoNimi(ics, osuma.Numero);
    FCsvBuf->Add(ZuzoderuzidOppilasRivi(o));
  }
  const int32_t lkm = static_cast<int32_t>(osumat.size());
  // The lines are already in FCsvBuf at this point. The count is of hits, and the question text is
  // built with it whatever the number.
  VahvistaSiirto(lkm, 1000,
                 Format(LocText(9675, QStringLiteral("Tiedonsiirto siirtää %d opiskelijaa.#13#10Haluatko varmasti "
                                                     "jatkaa?")),
                        {lkm}));
}

void TZuzoderuzidForm::HaeOpettajat() {
  if (FCancelled || !ZhRuksattu(chkOpettajat)) return;
  QString rivi = SiirtoHakuRivi(FOptHaku, FOptArkMode, false);
  const bool tunnisteet = ZhMaaritelty(QStringLiteral("opthenk"), 40000);
  // Added before both searches, so the file name search is narrowed in the same way as the main
  // one. It is tied to field 40000 being defined, as is asking for the identifier.
  if (tunnisteet) rivi += QStringLiteral(" AND K40001<>%B1%");
  // Packs five rows of K116 into one item: K116[1]^V1+"<@>"+K116[2]^V1 and so on. The inner
  // separator differs from the outer one, so the item survives the split by ZhTOsat and is cut
  // again in the loop.
  auto viisi = [](const QString& Loppu) {
    QStringList t;
    for (int r = 1; r <= 5; ++r) t << QStringLiteral("K116[%1]^").arg(r) + Loppu;
    return t.join(QStringLiteral("+\"<@>\"+"));
  };
  const QString tuloste = ZhTuloste(
      {QStringLiteral("K2"), QStringLiteral("K3"), QStringLiteral("K5"), QStringLiteral("V13"), QStringLiteral("V12"),
       tunnisteet ? QStringLiteral("K40000") : QString(), QStringLiteral("K950[1]^K3"), QStringLiteral("K8030^K2"),
       QStringLiteral("K8031^K2"), QStringLiteral("K615"), QStringLiteral("K4"), QStringLiteral("K42"),
       QStringLiteral("K4348^K2+\" \"+K4348^K3"), QStringLiteral("K4344^K2+\" \"+K4344^K3"), QStringLiteral("K65"),
       QStringLiteral("K66"), QStringLiteral("K745^V1"), QStringLiteral("K745^K3"),
       ZhMaaritelty(QStringLiteral("hnehenk"), 40000) ? QStringLiteral("K745^K40000") : QString(), viisi(QStringLiteral("V1")),
       viisi(QStringLiteral("K3")), ZhMaaritelty(QStringLiteral("kalusto"), 40000) ? viisi(QStringLiteral("K40000")) : QString()});
  const TPikaHakuOsumat osumat = HaeRekisterista(QStringLiteral("opthenk"), rivi, tuloste, FOptKouluHaku, 0);
  const TPikaHakuOsumat ics =
      HaeIcsNimet(2, ZhRekisteri(QStringLiteral("opthenk")), QStringLiteral("opthenk"), rivi, FOptKouluHaku, 0);
  // Without a school the weeks are 0, and then every weekly figure below turns into a target of 0.
  const double viikot = FKoulu ? MurtoToFloat(FKoulu->OpetustyoViikot()) : 0.0;
  const int32_t asiakas = FKoulu ? FKoulu->AsiakasNro() : 0;
  std::vector<int32_t> huoneet, muut;
  for (const TPikaHakuOsuma& osuma : osumat) {
    const ZhTOsat i(osuma.Nimi);
    TZuzoderuzidResurssi r;
    r.Tyyppi = TZuzoderuzidTyyppi::Opettaja;
    r.KorttiNro = osuma.Numero;
    r.Nimi = ZhSuodatettu(i(0));
    r.Etunimet = ZhSuodatettu(i(1));
    r.Kutsumanimi = ZhRuksattu(chkKutsumaNimet) ? ZhSuodatettu(i(2)) : QString();
    r.Lyhenne = ZhSuodatettu(i(3));
    r.Tunniste = !i(5).isEmpty() ? i(5) : i(4);
    r.Tili = {i(6), i(7), i(8)};
    // Below 50 hours the figure is weekly hours: a year is the school's
    // teaching weeks.
    double minuutit = StrToFloatDef(i(9), 0.0) * 60.0;
    // 20 hours are 1200 minutes, so with 38 weeks the target is 45600. Exactly 50 hours are 3000
    // minutes and already count as a yearly figure. Text that is not a number gives 0.
    if (minuutit < 3000) minuutit *= viikot;
    r.TavoiteMin = static_cast<int32_t>(Round(minuutit));
    r.Hetu = i(10);
    r.Nimike = i(11);
    // The template puts a space between the two name parts even when both are empty, so without
    // the trim a blank would pass for a name and the second choice would never be used.
    r.Esimies = !i(12).trimmed().isEmpty() ? i(12).trimmed() : i(13).trimmed();
    // The whole part is the day; truncation drops the time of day.
    r.AlkuPvm = static_cast<int32_t>(std::trunc(PvmKloToDateTime(i(14), QString())));
    r.LoppuPvm = static_cast<int32_t>(std::trunc(PvmKloToDateTime(i(15), QString())));
    int32_t huone = 0;
    // Rooms are gathered for the sub-search after the loop, and the teacher's line refers to the
    // room by identifier: the stored one, or else one generated from the room's card number and
    // name.
    if (ZhOnkoKokonaisluku(i(16), huone) && huone > 0) {
      ZhLisaaKerran(huoneet, huone);
      r.OmaHuone = !i(18).isEmpty() ? i(18) : TVakriTunnisteGenerator::GenerateTunnisteHne(huone, i(17));
    }
    // The three lists run in step: position k in each belongs to the same row of K116. If the
    // resource register has no identifier field, the third item is empty and its split gives a
    // single empty text, so every identifier is generated.
    const QStringList nrot = i(19).split(QStringLiteral("<@>"));
    const QStringList nimikkeet = i(20).split(QStringLiteral("<@>"));
    const QStringList tunnisteetMuut = i(21).split(QStringLiteral("<@>"));
    for (int k = 0; k < nrot.size(); ++k) {
      int32_t nro = 0;
      // Unused rows come back empty and are skipped without ending the loop, as a later row can
      // still hold a resource.
      if (!ZhOnkoKokonaisluku(nrot.at(k), nro) || nro <= 0) continue;
      ZhLisaaKerran(muut, nro);
      const QString nimike = k < nimikkeet.size() ? nimikkeet.at(k) : QString();
      const QString tunniste = k < tunnisteetMuut.size() ? tunnisteetMuut.at(k) : QString();
      // The name goes in unfiltered and with the school's customer number, the same two values
      // HaeKalusto puts on the resource's own line. Changing one side alone would make a generated
      // reference differ from the identifier it points to.
      r.MuutResurssit << (!tunniste.isEmpty() ? tunniste : TVakriTunnisteGenerator::GenerateTunnisteMuu(asiakas, nimike));
    }
    r.IcsNimi = IcsTiedostoNimi(ics, osuma.Numero);
    FCsvBuf->Add(ZuzoderuzidResurssiRivi(r));
  }
  // The teachers' rooms and resources even when their families are off.
  if (!huoneet.empty()) HaeHuoneet(ZhNumeroHaku(huoneet));
  // Both sub-searches put their lines at the start of the stream, so the rooms and resources end
  // up before the teachers already added, and the resources before the rooms.
  if (!muut.empty()) HaeKalusto(ZhNumeroHaku(muut));
  VahvistaSiirto(static_cast<int32_t>(osumat.size()), 0, QString());
}

void TZuzoderuzidForm::HaeHenkilokunta() {
  if (FCancelled || !ZhRuksattu(chkHenkilot)) return;
  // The staff register goes by the teacher register's fields.
  TKanta* opettajat = ZhRekisteri(QStringLiteral("opthenk"));
  // The optional field is looked up in the teacher register although the search itself goes to
  // henkilokunta.
  const bool tunnisteet = ZhMaaritelty(opettajat, 40000);
  QString rivi = SiirtoHakuRivi(FHloHaku, FHloArkMode, false);
  if (tunnisteet) rivi += QStringLiteral(" AND K40001<>%B1%");
  const QString tuloste =
      ZhTuloste({QStringLiteral("K2"), QStringLiteral("K3"), QStringLiteral("K5"), QStringLiteral("K7"),
               QStringLiteral("V12"), tunnisteet ? QStringLiteral("K40000") : QString(), QStringLiteral("K950[1]^K3"),
               QStringLiteral("K8030^K2"), QStringLiteral("K8031^K2"), QStringLiteral("K4"), QStringLiteral("K56")});
  const TPikaHakuOsumat osumat = HaeRekisterista(QStringLiteral("henkilokunta"), rivi, tuloste, 0, 0);
  // The file name expression is likewise checked against the teacher register's fields.
  const TPikaHakuOsumat ics = HaeIcsNimet(5, opettajat, QStringLiteral("henkilokunta"), rivi, 0, 0);
  for (const TPikaHakuOsuma& osuma : osumat) {
    const ZhTOsat i(osuma.Nimi);
    TZuzoderuzidResurssi r;
    r.Tyyppi = TZuzoderuzidTyyppi::Henkilokunta;
    r.KorttiNro = osuma.Numero;
    r.Nimi = ZhSuodatettu(i(0));
    r.Etunimet = ZhSuodatettu(i(1));
    r.Kutsumanimi = ZhRuksattu(chkKutsumaNimet) ? ZhSuodatettu(i(2)) : QString();
    r.Lyhenne = ZhSuodatettu(i(3));
    r.Tunniste = !i(5).isEmpty() ? i(5) : i(4);
    r.Tili = {i(6), i(7), i(8)};
    r.Hetu = i(9);
    r.Nimike = i(10);
    r.IcsNimi = IcsTiedostoNimi(ics, osuma.Numero);
    FCsvBuf->Add(ZuzoderuzidResurssiRivi(r));
  }
  VahvistaSiirto(static_cast<int32_t>(osumat.size()), 0, QString());
}

// ---------------------------------------------------------------------------
// Resources, courses and the other registers.

namespace {

// Compares whole lines without regard to case, walking the entire stream for every line offered,
// so the cost grows with both the stream and the number of resources.
bool ZhVirrassaJo(const TSafeStringListCRLFBuffer& Virta, const QString& Rivi) {
  for (int k = 0; k < Virta.Count(); ++k)
    if (Virta.Strings(k).compare(Rivi, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Adds a resource line unless the stream holds it: a sub-search's go to
// the start, each before the ones put there earlier.
bool ZhLisaaResurssi(TSafeStringListCRLFBuffer& Virta, const QString& Rivi, bool Alkuun) {
  // A room that came in with a teacher and is found again by the room family's own search is
  // written once. The false return keeps it out of the caller's count.
  if (ZhVirrassaJo(Virta, Rivi)) return false;
  if (Alkuun)
    Virta.Insert(0, Rivi);
  else
    Virta.Add(Rivi);
  return true;
}

}  // namespace

void TZuzoderuzidForm::HaeHuoneet(const QString& SubHaku) {
  // A given SubHaku overrides the check box, so a teacher's room is fetched even when rooms are
  // not chosen; a cancelled import still stops it.
  if (FCancelled || (SubHaku.isEmpty() && !ZhRuksattu(chkHuoneet))) return;
  const bool tunnisteet = ZhMaaritelty(QStringLiteral("hnehenk"), 40000);
  QString rivi = SubHaku.isEmpty() ? SiirtoHakuRivi(FHneHaku, FHneArkMode, false) : SubHaku;
  // Applies to a sub-search too: a teacher's room that does not meet the condition gets no line of
  // its own. This register tests K160, where the others test K40001.
  if (tunnisteet) rivi += QStringLiteral(" AND K160<>%B1%");
  const QString tuloste = ZhTuloste({QStringLiteral("K2"), QStringLiteral("K3"),
                                   tunnisteet ? QStringLiteral("K40000") : QString(), QStringLiteral("K100[1]^K3"),
                                   QStringLiteral("K8030^K2"), QStringLiteral("K8031^K2"), QStringLiteral("K20"),
                                   QStringLiteral("K5")});
  const TPikaHakuOsumat osumat = HaeRekisterista(QStringLiteral("hnehenk"), rivi, tuloste, 0, 0);
  const TPikaHakuOsumat ics = HaeIcsNimet(3, ZhRekisteri(QStringLiteral("hnehenk")), QStringLiteral("hnehenk"), rivi, 0, 0);
  int32_t lkm = 0;
  for (const TPikaHakuOsuma& osuma : osumat) {
    const ZhTOsat i(osuma.Nimi);
    TZuzoderuzidResurssi r;
    r.Tyyppi = TZuzoderuzidTyyppi::Huone;
    r.KorttiNro = osuma.Numero;
    r.Nimi = ZhSuodatettu(i(0));
    r.Lyhenne = ZhSuodatettu(i(1));
    r.Tunniste = i(2);
    r.Tili = {i(3), i(4), i(5)};
    r.MaxOppilaat = i(6);
    r.Kayttoaste = i(7);
    r.IcsNimi = IcsTiedostoNimi(ics, osuma.Numero);
    // lkm counts lines really added, not hits, so duplicates do not raise the figure given to
    // VahvistaSiirto.
    if (ZhLisaaResurssi(*FCsvBuf, ZuzoderuzidResurssiRivi(r), !SubHaku.isEmpty())) ++lkm;
  }
  VahvistaSiirto(lkm, 0, QString());
}

// Follows the same pattern as HaeHuoneet, with SubHaku overriding the check box, but makes no file
// name search, so IcsNimi is left unset.
void TZuzoderuzidForm::HaeKalusto(const QString& SubHaku) {
  if (FCancelled || (SubHaku.isEmpty() && !ZhRuksattu(chkMuut))) return;
  const bool tunnisteet = ZhMaaritelty(QStringLiteral("kalusto"), 40000);
  QString rivi = SubHaku.isEmpty() ? SiirtoHakuRivi(FMuuhaku, FMuuarkMode, false) : SubHaku;
  if (tunnisteet) rivi += QStringLiteral(" AND K40001<>%B1%");
  const QString tuloste =
      ZhTuloste({QStringLiteral("K2"), QStringLiteral("K3"), tunnisteet ? QStringLiteral("K40000") : QString(),
               QStringLiteral("K950[1]^K3"), QStringLiteral("K8030^K2"), QStringLiteral("K8031^K2")});
  const TPikaHakuOsumat osumat = HaeRekisterista(QStringLiteral("kalusto"), rivi, tuloste, 0, 0);
  int32_t lkm = 0;
  for (const TPikaHakuOsuma& osuma : osumat) {
    const ZhTOsat i(osuma.Nimi);
    TZuzoderuzidResurssi r;
    r.Tyyppi = TZuzoderuzidTyyppi::MuuResurssi;
    r.KorttiNro = osuma.Numero;
    r.Nimi = ZhSuodatettu(i(0));
    r.Lyhenne = i(1);  // the writer filters it; a generated identifier takes it as it came
    r.Tunniste = i(2);
    r.Tili = {i(3), i(4), i(5)};
    // Goes along for the generated identifier; it is 0 without a school, just as in HaeOpettajat.
    r.AsiakasNro = FKoulu ? FKoulu->AsiakasNro() : 0;
    if (ZhLisaaResurssi(*FCsvBuf, ZuzoderuzidResurssiRivi(r), !SubHaku.isEmpty())) ++lkm;
  }
  VahvistaSiirto(lkm, 0, QString());
}

void TZuzoderuzidForm::HaeValinnat() {
  if (FCancelled || !ZhRuksattu(chkKurssit)) return;
  // The line stays empty unless the window was opened on the course register or SiirHaetut is
  // chosen; the request is sent in any case. The second case passes OmaHaku as true, because the
  // window's own selection is then from another register.
  QString haku;
  if (FKanta && FKanta->Nimi().compare(QLatin1String("kurssit"), Qt::CaseInsensitive) == 0)
    haku = SiirtoHakuRivi(FKurHaku, FKurArkMode, false);
  else if (ZhRuksattu(SiirHaetut))
    haku = SiirtoHakuRivi(FKurHaku, FKurArkMode, true);
  // This line does not go through HaeRekisterista, so a number list is turned into a condition
  // here: 3,8 becomes (V1=3) OR (V1=8).
  if (!haku.isEmpty() && haku.at(0) >= QLatin1Char('1') && haku.at(0) <= QLatin1Char('9')) {
    const auto osat = SplitQuoted(haku, false, QLatin1Char(','), QLatin1Char('"'), false);
    QString ehto;
    for (int k = 0; k < osat->Count(); ++k)
      ehto += (k == 0 ? QStringLiteral("(V1=") : QStringLiteral(" OR (V1=")) + osat->Strings(k) + QLatin1Char(')');
    haku = ehto;
  }
  // The combo keeps the number itself in the item's object slot, so the pointer is cast back to an
  // integer and never dereferenced. 0 is sent when the option is off or nothing is selected.
  int32_t opsi = 0;
  if (ZhRuksattu(SiirOpsi) && OpsiValCombo && OpsiValCombo->ItemIndex() >= 0)
    opsi = static_cast<int32_t>(reinterpret_cast<intptr_t>(OpsiValCombo->Items()->Objects(OpsiValCombo->ItemIndex())));
  // With no student numbers gathered, one four-byte zero entry is sent instead of an empty array,
  // and it stays in the member afterwards.
  if (FOppMkl.isEmpty()) FOppMkl = QByteArray(4, '\0');
  const QByteArray vastaus = ZhSelkar()->SiirraZuvuzur(SiirtoOptiot(), FOppMkl, '7', QString(), opsi, haku);
  QStringList rivit;
  QString viestit;
  // Splits the reply into import lines and messages; the messages are shown before any line is
  // added.
  PuraKurssiSiirto(vastaus, rivit, viestit);
  NaytaKurssiSiirronViestit(viestit);
  const bool tyypit = SiirraKurssiTyypit();
  QStringList tyyppiNimet;
  int32_t lkm = 0;
  for (const QString& rivi : rivit) {
    // Only lines whose first column is "6" are passed on and counted; other lines in the reply are
    // dropped.
    if (!rivi.startsWith(QLatin1String("\"6\""))) continue;
    FCsvBuf->Add(rivi);
    ++lkm;
    if (!tyypit) continue;
    const auto osat = SplitQuoted(rivi, true, QLatin1Char(','), QLatin1Char('"'), false);
    // The type name is the tenth column, and a shorter line is passed on without one. Names are
    // gathered once each, ignoring case, to pick out the types below.
    if (osat->Count() > 9 && !tyyppiNimet.contains(osat->Strings(9), Qt::CaseInsensitive))
      tyyppiNimet << osat->Strings(9);
  }
  if (tyypit && !tyyppiNimet.isEmpty()) {
    TPikaHakuOsumat osumat;
    // The type register is fetched with one fixed condition and matched here against the gathered
    // names, so only types used by the moved courses get a line. A name with no match in the
    // register gets none.
    ZhSelkar()->HaeHaku(QStringLiteral("kurtype"), QStringLiteral("K1=%B0% AND K2<>\"\" AND K40001=%B0%"),
                      ZhTuloste({QStringLiteral("L2"), QStringLiteral("K5")}), osumat);
    for (const TPikaHakuOsuma& osuma : osumat) {
      const ZhTOsat i(osuma.Nimi);
      if (!tyyppiNimet.contains(i(0), Qt::CaseInsensitive)) continue;
      TZuzoderuzidTyyppiTieto t;
      t.Nimi = i(0);
      TyypinVarit(i(1), t.Vari1, t.Vari0);
      FCsvBuf->Add(ZuzoderuzidKurssiTyyppiRivi(t));
    }
  }
  // Counts the courses alone; the type lines are not included.
  VahvistaSiirto(lkm, 1000,
                 Format(LocText(9676, QStringLiteral("Tiedonsiirto siirtää %d kurssia.#13#10Haluatko varmasti "
                                                     "jatkaa?")),
                        {lkm}));
}

void TZuzoderuzidForm::HaeMuutRekisterit() {
  if (FCancelled || !FKanta || !MuutRekisteritSiirto()) return;
  // Lower case here allows the plain comparisons below, whatever the case of the register's own
  // name.
  const QString nimi = FKanta->Nimi().toLower();
  QString tuloste;
  if (nimi == QLatin1String("projekti"))
    tuloste = ZhTuloste({QStringLiteral("K2[1]"), QStringLiteral("L3"), QStringLiteral("K51^K3"),
                       QStringLiteral("K52^K2"), QStringLiteral("K53^K2")});
  else if (nimi == QLatin1String("kurtype"))
    tuloste = ZhTuloste({QStringLiteral("L2"), QStringLiteral("K5")});
  else if (nimi == QLatin1String("sijtype"))
    tuloste = ZhTuloste({QStringLiteral("L2"), QStringLiteral("L3"), QStringLiteral("K5")});
  else if (nimi == QLatin1String("lk"))
    tuloste = ZhTuloste({QStringLiteral("K2"), QStringLiteral("K9^K2"), QStringLiteral("K6"), QStringLiteral("N81"),
                       QStringLiteral("K15[1]^K2"), QStringLiteral("K557[1]^K3"), QStringLiteral("K8030^K2"),
                       QStringLiteral("K8031^K2")});
  else
    return;
  // FKanta is known to be set and OmaHaku is false, so the empty line and 0 go unused and the
  // window's selection decides the cards.
  QString rivi = SiirtoHakuRivi(QString(), 0, false);
  if (ZhMaaritelty(FKanta, 40000)) rivi += QStringLiteral(" AND K40001<>%B1%");
  const TPikaHakuOsumat osumat = HaeRekisterista(FKanta->Nimi(), rivi, tuloste, 0, 0);
  for (const TPikaHakuOsuma& osuma : osumat) {
    const ZhTOsat i(osuma.Nimi);
    if (nimi == QLatin1String("projekti")) {
      // The braces fill the fields by position, so their order has to follow the project template
      // above.
      FCsvBuf->Add(ZuzoderuzidProjektiRivi({i(0), i(1), {i(2), i(3), i(4)}}));
    } else if (nimi == QLatin1String("kurtype") || nimi == QLatin1String("sijtype")) {
      const bool sijoitus = nimi == QLatin1String("sijtype");
      TZuzoderuzidTyyppiTieto t;
      t.Nimi = i(0);
      if (sijoitus) t.Lyhenne = i(1);
      // The sijtype template has L3 between the name and the colour, which puts the colour at item
      // 2 instead of 1.
      TyypinVarit(i(sijoitus ? 2 : 1), t.Vari1, t.Vari0);
      FCsvBuf->Add(sijoitus ? ZuzoderuzidSijoitusTyyppiRivi(t) : ZuzoderuzidKurssiTyyppiRivi(t));
    } else {
      // Only lk can get here, since a register with no template has returned before the search.
      // The items follow the order of that template: short name, grade, description, special
      // class, school and the three account fields.
      TZuzoderuzidLuokka l;
      l.Lyhenne = i(0);
      l.LkAste = i(1);
      l.Kuvaus = i(2);
      l.ErityisLuokka = i(3);
      l.Koulu = i(4);
      l.Tili = {i(5), i(6), i(7)};
      FCsvBuf->Add(ZuzoderuzidLuokkaRivi(l));
    }
  }
  VahvistaSiirto(static_cast<int32_t>(osumat.size()), 0, QString());
}
