/*
 * Invoices students for the courses and other teaching that fall in the billing period, and on
 * request for the rows of the price table. TeeLaskut handles one student at a time: HaeEsiTiedot
 * loads the card, KokoaKurssiRivit gathers rows into FLaskuOppilas, VerotonSumma turns the
 * gathered totals into the fee, TeeLasku saves the invoice and MerkitseKurssit links the study
 * records to it. These steps talk through members such as FHenkilo, FKurssiHinta and FKurssiMaara,
 * so their order matters. The table's further rounds become invoices of their own afterwards.
 */
#include "registry/invoicing/LaskuApu.h"
#include "registry/invoicing/KurssiLaskuttaja.h"

#include <algorithm>
#include <cmath>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/ComCtrls.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "record/ArvCacheBase.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "registry/grades/CliArv.h"
#include "registry/invoicing/LaskuCliCommon.h"
#include "session/CliTalk.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"

namespace {

// A date of the billing period's rules: 0 when empty.
bool KurssiPaivalla(TDateTime Pvm) { return Pvm > 0; }

}  // namespace

TKurssiLaskuttaja::TKurssiLaskuttaja() {
  // Without the register FTyyppiRek stays null and TyyppiHinta answers 0 for every type.
  if (TClientKannat* kannat = ClientKannat())
    if (TKanta* tyypit = kannat->FindRekByName(QStringLiteral("kurtype"))) FTyyppiRek = tyypit->RekKorttiCreate();
}

TKurssiLaskuttaja::~TKurssiLaskuttaja() = default;

void TKurssiLaskuttaja::AsetaAutoNrot(uint8_t Valinta) {
  // Under automatic numbering the argument is overridden, so the anEi that KalustaForm passes
  // still ends as anLaskuJaViite. FAutoNumerointi must therefore be set before the call.
  TYleinenTyyppiLaskuttaja::AsetaAutoNrot(FAutoNumerointi ? static_cast<uint8_t>(anLaskuJaViite) : Valinta);
}

void TKurssiLaskuttaja::KalustaForm() {
  TYleinenTyyppiLaskuttaja::KalustaForm();
  for (TCheckBox* b : {FEditTallennaLasku, FEditMaksuTaulu, FEditMaksuSuunnitelma})
    if (b) b->SetVisible(false);
  FTallennaRekKortille = true;
  // Numbers by year and school unless the school numbers by hand.
  const int32_t numerointi = RawStrToIntDef(KoulunKentta(479).trimmed(), 0);
  // An empty or unreadable setting counts as 0 and so means automatic numbering.
  FAutoNumerointi = numerointi == 0 || numerointi == 1;
  if (FAutoNumerointi) AsetaAutoNrot(anEi);
  if (FEditAutoNrot) FEditAutoNrot->SetVisible(!FAutoNumerointi);
  // Whatever text the setting holds, it lets Laskutettava accept courses that already carry an
  // invoice.
  FIgnoreVanhaLasku = !KoulunKentta(486).isEmpty();
  if (FEditHinta) {
    const double oletus = laskuapu::Luku(RawToStr(KoulunKentta(455)));
    // A missing or zero default price is replaced by 25.
    FEditHinta->SetData(FloatToRawStr(oletus != 0 ? oletus : 25));
  }
  if (FEditRivitTaulukosta) {
    FEditRivitTaulukosta->SetCaption(LocText(4246, QStringLiteral("Huomioi myös maksutaulukko")));
    // The longer caption up to the account box beside it.
    FEditRivitTaulukosta->SetWidth(ScaleByDpi(182));
  }
  if (FEditVero && FEditHinta) FEditVero->SetLeft(FEditHinta->Left() + FEditHinta->Width() + ScaleByDpi(7));
}

void TKurssiLaskuttaja::LueForm() {
  TYleinenTyyppiLaskuttaja::LueForm();
  // ErittelyTeksti puts this text first on the invoice, provided that fewer than two students are
  // listed.
  FViite = FEditErittely ? FEditErittely->GetDataText() : QString();
  FLaskuNrot.clear();
  FTammervaLaskuNro = 0;
}

