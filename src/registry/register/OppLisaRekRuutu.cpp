/*
 * Controls the windows of cards that tie a student to courses and grades, and sends the selected
 * cards to the server to update the study records. Choosing a card or changing a field leads to
 * CheckSpecialMuutettu, which copies the student and the courses from the card editor into
 * FOppilas and FKurssit and then has EnabloiOikeudet set the controls. The list events later read
 * FKurssit to pick the grade scale. Subclasses must fill FGradingFields before the base
 * CreateSpecialControls and FDisabledFields before the base SetIndex, because the base code walks
 * both lists.
 */
#include "registry/register/OppLisaRekRuutu.h"

#include "registry/register/NayttoTilaisuudet.h"

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/skctrls.h"
#include "controls/skctrlsLink.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/grades/CliArv.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

bool OppLisaSamaNimi(const QString& A, const char* B) { return A.compare(QLatin1String(B), Qt::CaseInsensitive) == 0; }

}  // namespace

// The filter ab"c becomes ab?c, which also matches other characters in that place, so the list can
// hold more rows than were asked for but the search line stays well formed.
QString HakuSuodin(const QString& Filter) {
  QString s = Filter;
  s.replace(QLatin1Char('"'), QLatin1Char('?'));
  return s;
}

// ---------------------------------------------------------------------------
// The common base

TOppLisaRekRuutu::TOppLisaRekRuutu() : TOppLisaRekRuutu(true) {}

// FOpsi stays null when OmaOpsi is false or the OppSuor register is not found, so each use of it
// here tests for null. FOpsi is only a view: FOmaOpsi owns the object, and SetOpsi may point FOpsi
// at one owned elsewhere.
TOppLisaRekRuutu::TOppLisaRekRuutu(bool OmaOpsi) {
  TClientKannat* kannat = ClientKannat();
  TKanta* suor = kannat && OmaOpsi ? kannat->FindRekByName(QStringLiteral("OppSuor")) : nullptr;
  if (suor) {
    FOmaOpsi = std::make_unique<TOpsi>(suor->RekKorttiCreate());
    FOpsi = FOmaOpsi.get();
  }
  FArvAsteikko = 11;
}

// The closures installed by AsetaKoukut capture this, which is why events are taken off the
// controls before the controller goes.
TOppLisaRekRuutu::~TOppLisaRekRuutu() {
  // The card editor's list events point here.
  if (FHenkEdit && FForm) {
    for (int32_t k : FGradingFields)
      if (auto* c = dynamic_cast<TQuorLinkBox*>(FHenkEdit->FindControl(k))) c->SetOnGetList(nullptr);
    if (auto* c = dynamic_cast<TQuorKurssiLinkBox*>(FHenkEdit->FindControl(3))) {
      c->SetOnGetList(nullptr);
      c->OnGetMuuSuorNimi = nullptr;
    }
  }
}

void TOppLisaRekRuutu::Avattu() {
  if (FHenkEdit) FHenkEdit->SetShowSanlaMenu(true);
  FArvAsteikko = 11;
}

void TOppLisaRekRuutu::ShowForm(TCustomForm*) {}

QByteArray TOppLisaRekRuutu::GetFieldData(int32_t Num) const {
  return FHenkEdit ? FHenkEdit->GetFieldData(Num) : QByteArray();
}

// Field 3 is decoded by its definition: type -2 holds a list of links, and anything else,
// including a missing definition, is read as one number. A single link 57 gives {57}, while 0
// gives an empty list.
TIntegerArray TOppLisaRekRuutu::KurssitKentasta() const {
  TIntegerArray t;
  const QByteArray d = GetFieldData(3);
  TSelkarKentat* kentat = SelkarKentat();
  TKenttaMaaritys* m = kentat && FKanta ? kentat->Kentta(FKanta, 3) : nullptr;
  if (m && m->Tyyppi() == -2) {
    MultiLinkitTaulukkoon(d, t, false);
  } else {
    const int32_t k = VarRawToInt(d);
    if (k > 0) t.push_back(k);
  }
  return t;
}

