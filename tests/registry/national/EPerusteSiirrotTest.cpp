// The curriculum service's qualifications and their parts through the
// import wizard, against the fake registry server's scripted web pages:
// what is asked (paths, parameters, the caller header), how the pages are
// walked, what the HTML becomes and what reaches the cards.
#include <gtest/gtest.h>

#include <QImage>
#include <QUrl>
#include <QWidget>

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SiirtoListBox.h"
#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/national/ePerusteSiirrot.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeDemoEPerusteet.h"
#include "support/FakeDemoKansalliset.h"
#include "support/FakeRegistryCommands3.h"
#include "support/TestSupport.h"

namespace {

using TSivu = TFakeCommands3State::TWebSivu;
using namespace fakeeperusteet;

// The user-interface language for one test.
class TKieliScope {
 public:
  // With no global locale present, one of its own is installed for the scope. Otherwise the
  // current language id is kept in FVanha before the new one is set, so the order of these lines
  // matters.
  explicit TKieliScope(int32_t Kieli) : FOma(!GlobalLocale()) {
    if (FOma) SetGlobalLocale(std::make_unique<TConstLocale>(1));
    FVanha = GlobalLocale()->LangId();
    GlobalLocale()->SetLangId(Kieli);
  }
  // An own locale is removed altogether, while a locale that was there before only gets its old
  // language back. Either way the next test starts from the state this one found.
  ~TKieliScope() {
    if (FOma)
      SetGlobalLocale(nullptr);
    else
      GlobalLocale()->SetLangId(FVanha);
  }

 private:
  bool FOma;
  int32_t FVanha = 1;
};

// Each test drives the import form held in F. The demo server is filled with scripted pages before
// the test, and the requests it logged are read back afterwards.
class EPerusteSiirrotTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override {
    InstallFakeRegistryCommands3(FServer);
    InstallFakeDemoKansalliset(FServer);
    InstallFakeDemoEPerusteet(FServer);
  }
  // The form goes first, while the script and the base fixture's server and tables it works on
  // still exist. Only then is the script checked: a dialog that was expected but never came fails
  // the test here.
  void TearDown() override {
    F.reset();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }

  TFakeCommands3State& Web() { return FServer.State<TFakeCommands3State>(); }
  // Pages of a test put ahead of the demo's.
  void Sivut(const std::vector<TSivu>& Lisa) {
    // The page list belongs to the fake server's state, so it is changed under the state's own
    // mutex, as in the other places that touch it. Inserting at the front keeps the order of Lisa
    // itself.
    std::lock_guard<std::mutex> hold(Web().Mutex);
    Web().WebSivut.insert(Web().WebSivut.begin(), Lisa.begin(), Lisa.end());
  }
  // Returns a copy taken under the lock, so callers can loop over it without holding the mutex.
  // The copy does not see requests made later.
  std::vector<TFakeCommands3State::TWebPyynto> Pyynnot() {
    std::lock_guard<std::mutex> hold(Web().Mutex);
    return Web().WebPyynnot;
  }
  // The requests' payloads (a GET's query) to a path.
  QStringList Kyselyt(const QString& Polku) {
    // Paths are compared whole and the requests stay in the order they were made. A request
    // without a query gives an empty string, so a list of one empty string means asked once, with
    // no parameters.
    QStringList r;
    for (const auto& p : Pyynnot())
      if (QUrl(p.Url).path() == Polku) r << QString::fromUtf8(p.Payload);
    return r;
  }
  void Avaa(const char* Rekisteri) {
    // The table handed to SetKanta decides which transfer the form makes: "tutkinnot" gives the
    // qualifications' one and "Kurssit" the courses'. It is set before Show. Loops reset F
    // themselves, since this assignment would build the new form before destroying the old one.
    F = std::make_unique<TFromEPerusteForm>(nullptr);
    F->SetKanta(FKannat.FindRekByName(QString::fromLatin1(Rekisteri)));
    F->Show();
  }
  // The reference is good only as long as F holds the same form. The cast is unchecked; the wizard
  // tests check the concrete class with a dynamic_cast first.
  TFromEPerusteSiirto& S() { return *static_cast<TFromEPerusteSiirto*>(F->Siirto()); }
  // The value an incoming card holds for a target expression.
  QString Arvo(const TToKortti& Kortti, const QString& Maaritys) {
    // The first target whose expression matches exactly is used. An expression with no target
    // gives a marker text instead of an empty string, so a missing field cannot pass for an empty
    // value.
    for (const auto& t : S().KohdeKentat())
      if (t->Maaritys() == Maaritys) return Kortti.GetKohdeText(t.get());
    return QStringLiteral("<no target>");
  }
  const TToKortti* Kortti(const QString& Maaritys, const QString& Arvo_) {
    // Returns the first match, or null when there is none, so callers assert before they
    // dereference. The card still belongs to the transfer and must not be used after F is reset.
    for (const auto& k : S().Kortit())
      if (Arvo(*k, Maaritys) == Arvo_) return k.get();
    return nullptr;
  }
  QStringList Lista(TCustomListBox* L) const {
    QStringList r;
    for (int i = 0; i < L->Count(); ++i) r << L->Items()->Get(i);
    return r;
  }

