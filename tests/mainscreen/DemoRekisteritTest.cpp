// The demo registry that selkar-fakeservers starts, as a user meets it: every
// card holds only fields its register defines, and links that lead to cards;
// every register the main screen lists has a form readable by the demo's
// groups; and the student, teacher, course, class and grade-book registers
// open through their controllers with the fields those read filled and
// shown.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QSet>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <set>

#include "config/LocaleSock.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "controls/skctrls.h"
#include "mainscreen/DemoPaaRuutuTestSupport.h"
#include "mainscreen/PaaRuutuTestSupport.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "platform/WaitForm.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "registry/cardeditor/LiiteFrm.h"
#include "registry/cardeditor/LiitteetCommon.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/FormArvEdit.h"
#include "registry/gradescreens/KoeArvEdit.h"
#include "registry/gradescreens/PoissaoloEdit.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/gradescreens/pkpohja.h"
#include "registry/register/ArvosanaLkRekRuutu.h"
#include "registry/register/OpsiRekRuutu.h"
#include "registry/register/PkRekRuutu.h"
#include "registry/register/RekRuutu.h"
#include "registry/reporteditor/tulfile.h"
#include "registry/reporteditor/TulostusTauluSelkarEditori.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoKentat.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeDemoPalvelin.h"
#include "support/FakeSearchLines.h"
#include "support/GlobalPrinterScope.h"
#include "registry/invoicing/LaskuFrm.h"
#include "registry/invoicing/OpsoLaskuttaja.h"
#include "registry/national/CustomSiirtoFrm.h"
#include "registry/national/UntisHunk.h"
#include "registry/national/siirto.h"
#include "registry/national/stat.h"
#include "platform/ExtCtrls.h"
#include "print/errorlog.h"
#include "print/TulostusForm.h"
#include "registry/national/vakrista.h"
#include "registry/national/zuvuzur.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "record/multi.h"
#include "support/ViestiListaKaappaus.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsLink.h"
#include "registry/matriculation/YoIstuma.h"
#include "support/KayttajanSyote.h"
#include "support/RealInput.h"
#include "controls/skctrlsSumma.h"
#include "platform/StdCtrls.h"