void TKurssiLaskuttaja::HaeEsiTiedot() {
  // A fresh object for FHenkilo, which the caller must have set; the row lists thus start empty
  // for the student.
  FLaskuOppilas = std::make_unique<TKurssiLaskuOppilas>();
  FLaskuOppilas->Kortti = FHenkilo;
  FLaskuOppilas->RekKanta = FLaskutusKanta;
  FOppilasKortti = FLaskutusKanta ? FLaskutusKanta->RekKorttiCreate() : nullptr;
  // A card that cannot be read is emptied, so the fields below read as blank.
  if (FOppilasKortti && !FOppilasKortti->Read(FHenkilo)) FOppilasKortti->Clear();
  const QString kanta = FLaskutusKanta ? FLaskutusKanta->Nimi() : QStringLiteral("OppHenk");
  FLaskuOppilas->Koulu = FCache->Get(kanta, QStringLiteral("K15[1]^V1"), FHenkilo, 0).trimmed().toInt();
  if (FOppilasKortti) {
    // The invoices listed here are the ones that VerotonSumma counts against the student's
    // ceiling.
    FLaskuOppilas->Laskut2.SetData(FOppilasKortti->Get(360));
    FLaskuOppilas->LaskutusPvm = FOppilasKortti->Get(361);
    FPerheAlennusPros = RawStrToIntDef(FOppilasKortti->Get(293).trimmed(), 0);
  }
  // With no date on the card, 1 January 1900 stands in, so that the search for earlier invoices in
  // VerotonSumma reaches back far enough to leave none out in practice.
  FLaskutusPvm = FLaskuOppilas->LaskutusPvm.isEmpty() ? EncodeDate(1900, 1, 1)
                                                       : PvmRawToDate(FLaskuOppilas->LaskutusPvm, true);
  if (FLaskuOppilas->LaskutusPvm.isEmpty()) FLaskuOppilas->LaskutusPvm = DateToPvmRaw(FLaskutusPvm);
  FAsKieli = HenkilonKieli(FHenkilo);
}

void TKurssiLaskuttaja::VapautaEsiTiedot() {
  FLaskuOppilas.reset();
  FOppilasKortti.reset();
}

// ---------------------------------------------------------------------------
// Prices

bool TKurssiLaskuttaja::Laskutettava(TCustomSuoritus& S) {
  // A course qualifies by its dates, its grade, its single completion and its type; a record with
  // neither a start nor a completion date cannot be placed in a period and is refused.
  const TDateTime alku = S.AloitusPvm();
  const TDateTime valmis = S.Pvm();
  if (!KurssiPaivalla(alku) && !KurssiPaivalla(valmis)) return false;
  const int32_t arvosana = S.GetArvosana();
  TCustomArvoSanat* arvosanat = ArvosanaCache();
  if (arvosana <= 0 || !arvosanat || !arvosanat->HuomioiKurssilaskutus(arvosana) || S.GetOvLaskettu()) return false;
  if (S.GetSuoritusLkm() != 1) return false;
  // Three ways to belong to the period. For 1 to 31 March: started by the 31st and not completed,
  // even if begun in January; started before the 31st and completed on it or later; or completed
  // between the 1st and the 31st.
  const bool kesken = alku > 0 && !KurssiPaivalla(valmis) && alku <= FLoppuPvm;
  const bool yli = KurssiPaivalla(alku) && alku < FLoppuPvm && valmis >= FLoppuPvm;
  const bool kaudella = KurssiPaivalla(valmis) && valmis >= FAlkuPvm && valmis <= FLoppuPvm;
  if (!kesken && !yli && !kaudella) return false;
  if (S.GetLasku() > 0 && !FIgnoreVanhaLasku) return false;
  const int32_t tyyppi = S.GetTyyppi();
  // A type can opt out of billing through its field 82; a record without a type is accepted.
  return tyyppi <= 0 || !IsYesText(FCache->Get(QStringLiteral("kurtype"), QStringLiteral("K82"), tyyppi, 0));
}

