// The grade book's students and their performances: one sorted fetch of
// the students and one batch of their own study records load the book;
// adding, removing, initialising, refreshing and clearing performances
// record their changes at once.
#include <QRegularExpression>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "platform/Forms.h"
#include "platform/Grids.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/pkpohja.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/search/hakuform.h"
#include "session/CliTalk.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// Null when there is no register collection, so callers must be ready for a missing register as
// well as an unknown name.
TKanta* PkOppKanta(const QString& Nimi) {
  TClientKannat* k = ClientKannat();
  return k ? k->FindRekByName(Nimi) : nullptr;
}

// Without a session or its rights the answer is no, so AlustaSuoritus then treats the user as
// lacking the right.
bool PkOppOikeus(int32_t Id) {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk && talk->Oikeudet() && talk->Oikeudet()->KannanOikeusSallittu(QStringLiteral("PkHenk"), Id);
}

// The choice marker: a piece whose only content is the choice year 1901.
QByteArray PkValintaMerkki() { return TCustomSuoritus::GetValintaPala(TSanlaSuoritus::PaikkaVuosi); }

// The warning before the students of a book made from a timetabling group
// change; false when the user declines.
bool PkVakriVaroitus(const QString& Otsikko, TCustomForm* Omistaja) {
  return OptionRequest(LocText(10826, QStringLiteral("Arviointikirjojen opiskelijatietojen muuttaminen Selkarissa ei "
                                                     "päivitä Vakrin ryhmiä. Haluatko jatkaa?")),
                       Otsikko, nullptr, 0, rqYesNo, false, IDI_QUESTION, Omistaja) >= 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Loading

QString TPkPohja::OppAakkostus(bool Sukupuoli, bool Infot) const {
  // The sort order falls back in steps: the temporary order, the list order of PkHenk, order 0 of
  // OppHenk and last K2&K3. LuoOppTieto depends on the suffixes added below: it reads the last
  // character before the first separator as the gender, so that piece must come right after the
  // name and ahead of the infos.
  QString a = FTmpAakk;
  if (a.isEmpty())
    if (TKanta* pk = PkOppKanta(QStringLiteral("PkHenk"))) a = pk->ListaAakkostus();
  if (a.isEmpty())
    if (TKanta* opp = PkOppKanta(QStringLiteral("OppHenk"))) a = opp->Aakkostus(0);
  if (a.isEmpty()) a = QStringLiteral("K2&K3");
  if (Sukupuoli) a += QStringLiteral("&N6");
  if (Infot) {
    QString infot = FFixedAakk;
    // The info columns are written with (-1) in place of the course. With FNykPkKurssi at 123,
    // (-1) becomes (123), so FNykPkKurssi must be up to date before a fetch.
    infot.replace(QStringLiteral("(-1)"), QStringLiteral("(%1)").arg(FNykPkKurssi));
    a += infot;
  }
  return a;
}

// Destroys the entries, so pointers got earlier from OppTieto are dead after this. FOppLkm is not
// touched; the caller sets it.
void TPkPohja::TyhjennaOppTiedot() { FOppTiedot.clear(); }

// FSuorHelper is shared by the whole page and is left pointing at this student in both modes. Code
// that uses it later must set its own student first.
QByteArray TPkPohja::SuoritusPalaOppilaalle(int32_t Oppilas) {
  FSuorHelper->SetGradebook(FIndex);
  FSuorHelper->SetCourse(FNykPkKurssi);
  FSuorHelper->SetStudent(Oppilas);
  // The book's card is here already (also a copy's, which the server has
  // not got): no second read.
  if (SuorKantaMode() == gbPkSuor) return FSuorKortti->Get(Oppilas);
  return FSuorHelper->SuoritusPala();
}

// Rivi is a four-byte position followed by text. With more than one fixed column, the text "ABC
// 2@^@x" splits into "ABC 2" and the info "x"; the last character gives gender 2 and the rest,
// trimmed, the name "ABC". A gender other than 1 or 2 becomes 0. False is returned before anything
// is created or queued, so a missing student leaves no trace.
bool TPkPohja::LuoOppTieto(int32_t Oppilas, const QByteArray& Rivi, TSelkarRequestQueue* Jono) {
  QString teksti = RawToStr(Rivi.mid(4));
  QStringList osat;
  if (FFixedSarakkeet.size() > 1) {
    osat = teksti.split(QStringLiteral("@^@"));
    teksti = osat.takeFirst().trimmed();
  }
  if (teksti.isEmpty()) return false;
  const QChar sukupuoli = teksti.back();
  auto opp = std::make_unique<TPkOppTieto>(UusiSuoritus(), UusiSuoritus());
  opp->Nimi = teksti.left(teksti.size() - 1);
  while (!opp->Nimi.isEmpty() && opp->Nimi.back().isSpace()) opp->Nimi.chop(1);
  opp->SetSukupuoli(sukupuoli == QLatin1Char('1') ? 1 : sukupuoli == QLatin1Char('2') ? 2 : 0);
  opp->KorttiNumero = Oppilas;
  opp->Suoritus()->SetArvPala(SuoritusPalaOppilaalle(Oppilas));
  if (LisaRekisteritKaytossa()) {
    TSuoritus* oma = opp->OppSuorSuoritus();
    // With a queue the student's own record arrives only when the caller runs the queue; without
    // one it is fetched here at once. The handler keeps a plain pointer into the entry, so the
    // entry must stay alive until the queue has run. Growth of FOppTiedot does no harm, as the
    // entries are separate heap objects.
    if (Jono) {
      auto* r = Jono->Add(std::make_unique<TGetFieldRequest>(QStringLiteral("oppsuor"), Oppilas, FNykPkKurssi));
      r->OnHandleResponse = [oma](TObject* Sender) {
        if (auto* g = dynamic_cast<TGetFieldRequest*>(Sender)) oma->SetArvPala(g->Tulos());
      };
    } else if (TVuDerovuTalk* talk = SelkarTalk()) {
      oma->SetArvPala(talk->GetField(QStringLiteral("oppsuor"), Oppilas, FNykPkKurssi));
    }
  }
  for (const QString& o : osat) opp->AddInfo(o);
  FOppTiedot.push_back(std::move(opp));
  return true;
}

// The fields of the card are the student numbers. They are sent keyed by position from 1, and each
// answered row starts with the position it came from. With students 70 and 50, an answer whose
// first row starts with 2 makes 50 the first entry. Without a session the book shows no students,
// though the card itself is not changed.
void TPkPohja::LataaOppilaat() {
  const TIntegerArray oppilaat = FSuorKortti->Kurssit();
  FOppLkm = static_cast<int>(oppilaat.size());
  TyhjennaOppTiedot();
  FValitutTulOpp.clear();
  TVuDerovuTalk* talk = SelkarTalk();
  if (oppilaat.empty() || !talk) {
    FOppLkm = 0;
    return;
  }
  TRekKorttiBase kysely;
  for (size_t i = 0; i < oppilaat.size(); ++i) kysely.Add(static_cast<int32_t>(i) + 1, IntToRaw(oppilaat[i]));
  TRekKorttiBase vastaus;
  const QByteArray tulos = talk->GetSortedFields(QStringLiteral("OppHenk"), OppAakkostus(true, true), kysely.Data());
  // An answer shorter than a header is not taken in. The rows below then come out empty and count
  // as missing, which leaves an empty list.
  if (tulos.size() >= TRekKorttiBase::HeaderSize) vastaus.SetData(tulos);
  TSelkarRequestQueue jono;
  int puuttuvat = 0;
  for (int32_t k = 1; k <= static_cast<int32_t>(oppilaat.size()); ++k) {
    const QByteArray rivi = vastaus.Get(k);
    // The length is checked before the position is read; a short row gets position 0, which the
    // range test below rejects.
    const int32_t paikka = rivi.size() >= 4 ? RawPosToInt(rivi, 1) : 0;
    // A row without a student or without text is a missing student: an
    // entry for every counted row keeps each grade on its own student.
    if (paikka < 1 || paikka > static_cast<int32_t>(oppilaat.size()) ||
        !LuoOppTieto(oppilaat[static_cast<size_t>(paikka) - 1], rivi, &jono))
      ++puuttuvat;
  }
  // One round trip fills the own records of the entries made above. It has to come while both the
  // queue and the entries exist.
  if (jono.Count() > 0) talk->RequestQueue(&jono);
  // From here FOppLkm equals the size of FOppTiedot, which the loops over rows 1 to FOppLkm rely
  // on. The curriculum check below is one of them, so the count is corrected first.
  FOppLkm -= puuttuvat;
  PaivitaKurssiOpsissa();
}

// Grid row r shows entry r - 1 of FOppTiedot, with row 0 left for the headings. The row count is
// set before the cells are blanked, so rows left from a longer book do not keep their old texts.
// The link cache is emptied even when there is no grid.
void TPkPohja::TaytaGridi() {
  FGetLinkCache->Clear();
  if (!FGrid) return;
  AsetaRiviMaara();
  for (int r = 1; r < FGrid->RowCount(); ++r)
    for (int c = 0; c < FGrid->ColCount(); ++c) FGrid->SetCells(c, r, QString());
  ResizeControls();
  for (int r = 1; r <= FOppLkm; ++r) TaytaRivi(r, false);
  SijoitaVierityspalkki();
  PaivitaTilastot();
  if (FGrid->RowCount() > 1) FGrid->SetTopRow(1);
}

void TPkPohja::TaytaRivi(int Rivi, bool Uudelleen) {
  TPkOppTieto* opp = OppTieto(Rivi);
  if (!opp || !FGrid) return;
  // The refetch comes before the check against the grid's row count, so the student's data is
  // renewed even when the row has no place in the grid yet.
  if (Uudelleen && LisaRekisteritKaytossa())
    if (TVuDerovuTalk* talk = SelkarTalk())
      opp->OppSuorSuoritus()->SetArvPala(talk->GetField(QStringLiteral("oppsuor"), opp->KorttiNumero, FNykPkKurssi));
  if (Rivi >= FGrid->RowCount()) return;
  // In the student-record mode without a course there is no performance to show: the columns after
  // the fixed ones stay blank while the name and infos are still written.
  const bool tyhjat = SuorKantaMode() == gbOppSuor && PkKurssi() <= 0;
  for (int c = 0; c < SarakkeidenLkm() && c < FGrid->ColCount(); ++c) {
    TCustomPkSarake* s = GetSarake(c);
    const QString t = tyhjat && c >= FGrid->FixedCols() ? QString() : s->TxtData(Rivi, opp->Suoritus());
    FGrid->SetCells(c, Rivi, t);
    if (dynamic_cast<TPkInfoSarake*>(s) && Canvas()) {
      // An info column only grows here, to fit its widest text but by at most 200 scaled pixels; a
      // column already wider keeps its width.
      const int leveys = std::min(Canvas()->TextWidth(t) + ScaleByDpi(5), ScaleByDpi(200));
      if (leveys > FGrid->ColWidths(c)) FGrid->SetColWidths(c, leveys);
    }
  }
}

// ---------------------------------------------------------------------------
// Adding and removing

bool TPkPohja::OppilasKirjassa(int32_t Kortti) const {
  for (const auto& o : FOppTiedot)
    if (o->KorttiNumero == Kortti) return true;
  return false;
}

// The name is fetched from the server in the same form as in loading, so LuoOppTieto can read it;
// Teksti plays no part. There is no check for a student already in the book: callers ask
// OppilasKirjassa first, otherwise the student would get a second entry.
void TPkPohja::LisaaOppilas(const QString& Teksti, int32_t Oppilas) {
  (void)Teksti;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || Oppilas <= 0) return;
  TRekKorttiBase kysely;
  kysely.Add(1, IntToRaw(Oppilas));
  TRekKorttiBase vastaus;
  const QByteArray tulos = talk->GetSortedFields(QStringLiteral("OppHenk"), OppAakkostus(true, true), kysely.Data());
  if (tulos.size() >= TRekKorttiBase::HeaderSize) vastaus.SetData(tulos);
  const int ennen = static_cast<int>(FOppTiedot.size());
  // A null queue makes the student's own record load at once, so the entry is complete before its
  // performance is initialised.
  if (!LuoOppTieto(Oppilas, vastaus.Get(1), nullptr) || static_cast<int>(FOppTiedot.size()) == ennen) return;
  TPkOppTieto* opp = FOppTiedot.back().get();
  FSuorHelper->SetGradebook(FIndex);
  FSuorHelper->SetCourse(FNykPkKurssi);
  FSuorHelper->SetStudent(Oppilas);
  // In this mode the book itself holds the performance, so it is built from the curriculum and
  // stored on the card. The card's copy is updated only when LisaaSuorMuutos reports success,
  // which keeps the two in step.
  if (SuorKantaMode() == gbPkSuor) {
    AlustaSuoritus(opp->Suoritus(), Oppilas, PkKurssi());
    const QByteArray pala = opp->Suoritus()->GetSelectedPala();
    if (LisaaSuorMuutos(FSuorHelper.get(), pala, MuutosIgnore)) FSuorKortti->Add(Oppilas, pala);
  } else {
    // Here the book's own field holds just the marker that the student belongs to it, recorded
    // against an empty old value. The performance goes to the student's record separately.
    FMuutokset->SetKortti(FIndex);
    FMuutokset->AddMuutos(Oppilas, PkValintaMerkki(), QByteArray());
    TSuoritus* s = opp->Suoritus();
    // A student who already has a grade or a choice keeps it; only an untouched performance gets
    // the current year as its choice.
    if (!s->Arvosteltu() && s->GetValinta() == 0) {
      s->SetValintaNykVuosi();
      if (LisaaSuorMuutos(FSuorHelper.get(), s->ArvPala(), MuutosIgnore)) FSuorKortti->Add(Oppilas, s->ArvPala());
    }
  }
  // The count must grow before the row count is set and the row filled. The new student goes to
  // the last row, whatever the sort order says; sorting happens in LataaOppilaat.
  ++FOppLkm;
  AsetaRiviMaara();
  AnnounceChange();
  TaytaRivi(FOppLkm, false);
}