namespace {

using namespace paaruututest;
using fakeserver::TFakeKentta;

// A link value: a compact card number (1, 2 or 4 bytes).
int32_t Linkki(const QByteArray& v) {
  if (v.size() == 1) return static_cast<uint8_t>(v[0]);
  if (v.size() == 2) return fakeserver::ReadInt16Le(v, 0);
  if (v.size() == 4) return fakeserver::ReadInt32Le(v, 0);
  return -1;
}

using DemoRekisteritTest = DemoPaaRuutuFixture;

// A register's field definitions as card 0 holds them: by number, the type
// and the register a link leads to.
struct TMaar {
  int Tyyppi = 0;
  QString LinkKanta;
  int Valintoja = 0;
};
std::map<int32_t, TMaar> Maaritykset(TFakeCardStore& Store, const QString& Kanta) {
  std::map<int32_t, TMaar> out;
  for (const auto& [n, d] : fakeserver::ParseCardFields(Store.Field(Kanta, 0, 1))) {
    if (d.size() < 6) continue;
    TMaar m;
    m.Tyyppi = fakeserver::ReadInt16Le(d, 0);
    const int nimi = fakeserver::ReadInt16Le(d, 2);
    const int linkki = fakeserver::ReadInt16Le(d, 4 + nimi);
    m.LinkKanta = fakeserver::DecodeText(d.mid(6 + nimi, linkki));
    // The choice list: its length, then a count and the choices.
    const qsizetype valinnat = 6 + nimi + linkki;
    if (d.size() >= valinnat + 4 && fakeserver::ReadInt16Le(d, valinnat) >= 2)
      m.Valintoja = fakeserver::ReadInt16Le(d, valinnat + 2);
    out[n] = m;
  }
  return out;
}

// Why a stored value does not read as its field's type says; empty when it
// does. Multi-valued types check each row as their single type.
QString TyypinVastainen(int Tyyppi, int Valintoja, const QByteArray& Arvo) {
  if (Arvo.isEmpty()) return {};
  // A multi-row link may hold one plain card number.
  if (Tyyppi == -2 && Arvo.size() <= 4) return TyypinVastainen(-1, Valintoja, Arvo);
  if (Tyyppi == -2 || (Tyyppi >= 10 && Tyyppi <= 18)) {
    const QList<QByteArray> rivit = fakesearch::MultiRows(Arvo);
    if (rivit.isEmpty()) return QStringLiteral("not a multi-value");
    for (const QByteArray& rivi : rivit)
      if (const QString syy = TyypinVastainen(Tyyppi == -2 ? -1 : Tyyppi - 10, Valintoja, rivi); !syy.isEmpty())
        return QStringLiteral("a row: ") + syy;
    return {};
  }
  const auto tekstina = [&Arvo] {
    const QString t = fakeserver::DecodeText(Arvo);
    for (const QChar c : t)
      if (c.unicode() < 0x20 && c != u'\r' && c != u'\n' && c != u'\t') return false;
    return true;
  };
  switch (Tyyppi) {
    case 0:
    case 7:
      // Long values (pictures, structures the client packs) are bytes by
      // design; a short one is a text a control draws.
      return Arvo.size() > 4 || tekstina() ? QString() : QStringLiteral("a text holding control bytes");
    case 1: {
      bool luku = false;
      QString t = fakeserver::DecodeText(Arvo).trimmed();
      t.replace(u',', u'.').toDouble(&luku);
      return luku ? QString() : QStringLiteral("not a number's text");
    }
    case 2: {
      const int32_t n = Arvo.size() <= 2 ? VarRawToInt(Arvo) : -1;
      return n >= 1 && n <= Valintoja ? QString() : QStringLiteral("not the number of one of its choices");
    }
    case 3: {
      // A packed birth date and the code's end, or the whole code as text;
      // the check character itself may be wrong (the client warns of it).
      static const QRegularExpression muoto(QStringLiteral("^\\d{6}[-+A-FU-Y](\\d{3}[0-9A-Y]|XXXX)$"));
      const QString teksti = HetuRawToText(Arvo);
      const bool pvm = Arvo.size() > 10 || PvmRawToDate(Arvo.left(3), true) > 0;
      return pvm && muoto.match(teksti).hasMatch() ? QString() : QStringLiteral("not a stored identity code");
    }
    case 4:
      return Arvo.size() == 3 && PvmRawToDate(Arvo, true) > 0 ? QString() : QStringLiteral("not a packed date");
    case 5:
      return Arvo.size() == 4 ? QString() : QStringLiteral("not a four-byte fraction");
    case 6:
      return Arvo == "1" || Arvo == "0" ? QString() : QStringLiteral("not a yes or no");
    case 53:
      // An option group: a '0' or '1' for each of its choices in turn.
      return Arvo.size() <= Valintoja && std::all_of(Arvo.begin(), Arvo.end(), [](char c) { return c == '0' || c == '1'; })
                 ? QString()
                 : QStringLiteral("not a flag for each of its choices");
    case -1:
      return Arvo.size() == 1 || Arvo.size() == 2 || Arvo.size() == 4 ? QString()
                                                                        : QStringLiteral("not a compact card number");
    default:
      return {};
  }
}

// Every register the server lists holds its definitions and a form that
// places defined fields; every card holds only defined fields, and a link a
// card of its register.
TEST_F(DemoRekisteritTest, EveryCardIsLaidOutAsItsRegisterDefinesIt) {
  TFakeCardStore& store = Store();
  std::vector<TFakeRegister> rekisterit;
  {
    std::lock_guard<std::mutex> hold(State().Mutex);
    rekisterit = State().Registers;
  }
  int listattuja = 0;
  for (const TFakeRegister& r : rekisterit) {
    if (r.Fi == QLatin1String("hide")) continue;
    ++listattuja;
    SCOPED_TRACE(r.Name.toStdString());
    const std::map<int32_t, TMaar> maar = Maaritykset(store, r.Name);
    ASSERT_FALSE(maar.empty()) << "a listed register without definitions";
    int kortteja = 0;
    for (const auto& [nro, kortti] : store.Cards(r.Name)) {
      if (nro <= 0) continue;
      ++kortteja;
      for (const auto& [kentta, arvo] : kortti) {
        const auto m = maar.find(kentta);
        // Workday and timetabling fields ride on cards the demo's forms
        // leave out; the rest must be defined.
        if (m == maar.end()) {
          EXPECT_TRUE(kentta >= 500) << "card " << nro << " holds undefined field " << kentta;
          continue;
        }
        if ((m->second.Tyyppi != -1 && m->second.Tyyppi != -2) || m->second.LinkKanta.isEmpty()) continue;
        const QList<QByteArray> rivit =
            m->second.Tyyppi == -2 ? fakesearch::MultiRows(arvo) : QList<QByteArray>{arvo};
        for (const QByteArray& rivi : rivit) {
          // An empty row of parallel rows links nothing.
          if (rivi.isEmpty() && m->second.Tyyppi == -2) continue;
          const int32_t kohde = Linkki(rivi);
          EXPECT_FALSE(store.CardBytes(m->second.LinkKanta, kohde).isEmpty())
              << "card " << nro << " field " << kentta << " links card " << kohde << " of "
              << m->second.LinkKanta.toStdString();
        }
      }
    }
    EXPECT_GT(kortteja, 0) << "a register without cards";
    // The form: placed fields defined.
    const auto lomake = fakeserver::ParseCardFields(store.CardBytes(r.Name + QStringLiteral(".knt"), 1));
    int paikkoja = 0;
    for (const auto& [n, rivi] : lomake) {
      if (!rivi.startsWith("FIELD")) continue;
      ++paikkoja;
      const int32_t kentta = fakeserver::ReadInt32Le(rivi, 5);
      EXPECT_TRUE(maar.count(kentta)) << "the form places undefined field " << kentta;
    }
    EXPECT_GT(paikkoja, 0) << "no form";
    // The window finds its form only in a register the server lists.
    bool lomakeListattu = false;
    for (const TFakeRegister& l : rekisterit)
      lomakeListattu |= l.Name.compare(r.Name + QStringLiteral(".knt"), Qt::CaseInsensitive) == 0;
    EXPECT_TRUE(lomakeListattu) << "the form's register is not listed";
  }
  EXPECT_GT(listattuja, 25);
  // The sort orders of the central registers name defined fields.
  for (const TFakeDemoRekisteri& r : FakeDemoRekisterit()) {
    static const QRegularExpression k(QStringLiteral("^K(\\d+)"));
    const auto m = k.match(r.Aakkostus);
    if (m.hasMatch()) {
      EXPECT_TRUE(FakeDemoKentta(r.Nimi, m.captured(1).toInt())) << r.Aakkostus.toStdString();
    }
  }
}

// Every value of every demo card reads as its field's type says: a date
// as a packed date, an identity code in its stored form, a choice as the
// number of one of its choices, a number as its text, a link as a compact
// card number, a text without raw bytes; so what a window shows of it is
// its text, never its bytes.
TEST_F(DemoRekisteritTest, EveryValueIsStoredAsItsFieldsTypeSays) {
  TFakeCardStore& store = Store();
  std::vector<TFakeRegister> rekisterit;
  {
    std::lock_guard<std::mutex> hold(State().Mutex);
    rekisterit = State().Registers;
  }
  QStringList vaarat;
  int tarkistettuja = 0;
  for (const TFakeRegister& r : rekisterit) {
    const std::map<int32_t, TMaar> maar = Maaritykset(store, r.Name);
    // The fields the register's form places, each drawn by a control.
    std::set<int32_t> sijoitetut;
    for (const auto& [n, rivi] : fakeserver::ParseCardFields(store.CardBytes(r.Name + QStringLiteral(".knt"), 1)))
      if (rivi.startsWith("FIELD")) sijoitetut.insert(fakeserver::ReadInt32Le(rivi, 5));
    for (const auto& [nro, kortti] : store.Cards(r.Name)) {
      if (nro <= 0) continue;
      for (const auto& [kentta, arvo] : kortti) {
        const auto m = maar.find(kentta);
        if (m == maar.end()) continue;
        ++tarkistettuja;
        const QString syy = TyypinVastainen(m->second.Tyyppi, m->second.Valintoja, arvo);
        // A text field that no control draws may hold what the client
        // packs and edits in a dialog of its own (a course type's display
        // mode).
        const bool piirtamaton = (m->second.Tyyppi == 0 || m->second.Tyyppi == 7) && !sijoitetut.count(kentta);
        if (!syy.isEmpty() && !piirtamaton)
          vaarat << QStringLiteral("%1 card %2 field %3 (type %4): %5, bytes %6")
                        .arg(r.Name)
                        .arg(nro)
                        .arg(kentta)
                        .arg(m->second.Tyyppi)
                        .arg(syy, QString::fromLatin1(arvo.toHex(' ')));
      }
    }
  }
  EXPECT_GT(tarkistettuja, 1000);
  EXPECT_TRUE(vaarat.isEmpty()) << vaarat.join(QLatin1Char('\n')).toStdString();
}

// A register opened on given cards, as "Avaa Laskutus-rekisteri" opens the
// invoices a run saved, lists them by their names.
TEST_F(DemoRekisteritTest, ARegisterOpenedOnItsCardsListsThemByName) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
  TCustomRekRuutu* w = Uusi([&] { f.AvaaRekisteri(nullptr, QStringLiteral("Laskutus"), QString(), "2,1", 1); });
  ASSERT_TRUE(w);
  EXPECT_EQ(Texts(w->NimiListaBox), (QStringList{QStringLiteral("101 Aalto Aino"), QStringLiteral("102 Berg Bertta")}));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The demo's own searches answer over everything installed after them: a
// printout the report editor saves (its kind written "TulEdit") is offered
// by the editor's open dialog, and the calendar lists its days as dates.
TEST_F(DemoRekisteritTest, SavedPrintoutsAndTheCalendarAnswerTheDemosOwnSearches) {
  TInteractionScript script;
  testsupport::TGlobalPrinterScope tulostin;
  Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
  tulfile::TTulosteFile tuloste;
  tuloste.SetKanta(ClientKannat()->FindRekByName(QStringLiteral("OppHenk")));
  tuloste.LueMaaritys(QStringLiteral("Papersize 794,1123,Portrait,9\r\nSearch 1,\r\n"));
  tuloste.SetFileName(QStringLiteral("Oma tuloste"));
  ASSERT_TRUE(tuloste.SaveTuloste(false));
  {
    TPickOneTuloste valitsin(Application);
    valitsin.SetCaller(PCEditori);
    valitsin.SetKanta(QStringLiteral("OppHenk.tul"));
    valitsin.SetHakuAakkostus(QStringLiteral("K2"));
    valitsin.SetHakuRivi(QString());
    EXPECT_TRUE(Texts(valitsin.ValLista()->ValLista()).contains(QStringLiteral("Oma tuloste")))
        << Texts(valitsin.ValLista()->ValLista()).join(QLatin1Char('|')).toStdString();
  }
  TPikaHakuOsumat paivat;
  SelkarTalk()->HaeHaku(QStringLiteral("Kalenteri"), QStringLiteral("K1=%B0%"), QStringLiteral("K2"), paivat);
  QStringList tekstit;
  for (const TPikaHakuOsuma& o : paivat) tekstit << o.Nimi;
  EXPECT_EQ(tekstit, (QStringList{QStringLiteral("19.10.2026"), QStringLiteral("21.12.2026")}));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The registers a teacher works with open from the main screen through
// their controllers; a card shows the fields the controller reads.
TEST_F(DemoRekisteritTest, TheTeachersRegistersOpenWithTheirFieldsInPlace) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu(FDemo.User, FDemo.Password);
  struct TRekisteri {
    const char* Otsikko;
    std::function<bool(TRekRuutu*)> Ohjain;
    int32_t Kortti;
    std::vector<int32_t> Kentat;
  };
  const TRekisteri rekisterit[] = {
      // Names, call name, identity code and sex (the controller keeps them
      // together), class, home municipality, tutor and curriculum.
      {"Opiskelijat", [](TRekRuutu* r) { return dynamic_cast<TOppRekRuutu*>(r) != nullptr; }, 1,
       {2, 3, 4, 5, 6, 7, 8, 9, 12, 60, 171, 1000}},
      // Identity code in 4, sex in 19.
      {"Opettajat", [](TRekRuutu* r) { return dynamic_cast<TOptRekRuutu*>(r) != nullptr; }, 5, {2, 3, 4, 5, 19, 13}},
      {"Kurssit", [](TRekRuutu* r) { return dynamic_cast<TKurssiRekRuutu*>(r) != nullptr; }, 3, {2, 3, 4, 7, 12, 21}},
      {"Luokat", [](TRekRuutu* r) { return dynamic_cast<TLkRekRuutu*>(r) != nullptr; }, 2, {2, 3, 9, 12}},
      // Dates, teacher, class, kind and course of a grade book.
      {"Arviointi", [](TRekRuutu* r) { return dynamic_cast<TPkRekRuutu*>(r) != nullptr; }, 1,
       {2, 3, 4, 6, 10, 30, 1000}},
  };
  for (const TRekisteri& r : rekisterit) {
    SCOPED_TRACE(r.Otsikko);
    TCustomRekRuutu* w = Avaa(f, QString::fromUtf8(r.Otsikko));
    ASSERT_TRUE(w) << Listat(f).join(", ").toStdString();
    EXPECT_TRUE(r.Ohjain(w->Rekisteri()));
    EXPECT_FALSE(w->NimiLista().Rivit.empty()) << "the default search lists cards";
    w->ValitseKortti(r.Kortti);
    ASSERT_EQ(w->Rekisteri()->Index(), r.Kortti);
    THenkEdit* e = w->HenkEdit();
    ASSERT_TRUE(e);
    for (int32_t kentta : r.Kentat) {
      SCOPED_TRACE(kentta);
      TCaptionControl* c = e->FindControl(kentta);
      ASSERT_TRUE(c) << "not on the form";
      EXPECT_FALSE(e->GetFieldData(kentta).isEmpty()) << "empty on the card";
      const QString teksti = c->GetLineText(0);
      EXPECT_FALSE(teksti.isEmpty());
      EXPECT_FALSE(teksti.startsWith(QLatin1Char('#'))) << teksti.toStdString() << ": a link to no card";
    }
    w->SetForceClose(true);
    delete w;
  }
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The demo student's study-record panel shows lesson marks, exam grades and
// formative assessments on their tabs, with the texts of the cards they
// link; the registers behind them hold only the fields they define.
TEST_F(DemoRekisteritTest, TheStudentsMarksExamsAndFormativeAssessmentsShow) {
  TFakeCardStore& store = Store();
  for (const char* kanta : {"wkoetilaisuudet", "wformatiivinen", "formatiivinenkohde"}) {
    SCOPED_TRACE(kanta);
    const std::map<int32_t, TMaar> maar = Maaritykset(store, QString::fromLatin1(kanta));
    ASSERT_FALSE(maar.empty());
    int kortteja = 0;
    for (const auto& [nro, kortti] : store.Cards(QString::fromLatin1(kanta))) {
      if (nro <= 0) continue;
      ++kortteja;
      for (const auto& [kentta, arvo] : kortti) {
        const auto m = maar.find(kentta);
        ASSERT_TRUE(m != maar.end()) << "card " << nro << " holds undefined field " << kentta;
        if (m->second.LinkKanta.isEmpty()) continue;
        const QList<QByteArray> rivit =
            m->second.Tyyppi == -2 ? fakesearch::MultiRows(arvo) : QList<QByteArray>{arvo};
        for (const QByteArray& rivi : rivit)
          EXPECT_FALSE(store.CardBytes(m->second.LinkKanta, Linkki(rivi)).isEmpty())
              << "card " << nro << " field " << kentta << " links nowhere";
      }
    }
    EXPECT_GT(kortteja, 0);
  }
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu(FDemo.User, FDemo.Password);
  TCustomRekRuutu* w = Avaa(f, QStringLiteral("Opiskelijat"));
  ASSERT_TRUE(w);
  w->ValitseKortti(1);
  auto* opp = dynamic_cast<TOppRekRuutu*>(w->Rekisteri());
  ASSERT_TRUE(opp);
  TArvPohja* p = opp->ArvPohja();
  ASSERT_TRUE(p);
  auto solut = [](TSiirtoListBox* l) {
    QStringList t;
    for (int32_t r = 0; r < l->LineCount(); ++r)
      for (int32_t c = 0; c < l->ColCount(); ++c) t << l->Get(l->GetRiviIndex(r), c);
    return t;
  };
  const struct {
    int Sivu;
    std::function<TSiirtoListBox*()> Lista;
    int Riveja;
    QString Teksti;
  } sivut[] = {
      {3, [p] { return p->PoissaoloEdit(); }, 5, QStringLiteral("Myöhässä bussin takia")},
      {4, [p] { return p->KoeArvEdit(); }, 2, QStringLiteral("02.12.2026")},
      {5, [p] { return p->FormArvEdit(); }, 3, QStringLiteral("Matematiikka 1, 1A")},
  };
  for (const auto& s : sivut) {
    SCOPED_TRACE(s.Sivu);
    ASSERT_TRUE(p->Sivu(s.Sivu)->TabVisible());
    p->PageCtrl()->SetActivePage(p->Sivu(s.Sivu));
    p->PageCtrlChange(p->PageCtrl());
    TSiirtoListBox* l = s.Lista();
    ASSERT_EQ(l->LineCount(), s.Riveja);
    const QStringList t = solut(l);
    EXPECT_TRUE(t.contains(s.Teksti)) << t.join(QStringLiteral(" | ")).toStdString();
    for (const QString& x : t) EXPECT_FALSE(x.startsWith(QLatin1Char('#'))) << x.toStdString();
  }
  EXPECT_TRUE(solut(p->FormArvEdit()).contains(QStringLiteral("Opiskelija/huoltaja")));
  w->SetForceClose(true);
  delete w;
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The course secretary, who may open only the courses, sees their cards:
// the forms are readable by every group of the demo.
TEST_F(DemoRekisteritTest, TheLimitedUserSeesTheCoursesCards) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu(FDemo.LimitedUser, FDemo.LimitedPassword);
  EXPECT_EQ(Listat(f), QStringList{QStringLiteral("Kurssit")});
  TCustomRekRuutu* w = Avaa(f, QStringLiteral("Kurssit"));
  ASSERT_TRUE(w);
  w->ValitseKortti(3);
  TCaptionControl* nimi = w->HenkEdit()->FindControl(2);
  ASSERT_TRUE(nimi);
  EXPECT_EQ(nimi->GetLineText(0), QStringLiteral("Matematiikka 1"));
  EXPECT_TRUE(w->Hae->Enabled()) << "searching is the secretary's right";
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// What the user tried: the teacher picker of a course lists the
// teachers by name; a class opens the student register on its students;
// the hit list tells namesakes apart; the course picker names each course
// once.
TEST_F(DemoRekisteritTest, PickersClassesAndHitListsShowTheDemosNames) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu(FDemo.User, FDemo.Password);
  TCustomRekRuutu* kurssit = Avaa(f, QStringLiteral("Kurssit"));
  ASSERT_TRUE(kurssit);
  kurssit->ValitseKortti(3);
  TPikaHakuOsumat opettajat;
  kurssit->HenkEdit()->HaeLinkkiLista(QString(), QStringLiteral("OptHenk"), QStringLiteral("K2&K3"), QString(), 0,
                                      opettajat);
  QStringList nimet;
  for (const auto& o : opettajat) nimet << o.Nimi;
  EXPECT_TRUE(nimet.contains(QStringLiteral("Laine Sari"))) << nimet.join(", ").toStdString();
  EXPECT_TRUE(nimet.contains(QStringLiteral("Opettaja Demo"))) << nimet.join(", ").toStdString();
  // The course register's names, each once.
  QStringList kurssinimet;
  for (const auto& [n, kortti] : Store().Cards(QStringLiteral("Kurssit")))
    if (n > 0 && kortti.count(2)) kurssinimet << fakeserver::DecodeText(kortti.at(2));
  EXPECT_EQ(QSet<QString>(kurssinimet.begin(), kurssinimet.end()).size(), kurssinimet.size())
      << kurssinimet.join(", ").toStdString();

  // Class 1A: its students, archived ones left out.
  TCustomRekRuutu* luokat = Avaa(f, QStringLiteral("Luokat"));
  ASSERT_TRUE(luokat);
  luokat->ValitseKortti(2);
  auto* lk = dynamic_cast<TLkRekRuutu*>(luokat->Rekisteri());
  ASSERT_TRUE(lk);
  TCustomRekRuutu* oppilaat = Uusi([lk] { lk->AvaaOpiskelijatClick(nullptr); });
  ASSERT_TRUE(oppilaat);
  std::set<int32_t> odotetut, saadut;
  for (const auto& [n, kortti] : Store().Cards(QStringLiteral("OppHenk")))
    if (n > 0 && kortti.count(8) && Linkki(kortti.at(8)) == 2 && !kortti.count(1)) odotetut.insert(n);
  for (const TNimiListaRivi& r : oppilaat->NimiLista().Rivit) saadut.insert(r.Numero);
  EXPECT_GT(odotetut.size(), 5u);
  EXPECT_EQ(saadut, odotetut);
  // Surname and first names: the namesakes differ.
  for (const TNimiListaRivi& r : oppilaat->NimiLista().Rivit) {
    const QByteArray suku = Store().Field(QStringLiteral("OppHenk"), r.Numero, 2);
    const QByteArray etu = Store().Field(QStringLiteral("OppHenk"), r.Numero, 3);
    EXPECT_EQ(r.Teksti, QString::fromLatin1(suku + ' ' + etu));
  }
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// A tick in an attachment's web-service box is saved on its attachments
// card, and the next listing shows it.
TEST_F(DemoRekisteritTest, AnAttachmentsWebMarkIsSavedOnItsCard) {
  TInteractionScript script;
  Kirjaudu(FDemo.User, FDemo.Password);
  struct TOmistaja : THenkEditIsanta {
    bool IsantaReadOnly() const override { return false; }
    TNumListBox* IsantaNimiLista() const override { return nullptr; }
    void ValitseKortti(int32_t) override {}
  } omistaja;
  auto avaa = [&omistaja] {
    auto f = std::make_unique<TLiiteForm>(nullptr);
    f->SetRekRuutu(&omistaja);
    f->SetKantaNimi(QStringLiteral("OppHenk"));
    f->SetKortti(1);
    f->EnabloiOikeudet(nullptr);
    return f;
  };
  auto rivi = [](TLiiteForm& f, int32_t Kortti) -> TLiiteItem* {
    for (int i = 0; i < f.LiiteClient()->LiiteList()->Count(); ++i)
      if (f.LiiteClient()->LiiteList()->Item(i)->LiiteKortti() == Kortti) return f.LiiteClient()->LiiteList()->Item(i);
    return nullptr;
  };
  {
    auto f = avaa();
    ASSERT_EQ(f->LiiteClient()->LiiteCount(), 2);
    TLiiteItem* r = rivi(*f, 2);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->NakyyHoplossa());
    customgridctrl::TCustomGridCtrl* g = f->Grid();
    EXPECT_TRUE(g->OnEdit(g, r, f->HoploSarake(), QStringLiteral("1"), QStringLiteral("0")));
    EXPECT_TRUE(r->NakyyHoplossa());
  }
  EXPECT_EQ(Store().Field(QStringLiteral("liitteet"), 2, 5), QByteArray("1"));
  auto f = avaa();
  ASSERT_TRUE(rivi(*f, 2));
  EXPECT_TRUE(rivi(*f, 2)->NakyyHoplossa()) << "listed as saved";
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The numbered-text catalogue the running demo's client reads: every
// function of the demo registers is listed under a subject whose text the
// catalogue holds, the same the field-name table gives.
TEST_F(DemoRekisteritTest, EveryFunctionHasItsSubjectInTheTextCatalogue) {
  TInteractionScript script;
  Kirjaudu(FDemo.User, FDemo.Password);
  auto loc = std::make_unique<TAsRekLocale>(
      QStringLiteral("127.0.0.1:%1;%2;%3").arg(FPort).arg(FDemo.TextUser, FDemo.TextPassword), 1);
  ASSERT_TRUE(loc->ServesTexts());
  SetGlobalLocale(std::move(loc));
  const QStringList aiheet = {QStringLiteral("Arvosanat"), QStringLiteral("Kurssit"), QStringLiteral("Henkilötiedot"),
                              QStringLiteral("Poissaolot"), QStringLiteral("Osallistujat")};
  for (const char* nimi : {"OppHenk", "Kurssit"}) {
    TKenttaList* funktiot = SelkarKentat()->Funktiot(ClientKannat()->FindRekByName(QString::fromLatin1(nimi)));
    ASSERT_TRUE(funktiot);
    ASSERT_GT(funktiot->Count(), 0);
    for (int i = 0; i < funktiot->Count(); ++i) {
      TKenttaMaaritys* f = funktiot->Maaritys(i);
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(nimi), f->Nimi()).toStdString());
      const QString aihe = LocText(f->AiheLoc(), QStringLiteral("Muut funktiot"));
      EXPECT_TRUE(aiheet.contains(aihe)) << f->AiheLoc() << " " << aihe.toStdString();
      EXPECT_EQ(f->GetAiheLoc(), f->AiheLoc()) << "the field-name table agrees";
    }
  }
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

}  // namespace

namespace {

// The procurement contract's payment-plan run, as the administrator makes
// it from the contract's window: "Avaa Laskutus-rekisteri" opens the
// invoicing register on the four invoices the run saved.
TEST_F(DemoRekisteritTest, TheContractsPlanRunOpensItsInvoices) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
  TCustomRekRuutu* w = Avaa(f, QStringLiteral("Hankintasopimukset"));
  ASSERT_TRUE(w) << Listat(f).join(", ").toStdString();
  w->ValitseKortti(1);
  auto* rek = dynamic_cast<TRekRuutu*>(w->Rekisteri());
  ASSERT_TRUE(rek);
  // The plan asks its invoice type first; the dialog then takes it.
  script.ExpectModal(QStringLiteral("Valitse laskutyyppi"), mrCancel);
  script.ExpectModal(QStringLiteral("Laskutus"), [](TCustomForm& Form) {
    TLaskuttaja* l = dynamic_cast<TLaskuForm&>(Form).Laskuttaja();
    l->EditLaskuTyyppi()->SetData(IntToVarRaw(2));
    l->SetHuomMaksuSuunnitelma(true);
    if (auto* o = dynamic_cast<TCustomOpsoLaskuttaja*>(l)) o->SetKortti(o->Kortti());
    l->OkClick();
    return mrOk;
  });
  QString yhteenveto;
  script.ExpectModal(QStringLiteral("Laskujen siirto"), [&](TCustomForm& Form) {
    auto& d = dynamic_cast<TOptionRequForm&>(Form);
    yhteenveto = d.Viesti->Text();
    if (d.BoxCount() > 0) dynamic_cast<TCheckBox*>(d.Box(0))->SetChecked(true);
    d.Ok->Click();
    return d.ModalResult();
  });
  TCustomRekRuutu* laskut = Uusi([&] { rek->HankintasopimusLaskuClick(nullptr); });
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(yhteenveto, QStringLiteral("4 laskua siirrettiin laskutusrekisteriin."));
  ASSERT_TRUE(laskut);
  EXPECT_TRUE(laskut->Caption().startsWith(QStringLiteral("Laskutus")));
  EXPECT_EQ(Texts(laskut->NimiListaBox).size(), 4) << Texts(laskut->NimiListaBox).join(", ").toStdString();
}

// Executing a demo grade book: the server moves the book's grades to its
// students' study records and says so, a line per book, in the message
// list the window shows after the run.
TEST_F(DemoRekisteritTest, ExecutingAGradeBookTellsWhatTheServerDid) {
  TInteractionScript script;
  TViestiListaKaappaus viestit;
  TIsoPaaruutu& f = Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
  TCustomRekRuutu* w = Avaa(f, QStringLiteral("Arviointi"));
  ASSERT_TRUE(w) << Listat(f).join(", ").toStdString();
  auto* r = dynamic_cast<TPkRekRuutu*>(w->Rekisteri());
  ASSERT_TRUE(r);
  // A book with a course and graded students.
  int32_t kirja = 0, kurssi = 0;
  std::map<int32_t, QByteArray> oppilaat;
  for (const auto& [nro, kortti] : Store().Cards(QStringLiteral("PkHenk"))) {
    if (nro <= 0 || !kortti.count(1000)) continue;
    std::map<int32_t, QByteArray> o;
    Store().CardFields(QStringLiteral("PkSuor"), nro, o);
    if (o.empty()) continue;
    kirja = nro;
    kurssi = Linkki(kortti.at(1000));
    oppilaat = o;
    break;
  }
  ASSERT_GT(kirja, 0);
  w->ValitseKortti(kirja);
  script.ExpectModal(QStringLiteral("Vahvista toimeenpano."), [](TCustomForm& F) {
    auto& o = dynamic_cast<TOptionRequForm&>(F);
    o.Yes->Click();
    return o.ModalResult();
  });
  r->FToimMenu->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_EQ(viestit.Listoja, 1);
  EXPECT_EQ(viestit.Otsikko, QStringLiteral("Toimeenpanon virheet ja huomautukset"));
  const QString nimi = QString::fromLatin1(Store().Field(QStringLiteral("PkHenk"), kirja, 2));
  EXPECT_EQ(viestit.Rivit, QStringList{QStringLiteral("%1: %2 opiskelijan suoritukset siirretty opiskelijarekisteriin.")
                                           .arg(nimi)
                                           .arg(oppilaat.size())});
  for (const auto& [opp, pala] : oppilaat)
    EXPECT_EQ(Store().Field(QStringLiteral("OppSuor"), opp, kurssi), pala) << opp;
  EXPECT_FALSE(Store().Field(QStringLiteral("PkHenk"), kirja, 1001).isEmpty()) << "marked executed";
  w->SetForceClose(true);
  delete w;
}

// The demo offers the transfer to Untis: the server's import files land in
// the folder given, and Untis's reader takes them back as the demo's
// teachers, students and lessons with their choosers.
TEST_F(DemoRekisteritTest, TheStudentsTransferToUntisWritesItsFilesIntoTheFolder) {
  QTemporaryDir kansio;
  ASSERT_TRUE(kansio.isValid());
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
  TCustomRekRuutu* w = Avaa(f, QStringLiteral("Opiskelijat"));
  ASSERT_TRUE(w) << Listat(f).join(", ").toStdString();
  auto* rek = dynamic_cast<TOppRekRuutu*>(w->Rekisteri());
  ASSERT_TRUE(rek);
  ASSERT_TRUE(rek->FUntikseenMenu) << "the demo server reports the Untis transfers";
  EXPECT_EQ(rek->FUntikseenMenu->Caption(), QStringLiteral("Siirto Untikseen"));
  ASSERT_TRUE(rek->FUntikseenMenu->Enabled());
  script.ExpectModal(QStringLiteral("vakrienform"), [&](TCustomForm& Form) {
    auto& v = dynamic_cast<Tvakrienform&>(Form);
    EXPECT_EQ(v.Caption(), QStringLiteral("Tiedonsiirto Untikseen"));
    v.FileEdit->SetText(kansio.path());
    v.SiirtoNappi->Click();
    return static_cast<int>(v.ModalResult());
  });
  script.ExpectMessage(QStringLiteral("Tiedonsiirto suoritettu"), IDOK);
  rek->FUntikseenMenu->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_TRUE(QFileInfo::exists(kansio.filePath(QStringLiteral("GPU002.TXT"))));
  EXPECT_TRUE(QFileInfo::exists(kansio.filePath(QStringLiteral("GPU015.TXT"))));

  TUntisHunkFile u;
  u.SetFileName(kansio.path());
  ASSERT_TRUE(u.Open());
  QStringList opettajat, oppilaat;
  int ryhmia = 0, valintoja = 0;
  while (u.Lue()) {
    if (u.HunkNimi() == QLatin1String("OPT-NIMI")) opettajat << u.HunkRivi(1);
    if (u.HunkNimi() == QLatin1String("OPP-NIMI")) oppilaat << u.HunkRivi(1);
    if (u.HunkNimi() == QStringLiteral("OPETUSRYHM\u00c4")) {
      ++ryhmia;
      valintoja += static_cast<int>(u.HunkRivi(7).split(u' ', Qt::SkipEmptyParts).size());
    }
  }
  EXPECT_FALSE(opettajat.isEmpty());
  EXPECT_TRUE(oppilaat.contains(QStringLiteral("1"))) << oppilaat.join(", ").toStdString();
  EXPECT_GE(ryhmia, 3);
  EXPECT_GE(valintoja, oppilaat.size());

  // The grade books' transfer from Untis reads the folder back: the demo's
  // teachers carry no abbreviation of Untis's, so they are listed and the
  // user goes on; the lessons become grade books of the choosers.
  const int32_t kirjojaEnnen = static_cast<int32_t>(Store().Cards(QStringLiteral("PkHenk")).size());
  std::set<int32_t> ennen;
  for (const auto& [nro, kortti] : Store().Cards(QStringLiteral("PkHenk"))) ennen.insert(nro);
  TCustomRekRuutu* kirjat = Avaa(f, QStringLiteral("Arviointi"));
  ASSERT_TRUE(kirjat) << Listat(f).join(", ").toStdString();
  auto* pk = dynamic_cast<TPkRekRuutu*>(kirjat->Rekisteri());
  ASSERT_TRUE(pk);
  ASSERT_TRUE(pk->FUntiksestaMenu) << "the demo server reports the Untis transfers";
  // The window opens without waiting, over the disabled register window.
  pk->FUntiksestaMenu->Click();
  TVakristaForm* v = nullptr;
  for (int i = 0; i < kirjat->ComponentCount(); ++i)
    if (auto* t = dynamic_cast<TVakristaForm*>(kirjat->Components(i))) v = t;
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(kirjat->Enabled());
  EXPECT_EQ(v->Caption(), QStringLiteral("Tiedonsiirto Untiksesta"));
  v->VakriTiedosto->SetText(kansio.path());
  v->FPvmAlku->SetText(QStringLiteral("1.8.2026"));
  v->FPvmLoppu->SetText(QStringLiteral("31.12.2026"));
  script.ExpectModal(QString(), mrOk);  // the unidentified teachers
  script.ExpectMessage(QStringLiteral("Haluatko jatkaa"), IDYES);
  script.ExpectModal(QString(), mrOk);  // the run's list
  v->Lue->Click();
  Application->ProcessMessages();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_TRUE(kirjat->Enabled());
  EXPECT_EQ(static_cast<int32_t>(Store().Cards(QStringLiteral("PkHenk")).size()), kirjojaEnnen + ryhmia);
  // The register window lists the books the transfer made, and only those.
  QStringList uudet;
  for (const auto& [nro, kortti] : Store().Cards(QStringLiteral("PkHenk")))
    if (!ennen.count(nro)) uudet << QString::fromUtf8(kortti.count(2) ? kortti.at(2) : QByteArray());
  QStringList listalla = Texts(kirjat->NimiListaBox);
  listalla.sort();
  uudet.sort();
  EXPECT_FALSE(uudet.isEmpty());
  EXPECT_EQ(listalla, uudet);
}

// A user of the running demo who runs a transfer job once in its dialog
// ("Tee tiedonsiirto", the students of every statistics file those
// enrolled unless the test says otherwise) and saves its rows into a file of
// the folder; every other window is closed and every question answered yes.
class TSiirtoKayttaja final : public TInteractionService {
 public:
  explicit TSiirtoKayttaja(const QString& Tiedosto) : FTiedosto(Tiedosto) { FEdellinen = SetInteractionService(this); }
  ~TSiirtoKayttaja() override { SetInteractionService(FEdellinen); }
  void RunModal(TCustomForm& form) override {
    // A wait form (its work outlasted the delay): until its work closes it.
    if (ClosesItself(form)) {
      form.ModalLoop();
      return;
    }
    if (auto* d = dynamic_cast<TCustomSiirtoForm*>(&form); d && !FAjossa) {
      FAjossa = true;
      if (auto* t = dynamic_cast<TTKHenkilopohj*>(d->siirto()); t && t->HaettavatGrp())
        t->HaettavatGrp()->SetItemIndex(IkkunanHaku.isEmpty() ? 1 : 0);
      if (auto* t = dynamic_cast<TTKHenkilopohj*>(d->siirto()); t && !IkkunanHaku.isEmpty())
        t->SetOrigHaku(IkkunanHaku, 0, 0);
      d->Siirra->Click();
      Rivit = d->siirto()->SiirtoLista()->Count();
      for (int i = 0; i < d->siirto()->VirheLista()->ErrorCount(); ++i)
        Virheet << d->siirto()->VirheLista()->Row(i).join(QStringLiteral(" "));
      if (d->Tallenna->Enabled()) d->Tallenna->Click();
      FAjossa = false;
    }
    if (auto* o = dynamic_cast<TOptionRequForm*>(&form); o && o->Caption() == QStringLiteral("Tallennus tehty"))
      Tallennettu = o->Viesti->Text();
    form.SetModalResult(mrCancel);
    form.CloseModal();
    if (form.ModalResult() == mrNone) form.SetModalResult(mrCancel);
  }
  int Message(TMessageRequest& r) override {
    for (int b : {static_cast<int>(IDYES), static_cast<int>(IDOK)})
      if (std::find(r.Buttons.begin(), r.Buttons.end(), b) != r.Buttons.end()) return b;
    return r.Buttons.empty() ? IDOK : r.Buttons.front();
  }
  bool Input(TInputRequest&) override { return false; }
  bool File(TFileRequest& r) override {
    r.FileName = FTiedosto;
    return true;
  }
  bool Folder(TFolderRequest&) override { return false; }
  bool Font(TFontRequest&) override { return false; }
  bool Color(TColorRequest&) override { return false; }
  bool Print(TPrintRequest&, bool) override { return false; }
  bool ShellOpen(const QString&) override { return true; }
  void Beep(unsigned) override {}

