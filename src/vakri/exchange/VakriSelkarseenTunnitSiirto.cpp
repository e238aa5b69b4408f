/*
 * Writes the teachers' workload figures as registry cards and decides teacher by teacher whether a
 * card is updated, created or left alone. Suorita first fetches the period's cards, then
 * calculates each teacher's figures, turns them into raw field values with TyomaaraKortti and asks
 * EtsiKohdeKortti for the card to update or compare with. Values that differ, or no card to
 * compare with, lead to a save; equal values lead to neither a save nor a message. The outcome
 * gathers in FRivit, FSiirretyt and FKortit, which are read after the run.
 */
#include "vakri/exchange/VakriSelkarseenTunnitSiirto.h"

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/Juppari.h"
#include "platform/Format.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"
#include "vakri/exchange/VakriCliPrint.h"
#include "vakri/exchange/VakriSelkarseenTunnit.h"
#include "vakri/model/VakriBase.h"

namespace {

const QString OpeKanta = QStringLiteral("opthenk");

QByteArray TsTeksti(const QString& S) {
  qsizetype n = S.size();
  while (n > 0 && S.at(n - 1) <= QLatin1Char(' ')) --n;
  return StrToRaw(S.left(n));
}

QString TsLainattu(const QString& S) { return QStringLiteral("\"") + S + QStringLiteral("\""); }

}  // namespace

// Field 4 is the day of the transfer and 5 the payroll period; if they counted, a later run would
// find a change in figures that are still the same.
bool VertailtavaKentta(int32_t Kentta) { return !(Kentta >= 2 && Kentta <= 8) && Kentta != 50; }

TTyomaaraKortti TyomaaraKortti(const TTyomaaratSelkarseenTiedot& T, const TOpettaja& Ope,
                               const TTyomaaraSiirtoValinnat& V, const QString& Kayttaja, int32_t Paiva,
                               const QString& AsiakasNro, const QByteArray& OpeKentta15) {
  TTyomaaraKortti k;
  k[2] = TsTeksti(Kayttaja);
  // Fields 3, 5 and 8 are also search keys: Suorita finds the period's cards by 5 and 8 with 3 as
  // the hit text, and EtsiKohdeKortti finds earlier ones by 3 and 8. A change to these values has
  // to follow in both searches.
  k[3] = IntToVarRaw(Ope.SelkarKorttiNro());
  k[4] = DateToPvmRaw(Paiva);
  k[5] = TsTeksti(V.PalkkaKausi);
  // The date belongs to the transfer of the plan; otherwise the field is written empty.
  k[6] = V.SiirraSuunnitelma ? DateToPvmRaw(V.PalkkaKausiPvm) : QByteArray();
  k[7] = QByteArray();
  k[8] = TsTeksti(AsiakasNro);
  const TTyomaaraJako* jaot[4] = {&T.Suunniteltu, &T.Vuotuoinen, &T.Ylitunnit, &T.Toteutunut};
  // Four values per division from field 9 on: total, teaching, other work, weekly hours. For j = 1
  // they go to 13, 14, 15 and 16; for j = 3 the first three go to 21, 22 and 23.
  for (int j = 0; j < 4; ++j) {
    const int32_t eka = 9 + 4 * j;
    k[eka] = TsTeksti(TyomaaraTunnit(jaot[j]->Yhteensa));
    k[eka + 1] = TsTeksti(TyomaaraTunnit(jaot[j]->Opetus));
    k[eka + 2] = TsTeksti(TyomaaraTunnit(jaot[j]->MuuTyo));
    // Field 24 stays unwritten: the actual weekly hours go to 25.
    k[j == 3 ? 25 : eka + 3] = TsTeksti(DecimalCommaText(jaot[j]->Vvt));
  }
  // The first eight row tables fill 26-33 in order; the last two go to 35 and 36, so 34 gets no
  // value here.
  for (int c = 0; c < 8; ++c) k[26 + c] = T.LasTunMulti[static_cast<size_t>(c)]->Data();
  k[35] = T.LasTunMulti[8]->Data();
  k[36] = T.LasTunMulti[9]->Data();
  k[45] = IntToVarRaw(Ope.Tyosuhde());
  k[46] = DateToPvmRaw(Ope.TyosuhdeAlk());
  k[47] = DateToPvmRaw(Ope.TyosuhdeLop());
  k[48] = TsTeksti(DecimalCommaText(T.Viikot()));
  k[50] = OpeKentta15;
  k[51] = TsTeksti(Ope.TASHuomautus());
  k[52] = DateToPvmRaw(V.PalkkaKausiAlk);
  k[53] = DateToPvmRaw(V.PalkkaKausiLop);
  for (int c = 0; c < 14; ++c) k[60 + c] = T.RyhmatMulti[static_cast<size_t>(c)]->Data();
  // The field numbers do not run in table order: the fifth table goes to 97 and the sixth
  // continues from 94.
  const int32_t taKentat[9] = {90, 91, 92, 93, 97, 94, 95, 96, 98};
  for (int c = 0; c < 9; ++c) k[taKentat[c]] = T.TALajiMulti[static_cast<size_t>(c)]->Data();
  return k;
}

