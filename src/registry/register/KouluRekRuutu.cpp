// The school-information register: info-column editors, the directory
// connection test ("CONN") and the payment-service checks before a save.
#include "registry/register/KouluRekRuutu.h"

#include <QSet>
#include <memory>
#include <nlohmann/json.hpp>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/HakuriviAsText.h"
#include "controls/OptionReq.h"
#include "controls/skctrls.h"
#include "controls/skctrlsLookup.h"
#include "platform/Buttons.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "print/errorlog.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "registry/search/hakuform.h"
#include "registry/register/VetumaValidation.h"
#include "session/CliTalk.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"

namespace {

// One info-column field of the school card: Rekisteri is the register its stored lines refer to,
// and the two numbers are text ids with the strings beside them as fallback. A null Otsikko marks
// a row that is shown but not edited; EnabloiOikeudet skips it and gives it no click handler.
struct TKouluInfoSarake {
  int32_t Kentta;
  const char* Rekisteri;
  int32_t OtsikkoNro;
  const char* Otsikko;
  int32_t KysymysNro;
  const char* Kysymys;
};

// The first two are shown only; the rest are edited here.
const TKouluInfoSarake KouluInfoSarakkeet[] = {
    {410, "PkHenk", 0, nullptr, 0, nullptr},
    {415, "PkHenk", 0, nullptr, 0, nullptr},
    {590, "OppHenk", 6803, "Arviointirekisterin infosarake", 6804,
     "Haluatko poistaa valitun tiedon arviointirekisterin infosarakkeista?"},
    {5110, "PkHenk", 7994, "Hoplon lyhytkestoisten koulutusten infosarake - Arviointirekisteri", 7995,
     "Haluatko poistaa valitun tiedon Hoplon lyhytkestoisen koulutuksen infosarakkeista?"},
    {5120, "PkHenk", 7998, "Hoplon lyhytkestoisten koulutusten lisätiedot infosarake - Arviointirekisteri", 7999,
     "Haluatko poistaa valitun tiedon Hoplon lyhytkestoisen koulutuksen lisätietojen sarakkeista?"},
    {5210, "Lk", 7996, "Hoplon pitkäkestoisten koulutusten infosarake - Luokat rekisteri", 7997,
     "Haluatko poistaa valitun tiedon Hoplon pitkäkestoisen koulutuksen infosarakkeista?"},
    {5220, "Lk", 8000, "Hoplon pitkäkestoisten koulutusten lisätiedot infosarake - Luokat rekisteri", 8001,
     "Haluatko poistaa valitun tiedon Hoplon pitkäkestoisen koulutuksen lisätietojen sarakkeista?"},
    {1160, "KoulunTiedot", 11666, "Yksikön lisätiedot Hoplossa", 11667,
     "Haluatko poistaa valitun tiedon Yksikön lisätiedot Hoplossa sarakkeista?"},
};

// Gives null both when the registers are not available and when the name is unknown, so callers
// have to test the result.
TKanta* KouluKanta(const QString& Nimi) {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->FindRekByName(Nimi) : nullptr;
}

// Falls back to language 1 when the register or its owner is missing.
int32_t KouluKieli(TKanta* Kanta) { return Kanta && Kanta->Owner() ? Kanta->Owner()->Kieli() : 1; }

// Falls back to the field number as text, so a message about field 5399 without a definition names
// it "5399" instead of leaving a gap.
QString KouluKentanNimi(TKanta* Kanta, int32_t Kentta) {
  TSelkarKentat* kentat = SelkarKentat();
  TKenttaMaaritys* m = kentat && Kanta ? kentat->Kentta(Kanta, Kentta) : nullptr;
  return m ? m->LocaleNimi(KouluKieli(Kanta)) : QString::number(Kentta);
}

// Starts with a line break because it is appended to a finished message as a line of its own. A
// missing register is named by its plain identifier.
QString KouluRekisteriRivi(TKanta* Laskutyypit) {
  return QStringLiteral("\n") + LocText(4738, QStringLiteral("Rekisteri")) + QLatin1Char(' ') +
         (Laskutyypit ? Laskutyypit->LokalisoituRekisteriNimi(KouluKieli(Laskutyypit)) : QStringLiteral("laskutyypit"));
}

// A link field's card; 0 when empty.
int32_t KouluLinkki(const QByteArray& Data) { return VarRawToInt(Data); }

void KouluVaroita(const QString& Viesti, TCustomForm* Ikkuna) {
  OptionRequest(Viesti, LocText(2628, QStringLiteral("Tarkista tiedot")), nullptr, 0, rqOk, false, IDI_WARNING, Ikkuna);
}

}  // namespace