  // Declared before F, so it is destroyed after the form even if TearDown did not reset it.
  TInteractionScript Script;
  std::unique_ptr<TFromEPerusteForm> F;
};

// ---------------------------------------------------------------------------
// HTML to text

TEST(EPerusteHtmlTest, FragmentsBecomeLinesOfText) {
  // Each list item begins with a line break and " - ", so a text that starts with a list starts
  // with an empty line. Blanks at the end are cut. The tab and U+008A vanish without leaving a
  // space, while a no-break space stays as U+00A0.
  const struct {
    const char* Nimi;
    QString Html;
    QString Teksti;
  } cases[] = {
      {"bulleted list", "<ul><li>A</li><li>B</li></ul>", "\r\n - A\r\n - B"},
      {"white space between items", "<ul>\n  <li>A</li>\n  <li>B</li>\n</ul>\n", "\r\n - A\r\n - B"},
      {"numbered list", "<ol><li>yksi</li></ol>", "\r\n - yksi"},
      {"table cells and rows", "<table><tr><td>a</td> <td>b</td></tr><tr><td>c</td></tr></table>", "[a][b]\r\n[c]"},
      {"definition list", "<dl><dt>T</dt><dd>D</dd></dl>", "\r\nT\r\n - D"},
      {"blanks inside a paragraph kept", "<p>kaksi   sanaa</p>", "kaksi   sanaa"},
      {"four line breaks become three", "<p>a</p>\n\n\n\n<p>b</p>", "a\r\n\r\n\r\nb"},
      {"entities, tabs and U+008A", QString("A&amp;B&nbsp;&auml;\tx") + QChar(0x8A) + "y", QString("A&B") + QChar(0xA0) + "äxy"},
      {"plain text, trailing blanks", "teksti  \r\n ", "teksti"},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nimi);
    EXPECT_EQ(TFromEPerusteSiirto::HtmlTekstiksi(c.Html), c.Teksti);
  }
  // The list first becomes "\r\n -  A \r\n -  \r\n - B". The empty first line is dropped, and the
  // item holding just a blank leaves its bare mark "-". The two blanks inside "-  A" stay, because
  // trimming touches only the ends of a line.
  const auto rivit = TFromEPerusteSiirto::HtmlRiveiksi("<ul><li> A </li><li> </li><li>B</li></ul>");
  ASSERT_TRUE(rivit);
  // Each non-empty line trimmed, the list marks kept.
  EXPECT_EQ(rivit->dump(), R"(["-  A","-","- B"])");
  // Empty input gives an empty array and not a null pointer, so the result can be used without a
  // check.
  EXPECT_EQ(TFromEPerusteSiirto::HtmlRiveiksi(QString())->dump(), "[]");
}

// ---------------------------------------------------------------------------
// Qualifications