void TOppLisaRekRuutu::SetIndex(int32_t Value) {
  TRekRuutu::SetIndex(Value);
  if (!MiniNakyma()) CheckSpecialMuutettu();
  FOrigOppilas = VarRawToInt(GetFieldData(2));
  FOrigKurssit.clear();
  MultiLinkitTaulukkoon(GetFieldData(3), FOrigKurssit, false);
}

// The members are refreshed before the virtual EnabloiOikeudet runs, so a subclass sees the
// current student and courses there. False means that this level adds no change of its own.
bool TOppLisaRekRuutu::CheckSpecialMuutettu() {
  FOppilas = VarRawToInt(GetFieldData(2));
  FKurssit = KurssitKentasta();
  EnabloiOikeudet(nullptr);
  return false;
}

// Safe to repeat, since each call replaces the earlier handlers. It finds the controls by field
// number each time, and EnabloiOikeudet calls it again, so controls that have been replaced in the
// editor get their events back.
void TOppLisaRekRuutu::AsetaKoukut() {
  if (!FHenkEdit) return;
  for (int32_t k : FGradingFields)
    if (auto* c = dynamic_cast<TQuorComboBox*>(FHenkEdit->FindControl(k)))
      c->SetOnGetList([this](const QString& F, const QString& K, const QString& M, const QString& H, int32_t V,
                             TPikaHakuOsumat& L) { ArvosanaGetList(F, K, M, H, V, L); });
  // Null when the card layout has no field 3. The pointer is borrowed from the editor and is
  // looked up afresh on each call.
  FKurKnt = FHenkEdit->FindControl(3);
  if (auto* c = dynamic_cast<TQuorComboBox*>(FKurKnt))
    c->SetOnGetList([this](const QString& F, const QString& K, const QString& M, const QString& H, int32_t V,
                           TPikaHakuOsumat& L) { KurssiGetList(F, K, M, H, V, L); });
  if (auto* c = dynamic_cast<TQuorKurssiLinkBox*>(FKurKnt))
    c->OnGetMuuSuorNimi = [this](TObject* S, const QString& K, const QString& M, int32_t N) {
      return MuuSuoritusNimi(S, K, M, N);
    };
}

void TOppLisaRekRuutu::CreateSpecialControls() {
  if (!MiniNakyma()) TRekRuutu::CreateSpecialControls();
  AsetaKoukut();
}

void TOppLisaRekRuutu::EnabloiOikeudet(TObject* Sender) {
  if (!MiniNakyma()) TRekRuutu::EnabloiOikeudet(Sender);
  // The locks come after the base class has set the controls by the user's rights, so that they
  // win over it. A mini view skips the base step but still gets its locks.
  if (FHenkEdit)
    for (int32_t k : FDisabledFields)
      if (TCaptionControl* c = FHenkEdit->FindControl(k)) c->EnableControl(false);
  AsetaKoukut();
}

// Runs after the locks of FDisabledFields, so a field number in both lists would be enabled again
// here. The present lists do not overlap. Read-only state and a missing write right override both
// arguments.
void TOppLisaRekRuutu::EnabloiArvosanat(bool Taytetty, bool ValintaRiittaa) {
  if (!FHenkEdit) return;
  for (int32_t k : FGradingFields) {
    TCaptionControl* c = FHenkEdit->FindControl(k);
    if (!c) continue;
    const bool sallittu =
        !IsReadOnly() && (Taytetty || (c->Leader() == nullptr && ValintaRiittaa)) && c->WriteEnabled(FRekNimi);
    c->EnableControl(sallittu);
  }
}

// The comparison is sensitive to order: {5, 7} and {7, 5} count as different, which matters
// because the assessment targets come from the first course.
bool TOppLisaRekRuutu::KurssitMuuttuneet() const { return FKurssit != FOrigKurssit; }

