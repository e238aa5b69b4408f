/*
 * Prices a student's examination registrations for one term and hands the rows to the base
 * invoicer. The form gives the term and the fees, and KokoaYoMaksut turns the registrations on the
 * student's card into parallel lists of descriptions, prices and products. VerotonSumma starts
 * that collection and stores the number of examinations, which ErittelyTeksti then prints, so the
 * sum has to be asked for before the text. The student is taken from FHenkilo throughout.
 */
#include "registry/invoicing/YtlLaskuttaja.h"

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/skctrls.h"
#include "controls/skctrlsEdit.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "platform/StrUtils.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/invoicing/LaskuApu.h"
#include "session/CliTalk.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

const QString kYtlOpp = QStringLiteral("OppHenk");

}  // namespace

TYtlLaskuttaja::TYtlLaskuttaja() {
  TClientKannat* kannat = ClientKannat();
  SetLaskutusKanta(kannat ? kannat->FindRekByName(kYtlOpp) : nullptr);
  FHinnat.SetDesimaalit(2);
}

TYtlLaskuttaja::~TYtlLaskuttaja() = default;

void TYtlLaskuttaja::KalustaForm() {
  TLaskuttaja::KalustaForm();
  if (FLaskuForm) FLaskuForm->TabErittely->SetTabVisible(false);
  // These choices would bring in rows from the plan or tables, while here the rows come from the
  // registrations.
  for (TCheckBox* b : {FEditMaksuSuunnitelma, FEditMaksuTaulu, FEditRivitTaulukosta})
    if (b) b->SetVisible(false);
  if (FEditErittely) FEditErittely->SetVisible(false);
  // The period moves up into the place of the hidden memo.
  for (TQuorPvmEdit* e : {FEditAlkuPvm, FEditLoppuPvm})
    if (e) {
      e->SetTop(e->Top() - ScaleByDpi(80));
      e->SetOrigTop(e->Top());
    }
  FEditKirjAika = LuoEdit(8, 180, 117, 0, LocText(4352, QStringLiteral("YTL kirjoitusaika")));
  FEditPerusMaksu = LuoNumEdit(130, 180, 117, 0, LocText(4351, QStringLiteral("YTL perusmaksu")));
  FEditKoeMaksu = LuoNumEdit(253, 180, 117, 0, LocText(4350, QStringLiteral("YTL koemaksu")));
  FEditKirjAika->SetData(KoulunKentta(209));
  FEditPerusMaksu->SetData(KoulunKentta(210));
  FEditKoeMaksu->SetData(KoulunKentta(211));
  // Fills in a default when the school's own field is empty; a stored fee is kept.
  if (FEditKoeMaksu->GetDataText().trimmed().isEmpty()) FEditKoeMaksu->SetDataText(QStringLiteral("24"));
  SovitaPerustiedot();
}

void TYtlLaskuttaja::LueForm() {
  TLaskuttaja::LueForm();
  if (FEditPerusMaksu) FPerusMaksu = laskuapu::Luku(FEditPerusMaksu->GetDataText());
  if (FEditKoeMaksu) FKoeMaksu = laskuapu::Luku(FEditKoeMaksu->GetDataText());
  // The term goes through the same check function as the terms on the student's card, so that both
  // sides are compared in the same form in KokoaYoMaksut.
  FKirjAika = FEditKirjAika ? TYoUtils::CheckYoTutkintokerta(Trim(FEditKirjAika->GetDataText())) : QString();
}

bool TYtlLaskuttaja::TarkistaTiedot() {
  // The base fee is not required, since a base fee of 0 just leaves its row out. If both the term
  // and the examination fee are missing, the term is reported.
  if (FKoeMaksu > 0 && !FKirjAika.isEmpty()) return true;
  ShowMessageBox(FKirjAika.isEmpty() ? LocText(4273, QStringLiteral("Kirjoitusaika puuttuu."))
                                     : LocText(4272, QStringLiteral("Koemaksu puuttuu.")),
                 LocText(4326, QStringLiteral("Laskua ei muodostettu")), MB_OK);
  return false;
}