// Numerot is a run of four-byte numbers read at positions counted from 1: the second number, at i
// = 4, is read from position 5. A tail shorter than four bytes is ignored, as are numbers of zero
// or less.
void TPkPohja::LisaaOppilaat(const QByteArray& Numerot, bool Poista) {
  if (Numerot.size() < 4) return;
  struct TLukko {
    TPkPohja* P;
    // The guard lifts the hold on every way out, including a declined warning.
    explicit TLukko(TPkPohja* Pohja) : P(Pohja) { P->SetEstaVapautus(true); }
    ~TLukko() { P->SetEstaVapautus(false); }
  } lukko(this);
  if (PkKirjanTyyppi(LadattuKentta(30)) == 7 &&
      !PkVakriVaroitus(LocText(5494, QStringLiteral("Opiskelijoiden lisääminen arviointikirjaan")), RekIkkuna()))
    return;
  TCursorScope odota;
  for (int i = 0; i + 4 <= Numerot.size(); i += 4) {
    const int32_t nro = RawPosToInt(Numerot, i + 1);
    if (nro <= 0) continue;
    // The index is looked up anew for each student, because DelItem shifts the items after a
    // removed one.
    const int idx = FValintaLista ? FValintaLista->FindIndex(nro) : -1;
    // This also catches a number repeated within Numerot, since the first round has already added
    // its entry. A student skipped here stays in the choice list even when Poista is set.
    if (OppilasKirjassa(nro)) continue;
    const QString teksti = idx >= 0 ? FValintaLista->Items()->Strings(idx) : QString();
    LisaaOppilas(teksti, nro);
    if (Poista && idx >= 0) FValintaLista->DelItem(idx);
  }
  PaivitaTilastot();
}