// ---------------------------------------------------------------------------
// Controls

void TKouluRekRuutu::SetIndex(int32_t Value) {
  // The hook is set before the base class changes the card, so a read started there already finds
  // it. A handler that is already present is left alone.
  if (FHenkEdit && !FHenkEdit->OnReadNewData)
    FHenkEdit->OnReadNewData = [this](TObject* S, TRekKortti* K) { SidoDekooderit(S, K); };
  TRekRuutu::SetIndex(Value);
}

void TKouluRekRuutu::SidoDekooderit(TObject*, TRekKortti*) {
  if (!FHenkEdit) return;
  // Runs on each card read and looks the registers up again. Fields that the editor lacks, or that
  // are shown with another control type, are passed by. The lambda keeps the register pointer by
  // value, since the loop's variables are gone when a line is decoded.
  for (const TKouluInfoSarake& s : KouluInfoSarakkeet) {
    auto* c = dynamic_cast<TQuorAakkostusRivi*>(FHenkEdit->FindControl(s.Kentta));
    if (!c) continue;
    TKanta* kanta = KouluKanta(QLatin1String(s.Rekisteri));
    c->SetOnDecode([kanta](TObject*, const QString& Rivi) { return KannanHakuriviAsText(kanta, Rivi, -1); });
  }
}

void TKouluRekRuutu::CreateSpecialControls() {
  // Set before the base class builds its controls, and without the test in SetIndex, so it
  // replaces an earlier handler.
  if (FHenkEdit) FHenkEdit->OnReadNewData = [this](TObject* S, TRekKortti* K) { SidoDekooderit(S, K); };
  TRekRuutu::CreateSpecialControls();
  // Every info column starts disabled. EnabloiOikeudet later opens those that may be edited; the
  // two without a title are not touched there and stay disabled.
  if (FHenkEdit)
    for (const TKouluInfoSarake& s : KouluInfoSarakkeet)
      if (TCaptionControl* c = FHenkEdit->FindControl(s.Kentta)) c->SetEnabled(false);
  TClientKannat* kannat = ClientKannat();
  TKanta* koulunTiedot = kannat ? kannat->Known(TKnownKanta::KoulunTiedot) : nullptr;
  // The transfer command needs the server's feature bit and the school-information register
  // itself. FKanta is tested separately, because two null pointers would otherwise compare equal.
  if (ServerFacts().SrvFeatureBit4 && FKanta && FKanta == koulunTiedot) {
    LuoSiirtoMenu();
    FVardaTransferItem = UusiItem(FSiirtoMenu, 30736, QStringLiteral("Käynnistä Varda-tiedonsiirto"),
                                  [this](TObject* S) { VardaSiirtoClick(S); });
  }
  if (FForm && FForm->Lisatoiminnot) {
    UusiErotin(FForm->Lisatoiminnot);
    FCheckAdGatewayMenu = UusiItem(FForm->Lisatoiminnot, 31320, QStringLiteral("Tarkista LDAP-yhteys"),
                                   [this](TObject* S) { TarkistaLdapClick(S); });
  }
}

void TKouluRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  const int valitut = FForm ? FForm->ValLkm() : 0;
  if (FVardaTransferItem) FVardaTransferItem->SetEnabled(Oikeus(9));
  // The connection test works on the selected cards, so at least one must be selected.
  if (FCheckAdGatewayMenu) FCheckAdGatewayMenu->SetEnabled(valitut >= 1);
  if (!FHenkEdit) return;
  for (const TKouluInfoSarake& s : KouluInfoSarakkeet) {
    if (!s.Otsikko) continue;
    auto* c = dynamic_cast<TQuorAakkostusRivi*>(FHenkEdit->FindControl(s.Kentta));
    if (!c) continue;
    // A read-only form closes the column. Otherwise it is open if the control is readable, or if
    // the user holds both right 40 and right 41; one of the two is not enough.
    if (IsReadOnly() || (!c->ReadEnabled() && !(Oikeus(40) && Oikeus(41)))) {
      c->SetEnabled(false);
      continue;
    }
    // Zero or one selected card sets the enabled state directly; from two cards on, TempDisable is
    // used instead. Both depend on there being a current card.
    if (valitut < 2)
      c->SetEnabled(FIndex != 0);
    else
      c->TempDisable(FIndex != 0);
    // The texts are made into strings here and captured by value, because the click comes long
    // after this loop. The handler is assigned anew on every pass, so passes do not pile up
    // handlers.
    const QString rekisteri = QLatin1String(s.Rekisteri);
    const QString otsikko = LocText(s.OtsikkoNro, QString::fromUtf8(s.Otsikko));
    const QString kysymys = LocText(s.KysymysNro, QString::fromUtf8(s.Kysymys));
    c->OnClick = [this, rekisteri, otsikko, kysymys](TObject* S) { MuokkaaInfosarake(S, rekisteri, otsikko, kysymys); };
  }
}