TEST_F(EPerusteSiirrotTest, QualificationsByTypeThroughTheWizard) {
  Avaa("tutkinnot");
  // Stops here if the table name led to another transfer class, since the controls checked below
  // belong to the qualification query.
  ASSERT_TRUE(dynamic_cast<TFromEPerusteTutkinnotSiirto*>(F->Siirto()));
  EXPECT_EQ(F->Vaihe(), 1);
  EXPECT_FALSE(F->LoaderList->Visible());
  EXPECT_FALSE(F->MSarjaFrame->Enabled()) << "the service's character set is fixed";
  EXPECT_TRUE(F->HuomioiArkisto->Checked());
  F->Seuraava->Click();
  ASSERT_EQ(F->Vaihe(), 2);
  EXPECT_TRUE(F->TutkintoAsetuksetPanel->Visible());
  EXPECT_FALSE(F->KirjautumisParamsPanel->Visible());
  EXPECT_EQ(F->ToSelkarFrame->Caption(), QStringLiteral("Tiedonsiirto ePerusteista"));
  EXPECT_TRUE(F->EdellinenBtn->Visible());
  // The code service's types in the order of their numbers.
  EXPECT_EQ(Lista(F->HaeKoulutustyypinTutkinnotLst),
            (QStringList{"1 Ammatillinen perustutkinto", "2 Lukiokoulutus", "11 Ammattitutkinto",
                         "12 Erikoisammattitutkinto"}));
  F->HaeKoulutustyypinTutkinnotRadio->SetChecked(true);
  // Choosing the search by type is not enough to go on: Next stays disabled until the list has a
  // selection.
  EXPECT_FALSE(F->Seuraava->Enabled()) << "no type chosen";
  // Rows 0 and 2 are types 1 and 11, as listed above. They must come out as koulutustyyppi_1 and
  // koulutustyyppi_11 in the queries, so the number in the row's text counts and not its position.
  F->HaeKoulutustyypinTutkinnotLst->SetSelected(0, true);
  F->HaeKoulutustyypinTutkinnotLst->SetSelected(2, true);
  // The selections above are made from code. The click gives the form its chance to look at them
  // again before Next is checked.
  F->HaeKoulutustyypinTutkinnotLst->Click();
  ASSERT_TRUE(F->Seuraava->Enabled());
  F->Seuraava->Click();
  ASSERT_EQ(F->Vaihe(), 3);
  EXPECT_EQ(F->ToSelkarFrame->Caption(), QStringLiteral("Vastaanotettavat tiedot"));
  // The register's fields of the table, in its order; the identifier is
  // the identification field and cannot be left out.
  const QStringList kentat = Lista(F->Kentat);
  // Checked before the first three rows are picked, so that a short list fails here with its size.
  ASSERT_GE(kentat.size(), 3);
  EXPECT_EQ(kentat.mid(0, 3), (QStringList{"ePerusteet-tunniste", "Tutkinto", "Tutkinto suomeksi"}));
  // The identification field is checked and its box disabled. Without it the incoming rows could
  // not be paired with the cards already in the register.
  EXPECT_FALSE(F->Kentat->ItemEnabled(0));
  EXPECT_TRUE(F->Kentat->Checked(0));
  ASSERT_TRUE(S().TunnistusKentta());
  EXPECT_EQ(S().TunnistusKentta()->Maaritys(), QStringLiteral("K18"));
  F->Seuraava->Click();
  ASSERT_EQ(F->Vaihe(), 4);
  F->Seuraava->Click();
  ASSERT_EQ(F->Vaihe(), 5);

  const QStringList kyselyt = Kyselyt(PerusteetPolku());
  // The types are fetched one after the other, each with its own walk from page 0. The page number
  // starts again at 0 for type 11, and the filter comes last in the query.
  EXPECT_EQ(kyselyt, (QStringList{"poistuneet=False&sivukoko=100&sivu=0&koulutustyyppi=koulutustyyppi_1",
                                  "poistuneet=False&sivukoko=100&sivu=1&koulutustyyppi=koulutustyyppi_1",
                                  "poistuneet=False&sivukoko=100&sivu=0&koulutustyyppi=koulutustyyppi_11",
                                  "poistuneet=False&sivukoko=100&sivu=1&koulutustyyppi=koulutustyyppi_11"}));
  for (const auto& p : Pyynnot()) {
    // The log also holds requests to other paths, such as the one that filled the type list. Only
    // the qualification pages are held to this method, type and header.
    if (QUrl(p.Url).path() != PerusteetPolku()) continue;
    EXPECT_EQ(p.Method, QStringLiteral("GET"));
    EXPECT_EQ(p.Mime, QStringLiteral("application/json"));
    // The header is the school's identifier followed by ".hoplo", and it carries its own line end.
    // The comparison is for the whole text, so any further header would fail it.
    EXPECT_EQ(p.Headers, QStringLiteral("Caller-id: %1.hoplo\r\n").arg(QLatin1String(kDemoOid)));
  }
  // The two demo qualifications carry the identifiers already: two cards
  // that change.
  ASSERT_EQ(S().Kortit().size(), 2u);
  const TToKortti* sahko = Kortti(QStringLiteral("K18"), QString::number(kSahko));
  ASSERT_TRUE(sahko);
  EXPECT_EQ(Arvo(*sahko, "K2"), QStringLiteral("Sähkö- ja automaatioalan perustutkinto"));
  EXPECT_EQ(Arvo(*sahko, "K6"), QStringLiteral("Grundexamen inom el- och automationsbranschen"));
  EXPECT_EQ(Arvo(*sahko, "K24"), QStringLiteral("OPH-2600-2017"));
  EXPECT_EQ(Arvo(*sahko, "K3"), QStringLiteral("351101"));
  EXPECT_EQ(Arvo(*sahko, "K16"), QStringLiteral("01.08.2018"));
  ASSERT_EQ(sahko->AliKortit().size(), 1u);
  EXPECT_EQ(sahko->AliKortit()[0]->Numero(), 1);
}