// Removes the student from the card, the changes and the entries, but not from the grid. The
// caller moves the cells and sets the row count, as MenuPoistaOppilaita does.
void TPkPohja::PoistaOppilas(int Rivi) {
  TPkOppTieto* opp = OppTieto(Rivi);
  if (!opp) return;
  const int32_t kentta = opp->KorttiNumero;
  // The book's own field as the server holds it: in the student-record mode
  // the page's copy holds the students' records instead.
  const QByteArray vanha = SuorKantaMode() == gbPkSuor ? FSuorKortti->Get(kentta) : FLuettuPkSuor->Get(kentta);
  // The old value has to be read before this, because in the performance-holding mode it comes
  // from the very field emptied here.
  FSuorKortti->Add(kentta, QByteArray());
  FMuutokset->SetKortti(FIndex);
  FMuutokset->AddMuutos(kentta, QByteArray(), vanha);
  AnnounceChange();
  // opp is dead after the erase. The rows after it move up by one, so a caller removing several
  // must go from the last to the first.
  FOppTiedot.erase(FOppTiedot.begin() + (Rivi - 1));
  --FOppLkm;
}

// ---------------------------------------------------------------------------
// Performances

void TPkPohja::OsoitaOpsi(int32_t Oppilas) {
  if (FOppilasOpsi) FOppilasOpsi->SetKorttiNum(Oppilas);
}