  QString IkkunanHaku;  // the register window's search, when the job takes its students
  int Rivit = -1;
  QStringList Virheet;
  QString Tallennettu;

 private:
  TInteractionService* FEdellinen = nullptr;
  QString FTiedosto;
  bool FAjossa = false;
};

// The transfers of the student register's menu run over the demo's own
// students in the running demo and save their files: the Kela files of
// graduates and of the polytechnic's students, the joint application's
// personal data and grades, the post-selection file, the statistics files
// of upper secondary, apprenticeship, vocational and polytechnic students
// and of polytechnic graduates (the upper secondary students those enrolled
// on 20 September, the others as the window lists them), and both Aura
// files. The statistics files find nothing missing in the students they
// are made for.
TEST_F(DemoRekisteritTest, TheTransfersRunOverTheDemosStudentsAndSaveTheirFiles) {
  TInteractionScript script;
  QTemporaryDir kansio;
  TIsoPaaruutu& f = Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
  TCustomRekRuutu* w = Avaa(f, QStringLiteral("Opiskelijat"));
  ASSERT_TRUE(w);
  auto* rek = dynamic_cast<TOppRekRuutu*>(w->Rekisteri());
  ASSERT_TRUE(rek);
  // Pituus: the fixed length of every line of the file in bytes (0: lines
  // of their own lengths); Virheeton: the run reports no error.
  const struct {
    TMenuItem* Valikko;
    const char* Otsikko;
    const char* IkkunanHaku;
    int Pituus;
    bool Virheeton = false;
  } tapaukset[] = {
      {rek->FKelaMenu, "Opiskelutietojen siirto (2. aste)", "", 160},
      {rek->FKelaMenu, "Opiskelutietojen siirto (AMK)", "", 160},
      {rek->FYhtHakuMainMenu, "Henkilötietojen siirto yhteishakuun", "", 0},
      {rek->FYhtHakuMainMenu, "Päättöarviointien siirto yhteishakuun", "", 0},
      {rek->FYhtHakuMainMenu, "Yhteishaun jälkivalinta", "", 127},
      {rek->FStatMenu, "Lukiot", "", 101, true},
      {rek->FStatMenu, "Oppisopimus", "V1=21 OR V1=22 OR V1=23", 169, true},
      // The vocational students, the polytechnic's students and its
      // graduates of the demo (FakeDemoTilastot.h).
      {rek->FStatMenu, "Ammatilliset oppilaitokset", "V1=\"121;122;123\"", 197, true},
      {rek->FStatMenu, "Ammattikorkeakoulut", "V1=\"124;125;126;127;128\"", 0, true},
      {rek->FStatMenu, "Ammattikorkeakoulun suorittaneet", "V1=\"127;128\"", 0, true},
      {rek->FAuraanMenu, "Perusopetus", "", 0},
      {rek->FAuraanMenu, "Ammatilliset", "", 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Otsikko);
    ASSERT_TRUE(t.Valikko);
    TMenuItem* m = nullptr;
    for (int i = 0; i < t.Valikko->Count(); ++i)
      if (t.Valikko->Items(i)->Caption() == QString::fromUtf8(t.Otsikko)) m = t.Valikko->Items(i);
    ASSERT_TRUE(m);
    const QString tiedosto = kansio.filePath(QString::fromUtf8(t.Otsikko).left(12) + QStringLiteral(".txt"));
    TSiirtoKayttaja k(tiedosto);
    k.IkkunanHaku = QString::fromLatin1(t.IkkunanHaku);
    m->Click();
    EXPECT_GT(k.Rivit, 0) << k.Virheet.mid(0, 12).join(QStringLiteral("\n")).toStdString();
    if (t.Virheeton) {
      EXPECT_TRUE(k.Virheet.isEmpty()) << k.Virheet.mid(0, 12).join(QStringLiteral("\n")).toStdString();
    }
    EXPECT_TRUE(k.Tallennettu.contains(tiedosto)) << k.Tallennettu.toStdString();
    QFile luku(tiedosto);
    ASSERT_TRUE(luku.open(QIODevice::ReadOnly));
    const QByteArray sisalto = luku.readAll();
    EXPECT_FALSE(sisalto.isEmpty());
    EXPECT_TRUE(sisalto.endsWith("\r\n"));
    for (const QByteArray& rivi : sisalto.split('\n')) {
      if (rivi.isEmpty()) continue;
      EXPECT_TRUE(rivi.endsWith('\r')) << "CR LF: " << rivi.toStdString();
      if (t.Pituus > 0) {
        EXPECT_EQ(rivi.size() - 1, t.Pituus) << rivi.toStdString();
      }
    }
  }
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The seating order of the matriculation examination opens from the
// student register's menu on the term of the school's information, and
// the school's form shows that term where the user changes it.
TEST_F(DemoRekisteritTest, TheSeatingOrderOpensOnTheTermTheSchoolsFormHolds) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
  TCustomRekRuutu* koulu = Avaa(f, QStringLiteral("Koulun tiedot"));
  ASSERT_TRUE(koulu) << Listat(f).join(", ").toStdString();
  koulu->ValitseKortti(1);
  TCaptionControl* aika = koulu->HenkEdit()->FindControl(209);
  ASSERT_TRUE(aika) << "not on the form";
  EXPECT_TRUE(aika->Visible());
  EXPECT_EQ(aika->GetLineText(0), QStringLiteral("2027K"));
  auto* rivi = aika->Widget()->findChild<QLineEdit*>();
  ASSERT_TRUE(rivi);
  // The window a person types in is the active one.
  rivi->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(rivi->window()));
  QTest::mouseClick(rivi, Qt::LeftButton, {}, rivi->rect().center());
  ASSERT_TRUE(rivi->hasFocus());
  QTest::keyClick(rivi, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(rivi, QStringLiteral("2027S"));
  ASSERT_TRUE(koulu->Save->Enabled());
  syote::Klikkaa(koulu->Save);
  EXPECT_EQ(Store().Field(QStringLiteral("KoulunTiedot"), 1, 209), QByteArray("2027S"));

  TCustomRekRuutu* w = Avaa(f, QStringLiteral("Opiskelijat"));
  ASSERT_TRUE(w);
  ASSERT_GT(w->NimiListaBox->Count(), 0);
  QStringList istujat;
  script.ExpectModal(QStringLiteral("YO-istumajärjestys"), [&](TCustomForm& F) {
    auto& y = dynamic_cast<TYoIstumaForm&>(F);
    for (int i = 0; i < y.Lista->Count(); ++i) istujat << y.Lista->Items()->Strings(i);
    return static_cast<int>(mrOk);
  });
  ASSERT_TRUE(syote::ValitseValikosta(w, QStringLiteral("Lisätoiminnot"), QStringLiteral("YO-istumajärjestys")));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_EQ(istujat.size(), w->NimiListaBox->Count());
  EXPECT_EQ(istujat.first(), QStringLiteral("1.  ") + w->NimiListaBox->Items()->Strings(0));
}

// The card a person opens by clicking row Rivi of the window's name list:
// what it shows of field Kentta.
QString NaytettyArvo(TCustomRekRuutu* W, int Rivi, int32_t Kentta) {
  realinput::Click(realinput::ListArea(W->NimiListaBox), realinput::TextOf(W->NimiListaBox, Rivi));
  Application->ProcessMessages();
  TCaptionControl* c = W->HenkEdit()->FindControl(Kentta);
  if (auto* s = dynamic_cast<TQuorSumma*>(c)) return s->Teksti(0) ? s->Teksti(0)->Caption() : QString();
  return c ? c->GetLineText(0) : QStringLiteral("<no field %1>").arg(Kentta);
}

// Every invoice's total reads as a run writes it, as its shortest text:
// the demo's invoices and those the contract's plan run has just made
// alike, since a number field shows its stored text as it stands.
TEST_F(DemoRekisteritTest, EveryInvoicesTotalReadsAsARunWritesIt) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
  TCustomRekRuutu* w = Avaa(f, QStringLiteral("Hankintasopimukset"));
  ASSERT_TRUE(w) << Listat(f).join(", ").toStdString();
  w->ValitseKortti(1);
  script.ExpectModal(QStringLiteral("Valitse laskutyyppi"), mrCancel);
  script.ExpectModal(QStringLiteral("Laskutus"), [](TCustomForm& Form) {
    TLaskuttaja* l = dynamic_cast<TLaskuForm&>(Form).Laskuttaja();
    l->EditLaskuTyyppi()->SetData(IntToVarRaw(2));
    l->SetHuomMaksuSuunnitelma(true);
    if (auto* o = dynamic_cast<TCustomOpsoLaskuttaja*>(l)) o->SetKortti(o->Kortti());
    l->OkClick();
    return mrOk;
  });
  script.ExpectModal(QStringLiteral("Laskujen siirto"), [](TCustomForm& Form) {
    auto& d = dynamic_cast<TOptionRequForm&>(Form);
    if (d.BoxCount() > 0) dynamic_cast<TCheckBox*>(d.Box(0))->SetChecked(false);
    d.Ok->Click();
    return d.ModalResult();
  });
  ASSERT_TRUE(syote::ValitseValikosta(w, QStringLiteral("Laskutus"),
                                      QStringLiteral("Hankintasopimuslaskutus (maksusuunnitelma)")));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  TCustomRekRuutu* laskut = Avaa(f, QStringLiteral("Laskutus"));
  ASSERT_TRUE(laskut);
  QStringList summat;
  for (int i = 0; i < laskut->NimiListaBox->Count(); ++i) summat << NaytettyArvo(laskut, i, 41);
  // Listed by number: the company's half of two students' rounds, the
  // demo's four, then each student's own share.
  EXPECT_EQ(summat, (QStringList{"450", "45", "50", "55", "60", "225", "225", "450"}))
      << Texts(laskut->NimiListaBox).join(", ").toStdString();
}

