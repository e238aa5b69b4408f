/*
 * Prepares and saves the fee invoices of morning and afternoon activity, pupil by pupil. TeeLaskut
 * sets FHenkilo, from which HaeEsiTiedot and JakoTesti load the prices, the products and the split
 * flag; VerotonSumma then turns them into invoice rows through MaksuKetju and LisaaRivi. This
 * state belongs to one pupil and is used up by the calculation, so it has to be loaded again for
 * the next. Finished change sets wait in FValmiit until all pupils have been gone through, and are
 * saved only after any zero-fee pupils have been shown to the user.
 */
#include "registry/invoicing/LaskuApu.h"
#include "registry/invoicing/IPToimintaLaskuttaja.h"

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/invoicing/LaskuCliCommon.h"
#include "registry/national/siirto.h"
#include "session/CliTalk.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"

namespace {

// Date 0 means no date and gives an empty text instead of a formatted day zero.
QString IPPvm(TDateTime Pvm) { return Pvm == 0 ? QString() : FormatDateTime(QStringLiteral("dd.mm.yyyy"), Pvm); }

}  // namespace

// The two product objects are made once and refilled for each pupil. Without the tnimike base
// FTNimikeKortti stays null, and LueTuote then finds no product name, account or price.
TIPToimintaLaskuttaja::TIPToimintaLaskuttaja()
    : FApTNimike(std::make_unique<TTuoteNimike>()), FIpTNimike(std::make_unique<TTuoteNimike>()) {
  if (TClientKannat* kannat = ClientKannat()) {
    SetLaskutusKanta(kannat->FindRekByName(QStringLiteral("OppHenk")));
    if (TKanta* tn = kannat->FindRekByName(QStringLiteral("tnimike"))) FTNimikeKortti = tn->RekKorttiCreate();
  }
}

TIPToimintaLaskuttaja::~TIPToimintaLaskuttaja() = default;

// With TammervaNumerointi the caller's choice is overridden, which is why KalustaForm also hides
// the selection box.
void TIPToimintaLaskuttaja::AsetaAutoNrot(uint8_t Valinta) {
  TYleinenTyyppiLaskuttaja::AsetaAutoNrot(TammervaNumerointi() ? static_cast<uint8_t>(anLaskuJaViite) : Valinta);
}

void TIPToimintaLaskuttaja::KalustaForm() {
  TYleinenTyyppiLaskuttaja::KalustaForm();
  for (TCheckBox* b : {FEditRivitTaulukosta, FEditMaksuTaulu, FEditMaksuSuunnitelma})
    if (b) b->SetVisible(false);
  if (FEditAutoNrot && TammervaNumerointi()) FEditAutoNrot->SetVisible(false);
  if (FEditHinta) {
    FEditHinta->SetTop(ScaleByDpi(100));
    FEditHinta->SetLeft(ScaleByDpi(286));
  }
  // The invoice's itemisation text follows the billing period.
  auto kausi = [this](TObject*) {
    // The members are updated before the text is made, because ErittelyTeksti reads them and not
    // the form's fields. A missing field counts as no date.
    FAlkuPvm = FEditAlkuPvm ? FEditAlkuPvm->GetDataPvm() : 0;
    FLoppuPvm = FEditLoppuPvm ? FEditLoppuPvm->GetDataPvm() : 0;
    if (FEditErittely) FEditErittely->SetDataText(ErittelyTeksti());
  };
  if (FEditAlkuPvm) FEditAlkuPvm->OnLineExit = kausi;
  if (FEditLoppuPvm) FEditLoppuPvm->OnLineExit = kausi;
  // Called once directly so that the text is right before the user has left either date field.
  kausi(nullptr);
  if (FEditErittely) FEditErittely->EnableControl(false);
  // Each pair is tested by itself, so a missing control leaves only its own tab order unchanged.
  if (FEditHinta && FEditVero) FEditHinta->SetTabOrder(FEditVero->TabOrder() + 1);
  if (FEditLaskuTyyppi && FEditLoppuPvm) FEditLaskuTyyppi->SetTabOrder(FEditLoppuPvm->TabOrder() + 1);
  if (FEditYhteysTieto && FEditKoroton) FEditYhteysTieto->SetTabOrder(FEditKoroton->TabOrder() + 1);
}

QString TIPToimintaLaskuttaja::OppKentta(const QString& Lauseke) {
  return FCache->Get(QStringLiteral("OppHenk"), Lauseke, FHenkilo, 0);
}