bool TOppLisaRekRuutu::PaivitaArviointikohteet() {
  if (!OppLisaSamaNimi(FRekNimi, "suornaytot") || FGradingFields.empty() || FKurssit.empty() || !KurssitMuuttuneet())
    return false;
  const int32_t kieli = GlobalLocale() ? GlobalLocale()->LangId() : 1;
  // Languages 1, 2 and 3 read fields 853, 852 and 851, and others read 850, which is also the
  // fallback when the language's own text is empty.
  const int32_t kentta = kieli == 1 ? 853 : kieli == 2 ? 852 : kieli == 3 ? 851 : 850;
  const int32_t kurssi = FKurssit.front();
  QString teksti;
  // The student's curriculum comes before the course register, and within each the language's
  // field comes before 850. An override found in 850 therefore wins over a course text in the
  // user's own language.
  if (FOpsi) {
    teksti = FOpsi->GetOverrideKurssiFieldText(kurssi, kentta);
    if (teksti.isEmpty()) teksti = FOpsi->GetOverrideKurssiFieldText(kurssi, 850);
  }
  TVuDerovuTalk* talk = SelkarTalk();
  if (teksti.isEmpty() && talk) teksti = RawToStr(talk->GetField(QStringLiteral("Kurssit"), kurssi, kentta));
  if (teksti.isEmpty() && talk) teksti = RawToStr(talk->GetField(QStringLiteral("Kurssit"), kurssi, 850));
  // Leaves before FOrigKurssit is adopted, so the same courses are tried again at the next check.
  if (teksti.isEmpty()) return false;
  // Adopted before asking: a No is not asked again for the same courses.
  FOrigKurssit = FKurssit;
  const QString nyt = RawToStr(GetFieldData(20));
  if (nyt == teksti) return false;
  // An empty field is filled without a question; the user is asked only when existing text would
  // be replaced.
  if (!nyt.isEmpty() &&
      ShowMessageBox(LocText(5169, QStringLiteral("Päivitetäänkö arviointikohteet?")),
                     LocText(5168, QStringLiteral("Arviointikohteet muuttuneet")), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  if (FHenkEdit) FHenkEdit->ChangeFieldData(20, StrToRaw(teksti));
  // Whether a demonstration can be graded depends on field 20 being filled, so the grade controls
  // are set again after the change.
  EnabloiOikeudet(nullptr);
  return true;
}

// Returns 0 when there are no courses or no scale is found. A row outside the list falls back to
// the first course: with two courses, row 5 is treated as row 0.
int32_t TOppLisaRekRuutu::ArvosanaAsteikko(int32_t Rivi) {
  if (FKurssit.empty()) return 0;
  if (Rivi < 0 || Rivi >= static_cast<int32_t>(FKurssit.size())) Rivi = 0;
  const int32_t kurssi = FKurssit[static_cast<size_t>(Rivi)];
  TVuDerovuTalk* talk = SelkarTalk();
  // Numbers from 1000000 up are not looked up in the course register; their scale comes from field
  // 960 of the user's school.
  if (kurssi >= 1000000) {
    TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
    TClientKoulunTiedot koulu(ClientKannat(), o ? o->KouluIdx() : 0);
    return VarRawToInt(koulu.GetKentta(960));
  }
  // An override of 0 counts as no override, and the course card on the server is asked instead.
  int32_t asteikko = FOpsi ? FOpsi->GetOverrideKurssiFieldInt(kurssi, FArvAsteikko) : 0;
  if (asteikko == 0 && talk) asteikko = VarRawToInt(talk->GetField(QStringLiteral("kurssit"), kurssi, FArvAsteikko));
  return asteikko;
}

// With filter Hy, link form K3 and scale 4 the line is K1=%B0% AND K3="Hy*" JA K7^V1=4.
QString TOppLisaRekRuutu::ArvosanaHakuRivi(const QString& Filter, const QString& LinkMuoto, int32_t Asteikko) {
  return QStringLiteral("K1=%B0% AND ") + LinkMuoto + QStringLiteral("=\"") + HakuSuodin(Filter) +
         QStringLiteral("*\" JA K7^V1=") + QString::number(Asteikko);
}

void TOppLisaRekRuutu::ArvosanaGetList(const QString& Filter, const QString& Kanta, const QString& LinkMuoto,
                                       const QString&, int32_t Valittu, TPikaHakuOsumat& Lista) {
  int32_t rivi = 0;
  TWinControl* aktiivinen = FForm ? FForm->ActiveControl() : nullptr;
  if (aktiivinen && FHenkEdit)
    for (int32_t k : FGradingFields)
      if (TCaptionControl* c = FHenkEdit->FindControl(k); c && c->Multiple()) {
        // FindRivi counts from 1, and a result of 0 or less means the focus is not in this
        // control. Focus on the third row gives rivi 2, the index of the third course.
        const int r = c->FindRivi(aktiivinen);
        if (r > 0) {
          rivi = r - 1;
          break;
        }
      }
  if (FKurssit.empty()) return;
  // A grade row beyond the last course uses the first course's scale.
  if (rivi >= static_cast<int32_t>(FKurssit.size())) rivi = 0;
  const int32_t asteikko = ArvosanaAsteikko(rivi);
  if (TVuDerovuTalk* talk = SelkarTalk())
    talk->HaeAdvHaku(Kanta, ArvosanaHakuRivi(Filter, LinkMuoto, asteikko), LinkMuoto, Valittu, -1, 0, 0, Lista, 0,
                     QStringLiteral(","), -1);
}

QString TOppLisaRekRuutu::KurssiHakuRivi(const QString& Filter, const QString& LinkMuoto) const {
  QString rivi = QStringLiteral("K1=%B0% AND ") + FieldListToExpression(LinkMuoto) + QStringLiteral("=\"") +
                 HakuSuodin(Filter) + QStringLiteral("*\"");
  // Each register adds its own pair of conditions on the course and its type; any other register
  // name offers courses without that limit.
  if (OppLisaSamaNimi(FRekNimi, "suortopit"))
    rivi += QStringLiteral(" AND K911=%B0% AND K7^K84=%B1%");
  else if (OppLisaSamaNimi(FRekNimi, "suornaytot"))
    rivi += QStringLiteral(" AND K910=%B0% AND K7^K81=%B1%");
  else if (OppLisaSamaNimi(FRekNimi, "suorhyvluvut"))
    rivi += QStringLiteral(" AND K912=%B0% AND K7^K85=%B1%");
  return rivi;
}

void TOppLisaRekRuutu::KurssiGetList(const QString& Filter, const QString& Kanta, const QString& LinkMuoto,
                                     const QString&, int32_t Valittu, TPikaHakuOsumat& Lista) {
  if (TVuDerovuTalk* talk = SelkarTalk())
    talk->HaeAdvHaku(Kanta, KurssiHakuRivi(Filter, LinkMuoto), LinkMuoto, Valittu, 40, 0, 0, Lista, 0,
                     QStringLiteral(","), -1);
}

QString TOppLisaRekRuutu::MuuSuoritusNimi(TObject*, const QString&, const QString&, int32_t Kortti) {
  // The student is taken from the editor's card first, and from the field's current value when
  // that card holds none. Card 812 is then resolved with F15({812}) evaluated on the student's
  // OppHenk card.
  int32_t oppilas = FHenkEdit && FHenkEdit->kortti() ? VarRawToInt(FHenkEdit->kortti()->Get(2)) : 0;
  if (oppilas == 0) oppilas = VarRawToInt(GetFieldData(2));
  TVuDerovuTalk* talk = SelkarTalk();
  if (oppilas <= 0 || !talk) return {};
  return talk->GetWithParseri(QStringLiteral("OppHenk"), QStringLiteral("F15({%1})").arg(Kortti), oppilas, nullptr,
                              0);
}

// ---------------------------------------------------------------------------
// The update into study records

void TOppSuorLinkRekRuutu::CreateSpecialControls() {
  TOppLisaRekRuutu::CreateSpecialControls();
  if (FForm && FForm->Lisatoiminnot) {
    UusiErotin(FForm->Lisatoiminnot);
    FPaivitaSuoritukseen = UusiItem(FForm->Lisatoiminnot, 7326, QStringLiteral("Päivitä tiedot suoritukseen"),
                                    [this](TObject* S) { PaivitaSuoritukseenClick(S); });
  }
  LuoAutomaattiHaut(1);
  FArvAsteikko = 11;
}

void TOppSuorLinkRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TOppLisaRekRuutu::EnabloiOikeudet(Sender);
  // Index 0 disables the item; a new card, index -1, does not.
  if (FPaivitaSuoritukseen) FPaivitaSuoritukseen->SetEnabled(FIndex != 0);
}

int32_t TOppSuorLinkRekRuutu::LinkIdx() const {
  if (OppLisaSamaNimi(FRekNimi, "suortopit")) return 0;
  if (OppLisaSamaNimi(FRekNimi, "suornaytot")) return 1;
  if (OppLisaSamaNimi(FRekNimi, "suorhyvluvut")) return 2;
  return -1;
}

void TOppSuorLinkRekRuutu::PaivitaSuoritukseenClick(TObject*) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FForm) return;
  // The register is told to the server as a number, so LinkIdx must keep its values.
  const QByteArray vastaus = talk->PaivitaLinkSuoritukseen(FForm->ValitutString(), LinkIdx());
  // Success is the exact reply "ok"; an empty reply or any other text is reported as a failure,
  // and the current card is then not selected again.
  if (vastaus != "ok") {
    ShowMessageBox(LocText(7372, QStringLiteral("Tietoja päivitettäessä tapahtui virhe.\r\nTietoja ei päivitetty.")),
                   LocText(5176, QStringLiteral("Virhe päivitettäessä.")), MB_OK | MB_ICONWARNING);
    return;
  }
  ShowMessageBox(LocText(7371, QStringLiteral("Tiedot päivitetty suorituksiin")),
                 LocText(5178, QStringLiteral("Tiedot päivitetty")), MB_OK | MB_ICONINFORMATION);
  FForm->ValitseKortti(FIndex);
}