double TKurssiLaskuttaja::TyyppiHinta(int32_t Tyyppi, double Tunnit, int32_t Minuutit, QString& Kesto) {
  // The price is that of the longest listed duration not exceeding the lesson's length. With
  // durations 30, 45 and 60 and a length of 50 minutes, the row of 45 is chosen and Kesto becomes
  // "45 min.". The rows need not be sorted, and of equal durations the first wins.
  Kesto.clear();
  FKestoMulti.SetData(QByteArray());
  FHintaMulti.SetData(QByteArray());
  if (Tyyppi > 0 && FTyyppiRek) {
    // Cards are cached as raw data by type number. A failed read is stored as empty data, so it is
    // not tried again during the run.
    auto it = FTyypit.find(Tyyppi);
    if (it == FTyypit.end()) {
      QByteArray data;
      if (FTyyppiRek->Read(Tyyppi)) data = FTyyppiRek->Data();
      it = FTyypit.emplace(Tyyppi, data).first;
    }
    if (!it->second.isEmpty()) {
      FTyyppiRek->SetData(it->second);
      FKestoMulti.SetData(FTyyppiRek->Get(120));
      FHintaMulti.SetData(FTyyppiRek->Get(121));
    }
  }
  if (FKestoMulti.Count() == 0) return 0;
  // Duration rows can only have come from FTyyppiRek, so it is not null here and still holds this
  // type's card. RivinKerroin reads the flag set here, so the price must be fetched before the
  // factor.
  FAleSallittu = RawIsYesText(FTyyppiRek->Get(83));
  // Hours take precedence over minutes: 0.75 hours gives 45, whatever Minuutit says.
  const int64_t pituus = Tunnit > 0 ? std::llround(Tunnit * 60) : Minuutit;
  int32_t paras = 0;
  for (int32_t r = 1; r <= FKestoMulti.Count(); ++r) {
    const double kesto = FKestoMulti.GetRivi(r);
    if (kesto <= static_cast<double>(pituus) && (paras == 0 || kesto > FKestoMulti.GetRivi(paras))) paras = r;
  }
  // A lesson shorter than the shortest duration has no price; the caller then falls back on other
  // sources or the default.
  if (paras == 0) return 0;
  const double kesto = FKestoMulti.GetRivi(paras);
  if (kesto > 0) Kesto = FloatToStr(kesto) + QLatin1Char(' ') + LocText(4245, QStringLiteral("min."), FAsKieli);
  return FHintaMulti.GetRivi(paras);
}

TRekKortti* TKurssiLaskuttaja::KurssiKortti(int32_t Kurssi) {
  if (!FKurssiRek) {
    TClientKannat* kannat = ClientKannat();
    TKanta* kurssit = kannat ? kannat->FindRekByName(QStringLiteral("Kurssit")) : nullptr;
    if (!kurssit) return nullptr;
    FKurssiRek = kurssit->RekKorttiCreate();
  }
  // One card object serves all courses and is refilled from the cache, so the returned pointer
  // shows this course only until the next call. A course that could not be read gives nullptr.
  auto it = FKurssit.find(Kurssi);
  if (it == FKurssit.end()) {
    QByteArray data;
    if (FKurssiRek->Read(Kurssi)) data = FKurssiRek->Data();
    it = FKurssit.emplace(Kurssi, data).first;
  }
  if (it->second.isEmpty()) return nullptr;
  FKurssiRek->SetData(it->second);
  return FKurssiRek.get();
}

double TKurssiLaskuttaja::RivinKerroin(int32_t Tuote) {
  // Without a product the form's VAT rate applies, 24 giving 1.24, and the discount flag is left
  // as it is.
  if (Tuote <= 0) return 1 + FVeroprosentti / 100;
  // Besides returning the factor, this decides whether Sisaralennus may reduce the row: both the
  // course type and the product must allow it. It therefore has to run before Sisaralennus.
  FHuomioiPerheAle = FAleSallittu && IsYesText(FCache->Get(QStringLiteral("tnimike"), QStringLiteral("K51"), Tuote, 0));
  return AlvKerroin(0, Tuote);
}

double TKurssiLaskuttaja::Sisaralennus(double Hinta, QString& Huomautus) {
  Huomautus.clear();
  if (!FHuomioiPerheAle || FPerheAlennusPros <= 0) return Hinta;
  Huomautus = QStringLiteral(" (") + LocText(4247, QStringLiteral("Sisaralennus"), FAsKieli) + QLatin1Char(' ') +
              QString::number(FPerheAlennusPros) + QStringLiteral("%)");
  // The permission is used up by one row, so that a following row without a product does not
  // inherit it. For example 80 with a discount of 10 % becomes 72 and the note names the
  // percentage.
  FHuomioiPerheAle = false;
  return Hinta * (1 - FPerheAlennusPros / 100.0);
}