// Fills Tuote from the product linked in field Kentta of the pupil's card. Hinta goes both in and
// out: a price already found is kept, and only 0 is replaced by the product's own price, so 0 with
// a product price of 95 gives 95, while 80 stays 80.
void TIPToimintaLaskuttaja::LueTuote(TTuoteNimike& Tuote, int32_t Kentta, int32_t Teksti, const QString& Oletus,
                                     double& Hinta) {
  Tuote.Clear();
  const QString k = QStringLiteral("K%1").arg(Kentta);
  Tuote.SeliteNimi = OppKentta(k + QStringLiteral("^L4"));
  bool ok = false;
  Tuote.Kortti = OppKentta(k + QStringLiteral("^K173")).trimmed().toInt(&ok);
  // Text that is not a number gives -1, so the product card is not read and LisaaRivi later stores
  // product 0.
  if (!ok) Tuote.Kortti = -1;
  double tuotteenHinta = 0;
  if (Tuote.Kortti > 0 && FTNimikeKortti && FTNimikeKortti->Read(Tuote.Kortti)) {
    Tuote.Nimi = FCache->Get(QStringLiteral("tnimike"), QStringLiteral("L2"), Tuote.Kortti, 0);
    Tuote.Tili = FTNimikeKortti->GetLink(30);
    Tuote.Korollinen = !FTNimikeKortti->Get(52).isEmpty();
    tuotteenHinta = laskuapu::Luku(FTNimikeKortti->GetText(40));
  }
  // The default text is used only when neither the card nor the product gave a name, so the
  // invoice row does not go out nameless.
  if (Tuote.SeliteNimi.isEmpty() && Tuote.Nimi.isEmpty()) Tuote.SeliteNimi = LocText(Teksti, Oletus);
  if (Hinta == 0) Hinta = tuotteenHinta;
}

// Loads one pupil's prices and language. FHenkilo must already be set, since each read goes
// through it.
void TIPToimintaLaskuttaja::HaeEsiTiedot() {
  FOppilas = FLaskutusKanta ? FLaskutusKanta->RekKorttiCreate() : nullptr;
  // A card that cannot be read is emptied, so the previous pupil's reductions cannot apply.
  // MaksuKetju then reads 0 from it and the fee becomes zero.
  if (FOppilas && !FOppilas->Read(FHenkilo)) FOppilas->Clear();
  FKoulu = OppKentta(QStringLiteral("K15[1]^V1")).trimmed().toInt();
  FApIpYhteisHinta = laskuapu::Luku(OppKentta(QStringLiteral("K1440")));
  FApHinta = 0;
  FIpHinta = 0;
  const bool tammerva = TammervaNumerointi();
  // The separate prices are read only when there is no joint price, and not at all with
  // TammervaNumerointi.
  if (!tammerva && FApIpYhteisHinta == 0) {
    FApHinta = laskuapu::Luku(OppKentta(QStringLiteral("K1404^K3")));
    FIpHinta = laskuapu::Luku(OppKentta(QStringLiteral("K1414^K3")));
  }
  // FHinta steps in as the joint price when the card has no price of its own. This comes before
  // LueTuote fills in product prices, so a non-zero FHinta wins over them.
  if (FApHinta + FIpHinta == 0 && FApIpYhteisHinta == 0) FApIpYhteisHinta = FHinta;
  // The mode chooses the language of the invoice texts: 2 for "sv" in either letter case, 1 for
  // anything else, an empty value included.
  FViiteMode = OppKentta(QStringLiteral("K43^K3")).trimmed().compare(QLatin1String("sv"), Qt::CaseInsensitive) == 0 ? 2 : 1;
  LueTuote(*FApTNimike, 1404, 9177, QStringLiteral("Aamupäivätoiminnan hinta"), FApHinta);
  LueTuote(*FIpTNimike, 1414, 9178, QStringLiteral("Iltapäivätoiminnan hinta"), FIpHinta);
}

// The invoice is split only when both products give a value in field 80 and the values differ: A
// and B split, while A and A, or A and an empty one, stay on one invoice. FHenkilo must be set
// first.
void TIPToimintaLaskuttaja::JakoTesti() {
  const QString ap = OppKentta(QStringLiteral("K1478^K80"));
  const QString ip = OppKentta(QStringLiteral("K8457^K80"));
  FJaaKahteenLaskuun = !ap.isEmpty() && !ip.isEmpty() && ap != ip;
}