// The student's annual fee reads on the card's page as its summary shows
// it.
TEST_F(DemoRekisteritTest, TheAnnualFeeReadsAsItsSummaryShowsIt) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
  TCustomRekRuutu* w = Avaa(f, QStringLiteral("Opiskelijat"));
  ASSERT_TRUE(w);
  ASSERT_EQ(w->NimiListaBox->Items()->Strings(0), QStringLiteral("Aalto Aino"));
  EXPECT_EQ(NaytettyArvo(w, 0, 1425), QStringLiteral("1234,50"));
  EXPECT_EQ(NaytettyArvo(w, 0, 1000002), QStringLiteral("1234,50"));
}

// The demo's texts are written in UTF-8 source; the cards must read back as
// written, a text beyond Latin-1 too (not as '?').
TEST(DemoTekstitTest, AFixturesTextReadsBackAsWritten) {
  struct {
    const char* Teksti;
    QByteArray Tavut;
  } const tapaukset[] = {
      {"Hyväksytty/hylätty", QByteArray("Hyv\xe4ksytty/hyl\xe4tty")},
      {"Lukion opinnot", QByteArray("Lukion opinnot")},
      {"Hinta 5 € – alennus", QByteArray("Hinta 5 \xe2\x82\xac \xe2\x80\x93 alennus")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Teksti);
    const QByteArray tavut = fakeserver::Latin1Tavut(t.Teksti);
    EXPECT_EQ(tavut, t.Tavut);
    EXPECT_EQ(RawToStr(tavut), QString::fromUtf8(t.Teksti));
  }
}

}  // namespace