// Which pages and filters are asked: the record-number parts, the removed
// qualifications' switch and the page count of the first page.
TEST_F(EPerusteSiirrotTest, FiltersAndPagesAsked) {
  // The smallest useful row: an identifier and a Finnish name. The same row answers each query,
  // because this test looks at what is asked and not at the cards.
  const QByteArray rivi = R"({"id":55,"nimi":{"fi":"T"}})";
  {
    std::lock_guard<std::mutex> hold(Web().Mutex);
    // The demo's own pages are taken away, so a query this test did not script cannot be answered
    // by them.
    Web().WebSivut.clear();
  }
  for (const char* d : {"a", "b", "", "c"})
    Sivut({{PerusteetPolku(), {QStringLiteral("diaarinumero=%1").arg(QLatin1String(d))}, 200,
            R"({"data":[)" + rivi + R"(]})"}});
  // Page 2 is scripted although the count is 2, because pages are asked up to and including that
  // number: "sivuja":2 leads to sivu=0, 1 and 2. The YKSI answer has no count, and the walk ends
  // after sivu=0.
  Sivut({{PerusteetPolku(), {"diaarinumero=SIVUT", "sivu=0"}, 200, R"({"data":[)" + rivi + R"(],"sivuja":2})"},
         {PerusteetPolku(), {"diaarinumero=SIVUT", "sivu=1"}, 200, R"({"data":[)" + rivi + R"(],"sivuja":2})"},
         {PerusteetPolku(), {"diaarinumero=SIVUT", "sivu=2"}, 200, R"({"data":[],"sivuja":2})"},
         {PerusteetPolku(), {"diaarinumero=YKSI"}, 200, R"({"data":[)" + rivi + R"(]})"}});
  // The number text is split at commas and each part trimmed: "a, b,,c" gives a, b, an empty part
  // and c. The empty part is asked too, as "diaarinumero=" with nothing after it, so four queries
  // are expected.
  const struct {
    const char* Nimi;
    QString Diaari;
    int Poistuneet;  // 0 unchecked, 1 checked, 2 disabled
    QStringList Kyselyt;
  } cases[] = {
      {"pages 0 to 2 for two pages",
       "SIVUT",
       1,
       {"poistuneet=True&sivukoko=100&sivu=0&diaarinumero=SIVUT",
        "poistuneet=True&sivukoko=100&sivu=1&diaarinumero=SIVUT",
        "poistuneet=True&sivukoko=100&sivu=2&diaarinumero=SIVUT"}},
      {"no page count: one page", "YKSI", 2, {"poistuneet=True&sivukoko=100&sivu=0&diaarinumero=YKSI"}},
      {"every part of the number a filter",
       "a, b,,c",
       0,
       {"poistuneet=False&sivukoko=100&sivu=0&diaarinumero=a", "poistuneet=False&sivukoko=100&sivu=0&diaarinumero=b",
        "poistuneet=False&sivukoko=100&sivu=0&diaarinumero=", "poistuneet=False&sivukoko=100&sivu=0&diaarinumero=c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nimi);
    {
      std::lock_guard<std::mutex> hold(Web().Mutex);
      // The log grows over the whole test, so it is emptied to compare each case with its own
      // queries alone.
      Web().WebPyynnot.clear();
    }
    Avaa("tutkinnot");
    // The wizard's steps are skipped here. The incoming fields are set up by hand before LueTiedot
    // reads the pages into them.
    S().InitSiirtoKentat();
    F->HaeDiaarinumeronTutkinnotRadio->SetChecked(true);
    F->HaeDiaarinumeronTutkinnotEdit->SetText(c.Diaari);
    F->MyosPoistuneetTutkinnotChk->SetChecked(c.Poistuneet == 1);
    // A disabled box sends poistuneet=True even though it is unchecked, as the YKSI case shows.
    // When enabled, the box's own state is sent.
    F->MyosPoistuneetTutkinnotChk->SetEnabled(c.Poistuneet != 2);
    S().LueTiedot();
    EXPECT_EQ(Kyselyt(PerusteetPolku()), c.Kyselyt);
    // The form is closed before the next round opens its own, so no settings carry over from one
    // case to the next.
    F.reset();
  }
}

// Repeated values make copies of their incoming field for the fetch; back
// on the field step the list is the table's again.
TEST_F(EPerusteSiirrotTest, BackToTheFieldsDropsTheFetchsCopies) {
  // One qualification with two education codes, 111 and 222. The second value has no incoming
  // field of its own, and this is what makes the fetch add a copy.
  Sivut({{PerusteetPolku(), {"diaarinumero=KAKSI", "sivu=0"}, 200,
          R"({"data":[{"id":77,"nimi":{"fi":"Kaksi koulutusta"},
              "koulutukset":[{"koulutuskoodiArvo":"111"},{"koulutuskoodiArvo":"222"}]}]})"}});
  Avaa("tutkinnot");
  F->Seuraava->Click();
  F->HaeDiaarinumeronTutkinnotRadio->SetChecked(true);
  F->HaeDiaarinumeronTutkinnotEdit->SetText(QStringLiteral("KAKSI"));
  // The handler is called directly after the text is set, so the form judges the new text before
  // Next is clicked.
  F->HaeTutkinnotRadioClick(nullptr);
  F->Seuraava->Click();
  ASSERT_EQ(F->Vaihe(), 3);
  // The list as it was before the fetch. Everything after the return is compared with it, both the
  // number of fields and their names.
  const QStringList kentat = Lista(F->Kentat);
  F->Seuraava->Click();
  F->Seuraava->Click();
  ASSERT_EQ(F->Vaihe(), 5);
  EXPECT_GT(S().SiirtoKentat()->size(), static_cast<size_t>(kentat.size())) << "a copy for the second code";
  // Two steps back, from 5 through 4 to 3, where the copies must be gone. Left in place, they
  // would be offered as fields and grow in number with each new fetch.
  F->EdellinenBtn->Click();
  F->EdellinenBtn->Click();
  ASSERT_EQ(F->Vaihe(), 3);
  EXPECT_EQ(S().SiirtoKentat()->size(), static_cast<size_t>(kentat.size()));
  EXPECT_EQ(Lista(F->Kentat), kentat);
  // The list is filled again on the way back, so the lock on the identification field has to be
  // set again too.
  EXPECT_FALSE(F->Kentat->ItemEnabled(0));
}

TEST_F(EPerusteSiirrotTest, AMissingSchoolIdentifierIsToldOnceAndTheHeaderLeftOut) {
  // Empties the school's identifier, from which the caller header is built. It must happen before
  // the fetch reads it.
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 44, QByteArray());
  Avaa("tutkinnot");
  S().InitSiirtoKentat();
  // The expectation has to be in place before LueTiedot, which opens the dialog and waits for it.
  // The callback runs while the dialog is open and closes it with Ok. One dialog is scripted
  // although several requests are made.
  Script.ExpectModal(QStringLiteral("Virhe siirrossa."), [](TCustomForm& f) {
    auto& q = dynamic_cast<TOptionRequForm&>(f);
    EXPECT_EQ(q.Viesti->Text(), QStringLiteral("Oppilaitoksen tunniste Opintopolkuun puuttuu koululta "
                                               "Demokoulu (1)"));
    q.Ok->Click();
    return q.ModalResult();
  });
  S().LueTiedot();
  EXPECT_EQ(S().Kortit().size(), 2u) << "the fetch goes on";
  for (const auto& p : Pyynnot()) EXPECT_FALSE(p.Headers.contains("Caller-id")) << p.Url.toStdString();
}