// Fills a performance with the defaults of the student's curriculum; in the student-record mode it
// does nothing. The curriculum's piece replaces the whole content, so it is set first and the
// single values after it.
void TPkPohja::AlustaSuoritus(TSuoritus* Suoritus, int32_t Oppilas, int32_t Kurssi) {
  if (!Suoritus || SuorKantaMode() == gbOppSuor) return;
  OsoitaOpsi(Oppilas);
  Suoritus->SetArvPala(FOppilasOpsi ? FOppilasOpsi->GetSuorArvPala(Kurssi) : QByteArray());
  Suoritus->SetValinta(TSanlaSuoritus::PaikkaVuosi);
  // This flag marks the performance as made of defaults, and SiivoaGridi(true) clears just those
  // that carry it.
  Suoritus->SetArvLaskettu(true);
  Suoritus->SetOvLaskettu(false);
  if (!PkOppOikeus(59)) Suoritus->SetPvm(0);
  // The type from the curriculum is used only when the piece gave none. It is set before the
  // credit lookups, which are handed this same performance.
  if (Suoritus->GetTyyppi() == 0 && FOppilasOpsi) Suoritus->SetTyyppi(FOppilasOpsi->OpsiTyyppi(Kurssi));
  TOhjelmanCachet* c = OhjelmanCachet();
  TClientKurssiCacheBase* kurssit = c ? c->KurssiCache() : nullptr;
  // Without the course cache the credits and hours stay as the curriculum's piece gave them.
  if (!kurssit) return;
  TOpsi* opsi = FOppilasOpsi.get();
  Suoritus->SetOpareita(kurssit->KurssiOv(Kurssi, Suoritus, opsi, true));
  Suoritus->SetOpisteita(kurssit->KurssiOp(Kurssi, Suoritus, opsi, true));
  Suoritus->SetTKIPist(kurssit->KurssiTKI(Kurssi, Suoritus, opsi, true));
  Suoritus->SetOsaamispisteita(kurssit->KurssiOsp(Kurssi, Suoritus, opsi, true));
  Suoritus->SetTuntimaara(kurssit->KurssiTuntimaara(Kurssi, Suoritus, opsi, true));
}