void TKurssiLaskuttaja::LisaaRivi(int32_t Kurssi, const QString& Selite, double Hinta, double Verollinen,
                                  int32_t Tuote) {
  TKurssiLaskuOppilas* o = FLaskuOppilas.get();
  // The five lists grow together, so row r means the same charge in each of them. Hinta is without
  // VAT and Verollinen with it.
  o->Kurssit.Add(Kurssi);
  o->EritSelite.Add(Selite);
  o->EritHinta.Add(Hinta);
  o->EritVeroHinta.Add(Verollinen);
  o->EritTuote.Add(Tuote);
}

void TKurssiLaskuttaja::KokoaKurssiRivit() {
  TKurssiLaskuOppilas* o = FLaskuOppilas.get();
  // The totals are per student and start from zero: FKurssiHinta sums the priced rows and
  // FKurssiMaara the extent of the unpriced courses.
  FKurssiMaara = MurtoZero();
  FKurssiHinta = 0;
  FAleSallittu = true;
  FForceLasku = false;
  if (FRivitTaulukosta) {
    KokoaRivit(o);
    // The table's rows come first and open the total. The course list is then filled with zeros to
    // the same length, since otherwise the course numbers added later would stand beside the wrong
    // rows.
    for (int32_t r = 1; r <= o->EritHinta.Count(); ++r) FKurssiHinta += o->EritHinta.GetRivi(r);
    // Rows from the table call for an invoice even when the fee comes to 0.
    FForceLasku = o->EritHinta.Count() > 0;
    // The table's rows are no courses.
    while (o->Kurssit.Count() < o->EritHinta.Count()) o->Kurssit.Add(0);
  }
  TClientKannat* kannat = ClientKannat();
  TKanta* suorKanta = kannat ? kannat->FindRekByName(QStringLiteral("OppSuor")) : nullptr;
  std::unique_ptr<TRekKortti> suor = suorKanta ? suorKanta->RekKorttiCreate() : nullptr;
  // The student's curriculum carries the student's overrides of the courses.
  std::unique_ptr<TOpsi> opsi = suorKanta ? std::make_unique<TOpsi>(suorKanta->RekKorttiCreate()) : nullptr;
  try {
    if (opsi && !opsi->SetKorttiNum(FHenkilo)) opsi.reset();
  } catch (const Exception&) {
    opsi.reset();  // an unreadable curriculum overrides nothing
  }
  if (suor && suor->Read(FHenkilo)) {
    TCustomSuoritus s;
    QByteArray pala;
    for (int32_t kurssi = suor->GetFirst(pala); kurssi > 0; kurssi = suor->GetNext(pala)) {
      s.SetArvPala(pala);
      if (!Laskutettava(s)) continue;
      TRekKortti* kk = KurssiKortti(kurssi);
      // The price is sought in order until one is not 0: the student's curriculum, the record's
      // own copy of the course, the course card, the type's price by duration, and last the
      // product's price.
      double hinta = opsi ? laskuapu::Luku(opsi->GetOverrideKurssiFieldText(kurssi, 172)) : 0;
      // The record's own copy of the course, for a course outside the tree.
      if (hinta == 0) hinta = laskuapu::Luku(s.GetOverrideKurssiFieldText(172));
      if (hinta == 0 && kk) hinta = laskuapu::Luku(kk->GetText(172));
      QString kesto;
      int32_t tuote = 0;
      if (hinta == 0) {
        hinta = TyyppiHinta(s.GetTyyppi(), s.GetTuntimaara(), 0, kesto);
        // When the course has no price of its own, this product goes before the one on the course
        // card, which is used if none is found here.
        tuote = KoulutusohjelmanTuote(o);
      }
      if (tuote == 0 && kk) tuote = kk->GetLink(173);
      if (hinta == 0 && tuote > 0) hinta = laskuapu::Luku(FCache->Get(QStringLiteral("tnimike"), QStringLiteral("K40"), tuote, 0));
      QString nimi;
      // With the value 2 the row is named after the subject on the course card. If that gives
      // nothing, or with another value, the record's course name is used and then the card's.
      if (RawStrToIntDef(KoulunKentta(485).trimmed(), 0) == 2) {
        const int32_t aine = kk ? kk->GetLink(50) : 0;
        if (aine > 0) nimi = FCache->Get(QStringLiteral("ainekoodit"), QStringLiteral("L2"), aine, FAsKieli);
      }
      if (nimi.isEmpty()) nimi = s.GetKurssiNimi();
      if (nimi.isEmpty() && kk) nimi = kk->GetText(2);
      // The factor is taken before the discount because RivinKerroin sets the flag that
      // Sisaralennus reads; the VAT price is then reckoned from the reduced price.
      const double kerroin = RivinKerroin(tuote);
      QString huomautus;
      hinta = Sisaralennus(hinta, huomautus);
      QString selite;
      if (hinta > 0) {
        FKurssiHinta += hinta;
        selite = nimi + (kesto.isEmpty() ? QString() : QStringLiteral(", ") + kesto) + huomautus;
      } else {
        const TMurtoLuku ov = s.GetOpareita();
        // An unpriced course adds its extent instead of money. Extents of 1 and 0.5 make 1.5,
        // which VerotonSumma multiplies by FHinta: at 25 that is 37.50.
        FKurssiMaara = MurtoPlus(FKurssiMaara, ov);
        selite = nimi + QStringLiteral(", ") + FloatToStr(MurtoToFloat(ov)) + QLatin1Char(' ') +
                 LocText(150, QStringLiteral("ov"), FAsKieli);
      }
      if (hinta == 0) hinta = FHinta;
      LisaaRivi(kurssi, selite, hinta, hinta * kerroin, tuote);
    }
  }
  if (FOppilasKortti) {
    // The card has two blocks of the same layout, ten fields apart, and both are billed alike.
    MuutMaksut(*FOppilasKortti, 2140);
    MuutMaksut(*FOppilasKortti, 2150);
  }
  // The surcharge is given with VAT, so the net price is divided out: 5 at a factor of 1.25 is 4.
  // It is kept out of FKurssiHinta because TeeLasku adds it to the invoice total separately.
  if (FLaskutusLisa > 0)
    LisaaRivi(0, LocText(4358, QStringLiteral("Laskutuslisä"), FAsKieli), FLaskutusLisa / AlvKerroin(0, FLasLisaTuote),
              FLaskutusLisa, FLasLisaTuote);
}