void TKouluRekRuutu::MuokkaaInfosarake(TObject* Sender, const QString& Rekisteri, const QString& Otsikko,
                                       const QString& Kysymys) {
  // The callback turns the old line into a new one: false means no change, and Uusi is written
  // only after the search form is accepted. It captures by reference, so it may run only during
  // this call and must not be stored.
  MuokkaaRiviKentanRivi(Sender, Kysymys, [&](const QString& Vanha, QString& Uusi) {
    // Lines of a register this registry lacks cannot be built.
    TKanta* kanta = KouluKanta(Rekisteri);
    if (!kanta) return false;
    auto f = std::make_unique<THakuRuutu>(nullptr);
    f->SetCaption(Otsikko);
    f->SetKanta(kanta);
    f->SetRuutuTyyppi(rtAakk);
    f->SetHakuRivi(Vanha);
    CenterForm(f.get(), FForm);
    f->ShowModal();
    if (!f->ClickedOk()) return false;
    Uusi = f->HakuRivi();
    return true;
  });
}

// ---------------------------------------------------------------------------
// Directory test

QString TKouluRekRuutu::LdapTilaTeksti(uint8_t Tila) {
  switch (Tila) {
    case 1:
      return QStringLiteral("OK");
    case 2:
      return QStringLiteral("ERROR");
    default:
      return QStringLiteral("-");
  }
}

std::vector<TKouluRekRuutu::TLdapRivi> TKouluRekRuutu::LdapRivit(const TIntegerArray& Koulut,
                                                                  const std::function<QString(int32_t)>& Nimi,
                                                                  const nlohmann::ordered_json& Vastaus) {
  // Rows are made from the requested schools first, in their order. A school that the reply leaves
  // out, or a reply that is not a list, therefore still gives rows, with all statuses 0 and shown
  // as "-".
  std::vector<TLdapRivi> rivit;
  for (int32_t k : Koulut) {
    TLdapRivi r;
    r.Koulu = k;
    r.Nimi = Nimi ? Nimi(k) : QString();
    rivit.push_back(r);
  }
  if (!Vastaus.is_array()) return rivit;
  for (const auto& o : Vastaus) {
    if (!o.is_object()) continue;
    const auto koulu = o.find("school");
    const auto rooli = o.find("role");
    const auto onnistui = o.find("success");
    // An object counts only if it has all three keys with the expected types; a malformed one is
    // skipped and the rest are still read.
    if (koulu == o.end() || rooli == o.end() || onnistui == o.end()) continue;
    if (!koulu->is_number_integer() || !rooli->is_number_integer() || !onnistui->is_boolean()) continue;
    // A role the list has no column for is not shown.
    const int64_t r = rooli->get<int64_t>();
    // This check also guards the index into the four-element Tilat. The role is read as 64 bits,
    // so a huge number is not cut down into the range 0-3.
    if (r < 0 || r > 3) continue;
    const int64_t k = koulu->get<int64_t>();
    // For schools 12 and 15, a reply object with school 15, role 2 and success false sets Tilat[2]
    // of the second row to 2, which reads "-", "-", "ERROR", "-". If a school and role occur twice
    // in the reply, the later object wins.
    for (TLdapRivi& rivi : rivit)
      if (rivi.Koulu == k) rivi.Tilat[static_cast<size_t>(r)] = onnistui->get<bool>() ? 1 : 2;
  }
  return rivit;
}