// Rebuilt from empty each time, so a lock from an earlier multiple selection does not linger. It
// must run before the base SetIndex, which applies the list.
void TOppSuorLinkRekRuutu::KaksiLukittu() {
  FDisabledFields.clear();
  if (FForm && FForm->ValLkm() > 1) FDisabledFields.push_back(2);
}

bool TOppSuorLinkRekRuutu::CheckKurssiSuoritus() {
  // The base call refreshes FOppilas, which the curriculum is bound to next.
  TOppLisaRekRuutu::CheckSpecialMuutettu();
  // Also a card without a student: no other student's course overrides
  // may decide its grade scales.
  if (FOpsi) FOpsi->SetKorttiNum(FOppilas);
  return false;
}

void TOppSuorLinkRekRuutu::EnabloiKurssiArvosanat(TObject* Sender) {
  // The qualified call is needed: the subclasses' EnabloiOikeudet calls this method, so a virtual
  // call would recurse without end.
  TOppSuorLinkRekRuutu::EnabloiOikeudet(Sender);
  const int valitut = FForm ? FForm->ValLkm() : 0;
  // Filled means that field 3 has data and the card is new or the sole selection. With three cards
  // selected this is false, yet the true passed below still enables grade controls that have no
  // leader.
  const bool taytetty = !GetFieldData(3).isEmpty() && (FIndex == -1 || valitut == 1);
  EnabloiArvosanat(taytetty, true);
}