void TKurssiLaskuttaja::MuutMaksut(TRekKortti& Oppilas, int32_t Alku) {
  TLinkMulti aineet, tyypit;
  TIntegerMulti minuutit;
  TPvmMulti alut, loput;
  // The block holds parallel lists counted from Alku: subjects, minutes, starts and ends in the
  // first four fields and types in the sixth. For 2140 these are 2140 to 2143 and 2145.
  aineet.SetData(Oppilas.Get(Alku));
  minuutit.SetData(Oppilas.Get(Alku + 1));
  alut.SetData(Oppilas.Get(Alku + 2));
  loput.SetData(Oppilas.Get(Alku + 3));
  tyypit.SetData(Oppilas.Get(Alku + 5));
  for (int32_t r = 1; r <= alut.Count(); ++r) {
    const TDateTime a = alut.GetRivi(r);
    const TDateTime l = loput.GetRivi(r);
    // The same idea as in Laskutettava: still open and begun before the period's end, running past
    // that end, or finished within the period.
    const bool avoin = !KurssiPaivalla(l) && a < FLoppuPvm;
    const bool yli = KurssiPaivalla(a) && a < FLoppuPvm && l >= FLoppuPvm;
    const bool kaudella = KurssiPaivalla(l) && l >= FAlkuPvm && l <= FLoppuPvm;
    if (!avoin && !yli && !kaudella) continue;
    QString kesto;
    // These rows have no hours, so the 0 makes TyyppiHinta go by the minutes.
    double hinta = TyyppiHinta(tyypit.GetRivi(r), 0, minuutit.GetRivi(r), kesto);
    const int32_t tuote = KoulutusohjelmanTuote(FLaskuOppilas.get());
    const QString nimi = FCache->Get(QStringLiteral("ainekoodit"), QStringLiteral("L2"), aineet.GetRivi(r), FAsKieli);
    const double kerroin = RivinKerroin(tuote);
    QString huomautus;
    hinta = Sisaralennus(hinta, huomautus);
    FKurssiHinta += hinta;
    const QString selite = nimi + (kesto.isEmpty() ? QString() : QStringLiteral(", ") + kesto) + huomautus;
    if (hinta == 0) hinta = FHinta;
    LisaaRivi(0, selite, hinta, hinta * kerroin, tuote);
  }
}

