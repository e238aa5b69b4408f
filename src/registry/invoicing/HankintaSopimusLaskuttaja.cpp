/*
 * Turns a list of billed students into one invoice per paying party instead of one per student.
 * Both runs work in the same stages: the students' rows are gathered under TMaksajaResurssi
 * entries, each entry is written into a change set and saved, and the saved card numbers are
 * carried back to the students' cards. LaskuKortti, filled when an invoice is saved, and
 * OppKortit, which names the students behind a party, tie the stages together. The last stage
 * reads both the student list and the party list, so neither may be emptied before it has run.
 */
#include "registry/invoicing/HankintaSopimusLaskuttaja.h"

#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/skctrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "controls/skctrlsLookup.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "record/muutokset.h"
#include "registry/invoicing/LaskuApu.h"
#include "session/CliTalk.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// Gives null when there is no ClientKannat or it knows no OppHenk base, so callers test the result
// before they read or update student cards.
TKanta* RyhmaOppHenk() {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->FindRekByName(QStringLiteral("OppHenk")) : nullptr;
}

// The untaxed and taxed sums of a party's rows.
struct TRyhmaSummat {
  double Veroton = 0;
  double Verollinen = 0;
};

// Every student's card gets the invoices that carry it, once per time the
// party listed the student, and its billed plan dates; a student with no
// billed date keeps its card as it was. The plan dates stay unbilled for a
// student on an invoice the server refused.
void RyhmaKirjaaOppilaille(const std::vector<std::unique_ptr<TMaksuSuunnitelmaOppilas>>& Oppilaat,
                           const std::vector<std::unique_ptr<TMaksajaResurssi>>& Osapuolet,
                           const std::vector<int32_t>& Epaonnistuneet) {
  TKanta* opp = RyhmaOppHenk();
  if (!opp) return;
  for (const auto& e : Oppilaat) {
    for (const auto& p : Osapuolet) {
      // A refused invoice has no card number above 0 and is passed over; a student shared by a
      // refused and a saved party still gets the saved one.
      if (p->LaskuKortti <= 0) continue;
      // LisaaKierros adds a student once per round, so two rounds on invoice 501 put 501 twice
      // into Laskut2.
      for (int32_t k : p->OppKortit)
        if (k == e->Kortti) e->Laskut2.Add(p->LaskuKortti);
    }
    if (e->Laskut.FilledCount() == 0) continue;
    // One refusal among a student's parties is enough to hold back field 2032. Field 360 is
    // decided separately and still lists the invoices that went through.
    const bool epaonnistui =
        std::find(Epaonnistuneet.begin(), Epaonnistuneet.end(), e->Kortti) != Epaonnistuneet.end();
    TMuutokset om;
    om.SetKanta(opp);
    om.SetKortti(e->Kortti);
    if (!epaonnistui) om.AddMuutos(2032, e->Laskut.Data(), MuutosIgnore);
    if (e->Laskut2.FilledCount() > 0) om.AddMuutos(360, e->Laskut2.Data(), MuutosIgnore);
    // An empty change set is not sent. A failed save shows its messages and the loop goes on to
    // the next student.
    if (om.Count() > 0 && om.Save(false) == 0) om.NaytaViestit();
  }
}

// The sums of a party's rows: untaxed as they stand, taxed by each row's
// account and product.
template <class F>
TRyhmaSummat RyhmanSummat(const TMaksajaResurssi& P, F Kerroin) {
  // Rows count from 1, and the same index picks the price, the account and the product, so the
  // three columns must stay level. Rows of 100 with factor 1.2 and 50 with factor 1 give 150
  // untaxed and 170 taxed.
  TRyhmaSummat s;
  for (int32_t i = 1; i <= P.EritHinta.Count(); ++i) {
    s.Veroton += P.EritHinta.GetRivi(i);
    s.Verollinen += P.EritHinta.GetRivi(i) * Kerroin(P.EritTili.GetRivi(i), P.EritTuote.GetRivi(i));
  }
  return s;
}