QString TYtlLaskuttaja::LaskunTunnus() { return LocText(4255, QStringLiteral("YTL")); }

double TYtlLaskuttaja::TuotteenHinta(int32_t Tuote) {
  if (Tuote <= 0) return 0;
  return laskuapu::Luku(FCache->Get(QStringLiteral("tnimike"), QStringLiteral("K40"), Tuote, 0));
}

void TYtlLaskuttaja::LisaaYoRivi(const QString& Selite, double Hinta, int32_t Tuote, double& Summa) {
  // The three lists are filled together so that the same position in each means the same invoice
  // row; adding to one alone would shift products against prices.
  FSelitteet.Add(Selite);
  FHinnat.Add(Hinta);
  FTuotteet.Add(Tuote);
  Summa += Hinta;
}

// Collects the rows of the student in FHenkilo from scratch, sets Summa to their total without the
// surcharge and returns the number of examinations. Everything is cleared first, so a card that
// cannot be read gives 0 and none of the previous student's rows.
int32_t TYtlLaskuttaja::KokoaYoMaksut(double& Summa) {
  Summa = 0;
  FSelitteet.Clear();
  FHinnat.Clear();
  FTuotteet.Clear();
  FRiviSelite.clear();
  FRiviVeroton.clear();
  FRiviTuote.clear();
  // The card object is created once and reused for the following students; Read loads the current
  // one.
  if (!FOppKortti && FLaskutusKanta) FOppKortti = FLaskutusKanta->RekKorttiCreate();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!FOppKortti || !talk || !FOppKortti->Read(FHenkilo)) return 0;
  TRekKortti& k = *FOppKortti;
  FYoMulti.GetFromKortti(&k);
  const TIntegerArray koulut = MultiLinkitTaulukoksi(k.Get(15));
  const bool osallistuminen = k.GetBoolean(416);
  const bool uusiminen = k.GetBoolean(417);
  const bool yksityinen = !k.Get(9371).isEmpty();

  TClientOikeudet* o = talk->Oikeudet();
  // The user's own school comes first, then the first school on the student's card, and at last 1.
  // Its fields decide the products below.
  int32_t koulu = o && o->KouluIdx() > 0 ? o->KouluIdx() : (koulut.empty() ? 0 : koulut.front());
  if (koulu <= 0) koulu = 1;
  const QString kt = QStringLiteral("KoulunTiedot");
  auto tuote = [&](int32_t Kentta) { return VarRawToInt(talk->GetField(kt, koulu, Kentta)); };
  const int32_t oletus = tuote(475);
  // A product of the school gives the price; without one the typed fee.
  auto maksu = [&](int32_t Kentta, double Kirjoitettu, int32_t& Tuote) {
    Tuote = tuote(Kentta);
    if (Tuote <= 0) {
      Tuote = oletus;
      return Kirjoitettu;
    }
    // With 24 typed, a product priced 30 gives 30. A product without a price gives 24 but stays on
    // the row, and with no product at all the row gets 24 and the default product.
    const double h = TuotteenHinta(Tuote);
    return h != 0 ? h : Kirjoitettu;
  };
  int32_t koeTuote = 0, perusTuote = 0;
  const double koeMaksu = maksu(495, FKoeMaksu, koeTuote);
  const double perusMaksu = maksu(496, FPerusMaksu, perusTuote);
  // Stays 0 for other students, which makes the checks for a positive product below skip the
  // private-student rows.
  const int32_t yksKoeTuote = yksityinen ? tuote(213) : 0;
  const int32_t yksPerusTuote = yksityinen ? tuote(212) : 0;
  const int32_t osallTuote = tuote(497);
  const int32_t uusimTuote = tuote(498);

  int32_t lkm = 0;
  for (int32_t r = 1; r <= FYoMulti.RowCount(); ++r) {
    FYoMulti.SetCurrentRow(r);
    // Passes over registrations of other terms and those marked to be left out of invoicing.
    if (TYoUtils::CheckYoTutkintokerta(FYoMulti.GetFieldText(0)) != FKirjAika || FYoMulti.GetFieldBoolean(3)) continue;
    // The fees charged once per term are added with the first registration that counts, so a
    // student without any gets no rows. With a base fee of 14, an examination fee of 24 and three
    // subjects, the sum is 14 + 3 * 24 = 86.
    if (lkm == 0) {
      if (perusMaksu > 0)
        LisaaYoRivi(LocText(4258, QStringLiteral("YTL perusmaksu %s")).replace(QStringLiteral("%s"), FKirjAika),
                    perusMaksu, perusTuote, Summa);
      if (yksPerusTuote > 0)
        LisaaYoRivi(LocText(8728, QStringLiteral("Yksityisoppilaan perusmaksu %s")).replace(QStringLiteral("%s"), FKirjAika),
                    TuotteenHinta(yksPerusTuote), yksPerusTuote, Summa);
      if (osallistuminen)
        LisaaYoRivi(LocText(6662, QStringLiteral("YTL osallistumismaksu %s")).replace(QStringLiteral("%s"), FKirjAika),
                    TuotteenHinta(osallTuote), osallTuote, Summa);
      if (uusiminen)
        LisaaYoRivi(LocText(6663, QStringLiteral("YTL uusimismaksu %s")).replace(QStringLiteral("%s"), FKirjAika),
                    TuotteenHinta(uusimTuote), uusimTuote, Summa);
    }
    ++lkm;
    const QString aine = FCache->Get(QStringLiteral("yoaine"), QStringLiteral("L2&L3"), FYoMulti.GetFieldLink(1), 0);
    LisaaYoRivi(aine, koeMaksu, koeTuote, Summa);
    if (yksKoeTuote > 0)
      LisaaYoRivi(LocText(8729, QStringLiteral("Yksityisoppilaan koemaksu")) + u' ' + aine, TuotteenHinta(yksKoeTuote),
                  yksKoeTuote, Summa);
    // The exemption fee is an amount on the registration itself, so its row has no product.
    if (const double erivapaus = FYoMulti.GetFieldDecimal(2); erivapaus != 0)
      LisaaYoRivi(LocText(9483, QStringLiteral("Erivapausmaksu")) + u' ' + aine, erivapaus, 0, Summa);
  }
  // Copied to the row fields at the end, where they replace the empty values set at the start.
  FRiviSelite = FSelitteet.Data();
  FRiviVeroton = FHinnat.Data();
  FRiviTuote = FTuotteet.Data();
  return lkm;
}

// Each call collects the rows again and updates FKoeLkm. Without examinations the result is 0, so
// the surcharge is not billed alone; with a surcharge of 5 and fees of 86 it is 91.
double TYtlLaskuttaja::VerotonSumma(TMaksuSuunnitelmaOppilas*) {
  double summa = 0;
  FKoeLkm = KokoaYoMaksut(summa);
  return FKoeLkm > 0 ? RoundToDecimals(FLaskutusLisa + summa, 2) : 0;
}

QString TYtlLaskuttaja::ErittelyTeksti() {
  QString t = LocText(4349, QStringLiteral("Ylioppilaskirjoitukset")) + u' ' + FKirjAika + QStringLiteral(", ") +
              Format(LocText(4348, QStringLiteral("perusmaksu ja %d koetta.")), {FKoeLkm});
  TVuDerovuTalk* talk = SelkarTalk();
  if (talk && IsYesText(RawToStr(talk->GetField(kYtlOpp, FHenkilo, 9371))))
    t += u' ' + LocText(8984, QStringLiteral("Lisäksi yksityisopiskelijan maksut oppilaitokselle."));
  return t;
}