void TKouluRekRuutu::TarkistaLdapClick(TObject*) {
  if (!FForm) return;
  // Unsaved edits are saved first, and a save that returns 0 stops the test. The selection is read
  // only after RestoreValitut.
  if (FForm->Save && FForm->Save->Enabled()) {
    if (FForm->SaveMuutokset(true) == 0) return;
    FForm->RestoreValitut();
  }
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  const TIntegerArray koulut = FForm->Valitut();
  TLdapConnectionTestRequest pyynto(koulut);
  {
    // The inner block ends the wait cursor before a message or the summary opens.
    TCursorScope odota;
    try {
      talk->Request(&pyynto);
    } catch (const Exception&) {
      // Reported below as a reply without its list.
    }
  }
  // Covers both a request that threw and one that came back without its list; no summary is shown
  // then.
  if (!pyynto.Response()) {
    OptionRequest(LocText(3762, QStringLiteral("Virhe tietoja haettaessa.")), LocText(6955, QStringLiteral("Virhe")),
                  nullptr, 0, rqOk, false, IDI_ERROR, FForm);
    return;
  }
  // The list has to outlive the lambda, which holds a reference to it. A card that is not in the
  // list gets an empty name.
  const TNimiLista lista = FForm->NimiLista();
  auto nimi = [&lista](int32_t Kortti) {
    for (const TNimiListaRivi& r : lista.Rivit)
      if (r.Numero == Kortti) return r.Teksti;
    return QString();
  };
  LdapYhteenveto(LdapRivit(koulut, nimi, *pyynto.Response()))->Nayta();
}

std::unique_ptr<TMessageList> TKouluRekRuutu::LdapYhteenveto(const std::vector<TLdapRivi>& Rivit) {
  auto l = std::make_unique<TMessageList>();
  l->SetMainHeader(LocText(2004, QStringLiteral("Yhteenveto")));
  // The column order must match the rows below: the name, then Tilat from index 0 to 3. The
  // numbers in parentheses are those role indexes.
  l->SetMkiHeaders(PackText16(LocText(7, QStringLiteral("Nimi"))) +
                   PackText16(LocText(2626, QStringLiteral("Käyttäjätunnus")) + QStringLiteral(" (0)")) +
                   PackText16(LocText(9, QStringLiteral("Opiskelijat")) + QStringLiteral(" (1)")) +
                   PackText16(LocText(6, QStringLiteral("Opettajat")) + QStringLiteral(" (2)")) +
                   PackText16(LocText(41, QStringLiteral("Henkilökunta")) + QStringLiteral(" (3)")));
  for (const TLdapRivi& r : Rivit) {
    QByteArray rivi = PackText16(r.Nimi);
    for (uint8_t t : r.Tilat) rivi += PackText16(LdapTilaTeksti(t));
    // MkiError adds the row whatever its statuses are, so schools that passed are listed too.
    l->MkiError(rivi);
  }
  return l;
}

// ---------------------------------------------------------------------------
// Payment settings

bool TKouluRekRuutu::CheckPakolliset() {
  // The payment settings are checked only when field 5398 holds "1"; otherwise the save is not
  // held up. This test also ensures that MaksuVirhe, which uses FHenkEdit without testing it, has
  // an editor.
  if (!FHenkEdit || RawToStr(FHenkEdit->GetFieldData(5398)) != QLatin1String("1")) return true;
  const QString virhe = MaksuVirhe();
  if (virhe.isEmpty()) return true;
  KouluVaroita(virhe, FForm);
  return false;
}

QString TKouluRekRuutu::SarjaVirhe(int32_t Sarja) {
  TKanta* laskutyypit = KouluKanta(QStringLiteral("laskutyypit"));
  // A missing link or register counts as no error here. MaksuVirhe itself demands that at least
  // one series is linked.
  if (Sarja <= 0 || !laskutyypit) return {};
  std::unique_ptr<TRekKortti> k = laskutyypit->RekKorttiCreate();
  k->Read(Sarja);
  const QString numero = k->GetText(2000);
  // The full series is field 2001, then 2000, then 2002: "12", "345" and "6" give "123456". The
  // middle part is validated alone first and then the whole with the same limits, so parts that
  // pass by themselves can still fail once joined.
  const QString kokonainen = k->GetText(2001) + numero + k->GetText(2002);
  try {
    ValidateVetumaField(numero, 3, 19, VetumaNumerot, KouluKentanNimi(laskutyypit, 2000), -1);
    ValidateVetumaField(kokonainen, 3, 19, VetumaNumerot,
                        Format(LocText(10003, QStringLiteral("Osallistumismaksun viitenumerosarja kortti %d")), {Sarja}),
                        -1);
  } catch (const EVetumaInvalidValue& e) {
    // The first failure ends the checks, and its exception becomes the returned message.
    return e.Message();
  }
  return {};
}