// A text of the invoice card; Pakota records an empty one too.
void RyhmaTeksti(TMuutokset& M, int32_t Kentta, const QString& T, bool Pakota) {
  if (Pakota)
    M.AddMuutos(Kentta, StrToRaw(TrimRight(T)), MuutosIgnore);
  else
    laskuapu::Teksti(M, Kentta, T);
}

// The counterpart of RyhmaTeksti for multi-row data: with Pakota the column goes into the change
// set as it stands, even without rows.
void RyhmaMulti(TMuutokset& M, int32_t Kentta, const QByteArray& Data, bool Pakota) {
  if (Pakota)
    M.AddMuutos(Kentta, Data, MuutosIgnore);
  else
    laskuapu::Multi(M, Kentta, Data);
}

// A party's rows: prices, texts, accounts, cost centres, products, the
// accounting codes, unit prices and quantities.
void RyhmaRivit(TMuutokset& M, const TMaksajaResurssi& P, bool Pakota) {
  // The columns are parallel: row n of each describes the same invoice row. Both runs write their
  // rows through here, so a new column has to be added to this list to reach either kind of
  // invoice.
  RyhmaMulti(M, 301, P.EritHinta.Data(), Pakota);
  RyhmaMulti(M, 305, P.EritVeroHinta.Data(), Pakota);
  RyhmaMulti(M, 302, P.EritSelite.Data(), Pakota);
  RyhmaMulti(M, 300, P.EritTili.Data(), Pakota);
  RyhmaMulti(M, 304, P.EritKP.Data(), Pakota);
  RyhmaMulti(M, 306, P.EritTuote.Data(), Pakota);
  RyhmaMulti(M, 240, P.EritTun1.Data(), Pakota);
  RyhmaMulti(M, 241, P.EritTun2.Data(), Pakota);
  RyhmaMulti(M, 242, P.EritTun3.Data(), Pakota);
  RyhmaMulti(M, 307, P.EritAhinta.Data(), Pakota);
  RyhmaMulti(M, 308, P.EritKpl.Data(), Pakota);
}

}  // namespace

// ---------------------------------------------------------------------------
// THankintaSopimusLaskuttaja

void THankintaSopimusLaskuttaja::HaeSaaja() {
  // Cleared first so that members not set below, such as YTunnus, do not keep the previous
  // contract's value. Name and addresses come through the first entry of field 15, account and
  // bank one step further through field 42.
  FSaaja.Clear();
  FSaaja.Nimi = Lue(QStringLiteral("K15[1]^K2"));
  FSaaja.Lahiosoite = Lue(QStringLiteral("K15[1]^K20"));
  FSaaja.Postiosoite = Lue(QStringLiteral("K15[1]^K21"));
  FSaaja.Tili = Lue(QStringLiteral("K15[1]^K42^K4"));
  FSaaja.Pankki = Lue(QStringLiteral("K15[1]^K42^K3"));
}

void THankintaSopimusLaskuttaja::HaeMaksaja() {
  // Account and bank are left empty here. TeeLaskut puts each payer's own details over these
  // values for the time of writing that payer's invoice.
  FMaksaja.Clear();
  FMaksaja.Nimi = Lue(QStringLiteral("K65^K2"));
  FMaksaja.Lahiosoite = Lue(QStringLiteral("K65^K8"));
  FMaksaja.Postiosoite = Lue(QStringLiteral("K65^K9"));
}