// Applies the card's reductions one after another, each to what the previous one left. With 1422
// as 2, 1423 as 2 and 1424 as 10, a price of 200 goes to 100, then 50, then 45. Codes not named in
// a step leave the price as it is.
double TIPToimintaLaskuttaja::MaksuKetju(double P) {
  auto luku = [this](int32_t Kentta) {
    // Without a card each field counts as 0, and 0 in field 1422 makes the fee zero.
    return FOppilas ? RawStrToIntDef(FOppilas->Get(Kentta).trimmed(), 0) : 0;
  };
  switch (luku(1422)) {
    case 0:
    case 3: P = 0; break;
    case 2: P *= 0.5; break;
    case 4: P *= 0.75; break;
    default: break;
  }
  if (P > 0) {
    const int32_t luokka = luku(1423);
    if (luokka == 0)
      P = 0;
    else if (luokka == 2)
      P *= 0.5;
  }
  if (P > 0) P -= P * luku(1424) / 100;
  return P;
}

// True when the first or the last day of the billing period falls strictly between the two dates.
// A break from 15.3. to 15.4. covers the first day of a period of 1.4. to 30.4., so that fee is
// left out; a break of 10.4. to 20.4. inside the same period does not count.
bool TIPToimintaLaskuttaja::Keskeytetty(int32_t Alku, int32_t Loppu) {
  if (TammervaNumerointi() || !FOppilas) return false;
  auto pvm = [this](int32_t Kentta, bool& Ok) {
    const QByteArray d = FOppilas->Get(Kentta);
    if (d.isEmpty()) return TDateTime(0);
    const TDateTime t = PvmRawToDate(d, true);
    if (t == 0) Ok = false;
    return t;
  };
  bool ok = true;
  const TDateTime s = pvm(Alku, ok);
  const TDateTime e = pvm(Loppu, ok);
  // An empty date reads as 0 and lets the test go on, but a filled date that cannot be read ends
  // it, and the fee is billed.
  if (!ok) return false;
  return (s < FAlkuPvm && FAlkuPvm < e) || (s < FLoppuPvm && FLoppuPvm < e);
}

void TIPToimintaLaskuttaja::LisaaRivi(const QString& Selite, double Hinta, int32_t Tuote) {
  FCurrentOpp->EritSelite.Add(Selite);
  FCurrentOpp->EritHinta.Add(Hinta);
  // A row without a product holds 0: the invoice's product rows stay level
  // with its text rows when only a later row has a product.
  FCurrentOpp->EritTuote.Add(Tuote > 0 ? Tuote : 0);
}

// Adds the rows while computing and overwrites FApHinta and FIpHinta with the reduced prices, so a
// repeated call would reduce them again. For a split pupil with 80 and 60 and no reductions, the
// first call returns 80 and sets FAamuErikseen; the second returns 60 and leaves it false.
double TIPToimintaLaskuttaja::VerotonSumma(TMaksuSuunnitelmaOppilas* R) {
  if (R) FCurrentOpp = R;
  FAamuErikseen = false;
  if (!FCurrentOpp) return 0;
  // A joint price goes before the separate ones: one row without a product, with no check for
  // breaks and no split.
  if (FApIpYhteisHinta > 0) {
    const double maksu = MaksuKetju(FApIpYhteisHinta);
    LisaaRivi(LocText(4244, QStringLiteral("Iltapäivätoiminta"), FViiteMode), maksu, 0);
    return maksu;
  }
  double tulos = 0;
  if (FApHinta > 0 && !Keskeytetty(1447, 1448)) {
    FApHinta = MaksuKetju(FApHinta);
    LisaaRivi(FApTNimike->GetNimi(), FApHinta, FApTNimike->Kortti);
    tulos = FApHinta;
    if (FJaaKahteenLaskuun) {
      // The zeroed price makes the second call pass over the morning, and the cleared flag keeps
      // it from splitting again.
      FApHinta = 0;
      FJaaKahteenLaskuun = false;
      FAamuErikseen = true;
      return tulos;
    }
  }
  if (FIpHinta > 0 && !Keskeytetty(1449, 1450)) {
    FIpHinta = MaksuKetju(FIpHinta);
    LisaaRivi(FIpTNimike->GetNimi(), FIpHinta, FIpTNimike->Kortti);
    tulos += FIpHinta;
  }
  // A split pupil whose morning is not billed gets the afternoon on this
  // one invoice.
  FJaaKahteenLaskuun = false;
  return tulos;
}