namespace {

// The grade book opens with its card's first page whole above the book
// page, in the editor's quarter of the window: the book kind is not cut off
// at the bottom of the editor, also after the page was shrunk and restored.
TEST_F(DemoRekisteritTest, TheGradeBooksKindShowsWholeAboveTheBookPage) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu(FDemo.User, FDemo.Password);
  TCustomRekRuutu* w = Avaa(f, QStringLiteral("Arviointi"));
  ASSERT_TRUE(w);
  auto* r = dynamic_cast<TPkRekRuutu*>(w->Rekisteri());
  ASSERT_TRUE(r);
  w->ValitseKortti(1);
  Application->ProcessMessages();
  THenkEdit* e = w->HenkEdit();
  const auto naytetaan = [&] {
    TCaptionControl* c = e->FindControl(30);
    TScrollBox* sb = e->ActiveScrollBox();
    if (!c || !sb || c->Parent() != sb) return std::string("not on the editor's page");
    if (c->Caption() != QStringLiteral("Arviointikirjan tyyppi")) return std::string("another caption");
    if (c->Top() < 0 || c->Top() + c->Height() > sb->ClientHeight())
      return "rows " + std::to_string(c->Top()) + ".." + std::to_string(c->Top() + c->Height()) + " of " +
             std::to_string(sb->ClientHeight()) + " shown";
    const TPoint ala = e->ScreenToClient(sb->ClientToScreen(TPoint(0, sb->ClientHeight())));
    if (ala.Y > e->Height()) return std::string("the page reaches below the editor");
    return std::string();
  };
  EXPECT_EQ(naytetaan(), "");
  TPkPohja* p = r->PkPohja();
  ASSERT_TRUE(p);
  EXPECT_GE(p->Top(), e->Top() + e->Height()) << "the book page lies below the editor";
  p->SetSmall(true);
  p->SetSmall(false);
  Application->ProcessMessages();
  EXPECT_EQ(naytetaan(), "");
  EXPECT_GE(p->Top(), e->Top() + e->Height());
  w->SetForceClose(true);
  delete w;
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

}  // namespace