// Three cases: a book holding its own performances gets them rebuilt from the curriculum and
// recorded as changes; with student records and a course they are read in, with no change
// recorded; without a course they are emptied. Each result is then copied to the page's card.
void TPkPohja::PaivitaSuoritukset() {
  if (FOppilasOpsi) FOppilasOpsi->Clear();
  const int32_t kurssi = PkKurssi();
  FSuorHelper->SetGradebook(FIndex);
  FSuorHelper->SetCourse(FNykPkKurssi);
  const bool pkSuor = SuorKantaMode() == gbPkSuor;
  for (int r = 1; r <= FOppLkm; ++r) {
    TPkOppTieto* opp = OppTieto(r);
    TSuoritus* s = opp->Suoritus();
    if (pkSuor) {
      // The old value is taken from the card, which is overwritten only at the end of the round,
      // so the change recorded below has the right value to compare with.
      const QByteArray vanha = FSuorKortti->Get(opp->KorttiNumero);
      AlustaSuoritus(s, opp->KorttiNumero, kurssi);
      FMuutokset->SetKortti(FIndex);
      FMuutokset->AddMuutos(opp->KorttiNumero, s->ArvPala(), vanha);
    } else if (kurssi > 0) {
      FSuorHelper->SetStudent(opp->KorttiNumero);
      const QByteArray pala = FSuorHelper->SuoritusPala();
      // A student with no record for the course still gets the choice marker, so the field on the
      // page's card is not empty.
      s->SetArvPala(pala.isEmpty() ? PkValintaMerkki() : pala);
    } else {
      s->SetArvPala(QByteArray());
    }
    FSuorKortti->Add(opp->KorttiNumero, s->ArvPala());
    // The curriculum object is shared by the rows. After a performance with a curriculum change it
    // is emptied, so the next student does not start from its state.
    if (!s->GetOpsiMuutos().isEmpty() && FOppilasOpsi) FOppilasOpsi->Clear();
  }
  AnnounceChange();
  PaivitaTilastot();
}

void TPkPohja::SiivoaGridi(bool VainOletukset) {
  // Clearing defaults in the student-record mode touches the page alone and records nothing; the
  // other three combinations are recorded. Clearing with VainOletukset off therefore writes to the
  // students' records too.
  const bool tallenna = !(VainOletukset && SuorKantaMode() == gbOppSuor);
  for (int r = 1; r <= FOppLkm; ++r) {
    TPkOppTieto* opp = OppTieto(r);
    TSuoritus* s = opp->Suoritus();
    if (VainOletukset && !s->GetArvLaskettu()) continue;
    s->Clear();
    // Clear takes the choice away as well, so the marker is put back to keep the student chosen.
    s->SetValinta(TSanlaSuoritus::PaikkaVuosi);
    if (FGrid && r < FGrid->RowCount()) {
      // The first fixed column is drawn again because its text is made from the performance just
      // cleared. Further fixed columns are left alone, and the loop below blanks those after them.
      FGrid->SetCells(0, r, FFixedSarakkeet.empty() ? QString() : FFixedSarakkeet.front()->TxtData(r, s));
      for (int c = static_cast<int>(FFixedSarakkeet.size()); c < FGrid->ColCount(); ++c) FGrid->SetCells(c, r, QString());
    }
    if (!tallenna) continue;
    FSuorHelper->SetGradebook(FIndex);
    FSuorHelper->SetCourse(FNykPkKurssi);
    FSuorHelper->SetStudent(opp->KorttiNumero);
    if (LisaaSuorMuutos(FSuorHelper.get(), s->ArvPala(), MuutosIgnore)) FSuorKortti->Add(opp->KorttiNumero, s->ArvPala());
  }
  AnnounceChange();
  PaivitaTilastot();
}