// Divides the students' rows among the payers, then saves one invoice per payer and updates the
// cards last. The zero check is made once for the run, before any invoice exists, and not payer by
// payer.
void THankintaSopimusLaskuttaja::TeeLaskut() {
  NollaaAjo();
  FTallennaRekKortille = true;
  FMaksajat.clear();
  TKanta* opp = RyhmaOppHenk();
  // FOppKor is open only while JaaMaksajille divides the rows, and null when the base is not
  // found.
  FOppKor = opp ? opp->RekKorttiCreate() : nullptr;
  for (const auto& e : FCardLista) JaaMaksajille(e.get());
  FOppKor.reset();

  TMaksuSuunnitelmaOppilas* viimeinen = FCardLista.empty() ? nullptr : FCardLista.back().get();
  double veroton = VerotonSumma(viimeinen);
  // A negative sum is raised to zero unless FSalliNollaSumma is set: -50 and -60 both become 0,
  // and the run stops with the message. With FSalliNollaSumma they stay as they are, and only a
  // total of exactly 0 stops the run.
  if (veroton <= 0 && !FSalliNollaSumma) veroton = 0;
  double verollinen = VerollinenSumma(viimeinen);
  if (verollinen <= 0 && !FSalliNollaSumma) verollinen = 0;
  if (veroton + verollinen == 0) {
    ShowMessageBox(LocText(4309, QStringLiteral("Laskua ei tehty koska summaksi olisi tullut nolla.")),
                   LocText(4326, QStringLiteral("Laskua ei muodostettu")), MB_OK);
    FMaksajat.clear();
    return;
  }
  LueViitePohja();
  const int32_t taTili = RivinTaTili(viimeinen);
  const int32_t laskuTyyppi = FEditLaskuTyyppi ? FEditLaskuTyyppi->GetDataLink() : 0;
  // An empty or non-numeric answer becomes 0, which leaves link 57 out of the invoices.
  const int32_t vastaava = FCache->Get(FLaskutusKanta ? FLaskutusKanta->Nimi() : QString(),
                                       QStringLiteral("K65[1]^V1"), FHenkilo, 0)
                               .trimmed()
                               .toInt();
  // Tells an empty field from a typed zero: a 0 is still written to field 61, an empty field
  // writes nothing.
  const bool budjetti = FEditBudjettiKausi && !FEditBudjettiKausi->GetDataText().trimmed().isEmpty();
  std::vector<int32_t> epaonnistuneet;
  TMuutokset m;
  const auto kerroin = [this](int32_t Tili, int32_t Tuote) { return AlvKerroin(Tili, Tuote); };
  for (const auto& p : FMaksajat) {
    // A payer whose rows come to nothing still gets its invoice, without
    // the sums.
    const TRyhmaSummat s = RyhmanSummat(*p, kerroin);
    // One change set serves all payers. Without the clearing, a field left out for this payer
    // would keep the previous payer's value. Card -1 stands for a new card, whose number
    // TallennaLasku returns.
    m.Clear();
    m.SetKanta(FKanta);
    m.SetKortti(-1);
    // FMaksaja carries this payer's details while KirjoitaSaaja and KirjoitaMaksaja write the
    // parties. The copy is put back right after them, so the contract's own payer is intact for
    // the next round and after the run.
    const TLaskuHenkilo maksaja = FMaksaja;
    FMaksaja.Nimi = p->Nimi;
    FMaksaja.Lahiosoite = p->Henkilo.Lahiosoite;
    FMaksaja.Postiosoite = p->Henkilo.Postiosoite;
    FMaksaja.Tili = p->Henkilo.Tili;
    KirjoitaSaaja(m);
    // Link 10 is written only for a payer that is not a company and has a card.
    if (!p->Yritys && p->Kortti > 0) m.AddMuutosLink(10, p->Kortti);
    if (taTili > 0) m.AddMuutosLink(12, taTili);
    laskuapu::Teksti(m, 13, FSaaja.YTunnus);
    KirjoitaMaksaja(m);
    FMaksaja = maksaja;
    const QString nro = MaaritaLaskuNro(0);
    const QString viite = MaaritaViiteNro();
    laskuapu::Teksti(m, 25, nro);
    laskuapu::Teksti(m, 26, viite);
    laskuapu::Teksti(m, 47, FSopimusviite);
    if (laskuTyyppi > 0) m.AddMuutosLink(36, laskuTyyppi);
    m.AddMuutosBoolean(38, true);
    // Only positive sums are written here, whereas the employer run writes negative ones too.
    if (s.Veroton > 0) m.AddMuutosDecimal(40, s.Veroton);
    if (s.Verollinen > 0) m.AddMuutosDecimal(41, s.Verollinen);
    laskuapu::Teksti(m, 45, FEditMaksuKausiKK ? FEditMaksuKausiKK->GetDataText() : QString());
    if (vastaava > 0) m.AddMuutosLink(57, vastaava);
    if (FHenkilo > 0) m.AddMuutosLink(59, FHenkilo);
    if (budjetti) m.AddMuutosDecimal(61, laskuapu::Luku(FEditBudjettiKausi->GetData()));
    laskuapu::Multi(m, 80, p->OTOpp.Data());
    laskuapu::Multi(m, 81, p->OTVeroton.Data());
    laskuapu::Multi(m, 82, p->OTVerollinen.Data());
    m.AddMuutosDecimal(85, FLaskutusLisa);
    laskuapu::Teksti(m, 30, ErittelyTeksti());
    RyhmaRivit(m, *p, false);
    QString viesti;
    p->LaskuKortti = TallennaLasku(m, viesti);
    // The refusal is reported under the payer's name, and all the students behind it are
    // remembered so that their plan dates stay unbilled. The remaining payers are still invoiced.
    if (p->LaskuKortti <= 0) {
      LisaaEpaonnistunut(p->Nimi, viesti);
      epaonnistuneet.insert(epaonnistuneet.end(), p->OppKortit.begin(), p->OppKortit.end());
      continue;
    }
    // The numbers are noted as given only after a successful save, so a refused invoice adds
    // nothing to these lists.
    if (!nro.isEmpty()) FAnnetutNrot << nro;
    if (!viite.isEmpty()) FAnnetutViitteet << viite;
    KirjaaLaskuKortille(FLaskutusKentta, p->LaskuKortti, false);
    LisaaLaskuNro(p->LaskuKortti);
  }
  NaytaYhteenveto(FLaskujaKpl);
  RyhmaKirjaaOppilaille(FCardLista, FMaksajat, epaonnistuneet);
  FCardLista.clear();
  // With Kopioi checked, the price rows are cleared before the card's changes are saved and
  // FHenkilo keeps its card. Otherwise FHenkilo is set to -1, but only once
  // TallennaKorttiMuutokset has run.
  const bool sailyta = FLaskuForm && FLaskuForm->Kopioi->Checked();
  if (sailyta)
    for (TCaptionControl* c : {static_cast<TCaptionControl*>(FEditVerotonHintaMulti),
                               static_cast<TCaptionControl*>(FEditVerollinenHintaMulti)})
      if (c) c->Clear();
  TallennaKorttiMuutokset(0);
  if (sailyta)
    TyhjennaSailytettaessa();
  else
    FHenkilo = -1;
  FMaksajat.clear();
}