TEST_F(EPerusteSiirrotTest, NamesByTheUserInterfaceLanguage) {
  for (const int32_t kieli : {1, 2, 3}) {
    SCOPED_TRACE(kieli);
    // The language is set before the form is built, and F is reset at the end of the round, before
    // this scope puts the old language back.
    TKieliScope k(kieli);
    Avaa("tutkinnot");
    S().InitSiirtoKentat();
    S().LueTiedot();
    const TToKortti* sahko = Kortti(QStringLiteral("K18"), QString::number(kSahko));
    ASSERT_TRUE(sahko);
    const QString fi = QStringLiteral("Sähkö- ja automaatioalan perustutkinto");
    const QString sv = QStringLiteral("Grundexamen inom el- och automationsbranschen");
    // K2 and K40 follow the user interface: Swedish for 2, Finnish for 1 and 3. Language 3 gets
    // Finnish even though an English name exists in K8. K9, K6 and K8 hold the same language in
    // all three rounds.
    EXPECT_EQ(Arvo(*sahko, "K2"), kieli == 2 ? sv : fi);
    EXPECT_EQ(Arvo(*sahko, "K40"), kieli == 2 ? sv : fi);
    EXPECT_EQ(Arvo(*sahko, "K9"), fi);
    EXPECT_EQ(Arvo(*sahko, "K6"), sv);
    EXPECT_EQ(Arvo(*sahko, "K8"), QStringLiteral("Vocational qualification in Electrical Engineering and Automation"));
    F.reset();
  }
}