QString TyomaaraSiirtajanNimi() {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return QString();
  TClientOikeudet* o = talk->Oikeudet();
  QString nimi;
  if (o && o->Opettajanumero() > 0)
    nimi = talk->GetWithParseri(OpeKanta, QStringLiteral("K2&K5"), o->Opettajanumero(), nullptr, 0).trimmed();
  if (nimi.isEmpty() && o && o->Henkilonumero() > 0)
    nimi = talk->GetWithParseri(QStringLiteral("henkilokunta"), QStringLiteral("K2&K5"), o->Henkilonumero(), nullptr, 0)
               .trimmed();
  if (nimi.isEmpty() && o) nimi = o->LoggedUserName();
  return nimi;
}

TTyomaaraSiirtoAjo::TTyomaaraSiirtoAjo(TVakriKoulu* Koulu, TKanta* Kanta, const TTyomaaraSiirtoValinnat& Valinnat)
    : FKoulu(Koulu), FKanta(Kanta), FValinnat(Valinnat) {}

TTyomaaraSiirtoAjo::~TTyomaaraSiirtoAjo() = default;

// The school's customer number; the same for every run of the school.
QString TTyomaaraSiirtoAjo::AsiakasNro() const { return FKoulu ? QString::number(FKoulu->AsiakasNro()) : QString(); }

void TTyomaaraSiirtoAjo::Suorita(const std::vector<TOpettaja*>& Opettajat, const QString& Kayttaja) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta || !FKoulu) return;
  const QString kanta = FKanta->Nimi();
  const QString asiakas = AsiakasNro();
  // The cards of the payroll period, hit text the teacher's card number.
  TPikaHakuOsumat kauden;
  // One search serves the whole run. Cards saved in the loop below are not added to kauden.
  talk->HaeKenttaHaku(kanta,
                      QStringLiteral("K1=%B0% AND (K5=") + TsLainattu(FValinnat.PalkkaKausi) +
                          QStringLiteral(" AND K8=") + TsLainattu(asiakas) + QStringLiteral(")"),
                      QStringLiteral("K3^V1"), kauden);
  auto* laskija = new TVakriLaskutunniteetSelkarseenSiirto();
  // Closes the calculator on every way out of the method, also when a teacher's calculation
  // throws.
  struct TSulje {
    TVakriLaskutunniteetSelkarseenSiirto* L;
    ~TSulje() { L->Close(); }
  } sulje{laskija};
  laskija->SetKoulu(FKoulu);
  laskija->SetJaksoJarj(FValinnat.PalkkaKausiJJarj);
  laskija->SetVoimassaoloPvm(FValinnat.PalkkaKausiPvm);
  laskija->SetNaytaMyosJaksottamaton(FValinnat.SiirraSuunnitelma);
  laskija->SetHuomioiVainSijoitetutTunnit(FValinnat.HuomioiVainSijoitetut);
  const int32_t tanaan = static_cast<int32_t>(Date());

  // The busy indicator follows the teachers; hidden again when the loop ends.
  TVuzirNaytto vuzir;
  const int64_t opeLkm = static_cast<int64_t>(Opettajat.size());
  for (int64_t n = 0; n < opeLkm; ++n) {
    TOpettaja* ope = Opettajat[static_cast<size_t>(n)];
    VuzirSetProsentti(static_cast<int32_t>(Round(static_cast<double>(n) / static_cast<double>(opeLkm) * 100.0)));
    if (!ope) continue;
    laskija->Hae(ope);
    TTyomaaratSelkarseenTiedot tiedot(FKoulu, ope, laskija->Huojennukset(), laskija->TASummaLaskija(),
                                      laskija->TyomaaraJako(), laskija->TyomaaraRivit());
    // When Populate returns false the teacher is passed over without a card or a message line.
    if (!tiedot.Populate(FValinnat.SiirraSuunnitelma)) continue;
    const int32_t opeKortti = ope->SelkarKorttiNro();
    const QByteArray kentta15 = opeKortti > 0 ? talk->GetField(OpeKanta, opeKortti, 15) : QByteArray();
    const TTyomaaraKortti uusi = TyomaaraKortti(tiedot, *ope, FValinnat, Kayttaja, tanaan, asiakas, kentta15);

    // t is the card to write, p a card that is only compared with. After the choices below, t > 0
    // updates that card, -1 creates a new one and -2 means that nothing is saved.
    int32_t t = -1;
    int32_t p = -1;
    EtsiKohdeKortti(kauden, opeKortti, t, p);
    QString syy;
    if (t > 0 || p >= 1) {
      const int32_t vertailu = t >= 1 ? t : p;
      // The comparison card read once, not a request per field.
      TRekKorttiBase kortti;
      TClientKannat* kannat = ClientKannat();
      const QByteArray data = kannat ? kannat->ReadKortti(FKanta, vertailu, false) : QByteArray();
      if (data.size() >= TRekKorttiBase::HeaderSize) kortti.SetData(data);
      const QString tunniste = RawToStr(kortti.Get(5));
      // Raw bytes are compared, and only for the fields of the new card; a field found just on the
      // stored card is not noticed.
      int erot = 0;
      for (const auto& [kentta, arvo] : uusi)
        if (VertailtavaKentta(kentta) && arvo != kortti.Get(kentta)) ++erot;
      // This applies to an earlier period's card too: with equal values the new period gets no
      // card of its own.
      if (erot == 0)
        t = -2;
      else if (t >= 1)
        syy = Format(LocText(10238, QStringLiteral("Muutoksia palkkakauden (%s) tietoihin")), {FValinnat.PalkkaKausi});
      else
        syy = Format(LocText(10239, QStringLiteral("Muutoksia edellisen palkkakauden (%s) tietoihin")), {tunniste});
    } else if (FValinnat.SiirtoTapa == stPaivitaTaiUusi) {
      syy = Format(LocText(10242, QStringLiteral("Palkkakautta (%s) ei löytynyt")), {FValinnat.PalkkaKausi});
    } else if (FValinnat.SiirtoTapa == stPaivitaTaiUusiJosMuutos) {
      syy = LocText(10240, QStringLiteral("Edellisiä palkkakausia ei löytynyt"));
    } else {
      syy = LocText(10241, QStringLiteral("Kaikki uusina"));
    }
    if (t < -1) continue;
    TMuutokset muutokset;
    muutokset.SetKanta(FKanta);
    muutokset.SetKortti(t);
    // All values are sent, including those the comparison leaves out, so an updated card also gets
    // the new transfer day and user.
    for (const auto& [kentta, arvo] : uusi) muutokset.AddMuutos(kentta, arvo, MuutosIgnore);
    // The saved card's number; a negative result is the updated card.
    int32_t tallennettu = muutokset.Save(false);
    if (tallennettu < 0) tallennettu = t;
    if (tallennettu > 0) {
      LisaaSiirtoViesti(*ope, t, syy);
      // FSiirretyt and FKortit grow together, so the same index gives a teacher and that teacher's
      // saved card.
      FSiirretyt.push_back(ope);
      FKortit.push_back(tallennettu);
    } else {
      // A refused save is told with the registry's own text and not counted.
      QStringList viestit;
      if (muutokset.Viestit())
        for (int i = 0; i < muutokset.Viestit()->Count(); ++i) viestit << muutokset.Viestit()->Strings(i);
      LisaaSiirtoViesti(*ope, t,
                        LocText(5439, QStringLiteral("Korttia ei tallennettu")) +
                            (viestit.isEmpty() ? QString() : QStringLiteral(": ") + viestit.join(QStringLiteral(" "))));
    }
  }
}