// ---------------------------------------------------------------------------
// Demonstrations

void TOppNayttoRekRuutu::Avattu() {
  TOppSuorLinkRekRuutu::Avattu();
  // Replaces the 11 set by the base call just above: demonstrations read the grade scale from
  // course field 800.
  FArvAsteikko = 800;
}

void TOppNayttoRekRuutu::SetIndex(int32_t Value) {
  // Assignment drops the locks of the previous selection. Field 20 stays locked, and with several
  // cards selected the student and the courses are locked as well.
  FDisabledFields = {20};
  if (FForm && FForm->ValLkm() > 1) {
    FDisabledFields.push_back(2);
    FDisabledFields.push_back(3);
  }
  TOppSuorLinkRekRuutu::SetIndex(Value);
}

bool TOppNayttoRekRuutu::CheckSpecialMuutettu() {
  TOppLisaRekRuutu::CheckSpecialMuutettu();
  // Without a student no targets are filled. Otherwise the curriculum is bound first, because its
  // overrides are the first source of the text.
  if (FOppilas <= 0) return false;
  if (FOpsi) FOpsi->SetKorttiNum(FOppilas);
  return PaivitaArviointikohteet();
}

void TOppNayttoRekRuutu::CreateSpecialControls() {
  // Set before the base call, whose AsetaKoukut attaches the grade lists to these fields.
  FGradingFields = {25, 26, 27, 30, 40};
  FDisabledFields.push_back(20);
  TOppSuorLinkRekRuutu::CreateSpecialControls();
  if (FForm && FForm->TulostusMenu) {
    UusiErotin(FForm->TulostusMenu);
    FTulostaTilaisuudet = UusiItem(FForm->TulostusMenu, 9823, QStringLiteral("Tulosta näyttötilaisuudet"),
                                   [this](TObject* S) { TulostaTilaisuudetClick(S); });
  }
}