// ---------------------------------------------------------------------------
// TKoulutuskorvausLaskuttaja

void TKoulutuskorvausLaskuttaja::KalustaForm() {
  // The base class has to place the controls first; the loop below only shifts what it finds in
  // the frame.
  TOppHenkOpsoLaskuttaja::KalustaForm();
  // The recipients are the employers: the payer's row comes first.
  TGroupBox* g = FLaskuForm->LaskuFrame;
  for (int i = 0; i < g->ControlCount(); ++i)
    if (auto* c = dynamic_cast<TCaptionControl*>(g->Controls(i))) {
      // The distance is scaled by the screen's DPI. OrigTop is set to the new position as well, so
      // the stored place agrees with the shown one.
      c->SetTop(c->Top() - ScaleByDpi(80));
      c->SetOrigTop(c->Top());
    }
}

// The recipient changes from invoice to invoice and is read from the employer's card in
// LisaaKierros, so the form has no single recipient to show. The casts give the list one pointer
// type, and a null field is skipped.
void TKoulutuskorvausLaskuttaja::AsetaSaajaKentat() {
  for (TCaptionControl* c : {static_cast<TCaptionControl*>(FEditSaaja), static_cast<TCaptionControl*>(FEditSaajaLahi),
                             static_cast<TCaptionControl*>(FEditSaajaPosti),
                             static_cast<TCaptionControl*>(FEditSaajanTili),
                             static_cast<TCaptionControl*>(FEditSaajanPankki),
                             static_cast<TCaptionControl*>(FEditSaajaHaku),
                             static_cast<TCaptionControl*>(FEditSaajaLahiHaku),
                             static_cast<TCaptionControl*>(FEditSaajaPostiHaku),
                             static_cast<TCaptionControl*>(FEditSaajaTiliHaku),
                             static_cast<TCaptionControl*>(FEditSaajaPankkiHaku)})
    if (c) c->SetVisible(false);
}