// A null Sender skips the question, so code can call this without asking the user. In the
// student-record mode the page's card is emptied first, as it holds records of the previous
// course, and PaivitaSuoritukset fills it again.
void TPkPohja::PaivitaRekisterit(TObject* Sender) {
  if (SuorKantaMode() == gbPkSuor) {
    if (!FTaulukkoEnabled) return;
    if (Sender && ShowMessageBox(LocText(5488, QStringLiteral("Päivitetäänkö suoritustiedot opiskelijarekisteristä?")),
                                 LocText(5487, QStringLiteral("Päivitys")), MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
  } else {
    FSuorKortti->Clear();
  }
  // Set before the two calls below, since both pass FNykPkKurssi on to FSuorHelper; with the old
  // value they would work on the previous course.
  FNykPkKurssi = PkKurssi();
  SiivoaGridi(true);
  PaivitaSuoritukset();
  AnnounceChange();
}

// Looks for the names from the most specific place to the most general. For language 2 the order
// is the curriculum's override of field 78, its override of 75, then the course's own 78 and 75;
// an override in field 75 thus wins over the course's text in the right language. A row outside
// the students goes straight to the course.
QByteArray TPkPohja::MuutArvosanaNimet(int Rivi) {
  const int32_t kieli = PkKieli();
  const int32_t kentta = kieli == 1 ? 79 : kieli == 2 ? 78 : kieli == 3 ? 77 : 75;
  const int32_t kurssi = PkKurssi();
  if (kurssi <= 0) return QByteArray();
  QByteArray nimet;
  if (Rivi >= 1 && Rivi <= FOppLkm && FOppilasOpsi) {
    OsoitaOpsi(OppKorttiNumero(Rivi));
    nimet = FOppilasOpsi->GetOverrideKurssiField(kurssi, kentta);
    if (nimet.isEmpty()) nimet = FOppilasOpsi->GetOverrideKurssiField(kurssi, 75);
  }
  if (nimet.isEmpty())
    if (TVuDerovuTalk* talk = SelkarTalk()) {
      nimet = talk->GetField(QStringLiteral("Kurssit"), kurssi, kentta);
      if (nimet.isEmpty()) nimet = talk->GetField(QStringLiteral("Kurssit"), kurssi, 75);
    }
  return nimet;
}

// ---------------------------------------------------------------------------
// The curriculum checks

bool TPkPohja::KurssiOpseissa(bool Kaytos) {
  // Stops at the first student whose curriculum lacks the course. An empty book, or a page without
  // a curriculum object, gives true.
  const int32_t kurssi = Kaytos ? PkKaytosKurssi() : PkKurssi();
  if (!FOppilasOpsi) return true;
  for (int r = 1; r <= FOppLkm; ++r) {
    OsoitaOpsi(OppKorttiNumero(r));
    if (!FOppilasOpsi->KurssiOpsissa(kurssi)) return false;
  }
  return true;
}

// The check is repeated only when the curriculum changes from one student to the next. With links
// 5, 5 and 8, and OpsiNumero following the link, the second student reuses the first answer and
// the third gets a new one. Sorting students of one curriculum together therefore saves work.
void TPkPohja::PaivitaKurssiOpsissa() {
  const int32_t kurssi = PkKurssi();
  // Without a course nothing shows the flag; the next course sets it.
  if (!FOppilasOpsi || kurssi <= 0 || FOppLkm == 0) return;
  TKanta* oppHenk = PkOppKanta(QStringLiteral("OppHenk"));
  if (!oppHenk) return;
  FOppilasOpsi->Clear();
  std::unique_ptr<TRekKortti> kortti = oppHenk->RekKorttiCreate();
  for (int r = 1; r <= FOppLkm; ++r) kortti->AddPrefetch(OppKorttiNumero(r));
  bool f = false;
  for (int r = 1; r <= FOppLkm; ++r) {
    TPkOppTieto* opp = OppTieto(r);
    // A student whose card cannot be read keeps the flag it had.
    if (!kortti->Read(opp->KorttiNumero)) continue;
    const int32_t n = kortti->GetLink(1000);
    const bool oma = !kortti->Get(1001).isEmpty();
    const int32_t nyk = FOppilasOpsi->OpsiNumero();
    // A student with own curriculum data is always checked separately, and the first readable row
    // when it is row 1. Students without a link share an answer while the current number is -1.
    if (oma || r == 1 || (n != nyk && (n > 0 || nyk != -1))) {
      FOppilasOpsi->SetKorttiNum(opp->KorttiNumero);
      f = FOppilasOpsi->KurssiOpsissa(kurssi);
      // An answer based on a student's own data must not pass to the next one, so the number is
      // set to a value that no positive link equals.
      if (oma) FOppilasOpsi->SetOpsiNumero(-2);
    }
    opp->SetKurssiOpsissa(f);
  }
}

// ---------------------------------------------------------------------------
// Typing a new student, the search window and the choice list's menu

void TPkPohja::AloitaNimiEdit(bool Numerolla) {
  // Opens the empty row after the last student for typing: with 12 students, row 13. The row count
  // and the fixed columns are brought up to date before the cell is selected. The hold set here is
  // still on when the method returns.
  if (FIndex == 0 || !FGrid) return;
  if (auto* nimi = FFixedSarakkeet.empty() ? nullptr : FFixedSarakkeet.front()->ValLista()) nimi->Clear();
  SetEstaVapautus(true);
  if (FLisaaHakijalla && FLisaaHakijalla->Enabled() && FLisaaHakijalla->CanFocus()) FLisaaHakijalla->SetFocus();
  Application->ProcessMessages();
  AsetaRiviMaara();
  FNimiEdit = true;
  AsetaKiinteatSarakkeet();
  FGrid->SetLeftCol(0);
  Application->ProcessMessages();
  ValitseSolu(0, FOppLkm + 1);
  FNumEdit = Numerolla;
  if (FGrid->CanFocus()) FGrid->SetFocus();
  Application->ProcessMessages();
  // Messages handled above may have moved the column, so it is put back to the name column.
  if (FGrid->Col() != 0) FGrid->SetCol(0);
}

void TPkPohja::MenuLisaaOpp() { AloitaNimiEdit(false); }

void TPkPohja::MenuLisaaNumerollaOpp() { AloitaNimiEdit(true); }

void TPkPohja::MenuHakijaOpp() {
  if (FIndex == 0) return;
  if (FGrid) FGrid->SetEnabled(false);
  SetEstaVapautus(true);
  struct TLopuksi {
    TPkPohja* P;
    // Runs on every return, cancelling included, and gives the grid back. When the application is
    // closing the page is not touched at all.
    ~TLopuksi() {
      if (Application && Application->Terminated()) return;
      P->SetEstaVapautus(false);
      if (P->FGrid) P->FGrid->SetEnabled(true);
    }
  } lopuksi{this};
  // The window is created once and kept for later searches; the course restriction is therefore
  // set again on each opening.
  if (!FHakuRuutu) {
    FHakuRuutu = new THakuRuutu(nullptr);
    FHakuRuutu->SetKanta(PkOppKanta(QStringLiteral("OppHenk")));
    FHakuRuutu->SetCaption(LocText(5494, QStringLiteral("Opiskelijoiden lisääminen arviointikirjaan")));
    FHakuRuutu->SetRuutuTyyppi(rtHaku);
  }
  CenterForm(FHakuRuutu, RekIkkuna());
  const int32_t kurssi = PkKurssi();
  FHakuRuutu->SetHakuRajoitusVisible(kurssi > 0);
  FHakuRuutu->ShowModal();
  if (Application && Application->Terminated()) return;
  if (!FHakuRuutu->ClickedOk()) return;
  QString haku = FHakuRuutu->HakuRiviArk();
  if (FHakuRuutu->RajoitaValinta && FHakuRuutu->RajoitaValinta->Checked() && kurssi > 0) {
    // For course 123 the condition is (F3(123)=%B1%). The user's own search is put in parentheses,
    // so an OR inside it cannot escape the restriction. Both texts go in with one arg call, so
    // percent signs in the search are not taken for place markers.
    const QString ehto = QStringLiteral("(F3(%1)=%2)").arg(kurssi).arg(QStringLiteral("%B1%"));
    haku = haku.isEmpty() ? ehto : QStringLiteral("(%1) AND %2").arg(haku, ehto);
  }
  auto* nimi = dynamic_cast<TPkOppNimiSarake*>(FFixedSarakkeet.empty() ? nullptr : FFixedSarakkeet.front().get());
  if (!nimi) return;
  // No student is added to the book by this method; the list's commands LisaaKaikkiClick and
  // LisaaValitutClick do that.
  nimi->HaeOppilaat(haku);
  ValitseSolu(0, 0);
  TaytaValintaLista(nimi, 0);
}

void TPkPohja::HakijaClick(TObject*) { MenuHakijaOpp(); }

void TPkPohja::PopMenu2Popup(TObject*) {
  FPopLisaaValitut->SetEnabled(FValintaLista->MultiSelect() && FValintaLista->SelCount() > 1);
}

void TPkPohja::LisaaKaikkiClick(TObject*) {
  // Poista is false because the whole list is cleared right after.
  LisaaOppilaat(FValintaLista->GetItems(QByteArray()), false);
  FValintaLista->Clear();
  if (FNimiEdit)
    ValitseSolu(0, FOppLkm + 1);
  else
    ValitseSolu(1, 1);
}

void TPkPohja::LisaaValitutClick(TObject*) {
  LisaaOppilaat(FValintaLista->GetSelectedItems(QByteArray()), true);
  // FOppLkm has grown with the additions, so the selection moves to the new empty row.
  if (FNimiEdit) ValitseSolu(0, FOppLkm + 1);
}

// ---------------------------------------------------------------------------
// The commands of the students' list that the controller's menu reaches

void TPkPohja::MenuPoistaOppilaita() {
  if (FOppLkm == 0 || !FGrid) return;
  // The card is not released while the warning or the pick dialog is open.
  TEstaVapautusScope pito(FHenkEdit);
  if (PkKirjanTyyppi(KenttaData(30)) == 7 &&
      !PkVakriVaroitus(LocText(6948, QStringLiteral("Opiskelijan poisto arviointikirjasta")), RekIkkuna()))
    return;
  std::unique_ptr<TPickOne> dlg(new TPickOne(nullptr));
  dlg->SetCaption(LocText(5471, QStringLiteral("Valitse poistettavat opiskelijat")));
  dlg->SetCaller(PCLista);
  TStringList rivit;
  for (int r = 1; r <= FOppLkm; ++r) rivit.Add(FGrid->Cells(0, r));
  dlg->SetLista(&rivit);
  if (dlg->ValLista() && dlg->ValLista()->ValLista()) dlg->ValLista()->ValLista()->SetMultiSelect(true);
  dlg->Ok->SetCaption(LocText(3, QStringLiteral("Poista")));
  CenterForm(dlg.get(), GetParentForm(this));
  dlg->ShowModal();
  if (Application && Application->Terminated()) {
    // When the application is closing, the dialog is let go without being deleted here.
    dlg.release();
    return;
  }
  if (dlg->Result() != -1) {
    ValitseSolu(1, 1, true);
    TNumListBox* l = dlg->ValLista() ? dlg->ValLista()->ValLista() : nullptr;
    // Item r - 1 of the dialog stands for row r. Going from the last row up keeps the remaining
    // numbers valid: with rows 2 and 5 picked, removing 5 first leaves 2 where it was.
    for (int r = FOppLkm; r >= 1 && l; --r) {
      const int i = l->FindIndex(r - 1);
      if (i < 0 || !l->Selected(i)) continue;
      PoistaOppilas(r);
      // The cells below move up by one and the last row is blanked, so the grid follows FOppTiedot
      // without a full refill. The row count itself shrinks after the loop.
      for (int y = r; y + 1 < FGrid->RowCount(); ++y)
        for (int c = 0; c < FGrid->ColCount(); ++c) FGrid->SetCells(c, y, FGrid->Cells(c, y + 1));
      for (int c = 0; c < FGrid->ColCount(); ++c) FGrid->SetCells(c, FGrid->RowCount() - 1, QString());
    }
  }
  PaivitaTilastot();
  AsetaRiviMaara();
}

void TPkPohja::LisaaRyhmanMukaan() {
  TEstaVapautusScope pito(FHenkEdit);
  if (PkKirjanTyyppi(KenttaData(30)) == 7 &&
      !PkVakriVaroitus(LocText(5494, QStringLiteral("Opiskelijoiden lisääminen arviointikirjaan")), RekIkkuna()))
    return;
  TCursorScope odota;
  // An empty or zero group adds nobody.
  const int32_t ryhma = VarRawToInt(KenttaData(10));
  if (ryhma > 0) LisaaHaulla(QStringLiteral("K1=%B0% AND K8^V1=") + QString::number(ryhma));
}

// The search uses the plain sort order, without gender and infos, because LisaaOppilas fetches
// those itself for each new student. Hits already in the book are skipped, and the totals are
// updated once at the end.
void TPkPohja::LisaaHaulla(const QString& HakuRivi) {
  ValitseSolu(1, 1, true);
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  TPikaHakuOsumat osumat;
  talk->HaeHaku(QStringLiteral("OppHenk"), HakuRivi, OppAakkostus(false, false), osumat);
  for (const TPikaHakuOsuma& o : osumat)
    if (!OppilasKirjassa(o.Numero)) LisaaOppilas(o.Nimi, o.Numero);
  YlaOsaMuuttunut();
  PaivitaTilastot();
}

void TPkPohja::PoistaOppilaitaClick(TObject*) { MenuPoistaOppilaita(); }

void TPkPohja::LisaaRyhmaClick(TObject*) { LisaaRyhmanMukaan(); }