double TKurssiLaskuttaja::VerotonSumma(TMaksuSuunnitelmaOppilas*) {
  // The parameter is not used: the fee comes from the totals that KokoaKurssiRivit left for
  // FHenkilo, so that method must have run for the same student.
  double maksu = FHinta * MurtoToFloat(FKurssiMaara) + FKurssiHinta;
  const QString kanta = FLaskutusKanta ? FLaskutusKanta->Nimi() : QStringLiteral("OppHenk");
  double katto = laskuapu::Luku(FCache->Get(kanta, QStringLiteral("K15[1]^K454"), FHenkilo, 0));
  const int32_t luokka = FOppilasKortti ? RawStrToIntDef(FOppilasKortti->Get(365).trimmed(), 0) : 0;
  const bool tammerva = TammervaNumerointi();
  // Fee class 3 is free of charge, and so is a missing class under TammervaNumerointi.
  if (luokka == 3 || (luokka == 0 && tammerva)) maksu = 0;
  // Class 2 halves the fee and the ceiling alike: a fee of 300 under a ceiling of 200 becomes 150
  // under 100, so 100 is charged.
  if (luokka == 2) {
    maksu /= 2;
    katto /= 2;
  }
  // A ceiling of 0 means no limit, except under TammervaNumerointi, where it brings the fee down
  // to 0.
  if ((tammerva || katto != 0) && maksu > 0) {
    TPikaHakuOsumat osumat;
    if (TVuDerovuTalk* talk = SelkarTalk())
      talk->HaeHaku(QStringLiteral("laskutus"),
                    QStringLiteral("K10^V1=\"%1\" AND K36^V1=\"%2\" AND K2>=\"%3\"")
                        .arg(FHenkilo)
                        .arg(FTyyppiNum)
                        .arg(FormatDateTime(QStringLiteral("dd.mm.yyyy"), FLaskutusPvm)),
                    QStringLiteral("K40"), osumat);
    for (const TPikaHakuOsuma& h : osumat) {
      // Earlier invoices use up the ceiling by their net sum, but only those listed on the
      // student's card. With a ceiling of 200 and 150 already invoiced, 50 remains, and a fee of
      // 80 is cut to 50.
      if (FLaskuOppilas && FLaskuOppilas->Laskut2.FindRivi(h.Numero) > 0) katto -= laskuapu::Luku(h.Nimi);
      if (katto <= 0) {
        maksu = 0;
        break;
      }
    }
    if (maksu > katto) maksu = katto;
  }
  return maksu;
}

QString TKurssiLaskuttaja::ErittelyTeksti() {
  QString t;
  // The free text is meant for one person's invoice, so it is left out when several students are
  // billed together.
  if (FCardLista.size() < 2 && !FViite.isEmpty()) t = FViite + QStringLiteral("\r\n");
  t += Format(LocText(4356, QStringLiteral("Kurssimaksut ajalta %s - %s."), FAsKieli),
              {FormatDateTime(QStringLiteral("dd.mm.yyyy"), FAlkuPvm), FormatDateTime(QStringLiteral("dd.mm.yyyy"), FLoppuPvm)});
  const double maara = MurtoToFloat(FKurssiMaara);
  // The number of courses is told when no row had a price of its own; otherwise it would not
  // explain the sum.
  if (FKurssiHinta == 0 && maara > 0)
    t += QStringLiteral("\r\n") +
         Format(LocText(4355, QStringLiteral("Yhteensä %s kurssia.")), {FormatFloat(QStringLiteral("0.0"), maara)});
  return t;
}

// ---------------------------------------------------------------------------
// The run