// Finds the employer's entry or adds an empty one, so students of the same employer share one
// invoice. The entries are held by pointer: the returned address stays valid while FSaajat grows,
// until the list is cleared. Invoices follow the order in which employers were first met.
TMaksajaResurssi* TKoulutuskorvausLaskuttaja::Tyonantaja(int32_t Kortti) {
  for (const auto& s : FSaajat)
    if (s->Kortti == Kortti) return s.get();
  auto s = std::make_unique<TMaksajaResurssi>();
  s->Kortti = Kortti;
  FSaajat.push_back(std::move(s));
  return FSaajat.back().get();
}

// Appends one collected round of student O to employer T: the employer's details, the rows, and
// the student's running totals. T->Kortti must be set beforehand, as the details are fetched by
// it.
void TKoulutuskorvausLaskuttaja::LisaaKierros(TMaksajaResurssi* T, TMaksuSuunnitelmaOppilas* O, const QString& Nimi) {
  // Without a session the rows are still gathered, and the employer's details stay as they were.
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    const QString tp = QStringLiteral("tyossaopp");
    T->Nimi = talk->GetFieldText(tp, T->Kortti, 2);
    T->Henkilo.Nimi = T->Nimi;
    T->Henkilo.Lahiosoite = talk->GetFieldText(tp, T->Kortti, 8);
    T->Henkilo.Postiosoite = talk->GetFieldText(tp, T->Kortti, 9);
    const int32_t pankki = VarRawToInt(talk->GetField(tp, T->Kortti, 7));
    // With no bank link above 0 the account is the employer card's own field 132; otherwise it
    // comes from the linked pankit card.
    T->Henkilo.Tili = pankki < 1 ? talk->GetFieldText(tp, T->Kortti, 132)
                                 : FCache->Get(QStringLiteral("pankit"), QStringLiteral("K4"), pankki, 0);
    T->Henkilo.Pankki = talk->GetFieldText(tp, T->Kortti, 130);
  }
  T->OppKortit.push_back(O->Kortti);
  for (int32_t r = 1; r <= O->EritHinta.Count(); ++r) {
    const double veroton = O->EritHinta.GetRivi(r);
    const double verollinen = veroton * AlvKerroin(O->EritTili.GetRivi(r), O->EritTuote.GetRivi(r));
    // Each column gets exactly one value per source row, zero or empty ones included. Skipping one
    // would shift the later rows of that column against the others.
    T->EritHinta.Add(veroton);
    T->EritVeroHinta.Add(verollinen);
    T->EritSelite.Add((Nimi + QLatin1Char(' ') + O->EritSelite.GetRivi(r)).trimmed());
    T->EritTili.Add(O->EritTili.GetRivi(r));
    T->EritKP.Add(O->EritKP.GetRivi(r));
    T->EritTuote.Add(O->EritTuote.GetRivi(r));
    T->EritTun1.Add(O->EritTun1.GetRivi(r));
    T->EritTun2.Add(O->EritTun2.GetRivi(r));
    T->EritTun3.Add(O->EritTun3.GetRivi(r));
    T->EritKpl.Add(O->EritKpl.GetRivi(r));
    T->EritAhinta.Add(O->EritAhinta.GetRivi(r));
    // The OT columns hold one line per student, not per row. A student not found yet gets a new
    // line, and later rows are added to it.
    const int32_t rivi = T->OTOpp.FindRivi(O->Kortti);
    if (rivi <= 0) {
      T->OTOpp.Add(O->Kortti);
      T->OTVeroton.Add(veroton);
      T->OTVerollinen.Add(verollinen);
      continue;
    }
    TRahaMulti v, vl;
    for (int32_t k = 1; k <= T->OTOpp.Count(); ++k) {
      v.Add(T->OTVeroton.GetRivi(k) + (k == rivi ? veroton : 0));
      vl.Add(T->OTVerollinen.GetRivi(k) + (k == rivi ? verollinen : 0));
    }
    T->OTVeroton.SetData(v.Data());
    T->OTVerollinen.SetData(vl.Data());
  }
}