// Runs the whole untaxed calculation, rows included, so it is not to be called after VerotonSumma
// for the same rows. An untaxed 45 at 10 % gives 49.5.
double TIPToimintaLaskuttaja::VerollinenSumma(TMaksuSuunnitelmaOppilas* Oppilas) {
  return RoundToDecimals(VerotonSumma(Oppilas) * (FVeroprosentti + 100) / 100, 2);
}

QString TIPToimintaLaskuttaja::ErittelyTeksti() {
  const QString alku = IPPvm(FAlkuPvm), loppu = IPPvm(FLoppuPvm);
  // Modes 1 and 2 use fixed texts in the pupil's language; any other value uses the program's own
  // language.
  if (FViiteMode == 1) return Format(QStringLiteral("Iltapäivätoiminnan lasku ajalta %s - %s."), {alku, loppu});
  if (FViiteMode == 2)
    return Format(QStringLiteral("Eftermiddagsverksamhetens faktura under tiden %s - %s."), {alku, loppu});
  return Format(LocText(4280, QStringLiteral("Iltapäivätoiminnan lasku ajalta %s - %s.")), {alku, loppu});
}

void TIPToimintaLaskuttaja::NaytaVaroitukset() {
  if (FWarnings.isEmpty()) return;
  ShowKorttiVirheet(LocText(6869, QStringLiteral("Seuraavia laskuja ei tehty koska hinnaksi olisi tullut 0€")),
                    LocText(6664, QStringLiteral("Oppilaan nimi")), LocText(6665, QStringLiteral("Oppilaan korttinumero")),
                    VaroitusKortti());
}