int32_t TKurssiLaskuttaja::TeeLasku(double Summa) {
  TKurssiLaskuOppilas* o = FLaskuOppilas.get();
  TMuutokset m;
  m.SetKanta(FKanta);
  m.SetKortti(-1);
  m.AddMuutosPvm(2, FPvmNyt);
  laskuapu::Teksti(m, 5, FKoulunNimi);
  laskuapu::Teksti(m, 6, FKoulu20);
  laskuapu::Teksti(m, 7, FKoulu21);
  laskuapu::Teksti(m, 8, FPankki);
  laskuapu::Teksti(m, 9, FTilinumero);
  if (FHenkilo > 0) m.AddMuutosLink(10, FHenkilo);
  QString nimi, lahi, posti;
  HaeNimiJaOsoite(QStringLiteral("opphenk"), nimi, lahi, posti);
  laskuapu::Teksti(m, 15, nimi);
  laskuapu::Teksti(m, 16, lahi);
  laskuapu::Teksti(m, 17, posti);
  if (FEraPaiva != 0) m.AddMuutosPvm(21, FEraPaiva);
  QString nro, viite;
  // Three ways to number: by school without a reference, by school with the year code and six
  // digits (17 becomes 000017 behind the code), or from the common series. In the last two the
  // reference is asked for after the number.
  if (TammervaNumerointi()) {
    nro = MaaritaLaskuNro(o->Koulu);
  } else if (FAutoNumerointi) {
    nro = MaaritaLaskuNro(o->Koulu).rightJustified(6, QLatin1Char('0'));
    nro.prepend(FVuosiKoodi);
    viite = MaaritaViiteNro();
  } else {
    nro = MaaritaLaskuNro(0);
    viite = MaaritaViiteNro();
  }
  laskuapu::Teksti(m, 25, nro);
  laskuapu::Teksti(m, 26, viite);
  if (FAlkuPvm != 0) m.AddMuutosPvm(23, FAlkuPvm);
  if (FLoppuPvm != 0) m.AddMuutosPvm(24, FLoppuPvm);
  const int32_t tyyppi = FEditLaskuTyyppi ? FEditLaskuTyyppi->GetDataLink() : FLaskutyyppi;
  if (tyyppi > 0) m.AddMuutosLink(36, tyyppi);
  m.AddMuutosBoolean(38, true);
  m.AddMuutosDecimal(40, RoundToDecimals(Summa, 2));
  // The surcharge already includes VAT and is added last: 100 at 24 % with a surcharge of 5 gives
  // 129.
  m.AddMuutosDecimal(41, RoundToDecimals(Summa * (FVeroprosentti + 100) / 100 + FLaskutusLisa, 2));
  // A negative sum can come from the table's rows and is marked on the invoice.
  if (Summa < 0) m.AddMuutosBoolean(52, true);
  m.AddMuutosDecimal(85, FLaskutusLisa);
  laskuapu::Teksti(m, 90, FYhteysTieto);
  // The row lists are written whole and stay parallel, so a course number of 0 still holds the
  // place of a row that is no course.
  laskuapu::Multi(m, 100, o->Kurssit.Data());
  laskuapu::Multi(m, 302, o->EritSelite.Data());
  laskuapu::Multi(m, 301, o->EritHinta.Data());
  laskuapu::Multi(m, 305, o->EritVeroHinta.Data());
  laskuapu::Multi(m, 306, o->EritTuote.Data());
  laskuapu::Teksti(m, 30, ErittelyTeksti());
  QString viesti;
  const int32_t n = TallennaLasku(m, viesti);
  // Nothing has been noted on the student's card at this point, so a refused invoice leaves no
  // trace there.
  if (n <= 0) {
    LisaaEpaonnistunut(nimi.isEmpty() ? QString::number(FHenkilo) : nimi, viesti);
    return 0;
  }
  if (!nro.isEmpty()) FAnnetutNrot << nro;
  if (!viite.isEmpty()) FAnnetutViitteet << viite;
  LisaaLaskuNro(n);
  KirjaaLaskuKortille(FLaskutusKentta, n, false);
  // Field 2032 takes the table's billing marks as they stand after this invoice; TeeLaskut saves
  // them with the other changes to the card.
  if (FRivitTaulukosta) LisaaKorttiMuutos(2032, o->Laskut.Data(), true);
  return n;
}