// The qualification choice as drawn at 96 dpi: the panel over the
// settings' place, the group aligned with the character-set frame, every
// control inside the frame, the texts drawn.
TEST_F(EPerusteSiirrotTest, TheQualificationChoiceAsDrawn) {
  // The positions and pixel counts below are meant for this resolution, so another one stops the
  // test instead of giving misleading differences.
  ASSERT_EQ(ScreenPixels(), 96);
  F = std::make_unique<TFromEPerusteForm>(nullptr);
  // Avaa is not used here because the font must be set before the table is chosen and the form
  // shown. A named font keeps the text sizes from depending on the system's default.
  F->Font()->SetName(QStringLiteral("DejaVu Sans"));
  F->SetKanta(FKannat.FindRekByName(QStringLiteral("tutkinnot")));
  F->Show();
  auto kuva = [this](const char* Nimi) {
    // Pending layout and paint events are handled first, so the picture shows the controls as they
    // stand after the last click.
    Application->ProcessMessages();
    QImage k = F->Widget()->grab().toImage();
    EXPECT_TRUE(k.save(testsupport::RenderPath(QStringLiteral("eperusteet-%1.png").arg(QLatin1String(Nimi)))));
    return k;
  };
  // Dark pixels of a control's area.
  auto tummia = [this](const QImage& K, TControl* C) {
    // The control's corner is turned into the form's coordinates, which are also those of the
    // picture. The loops are cut to the picture's edges, so a control partly outside is counted
    // for its visible part.
    const QPoint o = C->Widget()->mapTo(F->Widget(), QPoint(0, 0));
    int n = 0;
    for (int y = std::max(o.y(), 0); y < o.y() + C->Height() && y < K.height(); ++y)
      for (int x = std::max(o.x(), 0); x < o.x() + C->Width() && x < K.width(); ++x)
        if (qGray(K.pixel(x, y)) < 100) ++n;
    return n;
  };
  const QImage asetukset = kuva("1-asetukset");
  EXPECT_GT(tummia(asetukset, F->HuomioiArkisto), 20);
  F->Seuraava->Click();
  F->HaeKoulutustyypinTutkinnotRadio->SetChecked(true);
  const QImage valinta = kuva("2-tutkinnot");
  TPanel* p = F->TutkintoAsetuksetPanel;
  EXPECT_EQ(p->Left(), 0);
  EXPECT_EQ(p->Top(), F->MSarjaFrame->Top());
  EXPECT_EQ(p->Width(), F->ToSelkarFrame->ClientWidth());
  // The panel's top is the character-set frame's top, and it must reach the bottom of the
  // surrounding frame exactly, with no strip left showing below it.
  EXPECT_EQ(p->Top() + p->Height(), F->ToSelkarFrame->ClientHeight());
  EXPECT_EQ(F->HaeTutkinnotFrame->Left(), F->MSarjaFrame->Left());
  EXPECT_EQ(F->HaeTutkinnotFrame->Width(), F->MSarjaFrame->Width());
  EXPECT_LE(F->HaeTutkinnotFrame->Top() + F->HaeTutkinnotFrame->Height(), p->Height());
  EXPECT_GE(F->HaeTutkinnotFrame->Top(), F->MyosPoistuneetTutkinnotChk->Top() + F->MyosPoistuneetTutkinnotChk->Height());
  for (TControl* c : std::initializer_list<TControl*>{F->HaeKaikkiTutkinnotRadio, F->HaeKoulutustyypinTutkinnotLst,
                                                      F->HaeDiaarinumeronTutkinnotRadio, F->HaeDiaarinumeronTutkinnotEdit}) {
    SCOPED_TRACE(c->Name().toStdString());
    // Left and Top are relative to the group that holds the controls, so they are compared with
    // its client area and not with the form's.
    EXPECT_LE(c->Left() + c->Width(), F->HaeTutkinnotFrame->ClientWidth());
    EXPECT_LE(c->Top() + c->Height(), F->HaeTutkinnotFrame->ClientHeight());
  }
  // The captions and the type list's lines are drawn.
  for (TControl* c : std::initializer_list<TControl*>{F->MyosPoistuneetTutkinnotChk, F->HaeKaikkiTutkinnotRadio,
                                                      F->HaeKoulutustyypinTutkinnotLst, F->HaeDiaarinumeronTutkinnotRadio}) {
    SCOPED_TRACE(c->Name().toStdString());
    EXPECT_GT(tummia(valinta, c), 20);
  }
  EXPECT_FALSE(F->MSarjaFrame->Visible());
}