// Finds the first failing setting in one of two ways: a single selected card is judged with the
// editor's unsaved values, several cards by what is stored in the register. For several cards the
// message also names the school, since the user could not otherwise tell which one failed.
QString TKouluRekRuutu::MaksuVirhe() {
  TKanta* koulut = FKanta;
  TKanta* laskutyypit = KouluKanta(QStringLiteral("laskutyypit"));
  const QString pakollinen =
      Format(LocText(10016, QStringLiteral("Ole hyvä ja täytä vielä kenttä %s.")), {KouluKentanNimi(koulut, 5399)});
  const QString jompikumpi =
      Format(LocText(10017, QStringLiteral("Ole hyvä ja täytä vielä kenttä %s tai %s koulutustarjonnasta riippuen.")),
             {KouluKentanNimi(koulut, 5409), KouluKentanNimi(koulut, 5410)});
  // The series checks of one card's links; Perassa goes between the
  // validation's message and the register line.
  auto sarjat = [&](const QByteArray& S1, const QByteArray& S2, const QString& Perassa) -> QString {
    // Stops at the first failing series. An empty link passes through SarjaVirhe without error, so
    // a school with one series has just that one checked.
    for (const QByteArray& s : {S1, S2}) {
      const QString v = SarjaVirhe(KouluLinkki(s));
      if (!v.isEmpty()) return v + Perassa + KouluRekisteriRivi(laskutyypit);
    }
    return {};
  };
  const TIntegerArray valitut = FForm ? FForm->Valitut() : TIntegerArray();
  if (valitut.empty()) return {};
  uint8_t tila = 0;
  QString virhe;
  if (valitut.size() == 1) {
    // What the save will write: the stored card with the edits applied.
    TRekKortti kirjoitettava;
    if (TRekKortti* k = FHenkEdit->kortti()) kirjoitettava.SetData(k->Data());
    // Only fields 5400 to 5403 are taken over from the editor; the other fields the validation
    // sees are the stored ones.
    for (int32_t kentta = 5400; kentta <= 5403; ++kentta) kirjoitettava.Add(kentta, FHenkEdit->GetFieldData(kentta));
    ValidateVetumaSettings(-1, valitut.front(), tila, virhe, kirjoitettava.Data());
    // Here status 2 alone stops the check, while the loop over several cards stops at every status
    // but 1.
    if (tila == 2) return virhe;
    // With field 2036 empty the remaining requirements do not apply, and the card passes.
    if (FHenkEdit->GetFieldData(2036).isEmpty()) return {};
    if (FHenkEdit->GetFieldData(5399).isEmpty()) return pakollinen;
    const QByteArray s1 = FHenkEdit->GetFieldData(5409);
    const QByteArray s2 = FHenkEdit->GetFieldData(5410);
    // One linked series is enough: links 0 and 57 pass this line, and then card 57 is validated.
    if (KouluLinkki(s1) <= 0 && KouluLinkki(s2) <= 0) return jompikumpi;
    return sarjat(s1, s2, QString());
  }
  if (!koulut) return {};
  for (int32_t numero : valitut) {
    std::unique_ptr<TRekKortti> k = koulut->RekKorttiCreate();
    k->Read(numero);
    // Built before the checks, as each error below appends it: a new line with the school's name
    // and its card number in parentheses.
    const QString koulu = QStringLiteral("\n") + LocText(99, QStringLiteral("Oppilaitos")) + QLatin1Char(' ') +
                          k->GetText(2) + QStringLiteral(" (") + QString::number(numero) + QLatin1Char(')');
    ValidateVetumaSettings(-1, numero, tila, virhe);
    if (tila != 1) return virhe + koulu;
    // Moves on to the next school instead of returning, so one school without field 2036 does not
    // end the check of the rest.
    if (k->Get(2036).isEmpty()) continue;
    if (k->Get(5399).isEmpty()) return pakollinen + koulu;
    const QByteArray s1 = k->Get(5409);
    const QByteArray s2 = k->Get(5410);
    if (KouluLinkki(s1) <= 0 && KouluLinkki(s2) <= 0) return jompikumpi + koulu;
    const QString v = sarjat(s1, s2, koulu);
    if (!v.isEmpty()) return v;
  }
  return {};
}