void TTyomaaraSiirtoAjo::EtsiKohdeKortti(const std::vector<TPikaHakuOsuma>& Kauden, int32_t OpeKortti, int32_t& T,
                                         int32_t& P) const {
  T = -1;
  P = -1;
  // With everything written as new no existing card is looked up, so the run adds a card even
  // beside one of the same period.
  if (FValinnat.SiirtoTapa == stKaikkiUusina) return;
  const QString oma = QString::number(OpeKortti);
  for (const TPikaHakuOsuma& h : Kauden)
    if (h.Nimi == oma) {
      T = h.Numero;
      return;
    }
  TVuDerovuTalk* talk = SelkarTalk();
  // An earlier card matters only to the way that writes on a change. T stays -1 here, so a
  // difference leads to a new card and the earlier one is left as it was.
  if (FValinnat.SiirtoTapa != stPaivitaTaiUusiJosMuutos || !talk || !FKanta) return;
  TPikaHakuOsumat aiemmat;
  talk->HaeKenttaHaku(FKanta->Nimi(),
                      QStringLiteral("K1=%B0% AND K8=") + TsLainattu(AsiakasNro()) + QStringLiteral(" AND (K3^V1=") +
                          QString::number(OpeKortti) + QStringLiteral(")"),
                      QStringLiteral("-V1"), aiemmat);
  if (!aiemmat.empty()) P = aiemmat.front().Numero;
}

void TTyomaaraSiirtoAjo::LisaaSiirtoViesti(const TOpettaja& Ope, int32_t T, const QString& Syy) {
  const QString toimenpide = T == -1 ? LocText(4145, QStringLiteral("Uusi kortti"))
                                     : LocText(10236, QStringLiteral("Kortin päivitys"));
  FRivit.push_back({Ope.LongCaption(), toimenpide, Syy});
}