// Gathers all students under their employers first and invoices afterwards, since an employer's
// rows are complete only when the last student has been read.
void TKoulutuskorvausLaskuttaja::TeeLaskut() {
  NollaaAjo();
  FTallennaRekKortille = true;
  FVeroprosentti = laskuapu::Luku(FEditVero ? FEditVero->GetData() : QByteArray());
  LueViitePohja();
  FSaajat.clear();
  FIlmanTyonantajaa.clear();
  TKanta* opp = RyhmaOppHenk();
  std::unique_ptr<TRekKortti> kortti = opp ? opp->RekKorttiCreate() : nullptr;
  for (const auto& e : FCardLista) {
    if (!kortti || !kortti->Read(e->Kortti)) continue;
    // Untrimmed: only the row text made of it is trimmed.
    const QString nimi = kortti->GetText(2) + QLatin1Char(' ') + kortti->GetText(3);
    // Field 1950 is asked only when 9215 gives no card number above 0. A student with neither is
    // listed by name, or by card number when the name is blank, and is not billed.
    int32_t tyonantaja = VarRawToInt(kortti->Get(9215));
    if (tyonantaja <= 0) tyonantaja = VarRawToInt(kortti->Get(1950));
    if (tyonantaja <= 0) {
      FIlmanTyonantajaa << (nimi.trimmed().isEmpty() ? QString::number(e->Kortti) : nimi.trimmed());
      continue;
    }
    if (!e->RekKanta) e->RekKanta = FLaskutusKanta;
    // Emptied so that one student's dates do not carry over to the next. Each true answer from
    // KokoaRivit is then one round, added to the same employer.
    FPoimintaPvmt.clear();
    while (KokoaRivit(e.get())) LisaaKierros(Tyonantaja(tyonantaja), e.get(), nimi);
  }
  kortti.reset();

  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  // Without a session or its rights the number is 0, and field 150 is left out.
  const int32_t koulu = o ? o->KouluIdx() : 0;
  const int32_t taTili = FEditTaTili ? FEditTaTili->GetDataLink() : 0;
  const int32_t laskuTyyppi = FEditLaskuTyyppi ? FEditLaskuTyyppi->GetDataLink() : 0;
  std::vector<int32_t> epaonnistuneet;
  TMuutokset m;
  const auto kerroin = [this](int32_t Tili, int32_t Tuote) { return AlvKerroin(Tili, Tuote); };
  for (const auto& s : FSaajat) {
    // Every employer gets its invoice, one whose rows come to nothing
    // without the sums. The texts and rows are recorded also when empty
    // (the account only when given).
    const TRyhmaSummat summat = RyhmanSummat(*s, kerroin);
    m.Clear();
    m.SetKanta(FKanta);
    m.SetKortti(-1);
    m.AddMuutosPvm(2, FPvmNyt);
    RyhmaTeksti(m, 5, s->Henkilo.Nimi, true);
    RyhmaTeksti(m, 6, s->Henkilo.Lahiosoite, true);
    RyhmaTeksti(m, 7, s->Henkilo.Postiosoite, true);
    RyhmaTeksti(m, 8, s->Henkilo.Pankki, true);
    m.AddMuutos(9, StrToRaw(TrimRight(s->Henkilo.Tili)), QByteArray());
    // FMaksaja is the same on all these invoices; unlike in the payer run, only the recipient
    // changes.
    RyhmaTeksti(m, 11, FMaksaja.Tili, true);
    if (taTili > 0) m.AddMuutosLink(12, taTili);
    RyhmaTeksti(m, 15, FMaksaja.Nimi, true);
    RyhmaTeksti(m, 16, FMaksaja.Lahiosoite, true);
    RyhmaTeksti(m, 17, FMaksaja.Postiosoite, true);
    if (FEraPaiva != 0) m.AddMuutosPvm(21, FEraPaiva);
    if (FAlkuPvm != 0) m.AddMuutosPvm(23, FAlkuPvm);
    if (FLoppuPvm != 0) m.AddMuutosPvm(24, FLoppuPvm);
    const QString nro = MaaritaLaskuNro(0);
    const QString viite = MaaritaViiteNro();
    RyhmaTeksti(m, 25, nro, true);
    RyhmaTeksti(m, 26, viite, true);
    if (laskuTyyppi > 0) m.AddMuutosLink(36, laskuTyyppi);
    m.AddMuutosBoolean(38, true);
    // Negative sums are written as they are, and a taxed sum below zero also sets field 52: rows
    // of 100 and -150 give -50 untaxed. A sum of exactly 0 writes no field.
    if (summat.Veroton != 0) m.AddMuutosDecimal(40, summat.Veroton);
    if (summat.Verollinen != 0) m.AddMuutosDecimal(41, summat.Verollinen);
    if (summat.Verollinen < 0) m.AddMuutosBoolean(52, true);
    RyhmaMulti(m, 80, s->OTOpp.Data(), true);
    RyhmaMulti(m, 81, s->OTVeroton.Data(), true);
    RyhmaMulti(m, 82, s->OTVerollinen.Data(), true);
    m.AddMuutosDecimal(85, FLaskutusLisa);
    RyhmaTeksti(m, 90, FYhteysTieto, true);
    RyhmaTeksti(m, 30, ErittelyTeksti(), true);
    if (koulu > 0) {
      TLinkMulti k;
      k.Add(koulu);
      m.AddMuutos(150, k.Data(), MuutosIgnore);
    }
    RyhmaRivit(m, *s, true);
    QString viesti;
    s->LaskuKortti = TallennaLasku(m, viesti);
    if (s->LaskuKortti <= 0) {
      LisaaEpaonnistunut(s->Nimi, viesti);
      epaonnistuneet.insert(epaonnistuneet.end(), s->OppKortit.begin(), s->OppKortit.end());
      continue;
    }
    if (!nro.isEmpty()) FAnnetutNrot << nro;
    if (!viite.isEmpty()) FAnnetutViitteet << viite;
    // The invoice is not recorded through KirjaaLaskuKortille here; the way back to it is the
    // students' cards, updated after the loop.
    LisaaLaskuNro(s->LaskuKortti);
  }
  NaytaYhteenveto(FLaskujaKpl);
  RyhmaKirjaaOppilaille(FCardLista, FSaajat, epaonnistuneet);
  FCardLista.clear();
  FSaajat.clear();
}