// ---------------------------------------------------------------------------
// Courses

TEST_F(EPerusteSiirrotTest, PartsOfChosenQualificationsBecomeCourses) {
  // A third qualification measured in study weeks, and a fourth whose
  // request fails.
  Sivut({{PerustePolku(88), {}, 200,
          R"({"id":88,"suoritustavat":[{"suoritustapakoodi":"naytto","laajuusYksikko":"OSAAMISPISTE",
              "tutkinnonOsaViitteet":[{"_tutkinnonOsa":"801","laajuus":5}]},
             {"suoritustapakoodi":"ops","laajuusYksikko":"opintoviikko",
              "tutkinnonOsaViitteet":[{"_tutkinnonOsa":"801","laajuus":7.5}]}],
             "tutkinnonOsat":[{"id":801,"koodiArvo":"OV1","nimi":{"fi":"Viikkoja"}}]})"},
         {PerustePolku(89), {}, 200,
          R"({"id":89,"suoritustavat":[{"suoritustapakoodi":"naytto","laajuusYksikko":"OSAAMISPISTE",
              "tutkinnonOsaViitteet":[{"_tutkinnonOsa":"901","laajuus":5}]}],
             "tutkinnonOsat":[{"id":901,"koodiArvo":"EL1","nimi":{"fi":"Ei laajuutta"}}]})"},
         {PerustePolku(90), {}, 500, ""}});
  // Field 18 holds the identifier by which the parts are asked: rows 3, 4 and 5 lead to the pages
  // 88, 89 and 90 scripted above. With the demo's two, the list has five qualifications.
  Store().Put(QStringLiteral("tutkinnot"), 3, {{2, "Viikkotutkinto"}, {18, "88"}});
  Store().Put(QStringLiteral("tutkinnot"), 4, {{2, "Laajuudeton"}, {18, "89"}});
  Store().Put(QStringLiteral("tutkinnot"), 5, {{2, "Rikki"}, {18, "90"}});
  Avaa("Kurssit");
  ASSERT_TRUE(dynamic_cast<TFromEPerusteKurssitSiirto*>(F->Siirto()));
  F->Seuraava->Click();
  // Courses go from step 1 straight to step 3. What to fetch is chosen on step 4, from the
  // register's own qualifications.
  ASSERT_EQ(F->Vaihe(), 3) << "no query step";
  EXPECT_EQ(S().TunnistusKentta()->Maaritys(), QStringLiteral("K51"));
  F->Seuraava->Click();
  ASSERT_EQ(F->Vaihe(), 4);
  EXPECT_EQ(F->ToSelkarFrame->Caption(), QStringLiteral("Tiedonsiirto ePerusteista"));
  EXPECT_TRUE(F->Ohje->Text().contains(QStringLiteral("CTRL+F"))) << "the list can be searched";
  const QStringList tutkinnot = Lista(F->Kentat);
  ASSERT_EQ(tutkinnot.size(), 5);
  EXPECT_EQ(tutkinnot[0], QStringLiteral("%1 Sähkö- ja automaatioalan perustutkinto").arg(kSahko));
  EXPECT_FALSE(F->Seuraava->Enabled());
  // A click on an item's text checks it.
  F->Kentat->SetItemIndex(0);
  F->Kentat->Click();
  EXPECT_TRUE(F->Kentat->Checked(0));
  EXPECT_TRUE(F->Seuraava->Enabled());
  F->ValKaikkiBtn->Click();
  EXPECT_EQ(F->ValitutPerusteet(), (std::vector<int32_t>{kSahko, kLiiketalous, 88, 89, 90}));

  // Scripted before the click, because the fetch runs inside it and shows the message before step
  // 5 is reached.
  Script.ExpectMessage(QStringLiteral("Virheitä tiedonsiirrossa"), mrOk);
  F->Seuraava->Click();
  ASSERT_EQ(F->Vaihe(), 5);
  EXPECT_EQ(Kyselyt(PerustePolku(kLiiketalous)), QStringList{QString()});
  // The failure listed once at the end, with the address and the error.
  EXPECT_TRUE(Script.LastMessage().Text.contains(QStringLiteral("https://eperusteet.opintopolku.fi") + PerustePolku(90)))
      << Script.LastMessage().Text.toStdString();
  EXPECT_TRUE(Script.LastMessage().Text.contains(QStringLiteral(" - Error (500)")));
  EXPECT_EQ(Kyselyt(PerustePolku(89)), QStringList{QString()}) << "asked before the failure";

  // The shared part once, linked to the qualification read second.
  const TToKortti* yhteinen = Kortti(QStringLiteral("K51"), QStringLiteral("400013"));
  ASSERT_TRUE(yhteinen);
  EXPECT_EQ(Arvo(*yhteinen, "K48^K18"), QString::number(kLiiketalous));
  int lkm = 0;
  // Kortti returns the first match and would hide a second card with the same code, so the cards
  // are counted here.
  for (const auto& k : S().Kortit()) lkm += Arvo(*k, "K51") == QLatin1String("400013");
  EXPECT_EQ(lkm, 1);
  const TToKortti* sahko = Kortti(QStringLiteral("K51"), QStringLiteral("106915"));
  ASSERT_TRUE(sahko);
  EXPECT_EQ(Arvo(*sahko, "K39"), QStringLiteral("25"));
  EXPECT_EQ(Arvo(*sahko, "K48^K18"), QString::number(kSahko));
  EXPECT_EQ(Arvo(*sahko, "K100"), QStringLiteral("Sähkö- ja automaatioasennuksissa toimiminen: tutkinnon osan kuvaus."));
  EXPECT_EQ(Arvo(*sahko, "K147"), QStringLiteral("\r\n - suunnittelee työnsä\r\n - tekee asennukset turvallisesti"));
  // The criteria of level 2 by language and in each language; level 4's
  // by language.
  EXPECT_EQ(Arvo(*sahko, "K802"), QStringLiteral("toimii ohjattuna"));
  EXPECT_EQ(Arvo(*sahko, "K804"), QStringLiteral("toimii itsenäisesti"));
  EXPECT_EQ(Arvo(*sahko, "K807"), QStringLiteral("toimii ohjattuna"));
  EXPECT_EQ(Arvo(*sahko, "K812"), QStringLiteral("arbetar under handledning"));
  EXPECT_EQ(Arvo(*sahko, "K817"), QStringLiteral("works under guidance"));
  const TToKortti* viikot = Kortti(QStringLiteral("K51"), QStringLiteral("OV1"));
  ASSERT_TRUE(viikot);
  // An empty number shows as 0.
  EXPECT_EQ(Arvo(*viikot, "K39"), QStringLiteral("0")) << "the first qualifying way of completing decides";
  // Qualification 88 lists "naytto" with 5 points first and "ops" with 7.5 weeks second. The weeks
  // field starts with 7 and the points field stays 0, so the extent came from "ops" and the 5 was
  // passed over.
  EXPECT_TRUE(Arvo(*viikot, "K5").startsWith(QLatin1Char('7'))) << Arvo(*viikot, "K5").toStdString();
  EXPECT_EQ(Arvo(*sahko, "K5"), QStringLiteral("0"));
  const TToKortti* ei = Kortti(QStringLiteral("K51"), QStringLiteral("EL1"));
  ASSERT_TRUE(ei);
  // Qualification 89 has "naytto" alone, with an extent of 5. The part still becomes a card, but
  // its points stay 0.
  EXPECT_EQ(Arvo(*ei, "K39"), QStringLiteral("0"));
}

}  // namespace