// Works in two passes: invoices are first built in memory for all pupils, then saved together.
// Nothing is sent to the server as an invoice before the user has seen the zero-fee list.
void TIPToimintaLaskuttaja::TeeLaskut() {
  NollaaAjo();
  FWarnings.clear();
  FValmiit.clear();
  LueViitePohja();
  if (!FKanta || !HaeLaskutettavat()) return;
  LueKoulunTiedot();
  if (FEditVero) FVeroprosentti = laskuapu::Luku(FEditVero->GetDataText());
  const bool tammerva = TammervaNumerointi();
  const int32_t tyyppi = FEditLaskuTyyppi ? FEditLaskuTyyppi->GetDataLink() : FLaskutyyppi;
  const QString kt = QStringLiteral("KoulunTiedot");
  for (const auto& e : FCardLista) {
    if (e->Kortti <= 0) continue;
    FHenkilo = e->Kortti;
    // Must follow the setting of FHenkilo and precede VerotonSumma, which consumes the prices
    // loaded here.
    HaeEsiTiedot();
    const QString koulunNimi = FCache->Get(kt, QStringLiteral("K2"), FKoulu, 0);
    const QString k20 = FCache->Get(kt, QStringLiteral("K20"), FKoulu, 0);
    const QString k21 = FCache->Get(kt, QStringLiteral("K21"), FKoulu, 0);
    const QString k4200 = FCache->Get(kt, QStringLiteral("K4200"), FKoulu, 0);
    const QString k4201 = FCache->Get(kt, QStringLiteral("K4201"), FKoulu, 0);
    FCurrentOpp = e.get();
    JakoTesti();
    // Copied because VerotonSumma clears the flag during the first round, while the loop still
    // needs to know that two rounds are allowed.
    const bool jaettu = FJaaKahteenLaskuun;
    for (int kierros = 0; kierros < (jaettu ? 2 : 1); ++kierros) {
      const double summa = VerotonSumma(e.get());
      // The morning went alone on the first invoice: the afternoon follows.
      const bool toinen = kierros == 0 && FAamuErikseen;
      QString nimi, lahi, posti;
      HaeNimiJaOsoite(QStringLiteral("OppHenk"), nimi, lahi, posti);
      if (summa > 0) {
        auto m = std::make_unique<TMuutokset>();
        m->SetKanta(FKanta);
        m->SetKortti(-1);
        m->AddMuutosPvm(2, FPvmNyt);
        laskuapu::Teksti(*m, 5, koulunNimi);
        laskuapu::Teksti(*m, 6, k20);
        laskuapu::Teksti(*m, 7, k21);
        laskuapu::Teksti(*m, 8, FPankki);
        laskuapu::Teksti(*m, 9, FTilinumero);
        m->AddMuutosLink(10, FHenkilo);
        laskuapu::Teksti(*m, 15, nimi);
        laskuapu::Teksti(*m, 16, lahi);
        laskuapu::Teksti(*m, 17, posti);
        if (FEraPaiva != 0) m->AddMuutosPvm(21, FEraPaiva);
        if (FAlkuPvm != 0) m->AddMuutosPvm(23, FAlkuPvm);
        if (FLoppuPvm != 0) m->AddMuutosPvm(24, FLoppuPvm);
        const QString nro = MaaritaLaskuNro(0);
        laskuapu::Teksti(*m, 25, nro);
        if (!nro.isEmpty()) FAnnetutNrot << nro;
        if (!tammerva) {
          const QString viite = MaaritaViiteNro();
          laskuapu::Teksti(*m, 26, viite);
          if (!viite.isEmpty()) FAnnetutViitteet << viite;
        }
        if (tyyppi > 0) m->AddMuutosLink(36, tyyppi);
        m->AddMuutosBoolean(38, true);
        m->AddMuutosDecimal(40, RoundToDecimals(summa, 2));
        // The tax is computed on the fee alone and FLaskutusLisa is added untaxed: 100 at 10 %
        // with an extra of 5 gives 115.
        m->AddMuutosDecimal(41, RoundToDecimals(summa * (FVeroprosentti + 100) / 100 + FLaskutusLisa, 2));
        laskuapu::Teksti(*m, 48, k4200);
        laskuapu::Teksti(*m, 49, k4201);
        m->AddMuutosDecimal(85, FLaskutusLisa);
        laskuapu::Teksti(*m, 90, FYhteysTieto);
        laskuapu::Teksti(*m, 220, FSaajanEOs);
        if (FSaajanEOper > 0) m->AddMuutosLink(221, FSaajanEOper);
        laskuapu::Multi(*m, 301, e->EritHinta.Data());
        laskuapu::Multi(*m, 302, e->EritSelite.Data());
        laskuapu::Multi(*m, 306, e->EritTuote.Data());
        if (FKoulu > 0) m->AddMuutos(150, IntToVarRaw(FKoulu), MuutosIgnore);
        laskuapu::Teksti(*m, 30, ErittelyTeksti());
        // The pupil's card number is kept beside the change set, since FHenkilo will have moved on
        // by the time of saving.
        FValmiit.emplace_back(std::move(m), FHenkilo);
      } else if (kierros == 0) {
        // A pupil billed on a first invoice is no zero-fee pupil.
        ++FVaroLkm;
        // The warning is a line of name and number parted by a comma. A name that itself has a
        // comma is quoted to stay one field: name A, B with card 12 gives "A, B",12.
        const QString n = nimi.contains(QLatin1Char(',')) ? QLatin1Char('"') + nimi + QLatin1Char('"') : nimi;
        LisaaVaroitus(n + QLatin1Char(',') + QString::number(FHenkilo));
      }
      // The rows are already in the change set. Left in place, the morning row would appear again
      // on the afternoon's invoice.
      e->ClearRivit();
      if (!toinen) break;
    }
  }
  NaytaVaroitukset();
  // With no warnings the saving starts without a question. If there are warnings and no finished
  // invoice, nothing is asked and nothing saved.
  bool tallenna = FWarnings.isEmpty();
  if (!tallenna && !FValmiit.empty())
    tallenna = AskYesNo(LocText(6666, QStringLiteral("Muodostetaanko laskut virheistä huolimatta?")) +
                            QStringLiteral("\r\n") +
                            LocText(6667, QStringLiteral("Virhelistan oppilaille ei muodosteta laskuja.")),
                        LocText(6668, QStringLiteral("Aamu- ja iltapäivätoiminnan laskut")), nullptr, 0, false,
                        FRekRuutu ? FRekRuutu->IsantaIkkuna() : nullptr) >= 0;
  if (tallenna) {
    for (auto& [m, oppilas] : FValmiit) {
      QString viesti;
      // The first pass left FHenkilo at the last pupil, so it is set back to this invoice's pupil
      // before the card is updated.
      FHenkilo = oppilas;
      const int32_t n = TallennaLasku(*m, viesti);
      // A refused invoice is listed under the pupil's name and its card is left unmarked; the rest
      // are still saved.
      if (n <= 0) {
        LisaaEpaonnistunut(FCache->Get(QStringLiteral("OppHenk"), QStringLiteral("K2&K3"), oppilas, 0), viesti);
        continue;
      }
      KirjaaLaskuKortille(FLaskutusKentta, n, false);
      TallennaKorttiMuutokset(0);
      LisaaLaskuNro(n);
    }
    FVaroLkm = 0;
    TarkistaTuplat();
    NaytaYhteenveto(FLaskujaKpl);
  }
  FValmiit.clear();
  FOppilas.reset();
  FCardLista.clear();
}