void TKurssiLaskuttaja::MerkitseKurssit(int32_t Lasku) {
  TKurssiLaskuOppilas* o = FLaskuOppilas.get();
  // A student who got no invoice keeps the courses' earlier links.
  if (Lasku <= 0 || o->Kurssit.FilledCount() == 0) return;
  TClientKannat* kannat = ClientKannat();
  TKanta* suorKanta = kannat ? kannat->FindRekByName(QStringLiteral("OppSuor")) : nullptr;
  std::unique_ptr<TRekKortti> suor = suorKanta ? suorKanta->RekKorttiCreate() : nullptr;
  // The study card is read again, so the link is put into the records as they are now and not as
  // they were when the rows were gathered.
  if (!suor || !suor->Read(FHenkilo)) return;
  TMuutokset m;
  m.SetKanta(suorKanta);
  m.SetKortti(FHenkilo);
  TCustomSuoritus s;
  for (int32_t r = 1; r <= o->Kurssit.Count(); ++r) {
    const int32_t kurssi = o->Kurssit.GetRivi(r);
    // Rows with course 0 come from the table, the other teaching or the surcharge and have no
    // study record to link.
    if (kurssi <= 0) continue;
    const QByteArray pala = suor->Get(kurssi);
    if (pala.isEmpty()) continue;
    s.SetArvPala(pala);
    s.SetLasku(Lasku);
    m.AddMuutos(kurssi, s.ArvPala(), MuutosIgnore);
  }
  if (m.Count() > 0 && m.Save(false) == 0) m.NaytaViestit();
}

void TKurssiLaskuttaja::TeeLaskut() {
  NollaaAjo();
  LueViitePohja();
  if (!TarkistaTiedot()) return;
  if (!FLaskutusKanta) SetLaskutusKanta(ClientKannat() ? ClientKannat()->FindRekByName(QStringLiteral("OppHenk")) : nullptr);
  LueKoulunTiedot();
  FLasLisaTuote = RawStrToIntDef(KoulunKentta(472).trimmed(), 0);
  // The rate on the form is read after the school's data, so it is the one used in the run.
  if (FEditVero) FVeroprosentti = laskuapu::Luku(FEditVero->GetDataText());
  if (!FKanta) {
    ShowMessageBox(LocText(0, QStringLiteral("Laskutus-rekisteriä ei ole, joten laskuja ei voi muodostaa.")),
                   LocText(4328, QStringLiteral("Laskujen siirto")), MB_OK | MB_ICONERROR);
    return;
  }
  if (!HaeLaskutettavat()) return;
  FVaroLkm = 0;
  FTallennaRekKortille = true;
  // The caches last for one run, so that prices edited between two runs are noticed.
  FTyypit.clear();
  FKurssit.clear();
  for (const std::unique_ptr<TMaksuSuunnitelmaOppilas>& e : FCardLista) {
    if (e->Kortti <= 0) continue;
    // A discount permission left over from the previous student must not reach this one's first
    // row.
    FHuomioiPerheAle = false;
    FHenkilo = e->Kortti;
    FPoimintaPvmt.clear();
    HaeEsiTiedot();
    KokoaKurssiRivit();
    const double summa = VerotonSumma(FLaskuOppilas.get());
    int32_t lasku = 0;
    // A fee of 0 gives a warning instead of an invoice unless the table supplied rows.
    if (summa > 0 || FForceLasku)
      lasku = TeeLasku(summa);
    else
      ++FVaroLkm;
    // This needs the course list and so comes before the list is emptied. A result of 0 makes it
    // do nothing.
    MerkitseKurssit(lasku);
    // An invoice's courses are not listed again on the table's invoices.
    FLaskuOppilas->Kurssit.SetData(QByteArray());
    // Nothing the table gave is marked billed when its invoice was refused.
    const bool kesken = (summa > 0 || FForceLasku) && lasku == 0;
    // Each successful KokoaRivit supplies the next round of the table, and false ends the loop. A
    // failed first invoice skips the rounds altogether.
    while (!kesken && FRivitTaulukosta && KokoaRivit(FLaskuOppilas.get())) {
      // The base class's sum is named explicitly, because this class's own VerotonSumma would
      // charge the course totals again.
      const double rivit = TYleinenLaskuttaja::VerotonSumma(FLaskuOppilas.get());
      if (rivit == 0) {
        // A round whose rows sum to 0 is passed over without an invoice, and the loop goes on to
        // the next one.
        FLaskuOppilas->OhitaKierros();
        continue;
      }
      if (TeeLasku(rivit) == 0) break;
    }
    if (!kesken && FLaskujaKpl > 0) TallennaKorttiMuutokset(0);
    // Changes still waiting, for instance after a refused invoice, are dropped here so that they
    // are not written to the next student's card.
    FMuutosData.clear();
    VapautaEsiTiedot();
  }
  TarkistaTuplat();
  NaytaYhteenveto(FLaskujaKpl);
  FCardLista.clear();
}