// The route planner's request reads each selected student's identity code,
// school and address from one value query: the server answers the code as
// its text, so that the request holds a line per student.
TEST_F(DemoRekisteritTest, AValueQueryAnswersTheStudentsIdentityCodeAsText) {
  TInteractionScript script;
  Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
  TRekKortti kysely;
  kysely.Add(1, IntToRaw(1));
  kysely.Add(2, IntToRaw(3));
  TRekKortti vastaus;
  vastaus.SetData(SelkarTalk()->GetFieldMultiKortti(QStringLiteral("OppHenk"),
                                                    QStringLiteral("\"\"+K5+\"#\"+K15^K2+\"#\"+K20"), nullptr,
                                                    kysely.Data()));
  EXPECT_EQ(RawToStr(vastaus.Get(1)).section(u'#', 0, 0), QStringLiteral("150310A102Y"));
  EXPECT_EQ(RawToStr(vastaus.Get(2)).section(u'#', 0, 0), QStringLiteral("300909A107C"));
  EXPECT_EQ(RawToStr(vastaus.Get(1)).count(u'#'), 2);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

namespace {
using namespace paaruututest;
using DemoTulosteetTest = DemoPaaRuutuFixture;

// "Tulosta..." of the register: the printouts its picker lists for each
// owner school named (none: as it opens), then the printout Tuloste picked;
// the number of cards the print dialog lists.
int TulostaRekisterista(TCustomRekRuutu* W, const std::vector<const char*>& Omistajat, const char* Tuloste,
                        std::vector<QStringList>& Rivit) {
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("Valitse tulostettava tuloste"), [&](TCustomForm& lomake) {
    auto& p = dynamic_cast<TPickOne&>(lomake);
    TNumListBox* l = p.ValLista()->ValLista();
    for (const char* o : Omistajat) {
      const int i = p.OmistajaCbo->Items()->IndexOf(QString::fromLatin1(o));
      EXPECT_GE(i, 0) << o << ": the owners name the demo schools";
      p.OmistajaCbo->SetItemIndex(i);
      p.OmistajaCboChange(p.OmistajaCbo);
      Rivit.push_back(Texts(l));
    }
    if (Omistajat.empty()) Rivit.push_back(Texts(l));
    const int i = l->Items()->IndexOf(QString::fromUtf8(Tuloste));
    if (i < 0) return static_cast<int>(mrCancel);
    l->SetItemIndex(i);
    l->SetSelected(i, true);
    p.Ok->Click();
    return p.ModalResult();
  });
  int kortit = -1;
  script.ExpectModal(QString(), [&](TCustomForm& lomake) {
    kortit = dynamic_cast<TTulostusValintaForm&>(lomake).Lista->Count();
    return static_cast<int>(mrCancel);
  });
  W->TulEditTulosta->Click();
  VapautaEditoriTulostusForm();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  return kortit;
}

// Both demo schools own printouts of the students' register: the other
// school (DLUK) one of its own, which prints from the cards listed.
TEST_F(DemoTulosteetTest, EachDemoSchoolOwnsStudentPrintouts) {
  TIsoPaaruutu& f = Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
  TCustomRekRuutu* w = Avaa(f, QStringLiteral("Opiskelijat"));
  ASSERT_TRUE(w);
  std::vector<QStringList> rivit;
  EXPECT_GT(TulostaRekisterista(w, {"DEMO", "DLUK"}, "Demolukion nimikortti", rivit), 0);
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_TRUE(rivit[0].contains(QStringLiteral("Päättötodistus"))) << rivit[0].join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(rivit[1].contains(QStringLiteral("Demolukion nimikortti"))) << rivit[1].join(QLatin1Char('|')).toStdString();
}

// The teachers' register has a printout too, listing the teachers to print.
TEST_F(DemoTulosteetTest, TheTeachersRegisterHasAPrintout) {
  TIsoPaaruutu& f = Kirjaudu(FDemo.User, FDemo.Password);
  TCustomRekRuutu* w = Avaa(f, QStringLiteral("Opettajat"));
  ASSERT_TRUE(w);
  std::vector<QStringList> rivit;
  EXPECT_GT(TulostaRekisterista(w, {}, "Opettajan nimikortti", rivit), 0);
  ASSERT_EQ(rivit.size(), 1u);
  EXPECT_TRUE(rivit[0].contains(QStringLiteral("Opettajan nimikortti"))) << rivit[0].join(QLatin1Char('|')).toStdString();
}
}  // namespace