void TOppNayttoRekRuutu::TulostaTilaisuudetClick(TObject*) { TulostaNayttoTilaisuudet(*this); }

void TOppNayttoRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TOppSuorLinkRekRuutu::EnabloiOikeudet(Sender);
  if (!FHenkEdit) return;
  if (TCaptionControl* c = FHenkEdit->FindControl(20)) c->TempDisable(false);
  const int valitut = FForm ? FForm->ValLkm() : 0;
  // For demonstrations it is the assessment targets in field 20, not the course, that must be
  // filled before grading. With two cards selected, only grade controls without a leader can be
  // enabled.
  const bool taytetty = !GetFieldData(20).isEmpty() && (FIndex == -1 || valitut == 1);
  EnabloiArvosanat(taytetty, valitut >= 1);
}

// ---------------------------------------------------------------------------
// On-the-job periods and recognitions

void TOppTopRekRuutu::SetIndex(int32_t Value) {
  // The lock list has to be ready before the base class loads the card and applies it.
  KaksiLukittu();
  TOppSuorLinkRekRuutu::SetIndex(Value);
}

bool TOppTopRekRuutu::CheckSpecialMuutettu() { return CheckKurssiSuoritus(); }

void TOppTopRekRuutu::CreateSpecialControls() {
  FGradingFields = {11};
  TOppSuorLinkRekRuutu::CreateSpecialControls();
}

void TOppTopRekRuutu::EnabloiOikeudet(TObject* Sender) { EnabloiKurssiArvosanat(Sender); }

void TOppHyvLukuRekRuutu::SetIndex(int32_t Value) {
  KaksiLukittu();
  TOppSuorLinkRekRuutu::SetIndex(Value);
}

bool TOppHyvLukuRekRuutu::CheckSpecialMuutettu() { return CheckKurssiSuoritus(); }

void TOppHyvLukuRekRuutu::CreateSpecialControls() {
  // As in the other registers, the fields must be known before the base class attaches the list
  // events.
  FGradingFields = {40, 99};
  TOppSuorLinkRekRuutu::CreateSpecialControls();
}

void TOppHyvLukuRekRuutu::EnabloiOikeudet(TObject* Sender) { EnabloiKurssiArvosanat(Sender); }
